// Random pools for the equivalence tests: every field size, seeds with gaps,
// byes, results at every stage, consistent and broken brackets, foreign
// values, every scoring option and tie-breaker, and many ties.
#pragma once

#include <random>

#include "model/Pool.h"

namespace zbtest {

zb::Pool RandomPool(std::mt19937& rng, int players);

// Writes a consistent random outcome for games first..last into the results
// (earlier games must be decided for later ones to have teams).
void RandomResults(zb::Pool& pool, std::mt19937& rng, int first, int last);

}  // namespace zbtest
