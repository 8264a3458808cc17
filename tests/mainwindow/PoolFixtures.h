// Pools built in a few lines for the main-window tests: named teams with the
// usual seeds, the preset bye results of a smaller field, and a few players.
#pragma once

#include <string>

#include "model/Pool.h"

namespace zbtest {

// Team index of the line that enters a field of `size` lines as slot j of its
// first column (the top line of each block of 64 / size lines).
inline int EntryLine(int size, int j) { return j * (64 / size); }

// An untitled pool of 64, 32, 16, 8, 4 or 2 lines: 64 named, seeded lines,
// every game not played (the skipped rounds of a smaller field carry their
// bye winners), default picks likewise, no players.
zb::Pool MakePool(int size);

// Name of bracket line (team index) i in MakePool's pools.
std::string TeamNameOf(int index);

// Enters the winner of game g as the team index `team` in a pick set
// (results, default picks or a player's picks).
void SetWinner(zb::Pool& pool, int set, int player, int game, int team);
enum : int { kResults = 1, kDefaults = 2, kPlayer = 3 };

// Adds a player with no picks; returns his number.
int AddPlayer(zb::Pool& pool, const std::string& id);

// Plays every game of a 64-line pool with the upper team winning up to and
// including round `lastRound`.
void PlayUpperTeams(zb::Pool& pool, int set, int player, int lastRound);

}  // namespace zbtest
