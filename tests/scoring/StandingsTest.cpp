#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "RandomPools.h"
#include "ReferenceStandings.h"
#include "ScoringFixture.h"
#include "model/Bracket.h"
#include "scoring/ClassRotation.h"
#include "scoring/Standings.h"
#include "scoring/StandingsSort.h"
#include "support/StandingsLetters.h"

namespace zb {
namespace {

using namespace zbtest;

// Players whose totals are exactly `totals`: every kind of scoring off, the
// standard adjustment carrying the total.
Pool TotalsPool(const std::vector<int>& totals) {
    Pool p = MakePool();
    p.Setup.StandardScoring = "N";
    SizePlayers(p, static_cast<int>(totals.size()));
    for (std::size_t i = 0; i < totals.size(); ++i) p.Players.PlayerStandardAdjust[i + 1] = totals[i];
    return p;
}

Standings Rank(Pool& p, char mode = 'C', bool webSite = false) {
    Standings st;
    StandingsRequest req;
    req.StandingsMode = zbtest::Kind(mode);
    req.BuildingWebSite = webSite;
    EXPECT_TRUE(CalculateStandings(p, st, req));
    return st;
}

std::vector<std::string> Places(const StandingsRows& r) {
    std::vector<std::string> out;
    for (int row = 1; row <= r.Count; ++row) out.push_back(r.StandingsPlaces(row));
    return out;
}

std::vector<int> PlayersInOrder(const StandingsRows& r) {
    return {r.StandingsPlayerIndex.begin() + 1, r.StandingsPlayerIndex.end()};
}

// Every field of a row, for comparing two sets of rows with a readable diff.
std::string RowText(const StandingsRows& r, const PlayerTable& t, int row) {
    const auto k = static_cast<std::size_t>(row);
    char nums[400];
    std::snprintf(nums, sizeof nums, "%d|%d %d %d %d|%d|%.9g %.9g %.9g|%d %d %d %d %d %d|%d %d %d %d|%.9g|%d",
                  row, r.StandingsSeedPoints[k], r.StandingsUnderdogPoints[k], r.StandingsStandardPoints[k],
                  r.StandingsTotalPoints[k], r.StandingsTieBreakers[k], double(r.StandingsSortKey1[k]),
                  double(r.StandingsSortKey2[k]), double(r.StandingsSortKey3[k]), r.StandingsCorrect[k][1],
                  r.StandingsCorrect[k][2], r.StandingsCorrect[k][3], r.StandingsCorrect[k][4],
                  r.StandingsCorrect[k][5], r.StandingsCorrect[k][6], r.StandingsPossibleStandardPoints[k],
                  r.StandingsPossibleSeedPoints[k], r.StandingsPossibleUnderdogPoints[k],
                  r.StandingsPossiblePoints[k], double(r.StandingsPickPercentages[k]), r.StandingsPlayerIndex[k]);
    return std::string(nums) + "|" + r.StandingsPlaces(row) + "|" + r.StandingsIds(t, row).Str() + "|" +
           r.StandingsInfo1(t, row).Str() + r.StandingsInfo2(t, row).Str() + r.StandingsInfo3(t, row).Str() +
           r.StandingsInfo4Flags(t, row).Str() + r.StandingsInfo5Flags(t, row).Str() + "|" + r.StandingsChampions[k].Str();
}

// Both ranked from players equal to `t`.
void ExpectSameRows(const StandingsRows& fast, const StandingsRows& ref, const PlayerTable& t, const std::string& what) {
    ASSERT_EQ(fast.Count, ref.Count) << what;
    for (int row = 1; row <= fast.Count; ++row) {
        ASSERT_EQ(RowText(fast, t, row), RowText(ref, t, row)) << what;
    }
}

TEST(Standings, PlacesAndTies) {
    struct Case {
        const char* what;
        std::vector<int> totals;
        short off, timing, codes[3];
        int actual;
        std::vector<int> guesses;
        bool championKnown;
        std::vector<int> order;
        std::vector<std::string> places;
    };
    const Case cases[] = {
        {"one player", {4}, 0, 1, {1, 2, 3}, 0, {0}, false, {1}, {" 1    "}},
        {"all tied, breakers off", {3, 3, 3}, 1, 1, {1, 0, 0}, 150, {140, 150, 1}, false, {1, 2, 3},
         {" 1t   ", " 1t   ", " 1t   "}},
        {"all tied, breakers only at the end", {3, 3, 3}, 0, 0, {1, 0, 0}, 150, {140, 150, 1}, false, {1, 2, 3},
         {" 1t   ", " 1t   ", " 1t   "}},
        {"breakers at the end, champion known", {3, 3, 3}, 0, 0, {1, 0, 0}, 150, {140, 150, 1}, true, {2, 1, 3},
         {" 1    ", " 2    ", " 3    "}},
        {"final total not entered", {3, 3}, 0, 1, {1, 0, 0}, 0, {140, 150}, false, {1, 2}, {" 1t   ", " 1t   "}},
        {"equal misses above and below; the swap sends row 1 down", {3, 3, 3}, 0, 1, {1, 0, 0}, 150, {140, 160, 151},
         false, {3, 2, 1},
         {" 1    ", " 2t   ", " 2t   "}},
        {"separated by key 3 only", {5, 5}, 0, 1, {0, 0, 1}, 150, {120, 149}, false, {2, 1}, {" 1    ", " 2    "}},
        {"points first, then keys", {2, 9, 2, 4}, 0, 1, {1, 0, 0}, 100, {0, 0, 99, 0}, false, {2, 4, 3, 1},
         {" 1    ", " 2    ", " 3    ", " 4    "}},
        {"competition places", {6, 5, 5, 5, 1}, 0, 1, {1, 0, 0}, 100, {0, 90, 90, 95, 0}, false, {1, 4, 3, 2, 5},
         {" 1    ", " 2    ", " 3t   ", " 3t   ", " 5    "}},
        {"a guess far outside 0-999 does not wrap", {1, 1}, 0, 1, {1, 0, 0}, 32767, {-32768, 0}, false, {2, 1},
         {" 1    ", " 2    "}},
    };
    for (const auto& c : cases) {
        Pool p = TotalsPool(c.totals);
        p.Setup.TieBreakersOff = c.off;
        p.Setup.TieBreakTiming = c.timing;
        p.Setup.TieBreaker = {c.codes[0], c.codes[1], c.codes[2]};
        p.Pairings.Result[63] = static_cast<std::int16_t>(c.actual);
        for (std::size_t i = 0; i < c.guesses.size(); ++i) p.Players.PlayerTieBreakers[i + 1] = static_cast<std::int16_t>(c.guesses[i]);
        if (c.championKnown) DecideRounds(p, 6);
        const Standings st = Rank(p);
        EXPECT_EQ(PlayersInOrder(st.Rows), c.order) << c.what;
        EXPECT_EQ(Places(st.Rows), c.places) << c.what;
    }
}

TEST(Standings, TieBreakKeyValues) {
    Pool p = TotalsPool({0, 0, 0, 0});
    const std::int16_t guesses[] = {0, 140, 999, -32768};
    for (std::size_t i = 0; i < 4; ++i) p.Players.PlayerTieBreakers[i + 1] = guesses[i];
    EXPECT_EQ(TieBreakKey(1, p.Players, 1, 150), 850.0f);
    EXPECT_EQ(TieBreakKey(1, p.Players, 2, 150), 990.0f);
    EXPECT_EQ(TieBreakKey(1, p.Players, 3, 150), 151.0f);
    EXPECT_EQ(TieBreakKey(1, p.Players, 4, 32767), -64535.0f);
    EXPECT_EQ(TieBreakKey(1, p.Players, 2, 0), 0.0f);
    p.Players.PlayerCorrect[1] = {0, 11, 12, 13, 14, 15, 16};
    p.Players.PlayerPickPercentage[1] = 0.25f;
    const float expected[] = {0, 850, 16, 15, 14, 13, 12, 11, 0.25f, 0};
    for (int code = 0; code <= 9; ++code) EXPECT_EQ(TieBreakKey(code, p.Players, 1, 150), expected[code]) << code;
}

TEST(Standings, RowsCarryThePlayersFields) {
    Pool p = MakePool();
    SizePlayers(p, 2);
    PickToWin(p, 2, 20, 6);
    WinResults(p, 20, 2);
    WinResults(p, 22, 1);
    p.Players.PlayerInfo1Values[2] = "East";
    p.Players.PlayerInfo5Flags[2] = "Y";
    p.Players.PlayerTieBreakers[2] = 141;
    Standings st = Rank(p, 'P');
    const auto& r = st.Rows;
    ASSERT_EQ(r.Count, 2);
    EXPECT_EQ(r.StandingsPlayerIndex[1], 2);
    EXPECT_EQ(r.StandingsIds(p.Players, 1).RTrimmed(), "Player 2");
    EXPECT_EQ(r.StandingsInfo1(p.Players, 1).RTrimmed(), "East");
    EXPECT_EQ(r.StandingsInfo5Flags(p.Players, 1).Str(), "Y");
    EXPECT_EQ(r.StandingsTieBreakers[1], 141);
    EXPECT_EQ(r.StandingsChampions[1].RTrimmed(), "Team 21");
    EXPECT_EQ(r.StandingsChampions[2].RTrimmed(), "none");
    // Projected: the total is the possible total, the kinds stay current.
    EXPECT_EQ(r.StandingsTotalPoints[1], 63);
    EXPECT_EQ(r.StandingsPossiblePoints[1], 3);
    EXPECT_EQ(r.StandingsStandardPoints[1], 3);
    EXPECT_EQ(r.StandingsCorrect[1][6], 2);
    EXPECT_EQ(st.HighestTotalPoints, 63);
    EXPECT_EQ(st.GamesDecided, 3);

    // No players: nothing to rank, nothing breaks.
    Pool empty = MakePool();
    SizePlayers(empty, 0);
    EXPECT_EQ(Rank(empty).Rows.Count, 0);
}

TEST(Standings, LeadersStopAfterPlaceTen) {
    // Places 1, 2, 3t, 3t, 5 ... 9, 10t, 10t, 12.
    Pool p = TotalsPool({20, 19, 18, 18, 16, 15, 14, 13, 12, 11, 11, 9, 8});
    p.Setup.TieBreakersOff = 1;
    const Standings st = Rank(p, 'C', true);
    const auto& l = st.Leaders;
    ASSERT_EQ(l.LeaderCount, 11);
    EXPECT_EQ(l.LeaderPlaces[3].Str(), " 3t   ");
    EXPECT_EQ(l.LeaderPlaces[11].Str(), " 10t  ");
    EXPECT_EQ(l.LeaderIds[11].RTrimmed(), "Player 11");
    EXPECT_EQ(l.LeaderTotals[1], 20);
    EXPECT_TRUE(l.LeaderTieCounts[1].IsBlank());
    EXPECT_EQ(l.LeaderTieCounts[2].RTrimmed(), "2");
    // Only while the web site is built, for current standings.
    EXPECT_EQ(Rank(p, 'C', false).Leaders.LeaderCount, 0);
    EXPECT_EQ(Rank(p, 'P', true).Leaders.LeaderCount, 0);
}

TEST(Standings, PlaceTextsBeyondTenThousandKeepTheirT) {
    StandingsRows r;
    r.Reset(1);
    r.StandingsPlaceNumbers[1] = 10000;
    r.StandingsPlaceTied[1] = 1;
    EXPECT_EQ(r.StandingsPlaces(1), " 10000t");
    r.StandingsPlaceNumbers[1] = 7;
    EXPECT_EQ(r.StandingsPlaces(1), " 7t   ");
}

// A report record asking for up to three sort levels.
ReportRecord SortBy(std::initializer_list<std::pair<int, bool>> levels) {
    ReportRecord rep;
    Text<2>* codes[] = {&rep.ConfigurableSort1, &rep.ConfigurableSort2, &rep.ConfigurableSort3};
    Text<1>* asc[] = {&rep.ConfigurableSortAscending1, &rep.ConfigurableSortAscending2, &rep.ConfigurableSortAscending3};
    std::size_t k = 0;
    for (const auto& [code, ascending] : levels) {
        *codes[k] = std::to_string(code);
        *asc[k] = ascending ? "Y" : "N";
        ++k;
    }
    return rep;
}

// Rows a..e in standings order with the given totals, and their players
// with the given IDs.
struct LetteredRows {
    StandingsRows rows;
    Pool pool;
};
LetteredRows Lettered(const std::vector<int>& totals, const std::vector<std::string>& ids = {}) {
    LetteredRows l;
    StandingsRows& r = l.rows;
    SizePlayers(l.pool, static_cast<int>(totals.size()));
    r.Reset(static_cast<int>(totals.size()));
    for (std::size_t i = 0; i < totals.size(); ++i) {
        r.StandingsTotalPoints[i + 1] = totals[i];
        l.pool.Players.PlayerIds[i + 1] = ids.empty() ? std::string(1, static_cast<char>('a' + i)) : ids[i];
        r.StandingsPlayerIndex[i + 1] = static_cast<int>(i) + 1;
    }
    return l;
}

std::string Letters(const StandingsRows& r) {
    std::string s;
    for (int row = 1; row <= r.Count; ++row) s += static_cast<char>('a' + r.StandingsPlayerIndex[static_cast<std::size_t>(row)] - 1);
    return s;
}

TEST(StandingsSort, ConfigurableOrders) {
    struct Case {
        const char* what;
        std::vector<int> totals;
        std::vector<std::string> ids;
        ReportRecord report;
        std::string expected;
    };
    const Case cases[] = {
        {"a none level ends the sort", {7, 5, 5, 5, 3}, {}, SortBy({{0, false}, {5, false}, {2, false}}), "abcde"},
        {"descending exchanges equal rows", {7, 5, 5, 5, 3}, {}, SortBy({{2, false}}), "acbde"},
        {"three equal rows", {5, 5, 5}, {}, SortBy({{2, false}}), "cba"},
        {"ascending keeps equal rows", {7, 5, 5, 5, 3}, {}, SortBy({{2, true}}), "ebcda"},
        {"IDs differing in case are equal; level 2 orders them", {1, 2, 3}, {"bob", "Ann", "ANN"},
         SortBy({{1, true}, {2, false}}), "cba"},
        {"an unknown code exchanges nothing but lets the next level run", {1, 3, 2}, {},
         SortBy({{30, true}, {2, false}}), "bca"},
        {"one player", {4}, {}, SortBy({{2, true}}), "a"},
    };
    for (const auto& c : cases) {
        const LetteredRows l = Lettered(c.totals, c.ids);
        StandingsRows fast = l.rows;
        StandingsRows ref = fast;
        SortStandings(fast, l.pool.Players, c.report);
        zbref::SortStandings(ref, l.pool.Players, c.report);
        EXPECT_EQ(Letters(fast), c.expected) << c.what;
        EXPECT_EQ(Letters(ref), c.expected) << c.what;
    }
    // Rows keep the places the ranking gave them.
    LetteredRows l = Lettered({1, 2});
    StandingsRows& r = l.rows;
    r.StandingsPlaceNumbers[1] = 2;
    r.StandingsPlaceNumbers[2] = 1;
    SortStandings(r, l.pool.Players, SortBy({{2, false}}));
    EXPECT_EQ(r.StandingsPlaces(1), " 1    ");
}

TEST(StandingsSort, TextsCompareInUpperCaseByCharacter) {
    const LetteredRows l = Lettered({0, 0, 0, 0}, {"\xe9mile", "\xc9MILE", "zed", "\x80uro"});
    const PlayerTable& t = l.pool.Players;
    EXPECT_EQ(CompareStandingsField(l.rows, t, 1, 1, 2), 0);   // é and É
    EXPECT_LT(CompareStandingsField(l.rows, t, 1, 3, 1), 0);   // Z before É
    EXPECT_GT(CompareStandingsField(l.rows, t, 1, 4, 1), 0);   // € comes after every Latin-1 letter
    EXPECT_EQ(ConfigurableSortCode(SortBy({{7, true}}), 1), 7);
    ReportRecord odd;
    odd.ConfigurableSort1 = " 9";
    odd.ConfigurableSort2 = "x1";
    EXPECT_EQ(ConfigurableSortCode(odd, 1), 9);
    EXPECT_EQ(ConfigurableSortCode(odd, 2), 0);
}

// 400 random pools, fifty a row so that ctest runs them apart; each row
// its own seed.
class StandingsOnRandomPools : public ::testing::TestWithParam<int> {};

TEST_P(StandingsOnRandomPools, FastRankingMatchesTheLiteralOne) {
    const int first = GetParam() * 50;
    std::mt19937 rng(static_cast<std::mt19937::result_type>(11 + GetParam()));
    for (int iter = first; iter < first + 50; ++iter) {
        const int players = iter % 10 == 0 ? std::uniform_int_distribution<int>(300, 900)(rng)
                                           : std::uniform_int_distribution<int>(1, 120)(rng);
        Pool fastPool = RandomPool(rng, players);
        Pool refPool = fastPool;
        StandingsRequest req;
        req.StandingsMode = zbtest::Kind("CPA"[iter % 3]);
        req.BuildingWebSite = iter % 2 == 0;
        Standings st;
        ASSERT_TRUE(CalculateStandings(fastPool, st, req));
        StandingsRows ref;
        zbref::CalculateStandings(refPool, req, ref);
        const std::string what = "pool " + std::to_string(iter);
        ExpectSameRows(st.Rows, ref, fastPool.Players, what);
        EXPECT_EQ(fastPool.RoundsCompleted, refPool.RoundsCompleted) << what;

        // Leaders: every row placed 10 or better, in order, up to the first one after.
        int leaders = 0;
        if (req.BuildingWebSite && req.StandingsMode == zb::StandingsKind::Current) {
            while (leaders < ref.Count && ref.StandingsPlaceNumbers[static_cast<std::size_t>(leaders) + 1] <= 10) ++leaders;
        }
        EXPECT_EQ(st.Leaders.LeaderCount, leaders) << what;

        // The configurable order, on random levels.
        std::uniform_int_distribution<int> code(0, 24);
        const ReportRecord report = SortBy({{code(rng), rng() % 2 == 0}, {code(rng), rng() % 2 == 0}, {code(rng), rng() % 2 == 0}});
        StandingsRows fastSorted = st.Rows;
        SortStandings(fastSorted, fastPool.Players, report);
        zbref::SortStandings(ref, refPool.Players, report);
        ExpectSameRows(fastSorted, ref, fastPool.Players, what + " sorted");
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, StandingsOnRandomPools, ::testing::Range(0, 8),
                         [](const ::testing::TestParamInfo<int>& row) {
                             return "Pools" + std::to_string(row.param * 50) + "To" + std::to_string(row.param * 50 + 49);
                         });

// The tie-break exchange sort run literally, against the rotation that
// stands for it: a few positions and many, classes of one member up to
// more than sixty-four.
TEST(ClassRotation, MatchesTheTieBreakExchangeSort) {
    std::mt19937 rng(64);
    ClassRotation rotation;
    std::vector<int> order;
    for (int iter = 0; iter < 600; ++iter) {
        const int m = std::uniform_int_distribution<int>(1, iter % 3 == 0 ? 200 : 64)(rng);
        const int rankCount = std::uniform_int_distribution<int>(1, iter % 2 == 0 ? 3 : m)(rng);
        std::vector<int> ranks(static_cast<std::size_t>(m));
        for (int& r : ranks) r = std::uniform_int_distribution<int>(0, rankCount - 1)(rng);
        // Dense ranks, as the callers give them.
        std::vector<int> used = ranks;
        std::sort(used.begin(), used.end());
        used.erase(std::unique(used.begin(), used.end()), used.end());
        for (int& r : ranks) r = static_cast<int>(std::lower_bound(used.begin(), used.end(), r) - used.begin());

        std::vector<int> literal(static_cast<std::size_t>(m));
        std::iota(literal.begin(), literal.end(), 0);
        for (std::size_t p = 0; p < literal.size(); ++p) {
            for (std::size_t q = p + 1; q < literal.size(); ++q) {
                if (ranks[static_cast<std::size_t>(literal[p])] < ranks[static_cast<std::size_t>(literal[q])]) std::swap(literal[p], literal[q]);
            }
        }
        rotation.Order(ranks, static_cast<int>(used.size()), 0, order);
        ASSERT_EQ(order, literal) << "case " << iter << ", " << m << " positions";
    }
}

// The columns a standings run scores, blank again.
void ClearScores(PlayerTable& t) {
    const auto blank = [](auto& column) { std::fill(column.begin(), column.end(), typename std::decay_t<decltype(column)>::value_type{}); };
    blank(t.PlayerSeedPoints), blank(t.PlayerUnderdogPoints), blank(t.PlayerStandardPoints), blank(t.PlayerTotalPoints);
    blank(t.PlayerPossibleStandardPoints), blank(t.PlayerPossibleSeedPoints), blank(t.PlayerPossibleUnderdogPoints);
    blank(t.PlayerPossiblePoints), blank(t.PlayerCorrect), blank(t.PlayerPickPercentage);
}

// Large runs score blocks of players and order parts of the tie groups on
// helper threads: whatever the threads and however the parts fall to them,
// the rows are the literal ones.
class StandingsThreadsOnPools : public ::testing::TestWithParam<int> {};

// Pools of 1,100 to 4,100 players, a row each so that ctest runs them apart.
TEST_P(StandingsThreadsOnPools, RankAsTheLiteralCalculationDoes) {
    const int iter = GetParam();
    std::mt19937 rng(static_cast<std::mt19937::result_type>(8 + iter));
    Pool p = RandomPool(rng, 1100 + 600 * iter);
    Pool refPool = p;
    StandingsRows ref;
    zbref::CalculateStandings(refPool, {}, ref);
    for (const int threads : {1, 0, 2, 5}) {
        Standings st;
        st.Threads = threads;
        ClearScores(p.Players);
        for (int run = 0; run < 2; ++run) {
            ASSERT_TRUE(CalculateStandings(p, st, {}));
            const std::string what = "pool " + std::to_string(iter) + ", " + std::to_string(threads) + " threads";
            ExpectSameRows(st.Rows, ref, p.Players, what);  // every player's scores are in his row
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, StandingsThreadsOnPools, ::testing::Range(0, 6),
                         [](const ::testing::TestParamInfo<int>& row) {
                             return "Players" + std::to_string(1100 + 600 * row.param);
                         });

// The progress form's bars and the working dialog's task, recording what a
// run showed; the task cancels at a chosen poll.
class FakeWindow : public ProgressBars, public LongTask {
public:
    int polls = 0, cancelAt = 1000;
    std::vector<std::pair<StandingsBar, int>> ranges, values;
    void SetRange(StandingsBar bar, int, int maximum) override { ranges.emplace_back(bar, maximum); }
    void SetValue(StandingsBar bar, int value) override { values.emplace_back(bar, value); }
    void Status(std::string_view) override {}
    bool Cancelled() override { return ++polls >= cancelAt; }
};

TEST(Standings, BarsAndCancel) {
    Pool p = TotalsPool({3, 2, 1});
    Standings st;
    FakeWindow window;
    ASSERT_TRUE(CalculateStandings(p, st, {}, &window, &window));
    const std::vector<std::pair<StandingsBar, int>> full = {
        {StandingsBar::Points, 3}, {StandingsBar::Sort, 3}, {StandingsBar::TieBreakCalc, 3}, {StandingsBar::TieBreakSort, 3}};
    EXPECT_EQ(window.ranges, full);
    EXPECT_EQ(window.values, full);  // each bar ends full
    EXPECT_EQ(st.Rows.StandingsPlayerIndex[1], 1);

    // Cancelled after the scoring: the scores stand, the rows are blank.
    FakeWindow cancelling;
    cancelling.cancelAt = 1;
    p.Players.PlayerStandardAdjust[1] = 7;
    EXPECT_FALSE(CalculateStandings(p, st, {}, nullptr, &cancelling));
    EXPECT_EQ(p.Players.PlayerTotalPoints[1], 7);
    EXPECT_EQ(st.Rows.Count, 3);
    EXPECT_EQ(st.Rows.StandingsPlayerIndex[1], 0);

    // Without a task nothing can cancel the run.
    EXPECT_TRUE(CalculateStandings(p, st, {}, &cancelling, nullptr));
}

// A window slow to show the points bar: the first poll of the scoring comes
// while helper threads score too, and cancels the run there.
class SlowWindow : public FakeWindow {
public:
    void SetRange(StandingsBar bar, int minimum, int maximum) override {
        FakeWindow::SetRange(bar, minimum, maximum);
        if (bar == StandingsBar::Points) std::this_thread::sleep_for(std::chrono::milliseconds(6));
    }
};

TEST(StandingsThreads, CancelStopsTheHelpers) {
    std::mt19937 rng(21);
    Pool p = RandomPool(rng, 6000);
    Standings st;
    st.Threads = 4;
    SlowWindow window;
    window.cancelAt = 1;
    EXPECT_FALSE(CalculateStandings(p, st, {}, &window, &window));
    EXPECT_EQ(window.polls, 1);  // no poll after the scoring's
    EXPECT_EQ(st.Rows.Count, 6000);
    EXPECT_EQ(st.Rows.StandingsPlayerIndex[1], 0);

    // The helpers are free again: the next run ranks as one thread does.
    ASSERT_TRUE(CalculateStandings(p, st, {}));
    Standings alone;
    alone.Threads = 1;
    ASSERT_TRUE(CalculateStandings(p, alone, {}));
    ExpectSameRows(st.Rows, alone.Rows, p.Players, "after the cancel");
}

// Scoring one player after another with the scorer built once gives each
// the score columns and points by game that a run for that player alone
// gives, on pools with results at every stage.
TEST(Standings, OnePlayerInTurnScoresAsARunForThatPlayer) {
    std::mt19937 rng(9031);
    for (int pool = 0; pool < 12; ++pool) {
        Pool alone = RandomPool(rng, 40);
        Pool inTurn = alone;
        Standings single, many;
        OnePlayerStandings turns(inTurn, many);
        for (int player = 0; player <= 41; ++player) {
            ASSERT_TRUE(CalculateStandings(alone, single, {StandingsKind::Current, StandingsCalc::OnePlayer, player, false}));
            turns.Score(player);
            const std::string where = "pool " + std::to_string(pool) + ", player " + std::to_string(player);
            EXPECT_EQ(many.GamesDecided, single.GamesDecided) << where;
            EXPECT_EQ(many.PerGame.GameStandardPoints, single.PerGame.GameStandardPoints) << where;
            EXPECT_EQ(many.PerGame.GameSeedPoints, single.PerGame.GameSeedPoints) << where;
            EXPECT_EQ(many.PerGame.GameUnderdogPoints, single.PerGame.GameUnderdogPoints) << where;
            EXPECT_EQ(inTurn.Players.PlayerTotalPoints, alone.Players.PlayerTotalPoints) << where;
            EXPECT_EQ(inTurn.Players.PlayerPossiblePoints, alone.Players.PlayerPossiblePoints) << where;
            EXPECT_EQ(inTurn.Players.PlayerCorrect, alone.Players.PlayerCorrect) << where;
            EXPECT_EQ(inTurn.Players.PlayerPickPercentage, alone.Players.PlayerPickPercentage) << where;
        }
    }
}

TEST(Standings, RequestFromTheRunFlags) {
    RunFlags flags;
    flags.StandingsMode = zb::StandingsKind::Projected;
    flags.StandingsCalcMode = zb::StandingsCalc::OnePlayer;
    flags.ScoreOnlyPlayer = 4;
    flags.BuildingWebSite = true;
    const StandingsRequest r = StandingsRequest::From(flags);
    EXPECT_EQ(r.StandingsMode, zb::StandingsKind::Projected);
    EXPECT_EQ(r.StandingsCalcMode, zb::StandingsCalc::OnePlayer);
    EXPECT_EQ(r.ScoreOnlyPlayer, 4);
    EXPECT_TRUE(r.BuildingWebSite);
}

}  // namespace
}  // namespace zb
