// Another pool, saved by the program's own pool file routines, whose players
// are imported into an open pool; recording stand-ins for the player tree and
// the import dialog's progress.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "PoolFixtures.h"
#include "model/ImportPlayers.h"
#include "model/PlayerTable.h"
#include "model/IntakeFixtures.h"
#include "pairings/LoadSourceFixture.h"

namespace zbtest {

// A whole bracket whose round-1 picks tell the regions apart: region r picks
// the lower line of its k-th game when bit k of r is set; later games go to
// the upper feeding winner. Semifinals and final as given.
inline std::array<std::int16_t, 63> RegionMarkedPicks(int semi1, int semi2, int final) {
    std::array<std::int16_t, 63> p{};
    for (int r = 1; r <= 4; ++r) {
        for (int k = 0; k < 8; ++k) p[static_cast<std::size_t>(8 * (r - 1) + k)] = static_cast<std::int16_t>(2 * k + ((r >> k) & 1));
        for (int k = 0; k < 4; ++k) p[static_cast<std::size_t>(32 + 4 * (r - 1) + k)] = p[static_cast<std::size_t>(8 * (r - 1) + 2 * k)];
        for (int k = 0; k < 2; ++k) p[static_cast<std::size_t>(48 + 2 * (r - 1) + k)] = p[static_cast<std::size_t>(32 + 4 * (r - 1) + 2 * k)];
        p[static_cast<std::size_t>(56 + r - 1)] = p[static_cast<std::size_t>(48 + 2 * (r - 1))];
    }
    p[60] = static_cast<std::int16_t>(semi1);
    p[61] = static_cast<std::int16_t>(semi2);
    p[62] = static_cast<std::int16_t>(final);
    return p;
}

class RecordingImportTree : public zb::PlayerImportTree {
public:
    void AddPlayerNode(std::string_view id, int index) override {
        calls.push_back("Node " + std::string(zb::TrimRight(id)) + " " + std::to_string(index));
    }
    void SetPlayerNodeText(int index, std::string_view id) override {
        calls.push_back("Rename " + std::to_string(index) + " " + std::string(zb::TrimRight(id)));
    }
    void SelectPlayerNode(int index, bool) override { calls.push_back("Select " + std::to_string(index)); }
    void ShowPlayerCount() override { calls.push_back("Count"); }
    void BeginImport() override { calls.push_back("Begin"); }
    void EndImport() override { calls.push_back("End"); }
    std::vector<std::string> calls;
};

class RecordingProgress : public zb::ImportProgress {
public:
    void ShowImported(int imported) override { importedShown.push_back(imported); }
    void ShowProgress(int number) override { progress.push_back(number); }
    std::vector<int> importedShown, progress;
};

// The source pool (64 lines, regions named after their number) and the
// open pool it is imported into.
struct ImportSource {
    ImportSource() {
        zb::SetupRecord& s = source.pool.Setup;
        s.PoolSize = 64;
        s.RealTeamCount = 64;
        s.TourneyName = "Spring & Summer Cup";
        s.ContactName = "Robin Admin";
        const char* names[] = {"One", "Two", "Three", "Four"};
        for (std::size_t r = 0; r < 4; ++r) s.RegionName[r] = names[r];
        pool.Setup.DuplicateFoundAction = 2;
        pool.Setup.DuplicateNotFoundAction = 2;
        pool.Setup.PlayerIdLabel = "Name";
        const char* here[] = {"East", "West", "South", "Midwest"};
        for (std::size_t r = 0; r < 4; ++r) pool.Setup.RegionName[r] = here[r];
        pool.Players.PlayerCount = 0;
        zb::ClearPlayerArrays(pool.Players);
    }

    // A player of the source pool, as the file will hold it.
    void AddSourcePlayer(const std::string& id, const std::array<std::int16_t, 63>& picks,
                         const std::function<void(zb::PlayerRecord&)>& tweak = {}) {
        zb::PlayerTable& t = source.pool.Players;
        zb::AddPlayerEntry(t, messages);
        zb::PlayerRecord r;
        r.PlayerId = id;
        r.PlayerInfo1 = "info1 of " + id;
        r.PlayerInfo2 = "info2 of " + id;
        r.PlayerInfo3 = id + "@example.org";
        r.Info4Flag = "Y";
        r.Info5Flag = "N";
        r.RouteMail = "Y";
        r.Picks = picks;
        if (tweak) tweak(r);
        t.RecordBuffer = r;
        zb::MovePlayerRecordToArrays(t);
        sourcePlayers.push_back(r);
    }

    // An existing player of the open pool.
    int AddPlayerHere(const std::string& id) {
        zb::AddPlayerEntry(pool.Players, messages);
        zb::PlayerRecord r;
        r.PlayerId = id;
        r.PlayerInfo1 = "old info1";
        r.PlayerInfo2 = "old info2";
        r.Info4Flag = "N";
        r.Info5Flag = "Y";
        r.RouteMail = "N";
        for (int g = 1; g <= 63; ++g) r.Picks[static_cast<std::size_t>(g - 1)] = pool.Setup.DefaultPicks[static_cast<std::size_t>(g - 1)];
        r.TieBreaker = 99;
        r.StandardAdjust = 7;
        r.CarriedSeedPoints = 40;
        r.CarriedCorrect = {1, 1, 1, 1, 1};
        pool.Players.RecordBuffer = r;
        zb::MovePlayerRecordToArrays(pool.Players);
        return pool.Players.PlayerCount;
    }

    // Saves the source pool and lists its players as the Import command does.
    void SaveAndList() {
        files.ImportPath = zb::StoredFromPath(source.Save("other.zb"));
        zb::LoadImportList(pool, files, messages);
        ASSERT_FALSE(files.ErrorFlag) << port.LastText();
    }

    // Imports the listed players numbered `which` (file order, 1-based).
    zb::PlayerImportCounts RunImport(const std::vector<int>& which, zb::PlayerImportChoice choice = {}) {
        auto& positions = pool.Players.ImportListPositions;
        positions.assign(1, 0);
        for (int k : which) positions.push_back(pool.Players.ImportListIndex[static_cast<std::size_t>(k)]);
        zb::PlayerImportRun run{pool, files, messages, incoming, dialog, tree, progress};
        return zb::RunPlayerImport(run, choice, static_cast<int>(which.size()));
    }

    std::array<std::int16_t, 63> PicksOf(int player) const {
        std::array<std::int16_t, 63> out{};
        const auto& row = pool.Players.PlayerPicks[static_cast<std::size_t>(player)];
        std::copy(row.begin() + 1, row.end(), out.begin());
        return out;
    }

    SavedPool source;
    zb::Pool pool = MakePool(64);
    FakeMessagePort port;
    zb::Messages messages{port};
    zb::SourceFiles files;
    zb::IncomingPlayerState incoming;
    zb::test::ScriptedDuplicateDialog dialog;
    RecordingImportTree tree;
    RecordingProgress progress;
    std::vector<zb::PlayerRecord> sourcePlayers;
};

}  // namespace zbtest
