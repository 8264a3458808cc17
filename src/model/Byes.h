// Byes: the "BYE" lines of a field smaller than its bracket, and the automatic
// winners of the games they take part in.
#pragma once

#include <string_view>

#include "model/Pool.h"

namespace zb {

// True when a stored team name, trailing blanks ignored, is "BYE" in any
// letter case. Leading blanks are kept: " BYE" names a real team.
bool IsByeName(std::string_view name);

// Writes the automatic winners into the first round the field plays and
// resets its other games to "not played", in the pick sets target names
// (SetGameTarget) for player (0 = every player). Sizes 4 and 2 play no such
// round; any other size writes nothing.
void SetByeWinners(Pool& pool, int target, int player);

// Names "BYE" the lines a field of RealTeamCount teams leaves empty on its
// PoolSize bracket: the lower line of successive first-round games, going
// round the four regions. Never clears a name.
void PreFillByes(Pool& pool);

// Bracket size for a custom team count: the smallest of 2, 4, 8, 16, 32, 64
// that holds it.
int BracketSizeForTeamCount(int teamCount);

}  // namespace zb
