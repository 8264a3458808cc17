// What the standings and player summary windows show of the standings rows:
// their columns, the texts of a row, and the summary's round table by field
// size. The windows only place these texts.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "model/Records.h"
#include "scoring/Standings.h"
#include "shell/RunFlags.h"

namespace zb {

struct StandingsColumn {
    std::string Caption;
    int WidthTwips = 0;
};

// Place, player ID, the two points columns (earned first in current mode,
// possible first otherwise), pick percentage and predicted champion.
std::array<StandingsColumn, 6> StandingsColumns(const SetupRecord& setup, StandingsKind standingsMode);

// The six texts of row `row`, in column order; `players` is the table the rows
// were ranked from. The first points column shows the row's total, which in
// projected mode is the possible total.
std::array<std::string, 6> StandingsRowTexts(const StandingsRows& rows, const PlayerTable& players, int row);

// `value` right-aligned in `width` characters (longer numbers stay whole).
std::string RightAligned(long long value, int width);

// A fraction as three percent digits with leading zeros blanked, in 4
// characters: 0.05 "  5%", 0.456 " 46%", 1 "100%".
std::string PickPercentText(float fraction);
// A fraction as a plain percentage: 0.456 "46%".
std::string PercentText(float fraction);

// The champion status of round 6: "YES" picked correctly, "??" still open,
// "No" otherwise.
std::string ChampionStatusText(int status);

// One line of the summary's "Teams Picked Correctly" frame; a blank caption
// hides the line.
struct CorrectPicksLine {
    std::string Caption;
    std::string Value;
};

// The six lines by the report's field size (64 to 2); nothing for any other
// size, which leaves the frame as designed.
std::optional<std::array<CorrectPicksLine, 6>> CorrectPicksLines(int reportPoolSize, std::string_view championLabel,
                                                                const std::array<std::int16_t, 7>& correct);

// True when a tie-breaker level uses the total points of the final game.
bool UsesFinalGamePoints(const SetupRecord& setup);

// The champion label: entry 7 of the round names, right-trimmed.
std::string ChampionLabel(const SetupRecord& setup);

}  // namespace zb
