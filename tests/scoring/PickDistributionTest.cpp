#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "PickRows.h"
#include "SizePlayers.h"
#include "model/Bracket.h"
#include "scoring/PickDistribution.h"

using namespace zb;

namespace {

using Counts = std::map<std::pair<int, int>, int>;  // (round, slot) -> count, zero entries left out

Counts NonZero(const PickDistribution& d) {
    Counts c;
    for (int a = 1; a <= 6; ++a)
        for (int t = 1; t <= 64; ++t)
            if (const int n = d.RoundPickCounts[static_cast<std::size_t>(a)][static_cast<std::size_t>(t)]; n != 0)
                c[{a, t}] = n;
    return c;
}

}  // namespace

TEST(PickDistribution, ExactCountsPerRoundAndNoCountWithoutTheFeedingPick) {
    Pool pool;
    for (std::size_t t = 0; t < 64; ++t) pool.Pairings.TeamName[t] = "Team " + std::to_string(t + 1);
    zbtest::SizePlayers(pool, 3);
    auto& picks = pool.Players.PlayerPicks;
    zbtest::PickAllUpper(picks[1]);
    // Player 2 left region 1's final open, but picked region 1 in the first
    // semifinal and that semifinal's side in the final: neither counts.
    zbtest::PickAllUpper(picks[2]);
    picks[2][57] = 16;
    // Player 3: a lower team in game 1, a value game 2 cannot hold, and only
    // region 4's last line through its final, second semifinal and the final.
    picks[3][1] = 1;
    picks[3][2] = 7;
    picks[3][60] = 15;
    picks[3][62] = 1;
    picks[3][63] = 1;

    PickDistribution d;
    d.RoundPickCounts[6][5] = 99;  // left from an earlier run
    CalculatePickDistribution(pool, d);

    Counts expected;
    for (int a = 1; a <= 4; ++a)
        for (int region = 1; region <= 4; ++region)
            for (int line = 0; line < 16; line += 1 << a) expected[{a, 16 * (region - 1) + line + 1}] = 2;
    expected[{4, 1}] = 1;
    expected[{1, 2}] = 1;
    expected[{4, 64}] = 1;
    expected[{5, 1}] = 1;
    expected[{5, 33}] = 2;
    expected[{5, 64}] = 1;
    expected[{6, 1}] = 1;
    expected[{6, 64}] = 1;
    EXPECT_EQ(NonZero(d), expected);
    EXPECT_EQ(d.DistributionTeamNames[1].Trimmed(), "Team 1");
    EXPECT_EQ(d.DistributionTeamNames[64].Trimmed(), "Team 64");
}

TEST(PickDistribution, SortCodes) {
    PickDistribution d;
    const char* names[] = {"delta", "Alpha", "charlie", "Bravo"};
    for (std::size_t t = 1; t <= 64; ++t) d.DistributionTeamNames[t] = t <= 4 ? names[t - 1] : "zz";
    // Round 1: slots 1 and 3 tie at 5 above slot 2 (7) and slot 4 (1).
    d.RoundPickCounts[1][1] = 5, d.RoundPickCounts[1][2] = 7, d.RoundPickCounts[1][3] = 5, d.RoundPickCounts[1][4] = 1;
    // Round 6 for codes 13 and 14.
    d.RoundPickCounts[6][4] = 3, d.RoundPickCounts[6][1] = 2;
    for (std::size_t t = 5; t <= 64; ++t) d.RoundPickCounts[1][t] = 0;

    struct Case { int code; std::vector<int> first; };
    const Case cases[] = {
        {0, {1, 2, 3, 4}},
        {1, {2, 4, 3, 1}},   // Alpha, Bravo, charlie, delta: case ignored
        {2, {5, 6, 7, 8}},   // the "zz" lines first, in bracket order
        {3, {5, 6, 7, 8}},   // round 1 ascending: the zeros
        {4, {2, 3, 1, 4}},   // 7, then the 5s by name (charlie before delta), then 1
        {14, {4, 1, 2, 3}},  // round 6 descending: 3, 2, then the zeros by name (Alpha, charlie)
        {15, {1, 2, 3, 4}},  // unknown code: bracket order
    };
    for (const Case& c : cases) {
        const auto order = SortTournamentSummary(d, c.code);
        EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 4), c.first) << "code " << c.code;
    }
    // Code 4's last four rows: the zeros by name ("zz" lines keep bracket order).
    const auto order = SortTournamentSummary(d, 4);
    EXPECT_EQ(order[4], 5);
    EXPECT_EQ(order[63], 64);

    // Names sort by their letters upper-cased: "zz", then accented initials by
    // their capitals, then a letter the code page lacks.
    const char* lettered[] = {"&#1044;inamo", "\xE9toile", "\xD6rebro", "Zenit"};
    for (std::size_t t = 1; t <= 4; ++t) d.DistributionTeamNames[t] = lettered[t - 1];
    const auto byName = SortTournamentSummary(d, 1);
    EXPECT_EQ(byName[0], 4);
    EXPECT_EQ(std::vector<int>(byName.end() - 3, byName.end()), (std::vector<int>{2, 3, 1}));
}
