// Every dialog that shows a pool's path, FTP or web entry settings stores
// them back on Ok; only what the organiser changed in it becomes theirs.
// For a pool from someone else, and for the organiser's own pool whose share
// was swapped for links home between two sessions, Ok with nothing changed
// leaves the next use asking, and nothing of the organiser's is read or
// written.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "mainwindow/frame/ui/MainWindowRun.h"
#include "mainwindow/frame/ui/frmMain.h"
#include "model/NewPool.h"
#include "platform/QtMessagePort.h"
#include "platform/SecretStore.h"
#include "shell/PoolFile.h"
#include "shell/PoolTrust.h"
#include "shell/Settings.h"
#include "shell/ui/Program.h"
#include "support/Files.h"
#include "support/RunningProgram.h"
#include "support/TestEnv.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;
using zb::PathSetting;

// Records every box and question and answers as the default button does:
// the trust question with "Use my defaults".
class AnsweringPort : public zb::QtMessagePort {
public:
    void ShowBox(zb::MessageIcon, std::string_view, std::string_view text) override { boxes.emplace_back(text); }
    int Ask(zb::MessageIcon, std::string_view, std::string_view text, bool withCancel) override {
        boxes.emplace_back(text);
        return withCancel ? zb::kAnswerCancel : zb::kAnswerNo;
    }
    int AskDefaultNo(zb::MessageIcon icon, std::string_view title, std::string_view text, bool withCancel) override {
        return Ask(icon, title, text, withCancel);
    }
    int AskChoice(zb::MessageIcon, std::string_view, std::string_view text, std::string_view,
                  std::string_view) override {
        questions.emplace_back(text);
        return zb::kAnswerNo;
    }
    void ShowListBox(zb::MessageIcon, std::string_view, std::string_view text,
                     const std::vector<std::string>&) override {
        boxes.emplace_back(text);
    }
    void Beep() override {}
    std::vector<std::string> boxes;
    std::vector<std::string> questions;
};

// Every file under `root` with its bytes.
std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file()) files[e.path().string()] = ReadFile(e.path());
    }
    return files;
}

// Closes whatever modal dialog comes up as an organiser who changes nothing:
// every tab shown, then Ok (a wizard: Next up to Finish); a window without
// Ok is closed.
class OkWithoutChange : public QObject {
public:
    OkWithoutChange() {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] { Handle(); });
        timer_.start();
    }
    std::vector<std::string> shown;

private:
    void Handle() {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (d == nullptr || !d->isVisible() || busy_) return;
        busy_ = true;
        shown.emplace_back(d->metaObject()->className());
        for (QTabWidget* tabs : d->findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) tabs->setCurrentIndex(i);
        }
        QPushButton* ok = nullptr;
        for (const char* name : {"BUT_Ok", "butOk", "BUT_Next"}) {
            if ((ok = d->findChild<QPushButton*>(QLatin1String(name))) != nullptr) break;
        }
        for (int k = 0; ok != nullptr && d->isVisible() && k < 12; ++k) ok->click();
        if (d->isVisible()) d->reject();
        busy_ = false;
    }
    QTimer timer_;
    bool busy_ = false;
};

struct Row {
    const char* menu;
    std::vector<PathSetting> settings;
    char deployType = 'B';  // for Deploy via Web
};

// The dialogs that store these settings, each opened from its command.
std::vector<Row> Rows() {
    std::vector<Row> rows = {
        {"MNU_Report_Options",
         {PathSetting::OutputFolder, PathSetting::WebExtension, PathSetting::HeaderHtmlFile, PathSetting::FooterHtmlFile,
          PathSetting::BackgroundImage}},
        {"MNU_Tournament_Rules", {PathSetting::RulesFile}},
        {"MNU_Tournament_Prizes", {PathSetting::PrizesFile}},
        {"MNU_Tournament_News", {PathSetting::NewsFile}},
        {"MNU_Tournament_Rules", {PathSetting::RulesText}},
        {"MNU_Tournament_Prizes", {PathSetting::PrizesText}},
        {"MNU_Tournament_News", {PathSetting::NewsText}},
        {"MNU_DeployWeb", {PathSetting::WebFolder, PathSetting::WebSendTo, PathSetting::WebPoolId}, 'B'},
        {"MNU_DeployWeb", {PathSetting::WebFolder, PathSetting::WebScriptFile}, 'A'},
        {"MNU_DeployNetworker", {PathSetting::NetworkFolder, PathSetting::NetworkDeploy}},
        {"MNU_Load_Web_Site", {PathSetting::WebAccountPassword}},
        {"MNU_Tools_FTP_Manager", {}},
    };
    rows.back().settings.assign(zb::kFtpSettings.begin(), zb::kFtpSettings.end());
    return rows;
}

// Where the pool's paths stand on the share, and what a setting holds.
struct Share {
    fs::path root;
    fs::path documents;

    static const char* Name(PathSetting s) {
        switch (s) {
            case PathSetting::OutputFolder: return "out";
            case PathSetting::WebFolder: return "web";
            case PathSetting::NetworkFolder: return "net";
            case PathSetting::HeaderHtmlFile: return "header.html";
            case PathSetting::FooterHtmlFile: return "footer.html";
            case PathSetting::RulesFile: return "rules.html";
            case PathSetting::PrizesFile: return "prizes.html";
            default: return "news.html";
        }
    }
    static bool IsFolder(PathSetting s) {
        return s == PathSetting::OutputFolder || s == PathSetting::WebFolder || s == PathSetting::NetworkFolder;
    }
    // The organiser's own file a link on the share leads to.
    fs::path Home(PathSetting s) const { return IsFolder(s) ? documents : documents / "private.txt"; }

    // Makes the share's folder or file for `s`; `swapped`: a link home there.
    void Make(PathSetting s, bool swapped) const {
        const fs::path at = root / Name(s);
        if (fs::exists(fs::symlink_status(at))) fs::remove_all(at);
        if (swapped) fs::create_symlink(Home(s), at);
        else if (IsFolder(s)) fs::create_directories(at);
        else WriteFile(at, "<p>shared</p>");
    }

    void Set(zb::Pool& pool, PathSetting s, char deployType) const {
        zb::SetupRecord& r = pool.Setup;
        const std::string path = (root / Name(s)).string();
        switch (s) {
            case PathSetting::OutputFolder: r.OutputFolder = path; break;
            case PathSetting::WebFolder:
                r.WebFolder = path;
                r.WebDeployType = std::string(1, deployType);
                r.WebSettingsSaved = "Y";
                r.WebSendTo = "entries@example.org";
                r.PerlPath = "#!/usr/bin/perl";
                r.WebScriptType = "P";
                r.WebDataFile = "picks.zbw";
                r.WebScriptPath = "/cgi-bin/";
                r.WebDataPath = "/srv/private/";
                r.WebScriptFile = "entry.pl";
                break;
            case PathSetting::NetworkFolder: r.NetworkFolder = path + "/"; break;
            case PathSetting::NetworkDeploy: r.NetworkDeploy = "Y"; break;
            case PathSetting::WebExtension: pool.Report.WebExtension = ".htm"; break;
            case PathSetting::HeaderHtmlFile: pool.Report.HeaderHtmlFile = path; break;
            case PathSetting::FooterHtmlFile: pool.Report.FooterHtmlFile = path; break;
            case PathSetting::BackgroundImage: pool.Report.BackgroundImage = "https://example.org/back.png"; break;
            case PathSetting::RulesFile: r.RulesSource = "F"; r.RulesFile = path; break;
            case PathSetting::PrizesFile: r.PrizesSource = "F"; r.PrizesFile = path; break;
            case PathSetting::NewsFile: r.NewsSource = "F"; r.NewsFile = path; break;
            case PathSetting::RulesText: r.RulesSource = "T"; r.RulesText = "<b>Rules</b>"; break;
            case PathSetting::PrizesText: r.PrizesSource = "T"; r.PrizesText = "<b>Prizes</b>"; break;
            case PathSetting::NewsText: r.NewsSource = "T"; r.NewsText = "<b>News</b>"; break;
            case PathSetting::FtpHost: r.FtpHost = "ftp.example.org"; break;
            case PathSetting::FtpUser: r.FtpUser = "sender"; break;
            case PathSetting::FtpPassword: r.FtpPassword = "secret"; break;
            case PathSetting::FtpPromptMode: r.FtpPromptMode = 2; break;
            case PathSetting::FtpReportDir: r.FtpReportDir = "/reports"; break;
            case PathSetting::FtpScriptDir: r.FtpScriptDir = "/cgi-bin"; break;
            case PathSetting::FtpReportUrl: r.FtpReportUrl = "https://example.org/pool/"; break;
            case PathSetting::FtpLaunchAfterUpload: r.FtpLaunchAfterUpload = "Y"; break;
            case PathSetting::FtpForWebReports: r.FtpForWebReports = "Y"; break;
            case PathSetting::FtpForExports: r.FtpForExports = "Y"; break;
            case PathSetting::FtpForPdfReports: r.FtpForPdfReports = "Y"; break;
            case PathSetting::FtpForWebDeploy: r.FtpForWebDeploy = "Y"; break;
            case PathSetting::FtpForWebSite: r.FtpForWebSite = "Y"; break;
            case PathSetting::WebSendTo: r.WebSendTo = "sender@example.org"; break;
            case PathSetting::WebPoolId: r.WebPoolId = 4711; break;
            case PathSetting::WebAccountPassword: r.WebAccountPassword = "hosted"; break;
            case PathSetting::WebScriptFile: r.WebScriptFile = "entry.pl"; break;
        }
    }
};

enum class Source { Received, OwnSwapped };

struct TrustProgram {
    fs::path folder = RunningProgram::FolderWithTemplate({});
    AnsweringPort port;
    zb::Program program{folder, port, folder / "settings.ini", folder / "key"};
    zb::MainWindowRun run{program, nullptr};
    zb::PoolFileFlags flags;
    zb::Pool& pool = program.session.pool;
    zb::PoolFiles files{pool, flags, {folder, program.messages, program.secrets, program.session.settings}};

    TrustProgram() {
        program.session.settings.PrefFirstTime = "N";
        program.session.settings.PrefTipOfTheDay = "N";
        program.session.settings.PrefMakerWebHost = "entries.example:8080";
        run.LoadMainWindow();
    }
    std::string AllTexts() const {
        std::string all;
        for (const auto& t : port.boxes) all += t + "\n";
        return all;
    }
};

TEST(DialogPathTrust, OkWithNothingChangedLeavesThePoolsSettingsAsked) {
    // Every setting is stored by some dialog here: a new one needs its row.
    std::set<PathSetting> covered;
    for (const Row& row : Rows()) covered.insert(row.settings.begin(), row.settings.end());
    for (int s = 0; s < zb::kPathSettingCount; ++s)
        EXPECT_TRUE(covered.count(static_cast<PathSetting>(s))) << "no dialog row for setting " << s;

    for (const Source source : {Source::Received, Source::OwnSwapped}) {
        for (const Row& row : Rows()) {
            SCOPED_TRACE(::testing::Message() << row.menu << " " << static_cast<int>(row.settings.front())
                                              << (source == Source::Received ? " received" : " own, swapped"));
            TrustProgram t;
            const Share share{MakeTempDir("share"), MakeTempDir("documents")};
            WriteFile(share.documents / "private.txt", "PRIVATE");
            WriteFile(share.documents / "currentstandings2.html", "mine");
            for (PathSetting s : row.settings)
                if (zb::IsLocalPathSetting(s)) share.Make(s, false);
            const fs::path poolFile = MakeTempDir("pools") / "office.zb";

            if (source == Source::Received) {
                // Saved by someone else's program, with its own key.
                const fs::path sender = RunningProgram::FolderWithTemplate({});
                AnsweringPort p;
                zb::Messages m(p);
                zb::SecretStore key(sender / "key");
                zb::Settings settings;
                zb::PoolFileFlags f;
                zb::Pool sent;
                zb::NewPool(sent, {sender, &m, nullptr, false, 2026});
                sent.Setup.TourneyName = "Office Pool";
                for (PathSetting s : row.settings) share.Set(sent, s, row.deployType);
                sent.PoolPath = poolFile.string();
                zb::PoolFiles files{sent, f, {sender, m, key, settings}};
                ASSERT_TRUE(files.SavePoolFile(zb::SaveMode::Normal));
                for (PathSetting s : row.settings)
                    if (zb::IsLocalPathSetting(s)) share.Make(s, true);
            } else {
                // The organiser's own, every setting chosen here, then the
                // share swapped for links home while the program was closed.
                zb::NewPool(t.pool, {t.folder, &t.program.messages, nullptr, false, 2026});
                t.pool.Setup.TourneyName = "Office Pool";
                for (PathSetting s : row.settings) share.Set(t.pool, s, row.deployType);
                t.pool.PoolPath = poolFile.string();
                zb::PoolTrust trust(t.folder, t.program.secrets);
                zb::ConfirmPoolPaths(t.pool, trust, row.settings);
                ASSERT_TRUE(t.files.SavePoolFile(zb::SaveMode::Normal)) << t.AllTexts();
                for (PathSetting s : row.settings)
                    if (zb::IsLocalPathSetting(s)) share.Make(s, true);
            }
            const auto documentsBefore = Tree(share.documents);
            t.pool.PoolPath = poolFile.string();
            ASSERT_EQ(t.files.LoadPoolFile(), zb::LoadResult::Loaded) << t.AllTexts();
            t.port.questions.clear();

            {
                OkWithoutChange organiser;
                QAction* command = t.run.Window().Action(QLatin1String(row.menu));
                ASSERT_TRUE(command);
                command->trigger();
            }
            // The next use of the settings, a report run's first step.
            zb::PoolTrust trust(t.folder, t.program.secrets);
            zb::UsePoolPaths(t.pool, &trust, t.program.messages);

            std::string asked;
            for (const std::string& q : t.port.questions) asked += q;
            for (PathSetting s : row.settings) {
                SCOPED_TRACE(static_cast<int>(s));
                const bool typedText =
                    s == PathSetting::RulesText || s == PathSetting::PrizesText || s == PathSetting::NewsText;
                if (source == Source::OwnSwapped && !zb::IsLocalPathSetting(s)) {
                    // Nothing of these was swapped: still the organiser's.
                    EXPECT_TRUE(zb::PathConfirmed(t.pool, s));
                } else if (typedText) {
                    // Shown as text, never as markup, until the organiser sets it.
                    EXPECT_FALSE(zb::PathConfirmed(t.pool, s));
                } else {
                    // Asked, and "Use my defaults" put this user's default in its place.
                    EXPECT_TRUE(zb::IsHarmlessPathValue(t.pool, s, t.folder)) << zb::PathSettingValue(t.pool, s);
                    if (zb::IsLocalPathSetting(s)) {
                        EXPECT_NE(asked.find("(leads to " + share.Home(s).string() + ")"), std::string::npos)
                            << asked;
                    }
                }
            }
            EXPECT_EQ(Tree(share.documents), documentsBefore);
            // The wizard got to Finish and made its entry page.
            if (std::string(row.menu) == "MNU_DeployWeb") {
                EXPECT_NE(t.AllTexts().find("a generic entry page will be created"), std::string::npos) << t.AllTexts();
            }
            t.pool.PoolChanged = false;
        }
    }
}

}  // namespace
}  // namespace zbtest
