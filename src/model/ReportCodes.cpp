#include "model/ReportCodes.h"

#include <array>

namespace zb {

namespace {

using RC = ReportCalculation;
using C = ReportCode;
using R = ReportRecord;
constexpr StandingsKind K = StandingsKind::Current, P = StandingsKind::Projected, A = StandingsKind::Configurable;

constexpr std::array<ReportCodeInfo, 19> kCodes{{
    {C::PickSheet, "PS", "Tournament Pick Sheet", 0, K, 1, true, false, "tournamentpicksheet", RC::None, false, true, false, "Tournament Pick Sheet Report", &R::PickSheetTitle,
     nullptr, nullptr},
    {C::Standings, "ST", "Current Standings", 1, K, 2, true, true, "currentstandings", RC::Standings, true, false, true, "Current Standings Report",
     &R::CurrentStandingsTitle, &R::CurrentStandingsOrientation, &R::CurrentStandingsPageUsage},
    {C::Standings, "ST", "Projected Standings", 2, P, 3, true, true, "projectedstandings", RC::Standings, true, false, true, "Projected Standings Report",
     &R::ProjectedStandingsTitle, &R::ProjectedStandingsOrientation, &R::ProjectedStandingsPageUsage},
    {C::Standings, "ST", "Configurable Standings", 3, A, 4, true, true, "configurablestandings", RC::Standings, true, false, true, "Configurable Standings Report",
     &R::ConfigurableStandingsTitle, &R::ConfigurableStandingsOrientation, &R::ConfigurableStandingsPageUsage},
    {C::PlayerListing, "PL", "Player Listing", 4, K, 5, true, true, "playerlisting", RC::None, true, false, true, "Player Listing Report", &R::PlayerListingTitle,
     &R::PlayerListingOrientation, &R::PlayerListingPageUsage},
    {C::PlayerPicks, "PP", "Player Picks", 5, K, 6, true, true, "playerpicks", RC::None, false, true, true, "Player Picks Report", &R::PlayerPicksTitle, nullptr,
     nullptr},
    {C::TournamentResults, "TR", "Tournament Results", 6, K, 7, true, false, "tournamentresults", RC::None, false, true, false, "Tournament Results Report",
     &R::TournamentResultsTitle, nullptr, nullptr},
    {C::ChampionsSummary, "SU", "Champions Summary", 7, K, 8, false, true, "championssummary", RC::None, true, false, false, "Champions Summary Report",
     &R::ChampionsSummaryTitle, &R::ChampionsSummaryOrientation, &R::ChampionsSummaryPageUsage},
    {C::TournamentScenarios, "F4", "Tournament Scenarios", 8, K, 9, false, true, "tournamentscenarios", RC::TournamentScenarios, true, false, true,
     "Tournament Scenarios Report", &R::TournamentScenariosTitle, &R::TournamentScenariosOrientation,
     &R::TournamentScenariosPageUsage},
    {C::TournamentHistory, "TH", "Tournament History", 9, K, 10, true, false, "tournamenthistory", RC::None, true, false, false, "Tournament History Report",
     &R::TournamentHistoryTitle, &R::TournamentHistoryOrientation, &R::TournamentHistoryPageUsage},
    {C::TournamentSummary, "TS", "Tournament Summary", 10, K, 11, true, true, "tournamentsummary", RC::PickDistribution, true, false, false, "Tournament Summary",
     &R::TournamentSummaryTitle, &R::TournamentSummaryOrientation, &R::TournamentSummaryPageUsage},
    {C::PlayerSummary, "PX", "Player Summary", 11, K, 12, true, true, "playersummary", RC::None, true, false, true, "Player Summary", &R::PlayerSummaryTitle,
     &R::PlayerSummaryOrientation, nullptr},
    {C::PlayerScenarios, "BF", "Player Scenarios", 12, K, 13, false, true, "playerscenarios", RC::BestFinish, true, false, true, "Player Scenarios Report",
     &R::PlayerScenariosTitle, &R::PlayerScenariosOrientation, &R::PlayerScenariosPageUsage},
    {C::TournamentRules, "RU", "Tournament Rules", 13, K, 14, true, false, "tournamentrules", RC::None, true, false, false, "Tournament Rules Report",
     &R::TournamentRulesTitle, &R::TournamentRulesOrientation, &R::TournamentRulesPageUsage},
    {C::TournamentPrizes, "PZ", "Tournament Prizes", 14, K, 15, true, false, "tournamentprizes", RC::None, true, false, false, "Tournament Prizes Report",
     &R::TournamentPrizesTitle, &R::TournamentPrizesOrientation, &R::TournamentPrizesPageUsage},
    {C::TournamentNews, "NW", "Tournament News", 15, K, 16, true, false, "tournamentnews", RC::None, true, false, false, "Tournament News Report",
     &R::TournamentNewsTitle, &R::TournamentNewsOrientation, &R::TournamentNewsPageUsage},
    {C::ReportPackage, "RP", "Report Package", 16, K, 0, true, false, "reportpackage", RC::None, true, false, false, "", &R::ReportPackageTitle,
     &R::ReportPackageOrientation, &R::ReportPackagePageUsage},
    {C::TournamentEntry, "TE", "", -1, K, 0, true, false, "tournamententry", RC::None, false, true, false, "", nullptr, nullptr, nullptr},
    {C::WebSite, "WS", "", -1, K, 0, true, false, "", RC::None, false, false, false, "", nullptr, nullptr, nullptr},
}};

std::span<const ReportCodeInfo> table = kCodes;

}  // namespace

std::span<const ReportCodeInfo> ReportCodeTable() { return table; }

ReportCodeTableSwap::ReportCodeTableSwap(std::span<const ReportCodeInfo> rows) : previous_(table) { table = rows; }

ReportCodeTableSwap::~ReportCodeTableSwap() { table = previous_; }

std::optional<ReportCode> ParseReportCode(std::string_view code) {
    for (const ReportCodeInfo& info : table)
        if (info.Code == code) return info.Id;
    return std::nullopt;
}

std::string_view ReportCodeText(ReportCode code) { return ReportFacts(code).Code; }

const ReportCodeInfo& ReportFacts(ReportCode code, StandingsKind standingsMode) {
    for (const ReportCodeInfo& info : table)
        if (info.Id == code && (code != ReportCode::Standings || info.StandingsMode == standingsMode)) return info;
    return table.back();  // not reached: every code has its row
}

bool IsTabularReport(ReportCode code) { return ReportFacts(code).Tabular; }

bool IsBracketReport(ReportCode code) { return ReportFacts(code).Bracket; }

bool IsPagedReport(ReportCode code) { return ReportFacts(code).Paged; }

std::optional<ReportCodeInfo> FindReportNumber(int reportNumber) {
    for (const ReportCodeInfo& info : table)
        if (reportNumber >= 0 && info.ReportNumber == reportNumber) return info;
    return std::nullopt;
}

std::optional<ReportCodeInfo> FindPackagePosition(int position) {
    for (const ReportCodeInfo& info : table)
        if (position > 0 && info.PackagePosition == position) return info;
    return std::nullopt;
}

Text<25>* ReportTitleField(ReportRecord& r, int reportNumber) {
    const auto info = FindReportNumber(reportNumber);
    return info ? &(r.*(info->TitleField)) : nullptr;
}

std::optional<std::string> ReportTitle(const ReportRecord& r, const ReportCodeInfo& info) {
    if (info.TitleField == nullptr) return std::nullopt;
    return (r.*(info.TitleField)).Trimmed();
}

int ReportPageUsage(const ReportRecord& r, ReportCode code, StandingsKind mode) {
    const ReportCodeInfo& info = ReportFacts(code, mode);
    return info.PageUsageField != nullptr ? r.*(info.PageUsageField) : 100;
}

std::string_view ReportPageBaseName(ReportCode code, StandingsKind mode) {
    const ReportCodeInfo& info = ReportFacts(code, mode);
    return info.ReportNumber >= 0 ? info.PageBaseName : std::string_view{};
}

std::string EntryPageFileName(std::string_view extension) {
    return std::string(ReportFacts(ReportCode::TournamentEntry).PageBaseName) + std::string(extension);
}

std::string EntryPageFileName(const ReportRecord& report) { return EntryPageFileName(report.WebExtension.Trimmed()); }

}  // namespace zb
