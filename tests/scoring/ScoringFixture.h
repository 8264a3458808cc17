// Small pools for the scoring tests: a seeded 64-line bracket, a player table
// sized by hand, and helpers that write a team's path into results or picks.
#pragma once

#include <string>

#include "SizePlayers.h"
#include "model/Pool.h"

namespace zbtest {

// Seeds of lines 0-15 in every region, top to bottom.
inline constexpr int kRegionSeeds[16] = {1, 16, 8, 9, 5, 12, 4, 13, 6, 11, 3, 14, 7, 10, 2, 15};

// A pool of `size` lines with every team present and seeded, nothing decided,
// standard scoring 1, 2, 4, 8, 16, 32 and nothing else.
zb::Pool MakePool(int size = 64);

void SetResult(zb::Pool& pool, int game, int value);
void SetPick(zb::Pool& pool, int player, int game, int value);

// Game of `round` (1-6) that team index t (0-63) plays, and the value that
// codes t as its winner.
int GameOf(int team, int round);
int ValueOf(int team, int round);

// Team t wins every game of rounds first..last, in the results or in a
// player's picks.
void WinResults(zb::Pool& pool, int team, int last, int first = 1);
void PickToWin(zb::Pool& pool, int player, int team, int last, int first = 1);

// Every game of rounds first..last won by the upper side's team.
void DecideRounds(zb::Pool& pool, int last, int first = 1);

// Presets the rounds a smaller field skips (each block's top line goes through).
void PresetSkippedRounds(zb::Pool& pool, bool alsoPlayersPicks);

}  // namespace zbtest
