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
#include "support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

void ConfirmedWrite(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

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
    ConfirmedWrite(notes, "SHARED HEADER");
    ConfirmedWrite(mine, "PRIVATE BYTES");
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

}  // namespace
