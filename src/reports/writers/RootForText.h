// The teams a player roots for: the outcome of the open games that gives the
// player's best finish, as the standings and player scenarios reports show it.
#pragma once

#include <cstdint>
#include <string>

#include "scoring/BestFinish.h"

namespace zb {

// GetRootForText: the text of best-finish entry `entry` for a calculation of
// `scenarioCount` scenarios; empty when the entry has no results.
std::string GetRootForText(const BestFinish& finish, int entry, std::int32_t scenarioCount);

}  // namespace zb
