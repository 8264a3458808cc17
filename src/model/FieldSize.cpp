/*
 * Fits a pool to a bracket size by way of one number, the count of rounds that size skips.
 * ApplyFieldSize takes it from SkippedRounds and drives the rest: decided values go into the
 * results first, because players' picks are then copied from those results, and the report
 * settings follow. The helpers change the records handed to them in place and keep no state
 * between calls.
 */
#include "model/FieldSize.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>

#include "model/Bracket.h"
#include "model/Text.h"

namespace zb {

int SkippedRounds(int poolSize) {
    switch (poolSize) {
        case 64: return 0;
        case 32: return 1;
        case 16: return 2;
        case 8: return 3;
        case 4: return 4;
        case 2: return 5;
        default: return -1;
    }
}

// For 8 lines, 5 to 8 teams pass, since 4 * 2 is not above 8. The test against 3 only matters for
// size 4, where 3 teams would otherwise be enough.
bool TeamCountFitsBracket(int poolSize, int teamCount) {
    return SkippedRounds(poolSize) >= 0 && teamCount <= poolSize && teamCount * 2 > poolSize && teamCount != 3;
}

int PreDecidedValue(int game, int skipped) {
    const int round = RoundOfGame(game);
    if (game < 1 || game > 62 || round > skipped) return NoPickValue(game);
    // Earlier rounds store a line number, but a semifinal stores which side won, so
    // FirstLineOfGame would give the wrong kind of value here.
    if (round == 5) return 0;  // a two-team field: regions 1 and 3 take the semifinals
    return FirstLineOfGame(game);
}

namespace {

// Numeric value of a sort key's text; text that is no number counts as 0.
int SortCode(const Text<2>& key) {
    // std::from_chars does not skip leading blanks: without the trim " 7" would count as 0. A
    // blank after the digits merely ends the number.
    const auto s = TrimLeft(key.View());
    int value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

using Layout = std::array<std::int16_t, 40>;

// A two-team report has no round for "Pick Breakdown" (row 8) to show: its
// width goes to the player ID (row 2) or else the first shown row, and the
// columns after it close up.
void DropPickBreakdown(Layout& order, Layout& width) {
    constexpr std::size_t kId = 1, kBreakdown = 7;
    // Positions are 1-based and 0 means hidden. With the ID at 1, the breakdown at 3 and another
    // column at 4, the ID gains the breakdown's width and the other column moves to 3.
    const int position = order[kBreakdown];
    // A column already hidden ends the work here, so a second call neither adds the width again
    // nor shifts the other columns.
    if (position <= 0) return;
    std::size_t receiver = order.size();
    if (order[kId] > 0) {
        receiver = kId;
    } else {
        // This takes the shown row with the lowest row number, which need not be the leftmost
        // column.
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i != kBreakdown && order[i] > 0) {
                receiver = i;
                break;
            }
        }
    }
    // When the breakdown is the only column shown, there is no receiver and its width is dropped.
    if (receiver < order.size()) width[receiver] = static_cast<std::int16_t>(width[receiver] + width[kBreakdown]);
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i != kBreakdown && order[i] > position) --order[i];
    }
    order[kBreakdown] = 0;
    width[kBreakdown] = 0;
}

// The six paper bracket column widths of one side, rounds 1-6.
void FitRoundWidths(const std::array<std::int16_t*, 6>& widths, int skipped, int size, int previousSize) {
    const auto first = static_cast<std::size_t>(skipped);
    const int previousSkipped = SkippedRounds(previousSize);
    // From 64 to 16 teams, rounds 1 and 2 become 0, round 3 takes the width round 1 had, and
    // rounds 4 to 6 keep theirs. The old width is read before the loop, which would otherwise
    // clear it.
    if (size < previousSize && previousSkipped >= 0) {
        // A shrinking field keeps the width its old first round had.
        const std::int16_t carried = *widths[static_cast<std::size_t>(previousSkipped)];
        for (std::size_t r = 0; r < first; ++r) *widths[r] = 0;
        *widths[first] = carried;
        return;
    }
    // A field that grows, stays the same or has no valid previous size gets standard widths; 16
    // teams give 0, 0, 1500, 1000, 1000, 1000.
    for (std::size_t r = 0; r < widths.size(); ++r) {
        *widths[r] = r < first ? 0 : (r == first ? 1500 : 1000);
    }
}

}  // namespace

void RemoveConfigurableSortField(ReportRecord& report, int code) {
    auto& k1 = report.ConfigurableSort1;
    auto& k2 = report.ConfigurableSort2;
    auto& k3 = report.ConfigurableSort3;
    // The keys are tested from last to first, so a key that moves up has already been tested.
    // Removing 7 from 7, 7, 9 first gives 7, 9, 0 and then 9, 0, 0.
    if (SortCode(k3) == code) k3 = "0";
    if (SortCode(k2) == code) {
        k2 = k3;
        k3 = "0";
    }
    if (SortCode(k1) == code) {
        k1 = k2;
        k2 = k3;
        k3 = "0";
    }
}

void ApplyFieldSize(Pool& pool, int size, int previousSize, int keepPicks, int reportSize) {
    const int skipped = SkippedRounds(size);
    // The size is refused before the first write, so a bad size leaves the pool wholly unchanged.
    if (skipped < 0) return;
    auto& setup = pool.Setup;
    auto& report = pool.Report;

    for (int g = 1; g <= 62; ++g) {
        const auto v = static_cast<std::int16_t>(PreDecidedValue(g, skipped));
        const auto i = static_cast<std::size_t>(g);
        pool.Pairings.Result[i - 1] = v;
        setup.DefaultPicks[i - 1] = v;
    }

    if (size == 2) {
        setup.RegionName = {Text<15>("Region1"), Text<15>("N/A"), Text<15>("Region2"), Text<15>("N/A")};
    } else {
        setup.RegionName = {Text<15>("Region1"), Text<15>("Region2"), Text<15>("Region3"), Text<15>("Region4")};
    }

    if (keepPicks == 0) {
        auto& picks = pool.Players.PlayerPicks;
        // Players fill slots 1 to PlayerCount and slot 0 is passed over. A negative count gives no
        // players, and one too large stops at the end of the table.
        const std::size_t players = std::min<std::size_t>(static_cast<std::size_t>(std::max<int>(pool.Players.PlayerCount, 0)) + 1, picks.size());
        for (std::size_t p = 1; p < players; ++p) {
            // A player's picks are indexed by the game number itself, the results by one less.
            for (int g = 1; g <= 62; ++g) picks[p][static_cast<std::size_t>(g)] = pool.Pairings.Result[static_cast<std::size_t>(g - 1)];
        }
    }

    // Codes 7-11 sort by the correct picks of rounds 1-5.
    for (int code = 7; code < 7 + skipped; ++code) RemoveConfigurableSortField(report, code);

    if (reportSize == 2) {
        DropPickBreakdown(report.CurrentStandingsFieldOrder, report.CurrentStandingsFieldWidth);
        DropPickBreakdown(report.ProjectedStandingsFieldOrder, report.ProjectedStandingsFieldWidth);
        DropPickBreakdown(report.ConfigurableStandingsFieldOrder, report.ConfigurableStandingsFieldWidth);
        DropPickBreakdown(report.TournamentScenariosFieldOrder, report.TournamentScenariosFieldWidth);
    }

    // Summary sort codes 3 .. 2k + 2 name the skipped rounds.
    if (report.SummarySort >= 3 && report.SummarySort <= 2 * skipped + 2) report.SummarySort = 1;

    report.TournamentSummaryFieldOrder[0] = 1;
    // The first column takes the 12 of each skipped round, so the widths still add up to 100: 16
    // teams give 52 plus four rounds of 12.
    report.TournamentSummaryFieldWidth[0] = static_cast<std::int16_t>(28 + 12 * skipped);
    for (int r = 1; r <= 6; ++r) {
        const auto row = static_cast<std::size_t>(r);
        const bool played = r > skipped;
        // Column 1 is taken by row 0, so the first played round stands in column 2: with 2 rounds
        // skipped, round 3 gives 3 - 2 + 1.
        report.TournamentSummaryFieldOrder[row] = static_cast<std::int16_t>(played ? r - skipped + 1 : 0);
        report.TournamentSummaryFieldWidth[row] = static_cast<std::int16_t>(played ? 12 : 0);
    }

    for (int g = 1; g <= 62; ++g) {
        report.PlayerSummaryFieldOn[static_cast<std::size_t>(g - 1)] = RoundOfGame(g) > skipped ? 1 : 0;
    }

    FitRoundWidths({&report.Round1WidthS, &report.Round2WidthS, &report.Round3WidthS, &report.Round4WidthS,
                    &report.Round5WidthS, &report.Round6WidthS},
                   skipped, size, previousSize);
    FitRoundWidths({&report.Round1WidthD, &report.Round2WidthD, &report.Round3WidthD, &report.Round4WidthD,
                    &report.Round5WidthD, &report.Round6WidthD},
                   skipped, size, previousSize);

    // RoundsAtATime is a list index: 0 means one round at a time.
    const int mostAtATime = 5 - skipped;
    // Sixteen teams play 4 rounds, so the highest index kept is 3, four rounds at a time.
    if (skipped > 0 && setup.RoundsAtATime > mostAtATime) setup.RoundsAtATime = static_cast<std::int16_t>(mostAtATime);
}

}  // namespace zb
