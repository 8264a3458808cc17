// Best and worst finish: every way the games still open can end is ranked as
// the current standings would rank it, and each player learns the best and
// the worst place he can still reach, his points there and the teams to root
// for. The pool's results are never written (the scenarios are ranked from
// the picks, see ScenarioRanking), so a run that ends early, by Cancel or by
// a failure, leaves the results and the standings of the current results.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Pool.h"
#include "model/Text.h"
#include "scoring/ScenarioRanking.h"
#include "scoring/Standings.h"
#include "shell/LongTask.h"
#include "model/Messages.h"
#include "shell/RunFlags.h"

namespace zb {

// The calculation's results and state. The arrays are indexed by player
// number 1..PlayerCount (entry 0 unused), not by standings row.
struct BestFinish {
    // Place texts as the standings write them (a shared place ends in "t").
    std::vector<std::string> BestFinishPlace, WorstFinishPlace;
    std::vector<std::int16_t> BestFinishRank, WorstFinishRank;  // 0 until the first scenario
    std::vector<std::uint8_t> BestFinishTied, WorstFinishTied;
    std::vector<std::int32_t> BestFinishPoints, WorstFinishPoints;
    std::vector<std::string> BaselinePlace;
    std::vector<std::int32_t> BaselinePoints;
    // Slots 1..8: champion and runner-up of the best outcome; slots 2..8 hold
    // further final pairings with the same place (scenarios from round 5).
    std::vector<std::array<Text<20>, 9>> RootForFinalWinner, RootForFinalLoser;
    // Entries 1 and 2: the losers of games 61 and 62 in the best outcome.
    std::vector<std::array<Text<20>, 3>> RootForSemifinalLoser;
    // Entries 1..4: the losers of games 57..60 in the best outcome.
    std::vector<std::array<Text<20>, 5>> RootForRegionalFinalLoser;
    std::vector<std::int32_t> RootForCount;

    // True once the arrays above hold a finished run. Each report run starts
    // by dropping it so that stale scenarios are never printed; a package
    // keeps it so that its reports share one run.
    bool ScenariosComputed = false;
    std::string ScenarioResultsString;
    std::int32_t BestFinishScenarioNumber = 0;

    // Every array sized for players 1..players, blank and zero.
    void Reset(int players);
};

// One best-finish calculation over the open pool. The standings are run
// once, on the current results, and left as that run made them.
class BestFinishCalculation {
public:
    BestFinishCalculation(Pool& pool, Standings& standings, BestFinish& finish, RunFlags& flags, Messages& messages,
                          LongTask* task);

    // Threads the ranking may use; 0 lets it choose.
    int Threads = 0;

    // The whole calculation for ScenarioCount scenarios: 32768 (games 49-63
    // open), 128 (57-63), 8 (61-63) or 2 (the final); any other count gives
    // the baseline only. Returns at once while ScenariosComputed is set. On a
    // failure the message is shown and CancelFlag is Stopped; a Cancel leaves the
    // arrays as far as the scenarios in order got.
    void CalculateBestFinish(std::int32_t scenarioCount);

    // The enumerators write each scenario into ScenarioResultsString in
    // order (game 49, or the first open game, the most significant) and run
    // their step, then rank the scenarios and record the outcomes. False
    // when they stopped (Cancel or failure).
    bool EnumerateFromRound3();
    bool EnumerateFromRound4();
    bool EnumerateFromRound5();
    bool EnumerateFinal();

    // The steps read ScenarioResultsString, two characters per open game,
    // into the next scenario's results. False (and reported) when the text
    // does not hold a number for every open game.
    bool ApplyRound3Scenario();
    bool ApplyRound4Scenario();
    bool ApplyRound5Scenario();
    bool ApplyFinalScenario();

    // Stores every player's best and worst outcome of the ranked scenarios.
    bool UpdateBestFinish(int startRound);
    // Records the root-for teams of the scenario with these results (index =
    // game): for start round 5 into final slot `slot`, else slot 1.
    void RecordRootFor(int player, int startRound, const std::array<int, 64>& results, int slot = 1);

    const ScenarioTable& Scenarios() const { return table_; }

private:
    bool Enumerate(int startRound, const char* failure);
    bool Apply(int startRound, const char* failure);
    bool Rank(int startRound);
    bool Cancelled();
    void Fail(const char* sentence, const std::exception& e);
    void Status(const std::string& text);

    Pool& pool_;
    Standings& standings_;
    BestFinish& finish_;
    RunFlags& flags_;
    Messages& messages_;
    LongTask* task_;  // the working dialog's: status line and Cancel
    ScenarioTable table_;
    std::unique_ptr<ScenarioRanking> ranking_;
    TeamTally tally_;
    bool stopped_ = false;
};

}  // namespace zb
