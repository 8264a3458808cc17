// Seed of a bracket line, as a number for comparing seeds and as display text.
#pragma once

#include <string>

#include "model/Pool.h"

namespace zb {

// 999 stands for "no seed": an unseeded line, the play-in line 65, no team.
constexpr int kNoSeed = 999;

// The seed number of bracket line 1-65 (the label with all flags off).
int SeedLabel(const Pool& pool, int line);

// The seed as text: "" when unseeded; with `parentheses` "(12)", and with
// `trailingBlank` also one blank after it. Line 65 reads "999".
std::string SeedLabelText(const Pool& pool, int line, bool parentheses, bool trailingBlank);

}  // namespace zb
