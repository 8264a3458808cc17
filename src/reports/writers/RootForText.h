// The teams a player roots for: the outcome of the open games that gives the
// player's best finish, as the standings and player scenarios reports show it.
#pragma once

#include <cstdint>
#include <string>

#include "model/Records.h"
#include "scoring/BestFinish.h"

namespace zb {

// GetRootForText: the text of pool player `player`'s best-finish results for
// a calculation of `scenarioCount` scenarios; empty when the player has none
// (no scenario was ranked for him).
std::string GetRootForText(const BestFinish& finish, int player, std::int32_t scenarioCount);

// The Root For column's heading: "Root For", a line feed and what the text
// describes for `scenarioCount` scenarios.
std::string RootForHeading(const SetupRecord& setup, std::int32_t scenarioCount);

}  // namespace zb
