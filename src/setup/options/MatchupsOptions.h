// The options dialog's Matchups tab without widgets: region names, round
// names with the champion label and the seed multipliers, aligned to the
// rounds the field plays; the question before regions are renamed while
// teams are entered; the store and the defaults.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/Pool.h"
#include "setup/SetupRows.h"

namespace zb {

inline constexpr std::string_view kMultiplierNotNumeric = "Seed multiplier must be numeric.";
inline constexpr std::string_view kMatchupTitle = "Matchup Confirmation";
inline constexpr std::size_t kRegionNameLimit = 15;

struct MatchupsForm {
    std::array<std::string, 4> Regions;
    // Rows 1-7: label, name; rows 1-6 also a multiplier.
    std::array<std::string, 7> Label;
    std::array<std::string, 7> Name;
    std::array<std::string, 6> Multiplier;
    int PlayedRows = 6;         // rows with a multiplier; the champion row follows
    bool OuterRegions = true;   // regions 2 and 4 (a 2-line pool plays only 1 and 3)
};

MatchupsForm LoadMatchups(const SetupRecord& setup, int skipped);

// The round names (absolute rounds and the champion) that the rows hold.
RoundNames RoundNamesOfRows(const MatchupsForm& form, int skipped);

// The confirmation asked when a region name changes (not only its case)
// while the pairings hold any name; nothing when no question is due.
// `term` is "Region" or "Quadrant".
std::optional<std::string> RegionChangeQuestion(const Pool& pool, const std::array<std::string, 4>& regions,
                                                std::string_view term);

// The first multiplier row (0-5) that does not read as a number, hidden rows included.
std::optional<int> FirstBadMultiplier(const MatchupsForm& form);

void StoreMatchups(const MatchupsForm& form, SetupRecord& setup, int skipped, std::string_view term);

// The template's round names and champion label for the played rows, and
// multipliers 1, 2, 3 ...; the regions stay.
void DefaultMatchups(MatchupsForm& form, const std::array<std::string, 7>& templateRoundNames, int skipped);

}  // namespace zb
