/*
 * Answers questions about a report by searching one constant table. Text codes, enum codes and
 * report numbers each lead to a row, and the row's member pointers then pick the title,
 * orientation or page usage out of whichever ReportRecord the caller passes. Lookups hand back a
 * copy of the row, or an empty result that the callers here turn into false, null, 100 or an empty
 * text. Nothing is cached or changed, so calls may come in any order.
 */
#include "reports/framework/ReportCodes.h"

#include <array>
#include <algorithm>

#include "model/Text.h"

namespace zb {

namespace {

using RC = ReportCalculation;
using C = ReportCode;
using R = ReportRecord;

// Row order matters: StandingsRow picks the three standings rows by position, so they must stay at
// 1 to 3. The array size must also follow the number of rows. With one row too few, the last entry
// would be zero-filled, and its empty Code would make an empty text parse as PickSheet.
constexpr std::array<ReportCodeInfo, 19> kCodes{{
    {C::PickSheet, "PS", 0, "tournamentpicksheet", RC::None, false, true, false, "Tournament Pick Sheet Report", &R::PickSheetTitle,
     nullptr, nullptr},
    {C::Standings, "ST", 1, "currentstandings", RC::Standings, true, false, true, "Current Standings Report",
     &R::CurrentStandingsTitle, &R::CurrentStandingsOrientation, &R::CurrentStandingsPageUsage},
    {C::Standings, "ST", 2, "projectedstandings", RC::Standings, true, false, true, "Projected Standings Report",
     &R::ProjectedStandingsTitle, &R::ProjectedStandingsOrientation, &R::ProjectedStandingsPageUsage},
    {C::Standings, "ST", 3, "configurablestandings", RC::Standings, true, false, true, "Configurable Standings Report",
     &R::ConfigurableStandingsTitle, &R::ConfigurableStandingsOrientation, &R::ConfigurableStandingsPageUsage},
    {C::PlayerListing, "PL", 4, "playerlisting", RC::None, true, false, true, "Player Listing Report", &R::PlayerListingTitle,
     &R::PlayerListingOrientation, &R::PlayerListingPageUsage},
    {C::PlayerPicks, "PP", 5, "playerpicks", RC::None, false, true, true, "Player Picks Report", &R::PlayerPicksTitle, nullptr,
     nullptr},
    {C::TournamentResults, "TR", 6, "tournamentresults", RC::None, false, true, false, "Tournament Results Report",
     &R::TournamentResultsTitle, nullptr, nullptr},
    {C::ChampionsSummary, "SU", 7, "championssummary", RC::None, true, false, false, "Champions Summary Report",
     &R::ChampionsSummaryTitle, &R::ChampionsSummaryOrientation, &R::ChampionsSummaryPageUsage},
    {C::TournamentScenarios, "F4", 8, "tournamentscenarios", RC::TournamentScenarios, true, false, true,
     "Tournament Scenarios Report", &R::TournamentScenariosTitle, &R::TournamentScenariosOrientation,
     &R::TournamentScenariosPageUsage},
    {C::TournamentHistory, "TH", 9, "tournamenthistory", RC::None, true, false, false, "Tournament History Report",
     &R::TournamentHistoryTitle, &R::TournamentHistoryOrientation, &R::TournamentHistoryPageUsage},
    {C::TournamentSummary, "TS", 10, "tournamentsummary", RC::PickDistribution, true, false, false, "Tournament Summary",
     &R::TournamentSummaryTitle, &R::TournamentSummaryOrientation, &R::TournamentSummaryPageUsage},
    {C::PlayerSummary, "PX", 11, "playersummary", RC::None, true, false, true, "Player Summary", &R::PlayerSummaryTitle,
     &R::PlayerSummaryOrientation, nullptr},
    {C::PlayerScenarios, "BF", 12, "playerscenarios", RC::BestFinish, true, false, true, "Player Scenarios Report",
     &R::PlayerScenariosTitle, &R::PlayerScenariosOrientation, &R::PlayerScenariosPageUsage},
    {C::TournamentRules, "RU", 13, "tournamentrules", RC::None, true, false, false, "Tournament Rules Report",
     &R::TournamentRulesTitle, &R::TournamentRulesOrientation, &R::TournamentRulesPageUsage},
    {C::TournamentPrizes, "PZ", 14, "tournamentprizes", RC::None, true, false, false, "Tournament Prizes Report",
     &R::TournamentPrizesTitle, &R::TournamentPrizesOrientation, &R::TournamentPrizesPageUsage},
    {C::TournamentNews, "NW", 15, "tournamentnews", RC::None, true, false, false, "Tournament News Report",
     &R::TournamentNewsTitle, &R::TournamentNewsOrientation, &R::TournamentNewsPageUsage},
    {C::ReportPackage, "RP", 16, "reportpackage", RC::None, true, false, false, "", &R::ReportPackageTitle,
     &R::ReportPackageOrientation, &R::ReportPackagePageUsage},
    {C::TournamentEntry, "TE", -1, "tournamententry", RC::None, false, true, false, "", nullptr, nullptr, nullptr},
    {C::WebSite, "WS", -1, "", RC::None, false, false, false, "", nullptr, nullptr, nullptr},
}};

std::size_t StandingsRow(StandingsKind mode) {
    return mode == StandingsKind::Current ? 1 : mode == StandingsKind::Projected ? 2 : 3;
}

}  // namespace

// The match is exact: "ps" or "PS " finds nothing. "ST" stops at the first of its three rows,
// which is enough because they share one Id.
std::optional<ReportCode> ParseReportCode(std::string_view code) {
    for (const ReportCodeInfo& info : kCodes)
        if (info.Code == code) return info.Id;
    return std::nullopt;
}

std::string_view ReportCodeText(ReportCode code) {
    for (const ReportCodeInfo& info : kCodes)
        if (info.Id == code) return info.Code;
    return {};
}

// An unknown code parses to an empty optional, which equals no ReportCode, so the answer is false.
bool IsReport(std::string_view code, ReportCode which) { return ParseReportCode(code) == which; }

bool IsReport(std::string_view code, std::initializer_list<ReportCode> any) {
    const auto c = ParseReportCode(code);
    return c && std::find(any.begin(), any.end(), *c) != any.end();
}

// No standings mode is passed, so "ST" is judged by its current row; this and the two tests below
// hold for every mode only while the three standings rows carry the same flags.
bool IsTabularReport(std::string_view code) {
    const auto info = FindReportCode(code);
    return info && info->Tabular;
}

bool IsBracketReport(std::string_view code) {
    const auto info = FindReportCode(code);
    return info && info->Bracket;
}

bool IsPagedReport(std::string_view code) {
    const auto info = FindReportCode(code);
    return info && info->Paged;
}

// Standings must be handled before the search, which would stop at row 1 whatever the mode.
std::optional<ReportCodeInfo> FindReportCode(ReportCode code, StandingsKind standingsMode) {
    if (code == ReportCode::Standings) return kCodes[StandingsRow(standingsMode)];
    for (const ReportCodeInfo& info : kCodes)
        if (info.Id == code) return info;
    return std::nullopt;
}

// The first match only supplies the Id; the second lookup applies the mode. "ST" with Projected
// matches row 1, then returns row 2.
std::optional<ReportCodeInfo> FindReportCode(std::string_view code, StandingsKind standingsMode) {
    for (const ReportCodeInfo& info : kCodes)
        if (info.Code == code) return FindReportCode(info.Id, standingsMode);
    return std::nullopt;
}

std::optional<ReportCodeInfo> FindReportNumber(int reportNumber) {
    for (const ReportCodeInfo& info : kCodes)
        if (reportNumber >= 0 && info.ReportNumber == reportNumber) return info;
    return std::nullopt;
}

Text<25>* ReportTitleField(ReportRecord& r, int reportNumber) {
    const auto info = FindReportNumber(reportNumber);
    // The member pointer is followed without a null test: the rows with a null TitleField are
    // numbered -1, which FindReportNumber never returns. A new numbered row therefore needs a
    // title field.
    return info ? &(r.*(info->TitleField)) : nullptr;
}

// An empty optional means the report has no title field; a field left blank gives an empty string
// instead.
std::optional<std::string> ReportTitle(const ReportRecord& r, const ReportCodeInfo& info) {
    if (info.TitleField == nullptr) return std::nullopt;
    return (r.*(info.TitleField)).Trimmed();
}

std::optional<PaperOrientation> ReportOrientation(const ReportRecord& r, const ReportCodeInfo& info, bool paperOutput) {
    const Text<1>* field = nullptr;
    // TE is a bracket report too, but its number is -1, so it skips this branch and, with no
    // orientation field, ends at nullopt. For PS on paper with style "S", the single-sided
    // orientation is read; any other style reads the dual-sided one.
    if (info.Bracket && info.ReportNumber >= 0) {
        const Text<1>& style = paperOutput ? r.PaperBracketStyle : r.WebBracketStyle;
        field = style.Is('S') ? &r.SingleSidedBracketsOrientation : &r.DualSidedBracketsOrientation;
    } else if (info.OrientationField != nullptr) {
        field = &(r.*(info.OrientationField));
    } else {
        return std::nullopt;
    }
    return field->Is('L') ? PaperOrientation::Landscape : PaperOrientation::Portrait;
}

int ReportPageUsage(const ReportRecord& r, std::string_view code, StandingsKind mode) {
    const auto info = FindReportCode(code, mode);
    // Unknown codes and rows without a usage field both give 100, which includes PX although it is
    // tabular.
    return info && info->PageUsageField != nullptr ? r.*(info->PageUsageField) : 100;
}

std::string_view ReportPageBaseName(std::string_view code, StandingsKind mode) {
    const auto info = FindReportCode(Trim(code), mode);
    // TE has a base name in the table, but its number -1 makes the result empty. The returned view
    // outlives the local copy of the row because it points at a string literal.
    return info && info->ReportNumber >= 0 ? info->PageBaseName : std::string_view{};
}

}  // namespace zb
