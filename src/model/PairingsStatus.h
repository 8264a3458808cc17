// Two questions asked before commands that change or rely on the pairings:
// how far the field's team names are entered, and whether anything has been
// picked or played yet.
#pragma once

#include <string>

#include "model/Pool.h"

namespace zb {

// "ALL", "SOME", "NONE-BYES" or "NONE", looking only at the field's lines.
std::string GetPairingsStatus(const Pool& pool);

// True when the results, the default picks or any player's picks hold a real
// pick in the field's first round (bye winners don't count) or any pick in
// its second round.
bool PicksOrResultsEntered(const Pool& pool);

}  // namespace zb
