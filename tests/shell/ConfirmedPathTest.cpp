// A confirmed folder or file is used only while what stands at its path is
// what the organiser confirmed: the same folder or file (device and inode),
// reached without a link. Something else put there since, even a real folder
// or a hard link, is refused with a message.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <QString>

#include "model/Cp1252.h"
#include "model/Errors.h"
#include "model/NewPool.h"
#include "model/OutputFolder.h"
#include "model/ProgramFolder.h"
#include "model/ReportCodes.h"
#include "platform/SecretStore.h"
#include "platform/StoredText.h"
#include "shell/FolderHandle.h"
#include "shell/PoolTrust.h"
#include "support/Files.h"
#include "support/FakeMessages.h"
#include "support/TestEnv.h"
#include "support/StoredPathBytes.h"

namespace fs = std::filesystem;

namespace {

struct ConfirmedRig {
    fs::path home = zbtest::MakeTempDir("confirmedhome");
    fs::path share = zbtest::MakeTempDir("confirmedshare");
    zb::SecretStore key{home / "secret.key"};
    zb::PoolTrust trust{home, key};
    zb::PathFence fence{home, {}};
    zb::Pool pool;

    zb::OpenedFolder OpenFolder(zb::PathSetting setting, bool create) {
        return zb::OpenConfirmedFolder(zb::ConfirmedPoolPath(pool, setting, fence), create);
    }
    // The bytes of the confirmed file, or the failure's description.
    std::string ReadFile(zb::PathSetting setting) {
        const zb::ConfirmedPath confirmed = zb::ConfirmedPoolPath(pool, setting, fence);
        if (confirmed.refused) return confirmed.refused->description.StoredForm();
        std::optional<zb::Failure> failure;
        const int fd = zb::OpenConfirmedFile(confirmed.path, confirmed.identity, failure);
        if (fd < 0) return failure->description.StoredForm();
        std::string bytes(64, '\0');
        const ssize_t n = ::read(fd, bytes.data(), bytes.size());
        ::close(fd);
        bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        return bytes;
    }
};

constexpr const char* kNotConfirmed = "is no longer the one confirmed for this pool, so it was not used.";

TEST(ConfirmedPath, SomethingElseAtTheConfirmedPathIsRefused) {
    enum class Change { None, FolderRemadeInPlace, FolderAboveRemade, FolderGone };
    for (const Change change : {Change::None, Change::FolderRemadeInPlace, Change::FolderAboveRemade, Change::FolderGone}) {
        SCOPED_TRACE(static_cast<int>(change));
        ConfirmedRig rig;
        fs::create_directories(rig.share / "pool" / "out");
        rig.pool.Setup.OutputFolder = zb::StoredFromPath((rig.share / "pool" / "out"));
        zb::ConfirmPoolPaths(rig.pool, rig.trust, {zb::PathSetting::OutputFolder});
        switch (change) {
            case Change::None: break;
            case Change::FolderRemadeInPlace:
                fs::rename(rig.share / "pool" / "out", rig.share / "pool" / "old");
                fs::create_directories(rig.share / "pool" / "out");
                break;
            case Change::FolderAboveRemade:
                fs::rename(rig.share / "pool", rig.share / "old");
                fs::create_directories(rig.share / "pool" / "out");
                break;
            case Change::FolderGone: fs::remove(rig.share / "pool" / "out"); break;
        }
        const zb::OpenedFolder opened = rig.OpenFolder(zb::PathSetting::OutputFolder, true);
        if (change == Change::None) {
            ASSERT_TRUE(opened.folder);
            continue;
        }
        EXPECT_FALSE(opened.folder);
        ASSERT_TRUE(opened.failure);
        EXPECT_NE(opened.failure->description.StoredForm().find(kNotConfirmed), std::string::npos)
            << opened.failure->description.StoredForm();
        // Gone is not made again: a new folder there is not the one confirmed.
        EXPECT_EQ(fs::exists(rig.share / "pool" / "out"), change != Change::FolderGone);
    }
}

// A folder that did not exist yet is confirmed by the folder above it: the
// first run makes it, later runs use it, and a link put there is refused.
TEST(ConfirmedPath, AFolderMadeByTheFirstRunIsTheConfirmedOne) {
    ConfirmedRig rig;
    const fs::path out = rig.share / "reports" / "office";
    rig.pool.Setup.OutputFolder = zb::StoredFromPath(out);
    zb::ConfirmPoolPaths(rig.pool, rig.trust, {zb::PathSetting::OutputFolder});
    ASSERT_TRUE(rig.OpenFolder(zb::PathSetting::OutputFolder, true).folder);
    EXPECT_TRUE(fs::is_directory(out));
    EXPECT_TRUE(rig.OpenFolder(zb::PathSetting::OutputFolder, false).folder);

    const fs::path elsewhere = zbtest::MakeTempDir("confirmedelsewhere");
    fs::rename(out, rig.share / "moved");
    fs::create_symlink(elsewhere, out);
    const zb::OpenedFolder opened = rig.OpenFolder(zb::PathSetting::OutputFolder, true);
    EXPECT_FALSE(opened.folder);
    ASSERT_TRUE(opened.failure);
    EXPECT_EQ(opened.failure->number, static_cast<int>(zb::ErrorNumber::NotConfirmed));
}

// A file replaced by a hard link to a private file has no link to refuse:
// only its identity tells.
TEST(ConfirmedPath, AFileReplacedEvenByAHardLinkIsRefused) {
    ConfirmedRig rig;
    const fs::path notes = rig.share / "notes.html";
    const fs::path mine = rig.share / "mine" / "private.html";
    zbtest::WriteFile(notes, "SHARED HEADER");
    zbtest::WriteFile(mine, "PRIVATE BYTES");
    rig.pool.Report.HeaderHtmlFile = zb::StoredFromPath(notes);
    zb::ConfirmPoolPaths(rig.pool, rig.trust, {zb::PathSetting::HeaderHtmlFile});
    EXPECT_EQ(rig.ReadFile(zb::PathSetting::HeaderHtmlFile), "SHARED HEADER");

    fs::remove(notes);
    fs::create_hard_link(mine, notes);
    EXPECT_NE(rig.ReadFile(zb::PathSetting::HeaderHtmlFile).find(kNotConfirmed), std::string::npos);

    // Stored back by a dialog, it is still the one confirmed: refused.
    zb::ConfirmPoolPaths(rig.pool, rig.trust, {zb::PathSetting::HeaderHtmlFile});
    EXPECT_NE(rig.ReadFile(zb::PathSetting::HeaderHtmlFile).find(kNotConfirmed), std::string::npos);
    // Confirmed again as it is now, when the pool opens next, it is used.
    zbtest::FakeMessagePort port;
    port.answers = {zb::kAnswerYes};
    zb::Messages messages(port);
    EXPECT_EQ(zb::AnswerPoolSettings(rig.pool, rig.trust, messages), zb::PoolSettingsAnswer::UseThem);
    EXPECT_EQ(rig.ReadFile(zb::PathSetting::HeaderHtmlFile), "PRIVATE BYTES");
}

// A dialog that stores a confirmed value back after it was swapped for a
// link, as it was or with a closing "/", does not take where the link leads: the use is refused, and the next open
// asks, saying where it leads.
TEST(ConfirmedPath, AValueStoredBackKeepsWhereItWasConfirmedToLead) {
    struct Case {
        zb::PathSetting setting;
        const char* name;  // in the share
        bool file;
    };
    for (const char* rewrite : {"", "/"}) {
        for (const Case& c : {Case{zb::PathSetting::OutputFolder, "o&ut", false}, Case{zb::PathSetting::WebFolder, "web", false},
                              Case{zb::PathSetting::NetworkFolder, "net", false},
                              Case{zb::PathSetting::HeaderHtmlFile, "notes.html", true},
                              Case{zb::PathSetting::RulesFile, "rules.html", true}}) {
            SCOPED_TRACE(std::string(c.name) + rewrite);
            if (c.file && *rewrite != '\0') continue;
            ConfirmedRig rig;
            const fs::path path = rig.share / c.name;
            const fs::path mine = zbtest::MakeTempDir("confirmedmine") / c.name;
            if (c.file) {
                zbtest::WriteFile(path, "SHARED");
                zbtest::WriteFile(mine, "PRIVATE");
            } else {
                fs::create_directories(path);
                fs::create_directories(mine);
            }
            zb::SetupRecord& s = rig.pool.Setup;
            const auto set = [&](const std::string& value) {
                switch (c.setting) {
                    case zb::PathSetting::OutputFolder: s.OutputFolder = zbtest::StoredPathOfBytes(value); break;
                    case zb::PathSetting::WebFolder: s.WebFolder = zbtest::StoredPathOfBytes(value); break;
                    case zb::PathSetting::NetworkFolder: s.NetworkFolder = zbtest::StoredPathOfBytes(value); s.NetworkDeploy = "Y"; break;
                    case zb::PathSetting::RulesFile: s.RulesFile = zbtest::StoredPathOfBytes(value); break;
                    default: rig.pool.Report.HeaderHtmlFile = zbtest::StoredPathOfBytes(value); break;
                }
            };
            set(zbtest::BytesOf(zb::StoredFromPath(path)));
            rig.pool.PoolPath = rig.home / "office.zb";
            zb::ConfirmPoolPaths(rig.pool, rig.trust, {c.setting, zb::PathSetting::NetworkDeploy});

            fs::rename(path, rig.share / "moved");
            fs::create_symlink(mine, path);
            // The dialog's Ok: the value as it showed it.
            set(zbtest::BytesOf(zb::StoredFromPath(path)) + rewrite);
            zb::ConfirmPoolPaths(rig.pool, rig.trust, {c.setting});

            if (c.file) {
                EXPECT_NE(rig.ReadFile(c.setting), "PRIVATE");
            } else {
                EXPECT_FALSE(rig.OpenFolder(c.setting, false).folder);
            }
            zbtest::FakeMessagePort port;
            zb::Messages messages(port);
            EXPECT_EQ(zb::AnswerPoolSettings(rig.pool, rig.trust, messages), zb::PoolSettingsAnswer::MyDefaults);
            ASSERT_EQ(port.boxes.size(), 1u);
            EXPECT_NE(port.boxes[0].text.find("(leads to " + mine.string() + ")"), std::string::npos) << port.boxes[0].text;
            EXPECT_TRUE(zb::IsHarmlessPathValue(rig.pool, c.setting, rig.home)) << zb::PathSettingValue(rig.pool, c.setting);
        }
    }
}

// What a pool names that this user did not set is answered when it opens,
// also what it does not use yet (a rules file while the typed text is
// chosen), which one click in a dialog would use. "Use them" is recorded:
// the next open asks nothing; "Use my defaults" leaves nothing of the sender's.
TEST(ConfirmedPath, WhatThePoolNamesIsAnsweredWhenItOpens) {
    for (const int answer : {zb::kAnswerYes, zb::kAnswerNo}) {
        SCOPED_TRACE(answer);
        ConfirmedRig rig;
        fs::create_directories(rig.share / "out");
        rig.pool.PoolPath = rig.home / "office.zb";
        zb::SetupRecord& s = rig.pool.Setup;
        s.RulesSource = "T";
        s.RulesFile = zb::StoredFromPath((rig.share / "rules.html"));
        s.OutputFolder = zb::StoredFromPath((rig.share / "out"));
        s.FtpHost = "ftp.example.org";
        zbtest::FakeMessagePort port;
        port.answers = {answer};
        zb::Messages messages(port);
        EXPECT_EQ(zb::AnswerPoolSettings(rig.pool, rig.trust, messages),
                  answer == zb::kAnswerYes ? zb::PoolSettingsAnswer::UseThem : zb::PoolSettingsAnswer::MyDefaults);
        ASSERT_EQ(port.boxes.size(), 1u);
        for (const char* listed : {"Tournament Rules file: ", "Report folder: ", "FTP host: ftp.example.org"})
            EXPECT_NE(port.boxes[0].text.find(listed), std::string::npos) << port.boxes[0].text;
        // What using the report folder means is said.
        EXPECT_NE(port.boxes[0].text.find("replaces the files in the report folder named like its pages and deletes"),
                  std::string::npos);
        for (const zb::PathSetting setting :
             {zb::PathSetting::RulesFile, zb::PathSetting::OutputFolder, zb::PathSetting::FtpHost})
            EXPECT_EQ(zb::IsHarmlessPathValue(rig.pool, setting, rig.home), answer == zb::kAnswerNo);
        EXPECT_EQ(rig.OpenFolder(zb::PathSetting::OutputFolder, false).folder != nullptr, answer == zb::kAnswerYes);

        // The next open of the same pool asks nothing.
        port.boxes.clear();
        EXPECT_EQ(zb::AnswerPoolSettings(rig.pool, rig.trust, messages), zb::PoolSettingsAnswer::NothingAsked);
        EXPECT_TRUE(port.boxes.empty());
    }
}

// A value no use would accept (a blank folder or extension, a place named as
// another system names one, a page extension that is none) is listed with
// what is used in its place, and under either answer that default is what
// the pool holds and every use takes it without a fault.
TEST(ConfirmedPath, AValueNoUseAcceptsIsShownAndUsedAsTheDefault) {
    struct Case {
        zb::PathSetting setting;
        const char* value;
        std::string line;  // after the setting's name; "HOME" stands for the program folder
    };
    const Case cases[] = {
        {zb::PathSetting::OutputFolder, "", "(blank: HOME/Office Pool is used in its place)"},
        {zb::PathSetting::OutputFolder, "C:\\ZBPOOL\\2009 Tournament",
         "C:\\ZBPOOL\\2009 Tournament (not a full path on this computer: HOME/Office Pool is used in its place)"},
        {zb::PathSetting::OutputFolder, "reports", "reports (not a full path on this computer: HOME/Office Pool is used in its place)"},
        {zb::PathSetting::WebFolder, "", "(blank: HOME is used in its place)"},
        {zb::PathSetting::WebFolder, "D:\\web", "D:\\web (not a full path on this computer: HOME is used in its place)"},
        {zb::PathSetting::WebExtension, "", "(blank: .html is used in its place)"},
        {zb::PathSetting::WebExtension, ".exe", ".exe (not a web page extension: .html is used in its place)"},
        {zb::PathSetting::FooterHtmlFile, "C:\\pool\\footer.htm",
         "C:\\pool\\footer.htm (not a full path on this computer: it will not be used)"},
        {zb::PathSetting::HeaderHtmlFile, "header.htm", "header.htm (not a full path on this computer: it will not be used)"},
        {zb::PathSetting::NewsFile, "C:\\news.txt", "C:\\news.txt (not a full path on this computer: it will not be used)"},
        {zb::PathSetting::NetworkFolder, "\\\\server\\pools",
         "\\\\server\\pools (not a full path on this computer: it will not be used)"},
    };
    for (const Case& c : cases) {
        for (const int answer : {zb::kAnswerYes, zb::kAnswerNo}) {
            SCOPED_TRACE(std::string(zb::SettingName(c.setting)) + " \"" + c.value + "\" " + std::to_string(answer));
            ConfirmedRig rig;
            zb::ResetPoolDefaults(rig.pool, rig.home, 2026);
            rig.pool.Setup.TourneyName = "Office Pool";
            rig.pool.Setup.OutputFolder = zb::TournamentOutputFolder(rig.home, "Office Pool");
            rig.pool.PoolPath = rig.home / "office.zb";
            zb::SetupRecord& s = rig.pool.Setup;
            zb::ReportRecord& r = rig.pool.Report;
            const zb::StoredPath value = zbtest::StoredPathOfBytes(c.value);
            switch (c.setting) {
                case zb::PathSetting::OutputFolder: s.OutputFolder = value; break;
                case zb::PathSetting::WebFolder: s.WebFolder = value; break;
                case zb::PathSetting::WebExtension: r.WebExtension = c.value; break;
                case zb::PathSetting::FooterHtmlFile: r.FooterHtmlFile = value; break;
                case zb::PathSetting::HeaderHtmlFile: r.HeaderHtmlFile = value; break;
                case zb::PathSetting::NewsFile: s.NewsFile = value; s.NewsSource = "F"; break;
                case zb::PathSetting::NetworkFolder: s.NetworkFolder = value; s.NetworkDeploy = "Y"; break;
                default: FAIL();
            }
            // A usable value beside it is still the sender's to confirm.
            s.FtpHost = "ftp.example.org";
            zbtest::FakeMessagePort port;
            port.answers = {answer};
            zb::Messages messages(port);
            zb::AnswerPoolSettings(rig.pool, rig.trust, messages);
            ASSERT_EQ(port.boxes.size(), 1u);
            std::string line = std::string(zb::SettingName(c.setting)) + ": " + c.line + "\n";
            for (std::size_t at; (at = line.find("HOME")) != std::string::npos;) line.replace(at, 4, rig.home.string());
            EXPECT_NE(port.boxes[0].text.find(line), std::string::npos) << port.boxes[0].text;
            EXPECT_EQ(port.boxes[0].text.find("leads to"), std::string::npos) << port.boxes[0].text;

            // The default, whatever the answer; the sender's usable value only with "Use them".
            EXPECT_TRUE(zb::IsHarmlessPathValue(rig.pool, c.setting, rig.home)) << zb::PathSettingValue(rig.pool, c.setting);
            EXPECT_EQ(s.FtpHost.Trimmed(), answer == zb::kAnswerYes ? "ftp.example.org" : "");
            EXPECT_TRUE(rig.pool.PoolChanged);
            if (c.setting == zb::PathSetting::NetworkFolder) {
                EXPECT_FALSE(s.NetworkDeploy.Is('Y'));
            }
            if (c.setting == zb::PathSetting::NewsFile) {
                EXPECT_TRUE(s.NewsSource.Is('T'));
            }
            // Every folder the runs use opens where the default leads.
            const zb::OpenedFolder out = rig.OpenFolder(zb::PathSetting::OutputFolder, true);
            EXPECT_TRUE(out.folder) << (out.failure ? out.failure->description.StoredForm() : "");
            EXPECT_TRUE(fs::is_directory(rig.home / "Office Pool"));
            EXPECT_TRUE(rig.OpenFolder(zb::PathSetting::WebFolder, false).folder);
            EXPECT_TRUE(zb::IsWebPageExtension(r.WebExtension.Trimmed()));

            // Nothing is asked again at the next open.
            port.boxes.clear();
            EXPECT_EQ(zb::AnswerPoolSettings(rig.pool, rig.trust, messages), zb::PoolSettingsAnswer::NothingAsked);
        }
    }
}

// A received text with markup answered "Use my defaults" keeps its words as
// text: at the next open, and after an edit and a save.
TEST(ConfirmedPath, ATextAnsweredAsTextStaysTextThroughAnEdit) {
    ConfirmedRig rig;
    rig.pool.PoolPath = rig.home / "office.zb";
    rig.pool.Setup.NewsSource = "F";
    rig.pool.Setup.NewsText = "<script>x()</script>";
    zbtest::FakeMessagePort port;
    port.answers = {zb::kAnswerNo};
    zb::Messages messages(port);
    EXPECT_EQ(zb::AnswerPoolSettings(rig.pool, rig.trust, messages), zb::PoolSettingsAnswer::MyDefaults);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_NE(port.boxes[0].text.find("\nTournament News text (holds markup)\n"), std::string::npos);
    EXPECT_EQ(rig.pool.Setup.NewsText.Trimmed(), "<script>x()</script>");
    EXPECT_FALSE(zb::TypedTextSetByUser(rig.pool, zb::PathSetting::NewsText));

    rig.pool.Setup.NewsText = "<script>x()</script>!";  // an edit, then a save
    zb::RecordConfirmedPaths(rig.pool, rig.trust);
    EXPECT_FALSE(zb::TypedTextSetByUser(rig.pool, zb::PathSetting::NewsText));
    zb::PoolTrust again{rig.home, rig.key};  // the next session
    EXPECT_EQ(zb::AnswerPoolSettings(rig.pool, again, messages), zb::PoolSettingsAnswer::NothingAsked);
    EXPECT_FALSE(zb::TypedTextSetByUser(rig.pool, zb::PathSetting::NewsText));
    EXPECT_EQ(port.boxes.size(), 1u);
}

// A long value is cut between letters in the question, never inside a
// reference.
TEST(ConfirmedPath, TheQuestionCutsALongValueBetweenLetters) {
    constexpr const char* kLetter = "&#1040;";  // one letter, seven places
    for (std::size_t lead = 55; lead < 62; ++lead) {
        SCOPED_TRACE(lead);
        ConfirmedRig rig;
        // Letters written as references where the head and the tail are cut.
        std::string folder = "/" + std::string(lead, 'a');
        for (int i = 0; i < 8; ++i) folder += kLetter;
        folder += std::string(28, 'b');
        for (int i = 0; i < 8; ++i) folder += kLetter;
        folder += std::string(lead - 8, 'c');
        rig.pool.Setup.WebFolder = zbtest::StoredPathOfBytes(folder);
        zbtest::FakeMessagePort port;
        zb::Messages messages(port);
        zb::AnswerPoolSettings(rig.pool, rig.trust, messages);
        ASSERT_EQ(port.boxes.size(), 1u);
        const QString text = zb::FromMessage(port.boxes[0].message);
        const qsizetype at = text.indexOf(QStringLiteral("Web folder: "));
        ASSERT_GE(at, 0);
        QString line = text.mid(at + 12, text.indexOf(QLatin1Char('\n'), at) - at - 12);
        line = line.left(line.indexOf(QStringLiteral(" (leads to")));
        // Whole letters only: the folder's first 60 and last 57, none cut apart.
        const QString name = zb::FromStoredPath(zbtest::StoredPathOfBytes(folder));
        ASSERT_GT(name.size(), 120);
        EXPECT_EQ(line, name.left(60) + QStringLiteral("...") + name.right(57)) << line.toStdString();
    }
}

}  // namespace

// Every setting that names a file or folder here is resolved from the path
// its field holds, and the trust record matches that path's very bytes.
TEST(ConfirmedPath, APathSettingIsUsedAsThePathItsFieldHolds) {
    ConfirmedRig rig;
    // Names whose text form would lead elsewhere: a reference that is no
    // letter of the name, a letter given by reference.
    const fs::path folder = rig.share / "&#1040;" / "caf\xC3\xA9";
    fs::create_directories(folder);
    std::ofstream(folder / "news.txt") << "news";
    rig.pool.Setup.OutputFolder = zb::StoredFromPath(folder);
    rig.pool.Setup.NewsFile = zb::StoredFromPath(folder / "news.txt");
    for (zb::PathSetting s : zb::kAllSettings) {
        SCOPED_TRACE(static_cast<int>(s));
        const std::optional<zb::StoredPath> path = zb::PathSettingPath(rig.pool, s);
        if (zb::IsLocalPathSetting(s)) {
            EXPECT_TRUE(path.has_value());
        }
        if (path) {
            EXPECT_EQ(zb::PathSettingValue(rig.pool, s), zbtest::BytesOf(*path));
        }
    }
    zb::ConfirmPoolPaths(rig.pool, rig.trust, {zb::PathSetting::OutputFolder, zb::PathSetting::NewsFile});
    EXPECT_EQ(zb::ConfirmedPoolPath(rig.pool, zb::PathSetting::OutputFolder, rig.fence).path, folder);
    EXPECT_EQ(rig.ReadFile(zb::PathSetting::NewsFile), "news");
}
