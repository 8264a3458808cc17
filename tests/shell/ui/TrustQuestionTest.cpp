// The one question about a pool's settings shows each setting on one line
// and fits the screen with its buttons, however long the values; a setting
// holding a line break or another control character never reaches it: the
// load refuses it with a message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

#include "model/NewPool.h"
#include "model/OutputFolder.h"
#include "platform/QtMessagePort.h"
#include "platform/SecretStore.h"
#include "shell/PoolFile.h"
#include "shell/PoolTrust.h"
#include "shell/Settings.h"
#include "support/FakeMessages.h"
#include "support/Files.h"
#include "support/TestEnv.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;
using zb::PathSetting;

struct Receiver {
    fs::path home = MakeTempDir("organiser");
    fs::path sender = MakeTempDir("sender");
    fs::path pools = MakeTempDir("pools");
    zb::SecretStore key{home / "secret.key"};
    zb::Settings settings;
    zb::PoolFileFlags flags;
    zb::Pool pool;

    Receiver() {
        for (const fs::path& dir : {home, sender}) fs::copy_file(ShippedData("TEMPLATE.DAT"), dir / "TEMPLATE.DAT");
    }
    // Someone else's pool with `edit` applied, saved by their program and
    // opened by the organiser's with `messages`.
    void Open(const std::function<void(zb::Pool&)>& edit, zb::Messages& messages) {
        FakeMessagePort p;
        zb::Messages m(p);
        zb::SecretStore senderKey(sender / "secret.key");
        zb::Settings s;
        zb::PoolFileFlags f;
        zb::Pool sent;
        zb::NewPool(sent, {sender, &m, nullptr, false, 2026});
        sent.Setup.TourneyName = "Office Pool";
        edit(sent);
        sent.PoolPath = pools / "office.zb";
        zb::PoolFiles saver{sent, f, {sender, m, senderKey, s}};
        ASSERT_TRUE(saver.SavePoolFile(zb::SaveMode::Normal)) << p.LastText();
        pool.PoolPath = sent.PoolPath;
        zb::PoolFiles files{pool, flags, {home, messages, key, settings}};
        ASSERT_EQ(files.LoadPoolFile(), zb::LoadResult::Loaded);
    }
    // The same through the program's own message boxes: the load's own boxes
    // are closed, and `answer` is handed the question. False when none came.
    bool OpenAnswering(const std::function<void(zb::Pool&)>& edit, const std::function<void(QDialog*)>& answer) {
        zb::QtMessagePort port;
        zb::Messages messages(port);
        bool seen = false;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) return;
            // The load's own boxes first (the sender's passwords cannot be read here).
            if (box->windowTitle() != QLatin1String("Settings of This Pool")) {
                box->reject();
                return;
            }
            timer.stop();
            seen = true;
            answer(box);
        });
        timer.start();
        Open(edit, messages);
        return seen;
    }
};

TEST(TrustQuestion, ASettingWithAControlCharacterIsRefusedAtLoad) {
    const std::string sentence = "\n\nThis folder is the one you chose before.";
    struct Case {
        const char* name;
        std::function<void(zb::Pool&)> edit;
        PathSetting setting;
        const char* named;  // in the message
    };
    const Case cases[] = {
        {"line feeds after the report folder",
         [](zb::Pool& p) { p.Setup.OutputFolder = zbtest::StoredPathOfBytes("/srv/pool" + std::string(133, '\n')); }, PathSetting::OutputFolder,
         "Report folder"},
        {"a sentence in the web folder", [&](zb::Pool& p) { p.Setup.WebFolder = zbtest::StoredPathOfBytes("/srv/web" + sentence); },
         PathSetting::WebFolder, "Web folder"},
        {"a carriage return in the header file",
         [](zb::Pool& p) { p.Report.HeaderHtmlFile = zbtest::StoredPathOfBytes("/srv/a\r.html"); }, PathSetting::HeaderHtmlFile,
         "Custom HTML header"},
        {"a tab in the FTP host", [](zb::Pool& p) { p.Setup.FtpHost = "ftp\t.example.org"; }, PathSetting::FtpHost,
         "FTP host"},
        {"an escape in the send-to address", [](zb::Pool& p) { p.Setup.WebSendTo = "a\x1b@example.org"; },
         PathSetting::WebSendTo, "Web entries sent to"},
        // Breaks a line or turns it as well, written as the path form keeps it.
        {"a line separator in the report folder", [](zb::Pool& p) { p.Setup.OutputFolder = zbtest::StoredPathOfBytes("/srv/a&#8232;b"); },
         PathSetting::OutputFolder, "Report folder"},
        {"a paragraph separator in the footer file",
         [](zb::Pool& p) { p.Report.FooterHtmlFile = zbtest::StoredPathOfBytes("/srv/a&#8233;b.html"); }, PathSetting::FooterHtmlFile,
         "Custom HTML footer"},
        {"a next line in the network folder",
         [](zb::Pool& p) {
             p.Setup.NetworkFolder = zbtest::StoredPathOfBytes("/srv/a&#133;b/");
             p.Setup.NetworkDeploy = "Y";
         },
         PathSetting::NetworkFolder, "Network folder"},
        {"a right-to-left override in the rules file",
         [](zb::Pool& p) {
             p.Setup.RulesSource = "F";
             p.Setup.RulesFile = zbtest::StoredPathOfBytes("/srv/&#8238;lmth.txt");
         },
         PathSetting::RulesFile, "Tournament Rules file"},
        {"an isolate in the web folder", [](zb::Pool& p) { p.Setup.WebFolder = zbtest::StoredPathOfBytes("/srv/&#8294;web"); },
         PathSetting::WebFolder, "Web folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Receiver r;
        FakeMessagePort port;
        zb::Messages messages(port);
        r.Open(
            [&](zb::Pool& p) {
                // Typed text may hold line breaks: it is not a path.
                p.Setup.RulesSource = "T";
                p.Setup.RulesText = "Be kind.\r\nBe on time.";
                c.edit(p);
                p.Setup.FtpUser = "sender";  // something left to ask about
            },
            messages);
        // The refusal, then the one question, both while the pool opens.
        ASSERT_EQ(port.boxes.size(), 2u);
        EXPECT_NE(port.boxes[0].text.find(std::string("The ") + c.named + " of this pool holds a line break"),
                  std::string::npos)
            << port.boxes[0].text;
        EXPECT_TRUE(zb::IsHarmlessPathValue(r.pool, c.setting, r.home)) << zb::PathSettingValue(r.pool, c.setting);
        EXPECT_EQ(r.pool.Setup.RulesText.Trimmed(), "Be kind.\r\nBe on time.");
        EXPECT_EQ(port.boxes[1].text.find("chose before"), std::string::npos) << port.boxes[1].text;
        EXPECT_EQ(port.boxes[1].text.find(c.named + std::string(": ")), std::string::npos) << port.boxes[1].text;
        EXPECT_NE(port.boxes[1].text.find("FTP user name: sender\n"), std::string::npos) << port.boxes[1].text;
    }
}

// A folder the organiser chose for a pool of their own may bear a direction
// mark in its name: kept as that pool opens again, while the same pool at
// another path, where nobody confirmed it, is refused it.
TEST(TrustQuestion, AFolderTheOrganiserChoseKeepsItsDirectionMark) {
    Receiver r;
    const fs::path folder = r.pools / "a\u200fb";
    fs::create_directories(folder);
    FakeMessagePort saved;
    zb::Messages m(saved);
    zb::Pool own;
    zb::NewPool(own, {r.home, &m, nullptr, false, 2026});
    own.Setup.TourneyName = "Office Pool";
    own.Setup.OutputFolder = zb::StoredFromPath(folder);
    own.PoolPath = r.pools / "own.zb";
    zb::PoolTrust trust(r.home, r.key);
    const PathSetting chosen[] = {PathSetting::OutputFolder};
    zb::ConfirmPoolPaths(own, trust, chosen);
    zb::PoolFiles saver{own, r.flags, {r.home, m, r.key, r.settings}};
    ASSERT_TRUE(saver.SavePoolFile(zb::SaveMode::Normal)) << saved.LastText();
    fs::copy_file(own.PoolPath, r.pools / "moved.zb");
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "where it was chosen" : "moved");
        FakeMessagePort port;
        zb::Messages messages(port);
        zb::Pool pool;
        pool.PoolPath = r.pools / (kept ? "own.zb" : "moved.zb");
        zb::PoolFiles files{pool, r.flags, {r.home, messages, r.key, r.settings}};
        ASSERT_EQ(files.LoadPoolFile(), zb::LoadResult::Loaded);
        if (kept) {
            EXPECT_TRUE(port.boxes.empty()) << port.LastText();
            EXPECT_EQ(zb::PathFromStored(pool.Setup.OutputFolder.Path()), folder);
        } else {
            ASSERT_FALSE(port.boxes.empty());
            EXPECT_NE(port.boxes[0].text.find("The Report folder of this pool holds a line break"), std::string::npos)
                << port.boxes[0].text;
            EXPECT_TRUE(zb::IsHarmlessPathValue(pool, PathSetting::OutputFolder, r.home));
        }
    }
}

// Every setting of the trust table at its fullest, each as its kind holds
// it: written into its field where the table places it in its record.
void FillEverySetting(zb::Pool& p, const std::string& path, const std::string& text) {
    std::array setup = zb::EncodeRecord(p.Setup);
    std::array report = zb::EncodeRecord(p.Report);
    for (const PathSetting s : zb::kAllSettings) {
        const zb::HeldField f = zb::FieldOfSetting(s);
        const std::span<std::uint8_t> record =
            f.record == zb::SettingRecord::Setup ? std::span<std::uint8_t>(setup) : std::span<std::uint8_t>(report);
        const zb::SettingKind kind = zb::KindOfSetting(s);
        std::string value;
        switch (kind) {
            case zb::SettingKind::Place: value = path; break;
            case zb::SettingKind::ProgramLine: value = "#!" + text; break;
            case zb::SettingKind::Markup: value = "<p>" + text; break;
            case zb::SettingKind::Secret: value = "secret"; break;
            case zb::SettingKind::Switch: value = "Y"; break;
            case zb::SettingKind::Number: value = "\x02"; break;  // 2, little-endian
            case zb::SettingKind::ServerPath:
            case zb::SettingKind::Address:
            case zb::SettingKind::Text: value = text; break;
        }
        value.resize(f.place.size, kind == zb::SettingKind::Number ? '\0' : ' ');
        for (std::size_t i = 0; i < value.size(); ++i)
            record[f.place.at + i] = static_cast<std::uint8_t>(value[i]);
    }
    p.Setup = zb::DecodeRecord<zb::SetupRecord>(setup);
    p.Report = zb::DecodeRecord<zb::ReportRecord>(report);
}

// A blank report folder and a page extension that is none, shown in the
// dialog with what is used in their place; "Use them" leaves the pool with
// those defaults.
TEST(TrustQuestion, UnusableValuesShowTheirDefaultsAndUseThemUsesThose) {
    Receiver r;
    QString shown;
    const bool asked = r.OpenAnswering(
        [](zb::Pool& p) {
            p.Setup.OutputFolder = zb::StoredPath();
            p.Report.WebExtension = ".exe";
            p.Setup.FtpUser = "sender";
        },
        [&](QDialog* box) {
            if (const QWidget* text = box->findChild<QWidget*>(QStringLiteral("ChoiceText")))
                shown = text->property("text").toString();
            for (QPushButton* b : box->findChildren<QPushButton*>())
                if (b->text() == QLatin1String("Use them")) return b->click();
            box->reject();
        });
    ASSERT_TRUE(asked);
    const zb::StoredPath folder = zb::TournamentOutputFolder(r.home, "Office Pool");
    for (const std::string& line : {"Report folder: (blank: " + (r.home / "Office Pool").string() + " is used in its place)\n",
                                   std::string("Page extension: .exe (not a web page extension: .html is used in its place)\n"),
                                   std::string("FTP user name: sender\n")})
        EXPECT_TRUE(shown.contains(QString::fromStdString(line))) << shown.toStdString();
    EXPECT_EQ(r.pool.Setup.OutputFolder.Path(), folder);
    EXPECT_EQ(r.pool.Report.WebExtension.Trimmed(), ".html");
    EXPECT_EQ(r.pool.Setup.FtpUser.Trimmed(), "sender");
}

// Every setting asked about at once, each as long as it may be, the paths
// through a link to a folder whose name holds line breaks.
TEST(TrustQuestion, TheQuestionFitsTheScreenWithItsButtons) {
    Receiver r;
    const fs::path share = MakeTempDir("share");
    const fs::path odd = share / ("x" + std::string(90, 'y') + "\n\nThis folder is the one you chose before.");
    fs::create_directories(odd);
    std::string link = (share / "l").string();
    link += std::string(200 - link.size(), 'k');
    fs::create_symlink(odd, link);
    const std::string path = link + "/p";
    const std::string text(250, 'w');

    const bool seen = r.OpenAnswering(
        [&](zb::Pool& p) {
            FillEverySetting(p, path, text);
            p.Setup.RulesSource = "F";
            p.Setup.PrizesSource = "F";
            p.Setup.NewsSource = "F";
        },
        [&](QDialog* box) {
            // Answered "Use my defaults" however the checks end.
            struct Answer {
                QDialog* box;
                ~Answer() { box->reject(); }
            } answer{box};
            const QRect screen = box->screen()->availableGeometry();
            EXPECT_TRUE(screen.contains(box->frameGeometry())) << "box " << box->frameGeometry().height() << " high";
            for (const char* caption : {"Use them", "Use my defaults"}) {
                QPushButton* button = nullptr;
                for (QPushButton* b : box->findChildren<QPushButton*>())
                    if (b->text() == QLatin1String(caption)) button = b;
                ASSERT_TRUE(button) << caption;
                EXPECT_TRUE(button->isVisible()) << caption;
                const QRect at(button->mapTo(box, QPoint(0, 0)), button->size());
                EXPECT_TRUE(box->rect().contains(at)) << caption;
            }
            // One line per setting: the name's line breaks show as marks.
            const QWidget* text = box->findChild<QWidget*>(QStringLiteral("ChoiceText"));
            ASSERT_TRUE(text);
            const QString shown = text->property("text").toString();
            EXPECT_TRUE(shown.contains(QStringLiteral("??This folder is the one you chose before./p)\n")))
                << shown.toStdString();
            for (const QString& line : shown.split(QLatin1Char('\n')))
                EXPECT_FALSE(line.startsWith(QStringLiteral("This folder"))) << shown.toStdString();
        });
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace zbtest
