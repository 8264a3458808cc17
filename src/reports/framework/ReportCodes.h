// The report codes: one table holds every fact of a code (its two-letter
// text, report number in the report record, title field, page base name,
// paper orientation row, page usage, calculation and export object name).
// Code elsewhere asks the table; no two-letter string is compared outside it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "model/Records.h"
#include "reports/framework/PaperSurface.h"
#include "shell/RunFlags.h"

namespace zb {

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

struct ReportCodeInfo {
    ReportCode Id;
    std::string_view Code;
    int ReportNumber;               // index of the report's settings; -1 for TE and WS
    std::string_view PageBaseName;  // "" when the web site builder names the page
    ReportCalculation Calculation;
    bool Tabular;                   // the title block and heading row of the tabular reports
    bool Bracket;                   // PS, PP, TR, TE
    bool Paged;                     // its web pages are numbered (PL, PX, BF, ST, F4, PP)
    std::string_view ExportObjectName;                // the export's object (root) name; "" when none
    Text<25> ReportRecord::*TitleField;               // null for TE and WS
    Text<1> ReportRecord::*OrientationField;          // null for the bracket reports (style row), TE and WS
    std::int16_t ReportRecord::*PageUsageField;       // null when the report uses the whole page
};

// The code of a two-letter text; none for any other text.
std::optional<ReportCode> ParseReportCode(std::string_view code);

// The two-letter text of a code.
std::string_view ReportCodeText(ReportCode code);

// Whether the two-letter `code` is `which` (or one of `any`).
bool IsReport(std::string_view code, ReportCode which);
bool IsReport(std::string_view code, std::initializer_list<ReportCode> any);

// Whether the code is a tabular report (title block and heading row), a
// bracket report, or one whose web pages are numbered.
bool IsTabularReport(std::string_view code);
bool IsBracketReport(std::string_view code);
bool IsPagedReport(std::string_view code);

// The entry of a code; for "ST" the standings mode ("C", "P", anything else
// configurable) chooses among the three standings reports. Unknown codes give none.
std::optional<ReportCodeInfo> FindReportCode(std::string_view code, StandingsKind standingsMode = StandingsKind::Current);
std::optional<ReportCodeInfo> FindReportCode(ReportCode code, StandingsKind standingsMode = StandingsKind::Current);

// The entry of report number 0-16; none for any other number.
std::optional<ReportCodeInfo> FindReportNumber(int reportNumber);

// The title field of report number 0-16; null for any other number.
Text<25>* ReportTitleField(ReportRecord& report, int reportNumber);

// The title field of the report, trimmed; TE and WS have none (nullopt).
std::optional<std::string> ReportTitle(const ReportRecord& report, const ReportCodeInfo& info);

// From the report's orientation field ("L" landscape, else portrait); the
// bracket reports take the dual- or single-sided row by the paper or web
// bracket style. TE and WS have none.
std::optional<PaperOrientation> ReportOrientation(const ReportRecord& report, const ReportCodeInfo& info, bool paperOutput);

// The page usage percent of a tabular report; 100 for the others.
int ReportPageUsage(const ReportRecord& report, std::string_view code, StandingsKind standingsMode);

// The page base name of reports 0-16 ("ST" by standings mode); "" for any other code.
std::string_view ReportPageBaseName(std::string_view code, StandingsKind standingsMode);

}  // namespace zb
