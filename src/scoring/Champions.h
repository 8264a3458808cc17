// Team names behind picks, and the per-team counts that every lookup adds to
// (the champions summary clears them before its pass).
#pragma once

#include <array>
#include <cstdint>

#include "model/Pool.h"
#include "model/Text.h"

namespace zb {

// Counters by team number 1..64 (16 x (region - 1) + line + 1).
struct TeamTally {
    std::array<std::int32_t, 65> TeamPickCounts{};
    void Clear() { TeamPickCounts.fill(0); }
};

// Name of the team on `line` 0-15 of `region` 1-4, counted once; blank and
// uncounted for any other region or line.
Text<20> TallyTeamAt(const Pool& pool, TeamTally& tally, int region, int line);

// The champion a player's picks lead to: "none" without a final pick, blank
// when the chain of picks behind the final pick is incomplete.
Text<20> GetPickedChampionName(const Pool& pool, TeamTally& tally, int player);

// The same champion as a number, nothing counted: team 1-64, kNoChampion
// for "none", kBlankChampion for blank.
constexpr int kNoChampion = 0;
constexpr int kBlankChampion = -1;
int PickedChampionTeam(const PickRow& row);

// Copies team `team` (1-64)'s name into `name`; any other number leaves it.
void FetchTeamName(const Pool& pool, int team, Text<20>& name);

}  // namespace zb
