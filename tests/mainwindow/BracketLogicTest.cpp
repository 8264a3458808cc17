// The bracket picture without widgets: layout tables, what each slot shows
// in each view, clearing, the play-in line, game and seed labels.
#include <gtest/gtest.h>

#include "PoolFixtures.h"
#include "mainwindow/bracket/BracketLayout.h"
#include "mainwindow/bracket/BracketScreen.h"
#include "model/GameLabels.h"
#include "pairings/PairingsRules.h"

namespace zb {
namespace {

using zbtest::MakePool;

// One row of the layout table, filled by position, so the member order must match the rows. Rounds
// count from 1 and slots from 0; places and widths are in twips. The panel height is missing
// because it follows from the round alone.
struct PanelCase {
    int size, round, slot;
    bool visible;
    int left, top, width, teamLeft;
    bool seedVisible;
};

// The shift of 245 can be checked by hand: the 64-line layout puts slot 8 of round 3 at 7080, and
// with 16 lines it stands at 7080 - 245 = 6835.
TEST(BracketLayout, PanelsStandWhereTheTablesPutThem) {
    const PanelCase cases[] = {
        // 64 lines: round 1 on both edges, narrow pick columns.
        {64, 1, 0, true, 30, 20, 1245, 240, true},
        {64, 1, 63, true, 8760, 6475, 1245, 15, true},
        {64, 2, 16, true, 7700, 110, 1005, 30, false},
        {64, 5, 1, true, 3360, 4920, 1005, 30, false},
        {64, 6, 0, true, 3837, 3240, 1005, 30, false},
        {64, 6, 1, true, 5042, 3240, 1005, 30, false},
        {64, 7, 0, true, 4440, 3720, 1005, 2, false},
        // 32 lines: round 2 is the entry column.
        {32, 1, 5, false, 30, 1050, 1245, 240, true},
        {32, 2, 3, true, 1320, 1370, 1245, 245, true},
        {32, 2, 20, true, 7455, 1750, 1245, 30, true},
        // 16 lines: round 3 widens, its right half moves 245 left.
        {16, 2, 0, false, 1320, 110, 1005, 30, false},
        {16, 3, 7, true, 1800, 6175, 1245, 245, true},
        {16, 3, 8, true, 6835, 320, 1245, 30, true},
        {16, 4, 4, true, 6120, 750, 1005, 30, false},
        // 8 and 4 lines.
        {8, 4, 5, true, 5875, 2375, 1245, 30, true},
        {4, 5, 2, true, 5275, 1560, 1245, 30, true},
        {4, 4, 0, false, 2760, 750, 1005, 30, false},
        // 2 lines: the final's slots widen away from the middle.
        {2, 5, 0, false, 3360, 1560, 1005, 30, false},
        {2, 6, 0, true, 3600, 3240, 1245, 245, true},
        {2, 6, 1, true, 5042, 3240, 1245, 30, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " round " << c.round << " slot " << c.slot);
        const auto layout = LayoutGrid(c.size);
        // LayoutGrid gives no layout for a size it does not know, so this has to stop the test
        // before layout is dereferenced.
        ASSERT_TRUE(layout);
        const SlotGeometry& g = layout->Slot(c.round, c.slot);
        EXPECT_EQ(g.visible, c.visible);
        EXPECT_EQ(g.panel.left, c.left);
        EXPECT_EQ(g.panel.top, c.top);
        EXPECT_EQ(g.panel.width, c.width);
        EXPECT_EQ(g.panel.height, c.round <= 2 ? 200 : 225);
        EXPECT_EQ(g.teamLeft, c.teamLeft);
        EXPECT_EQ(g.seedVisible, c.seedVisible);
    }
}

// Each halving of the field moves the entry column one round on: 64 lines enter at round 1, 16 at
// round 3, 2 at round 6. Columns before it stay hidden.
TEST(BracketLayout, ColumnsShownFromTheEntryColumnOn) {
    for (int size : {64, 32, 16, 8, 4, 2}) {
        const auto layout = LayoutGrid(size);
        ASSERT_TRUE(layout);
        for (int round = 1; round <= 7; ++round) {
            for (int j = 0; j < SlotsInRound(round); ++j) {
                EXPECT_EQ(layout->Slot(round, j).visible, round >= layout->entryRound)
                    << "size " << size << " round " << round;
                // Only round 1 and the entry column show seeds.
                if (round >= 2 && round <= 6) {
                    // Round 1 is left out because its seed flag stays on even where the column is
                    // hidden, as the table row for 32 lines and round 1 shows.
                    EXPECT_EQ(layout->Slot(round, j).seedVisible, round == layout->entryRound);
                }
            }
        }
    }
    EXPECT_FALSE(LayoutGrid(12));
    EXPECT_FALSE(LayoutGrid(0));
}

// The results view shows the download button with the tie breaker and the
// champion: none of them, nor any panel of any field, lies under the button.
TEST(BracketLayout, UpdateButtonCoversNothingTheResultsViewShows) {
    // The comparisons are strict, so rectangles that merely touch do not overlap: with a at left
    // 0, width 10 and b at left 10, the test 10 < 10 fails.
    const auto overlaps = [](const TwipsRect& a, const TwipsRect& b) {
        return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
               b.top < a.top + a.height;
    };
    const TwipsRect& button = kUpdateButtonRect;
    EXPECT_LE(button.left + button.width, kBracketCanvasWidth);
    EXPECT_LE(button.top + button.height, kBracketCanvasHeight);
    for (const TwipsRect& fixed :
         {kChampionCaptionRect, kTieBreakerRect, kTieBreakLabel1Rect, kTieBreakLabel2Rect, kTieBreakLabel3Rect}) {
        EXPECT_FALSE(overlaps(button, fixed)) << fixed.left << "," << fixed.top;
    }
    for (int size : {64, 32, 16, 8, 4, 2}) {
        const auto layout = LayoutGrid(size);
        ASSERT_TRUE(layout);
        for (int round = 1; round <= kBracketRounds; ++round) {
            for (int j = 0; j < SlotsInRound(round); ++j) {
                const SlotGeometry& g = layout->Slot(round, j);
                // Hidden slots keep their geometry, so they may lie under the button and are
                // passed over.
                if (g.visible) { EXPECT_FALSE(overlaps(button, g.panel)) << size << " " << round << " " << j; }
            }
        }
    }
}

TEST(BracketScreen, SetupGridWithAnOddSizeKeepsTheLayout) {
    const Pool pool = MakePool(16);
    BracketScreen screen;
    ASSERT_TRUE(screen.SetupGrid(pool, 16));
    EXPECT_FALSE(screen.SetupGrid(pool, 12));
    EXPECT_EQ(screen.Layout().size, 16);
    EXPECT_EQ(screen.Layout().entryRound, 3);
}

TEST(BracketScreen, SixteenLineFieldEntersAtRoundThreeWithSeeds) {
    const Pool pool = MakePool(16);
    BracketScreen screen;
    screen.SetupGrid(pool, 16);
    screen.MovePairingsToScreen(pool, zb::BracketView::Clear, 0);
    for (int j = 0; j < 16; ++j) {
        const SlotState& s = screen.Slot(3, j);
        // A team is the index of one of 64 lines whatever the field size. Round 3 has 16 slots,
        // each standing for four lines, and the first of the four is the one in use: slot 5 shows
        // index 20.
        EXPECT_EQ(s.team, 4 * j);
        EXPECT_EQ(s.caption, zbtest::TeamNameOf(4 * j));
        EXPECT_EQ(s.seed, std::to_string(pool.Pairings.TeamSeed[static_cast<std::size_t>(4 * j)]));
    }
    for (int round = 4; round <= 7; ++round) {
        // Index 64, one past the last line, stands for an empty slot.
        for (int j = 0; j < SlotsInRound(round); ++j) EXPECT_EQ(screen.Slot(round, j).team, 64);
    }
}

TEST(BracketScreen, TwoLineFieldShowsLinesOneAndThirtyThreeInTheFinal) {
    const Pool pool = MakePool(2);
    BracketScreen screen;
    screen.SetupGrid(pool, 2);
    screen.MovePairingsToScreen(pool, zb::BracketView::Clear, 0);
    EXPECT_EQ(screen.Slot(6, 0).team, 0);
    EXPECT_EQ(screen.Slot(6, 1).team, 32);
    EXPECT_EQ(screen.Slot(6, 0).caption, zbtest::TeamNameOf(0));
    EXPECT_EQ(screen.Slot(6, 1).caption, zbtest::TeamNameOf(32));
    EXPECT_EQ(screen.Slot(6, 0).seed, "1");
    EXPECT_EQ(screen.Slot(6, 1).seed, "1");
    EXPECT_EQ(screen.Slot(7, 0).team, 64);
}

TEST(BracketScreen, EachViewShowsItsOwnPickSet) {
    Pool pool = MakePool(64);
    // The tie breaker is shown when one of the three codes is 1; here it is the second.
    pool.Setup.TieBreaker = {0, 1, 0};
    const int p = zbtest::AddPlayer(pool, "Able");
    // Results: upper teams through the final; the player: the same but the
    // lower finalist wins; default picks: only the first round.
    zbtest::PlayUpperTeams(pool, zbtest::kResults, 0, 6);
    pool.Pairings.Result[63] = 141;
    zbtest::PlayUpperTeams(pool, zbtest::kPlayer, p, 6);
    zbtest::SetWinner(pool, zbtest::kPlayer, p, 63, 32);
    pool.Players.PlayerTieBreakers[static_cast<std::size_t>(p)] = 150;
    zbtest::PlayUpperTeams(pool, zbtest::kDefaults, 0, 1);
    pool.Setup.DefaultPicks[63] = 120;

    BracketScreen screen;
    screen.SetupGrid(pool, 64);
    struct ViewCase {
        zb::BracketView view;
        int champion;
        const char* tieBreaker;
        int round2Slot1;
        const char* displayedChampion;
    };
    // The order of the rows matters: they share one screen, and the Picks row expects the champion
    // name that the Results row left in DisplayedChampion.
    const ViewCase cases[] = {
        {zb::BracketView::Results, 0, "141", 2, "Northfield State"},
        {zb::BracketView::Picks, 32, "150", 2, "Northfield State"},  // Picks leaves the last displayed champion
        {zb::BracketView::Default, 64, "120", 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.view));
        screen.ClearBracketLabels(pool, zb::BracketLabels::Picks);
        screen.MovePairingsToScreen(pool, c.view, p);
        EXPECT_EQ(screen.Slot(7, 0).team, c.champion);
        EXPECT_EQ(screen.Slot(7, 0).caption, c.champion < 64 ? zbtest::TeamNameOf(c.champion) : "");
        EXPECT_EQ(screen.TieBreakerText, c.tieBreaker);
        EXPECT_TRUE(screen.TieBreakerVisible);
        EXPECT_EQ(screen.Slot(2, 1).team, c.round2Slot1);
        EXPECT_EQ(screen.DisplayedChampion, c.displayedChampion);
        EXPECT_FALSE(screen.DisplayInProgress);
    }
    // The default picks stop after round 1.
    EXPECT_EQ(screen.Slot(3, 0).team, 64);
    // The arrays keep the stored values and count games from 0 within a round: entry 1 of round 1
    // is game 2, won by index 2. The values 16 and 2 below mark games without a pick.
    EXPECT_EQ(screen.ScreenGamesR1[1], 2);
    EXPECT_EQ(screen.ScreenGamesR2[0], 16);
    EXPECT_EQ(screen.ScreenChampionPick, 2);
}

// Games 57 to 60 hold a line within their region, so 5 in region 2 is 16 + 5 = 21 and 9 in region
// 3 is 32 + 9 = 41. Games 61 to 63 hold just a side, so the team is found by going back: the
// final's 1 leads to game 62, the 0 there to game 59, and that to 41.
TEST(BracketScreen, SemifinalAndFinalSidesResolveThroughTheRegionalFinals) {
    Pool pool = MakePool(64);
    auto& r = pool.Pairings.Result;
    r[56] = 3;   // game 57: line 3 of region 1
    r[57] = 5;   // game 58: line 5 of region 2
    r[58] = 9;   // game 59: line 9 of region 3
    r[59] = 12;  // game 60: line 12 of region 4
    r[60] = 1;   // game 61: lower side, region 2
    r[61] = 0;   // game 62: upper side, region 3
    r[62] = 1;   // final: the game-62 side, whose winner came from game 59
    BracketScreen screen;
    screen.MovePairingsToScreen(pool, zb::BracketView::Results, 0);
    EXPECT_EQ(screen.Slot(5, 0).team, 3);
    EXPECT_EQ(screen.Slot(5, 3).team, 60);
    EXPECT_EQ(screen.Slot(6, 0).team, 21);
    EXPECT_EQ(screen.Slot(6, 1).team, 41);
    EXPECT_EQ(screen.Slot(7, 0).team, 41);
    EXPECT_EQ(screen.ScreenGamesR5[0], 1);
}

// A stored value that cannot be a winner of its game shows as an empty slot, while the value
// itself is kept.
TEST(BracketScreen, ValuesOutsideTheCodingShowEmptySlots) {
    Pool pool = MakePool(64);
    auto& r = pool.Pairings.Result;
    r[0] = 17;     // game 1: beyond the lines of a region
    r[1] = -3;     // game 2
    r[2] = 9;      // game 3 holds lines 4-5 only
    r[32] = 4000;  // game 33
    r[56] = 2;     // game 57: a real region winner
    r[60] = 5;     // game 61: no such side
    r[62] = -1;    // final
    BracketScreen screen;
    screen.MovePairingsToScreen(pool, zb::BracketView::Results, 0);
    EXPECT_EQ(screen.Slot(2, 0).team, 64);
    EXPECT_EQ(screen.Slot(2, 0).caption, "");
    EXPECT_EQ(screen.Slot(2, 1).team, 64);
    EXPECT_EQ(screen.Slot(2, 2).team, 64);
    EXPECT_EQ(screen.Slot(3, 0).team, 64);
    EXPECT_EQ(screen.Slot(5, 0).team, 2);
    EXPECT_EQ(screen.Slot(6, 0).team, 64);
    EXPECT_EQ(screen.Slot(7, 0).team, 64);
    // The screen keeps the stored values as they are.
    EXPECT_EQ(screen.ScreenGamesR1[0], 17);
    EXPECT_EQ(screen.ScreenGamesR5[0], 5);

    // A player number past the table shows no picks.
    screen.MovePairingsToScreen(pool, zb::BracketView::Picks, 7);
    EXPECT_EQ(screen.Slot(5, 0).team, 64);
    EXPECT_EQ(screen.TieBreakerText, "0");
}

TEST(BracketScreen, ClearingPicksKeepsTheEntryColumns) {
    Pool pool = MakePool(16);
    zbtest::PlayUpperTeams(pool, zbtest::kResults, 0, 6);
    pool.Pairings.Result[63] = 77;
    BracketScreen screen;
    screen.SetupGrid(pool, 16);
    screen.MovePairingsToScreen(pool, zb::BracketView::Results, 0);
    ASSERT_EQ(screen.Slot(7, 0).team, 0);
    screen.ClearBracketLabels(pool, zb::BracketLabels::Picks);
    // Rounds 1 to 3 keep their names: with 16 lines the teams enter at round 3, so none of these
    // columns holds a pick. Rounds 1 and 2 are filled although they are hidden.
    for (int round = 1; round <= 3; ++round) {
        for (int j = 0; j < SlotsInRound(round); ++j) EXPECT_NE(screen.Slot(round, j).caption, "") << round;
    }
    for (int round = 4; round <= 7; ++round) {
        for (int j = 0; j < SlotsInRound(round); ++j) {
            EXPECT_EQ(screen.Slot(round, j).caption, "") << round;
            EXPECT_EQ(screen.Slot(round, j).team, 64) << round;
        }
    }
    EXPECT_EQ(screen.TieBreakerText, "0");
    EXPECT_EQ(screen.Slot(1, 5).seed, "12");  // seeds stay

    screen.ClearBracketLabels(pool, zb::BracketLabels::All);
    for (int round = 1; round <= 7; ++round) {
        for (int j = 0; j < SlotsInRound(round); ++j) EXPECT_EQ(screen.Slot(round, j).caption, "");
    }
}

TEST(BracketScreen, ClearViewLeavesPickColumnsAndTieBreakerAsTheyWere) {
    Pool pool = MakePool(64);
    zbtest::PlayUpperTeams(pool, zbtest::kResults, 0, 2);
    pool.Pairings.Result[63] = 99;
    pool.Pairings.TeamName[4] = "A&M  ";
    BracketScreen screen;
    screen.MovePairingsToScreen(pool, zb::BracketView::Results, 0);
    // The Clear view writes the teams of the field but leaves the picks and the tie breaker alone;
    // emptying those is the work of ClearBracketLabels.
    screen.MovePairingsToScreen(pool, zb::BracketView::Clear, 0);
    EXPECT_EQ(screen.Slot(3, 0).team, 0);
    EXPECT_EQ(screen.TieBreakerText, "99");
    EXPECT_FALSE(screen.TieBreakerVisible);  // no tie-breaker code 1
    EXPECT_EQ(screen.Slot(1, 4).caption, "A&M");
}

TEST(BracketScreen, ChampionCaptionIsThePoolsChampionLabel) {
    Pool pool = MakePool(64);
    // Entry 6, after the six rounds of games, names the champion. The caption does not follow the
    // pool by itself; it changes when SetChampionCaption is called.
    pool.Setup.RoundName[6] = "Title Winner";
    BracketScreen screen;
    EXPECT_EQ(screen.ChampionCaption, "Champion");
    screen.SetChampionCaption(pool);
    EXPECT_EQ(screen.ChampionCaption, "Title Winner");
}

TEST(PlacePlayInWinner, WritesTheWinnerOrTheUnplayedLabel) {
    Pool pool = MakePool(64);
    pool.Pairings.PlayIn64Name = "Wexley";
    pool.Pairings.PlayIn65Name = "Garnet Hill";
    pool.Pairings.PlayIn65ShortName = "GAR";
    pool.Pairings.PlayIn65Wins = "20";
    pool.Pairings.PlayIn65Losses = "11";
    // Ties of this play-in team sit in the ties table past the 64 lines, in entry 65, whereas its
    // name, wins and losses have fields of their own.
    pool.Pairings.TeamTies[65] = "1";

    // Region 0 means there is no play-in game, so no name changes.
    pool.Setup.PlayInRegion = "0";
    const Pool before = pool;
    PlacePlayInWinner(pool);
    EXPECT_EQ(pool.Pairings.TeamName, before.Pairings.TeamName);

    // Region 3 starts at index 32 and the play-in winner takes its second line, so index 33 is
    // written.
    pool.Setup.PlayInRegion = "3";
    PlacePlayInWinner(pool);  // not played yet
    EXPECT_EQ(pool.Pairings.TeamName[33].RTrimmed(), "Wexl/Garn");
    EXPECT_EQ(pool.Pairings.TeamShortName[33].RTrimmed(), "16?");
    EXPECT_EQ(pool.Pairings.TeamWins[33].RTrimmed(), "??");
    EXPECT_EQ(pool.Pairings.TeamTies[33].RTrimmed(), "??");

    pool.Pairings.PlayInResult = 65;
    PlacePlayInWinner(pool);
    EXPECT_EQ(pool.Pairings.TeamName[33].RTrimmed(), "Garnet Hill");
    EXPECT_EQ(pool.Pairings.TeamShortName[33].RTrimmed(), "GAR");
    EXPECT_EQ(pool.Pairings.TeamWins[33].RTrimmed(), "20");
    EXPECT_EQ(pool.Pairings.TeamLosses[33].RTrimmed(), "11");
    EXPECT_EQ(pool.Pairings.TeamTies[33].RTrimmed(), "1");
    EXPECT_EQ(pool.Pairings.TeamName[32], before.Pairings.TeamName[32]);
}

TEST(GameLabels, RoundsCountFromTheFirstShownRound) {
    GameLabelArray labels;
    labels.fill("x");
    ASSERT_TRUE(BuildGameLabels(64, labels));
    EXPECT_EQ(labels[1], "R1G1");
    EXPECT_EQ(labels[32], "R1G32");
    // The game number restarts in each round: round 2 starts at game 33, so game 48 is 48 - 32 =
    // 16.
    EXPECT_EQ(labels[48], "R2G16");
    EXPECT_EQ(labels[62], "R5G2");
    EXPECT_EQ(labels[63], "R6G1");
    EXPECT_EQ(labels[64], "Tie");

    ASSERT_TRUE(BuildGameLabels(16, labels));
    // Games before the entry round are blanked, which must also wipe the labels of the 64-line
    // build above.
    EXPECT_EQ(labels[1], "");
    EXPECT_EQ(labels[48], "");
    // With 16 lines game 49 is the first one played, so rounds count from there and the final
    // becomes round 4.
    EXPECT_EQ(labels[49], "R1G1");
    EXPECT_EQ(labels[57], "R2G1");
    EXPECT_EQ(labels[63], "R4G1");

    ASSERT_TRUE(BuildGameLabels(2, labels));
    EXPECT_EQ(labels[62], "");
    EXPECT_EQ(labels[63], "R1G1");

    EXPECT_FALSE(BuildGameLabels(12, labels));
    // A refused size leaves the labels of the last good build.
    EXPECT_EQ(labels[63], "R1G1");
}

TEST(SeedLabel, TextAndNumberForms) {
    Pool pool = MakePool(64);
    pool.Pairings.TeamSeed[0] = 12;
    pool.Pairings.TeamSeed[1] = 0;
    EXPECT_EQ(SeedLabel(pool, 1, false, false), "12");
    EXPECT_EQ(SeedLabel(pool, 1, true, true), "(12) ");
    EXPECT_EQ(SeedLabel(pool, 1, true, false), "(12)");
    EXPECT_EQ(SeedLabel(pool, 2, true, true), "");
    EXPECT_EQ(SeedLabelNumber(pool, 2), 999);
    EXPECT_EQ(SeedLabelNumber(pool, 1), 12);
    EXPECT_EQ(SeedLabelNumber(pool, 65), 999);
    EXPECT_EQ(SeedLabel(pool, 65, true, true), "");
}

}  // namespace
}  // namespace zb
