// Tournament scenarios, available between the regional finals and the
// final: each step plays out one combination of the last three games in
// the pool's results and recomputes the standings. The driver undoes the
// temporary results afterwards (RestoreScenarioResults).
#pragma once

#include <array>
#include <cstdint>

#include "model/Pool.h"
#include "model/Text.h"
#include "scoring/Standings.h"
#include "shell/LongTask.h"
#include "shell/RunFlags.h"

namespace zb {

struct TournamentScenarios {
    std::int16_t TournamentScenarioCount = 0;  // 2, 4 or 8
    std::int16_t OpenSemifinalMark = 0;        // with 4: 34 game 61 open, 12 game 62 open
    std::int16_t TournamentScenarioIndex = 0;  // from 0; the driver counts it
    std::int16_t SavedSemifinal1Result = 0, SavedSemifinal2Result = 0;
    std::array<Text<20>, 5> RegionWinnerName;  // 1..4: winners of games 57..60
    std::array<Text<20>, 3> FinalistName;      // 1, 2: winners of games 61, 62 when decided
    std::array<Text<50>, 9> ScenarioCaptions;  // 1..8
    Text<20> ScenarioWinnerTeam, ScenarioLoserTeam;

    // The results of games 61-63 and the final's total as the first step
    // found them, while a loop has them out.
    bool ResultsSaved = false;
    std::array<std::int16_t, 4> SavedResults{};
};

// Scenario count (and open semifinal) from the current results of 61 and 62.
void CountScenarioOutcomes(const Pool& pool, TournamentScenarios& scenarios);

// Clears the champion tally and looks up the regional winners and the
// winners of the decided semifinals.
void CollectFinalFourNames(const Pool& pool, Standings& standings, TournamentScenarios& scenarios);

// Computes scenario TournamentScenarioIndex: writes its results of games
// 61-63, names its champion and runner-up, rebuilds the captions and runs
// the current standings. False when the standings run was cancelled
// (CancelFlag is then Stopped).
bool CalculateScenarios(Pool& pool, Standings& standings, TournamentScenarios& scenarios, RunFlags& flags,
                        LongTask* task);

// The end of the loop, however it ended: games 61-63 and the final's total
// as they were before the first step, and the standings of those results.
// Does nothing when no step has run since the last restore.
void RestoreScenarioResults(Pool& pool, Standings& standings, TournamentScenarios& scenarios);

}  // namespace zb
