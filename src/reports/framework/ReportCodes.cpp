#include "reports/framework/ReportCodes.h"

#include <array>

namespace zb {

namespace {

using RC = ReportCalculation;

constexpr std::array<ReportCodeInfo, 19> kCodes{{
    {"PS", 0, "tournamentpicksheet", RC::None, false, true},
    {"ST", 1, "currentstandings", RC::Standings, true, false},
    {"ST", 2, "projectedstandings", RC::Standings, true, false},
    {"ST", 3, "configurablestandings", RC::Standings, true, false},
    {"PL", 4, "playerlisting", RC::None, true, false},
    {"PP", 5, "playerpicks", RC::None, false, true},
    {"TR", 6, "tournamentresults", RC::None, false, true},
    {"SU", 7, "championssummary", RC::None, true, false},
    {"F4", 8, "tournamentscenarios", RC::TournamentScenarios, true, false},
    {"TH", 9, "tournamenthistory", RC::None, true, false},
    {"TS", 10, "tournamentsummary", RC::PickDistribution, true, false},
    {"PX", 11, "playersummary", RC::None, true, false},
    {"BF", 12, "playerscenarios", RC::BestFinish, true, false},
    {"RU", 13, "tournamentrules", RC::None, true, false},
    {"PZ", 14, "tournamentprizes", RC::None, true, false},
    {"NW", 15, "tournamentnews", RC::None, true, false},
    {"RP", 16, "reportpackage", RC::None, true, false},
    {"TE", -1, "tournamententry", RC::None, false, true},
    {"WS", -1, "", RC::None, false, false},
}};

}  // namespace

std::optional<ReportCodeInfo> FindReportCode(std::string_view code, StandingsKind standingsMode) {
    if (code == "ST") return kCodes[standingsMode == StandingsKind::Current ? 1 : standingsMode == StandingsKind::Projected ? 2 : 3];
    for (const ReportCodeInfo& info : kCodes)
        if (info.Code == code) return info;
    return std::nullopt;
}

Text<25>* ReportTitleField(ReportRecord& r, int reportNumber) {
    switch (reportNumber) {
        case 0: return &r.PickSheetTitle;
        case 1: return &r.CurrentStandingsTitle;
        case 2: return &r.ProjectedStandingsTitle;
        case 3: return &r.ConfigurableStandingsTitle;
        case 4: return &r.PlayerListingTitle;
        case 5: return &r.PlayerPicksTitle;
        case 6: return &r.TournamentResultsTitle;
        case 7: return &r.ChampionsSummaryTitle;
        case 8: return &r.TournamentScenariosTitle;
        case 9: return &r.TournamentHistoryTitle;
        case 10: return &r.TournamentSummaryTitle;
        case 11: return &r.PlayerSummaryTitle;
        case 12: return &r.PlayerScenariosTitle;
        case 13: return &r.TournamentRulesTitle;
        case 14: return &r.TournamentPrizesTitle;
        case 15: return &r.TournamentNewsTitle;
        case 16: return &r.ReportPackageTitle;
        default: return nullptr;
    }
}

std::optional<std::string> ReportTitle(const ReportRecord& r, const ReportCodeInfo& info) {
    const Text<25>* field = ReportTitleField(const_cast<ReportRecord&>(r), info.ReportNumber);
    if (field == nullptr) return std::nullopt;
    return field->Trimmed();
}

std::optional<PaperOrientation> ReportOrientation(const ReportRecord& r, const ReportCodeInfo& info, bool paperOutput) {
    const Text<1>* field = nullptr;
    if (info.Bracket && info.ReportNumber >= 0) {
        const Text<1>& style = paperOutput ? r.PaperBracketStyle : r.WebBracketStyle;
        field = style.Is('S') ? &r.SingleSidedBracketsOrientation : &r.DualSidedBracketsOrientation;
    } else {
        switch (info.ReportNumber) {
            case 1: field = &r.CurrentStandingsOrientation; break;
            case 2: field = &r.ProjectedStandingsOrientation; break;
            case 3: field = &r.ConfigurableStandingsOrientation; break;
            case 4: field = &r.PlayerListingOrientation; break;
            case 7: field = &r.ChampionsSummaryOrientation; break;
            case 8: field = &r.TournamentScenariosOrientation; break;
            case 9: field = &r.TournamentHistoryOrientation; break;
            case 10: field = &r.TournamentSummaryOrientation; break;
            case 11: field = &r.PlayerSummaryOrientation; break;
            case 12: field = &r.PlayerScenariosOrientation; break;
            case 13: field = &r.TournamentRulesOrientation; break;
            case 14: field = &r.TournamentPrizesOrientation; break;
            case 15: field = &r.TournamentNewsOrientation; break;
            case 16: field = &r.ReportPackageOrientation; break;
            default: return std::nullopt;
        }
    }
    return field->Is('L') ? PaperOrientation::Landscape : PaperOrientation::Portrait;
}

int ReportPageUsage(const ReportRecord& r, std::string_view code, StandingsKind mode) {
    if (code == "PL") return r.PlayerListingPageUsage;
    if (code == "BF") return r.PlayerScenariosPageUsage;
    if (code == "ST")
        return mode == StandingsKind::Current ? r.CurrentStandingsPageUsage
               : mode == StandingsKind::Projected ? r.ProjectedStandingsPageUsage
                             : r.ConfigurableStandingsPageUsage;
    if (code == "F4") return r.TournamentScenariosPageUsage;
    if (code == "TS") return r.TournamentSummaryPageUsage;
    if (code == "SU") return r.ChampionsSummaryPageUsage;
    if (code == "TH") return r.TournamentHistoryPageUsage;
    if (code == "RU") return r.TournamentRulesPageUsage;
    if (code == "PZ") return r.TournamentPrizesPageUsage;
    if (code == "NW") return r.TournamentNewsPageUsage;
    if (code == "RP") return r.ReportPackagePageUsage;
    return 100;
}

}  // namespace zb
