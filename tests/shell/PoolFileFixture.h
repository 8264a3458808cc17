// A pool with players, a program folder holding the shipped templates, and
// recording stand-ins for the window, the save dialog and the recent-files
// menu, for the pool-file tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/NewPool.h"
#include "model/Pool.h"
#include "shell/PoolFile.h"
#include "platform/SecretStore.h"
#include "model/Messages.h"
#include "shell/ProgramLists.h"
#include "shell/Settings.h"
#include "support/FakeMessages.h"
#include "support/TestEnv.h"

namespace zbtest {

// Binary mode keeps the bytes as they are. A missing file gives an empty string, since the
// iterators of a stream that did not open are at their end from the start.
inline std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncation matters when a shorter image is written over a longer file: no tail of the old one is
// left to be read as further player records.
inline void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A whole bracket in the pick coding, at entries 1-63: game g goes to the
// side (g + k) % 2, so different k give different brackets.
inline std::array<std::int16_t, 64> WholeBracket(int k) {
    // Entry 0 stays 0 and belongs to no game, so that v[g] is game g.
    std::array<std::int16_t, 64> v{};
    for (int g = 1; g <= 63; ++g) {
        const int side = (g + k) % 2;
        const auto i = static_cast<std::size_t>(g);
        if (g <= 32) {
            // Games 1-32 form four groups of eight, with values 0-15 inside a group. For g = 10
            // and k = 0: (9 % 8) = 1 and side 0 give 2.
            v[i] = static_cast<std::int16_t>(2 * ((g - 1) % 8) + side);
        } else if (g <= 60) {
            // Copies the value of one of the two games that feed this one: game 33 looks at 1 or
            // 2, game 60 at 55 or 56. The feeding game has a lower number, so the games must be
            // filled in rising order.
            v[i] = v[static_cast<std::size_t>(2 * g - 65 + side)];
        } else {
            // The last three games hold the side itself, 0 or 1, and no copied value.
            v[i] = static_cast<std::int16_t>(side);
        }
    }
    return v;
}

// Writes down the four display calls by name and in order, so a test can compare the whole
// sequence. The other three overrides leave no trace.
class RecordingPoolWindow : public zb::PoolWindow {
public:
    void ShowHistoryMenus(bool) override {}
    void ClearBracketLabels(zb::BracketLabels) override {}
    void ForgetCopiedBracket() override {}
    void RefreshPoolDisplay() override { calls.push_back("refresh"); }
    void ShowPlayerCount() override { calls.push_back("count"); }
    void LoadPlayerTree() override { calls.push_back("tree"); }
    void ClearBracketDisplay() override { calls.push_back("clear display"); }
    std::vector<std::string> calls;
};

// Gives the same answer until a test changes it, and keeps a copy of what it was asked.
class ScriptedSaveDialog : public zb::PoolSaveDialog {
public:
    zb::SaveDialogResult ShowSaveDialog(const zb::SaveDialogRequest& request) override {
        requests.push_back(request);
        return answer;
    }
    zb::SaveDialogResult answer;
    std::vector<zb::SaveDialogRequest> requests;
};

class RecordingRecentMenu : public zb::RecentFilesMenu {
public:
    void ShowRecentFiles(const std::array<zb::StoredPath, 5>& paths) override { shown.push_back(paths); }
    std::vector<std::array<zb::StoredPath, 5>> shown;
};

// The constructor body runs when the members below are built, so the pool is set up with a working
// message port and folder.
class PoolFileFixture : public ::testing::Test {
protected:
    PoolFileFixture() {
        std::filesystem::copy_file(ShippedData("TEMPLATE.DAT"), folder / "TEMPLATE.DAT");
        zb::NewPool(pool, {folder, &messages, nullptr, false, 2031});
    }

    // Adds n players whose every stored field tells them apart.
    void AddPlayers(int n) {
        for (int i = 0; i < n; ++i) {
            // ASSERT_TRUE ends this helper but not the test that called it. The row is read from
            // the table after the add, not taken from i.
            ASSERT_TRUE(zb::AddPlayerEntry(pool.Players, messages));
            zb::PlayerTable& t = pool.Players;
            const auto p = static_cast<std::size_t>(t.TargetPlayerIndex);
            const int k = t.TargetPlayerIndex;
            t.PlayerIds[p] = "Player " + std::to_string(k);
            t.PlayerRouteMailFlags[p] = k % 2 ? "Y" : "N";
            t.PlayerInfo1Values[p] = "555-01" + std::to_string(k);
            t.PlayerInfo2Values[p] = "fax " + std::to_string(k);
            t.PlayerInfo3Values[p] = "p" + std::to_string(k) + "@example.org";
            t.PlayerInfo4Flags[p] = "Y";
            t.PlayerInfo5Flags[p] = "N";
            // Only whether k is odd or even counts: players 1 and 3 share a bracket, player 2
            // takes the other side in each game.
            t.PlayerPicks[p] = WholeBracket(k);
            t.PlayerTieBreakers[p] = static_cast<std::int16_t>(100 + k);
            t.PlayerStandardAdjust[p] = k;
            t.PlayerSeedAdjust[p] = -k;
            // Beyond the 16-bit range, so a value cut to 16 bits on its way through the file would
            // show.
            t.PlayerUnderdogAdjust[p] = 70000 + k;
            t.PlayerCarriedStandardPoints[p] = 3 * k;
            t.PlayerCarriedSeedPoints[p] = 4 * k;
            t.PlayerCarriedUnderdogPoints[p] = 5 * k;
            for (std::size_t r = 1; r <= 5; ++r) t.PlayerCarriedCorrect[p][r] = static_cast<std::int16_t>(k + r);
        }
    }

    // Saves the pool at `path` and returns the file's bytes.
    std::string SavedImage(const std::filesystem::path& path) {
        // PoolPath stays changed after the call, and later saves and loads in the test go to that
        // path. A failed save is recorded, yet the bytes at the path are still returned.
        pool.PoolPath = path;
        EXPECT_TRUE(files.SavePoolFile(zb::SaveMode::Normal)) << port.LastText();
        return ReadFileBytes(path);
    }

    zb::LoadResult Load(const std::filesystem::path& path) {
        // LoadPoolFile takes no path; it reads the one the pool holds.
        pool.PoolPath = path;
        return files.LoadPoolFile();
    }

    bool HasNewPool() const {
        return pool.PoolPath == zb::kUntitledPoolPath && pool.Players.PlayerCount == 0 && !pool.PoolChanged;
    }

    // Members are built in the order they are declared: folder comes before the key store and
    // files, port before messages, and pool and flags before files, which are made from them.
    std::filesystem::path folder = MakeTempDir("poolfile");
    FakeMessagePort port;
    zb::Messages messages{port};
    zb::SecretStore secrets{folder / "secret.key"};
    zb::Settings settings;
    RecordingPoolWindow window;
    ScriptedSaveDialog dialog;
    RecordingRecentMenu menu;
    zb::Pool pool;
    zb::PoolFileFlags flags;
    zb::RunFlags run;
    zb::PoolFiles files{pool, flags, {folder, messages, secrets, settings, &window, &dialog, &menu, &run}};
};

}  // namespace zbtest
