// Pick counts per team and round (the data of the tournament summary
// report), computed once per run.
#pragma once

#include <array>
#include <cstdint>

#include "model/Pool.h"
#include "model/Text.h"

namespace zb {

// Slots 1..64 are the bracket lines (16 x (region - 1) + line + 1); entry 0
// is unused. Rounds 1..6 index the counts; entry 0 is unused.
struct PickDistribution {
    std::array<Text<20>, 65> DistributionTeamNames{};
    std::array<std::array<std::int32_t, 65>, 7> RoundPickCounts{};
};

// Clears the distribution, names the slots from the pairings and counts every
// player's picks. A pick counts for the team it makes win; a game without a
// pick, or whose pick leads to a game without one (a semifinal side whose
// regional final has no pick), counts nothing.
void CalculatePickDistribution(const Pool& pool, PickDistribution& distribution);

// SortTournamentSummary: the slot order of the rows for sort code `code`
// (ReportRecord.SummarySort): 0 bracket order; 1 and 2 team name ascending
// and descending, ignoring case; 3, 5 .. 13 the count of round 1 .. 6
// ascending, 4, 6 .. 14 descending, equal counts by team name ascending.
// Any other code keeps bracket order. Equal keys keep bracket order.
std::array<int, 64> SortTournamentSummary(const PickDistribution& distribution, int code);

}  // namespace zb
