/*
 * Turns standings values into the texts a view or report shows: column headings with their widths,
 * the cells of a row and the lines on a player's correct picks. Short numbers are padded with
 * blanks on the left so that they line up. Nothing here changes the rows or the pool.
 */
#include "scoring/StandingsDisplay.h"

#include <cmath>

namespace zb {

namespace {

// Rounds to the nearest whole percent, halves away from zero. Both percentage texts go through
// here, so they show the same number.
long long Hundredths(float fraction) { return std::llround(static_cast<double>(fraction) * 100.0); }

}  // namespace

std::string ChampionLabel(const SetupRecord& setup) { return setup.RoundName[6].RTrimmed(); }

std::array<StandingsColumn, 6> StandingsColumns(const SetupRecord& setup, StandingsKind standingsMode) {
    StandingsColumn total{"Total Pts", 1100};
    StandingsColumn possible{"Possible Pts", 1100};
    if (standingsMode != StandingsKind::Current) std::swap(total, possible);
    return {StandingsColumn{"Place", 600},
            StandingsColumn{setup.PlayerIdLabel.Trimmed(), 2400},
            total,
            possible,
            StandingsColumn{"Pick Pct.", 850},
            StandingsColumn{"Predicted " + ChampionLabel(setup), 1600}};
}

std::string RightAligned(long long value, int width) {
    std::string text = std::to_string(value);
    // A value longer than the width is kept whole rather than cut.
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string PickPercentText(float fraction) {
    std::string digits = std::to_string(Hundredths(fraction));
    // With at least three digits, the blanking below can look at fixed positions: 0.05 goes from
    // "5" over "005%" to two blanks and "5%".
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    std::string text = digits + "%";
    if (text[0] == '0') {
        text[0] = ' ';
        // The third digit is never blanked, so a fraction of 0 still shows "0%".
        if (text[1] == '0') text[1] = ' ';
    }
    if (text.size() < 4) text.insert(0, 4 - text.size(), ' ');
    return text;
}

std::string PercentText(float fraction) { return std::to_string(Hundredths(fraction)) + "%"; }

std::array<std::string, 6> StandingsRowTexts(const StandingsRows& rows, const PlayerTable& players, int row) {
    const auto r = static_cast<std::size_t>(row);
    return {rows.StandingsPlaces(row),
            rows.StandingsIds(players, row).RTrimmed(),
            RightAligned(rows.StandingsTotalPoints[r], 5),
            RightAligned(rows.StandingsPossiblePoints[r], 5),
            PickPercentText(rows.StandingsPickPercentages[r]),
            rows.StandingsChampions[r].RTrimmed()};
}

std::string ChampionStatusText(int status) {
    if (status == 2) return "??";
    if (status == 1) return "YES";
    return "No";
}

std::optional<std::array<CorrectPicksLine, 6>> CorrectPicksLines(int reportPoolSize, std::string_view championLabel,
                                                                const std::array<std::int16_t, 7>& correct) {
    // Rounds the field skips come off the front; the champion line follows
    // the last played round.
    int skipped = 0;
    // A pool size of 16 skips two rounds, giving the lines for Final 8, 4 and 2 and then the
    // champion line; the last two of the six lines stay empty. Other sizes than those listed give
    // no lines at all.
    switch (reportPoolSize) {
        case 64: skipped = 0; break;
        case 32: skipped = 1; break;
        case 16: skipped = 2; break;
        case 8: skipped = 3; break;
        case 4: skipped = 4; break;
        case 2: skipped = 5; break;
        default: return std::nullopt;
    }
    static constexpr const char* kFinal[5] = {"Final 32:", "Final 16:", "Final 8:", "Final 4:", "Final 2:"};
    std::array<CorrectPicksLine, 6> lines{};
    std::size_t at = 0;
    for (int round = skipped + 1; round <= 5; ++round, ++at) {
        lines[at] = {kFinal[round - 1], std::to_string(correct[static_cast<std::size_t>(round)])};
    }
    lines[at] = {"Picked " + std::string(championLabel) + ":", ChampionStatusText(correct[6])};
    return lines;
}

bool UsesFinalGamePoints(const SetupRecord& setup) {
    for (std::int16_t method : setup.TieBreaker) {
        if (method == 1) return true;
    }
    return false;
}

}  // namespace zb
