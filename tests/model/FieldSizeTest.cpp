/*
 * Exercises the field-size step on pools built for each bracket size from 64 down to 2. A smaller
 * field skips opening rounds, and the tests follow that through pre-decided games, region names,
 * sort keys, report columns, print widths and the rounds-at-a-time setting. Each case fills a pool
 * with telltale values, calls ApplyFieldSize once or twice and compares the fields afterwards,
 * including neighbours that must stay as they were. The call's numbers are the new size, the
 * former size, the keep-picks flag and the report size; several results depend on how the first
 * two compare.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "model/FieldPool.h"
#include "model/FieldSize.h"

namespace zb {
namespace {

using test::NoPicksPool;
using test::SameBytes;

// Largest first, each half the one before, so the position in this list equals the number of
// skipped rounds: 64 skips none, 16 skips two, 2 skips five. The first test counts on that order.
constexpr int kSizes[] = {64, 32, 16, 8, 4, 2};

// Per-region values of each round when it is skipped, as the field-size
// table lists them; games of played rounds hold "not played".
std::vector<int> ExpectedResults(int skipped) {
    const std::vector<std::vector<int>> perRegion = {
        {0, 2, 4, 6, 8, 10, 12, 14}, {0, 4, 8, 12}, {0, 8}, {0},
    };
    std::vector<int> out;
    // Round, then region, then place is the order in which games are numbered, so appending yields
    // games 1-60 without computing an index. With two rounds skipped, games 1-48 get table values
    // and games 49-60 get 16.
    for (int round = 1; round <= 4; ++round) {
        for (int region = 0; region < 4; ++region) {
            for (int v : perRegion[static_cast<std::size_t>(round - 1)]) out.push_back(round <= skipped ? v : 16);
        }
    }
    // The two semifinals are coded by side, not by line: 0 is the upper side and 2 means open,
    // where earlier rounds use 16. They are decided only for a field of two, the one size that
    // skips five rounds.
    out.push_back(skipped >= 5 ? 0 : 2);
    out.push_back(skipped >= 5 ? 0 : 2);
    return out;  // games 1-62
}

// Fills the pick sets with 9, which is odd while the expected values are even, so an entry that
// was not rewritten shows up. Played rounds must therefore be reset to "no pick" as well, not just
// left alone.
TEST(ApplyFieldSize, PreDecidesSkippedRoundsInEveryPickSet) {
    int skipped = 0;
    for (int size : kSizes) {
        Pool p = NoPicksPool(size, 2);
        for (std::size_t g = 0; g < 64; ++g) {
            p.Pairings.Result[g] = 9;
            p.Setup.DefaultPicks[g] = 9;
            p.Players.PlayerPicks[1][g] = 9;
            p.Players.PlayerPicks[2][g] = 9;
        }
        ApplyFieldSize(p, size, size, 0, size);
        const auto expected = ExpectedResults(skipped);
        for (int g = 1; g <= 62; ++g) {
            // Results and default picks hold game g at g - 1, but a player's row holds it at g.
            // The final is therefore index 62 in the first two and 63 in a player's row.
            const auto i = static_cast<std::size_t>(g);
            const int want = expected[i - 1];
            EXPECT_EQ(p.Pairings.Result[i - 1], want) << "size " << size << " game " << g;
            EXPECT_EQ(p.Setup.DefaultPicks[i - 1], want) << "size " << size << " game " << g;
            EXPECT_EQ(p.Players.PlayerPicks[2][i], want) << "size " << size << " game " << g;
        }
        // The final and the tie-breaker are never touched.
        EXPECT_EQ(p.Pairings.Result[62], 9);
        EXPECT_EQ(p.Pairings.Result[63], 9);
        EXPECT_EQ(p.Setup.DefaultPicks[62], 9);
        EXPECT_EQ(p.Players.PlayerPicks[1][63], 9);
        EXPECT_EQ(p.Players.PlayerPicks[1][0], 9);  // entry 0 is not a game
        ++skipped;
    }
}

// Spells out one size by hand, independent of ExpectedResults. The modulo gives the place inside a
// region: game 10 is place 1 of region 2, so it holds 2, just as game 2 does.
TEST(ApplyFieldSize, SixteenTeamResultsAsListed) {
    Pool p = NoPicksPool(16);
    ApplyFieldSize(p, 16, 64, 0, 16);
    const std::array<int, 8> round1 = {0, 2, 4, 6, 8, 10, 12, 14};
    const std::array<int, 4> round2 = {0, 4, 8, 12};
    for (int g = 1; g <= 32; ++g) EXPECT_EQ(p.Pairings.Result[static_cast<std::size_t>(g - 1)], round1[static_cast<std::size_t>((g - 1) % 8)]);
    for (int g = 33; g <= 48; ++g) EXPECT_EQ(p.Pairings.Result[static_cast<std::size_t>(g - 1)], round2[static_cast<std::size_t>((g - 33) % 4)]);
    for (int g = 49; g <= 60; ++g) EXPECT_EQ(p.Pairings.Result[static_cast<std::size_t>(g - 1)], 16);
}

// With the flag at -1 the player rows must come back identical, although the field shrinks from 64
// to 8.
TEST(ApplyFieldSize, KeepPicksFlagLeavesPlayersAlone) {
    Pool p = NoPicksPool(64, 3);
    for (auto& row : p.Players.PlayerPicks) row.fill(5);
    const auto before = p.Players.PlayerPicks;
    ApplyFieldSize(p, 8, 64, -1, 8);
    EXPECT_EQ(p.Players.PlayerPicks, before);
    // Three players give four rows, since row 0 is a spare, so looping up to a count of 40 would
    // run off the end.
    p.Players.PlayerCount = 40;  // more than the columns hold: the reset stays inside them
    ApplyFieldSize(p, 8, 8, 0, 8);
    // Size 8 skips three rounds. Game 49 opens round 3 and is pre-decided as 0, while game 57
    // opens round 4, is still played, and so reads 16.
    EXPECT_EQ(p.Players.PlayerPicks[3][49], 0);
    EXPECT_EQ(p.Players.PlayerPicks[3][57], 16);
}

TEST(ApplyFieldSize, RegionNames) {
    for (int size : kSizes) {
        Pool p = NoPicksPool(size);
        p.Setup.RegionName[1] = "East";
        ApplyFieldSize(p, size, 64, 0, size);
        // With two teams the pre-decided games send through the upper region of each half, regions
        // 1 and 3. Those slots get the two names and the other two become "N/A".
        const std::array<const char*, 4> want = size == 2 ? std::array<const char*, 4>{"Region1", "N/A", "Region2", "N/A"}
                                                          : std::array<const char*, 4>{"Region1", "Region2", "Region3", "Region4"};
        for (std::size_t r = 0; r < 4; ++r) EXPECT_EQ(p.Setup.RegionName[r].RTrimmed(), want[r]) << size;
        // The stored name keeps its fixed width of 15 characters whatever its text, which is why
        // the comparison above trims it first.
        EXPECT_EQ(p.Setup.RegionName[1].Str().size(), 15u);
    }
}

TEST(ApplyFieldSize, NoBracketSizeChangesNothing) {
    // 1 and 128 are powers of two outside the range 2-64, so checking for a power of two alone
    // would not be enough to refuse them.
    for (int size : {0, 1, 3, 20, 65, 128, -64}) {
        Pool p = NoPicksPool(64, 1);
        // Both values are ones a real shrink would alter: at 32 teams, 5 rounds at a time becomes
        // 4 and summary sort 4 becomes 1.
        p.Setup.RoundsAtATime = 5;
        p.Report.SummarySort = 4;
        const Pool before = p;
        // The report size passed here is a valid 2, so it is the bad field size that has to stop
        // the whole step, report changes included.
        ApplyFieldSize(p, size, 64, 0, 2);
        EXPECT_TRUE(SameBytes(p.Setup, before.Setup)) << size;
        EXPECT_TRUE(SameBytes(p.Pairings, before.Pairings)) << size;
        EXPECT_TRUE(SameBytes(p.Report, before.Report)) << size;
        EXPECT_EQ(p.Players.PlayerPicks, before.Players.PlayerPicks) << size;
    }
}

std::array<std::string, 3> Keys(const ReportRecord& r) {
    return {r.ConfigurableSort1.RTrimmed(), r.ConfigurableSort2.RTrimmed(), r.ConfigurableSort3.RTrimmed()};
}

// Every matching key is dropped, the survivors close up in order and "0" fills the freed places:
// 7, 9, 7 without 7 becomes 9, 0, 0.
TEST(ConfigurableSort, RemovingACodeMovesLaterKeysUp) {
    struct Case { std::array<const char*, 3> keys; int code; std::array<std::string, 3> expected; };
    const Case cases[] = {
        {{"7", "9", "7"}, 7, {"9", "0", "0"}},
        {{"7", "7", "7"}, 7, {"0", "0", "0"}},
        {{"2", "8", "3"}, 8, {"2", "3", "0"}},
        {{"2", "3", "8"}, 8, {"2", "3", "0"}},
        {{" 9", "2", "0"}, 9, {"2", "0", "0"}},  // compared by numeric value
        {{"1", "2", "3"}, 7, {"1", "2", "3"}},
    };
    for (const auto& c : cases) {
        ReportRecord r;
        r.ConfigurableSort1 = c.keys[0];
        r.ConfigurableSort2 = c.keys[1];
        r.ConfigurableSort3 = c.keys[2];
        r.ConfigurableSortAscending1 = "N";
        RemoveConfigurableSortField(r, c.code);
        EXPECT_EQ(Keys(r), c.expected) << c.keys[0] << c.keys[1] << c.keys[2] << " - " << c.code;
        // Directions belong to the place, not to the key, so a key that moves up takes on the
        // direction of its new place.
        EXPECT_EQ(r.ConfigurableSortAscending1.RTrimmed(), "N");  // directions stay where they were
    }
}

// Which codes go depends on the size: 7 is dropped at 32 while 8 stays, 10 is dropped at 4 while
// 11 stays, and 11 is dropped at 2 while 12 stays.
TEST(ApplyFieldSize, RemovesSortKeysOfSkippedRounds) {
    struct Case { int size; std::array<const char*, 3> keys; std::array<std::string, 3> expected; };
    const Case cases[] = {
        {8, {"7", "9", "2"}, {"2", "0", "0"}},
        {64, {"7", "9", "2"}, {"7", "9", "2"}},
        {32, {"8", "7", "11"}, {"8", "11", "0"}},
        {2, {"11", "12", "10"}, {"12", "0", "0"}},
        {4, {"11", "12", "10"}, {"11", "12", "0"}},
    };
    for (const auto& c : cases) {
        Pool p = NoPicksPool(c.size);
        p.Report.ConfigurableSort1 = c.keys[0];
        p.Report.ConfigurableSort2 = c.keys[1];
        p.Report.ConfigurableSort3 = c.keys[2];
        ApplyFieldSize(p, c.size, 64, 0, c.size);
        EXPECT_EQ(Keys(p.Report), c.expected) << c.size;
    }
}

using Layout = std::array<std::int16_t, 40>;

// One report layout before and after the call. Rows are numbered from 1, position 0 means the row
// is not shown, and rows that are not listed are not checked.
struct LayoutCase {
    const char* what;
    std::vector<std::array<int, 3>> before;  // row, position, width
    std::vector<std::array<int, 3>> after;
};

TEST(ApplyFieldSize, TwoTeamReportsDropPickBreakdown) {
    // Row 8 leaves and later positions move up one, so row 9 goes from 4 to 3. Its width passes to
    // row 2 if shown, 22 + 16 = 38; otherwise to the lowest-numbered shown row, whatever its
    // position: row 1 stands fourth, yet gets 6 + 16 = 22.
    const LayoutCase cases[] = {
        {"ID shown takes the width", {{1, 1, 6}, {2, 2, 22}, {8, 3, 16}, {9, 4, 8}},
         {{1, 1, 6}, {2, 2, 38}, {8, 0, 0}, {9, 3, 8}}},
        {"no ID: first shown row takes it", {{3, 2, 10}, {1, 4, 6}, {8, 1, 16}, {9, 3, 8}},
         {{1, 3, 22}, {3, 1, 10}, {8, 0, 0}, {9, 2, 8}}},
        {"row 8 not shown: untouched", {{2, 1, 22}, {8, 0, 16}, {9, 2, 8}},
         {{2, 1, 22}, {8, 0, 16}, {9, 2, 8}}},
        {"row 8 alone", {{8, 1, 100}}, {{8, 0, 0}}},
    };
    for (const auto& c : cases) {
        Pool p = NoPicksPool(2);
        std::array<std::pair<Layout*, Layout*>, 4> layouts = {{
            {&p.Report.CurrentStandingsFieldOrder, &p.Report.CurrentStandingsFieldWidth},
            {&p.Report.ProjectedStandingsFieldOrder, &p.Report.ProjectedStandingsFieldWidth},
            {&p.Report.ConfigurableStandingsFieldOrder, &p.Report.ConfigurableStandingsFieldWidth},
            {&p.Report.TournamentScenariosFieldOrder, &p.Report.TournamentScenariosFieldWidth},
        }};
        for (auto [order, width] : layouts) {
            for (const auto& [row, pos, w] : c.before) {
                (*order)[static_cast<std::size_t>(row - 1)] = static_cast<std::int16_t>(pos);
                (*width)[static_cast<std::size_t>(row - 1)] = static_cast<std::int16_t>(w);
            }
        }
        p.Report.PlayerListingFieldOrder[7] = 3;  // not one of the four layouts
        // Copied after the layouts are filled but before the call changes them. The pointers in
        // the layouts list still refer to p, so the copy is checked through its own members
        // further down.
        Pool repick = p;
        ApplyFieldSize(p, 2, 64, 0, 2);
        for (auto [order, width] : layouts) {
            for (const auto& [row, pos, w] : c.after) {
                EXPECT_EQ((*order)[static_cast<std::size_t>(row - 1)], pos) << c.what << " row " << row;
                EXPECT_EQ((*width)[static_cast<std::size_t>(row - 1)], w) << c.what << " row " << row;
            }
        }
        EXPECT_EQ(p.Report.PlayerListingFieldOrder[7], 3);

        // A repick pool made in the final keeps its parent's report size.
        ApplyFieldSize(repick, 2, 64, -1, 64);
        for (const auto& [row, pos, w] : c.before) {
            EXPECT_EQ(repick.Report.CurrentStandingsFieldOrder[static_cast<std::size_t>(row - 1)], pos) << c.what;
            EXPECT_EQ(repick.Report.TournamentScenariosFieldWidth[static_cast<std::size_t>(row - 1)], w) << c.what;
        }
    }
}

// Sort codes come in pairs per round from 3 up, so the highest one lost is 2 + 2 * skipped: 4 at
// 32 teams, 12 at 2. A lost code falls back to 1; codes below 3 or past the lost range stay.
TEST(ApplyFieldSize, SummarySortLosesSkippedRounds) {
    struct Case { int size, before, after; };
    const Case cases[] = {
        {32, 4, 1}, {32, 3, 1}, {32, 5, 5}, {64, 4, 4}, {16, 6, 1}, {16, 7, 7},
        {2, 12, 1}, {2, 13, 13}, {2, 14, 14}, {8, 0, 0}, {8, 2, 2}, {4, 10, 1},
    };
    for (const auto& c : cases) {
        Pool p = NoPicksPool(c.size);
        p.Report.SummarySort = static_cast<std::int16_t>(c.before);
        ApplyFieldSize(p, c.size, 64, 0, c.size);
        EXPECT_EQ(p.Report.SummarySort, c.after) << c.size << " from " << c.before;
    }
}

// Each skipped round's column is hidden and its 12 goes to the first row, which keeps the total at
// 100: for 16 teams, 52 + 4 * 12. Whatever stood in these seven rows before is discarded.
TEST(ApplyFieldSize, TournamentSummaryAndPlayerSummaryColumns) {
    struct Case { int size; std::array<int, 7> pos; std::array<int, 7> width; int firstGameOn; };
    const Case cases[] = {
        {64, {1, 2, 3, 4, 5, 6, 7}, {28, 12, 12, 12, 12, 12, 12}, 1},
        {32, {1, 0, 2, 3, 4, 5, 6}, {40, 0, 12, 12, 12, 12, 12}, 33},
        {16, {1, 0, 0, 2, 3, 4, 5}, {52, 0, 0, 12, 12, 12, 12}, 49},
        {8, {1, 0, 0, 0, 2, 3, 4}, {64, 0, 0, 0, 12, 12, 12}, 57},
        {4, {1, 0, 0, 0, 0, 2, 3}, {76, 0, 0, 0, 0, 12, 12}, 61},
        {2, {1, 0, 0, 0, 0, 0, 2}, {88, 0, 0, 0, 0, 0, 12}, 63},
    };
    for (const auto& c : cases) {
        Pool p = NoPicksPool(c.size);
        p.Report.TournamentSummaryFieldOrder.fill(9);
        p.Report.TournamentSummaryFieldWidth.fill(9);
        p.Report.PlayerSummaryFieldOn.fill(7);
        ApplyFieldSize(p, c.size, 64, 0, c.size);
        for (std::size_t row = 0; row < 7; ++row) {
            EXPECT_EQ(p.Report.TournamentSummaryFieldOrder[row], c.pos[row]) << c.size << " row " << row + 1;
            EXPECT_EQ(p.Report.TournamentSummaryFieldWidth[row], c.width[row]) << c.size << " row " << row + 1;
        }
        EXPECT_EQ(p.Report.TournamentSummaryFieldOrder[7], 9);
        for (int g = 1; g <= 62; ++g) {
            EXPECT_EQ(p.Report.PlayerSummaryFieldOn[static_cast<std::size_t>(g - 1)], g >= c.firstGameOn ? 1 : 0)
                << c.size << " game " << g;
        }
        // The per-game switches rewritten are those of games 1-62; entries from index 62 on keep
        // their value, even for two teams, where the first 62 are all off.
        for (std::size_t row = 62; row < 75; ++row) EXPECT_EQ(p.Report.PlayerSummaryFieldOn[row], 7);
    }
}

std::array<int, 6> WidthsD(const ReportRecord& r) {
    return {r.Round1WidthD, r.Round2WidthD, r.Round3WidthD, r.Round4WidthD, r.Round5WidthD, r.Round6WidthD};
}
std::array<int, 6> WidthsS(const ReportRecord& r) {
    return {r.Round1WidthS, r.Round2WidthS, r.Round3WidthS, r.Round4WidthS, r.Round5WidthS, r.Round6WidthS};
}
// The widths are separately named fields, so pointer tables let one loop set them by round. The S
// and D sets get different numbers in some cases, which shows up a mix-up between them.
void SetWidths(ReportRecord& r, std::array<int, 6> s, std::array<int, 6> d) {
    std::int16_t* ps[] = {&r.Round1WidthS, &r.Round2WidthS, &r.Round3WidthS, &r.Round4WidthS, &r.Round5WidthS, &r.Round6WidthS};
    std::int16_t* pd[] = {&r.Round1WidthD, &r.Round2WidthD, &r.Round3WidthD, &r.Round4WidthD, &r.Round5WidthD, &r.Round6WidthD};
    for (std::size_t i = 0; i < 6; ++i) {
        *ps[i] = static_cast<std::int16_t>(s[i]);
        *pd[i] = static_cast<std::int16_t>(d[i]);
    }
}

TEST(ApplyFieldSize, PaperBracketWidths) {
    struct Case {
        int size, previous;
        std::array<int, 6> s, d, wantS, wantD;
    };
    // From 64 to 16 the first played round moves from 1 to 3, so round 3 takes round 1's 1500 in
    // place of its own 1200, and rounds 1 and 2 become 0. The standard widths are 1500 for the
    // first played round and 1000 for later ones.
    const Case cases[] = {
        // Shrinking carries the old first round's width; later rounds keep theirs.
        {16, 64, {1500, 1100, 1200, 900, 800, 700}, {1400, 1000, 1000, 1000, 1000, 1000},
         {0, 0, 1500, 900, 800, 700}, {0, 0, 1400, 1000, 1000, 1000}},
        {2, 16, {0, 0, 1300, 900, 800, 700}, {0, 0, 1250, 1000, 1000, 1000},
         {0, 0, 0, 0, 0, 1300}, {0, 0, 0, 0, 0, 1250}},
        // Growing or keeping the size resets to the standard widths.
        {64, 16, {0, 0, 1400, 900, 800, 700}, {0, 0, 1400, 900, 800, 700},
         {1500, 1000, 1000, 1000, 1000, 1000}, {1500, 1000, 1000, 1000, 1000, 1000}},
        {8, 8, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6},
         {0, 0, 0, 1500, 1000, 1000}, {0, 0, 0, 1500, 1000, 1000}},
        {2, 2, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 0, 1500}, {0, 0, 0, 0, 0, 1500}},
        // An unknown former size has no first round to carry from.
        {16, 100, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6},
         {0, 0, 1500, 1000, 1000, 1000}, {0, 0, 1500, 1000, 1000, 1000}},
    };
    for (const auto& c : cases) {
        Pool p = NoPicksPool(c.size);
        SetWidths(p.Report, c.s, c.d);
        p.Report.ChampionWidthS = 777;
        ApplyFieldSize(p, c.size, c.previous, 0, c.size);
        EXPECT_EQ(WidthsS(p.Report), c.wantS) << c.previous << " -> " << c.size;
        EXPECT_EQ(WidthsD(p.Report), c.wantD) << c.previous << " -> " << c.size;
        EXPECT_EQ(p.Report.ChampionWidthS, 777);
    }
}

// A shrunken field is capped at one less than the rounds it plays: 16 teams play four, so 4
// becomes 3, and two teams end at 0. Smaller values stay, and the full 64 bracket is not capped,
// so even 9 survives there.
TEST(ApplyFieldSize, RoundsAtATimeFitsThePlayedRounds) {
    struct Case { int size, before, after; };
    const Case cases[] = {
        {64, 5, 5}, {64, 9, 9}, {32, 5, 4}, {32, 3, 3}, {16, 4, 3}, {8, 3, 2}, {4, 2, 1}, {2, 1, 0}, {2, 0, 0},
    };
    for (const auto& c : cases) {
        Pool p = NoPicksPool(c.size);
        p.Setup.RoundsAtATime = static_cast<std::int16_t>(c.before);
        ApplyFieldSize(p, c.size, c.size, 0, c.size);
        EXPECT_EQ(p.Setup.RoundsAtATime, c.after) << c.size << " from " << c.before;
    }
}

}  // namespace
}  // namespace zb
