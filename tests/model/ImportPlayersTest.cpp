// Importing players from another pool file that the program saved: the
// region pairing and its refusals, the copy of new and updated players, the
// statistics and a read that fails half way.
#include <gtest/gtest.h>

#include <filesystem>

#include "mainwindow/ImportFixture.h"
#include "model/Bracket.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

using zb::PairingRefusal;
using zb::RegionPairing;

constexpr const char* kUniqueText = "Regions must be paired up to a unique region from the import file.";
constexpr const char* kSemifinalText =
    "You have made invalid region assignments because you have mixed regions that do not meet in the "
    "finals.\n\nIf the regions are not correctly matched up you will end up with invalid game results.  Each "
    "region should be matched with the same region from the bracket file (eg. West <===> West, South <===> "
    "South, etc.)";

struct Import : ::testing::Test, ImportSource {};

TEST_F(Import, IdentityPairingKeepsEveryPickAndCountsTheStatistics) {
    AddSourcePlayer("Ann", RegionMarkedPicks(1, 0, 1), [](zb::PlayerRecord& r) {
        r.TieBreaker = 145;
        r.StandardAdjust = 3;
        r.UnderdogAdjust = -2;
        r.CarriedStandardPoints = 12;
        r.CarriedCorrect = {1, 2, 3, 4, 5};
    });
    AddSourcePlayer("Bea", RegionMarkedPicks(0, 1, 0));
    AddSourcePlayer("Cal", RegionMarkedPicks(1, 1, 1), [](zb::PlayerRecord& r) { r.TieBreaker = 77; });
    SaveAndList();
    ASSERT_EQ(pool.Players.ImportListCount, 3);

    const zb::PlayerImportCounts counts = RunImport({1, 3});
    EXPECT_FALSE(counts.Failed);
    EXPECT_EQ(counts.Imported, 2);
    ASSERT_EQ(pool.Players.PlayerCount, 2);

    // A new player takes the record as it stands.
    const auto& t = pool.Players;
    EXPECT_EQ(PicksOf(1), sourcePlayers[0].Picks);
    EXPECT_EQ(PicksOf(2), sourcePlayers[2].Picks);
    EXPECT_EQ(t.PlayerIds[1].RTrimmed(), "Ann");
    EXPECT_EQ(t.PlayerInfo2Values[1].RTrimmed(), "info2 of Ann");
    EXPECT_EQ(t.PlayerInfo3Values[1].RTrimmed(), "Ann@example.org");
    EXPECT_EQ(t.PlayerInfo4Flags[1].Str(), "Y");
    EXPECT_EQ(t.PlayerRouteMailFlags[1].Str(), "Y");
    EXPECT_EQ(t.PlayerTieBreakers[1], 145);
    EXPECT_EQ(t.PlayerStandardAdjust[1], 3);
    EXPECT_EQ(t.PlayerUnderdogAdjust[1], -2);
    EXPECT_EQ(t.PlayerCarriedStandardPoints[1], 12);
    EXPECT_EQ(t.PlayerCarriedCorrect[1][5], 5);
    EXPECT_EQ(t.PlayerTieBreakers[2], 77);
    EXPECT_TRUE(pool.PoolChanged);

    EXPECT_EQ(tree.calls, (std::vector<std::string>{"Begin", "Node Ann 1", "Node Cal 2", "End", "Count"}));
    EXPECT_EQ(progress.importedShown, (std::vector<int>{1, 2}));
    EXPECT_EQ(progress.progress, (std::vector<int>{1, 2}));
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].icon, zb::MessageIcon::Information);
    EXPECT_EQ(port.boxes[0].text, "Import statistics...\n\nImported:  2\nSkipped:   1\nErrors:      0");
    EXPECT_FALSE(files.ImportFile.IsOpen());
}

// Current regions 1 and 2 take import regions 3 and 4, and 3 and 4 take 1
// and 2: every region game moves with its region, and the semifinal and
// final picks follow the regions that won them.
TEST_F(Import, SwappedHalvesMoveEachRegionWithItsSemifinalAndFinal) {
    // Region 2 wins semifinal 1, region 3 semifinal 2 and the final.
    AddSourcePlayer("Champion From Three", RegionMarkedPicks(1, 0, 1));
    AddSourcePlayer("No Semifinal Winners", RegionMarkedPicks(2, 2, 2));
    SaveAndList();
    zb::PlayerImportChoice choice;
    choice.Pairing = {3, 4, 1, 2};
    RunImport({1, 2}, choice);
    ASSERT_EQ(pool.Players.PlayerCount, 2);

    const auto picks = PicksOf(1);
    const auto& from = sourcePlayers[0].Picks;
    auto at = [](const std::array<std::int16_t, 63>& p, int game) { return p[static_cast<std::size_t>(game - 1)]; };
    const int importRegionOf[] = {3, 4, 1, 2};
    for (int c = 1; c <= 4; ++c) {
        const int s = importRegionOf[c - 1];
        SCOPED_TRACE("current region " + std::to_string(c));
        for (int k = 0; k < 8; ++k) EXPECT_EQ(at(picks, 8 * (c - 1) + 1 + k), at(from, 8 * (s - 1) + 1 + k));
        for (int k = 0; k < 4; ++k) EXPECT_EQ(at(picks, 33 + 4 * (c - 1) + k), at(from, 33 + 4 * (s - 1) + k));
        for (int k = 0; k < 2; ++k) EXPECT_EQ(at(picks, 49 + 2 * (c - 1) + k), at(from, 49 + 2 * (s - 1) + k));
        EXPECT_EQ(at(picks, 56 + c), at(from, 56 + s));
    }
    EXPECT_EQ(at(picks, 61), 0);  // the upper side: current region 1, import region 3
    EXPECT_EQ(at(picks, 62), 1);  // current region 4 holds import region 2
    EXPECT_EQ(at(picks, 63), 0);

    const auto none = PicksOf(2);
    EXPECT_EQ(at(none, 61), 2);
    EXPECT_EQ(at(none, 62), 2);
    EXPECT_EQ(at(none, 63), 2);
}

TEST(ImportPairing, OnlyUniquePairingsThatKeepTheSemifinalsTogetherPass) {
    const std::array<std::string, 4> names{"One", "Two", "Three", "Four"};
    for (const RegionPairing& ok : {RegionPairing{1, 2, 3, 4}, RegionPairing{2, 1, 3, 4}, RegionPairing{1, 2, 4, 3},
                                    RegionPairing{2, 1, 4, 3}, RegionPairing{3, 4, 1, 2}, RegionPairing{4, 3, 1, 2},
                                    RegionPairing{3, 4, 2, 1}, RegionPairing{4, 3, 2, 1}}) {
        EXPECT_EQ(PairingRefusal(ok, names, "Region"), "") << ok[0] << ok[1] << ok[2] << ok[3];
    }
    EXPECT_EQ(PairingRefusal({1, 3, 2, 4}, names, "Region"), kSemifinalText);
    EXPECT_EQ(PairingRefusal({1, 4, 3, 2}, names, "Region"), kSemifinalText);
    EXPECT_EQ(PairingRefusal({1, 1, 3, 4}, names, "Region"), kUniqueText);
    EXPECT_EQ(PairingRefusal({1, 2, 4, 4}, names, "Quadrant"),
              "Quadrants must be paired up to a unique quadrant from the import file.");
    // A repeated "N/A" entry passes the first check; the semifinal check still holds.
    EXPECT_EQ(PairingRefusal({1, 2, 4, 4}, {"One", "Two", "N/A", "N/A"}, "Region"), kSemifinalText);
}

// An existing player that comes in again: blank incoming information keeps
// his own; with the bracket he takes the incoming picks and keeps his
// adjustments; with "Player Info Only" he keeps his bracket and values,
// while a new player starts with an empty bracket and nothing carried.
TEST_F(Import, UpdatedPlayersKeepWhatTheRecordDoesNotBring) {
    AddSourcePlayer("bea ", RegionMarkedPicks(0, 1, 1), [](zb::PlayerRecord& r) {
        r.PlayerInfo1 = "new info1";
        r.PlayerInfo2 = "";
        r.TieBreaker = 150;
        r.StandardAdjust = 20;
        r.CarriedSeedPoints = 5;
    });
    AddSourcePlayer("Dan", RegionMarkedPicks(0, 0, 0), [](zb::PlayerRecord& r) {
        r.TieBreaker = 130;
        r.StandardAdjust = 9;
        r.CarriedCorrect = {3, 3, 3, 3, 3};
    });
    SaveAndList();

    for (const bool infoOnly : {false, true}) {
        SCOPED_TRACE(infoOnly ? "player info only" : "with picks");
        pool.Players.PlayerCount = 0;
        zb::ClearPlayerArrays(pool.Players);
        const int bea = AddPlayerHere("Bea");
        const auto ownPicks = PicksOf(bea);
        zb::PlayerImportChoice choice;
        choice.InfoOnly = infoOnly;
        RunImport({1, 2}, choice);

        const auto& t = pool.Players;
        ASSERT_EQ(t.PlayerCount, 2);
        EXPECT_EQ(t.PlayerIds[1].RTrimmed(), "bea");
        EXPECT_EQ(t.PlayerInfo1Values[1].RTrimmed(), "new info1");
        EXPECT_EQ(t.PlayerInfo2Values[1].RTrimmed(), "old info2");
        EXPECT_EQ(t.PlayerInfo4Flags[1].Str(), "Y");
        EXPECT_EQ(t.PlayerStandardAdjust[1], 7);
        EXPECT_EQ(t.PlayerCarriedSeedPoints[1], 40);
        EXPECT_EQ(t.PlayerCarriedCorrect[1][1], 1);
        EXPECT_EQ(PicksOf(1), infoOnly ? ownPicks : sourcePlayers[0].Picks);
        EXPECT_EQ(t.PlayerTieBreakers[1], infoOnly ? 99 : 150);

        EXPECT_EQ(t.PlayerIds[2].RTrimmed(), "Dan");
        EXPECT_EQ(PicksOf(2), infoOnly ? zb::EmptyBracket(pool) : sourcePlayers[1].Picks);
        EXPECT_EQ(t.PlayerTieBreakers[2], infoOnly ? 0 : 130);
        EXPECT_EQ(t.PlayerStandardAdjust[2], infoOnly ? 0 : 9);
        EXPECT_EQ(t.PlayerCarriedCorrect[2][3], infoOnly ? 0 : 3);
    }
}

// Picks outside the coding, or past a team the same bracket eliminated, are
// stored as no pick.
TEST_F(Import, PicksThatDoNotFitTheBracketBecomeNoPicks) {
    AddSourcePlayer("Odd", RegionMarkedPicks(0, 0, 0), [](zb::PlayerRecord& r) {
        r.Picks[4] = 40;   // game 5: no line of the region
        r.Picks[32] = 3;   // game 33 takes a line game 1 did not pick
        r.Picks[60] = 7;   // game 61: neither side
    });
    SaveAndList();
    RunImport({1});
    const auto picks = PicksOf(1);
    EXPECT_EQ(picks[4], zb::kNoPickEarly);
    EXPECT_EQ(picks[32], zb::kNoPickEarly);
    EXPECT_EQ(picks[60], zb::kNoPickLate);
    EXPECT_EQ(picks[0], sourcePlayers[0].Picks[0]);
}

TEST_F(Import, PlayersTheDuplicateSettingsSkipCountAsSkipped) {
    pool.Setup.DuplicateFoundAction = 1;  // always skip
    AddPlayerHere("Bea");
    AddSourcePlayer("Ann", RegionMarkedPicks(0, 0, 0));
    AddSourcePlayer("BEA", RegionMarkedPicks(0, 0, 0));
    AddSourcePlayer("Cal", RegionMarkedPicks(0, 0, 0));
    SaveAndList();
    const zb::PlayerImportCounts counts = RunImport({1, 2});
    EXPECT_EQ(counts.Selected, 1);
    EXPECT_EQ(pool.Players.PlayerCount, 2);
    EXPECT_EQ(port.LastText(), "Import statistics...\n\nImported:  1\nSkipped:   2\nErrors:      0");
}

// The file lost its last record after the list was read: the players before
// it stay, the failure is shown, and no statistics follow.
TEST_F(Import, AReadFailureStopsAndKeepsThePlayersImported) {
    AddSourcePlayer("Ann", RegionMarkedPicks(0, 0, 0));
    AddSourcePlayer("Bea", RegionMarkedPicks(0, 0, 0));
    SaveAndList();
    std::filesystem::resize_file(zb::PathFromStored(files.ImportPath), 35000 + 500 + 100);
    const zb::PlayerImportCounts counts = RunImport({1, 2});
    EXPECT_TRUE(counts.Failed);
    EXPECT_TRUE(files.ErrorFlag);
    EXPECT_EQ(pool.Players.PlayerCount, 1);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(port.boxes[0].icon, zb::MessageIcon::Critical);
    EXPECT_EQ(port.boxes[0].text, "Error trying to read player data from " + zbtest::BytesOf(files.ImportPath) +
                                      ".\n\nError: 62/" + zb::DescribeError(zb::ErrorNumber::ReadPastEnd));
    EXPECT_EQ(tree.calls.back(), "Count");
    EXPECT_FALSE(files.ImportFile.IsOpen());
}

TEST(ImportEmptyBracket, SkippedRoundsKeepTheirByeResults) {
    for (int size : {64, 16, 2}) {
        SCOPED_TRACE(size);
        zb::Pool pool = MakePool(size);
        const auto picks = zb::EmptyBracket(pool);
        const int skipped = size == 64 ? 0 : size == 16 ? 2 : 5;
        for (int g = 1; g <= 60; ++g) {
            const std::int16_t expected = zb::RoundOfGame(g) <= skipped ? pool.Pairings.Result[static_cast<std::size_t>(g - 1)]
                                                                        : std::int16_t{16};
            EXPECT_EQ(picks[static_cast<std::size_t>(g - 1)], expected) << g;
        }
        EXPECT_EQ(picks[60], size < 4 ? 0 : 2);
        EXPECT_EQ(picks[61], size < 4 ? 0 : 2);
        EXPECT_EQ(picks[62], 2);
    }
}

TEST(ImportList, SortedByIdIgnoringCaseWithFileOrderForEqualIds) {
    zb::PlayerTable t;
    t.ImportListCount = 4;
    t.ImportListIds = {zb::Text<50>(), zb::Text<50>("bob"), zb::Text<50>("Al"), zb::Text<50>("carl"),
                       zb::Text<50>("al")};
    EXPECT_EQ(zb::SortedImportList(t), (std::vector<int>{2, 4, 1, 3}));
}

}  // namespace
}  // namespace zbtest
