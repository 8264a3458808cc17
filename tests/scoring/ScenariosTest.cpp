/*
 * Checks the scenario loop that plays out the open semifinals and the final on a pool whose
 * regional winners are known. The tests count the outcomes, step through them by index, and
 * compare results, captions, status texts and standings with a written table and a separate full
 * ranking. The caller must count first, advance the index itself and restore at the end. The
 * restore depends on what the step at index 0 saved, so several tests cancel, skip or repeat steps
 * to see which results come back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScoringFixture.h"
#include "model/Bracket.h"
#include "scoring/Scenarios.h"

namespace zb {
namespace {

using namespace zbtest;

class StatusPort : public LongTask {
public:
    std::vector<std::string> statuses;
    int polls = 0, cancelAt = 0;  // 0: never
    void Status(std::string_view text) override { statuses.emplace_back(text); }
    // The count rises before the comparison, so the answer is true on exactly one poll, the one
    // numbered cancelAt. The first poll is 1, which is why 0 means no cancelling.
    bool Cancelled() override { return ++polls == cancelAt; }
};

// Regional winners Team 1, Team 17, Team 33 and Team 49 (rounds 1-4 won by
// the upper team); semifinals as given; three players with different picks.
Pool FinalFourPool(int semi1, int semi2) {
    Pool p = MakePool();
    SizePlayers(p, 3);
    DecideRounds(p, 4);
    SetResult(p, 61, semi1);
    SetResult(p, 62, semi2);
    p.Pairings.Result[63] = 141;  // the final's total, entered early
    for (int player = 1; player <= 3; ++player) {
        // Team indexes start at 0. Player 1 gets 0 as champion and 48 as the other finalist,
        // player 2 gets 16 and 32, and player 3 gets 32 and 16, so the two finalists come from
        // opposite semifinals.
        PickToWin(p, player, 16 * (player - 1), 6);
        PickToWin(p, player, 48 - 16 * (player - 1), 5);
    }
    return p;
}

TEST(Scenarios, CountFollowsTheOpenSemifinals) {
    struct Case {
        int semi1, semi2, count, mark;
    } cases[] = {{2, 2, 8, 0}, {2, 0, 4, 34}, {1, 2, 4, 12}, {0, 1, 2, 0}, {7, 2, 8, 0}};
    for (const auto& c : cases) {
        Pool p = FinalFourPool(c.semi1, c.semi2);
        TournamentScenarios sc;
        CountScenarioOutcomes(p, sc);
        EXPECT_EQ(sc.TournamentScenarioCount, c.count) << c.semi1 << c.semi2;
        EXPECT_EQ(sc.OpenSemifinalMark, c.mark) << c.semi1 << c.semi2;
    }
}

// The standings rows are those a full run on `results` gives.
void ExpectStandingsOf(const Pool& results, const Standings& st, const std::string& what = "") {
    // The full run writes points into the pool it is given, so it works on a copy. A failed
    // assertion here ends only this helper, and the calling test goes on.
    Pool same = results;
    Standings full;
    ASSERT_TRUE(CalculateStandings(same, full, {}));
    EXPECT_EQ(st.Rows.StandingsPlayerIndex, full.Rows.StandingsPlayerIndex) << what;
    EXPECT_EQ(st.Rows.StandingsTotalPoints, full.Rows.StandingsTotalPoints) << what;
    EXPECT_EQ(st.Rows.StandingsPlaceNumbers, full.Rows.StandingsPlaceNumbers) << what;
}

// One outcome, at the position equal to its scenario index. The first three fields are sides; a
// final of 0 means that the winner of the first semifinal takes it.
struct Expected {
    int semi1, semi2, final;
    const char* winner;
    const char* loser;
};

// The loop as the report driver runs it, with the standings of every step
// checked against a full run on the same results.
void RunLoop(int semi1, int semi2, const std::vector<Expected>& table) {
    Pool p = FinalFourPool(semi1, semi2);
    const Pool before = p;
    Standings st;
    RunFlags flags;
    StatusPort port;
    TournamentScenarios sc;
    CountScenarioOutcomes(p, sc);
    // The loop below runs to the scenario count and reads `table` by index, so a different count
    // must stop the run here.
    ASSERT_EQ(sc.TournamentScenarioCount, static_cast<int>(table.size()));
    sc.TournamentScenarioIndex = 0;
    for (;;) {
        const auto k = static_cast<std::size_t>(sc.TournamentScenarioIndex);
        const std::string what = std::to_string(table.size()) + " scenarios, k " + std::to_string(k);
        ASSERT_TRUE(CalculateScenarios(p, st, sc, flags, &port)) << what;
        const Expected& e = table[k];
        EXPECT_EQ(ResultOf(p, 61), e.semi1) << what;
        EXPECT_EQ(ResultOf(p, 62), e.semi2) << what;
        EXPECT_EQ(ResultOf(p, 63), e.final) << what;
        EXPECT_EQ(sc.ScenarioWinnerTeam.RTrimmed(), e.winner) << what;
        EXPECT_EQ(sc.ScenarioLoserTeam.RTrimmed(), e.loser) << what;
        // All eight captions are compared at every step, so the full set must already stand after
        // the first one, with blanks beyond the last scenario.
        for (std::size_t c = 1; c <= 8; ++c) {
            const std::string caption = c <= table.size() ? std::string(table[c - 1].winner) + " over " + table[c - 1].loser : "";
            EXPECT_EQ(sc.ScenarioCaptions[c].RTrimmed(), caption) << what << " caption " << c;
        }
        const std::string which = std::to_string(k + 1) + "(" + e.winner + " over " + e.loser + ")";
        // A step reports twice, before the standings and before the report. The size check also
        // keeps size() - 2 from wrapping around.
        ASSERT_GE(port.statuses.size(), 2U);
        EXPECT_EQ(port.statuses[port.statuses.size() - 2], "Calculating standings for scenario #" + which);
        EXPECT_EQ(port.statuses.back(), "Updating report file for scenario #" + which);
        ExpectStandingsOf(p, st, what);
        if (++sc.TournamentScenarioIndex == sc.TournamentScenarioCount) break;
    }
    RestoreScenarioResults(p, st, sc);
    EXPECT_EQ(p.Pairings.Result, before.Pairings.Result);
    ExpectStandingsOf(before, st);
    // Restoring must also recalculate the points in the player table, not just the results, so
    // they are compared with a fresh run on the original pool.
    Pool fresh = before;
    Standings current;
    ASSERT_TRUE(CalculateStandings(fresh, current, {}));
    EXPECT_EQ(p.Players.PlayerTotalPoints, fresh.Players.PlayerTotalPoints);
}

TEST(Scenarios, TheLoopWritesEveryOutcomeAndPutsTheResultsBack) {
    // The final changes fastest, then the second semifinal, then the first. With both open, index
    // 5 = 4 * 1 + 2 * 0 + 1 is sides 1, 0, 1: Team 33 over Team 17. A decided semifinal keeps its
    // side throughout.
    RunLoop(1, 0, {{1, 0, 0, "Team 17", "Team 33"}, {1, 0, 1, "Team 33", "Team 17"}});
    RunLoop(0, 2, {{0, 0, 0, "Team 1", "Team 33"},
                   {0, 0, 1, "Team 33", "Team 1"},
                   {0, 1, 0, "Team 1", "Team 49"},
                   {0, 1, 1, "Team 49", "Team 1"}});
    RunLoop(2, 1, {{0, 1, 0, "Team 1", "Team 49"},
                   {0, 1, 1, "Team 49", "Team 1"},
                   {1, 1, 0, "Team 17", "Team 49"},
                   {1, 1, 1, "Team 49", "Team 17"}});
    RunLoop(2, 2, {{0, 0, 0, "Team 1", "Team 33"},
                   {0, 0, 1, "Team 33", "Team 1"},
                   {0, 1, 0, "Team 1", "Team 49"},
                   {0, 1, 1, "Team 49", "Team 1"},
                   {1, 0, 0, "Team 17", "Team 33"},
                   {1, 0, 1, "Team 33", "Team 17"},
                   {1, 1, 0, "Team 17", "Team 49"},
                   {1, 1, 1, "Team 49", "Team 17"}});
}

TEST(Scenarios, CancelledStepIsPutBackWithTheCurrentStandings) {
    Pool p = FinalFourPool(2, 2);
    const Pool before = p;
    Standings st;
    RunFlags flags;
    StatusPort port;
    // Cancelling at the first poll stops the step after the scenario's results were written, which
    // the inequality below confirms.
    port.cancelAt = 1;
    TournamentScenarios sc;
    CountScenarioOutcomes(p, sc);
    EXPECT_FALSE(CalculateScenarios(p, st, sc, flags, &port));
    EXPECT_EQ(flags.CancelFlag, zb::CancelState::Stopped);
    EXPECT_NE(p.Pairings.Result, before.Pairings.Result);
    RestoreScenarioResults(p, st, sc);
    EXPECT_EQ(p.Pairings.Result, before.Pairings.Result);
    ExpectStandingsOf(before, st);
    // Nothing more to put back.
    SetResult(p, 63, 1);
    // The earlier restore used up the saved results, so this one must leave the newly set final
    // alone.
    RestoreScenarioResults(p, st, sc);
    EXPECT_EQ(ResultOf(p, 63), 1);
}

TEST(Scenarios, ALoopNeverPutBackKeepsTheRealResults) {
    Pool p = FinalFourPool(2, 2);
    const Pool before = p;
    Standings st;
    RunFlags flags;
    TournamentScenarios sc;
    CountScenarioOutcomes(p, sc);
    // Index 7 is the last of eight outcomes, with side 1 winning all three games. Its results
    // therefore stay in the pool after the restore.
    sc.TournamentScenarioIndex = 7;
    ASSERT_TRUE(CalculateScenarios(p, st, sc, flags, nullptr));
    EXPECT_FALSE(sc.ResultsSaved);  // not a first step: nothing saved, nothing to put back
    RestoreScenarioResults(p, st, sc);
    EXPECT_EQ(ResultOf(p, 61), 1);
    p = before;
    sc.TournamentScenarioIndex = 0;
    ASSERT_TRUE(CalculateScenarios(p, st, sc, flags, nullptr));
    sc.TournamentScenarioIndex = 7;
    ASSERT_TRUE(CalculateScenarios(p, st, sc, flags, nullptr));
    // A new loop before the last was put back starts from the real results.
    sc.TournamentScenarioIndex = 0;
    ASSERT_TRUE(CalculateScenarios(p, st, sc, flags, nullptr));
    // The pool still held 1 and 1 from step 7 when the new loop began. Saving those would lose the
    // real open values, so the old save has to be put back first.
    EXPECT_EQ(sc.SavedSemifinal1Result, 2);
    EXPECT_EQ(sc.SavedSemifinal2Result, 2);
    RestoreScenarioResults(p, st, sc);
    EXPECT_EQ(p.Pairings.Result, before.Pairings.Result);
}

TEST(Scenarios, CaptionsTrimTheNamesAndTheStatusRightTrimsThem) {
    Pool p = FinalFourPool(2, 0);
    // The leading blank tells the two trims apart: captions drop it, while the status text and the
    // region winner's name keep it.
    p.Pairings.TeamName[0] = " Duke";
    Standings st;
    RunFlags flags;
    StatusPort port;
    TournamentScenarios sc;
    CountScenarioOutcomes(p, sc);
    ASSERT_TRUE(CalculateScenarios(p, st, sc, flags, &port));
    EXPECT_EQ(sc.ScenarioCaptions[1].RTrimmed(), "Duke over Team 33");
    EXPECT_EQ(sc.ScenarioCaptions[2].RTrimmed(), "Team 33 over Duke");
    EXPECT_EQ(sc.RegionWinnerName[1].RTrimmed(), " Duke");
    EXPECT_EQ(port.statuses.front(), "Calculating standings for scenario #1( Duke over Team 33)");
    EXPECT_GE(st.Tally.TeamPickCounts[1], 1);  // the lookups count the teams
}

}  // namespace
}  // namespace zb
