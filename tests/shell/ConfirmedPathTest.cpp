// A confirmed folder or file is used only while what stands at its path is
// what the organiser confirmed: the same folder or file (device and inode),
// reached without a link. Something else put there since, even a real folder
// or a hard link, is refused with a message.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "model/Errors.h"
#include "platform/SecretStore.h"
#include "shell/FolderHandle.h"
#include "shell/PoolTrust.h"
#include "support/Files.h"
#include "support/FakeMessages.h"
#include "support/TestEnv.h"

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
        if (confirmed.refused) return confirmed.refused->description;
        std::optional<zb::Failure> failure;
        const int fd = zb::OpenConfirmedFile(confirmed.path, confirmed.identity, failure);
        if (fd < 0) return failure->description;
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
        rig.pool.Setup.OutputFolder = (rig.share / "pool" / "out").string();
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
        EXPECT_EQ(zb::PathStillConfirmed(rig.pool, zb::PathSetting::OutputFolder), change == Change::None);
        if (change == Change::None) {
            ASSERT_TRUE(opened.folder);
            continue;
        }
        EXPECT_FALSE(opened.folder);
        ASSERT_TRUE(opened.failure);
        EXPECT_NE(opened.failure->description.find(kNotConfirmed), std::string::npos) << opened.failure->description;
        // Gone is not made again: a new folder there is not the one confirmed.
        EXPECT_EQ(fs::exists(rig.share / "pool" / "out"), change != Change::FolderGone);
    }
}

// A folder that did not exist yet is confirmed by the folder above it: the
// first run makes it, later runs use it, and a link put there is refused.
TEST(ConfirmedPath, AFolderMadeByTheFirstRunIsTheConfirmedOne) {
    ConfirmedRig rig;
    const fs::path out = rig.share / "reports" / "office";
    rig.pool.Setup.OutputFolder = out.string();
    zb::ConfirmPoolPaths(rig.pool, rig.trust, {zb::PathSetting::OutputFolder});
    ASSERT_TRUE(rig.OpenFolder(zb::PathSetting::OutputFolder, true).folder);
    EXPECT_TRUE(fs::is_directory(out));
    EXPECT_TRUE(rig.OpenFolder(zb::PathSetting::OutputFolder, false).folder);
    EXPECT_TRUE(zb::PathStillConfirmed(rig.pool, zb::PathSetting::OutputFolder));

    const fs::path elsewhere = zbtest::MakeTempDir("confirmedelsewhere");
    fs::rename(out, rig.share / "moved");
    fs::create_symlink(elsewhere, out);
    const zb::OpenedFolder opened = rig.OpenFolder(zb::PathSetting::OutputFolder, true);
    EXPECT_FALSE(opened.folder);
    ASSERT_TRUE(opened.failure);
    EXPECT_EQ(opened.failure->number, zb::FailureFromErrno(ELOOP).number);
    EXPECT_FALSE(zb::PathStillConfirmed(rig.pool, zb::PathSetting::OutputFolder));
}

// A file replaced by a hard link to a private file has no link to refuse:
// only its identity tells.
TEST(ConfirmedPath, AFileReplacedEvenByAHardLinkIsRefused) {
    ConfirmedRig rig;
    const fs::path notes = rig.share / "notes.html";
    const fs::path mine = rig.share / "mine" / "private.html";
    zbtest::WriteFile(notes, "SHARED HEADER");
    zbtest::WriteFile(mine, "PRIVATE BYTES");
    rig.pool.Report.HeaderHtmlFile = notes.string();
    zb::ConfirmPoolPaths(rig.pool, rig.trust, {zb::PathSetting::HeaderHtmlFile});
    EXPECT_EQ(rig.ReadFile(zb::PathSetting::HeaderHtmlFile), "SHARED HEADER");

    fs::remove(notes);
    fs::create_hard_link(mine, notes);
    EXPECT_NE(rig.ReadFile(zb::PathSetting::HeaderHtmlFile).find(kNotConfirmed), std::string::npos);
    EXPECT_FALSE(zb::PathStillConfirmed(rig.pool, zb::PathSetting::HeaderHtmlFile));

    // Confirmed again as it is now, it is used.
    zb::ConfirmPoolPaths(rig.pool, rig.trust, {zb::PathSetting::HeaderHtmlFile});
    EXPECT_EQ(rig.ReadFile(zb::PathSetting::HeaderHtmlFile), "PRIVATE BYTES");
}

// A dialog that stores a confirmed value unchanged after it was swapped for a
// link does not take where the link leads: the use asks, saying where.
TEST(ConfirmedPath, AnUnchangedValueStoredAgainKeepsWhereItWasConfirmedToLead) {
    struct Case {
        zb::PathSetting setting;
        const char* name;  // in the share
        bool file;
    };
    for (const Case& c : {Case{zb::PathSetting::OutputFolder, "out", false}, Case{zb::PathSetting::WebFolder, "web", false},
                          Case{zb::PathSetting::NetworkFolder, "net", false},
                          Case{zb::PathSetting::HeaderHtmlFile, "notes.html", true},
                          Case{zb::PathSetting::RulesFile, "rules.html", true}}) {
        SCOPED_TRACE(c.name);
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
        switch (c.setting) {
            case zb::PathSetting::OutputFolder: s.OutputFolder = path.string(); break;
            case zb::PathSetting::WebFolder: s.WebFolder = path.string(); break;
            case zb::PathSetting::NetworkFolder: s.NetworkFolder = path.string(); break;
            case zb::PathSetting::RulesFile: s.RulesFile = path.string(); break;
            default: rig.pool.Report.HeaderHtmlFile = path.string(); break;
        }
        rig.pool.PoolPath = (rig.home / "office.zb").string();
        zb::ConfirmPoolPaths(rig.pool, rig.trust, {c.setting});

        fs::rename(path, rig.share / "moved");
        fs::create_symlink(mine, path);
        zb::ShownPathValues shown(rig.pool, rig.home);
        zb::ConfirmChangedPoolPaths(rig.pool, rig.trust, {c.setting}, shown);  // the dialog's OK, nothing changed

        if (c.file) {
            EXPECT_NE(rig.ReadFile(c.setting), "PRIVATE");
        } else {
            EXPECT_FALSE(rig.OpenFolder(c.setting, false).folder);
        }
        zbtest::FakeMessagePort port;
        zb::Messages messages(port);
        EXPECT_EQ(zb::AskPoolPaths(rig.pool, &rig.trust, messages), zb::PoolPathsAnswer::Defaults);
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_NE(port.boxes[0].text.find("(leads to " + mine.string() + ")"), std::string::npos) << port.boxes[0].text;
    }
}

// What a dialog's Ok confirms: what the user changed in it, nothing it only
// showed. A file a pool names while its typed text is used, switched to in
// the dialog with the name left as it was, is asked about too.
TEST(ConfirmedPath, ADialogConfirmsOnlyWhatWasChangedInIt) {
    ConfirmedRig rig;
    rig.pool.PoolPath = (rig.home / "office.zb").string();
    zb::SetupRecord& s = rig.pool.Setup;
    s.RulesSource = "T";
    s.RulesFile = (rig.share / "rules.html").string();
    s.OutputFolder = (rig.share / "out").string();
    s.FtpHost = "ftp.example.org";
    zb::MarkUnconfirmedPaths(rig.pool, rig.trust);  // as a pool from someone else loads
    ASSERT_TRUE(zb::PathConfirmed(rig.pool, zb::PathSetting::RulesFile));  // not used while the text is
    ASSERT_FALSE(zb::PathConfirmed(rig.pool, zb::PathSetting::OutputFolder));

    zb::ShownPathValues shown(rig.pool, rig.home);
    s.RulesSource = "F";
    s.FtpHost = "ftp.example.net";
    zb::ConfirmChangedPoolPaths(rig.pool, rig.trust,
                                {zb::PathSetting::RulesFile, zb::PathSetting::OutputFolder, zb::PathSetting::FtpHost},
                                shown);
    EXPECT_FALSE(zb::PathConfirmed(rig.pool, zb::PathSetting::RulesFile));
    EXPECT_FALSE(zb::PathConfirmed(rig.pool, zb::PathSetting::OutputFolder));
    EXPECT_TRUE(zb::PathConfirmed(rig.pool, zb::PathSetting::FtpHost));

    // Nor in the next session: what was left unconfirmed is not recorded.
    zb::MarkUnconfirmedPaths(rig.pool, rig.trust);
    EXPECT_FALSE(zb::PathConfirmed(rig.pool, zb::PathSetting::RulesFile));
    EXPECT_FALSE(zb::PathConfirmed(rig.pool, zb::PathSetting::OutputFolder));
    EXPECT_TRUE(zb::PathConfirmed(rig.pool, zb::PathSetting::FtpHost));
}

}  // namespace
