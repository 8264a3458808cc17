// The rows of the listing-type reports (players chosen by the report filter,
// sorted by ID) and the first and last value of a report page, which the
// Jump-To list shows as the page's label.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Text.h"
#include "reports/framework/ReportWriter.h"

namespace zb {

// Rows 1..ReportPlayerCount (entry 0 unused).
struct ReportRows {
    int ReportPlayerCount = 0;
    std::vector<Text<50>> ReportRowIds, ReportRowInfo1, ReportRowInfo2, ReportRowInfo3;
    std::vector<Text<1>> ReportRowInfo4Flags, ReportRowInfo5Flags, ReportRowRouteMail;
    std::vector<std::int16_t> ReportRowPlayer;  // the player's number in the pool
};

// Which players a report lists.
enum class ReportPlayerFilter { Stored, EveryPlayer };

// SelectAndSortReportPlayers: the players the filter keeps, in pool order,
// then sorted stably by upper-cased ID. For BF the best-finish results move
// with the rows, so that entry r belongs to row r. False when the run was
// cancelled (the rows are then as far as they got).
bool SelectAndSortReportPlayers(ReportContext& context, ReportRows& rows,
                                ReportPlayerFilter filter = ReportPlayerFilter::Stored);

// What a page label is taken from.
struct PageRangeSource {
    std::string Code;              // report code
    char StandingsMode = 'C';
    int ReportPlayerCount = 0;
    int PlayersPerPage = 0;
    const ReportRows* Rows = nullptr;            // PL, PX, BF
    const StandingsRows* Standings = nullptr;    // ST
    const TournamentScenarios* Scenarios = nullptr;  // F4
    const ReportRecord* Report = nullptr;        // the configurable sort key
};

// GetPageRangeValue: the value of the first (`first`) or last row of page
// `page` (1-based); empty when the report has none.
std::string GetPageRangeValue(const PageRangeSource& source, bool first, int page);

// The value of configurable sort key `code` (0-23) for a standings row, as
// the page labels show it; empty for other codes.
std::string StandingsKeyValue(const StandingsRows& rows, int code, int row);

}  // namespace zb
