// Field size: how a field of 64, 32, 16, 8, 4 or 2 teams sits on the fixed
// 64-line bracket, and the one operation that puts a pool into that shape.
#pragma once

#include "model/Pool.h"

namespace zb {

// Rounds a field of poolSize teams skips (64: 0 ... 2: 5); -1 for a size that
// is no bracket size.
int SkippedRounds(int poolSize);

// True when poolSize is a bracket size and teamCount real teams fill it with
// byes on lower lines only: more than half its lines, never 3.
bool TeamCountFitsBracket(int poolSize, int teamCount);

// Value stored in game 1-62 for a field that skips `skipped` rounds: the top
// line of the block for a skipped round, else "not played".
int PreDecidedValue(int game, int skipped);

// Takes a configurable-standings sort code out of the three sort keys,
// moving later keys up.
void RemoveConfigurableSortField(ReportRecord& report, int code);

// Stores the skipped rounds as decided, resets the played games (results,
// default picks and, when keepPicks is 0, every player's picks), renames the
// regions and fits the round-dependent report settings to the new size.
// Does nothing when size is no bracket size.
void ApplyFieldSize(Pool& pool, int size, int previousSize, int keepPicks, int reportSize);

}  // namespace zb
