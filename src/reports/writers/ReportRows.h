// The rows of the listing-type reports (players chosen by the report filter,
// sorted by ID) and the first and last value of a report page, which the
// Jump-To list shows as the page's label.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Text.h"
#include "reports/framework/ReportWriter.h"
#include "model/ReportCodes.h"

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
// then sorted stably by upper-cased ID. Per-player results (the best finish)
// stay in player order; a row reaches them through ReportRowPlayer. False
// when the run was cancelled (the rows are then as far as they got).
bool SelectAndSortReportPlayers(ReportContext& context, ReportRows& rows,
                                ReportPlayerFilter filter = ReportPlayerFilter::Stored);

// The address a player ID cell links to: the player's picks page while the
// report package holds those pages, else a mailto: address when the ID is
// the routing field; empty when the cell is plain text.
std::string PlayerIdLink(const ReportContext& context, std::string_view id, int player);
// The player's picks page while the report package holds those pages; else empty.
std::string PlayerPicksPageLink(const ReportContext& context, int player);
// The address an Info1-Info3 cell (`info` 1-3) links to: a mailto: address
// when that field is the routing field and holds text; else empty.
std::string PlayerInfoLink(const ReportContext& context, int info, std::string_view text);

// A yes/no flag as the listings show it ("YES" when "Y", else "NO") and as
// their exports hand it over (three characters: "YES" or "NO ").
const char* FlagShown(const Text<1>& flag);
const char* FlagExported(const Text<1>& flag);

// What a page label is taken from.
struct PageRangeSource {
    ReportCode Code{};              // report code
    StandingsKind StandingsMode = StandingsKind::Current;
    int ReportPlayerCount = 0;
    int PlayersPerPage = 0;
    const ReportRows* Rows = nullptr;            // PL, PX, BF
    const StandingsRows* Standings = nullptr;    // ST
    const TournamentScenarios* Scenarios = nullptr;  // F4
    const ReportRecord* Report = nullptr;        // the configurable sort key
    const PlayerTable* Players = nullptr;        // ST: the table the standings were ranked from
};

// GetPageRangeValue: the value of the first (`first`) or last row of page
// `page` (1-based); empty when the report has none.
std::string GetPageRangeValue(const PageRangeSource& source, bool first, int page);

// The value of configurable sort key `code` (0-23) for a standings row, as
// the page labels show it; empty for other codes.
std::string StandingsKeyValue(const StandingsRows& rows, const PlayerTable& players, int code, int row);

}  // namespace zb
