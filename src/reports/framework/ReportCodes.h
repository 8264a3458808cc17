// The report codes: for each two-letter code its report number in the report
// record, its title, its page base name, its paper orientation and the
// calculation it needs before its writer runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/Records.h"
#include "reports/framework/PaperSurface.h"
#include "shell/RunFlags.h"

namespace zb {

enum class ReportCalculation { None, Standings, TournamentScenarios, PickDistribution, BestFinish };

struct ReportCodeInfo {
    std::string_view Code;
    int ReportNumber;             // index of the report's settings; -1 for TE and WS
    std::string_view PageBaseName;  // "" when the web site builder names the page
    ReportCalculation Calculation;
    bool Tabular;                 // the title block and heading row of the tabular reports
    bool Bracket;                 // PS, PP, TR, TE
};

// The entry of a code; for "ST" the standings mode ("C", "P", anything else
// configurable) chooses among the three standings reports. Unknown codes give none.
std::optional<ReportCodeInfo> FindReportCode(std::string_view code, StandingsKind standingsMode = StandingsKind::Current);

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

}  // namespace zb
