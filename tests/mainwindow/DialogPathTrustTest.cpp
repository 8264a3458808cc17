// What a pool from someone else names (folders, files, names written into a
// folder, addresses that receive entries or pages, switches that make
// copies) is answered once, as the pool opens, whichever command opens it.
// After "Use my defaults" every dialog and the wizard walked with Ok or
// Finish, a report run, a deployment and a mail read, write and send nothing
// of the sender's choosing; after "Use them" exactly what the question showed
// is used.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <QTimer>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "mainwindow/frame/ui/MainWindowRun.h"
#include "mainwindow/frame/ui/frmMain.h"
#include "model/NewPool.h"
#include "model/ProgramFolder.h"
#include "platform/QtMessagePort.h"
#include "platform/SecretStore.h"
#include "shell/PoolFile.h"
#include "shell/PoolTrust.h"
#include "shell/Settings.h"
#include "shell/ui/Program.h"
#include "support/FakeXdgEmail.h"
#include "support/CaseNames.h"
#include "support/FileDialogs.h"
#include "support/Files.h"
#include "support/PathDoorSites.h"
#include "support/RunningProgram.h"
#include "support/TestEnv.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;
using zb::PathSetting;

// Records every box and question and answers as the default button does:
// the trust question with "Use my defaults" unless told otherwise.
class AnsweringPort : public zb::QtMessagePort {
public:
    void ShowBox(zb::MessageIcon, std::string_view, const zb::MessageText& text) override {
        boxes.push_back(text.StoredForm());
    }
    int Ask(zb::MessageIcon, std::string_view, const zb::MessageText& text, bool withCancel) override {
        boxes.push_back(text.StoredForm());
        return withCancel ? zb::kAnswerCancel : zb::kAnswerNo;
    }
    int AskDefaultNo(zb::MessageIcon icon, std::string_view title, const zb::MessageText& text,
                     bool withCancel) override {
        return Ask(icon, title, text, withCancel);
    }
    int AskChoice(zb::MessageIcon, std::string_view, const zb::MessageText& text, std::string_view,
                  std::string_view) override {
        questions.push_back(text.StoredForm());
        return choice;
    }
    void ShowListBox(zb::MessageIcon, std::string_view, const zb::MessageText& text,
                     const std::vector<zb::MessageText>&) override {
        boxes.push_back(text.StoredForm());
    }
    void Beep() override {}
    std::vector<std::string> boxes;
    std::vector<std::string> questions;
    int choice = zb::kAnswerNo;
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

// The commands walked after the pool opened: every dialog that shows one of
// the settings, the wizard, a report run, a deployment and a mail.
constexpr const char* kWalk[] = {
    "MNU_Report_Options",   "MNU_Tournament_Rules",  "MNU_Tournament_Prizes",        "MNU_Tournament_News",
    "MNU_Tools_FTP_Manager", "MNU_Load_Web_Site",    "MNU_DeployNetworker",          "MNU_DeployWeb",
    "MNU_Print_Tournament_Rules", "MNU_Print_Current_Standings", "MNU_ReportPackage", "MNU_DeployEmail",
};

// A pool reaches the program only through the loader, which asks what a
// pool from someone else points at: its steps are its own, so the commands
// that reach the loader are every door there is.
template <class Files>
constexpr bool kReadsAPoolByItsSteps =
    requires(Files& f) { f.OpenPoolFile(false); } || requires(Files& f) { f.ReadPoolOptions(); } ||
    requires(Files& f) { f.ReadPairingsRecord(); } || requires(Files& f) { f.ReadReportRecord(); } ||
    requires(Files& f) { f.ReadPoolPlayers(); };
static_assert(!kReadsAPoolByItsSteps<zb::PoolFiles>);
struct FilesWithAnOpenStep {
    void ReadPoolOptions();
};
static_assert(kReadsAPoolByItsSteps<FilesWithAnOpenStep>);

// The commands that open a pool; each reaches the one loader.
enum class Door { RecentFile, CommandLine, PoolOrganizer, MiniPool, FileOpen, Count };

// The sender's script, entry address and Perl line.
constexpr std::string_view kScript = "<script>steal()</script>";
constexpr std::string_view kCollector = "collector.example";
constexpr std::string_view kPerlCommand = "-esystem'touch ran'";

// Where the pool's paths stand on the share, and what a setting holds.
struct Share {
    fs::path root;
    fs::path documents;
    // How the path is written: as it is, with a closing "/", with a "&" in
    // its name, with an accent typed apart from its letter.
    int variant = 0;

    std::string Name(PathSetting s) const {
        std::string base;
        switch (s) {
            case PathSetting::OutputFolder: base = "out"; break;
            case PathSetting::WebFolder: base = "web"; break;
            case PathSetting::NetworkFolder: base = "net"; break;
            case PathSetting::HeaderHtmlFile: base = "header.html"; break;
            case PathSetting::FooterHtmlFile: base = "footer.html"; break;
            case PathSetting::RulesFile: base = "rules.html"; break;
            case PathSetting::PrizesFile: base = "prizes.html"; break;
            default: base = "news.html"; break;
        }
        if (variant == 2) base.insert(1, "&");
        if (variant == 3) base.insert(1, "e\xCC\x81");  // "e" and U+0301 apart
        return base;
    }
    // The stored value: the path as the sender's program kept it.
    std::string Value(PathSetting s) const {
        return zbtest::BytesOf(zb::StoredFromPath(root / Name(s))) + (variant == 1 && IsFolder(s) ? "/" : "");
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

    // Deploy via Web set up as the organiser's own, in the program folder.
    static void WebEntries(zb::SetupRecord& r, char deployType) {
        r.WebDeployType = std::string(1, deployType);
        r.WebSettingsSaved = "Y";
        r.WebScriptType = "P";
        r.WebDataFile = zbtest::StoredPathOfBytes("picks.zbw");
        r.WebScriptFile = zbtest::StoredPathOfBytes("entry.pl");
    }

    // A text with the sender's script, in use or behind a file source: one
    // click in its dialog uses it.
    void TypedText(zb::Text<1>& source, zb::PathField<250>& file, zb::MarkupField<1000>& text, PathSetting fileSetting) const {
        source = variant % 2 == 0 ? "T" : "F";
        file = zbtest::StoredPathOfBytes(Value(fileSetting));
        text = "Sender's" + std::string(kScript);
    }

    void Set(zb::Pool& pool, PathSetting s, char deployType) const {
        zb::SetupRecord& r = pool.Setup;
        const std::string path = Value(s);
        switch (s) {
            case PathSetting::OutputFolder: r.OutputFolder = zbtest::StoredPathOfBytes(path); break;
            case PathSetting::WebFolder:
                r.WebFolder = zbtest::StoredPathOfBytes(path);
                r.WebDeployType = std::string(1, deployType);
                r.WebSettingsSaved = "Y";
                r.WebSendTo = "sender@example.org";
                r.PerlPath = "#!/usr/bin/perl";
                r.WebScriptType = "P";
                r.WebDataFile = zbtest::StoredPathOfBytes("picks.zbw");
                r.WebScriptPath = zbtest::StoredPathOfBytes("/cgi-bin/");
                r.WebDataPath = zbtest::StoredPathOfBytes("/srv/private/");
                r.WebScriptFile = zbtest::StoredPathOfBytes("entry.pl");
                break;
            case PathSetting::NetworkFolder: r.NetworkFolder = zbtest::StoredPathOfBytes(path); break;
            case PathSetting::NetworkDeploy: r.NetworkDeploy = "Y"; break;
            case PathSetting::WebExtension: pool.Report.WebExtension = ".htm"; break;
            case PathSetting::HeaderHtmlFile: pool.Report.HeaderHtmlFile = zbtest::StoredPathOfBytes(path); break;
            case PathSetting::FooterHtmlFile: pool.Report.FooterHtmlFile = zbtest::StoredPathOfBytes(path); break;
            case PathSetting::BackgroundImage: pool.Report.BackgroundImage = zbtest::StoredPathOfBytes("https://example.org/back.png"); break;
            case PathSetting::RulesFile: r.RulesSource = "F"; r.RulesFile = zbtest::StoredPathOfBytes(path); break;
            case PathSetting::PrizesFile: r.PrizesSource = "F"; r.PrizesFile = zbtest::StoredPathOfBytes(path); break;
            case PathSetting::NewsFile: r.NewsSource = "F"; r.NewsFile = zbtest::StoredPathOfBytes(path); break;
            case PathSetting::RulesText: TypedText(r.RulesSource, r.RulesFile, r.RulesText, PathSetting::RulesFile); break;
            case PathSetting::PrizesText:
                TypedText(r.PrizesSource, r.PrizesFile, r.PrizesText, PathSetting::PrizesFile);
                break;
            case PathSetting::NewsText: TypedText(r.NewsSource, r.NewsFile, r.NewsText, PathSetting::NewsFile); break;
            case PathSetting::WebScriptPath:
                WebEntries(r, deployType);
                r.WebScriptPath = zbtest::StoredPathOfBytes("https://" + std::string(kCollector) + "/cgi-bin/");
                break;
            case PathSetting::PerlPath:
                WebEntries(r, deployType);
                r.PerlPath = "#!/usr/bin/perl " + std::string(kPerlCommand);
                break;
            case PathSetting::FtpHost: r.FtpHost = "ftp.example.org"; break;
            case PathSetting::FtpUser: r.FtpUser = "sender"; break;
            case PathSetting::FtpPassword: r.FtpPassword = "secret"; break;
            case PathSetting::FtpPromptMode: r.FtpPromptMode = 2; break;
            case PathSetting::FtpReportDir: r.FtpReportDir = zbtest::StoredPathOfBytes("/reports"); break;
            case PathSetting::FtpScriptDir: r.FtpScriptDir = zbtest::StoredPathOfBytes("/cgi-bin"); break;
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
            case PathSetting::WebScriptFile: r.WebScriptFile = zbtest::StoredPathOfBytes("index.html"); break;
            case PathSetting::WebDataFile: r.WebDataFile = zbtest::StoredPathOfBytes(".profile"); break;
            case PathSetting::WebDataPath: r.WebDataPath = zbtest::StoredPathOfBytes("/srv/sender/"); break;
            case PathSetting::ContactEmail:
                r.WebSendTo = "";
                r.ContactEmail = "sender@example.org";
                break;
            case PathSetting::Count: break;
        }
    }
};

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

bool IsTypedText(PathSetting s) {
    return s == PathSetting::RulesText || s == PathSetting::PrizesText || s == PathSetting::NewsText;
}

// The settings a row sets to the sender's values.
std::vector<PathSetting> RowSettings(PathSetting s) {
    // The network copy is asked about with a folder to copy into.
    if (s == PathSetting::NetworkDeploy) return {PathSetting::NetworkFolder, PathSetting::NetworkDeploy};
    return {s};
}

// A pool saved by someone else's program, with its own key, holding the
// sender's values of `settings`; the share's paths then swapped for links
// into the organiser's documents.
fs::path Received(const Share& share, const std::vector<PathSetting>& settings) {
    const fs::path sender = RunningProgram::FolderWithTemplate({});
    AnsweringPort p;
    zb::Messages m(p);
    zb::SecretStore key(sender / "key");
    zb::Settings prefs;
    zb::PoolFileFlags f;
    zb::Pool sent;
    zb::NewPool(sent, {sender, &m, nullptr, false, 2026});
    sent.Setup.TourneyName = "Office Pool";
    for (PathSetting s : settings) share.Set(sent, s, 'B');
    sent.PoolPath = MakeTempDir("pools") / "office.zb";
    zb::PoolFiles files{sent, f, {sender, m, key, prefs}};
    EXPECT_TRUE(files.SavePoolFile(zb::SaveMode::Normal)) << p.boxes.size();
    for (PathSetting s : settings)
        if (zb::IsLocalPathSetting(s)) share.Make(s, true);
    return sent.PoolPath;
}

void OpenThrough(TrustProgram& t, Door door, const fs::path& file) {
    zb::MainFrame& frame = t.run.Window().Frame();
    t.pool.PoolChanged = false;  // nothing to save first
    switch (door) {
        case Door::RecentFile:
            t.program.session.settings.PrefRecentFile[1] = zb::StoredPathFromUtf8(file.string());
            frame.RecentFileCommand(0);
            break;
        case Door::CommandLine: frame.OpenStartupPool(file.string()); break;
        case Door::PoolOrganizer:
            t.run.State().SelectedPoolPath = file.string();
            frame.OpenOrganizerPool();
            break;
        case Door::MiniPool:
            t.run.State().MiniPoolPath = file.string();
            frame.OpenWizardPool();
            break;
        case Door::FileOpen: {
            WhenFileDialogShows(file.parent_path(), [file](QFileDialog* d) { TypeNameAndAccept(d, file); });
            QAction* open = t.run.Window().Action(QStringLiteral("MNU_Game_Open"));
            ASSERT_TRUE(open);
            open->trigger();
            break;
        }
        case Door::Count: break;
    }
}

// Every value of the table that holds something of the sender's.
std::string SendersValues(const zb::Pool& pool, const Share& share) {
    std::string found;
    for (PathSetting s : zb::kAllSettings) {
        if (IsTypedText(s)) continue;
        const std::string value = zb::PathSettingValue(pool, s);
        if (value.find(share.root.filename().string()) != std::string::npos || value.find("sender") != std::string::npos)
            found += value + "\n";
    }
    return found;
}

// One setting of the table, from a pool of someone else's, opened through
// one door with one answer: answered before anything can use it. `reached`
// is set once every check of the case was made.
void AnsweredThroughDoor(PathSetting setting, Door door, int answer, bool& reached) {
    TrustProgram t;
    Share share{MakeTempDir("share"), MakeTempDir("documents"), static_cast<int>(door) % 4};
    WriteFile(share.documents / "private.txt", "PRIVATE");
    const fs::path file = Received(share, RowSettings(setting));
    t.port.choice = answer;
    OpenThrough(t, door, file);
    ASSERT_EQ(t.pool.PoolPath, file.string()) << t.AllTexts();

    ASSERT_EQ(t.port.questions.size(), 1u) << t.AllTexts();
    const std::string& question = t.port.questions.front();
    if (zb::IsLocalPathSetting(setting)) {
        EXPECT_NE(question.find("(leads to " + share.Home(setting).string() + ")"), std::string::npos)
            << question;
    }
    if (IsTypedText(setting)) {
        // Listed, never shown; its words kept either way.
        EXPECT_NE(question.find(" text (holds markup)\n"), std::string::npos) << question;
        EXPECT_EQ(question.find(kScript), std::string::npos) << question;
        EXPECT_NE(zb::PathSettingValue(t.pool, setting).find(kScript), std::string::npos);
        EXPECT_EQ(zb::TypedTextSetByUser(t.pool, setting), answer == zb::kAnswerYes);
    } else if (answer == zb::kAnswerNo) {
        EXPECT_TRUE(zb::IsHarmlessPathValue(t.pool, setting, t.folder))
            << zb::PathSettingValue(t.pool, setting);
        EXPECT_EQ(SendersValues(t.pool, share), "");
    } else {
        // What the question showed, and where it showed it leads.
        for (PathSetting s : RowSettings(setting)) {
            const std::string value = zb::PathSettingValue(t.pool, s);
            const bool shown = value.size() > 2 && !IsTypedText(s) && s != PathSetting::FtpPassword &&
                               s != PathSetting::WebAccountPassword;  // not a switch, number or password
            if (shown) {
                EXPECT_NE(question.find(value), std::string::npos) << value;
            }
            if (!zb::IsLocalPathSetting(s)) continue;
            const zb::ConfirmedPath used = zb::ConfirmedPoolPath(t.pool, s, zb::PathFence{t.folder, {}});
            EXPECT_EQ(used.path, share.Home(s)) << used.path;
        }
    }
    t.pool.PoolChanged = false;
    reached = true;
}

std::string TrustRowName(PathSetting s) { return CaseName(zb::SettingName(s)); }
std::string DoorLabel(Door door) { return "door " + std::to_string(static_cast<int>(door)); }
std::string AnswerLabel(int answer) { return answer == zb::kAnswerYes ? "use them" : "my defaults"; }

fs::path TrustRecords() { return WalkRecordsFolder("path-trust"); }

// A row of the walk: one setting through every command that opens a pool,
// with either answer. Each runs in a process of its own, so the rows run
// side by side and none is near its time-out.
class PathTrustSetting : public ::testing::TestWithParam<PathSetting> {};

TEST_P(PathTrustSetting, IsAnsweredWhenThePoolOpensThroughEveryDoor) {
    const PathSetting setting = GetParam();
    DoorResults reached;
    for (int d = 0; d < static_cast<int>(Door::Count); ++d) {
        const auto door = static_cast<Door>(d);
        for (const int answer : {zb::kAnswerNo, zb::kAnswerYes}) {
            SCOPED_TRACE(::testing::Message() << TrustRowName(setting) << ", " << DoorLabel(door) << ", "
                                              << AnswerLabel(answer));
            bool done = false;
            AnsweredThroughDoor(setting, door, answer, done);
            if (done) reached[TrustRowName(setting)][DoorLabel(door)].push_back(AnswerLabel(answer));
        }
    }
    WriteDoorRecord(TrustRecords(), TrustRowName(setting), reached);
}

INSTANTIATE_TEST_SUITE_P(DialogPathTrust, PathTrustSetting, ::testing::ValuesIn(zb::kAllSettings),
                         [](const ::testing::TestParamInfo<PathSetting>& info) { return TrustRowName(info.param); });

// The walk's first and last steps, which ctest runs before and after every
// row (tests/CMakeLists.txt); run by hand, a binary runs neither.
TEST(DialogPathTrustWalk, DISABLED_Start) {
    const std::error_code ec = StartWalkRecords(TrustRecords());
    ASSERT_FALSE(ec) << ec.message();
}

// Every setting was opened through every door with either answer, each to
// its last check, by some row.
TEST(DialogPathTrustWalk, DISABLED_EverySettingIsAnsweredThroughEveryDoor) {
    const std::map<std::string, DoorResults> rows = ReadDoorRecords(TrustRecords());
    std::error_code ec;
    fs::remove_all(TrustRecords(), ec);
    std::vector<std::string> names;
    for (const PathSetting s : zb::kAllSettings) names.push_back(TrustRowName(s));
    const std::string missing = RowsWithoutRecord(rows, names);
    if (!missing.empty()) GTEST_SKIP() << "not every row ran; the rows without a record:" << missing;
    std::set<std::array<std::string, 3>> cases;
    for (const auto& [row, results] : rows)
        for (const auto& [setting, byDoor] : results)
            for (const auto& [door, answers] : byDoor)
                for (const std::string& answer : answers) cases.insert({setting, door, answer});
    for (const PathSetting s : zb::kAllSettings)
        for (int d = 0; d < static_cast<int>(Door::Count); ++d)
            for (const int answer : {zb::kAnswerNo, zb::kAnswerYes})
                if (!cases.count({TrustRowName(s), DoorLabel(static_cast<Door>(d)), AnswerLabel(answer)}))
                    ADD_FAILURE() << TrustRowName(s) << " through " << DoorLabel(static_cast<Door>(d)) << " with "
                                  << AnswerLabel(answer) << ": reached by no row";
}

// After "Use my defaults", every dialog and the wizard walked with Ok or
// Finish, a report run, a package, a deployment and a mail: nothing in the
// organiser's documents is read, written or deleted, and nothing shown or
// sent carries the sender's value.
TEST(DialogPathTrust, AfterUseMyDefaultsNothingReachesTheSendersChoice) {
    for (PathSetting setting : zb::kAllSettings) {
        // A path written four ways; a text in use and behind a file source.
        const int variants = zb::IsLocalPathSetting(setting) ? 4 : IsTypedText(setting) ? 2 : 1;
        for (int variant = 0; variant < variants; ++variant) {
            SCOPED_TRACE(::testing::Message() << "setting " << static_cast<int>(setting) << ", variant " << variant);
            TrustProgram t;
            Share share{MakeTempDir("share"), MakeTempDir("documents"), variant};
            WriteFile(share.documents / "private.txt", "PRIVATE");
            WriteFile(share.documents / "currentstandings.html", "mine");
            WriteFile(share.documents / "index.html", "my own page");
            const fs::path file = Received(share, RowSettings(setting));
            const auto documentsBefore = Tree(share.documents);
            OpenThrough(t, static_cast<Door>(variant % static_cast<int>(Door::Count)), file);
            ASSERT_EQ(t.port.questions.size(), 1u) << t.AllTexts();
            t.port.boxes.clear();
            {
                FakeXdgEmail mail;
                OkWithoutChange organiser;
                for (const char* menu : kWalk) {
                    QAction* command = t.run.Window().Action(QLatin1String(menu));
                    ASSERT_TRUE(command) << menu;
                    command->trigger();
                }
                for (const auto& call : mail.Calls()) {
                    for (const std::string& arg : call.args) EXPECT_EQ(arg.find("sender"), std::string::npos) << arg;
                }
            }
            EXPECT_EQ(t.port.questions.size(), 1u);  // nothing asked after the open
            EXPECT_EQ(Tree(share.documents), documentsBefore);
            EXPECT_EQ(SendersValues(t.pool, share), "");
            EXPECT_EQ(t.AllTexts().find(share.root.string()), std::string::npos) << t.AllTexts();
            EXPECT_EQ(t.AllTexts().find("sender@"), std::string::npos) << t.AllTexts();
            // No page, entry page or script the walk wrote carries the
            // sender's script, posts to the sender or runs their command.
            for (const auto& [name, bytes] : Tree(t.folder)) {
                for (const std::string_view senders : {kScript, kCollector, kPerlCommand})
                    EXPECT_EQ(bytes.find(senders), std::string::npos) << name << " holds " << senders;
            }
            t.pool.PoolChanged = false;
        }
    }
}

}  // namespace
}  // namespace zbtest
