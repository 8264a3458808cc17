// The report codes: one table holds every fact of a code (its two-letter
// text, name in the report list, report number in the report record, place
// in the report package, whether round-by-round pools have it, whether it
// needs players, title field, page base name, paper orientation row, page
// usage, calculation and export object name). A
// `ReportCode` is what code stores, passes and compares; the two letters are
// only read or written through ParseReportCode and ReportCodeText.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/Errors.h"
#include "model/Records.h"

namespace zb {

// Which standings a calculation, window or report is about.
enum class StandingsKind { Current, Projected, Configurable };

enum class ReportCode {
    PickSheet,            // PS
    Standings,            // ST (current, projected or configurable by the standings mode)
    PlayerListing,        // PL
    PlayerPicks,          // PP
    TournamentResults,    // TR
    ChampionsSummary,     // SU
    TournamentScenarios,  // F4
    TournamentHistory,    // TH
    TournamentSummary,    // TS
    PlayerSummary,        // PX
    PlayerScenarios,      // BF
    TournamentRules,      // RU
    TournamentPrizes,     // PZ
    TournamentNews,       // NW
    ReportPackage,        // RP
    TournamentEntry,      // TE
    WebSite,              // WS
};

enum class ReportCalculation { None, Standings, TournamentScenarios, PickDistribution, BestFinish };

// The number of places in the report package's member flags.
constexpr int kPackagePositionCount = 16;

// One row of the report table. Rows name their facts (designated
// initialisers); a fact a row leaves out has the value given here.
struct ReportCodeInfo {
    ReportCode Id{};
    std::string_view Code{};
    std::string_view DisplayName{};        // the report list's text; "" for TE and WS
    int ReportNumber = -1;                 // index of the report's settings; -1 for TE and WS
    StandingsKind StandingsMode = StandingsKind::Current;  // which standings an ST row is
    int PackagePosition = 0;               // 1-16 in the package's member flags; 0 for RP, TE and WS
    bool RoundByRound = false;             // made for round-by-round pools too (not SU, F4, BF)
    bool NeedsPlayers = false;             // a package skips it in a pool without players
    std::string_view PageBaseName{};       // "" when the web site builder names the page
    ReportCalculation Calculation = ReportCalculation::None;
    bool Tabular = false;                  // the title block and heading row of the tabular reports
    bool Bracket = false;                  // PS, PP, TR, TE
    bool Paged = false;                    // its web pages are numbered (PL, PX, BF, ST, F4, PP)
    std::string_view ExportObjectName{};   // the export's object (root) name; "" when none
    Text<25> ReportRecord::*TitleField = nullptr;          // null for TE and WS
    Text<1> ReportRecord::*OrientationField = nullptr;     // null for the bracket reports (style row), TE and WS
    std::int16_t ReportRecord::*PageUsageField = nullptr;  // null when the report uses the whole page
};

// Every row of the table: reports 0-16 in report-number order, then TE and WS.
std::span<const ReportCodeInfo> ReportCodeTable();

// The program's own rows, which ReportCodeTable gives; a test links a table
// of its own in its place to show what a changed row does.
std::span<const ReportCodeInfo> ReportCodeRows();

// The code of a two-letter text; none for any other text.
std::optional<ReportCode> ParseReportCode(std::string_view code);

// The two-letter text of a code.
std::string_view ReportCodeText(ReportCode code);

// Whether `code` is one of `any`.
constexpr bool IsOneOf(ReportCode code, std::initializer_list<ReportCode> any) {
    for (ReportCode c : any)
        if (c == code) return true;
    return false;
}

// The entry of a code; for ST the standings mode chooses among the three
// standings reports.
const ReportCodeInfo& ReportFacts(ReportCode code, StandingsKind standingsMode = StandingsKind::Current);

// Whether the code is a tabular report (title block and heading row), a
// bracket report, or one whose web pages are numbered.
bool IsTabularReport(ReportCode code);
bool IsBracketReport(ReportCode code);
bool IsPagedReport(ReportCode code);

// The entry of report number 0-16; none for any other number.
std::optional<ReportCodeInfo> FindReportNumber(int reportNumber);

// The entry at package position 1-16 (its code and standings mode); none
// for any other position.
std::optional<ReportCodeInfo> FindPackagePosition(int position);

// The title field of report number 0-16; null for any other number.
Text<25>* ReportTitleField(ReportRecord& report, int reportNumber);

// The title field of the report, trimmed; TE and WS have none (nullopt).
std::optional<std::string> ReportTitle(const ReportRecord& report, const ReportCodeInfo& info);

// The page usage percent of a tabular report; 100 for the others.
int ReportPageUsage(const ReportRecord& report, ReportCode code, StandingsKind standingsMode);

// The page base name of reports 0-16 (ST by standings mode); "" for TE and WS.
std::string_view ReportPageBaseName(ReportCode code, StandingsKind standingsMode);

// Why a round-by-round pool has no such report (the options and the package say so).
std::string RoundByRoundNotice(const ReportCodeInfo& info);

// One of the web page extensions a report page may have (.htm, .html,
// .shtml, .xhtml, .php, .asp, .aspx, .jsp), in any letter case.
bool IsWebPageExtension(std::string_view extension);
// Why a page extension is refused.
Failure BadPageExtension(std::string_view extension);

// The entry page's file: TE's page base name and the page extension
// (trimmed); none when the extension is not a web page extension, as a
// pool from someone else may hold anything there.
std::optional<std::string> EntryPageFileName(std::string_view extension);
std::optional<std::string> EntryPageFileName(const ReportRecord& report);
// The same as a message shows it: the base name alone for a refused extension.
std::string EntryPageShownName(std::string_view extension);

}  // namespace zb
