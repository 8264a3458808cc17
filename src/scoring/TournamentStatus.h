// How far the tournament has got, read from the results.
#pragma once

#include <string>

#include "model/Pool.h"

namespace zb {

struct TournamentStatus {
    std::string Caption;       // " (Tournament Not Started)", " (Final Results)" ...
    double RoundsCompleted = 0;
};

TournamentStatus ReadTournamentStatus(const Pool& pool);

// The caption, after setting pool.RoundsCompleted.
std::string GetTournamentStatus(Pool& pool);

// Whether the tournament scenarios can still be worked out: they need the
// four regional finals decided and no champion yet.
enum class FinalsState {
    Ok,
    FinalsUndecided,  // a regional final is not decided
    ImpossibleFinal,  // a champion without both semifinals decided
    ChampionDecided,
};
FinalsState GetFinalsState(const Pool& pool);

// Last absolute round (1-6) that the current entry of a round-by-round
// repick pool covers; 6 for every other pool.
int GetCurrentRound(const Pool& pool);

}  // namespace zb
