// Seed labels of bracket lines and the game labels ("R1G1" ...) of a pool's
// size, shared by the bracket display and the bracket reports.
#pragma once

#include <array>
#include <string>

#include "model/Pool.h"

namespace zb {

// Seed label of bracket line 1-64 as text: the seed, "" when the seed is 0;
// with parentheses "(seed)", followed by one blank when blank is set.
// Line 65 (the play-in team) and lines outside 1-64 have no seed text.
std::string SeedLabel(const Pool& pool, int line, bool parentheses, bool blank);

// The same seed as a number: 999 for an unseeded line and for line 65.
int SeedLabelNumber(const Pool& pool, int line);

// Labels of games 1-63 and "Tie" at 64; entry 0 unused.
using GameLabelArray = std::array<std::string, 65>;

// Fills the game labels for a pool of 64, 32, 16, 8, 4 or 2 lines: rounds are
// counted from the pool's first shown round, skipped games get "". Any other
// size leaves the labels as they are and returns false.
bool BuildGameLabels(int poolSize, GameLabelArray& labels);

}  // namespace zb
