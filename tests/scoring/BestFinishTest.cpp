/*
 * Checks the best finish calculation against a literal reference calculation on random pools and
 * against hand-worked values on small two-player brackets. A test builds a Pool, passes it with a
 * Session to Calculate, and then compares the arrays in the Session's BestFinish. The reference
 * works on its own copy of the pool, since a run writes to the pool it is given. After normal,
 * cancelled and failed runs the tests also check that the pool's results and the standings are
 * back to what they were before. Generators have fixed seeds, so a failing pool comes up again at
 * the same index.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "BestFinishReference.h"
#include "RandomPools.h"
#include "ScoringFixture.h"
#include "model/Bracket.h"
#include "scoring/BestFinish.h"
#include "support/FakeMessages.h"

namespace zb {
namespace {

using namespace zbtest;

// Records the status lines; cancels or fails when told to.
class ScriptedPort : public LongTask {
public:
    // In the order shown. A line is stored before onStatus sees it, so it stays here even when the
    // callback throws.
    std::vector<std::string> statuses;
    int polls = 0;
    // Not asked while no line has been shown; an empty function means the run is never cancelled.
    std::function<bool(const std::string&)> cancelWhen;  // on the last status shown
    // May throw, which is how a test makes a run fail halfway.
    std::function<void(const std::string&)> onStatus;

    void Status(std::string_view text) override {
        statuses.emplace_back(text);
        if (onStatus) onStatus(statuses.back());
    }
    bool Cancelled() override {
        ++polls;
        return cancelWhen && !statuses.empty() && cancelWhen(statuses.back());
    }
};

// What one report run keeps between calculations. Calculate builds a new calculation object on
// each call, so whatever a second call remembers has to come from here. port stands before
// messages because members are built in order of declaration and messages is built from port.
struct Session {
    BestFinish finish;
    RunFlags flags;
    FakeMessagePort port;
    Messages messages{port};
    Standings standings;
};

// Threads has to be set before CalculateBestFinish starts the work. 0 asks for no particular
// number and leaves the choice to the calculation; the results must not depend on it.
void Calculate(Pool& pool, Session& run, int scenarioCount, int threads = 0, LongTask* progress = nullptr) {
    BestFinishCalculation calc(pool, run.standings, run.finish, run.flags, run.messages, progress);
    calc.Threads = threads;
    calc.CalculateBestFinish(scenarioCount);
}

// Two outcomes for each game still open, so 2 to the number of games from the start round on. From
// round 3 these are 8 + 4 + 2 + 1 = 15 games, 2^15 = 32768; from round 4 seven games, 128; from
// round 5 three, 8; the final alone, 2.
int ScenarioCountFrom(int startRound) { return startRound == 3 ? 32768 : startRound == 4 ? 128 : startRound == 5 ? 8 : 2; }

// A full field of 64 plays six rounds, and each halving of the field skips one more. Sizes not
// listed, 2 among them, give round 6.
int FirstRoundOfSize(int size) { return size == 64 ? 1 : size == 32 ? 2 : size == 16 ? 3 : size == 8 ? 4 : size == 4 ? 5 : 6; }

// A random pool whose field reaches `startRound`, decided up to the round before it.
Pool ScenarioPool(std::mt19937& rng, int players, int startRound) {
    // Draws again until the field is large enough: a field of 8 starts in round 4 and cannot serve
    // a start in round 3. Rejected pools also use up random numbers, so the pools that follow
    // depend on them.
    for (;;) {
        Pool p = RandomPool(rng, players);
        const int first = FirstRoundOfSize(p.Setup.PoolSize);
        if (first > startRound) continue;
        // Clears the bracket from its first round through the final before deciding the early
        // rounds, so that no result drawn by RandomPool survives at or after the start round. When
        // the field begins in the start round itself, the range decided next is empty.
        for (int g = FirstGameOfRound(first); g <= 63; ++g) SetResult(p, g, NoPickValue(g));
        RandomResults(p, rng, FirstGameOfRound(first), FirstGameOfRound(startRound) - 1);
        return p;
    }
}

// The bar after each name keeps blank slots visible, so the same name in a different slot gives a
// different text.
std::string Join(const std::array<Text<20>, 9>& names) {
    std::string s;
    for (const auto& n : names) {
        s.append(n.View());
        s += '|';
    }
    return s;
}

// Every array of one player, for a readable diff.
std::string PlayerText(const BestFinish& f, int player) {
    const auto p = static_cast<std::size_t>(player);
    std::string s = f.BestFinishPlace[p] + "/" + std::to_string(f.BestFinishRank[p]) + "/" +
                    std::to_string(f.BestFinishTied[p]) + "/" + std::to_string(f.BestFinishPoints[p]) + " " +
                    f.WorstFinishPlace[p] + "/" + std::to_string(f.WorstFinishRank[p]) + "/" +
                    std::to_string(f.WorstFinishTied[p]) + "/" + std::to_string(f.WorstFinishPoints[p]) + " " +
                    f.BaselinePlace[p] + "/" + std::to_string(f.BaselinePoints[p]) + " count " +
                    std::to_string(f.RootForCount[p]) + " W " + Join(f.RootForFinalWinner[p]) + " L " +
                    Join(f.RootForFinalLoser[p]) + " S ";
    // Slots count from 1 here and in the regional loop; slot 0 is left out of the comparison.
    for (int k = 1; k <= 2; ++k) {
        s.append(f.RootForSemifinalLoser[p][static_cast<std::size_t>(k)].View());
        s += '|';
    }
    s += " R ";
    for (int k = 1; k <= 4; ++k) {
        s.append(f.RootForRegionalFinalLoser[p][static_cast<std::size_t>(k)].View());
        s += '|';
    }
    return s;
}

// An ASSERT leaves just this helper, so the calling test goes on with its next check. The sizes
// are compared first because the loop indexes both objects with the same player number, from 1.
void ExpectSameFinish(const BestFinish& fast, const BestFinish& ref, const std::string& what) {
    ASSERT_EQ(fast.BestFinishScenarioNumber, ref.BestFinishScenarioNumber) << what;
    ASSERT_EQ(fast.BestFinishPlace.size(), ref.BestFinishPlace.size()) << what;
    for (std::size_t p = 1; p < ref.BestFinishPlace.size(); ++p) {
        ASSERT_EQ(PlayerText(fast, static_cast<int>(p)), PlayerText(ref, static_cast<int>(p))) << what << " player " << p;
    }
}

// The results and the standings after a run: exactly those of the results as they were.
void ExpectCurrentStandings(const Pool& after, const Pool& before, const Standings& st, const std::string& what) {
    EXPECT_EQ(after.Pairings.Result, before.Pairings.Result) << what;
    // CalculateStandings also writes player totals and the completed rounds into the pool it gets,
    // so it works on a copy, which then supplies the expected values for both.
    Pool fresh = before;
    Standings current;
    ASSERT_TRUE(CalculateStandings(fresh, current, {}));
    const auto& a = st.Rows;
    const auto& b = current.Rows;
    ASSERT_EQ(a.Count, b.Count) << what;
    EXPECT_EQ(a.StandingsPlayerIndex, b.StandingsPlayerIndex) << what;
    EXPECT_EQ(a.StandingsTotalPoints, b.StandingsTotalPoints) << what;
    EXPECT_EQ(a.StandingsPossiblePoints, b.StandingsPossiblePoints) << what;
    EXPECT_EQ(a.StandingsPlaceNumbers, b.StandingsPlaceNumbers) << what;
    EXPECT_EQ(a.StandingsPlaceTied, b.StandingsPlaceTied) << what;
    EXPECT_EQ(a.StandingsCorrect, b.StandingsCorrect) << what;
    EXPECT_EQ(a.StandingsSortKey1, b.StandingsSortKey1) << what;
    EXPECT_EQ(after.Players.PlayerTotalPoints, fresh.Players.PlayerTotalPoints) << what;
    EXPECT_EQ(after.RoundsCompleted, fresh.RoundsCompleted) << what;
}

// Random pools from each start round, a row for each group of pools so that
// ctest runs them apart: the three pools from round 3 (32,768 scenarios
// each) are a row each.
struct StartRoundRow {
    const char* name;
    // fewest and most bound the number of players, both included; seed starts a generator for this
    // row alone, so a row gives the same pools whether it runs alone or with the others.
    int startRound, seed, pools, fewest, most;
};

// ctest lists a row by its name.
void PrintTo(const StartRoundRow& row, std::ostream* out) { *out << row.name; }

class BestFinishFromStartRound : public ::testing::TestWithParam<StartRoundRow> {};

TEST_P(BestFinishFromStartRound, MatchesTheLiteralCalculation) {
    const StartRoundRow plan = GetParam();
    std::mt19937 rng(static_cast<std::mt19937::result_type>(plan.seed));
    for (int i = 0; i < plan.pools; ++i) {
        const int players = std::uniform_int_distribution<int>(plan.fewest, plan.most)(rng);
        const Pool pool = ScenarioPool(rng, players, plan.startRound);
        const int count = ScenarioCountFrom(plan.startRound);
        // The reference runs once for each pool and serves both thread counts. Each thread count
        // then gets its own copy of the untouched pool and a new Session; in a reused Session,
        // ScenariosComputed would make the second run return at once.
        Pool refPool = pool;
        BestFinish ref;
        zbref::LiteralBestFinish(refPool, ref).CalculateBestFinish(count);
        for (int threads : {1, 4}) {
            const std::string what = std::string(plan.name) + " pool " + std::to_string(i) + " threads " +
                                     std::to_string(threads);
            Pool p = pool;
            Session run;
            Calculate(p, run, count, threads);
            EXPECT_TRUE(run.port.boxes.empty()) << what;
            EXPECT_TRUE(run.finish.ScenariosComputed) << what;
            ExpectSameFinish(run.finish, ref, what);
            ExpectCurrentStandings(p, pool, run.standings, what);
        }
    }
}

constexpr StartRoundRow kStartRoundRows[] = {
    {"Round3PoolA", 3, 8, 1, 12, 40},  {"Round3PoolB", 3, 9, 1, 12, 40},  {"Round3PoolC", 3, 10, 1, 12, 40},
    {"Round4", 4, 8, 14, 1, 150},       {"Round5", 5, 8, 25, 1, 200},       {"Round6", 6, 8, 25, 1, 200},
};

// Test names must be unique and made of letters, digits and underscores at most, so the row names
// have no spaces.
INSTANTIATE_TEST_SUITE_P(Rows, BestFinishFromStartRound, ::testing::ValuesIn(kStartRoundRows),
                         [](const ::testing::TestParamInfo<StartRoundRow>& row) { return std::string(row.param.name); });

// Totals far apart (ranked by sorting rather than counting), everybody level
// (one shared place), large groups of equal totals, and totals in the
// billions with keys of every width.
TEST(BestFinish, MatchesTheLiteralCalculationOnSpreadAndLevelTotals) {
    std::mt19937 rng(21);
    const auto any = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    for (int kind = 0; kind < 4; ++kind) {
        Pool pool = ScenarioPool(rng, 120, 4);
        while (kind == 3 && pool.Setup.PoolSize != 32) pool = ScenarioPool(rng, 120, 4);
        auto& t = pool.Players;
        for (int p = 1; p <= t.PlayerCount; ++p) {
            const auto pi = static_cast<std::size_t>(p);
            if (kind == 0) t.PlayerStandardAdjust[pi] = any(0, 20000);
            // Same picks for all, so no outcome of a game can separate the players.
            if (kind == 1) t.PlayerPicks[pi] = t.PlayerPicks[1];
            if (kind == 2) t.PlayerSeedAdjust[pi] = -1000;
            if (kind == 3) {
                t.PlayerStandardAdjust[pi] = any(-(1 << 30), 1 << 30);
                // Multiples of 2^29 up to 3 << 29 = 1,610,612,736, which still fits a 32-bit int.
                t.PlayerSeedAdjust[pi] = any(0, 3) << 29;
                // The whole 16-bit range, negative values included, to stretch the sort keys to
                // their limits.
                t.PlayerTieBreakers[pi] = static_cast<std::int16_t>(any(-32768, 32767));
                t.PlayerCarriedCorrect[pi][1] = static_cast<std::int16_t>(any(-32768, 32767));
            }
        }
        if (kind == 2) pool.Setup.SeedScoring = "Y";
        if (kind == 3) {
            pool.Setup.TieBreakersOff = 0;
            pool.Setup.TieBreaker = {1, 7, 8};
            pool.Pairings.Result[63] = 150;
        }
        Pool refPool = pool;
        BestFinish ref;
        // The third argument is the number of scenarios after which the reference stops, as the
        // cancel test uses it; INT_MAX lets all 128 through.
        zbref::LiteralBestFinish(refPool, ref, INT_MAX, kind == 3).CalculateBestFinish(128);
        Session run;
        Calculate(pool, run, 128, 2);
        ExpectSameFinish(run.finish, ref, "kind " + std::to_string(kind));
    }
}

// Brackets the prerequisites would refuse (feeding games undecided, later
// games decided): the scenarios still write what the literal loops write.
TEST(BestFinish, MatchesTheLiteralCalculationOnUnfinishedRounds) {
    std::mt19937 rng(33);
    for (const int startRound : {3, 4}) {
        Pool pool = ScenarioPool(rng, 14, startRound);
        const int first = FirstGameOfRound(startRound);
        // Reopens every second game among the last six before the start round: 43, 45 and 47 for
        // round 3, 51, 53 and 55 for round 4. The next call decides the first two games of the
        // start round, which the scenarios themselves have to set.
        for (int g = first - 6; g < first; g += 2) SetResult(pool, g, NoPickValue(g));
        RandomResults(pool, rng, first, first + 1);
        const int count = ScenarioCountFrom(startRound);
        Pool refPool = pool;
        BestFinish ref;
        zbref::LiteralBestFinish(refPool, ref).CalculateBestFinish(count);
        Session run;
        Calculate(pool, run, count, 2);
        ExpectSameFinish(run.finish, ref, "round " + std::to_string(startRound));
    }
}

// Rounds 1-5 won by the upper team: the final is team 0 ("Team 1") against
// team 32 ("Team 33"); player 1 has every pick right up to it, player 2 none.
Pool FinalOnlyPool(int champion) {
    Pool p = MakePool();
    SizePlayers(p, 2);
    DecideRounds(p, 5);
    for (int r = 1; r <= 5; ++r) {
        // The upper team of each game in round r is a multiple of 2^r: 0, 2, 4 and so on in round
        // 1, 0 and 32 in round 5. The last two arguments of PickToWin are the last and the first
        // round picked, so r, r fills one round.
        for (int t = 0; t < 64; t += 1 << r) PickToWin(p, 1, t, r, r);
    }
    PickToWin(p, 1, champion, 6, 6);
    return p;
}

TEST(BestFinish, FinalOnlyFirstEitherWayRecordsOnePairing) {
    // Each round is worth 32 points in all, so five right rounds make 160 and the champion adds
    // 32. With champion 32 the first scenario leaves player 1 at 160 and the second lifts him to
    // 192, so the second one's pairing ends up in slot 1.
    for (const int champion : {0, 32}) {
        Pool p = FinalOnlyPool(champion);
        Session run;
        Calculate(p, run, 2);
        const auto& f = run.finish;
        EXPECT_EQ(f.BestFinishScenarioNumber, 2);
        // Counts the repeats of the best place after its first occurrence: first in both scenarios
        // gives 1, not 2.
        EXPECT_EQ(f.RootForCount[1], 1);  // the outcome does not matter
        EXPECT_EQ(f.BestFinishPlace[1], " 1    ");
        EXPECT_EQ(f.BestFinishPoints[1], 160 + 32);
        EXPECT_EQ(f.WorstFinishPlace[1], " 1    ");
        EXPECT_EQ(f.WorstFinishPoints[1], 160);
        // The first scenario's pairing, unless the second gives more points.
        EXPECT_EQ(f.RootForFinalWinner[1][1].RTrimmed(), champion == 0 ? "Team 1" : "Team 33");
        EXPECT_EQ(f.RootForFinalLoser[1][1].RTrimmed(), champion == 0 ? "Team 33" : "Team 1");
        EXPECT_TRUE(f.RootForFinalWinner[1][2].IsBlank());
        EXPECT_EQ(f.BaselinePlace[1], " 1    ");
        EXPECT_EQ(f.BaselinePoints[1], 160);
        EXPECT_EQ(f.BestFinishPlace[2], " 2    ");
        // Second in both scenarios, so his best place is also reached twice and repeated once.
        EXPECT_EQ(f.RootForCount[2], 1);
    }
}

// Rounds 1-4 won by the upper teams: regional winners teams 0, 16, 32 and 48.
Pool SemifinalsPool() {
    Pool p = MakePool();
    SizePlayers(p, 2);
    DecideRounds(p, 4);
    // Both players get the same right picks and stand level at 4 x 32 = 128 points. What a test
    // adds for rounds 5 and 6 is then all that separates them.
    for (int player = 1; player <= 2; ++player) {
        for (int r = 1; r <= 4; ++r) {
            for (int t = 0; t < 64; t += 1 << r) PickToWin(p, player, t, r, r);
        }
    }
    return p;
}

// Player 1's final slots hold these champions and runners-up, the next one none.
void ExpectPairings(const BestFinish& f, const std::vector<std::pair<std::string, std::string>>& pairs) {
    for (std::size_t slot = 1; slot <= pairs.size(); ++slot) {
        EXPECT_EQ(f.RootForFinalWinner[1][slot].RTrimmed(), pairs[slot - 1].first) << slot;
        EXPECT_EQ(f.RootForFinalLoser[1][slot].RTrimmed(), pairs[slot - 1].second) << slot;
    }
    EXPECT_TRUE(f.RootForFinalWinner[1][pairs.size() + 1].IsBlank());
}

TEST(BestFinish, ThreeFinalPairingsAtTheBestPlaceFillThreeSlots) {
    Pool p = SemifinalsPool();
    // Player 1: team 0 and team 32 through, team 0 champion; player 2: 16, 48, 48.
    PickToWin(p, 1, 0, 6, 5);
    PickToWin(p, 1, 32, 5, 5);
    PickToWin(p, 2, 16, 5, 5);
    PickToWin(p, 2, 48, 6, 5);
    Session run;
    // The eight scenarios run through game 61, then 62, then 63, with the final changing fastest
    // and the upper team first. Scenario 1 is team 0, team 32, champion 0; scenario 4 is team 0,
    // team 48, champion 48.
    Calculate(p, run, 8);
    const auto& f = run.finish;
    // First, untied, in scenarios 1-3 (semifinal 61 to team 0, and 62 to
    // team 32 or the final to team 0); second in the others.
    EXPECT_EQ(f.RootForCount[1], 2);
    ExpectPairings(f, {{"Team 1", "Team 33"}, {"Team 33", "Team 1"}, {"Team 1", "Team 49"}});
    // Scenario 1 has both semifinals right at 16 each and the champion at 32, which makes the 64.
    EXPECT_EQ(f.BestFinishPoints[1], 128 + 64);
    EXPECT_EQ(f.WorstFinishPlace[1], " 2    ");
    // Scenario 4 leaves player 1 second with 144 points, scenario 7 second with 128 because both
    // his semifinalists lose. At an equal worst place the lower total is the one kept.
    EXPECT_EQ(f.WorstFinishPoints[1], 128);
    // Scenario-specific teams are recorded from round 3 and 4 starts only.
    EXPECT_TRUE(f.RootForSemifinalLoser[1][1].IsBlank());
}

TEST(BestFinish, UntiedBeatsSharedAndMorePointsReplaceTheTeams) {
    Pool p = SemifinalsPool();
    // Player 1 shares first in scenarios 1-2, is alone first in 3, 4 (with
    // more points) and 8. Player 2 mirrors him.
    PickToWin(p, 1, 0, 5, 5);
    PickToWin(p, 1, 48, 6, 5);
    PickToWin(p, 2, 16, 6, 5);
    PickToWin(p, 2, 32, 5, 5);
    Session run;
    Calculate(p, run, 8);
    const auto& f = run.finish;
    EXPECT_EQ(f.BestFinishPlace[1], " 1    ");
    EXPECT_EQ(f.BestFinishTied[1], 0);
    // From scenario 4: semifinals to teams 0 and 48, then team 48 as champion, 16 + 16 + 32.
    // Scenario 3 gave the same untied place with 160.
    EXPECT_EQ(f.BestFinishPoints[1], 128 + 64);
    // Not reset by the untied first place: one shared repeat, two untied ones.
    EXPECT_EQ(f.RootForCount[1], 3);
    // From scenarios 1, 3, 4 and 8. The pairing of scenario 2, Team 33 over Team 1, also shared
    // first place but is not among those left once an untied first place has been found.
    ExpectPairings(f, {{"Team 1", "Team 33"}, {"Team 1", "Team 49"}, {"Team 49", "Team 1"}, {"Team 49", "Team 17"}});
    EXPECT_EQ(f.WorstFinishPlace[1], " 2    ");
    EXPECT_EQ(f.WorstFinishPoints[1], 128);
}

TEST(BestFinish, RootForTeamsFromRoundThree) {
    Pool p = MakePool();
    SizePlayers(p, 2);
    DecideRounds(p, 2);
    // Player 1 picks every upper team from round 3 on, player 2 nothing.
    for (int r = 1; r <= 6; ++r) {
        // Rounds 1 and 2 are included, so player 1 starts with 64 points and player 2 with none.
        // Player 1 therefore stays ahead even if all his later picks fail.
        for (int t = 0; t < 64; t += 1 << r) PickToWin(p, 1, t, r, r);
    }
    Session run;
    Calculate(p, run, 32768);
    const auto& f = run.finish;
    EXPECT_EQ(f.BestFinishScenarioNumber, 32768);
    EXPECT_EQ(f.RootForCount[1], 32767);  // first in every scenario
    EXPECT_EQ(f.BestFinishPoints[1], 192);  // all picks right: the first scenario
    // With upper teams winning, the regional finals are team 0 against 8, 16 against 24, 32
    // against 40 and 48 against 56. The losers carry names one higher than their index, so team 8
    // is "Team 9". The semifinals then lose teams 16 and 48.
    const char* regionalLosers[5] = {"", "Team 9", "Team 25", "Team 41", "Team 57"};
    for (std::size_t k = 1; k <= 4; ++k) EXPECT_EQ(f.RootForRegionalFinalLoser[1][k].RTrimmed(), regionalLosers[k]);
    EXPECT_EQ(f.RootForSemifinalLoser[1][1].RTrimmed(), "Team 17");
    EXPECT_EQ(f.RootForSemifinalLoser[1][2].RTrimmed(), "Team 49");
    EXPECT_EQ(f.RootForFinalWinner[1][1].RTrimmed(), "Team 1");
    EXPECT_EQ(f.RootForFinalLoser[1][1].RTrimmed(), "Team 33");
    // No pick right from round 3 on: what remains is 32 games at one point and 16 at two, 64 in
    // all.
    EXPECT_EQ(f.WorstFinishPoints[1], 32 + 16 * 2);
}

TEST(BestFinish, SecondCalculationInOneRunReturnsAtOnce) {
    Pool p = FinalOnlyPool(0);
    Session run;
    ScriptedPort port;
    Calculate(p, run, 2, 0, &port);
    ASSERT_TRUE(run.finish.ScenariosComputed);
    // A value no calculation would give. If it is still there after the second call, the arrays
    // were not written again; clearing the statuses does the same for the status lines.
    run.finish.BestFinishPoints[1] = -5;
    port.statuses.clear();
    Calculate(p, run, 2, 0, &port);
    EXPECT_EQ(run.finish.BestFinishPoints[1], -5);
    EXPECT_TRUE(port.statuses.empty());
    // The next report run clears the flag and calculates again.
    run.finish.ScenariosComputed = false;
    Calculate(p, run, 2, 0, &port);
    EXPECT_EQ(run.finish.BestFinishPoints[1], 192);
}

TEST(BestFinish, OtherScenarioCountsGiveTheBaselineOnly) {
    Pool p = FinalOnlyPool(0);
    Session run;
    // 5 is not one of the counts 2, 8, 128 and 32768 that belong to a start round. The run still
    // counts as computed, but no scenario is ranked and the best rank stays 0.
    Calculate(p, run, 5);
    EXPECT_TRUE(run.finish.ScenariosComputed);
    EXPECT_EQ(run.finish.BestFinishScenarioNumber, 0);
    EXPECT_EQ(run.finish.BaselinePlace[1], " 1    ");
    EXPECT_EQ(run.finish.BestFinishRank[1], 0);
    EXPECT_EQ(run.finish.BestFinishPlace[1], "");
}

int ShownNumber(const std::string& status) {
    const auto at = status.find("# ");
    // The baseline line has no number and gives 0, so neither the cancel test nor the failure test
    // acts before the scenarios start. "scenario # 1" gives 1.
    return at == std::string::npos ? 0 : std::stoi(status.substr(at + 2));
}

TEST(BestFinish, CancelKeepsTheResultsAndTheArraysAsFarAsTheyGot) {
    std::mt19937 rng(4);
    const Pool pool = ScenarioPool(rng, 25, 3);
    for (int threads : {1, 4}) {
        Pool p = pool;
        Session run;
        ScriptedPort port;
        port.cancelWhen = [](const std::string& s) { return ShownNumber(s) >= 3000; };
        Calculate(p, run, 32768, threads, &port);
        const auto& f = run.finish;
        const std::string what = "threads " + std::to_string(threads);
        EXPECT_EQ(run.flags.CancelFlag, zb::CancelState::Stopped) << what;
        EXPECT_FALSE(f.ScenariosComputed) << what;
        EXPECT_TRUE(run.port.boxes.empty()) << what;
        // With one thread the line for scenario 3000 is shown after 2999 have been ranked. With
        // four threads the number reached depends on timing, so just the upper bound below is
        // checked.
        if (threads == 1) { EXPECT_GE(f.BestFinishScenarioNumber, 2999) << what; }
        EXPECT_LT(f.BestFinishScenarioNumber, 32768) << what;
        EXPECT_EQ(port.statuses.front(), "Calculating current standings baseline");
        EXPECT_EQ(port.statuses[1], "Calculating current standings for scenario # 1");
        ExpectCurrentStandings(p, pool, run.standings, what);
        // The arrays of the scenarios ranked, in order, up to the first one not ranked.
        Pool refPool = pool;
        BestFinish ref;
        // Stops the reference at the number the run reached. The full count is still passed,
        // because it is what selects the start round.
        zbref::LiteralBestFinish(refPool, ref, f.BestFinishScenarioNumber).CalculateBestFinish(32768);
        ExpectSameFinish(f, ref, what);
    }
}

TEST(BestFinish, FailureIsReportedAndLeavesTheCurrentResults) {
    std::mt19937 rng(6);
    const Pool pool = ScenarioPool(rng, 20, 3);
    Pool p = pool;
    Session run;
    ScriptedPort port;
    port.onStatus = [](const std::string& s) {
        // The baseline line passes and the first scenario line throws, so the failure comes once
        // the scenarios are under way.
        if (ShownNumber(s) > 0) throw std::runtime_error("status line gone");
    };
    Calculate(p, run, 32768, 3, &port);
    EXPECT_EQ(run.flags.CancelFlag, zb::CancelState::Stopped);
    EXPECT_FALSE(run.finish.ScenariosComputed);
    // An ASSERT, because the next lines read boxes[0]. The box is what tells a failure from a
    // cancel: both leave CancelFlag at Stopped.
    ASSERT_EQ(run.port.boxes.size(), 1U);
    EXPECT_EQ(run.port.boxes[0].icon, MessageIcon::Information);
    EXPECT_EQ(run.port.boxes[0].text,
              "An error occurred calculating the best finish for round 3.  The tournament results may not be reset "
              "correctly.\n\nError: 51/status line gone");
    ExpectCurrentStandings(p, pool, run.standings, "failure");
}

TEST(BestFinish, AStepThatCannotReadItsTextReportsIt) {
    struct Case {
        int startRound;
        // Two characters for each game from the start round to the final. The round 3 text has
        // three of the fifteen fields, the round 4 text has seven but the second is no number, the
        // round 5 text has two of three, and the final's text has none.
        const char* text;
        const char* sentence;
    } cases[] = {
        {3, "1 2 3 ", "An error occurred interpreting the round 3 results string."},
        {4, "1 x 3 4 5 0 1 ", "An error occurred interpreting the round 4 results string."},
        {5, "0 1 ", "An error occurred interpreting the results string for round 5."},
        {6, "", "An error occurred interpreting the results string for round 6."},
    };
    for (const auto& c : cases) {
        // New for each case, so the flag and the last message come from this step and not from the
        // one before.
        Pool p = FinalOnlyPool(0);
        Session run;
        BestFinishCalculation calc(p, run.standings, run.finish, run.flags, run.messages, nullptr);
        run.finish.ScenarioResultsString = c.text;
        const bool ok = c.startRound == 3   ? calc.ApplyRound3Scenario()
                        : c.startRound == 4 ? calc.ApplyRound4Scenario()
                        : c.startRound == 5 ? calc.ApplyRound5Scenario()
                                            : calc.ApplyFinalScenario();
        EXPECT_FALSE(ok) << c.text;
        EXPECT_EQ(run.flags.CancelFlag, zb::CancelState::Stopped);
        EXPECT_EQ(run.port.LastText(), std::string(c.sentence) +
                                           "  The tournament results may not be reset correctly.\n\nError: 13/Type mismatch");
    }
    // A good text becomes the next scenario's results.
    Pool p = FinalOnlyPool(0);
    Session run;
    BestFinishCalculation calc(p, run.standings, run.finish, run.flags, run.messages, nullptr);
    // Cut into pairs this reads "3 ", "12", "0 ", "1 ", "1 ", "0 ", "1 " for games 57 to 63. Game
    // 58 gets 12 although no blank separates it from the 0 of game 59, so splitting the text at
    // blanks would give the wrong values.
    run.finish.ScenarioResultsString = "3 120 1 1 0 1 ";
    ASSERT_TRUE(calc.ApplyRound4Scenario());
    EXPECT_EQ(calc.Scenarios().Count(), 1);
    EXPECT_EQ(calc.Scenarios().Results(p, 0)[58], 12);
    EXPECT_EQ(calc.Scenarios().Results(p, 0)[63], 1);
}

TEST(FinishFold, MergedRunsFoldLikeOneRun) {
    std::mt19937 rng(2);
    for (int iter = 0; iter < 2000; ++iter) {
        const int length = std::uniform_int_distribution<int>(1, 12)(rng);
        std::vector<std::pair<std::uint16_t, std::int32_t>> outcomes;
        for (int i = 0; i < length; ++i) {
            // Narrow ranges for key and points, so equal keys and equal totals come up often and
            // the choice between equal outcomes gets tested.
            outcomes.emplace_back(static_cast<std::uint16_t>(std::uniform_int_distribution<int>(2, 9)(rng)),
                                  std::uniform_int_distribution<int>(0, 3)(rng));
        }
        FinishFold whole;
        for (int i = 0; i < length; ++i) whole.Note(outcomes[static_cast<std::size_t>(i)].first, outcomes[static_cast<std::size_t>(i)].second, i);
        // May be 0 or length, so either half can be a fold that has noted nothing.
        const int cut = std::uniform_int_distribution<int>(0, length)(rng);
        FinishFold first, second;
        for (int i = 0; i < cut; ++i) first.Note(outcomes[static_cast<std::size_t>(i)].first, outcomes[static_cast<std::size_t>(i)].second, i);
        // Numbers the scenarios by their place in the whole run, not from 0, or BestScenario could
        // not match after the merge. The later half is merged into the earlier one, which keeps
        // the order in which equal outcomes are met.
        for (int i = cut; i < length; ++i) second.Note(outcomes[static_cast<std::size_t>(i)].first, outcomes[static_cast<std::size_t>(i)].second, i);
        first.Merge(second);
        ASSERT_EQ(first.BestKey, whole.BestKey);
        ASSERT_EQ(first.BestPoints, whole.BestPoints);
        ASSERT_EQ(first.BestScenario, whole.BestScenario);
        ASSERT_EQ(first.WorstKey, whole.WorstKey);
        ASSERT_EQ(first.WorstPoints, whole.WorstPoints);
        ASSERT_EQ(first.RootForCount(), whole.RootForCount());
    }
}

}  // namespace
}  // namespace zb
