/*
 * Plays out the possible endings of games 61-63 one at a time by writing them into the pool's real
 * results and recalculating the standings. CountScenarioOutcomes sets how many endings there are,
 * and CalculateScenarios handles the one at TournamentScenarioIndex, which it reads but does not
 * advance. Index 0 has to come first, because it saves the real results and collects the team
 * names that later indices rely on. The pool holds scenario results until RestoreScenarioResults
 * puts the saved ones back.
 */
#include "scoring/Scenarios.h"

#include <string>

#include "model/Bracket.h"
#include "scoring/Champions.h"
#include "scoring/GameFacts.h"

namespace zb {

namespace {

// Results of games 61-63 and the final's total (entries 60-63).
constexpr std::size_t kFirstSaved = 60;

// One scenario: the results it writes (-1 leaves a decided semifinal) and
// its champion and runner-up.
struct Outcome {
    int semi1 = -1, semi2 = -1, final = 0;
    Text<20> champion, runnerUp;
};

// Scenario k counts in base 2 over the open games, the final the least
// significant digit.
Outcome OutcomeOf(const TournamentScenarios& sc, int k) {
    // With 8 scenarios, k = 5 is binary 101: semi1 = 1, semi2 = 0, final = 1. Region 2's winner
    // then meets region 3's, and the second finalist, region 3's, is champion.
    Outcome o;
    o.final = k & 1;
    Text<20> winner1 = sc.FinalistName[1], winner2 = sc.FinalistName[2];
    if (sc.TournamentScenarioCount == 8) {
        o.semi1 = (k >> 2) & 1;
        o.semi2 = (k >> 1) & 1;
    } else if (sc.TournamentScenarioCount == 4 && sc.OpenSemifinalMark == 34) {
        o.semi1 = (k >> 1) & 1;
    } else if (sc.TournamentScenarioCount == 4) {
        o.semi2 = (k >> 1) & 1;
    }
    // Game 61 picks between regions 1 and 2, game 62 between 3 and 4. A semifinal left at -1 keeps
    // the finalist already known.
    if (o.semi1 >= 0) winner1 = sc.RegionWinnerName[static_cast<std::size_t>(1 + o.semi1)];
    if (o.semi2 >= 0) winner2 = sc.RegionWinnerName[static_cast<std::size_t>(3 + o.semi2)];
    o.champion = o.final == 0 ? winner1 : winner2;
    o.runnerUp = o.final == 0 ? winner2 : winner1;
    return o;
}

// Any count other than 8 or 4 falls back to the final's two outcomes.
int CaseCount(const TournamentScenarios& sc) {
    return sc.TournamentScenarioCount == 8 || sc.TournamentScenarioCount == 4 ? sc.TournamentScenarioCount : 2;
}

void PutBack(Pool& pool, const TournamentScenarios& sc) {
    for (std::size_t i = 0; i < sc.SavedResults.size(); ++i) pool.Pairings.Result[kFirstSaved + i] = sc.SavedResults[i];
}

}  // namespace

// The final counts as open even when it has a result, so the minimum is 2 and each open semifinal
// doubles it. Call this while the pool holds the real results, or a scenario's semifinals would be
// read as real ones.
void CountScenarioOutcomes(const Pool& pool, TournamentScenarios& sc) {
    const bool open1 = !IsDecided(61, ResultOf(pool, 61));
    const bool open2 = !IsDecided(62, ResultOf(pool, 62));
    if (open1 && open2) {
        sc.TournamentScenarioCount = 8;
    } else if (open1 || open2) {
        sc.TournamentScenarioCount = 4;
        sc.OpenSemifinalMark = open1 ? 34 : 12;
    } else {
        sc.TournamentScenarioCount = 2;
    }
}

void CollectFinalFourNames(const Pool& pool, Standings& standings, TournamentScenarios& sc) {
    standings.Tally.Clear();
    for (int region = 1; region <= 4; ++region) {
        sc.RegionWinnerName[static_cast<std::size_t>(region)] =
            TallyTeamAt(pool, standings.Tally, region, ResultOf(pool, RegionalFinal(region)));
    }
    const int semi1 = ResultOf(pool, 61), semi2 = ResultOf(pool, 62);
    // An open semifinal leaves the name empty; OutcomeOf fills it in from the region winners.
    sc.FinalistName[1] = IsDecided(61, semi1) ? sc.RegionWinnerName[RegionOfSemifinalSide(61, semi1)] : Text<20>();
    sc.FinalistName[2] = IsDecided(62, semi2) ? sc.RegionWinnerName[RegionOfSemifinalSide(62, semi2)] : Text<20>();
}

bool CalculateScenarios(Pool& pool, Standings& standings, TournamentScenarios& sc, RunFlags& flags,
                        LongTask* task) {
    // A run with fewer scenarios would otherwise keep captions from a longer one.
    for (auto& caption : sc.ScenarioCaptions) caption = Text<50>();
    auto& results = pool.Pairings.Result;
    if (sc.TournamentScenarioIndex == 0) {
        // A loop that was never put back still has the real results saved.
        if (sc.ResultsSaved) PutBack(pool, sc);
        for (std::size_t i = 0; i < sc.SavedResults.size(); ++i) sc.SavedResults[i] = results[kFirstSaved + i];
        sc.ResultsSaved = true;
        sc.SavedSemifinal1Result = results[60];
        sc.SavedSemifinal2Result = results[61];
        CollectFinalFourNames(pool, standings, sc);
    }

    const int cases = CaseCount(sc);
    for (int k = 0; k < cases; ++k) {
        const Outcome o = OutcomeOf(sc, k);
        sc.ScenarioCaptions[static_cast<std::size_t>(k + 1)] = o.champion.Trimmed() + " over " + o.runnerUp.Trimmed();
    }
    const int k = sc.TournamentScenarioIndex;
    const Outcome o = OutcomeOf(sc, k);
    // Every scenario rewrites the same open games, so nothing has to be put back between two
    // indices.
    if (o.semi1 >= 0) results[60] = static_cast<std::int16_t>(o.semi1);
    if (o.semi2 >= 0) results[61] = static_cast<std::int16_t>(o.semi2);
    results[62] = static_cast<std::int16_t>(o.final);
    sc.ScenarioWinnerTeam = o.champion;
    sc.ScenarioLoserTeam = o.runnerUp;

    const std::string which = std::to_string(k + 1) + "(" + o.champion.RTrimmed() + " over " + o.runnerUp.RTrimmed() + ")";
    if (task != nullptr) task->Status("Calculating standings for scenario #" + which);
    flags.StandingsMode = StandingsKind::Current;
    flags.StandingsCalcMode = StandingsCalc::AllPlayers;
    flags.ScoreOnlyPlayer = 0;
    // The leaders list stays that of the real standings.
    if (!CalculateStandings(pool, standings, StandingsRequest{}, nullptr, task) || flags.CancelFlag == CancelState::Stopped) {
        // A failed calculation is flagged as a stop too. The scenario's results stay in the pool
        // on this path as well.
        flags.CancelFlag = CancelState::Stopped;
        return false;
    }
    if (task != nullptr) task->Status("Updating report file for scenario #" + which);
    return true;
}

void RestoreScenarioResults(Pool& pool, Standings& standings, TournamentScenarios& sc) {
    // Without saved results there is nothing to undo, so a second call has no effect.
    if (!sc.ResultsSaved) return;
    PutBack(pool, sc);
    sc.ResultsSaved = false;
    // The rows would otherwise show the last scenario's standings as current.
    CalculateStandings(pool, standings, StandingsRequest{});
}

}  // namespace zb
