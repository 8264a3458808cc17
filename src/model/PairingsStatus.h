// Two questions asked before commands that change or rely on the pairings:
// how far the field's team names are entered, and whether anything has been
// picked or played yet.
#pragma once

#include "model/Pool.h"

namespace zb {

// How far the field's team names are entered: every line named (byes count),
// some team named, nothing but byes, or nothing.
enum class PairingsStatus { None, NoneButByes, Some, All };

// Looks only at the field's lines.
PairingsStatus GetPairingsStatus(const Pool& pool);

// Names a team (not only byes) or has them all.
inline bool PairingsEntered(PairingsStatus s) { return s == PairingsStatus::All || s == PairingsStatus::Some; }

// True when the results, the default picks or any player's picks hold a real
// pick in the field's first round (bye winners don't count) or any pick in
// its second round.
bool PicksOrResultsEntered(const Pool& pool);

}  // namespace zb
