/*
 * Keeps one constant table of report facts and answers lookups on it by two-letter text, by code
 * and standings kind, by report number or by package position. The lookups scan ReportCodeTable()
 * from the front and the first match wins, which matters where rows share a code. The helpers pick
 * a row and read one field of it; those for titles and page usage apply the row's member pointer
 * to a ReportRecord, so no switch over the codes is needed. The last functions check a web page
 * extension and build the entry page's file name. Nothing is kept between calls, so no call order
 * is needed.
 */
#include "model/ReportCodes.h"

#include <array>

#include "model/Text.h"

namespace zb {

namespace {

using RC = ReportCalculation;
using C = ReportCode;
using R = ReportRecord;
// Only two of the three kinds need a short name, as a row that leaves StandingsMode out is
// Current.
constexpr StandingsKind P = StandingsKind::Projected, A = StandingsKind::Configurable;

// The size must equal the number of rows. One too large would add a default row at the end, with
// Id PickSheet and no text, which ReportFacts would then use as its fallback. The initialisers
// must follow the field order of ReportCodeInfo. For reports 0 to 15 the package position is the
// report number plus one.
constexpr std::array<ReportCodeInfo, 19> kCodes{{
    {.Id = C::PickSheet, .Code = "PS", .DisplayName = "Tournament Pick Sheet", .ReportNumber = 0,
     .PackagePosition = 1, .RoundByRound = true, .PageBaseName = "tournamentpicksheet", .Bracket = true,
     .ExportObjectName = "Tournament Pick Sheet Report", .TitleField = &R::PickSheetTitle},
    {.Id = C::Standings, .Code = "ST", .DisplayName = "Current Standings", .ReportNumber = 1, .PackagePosition = 2,
     .RoundByRound = true, .NeedsPlayers = true, .PageBaseName = "currentstandings", .Calculation = RC::Standings,
     .Tabular = true, .Paged = true, .ExportObjectName = "Current Standings Report",
     .TitleField = &R::CurrentStandingsTitle, .OrientationField = &R::CurrentStandingsOrientation,
     .PageUsageField = &R::CurrentStandingsPageUsage},
    {.Id = C::Standings, .Code = "ST", .DisplayName = "Projected Standings", .ReportNumber = 2, .StandingsMode = P,
     .PackagePosition = 3, .RoundByRound = true, .NeedsPlayers = true, .PageBaseName = "projectedstandings",
     .Calculation = RC::Standings, .Tabular = true, .Paged = true, .ExportObjectName = "Projected Standings Report",
     .TitleField = &R::ProjectedStandingsTitle, .OrientationField = &R::ProjectedStandingsOrientation,
     .PageUsageField = &R::ProjectedStandingsPageUsage},
    {.Id = C::Standings, .Code = "ST", .DisplayName = "Configurable Standings", .ReportNumber = 3,
     .StandingsMode = A, .PackagePosition = 4, .RoundByRound = true, .NeedsPlayers = true,
     .PageBaseName = "configurablestandings", .Calculation = RC::Standings, .Tabular = true, .Paged = true,
     .ExportObjectName = "Configurable Standings Report", .TitleField = &R::ConfigurableStandingsTitle,
     .OrientationField = &R::ConfigurableStandingsOrientation, .PageUsageField = &R::ConfigurableStandingsPageUsage},
    {.Id = C::PlayerListing, .Code = "PL", .DisplayName = "Player Listing", .ReportNumber = 4, .PackagePosition = 5,
     .RoundByRound = true, .NeedsPlayers = true, .PageBaseName = "playerlisting", .Tabular = true, .Paged = true,
     .ExportObjectName = "Player Listing Report", .TitleField = &R::PlayerListingTitle,
     .OrientationField = &R::PlayerListingOrientation, .PageUsageField = &R::PlayerListingPageUsage},
    {.Id = C::PlayerPicks, .Code = "PP", .DisplayName = "Player Picks", .ReportNumber = 5, .PackagePosition = 6,
     .RoundByRound = true, .NeedsPlayers = true, .PageBaseName = "playerpicks", .Bracket = true, .Paged = true,
     .ExportObjectName = "Player Picks Report", .TitleField = &R::PlayerPicksTitle},
    {.Id = C::TournamentResults, .Code = "TR", .DisplayName = "Tournament Results", .ReportNumber = 6,
     .PackagePosition = 7, .RoundByRound = true, .PageBaseName = "tournamentresults", .Bracket = true,
     .ExportObjectName = "Tournament Results Report", .TitleField = &R::TournamentResultsTitle},
    {.Id = C::ChampionsSummary, .Code = "SU", .DisplayName = "Champions Summary", .ReportNumber = 7,
     .PackagePosition = 8, .NeedsPlayers = true, .PageBaseName = "championssummary", .Tabular = true,
     .ExportObjectName = "Champions Summary Report", .TitleField = &R::ChampionsSummaryTitle,
     .OrientationField = &R::ChampionsSummaryOrientation, .PageUsageField = &R::ChampionsSummaryPageUsage},
    {.Id = C::TournamentScenarios, .Code = "F4", .DisplayName = "Tournament Scenarios", .ReportNumber = 8,
     .PackagePosition = 9, .NeedsPlayers = true, .PageBaseName = "tournamentscenarios",
     .Calculation = RC::TournamentScenarios, .Tabular = true, .Paged = true,
     .ExportObjectName = "Tournament Scenarios Report", .TitleField = &R::TournamentScenariosTitle,
     .OrientationField = &R::TournamentScenariosOrientation, .PageUsageField = &R::TournamentScenariosPageUsage},
    {.Id = C::TournamentHistory, .Code = "TH", .DisplayName = "Tournament History", .ReportNumber = 9,
     .PackagePosition = 10, .RoundByRound = true, .PageBaseName = "tournamenthistory", .Tabular = true,
     .ExportObjectName = "Tournament History Report", .TitleField = &R::TournamentHistoryTitle,
     .OrientationField = &R::TournamentHistoryOrientation, .PageUsageField = &R::TournamentHistoryPageUsage},
    {.Id = C::TournamentSummary, .Code = "TS", .DisplayName = "Tournament Summary", .ReportNumber = 10,
     .PackagePosition = 11, .RoundByRound = true, .NeedsPlayers = true, .PageBaseName = "tournamentsummary",
     .Calculation = RC::PickDistribution, .Tabular = true, .ExportObjectName = "Tournament Summary",
     .TitleField = &R::TournamentSummaryTitle, .OrientationField = &R::TournamentSummaryOrientation,
     .PageUsageField = &R::TournamentSummaryPageUsage},
    {.Id = C::PlayerSummary, .Code = "PX", .DisplayName = "Player Summary", .ReportNumber = 11,
     .PackagePosition = 12, .RoundByRound = true, .NeedsPlayers = true, .PageBaseName = "playersummary",
     .Tabular = true, .Paged = true, .ExportObjectName = "Player Summary", .TitleField = &R::PlayerSummaryTitle,
     .OrientationField = &R::PlayerSummaryOrientation},
    {.Id = C::PlayerScenarios, .Code = "BF", .DisplayName = "Player Scenarios", .ReportNumber = 12,
     .PackagePosition = 13, .NeedsPlayers = true, .PageBaseName = "playerscenarios", .Calculation = RC::BestFinish,
     .Tabular = true, .Paged = true, .ExportObjectName = "Player Scenarios Report",
     .TitleField = &R::PlayerScenariosTitle, .OrientationField = &R::PlayerScenariosOrientation,
     .PageUsageField = &R::PlayerScenariosPageUsage},
    {.Id = C::TournamentRules, .Code = "RU", .DisplayName = "Tournament Rules", .ReportNumber = 13,
     .PackagePosition = 14, .RoundByRound = true, .PageBaseName = "tournamentrules", .Tabular = true,
     .ExportObjectName = "Tournament Rules Report", .TitleField = &R::TournamentRulesTitle,
     .OrientationField = &R::TournamentRulesOrientation, .PageUsageField = &R::TournamentRulesPageUsage},
    {.Id = C::TournamentPrizes, .Code = "PZ", .DisplayName = "Tournament Prizes", .ReportNumber = 14,
     .PackagePosition = 15, .RoundByRound = true, .PageBaseName = "tournamentprizes", .Tabular = true,
     .ExportObjectName = "Tournament Prizes Report", .TitleField = &R::TournamentPrizesTitle,
     .OrientationField = &R::TournamentPrizesOrientation, .PageUsageField = &R::TournamentPrizesPageUsage},
    {.Id = C::TournamentNews, .Code = "NW", .DisplayName = "Tournament News", .ReportNumber = 15,
     .PackagePosition = 16, .RoundByRound = true, .PageBaseName = "tournamentnews", .Tabular = true,
     .ExportObjectName = "Tournament News Report", .TitleField = &R::TournamentNewsTitle,
     .OrientationField = &R::TournamentNewsOrientation, .PageUsageField = &R::TournamentNewsPageUsage},
    {.Id = C::ReportPackage, .Code = "RP", .DisplayName = "Report Package", .ReportNumber = 16, .RoundByRound = true,
     .PageBaseName = "reportpackage", .Tabular = true, .TitleField = &R::ReportPackageTitle,
     .OrientationField = &R::ReportPackageOrientation, .PageUsageField = &R::ReportPackagePageUsage},
    {.Id = C::TournamentEntry, .Code = "TE", .RoundByRound = true, .PageBaseName = "tournamententry", .Bracket = true},
    {.Id = C::WebSite, .Code = "WS", .RoundByRound = true},
}};

}  // namespace

// Stays outside the weak function, so these rows can still be reached when another ReportCodeTable
// is linked. The array is static, so the span stays valid for the whole run.
std::span<const ReportCodeInfo> ReportCodeRows() { return kCodes; }

// Weak, so that the tests' support library can link a table it can change;
// the program has no other.
[[gnu::weak]] std::span<const ReportCodeInfo> ReportCodeTable() { return kCodes; }

// The compare is exact: "st" or "ST " gives nullopt. "ST" stands in three rows with the same Id,
// so the first one is enough, but the result doesn't say which standings are meant; a caller has
// to carry the StandingsKind separately.
std::optional<ReportCode> ParseReportCode(std::string_view code) {
    for (const ReportCodeInfo& info : ReportCodeTable())
        if (info.Code == code) return info.Id;
    return std::nullopt;
}

// Leaving out the standings mode does no harm here, as the three standings rows share the text
// "ST".
std::string_view ReportCodeText(ReportCode code) { return ReportFacts(code).Code; }

// Gives a reference into the table and not a copy, so it is valid as long as the table is.
const ReportCodeInfo& ReportFacts(ReportCode code, StandingsKind standingsMode) {
    const std::span<const ReportCodeInfo> table = ReportCodeTable();
    // The mode is compared for Standings alone. PlayerListing asked for with Projected still finds
    // its row, though that row's mode is Current; comparing the mode for every code would miss it.
    for (const ReportCodeInfo& info : table)
        if (info.Id == code && (code != ReportCode::Standings || info.StandingsMode == standingsMode)) return info;
    // A reference can't say "none", so some row has to be returned. The table must therefore never
    // be empty, as back() needs at least one row.
    return table.back();  // not reached: every code has its row
}

// These three questions take no standings mode and so read the Current row for ST. That holds as
// long as the three ST rows agree on Tabular, Bracket and Paged.
bool IsTabularReport(ReportCode code) { return ReportFacts(code).Tabular; }

// The answers don't exclude each other: PlayerPicks is both bracket and paged, and WebSite is none
// of the three.
bool IsBracketReport(ReportCode code) { return ReportFacts(code).Bracket; }

bool IsPagedReport(ReportCode code) { return ReportFacts(code).Paged; }

// Returns a copy of the row, with nullopt for an unknown number. The test for >= 0 is needed
// because TE and WS carry -1: without it, -1 would find the TE row.
std::optional<ReportCodeInfo> FindReportNumber(int reportNumber) {
    for (const ReportCodeInfo& info : ReportCodeTable())
        if (reportNumber >= 0 && info.ReportNumber == reportNumber) return info;
    return std::nullopt;
}

// Position 0 means "not in the package" and is shared by RP, TE and WS, so without the test for >
// 0 a request for 0 would give the RP row. Position 3 gives an ST row, whose StandingsMode must be
// used with its Id to get Projected Standings.
std::optional<ReportCodeInfo> FindPackagePosition(int position) {
    for (const ReportCodeInfo& info : ReportCodeTable())
        if (position > 0 && info.PackagePosition == position) return info;
    return std::nullopt;
}

// The pointer leads into the caller's record, so writing through it changes that record, and it
// must not outlive it. Number 2, for example, gives the address of r.ProjectedStandingsTitle.
// TitleField is used without a null test, so every row with a report number must set one.
Text<25>* ReportTitleField(ReportRecord& r, int reportNumber) {
    const auto info = FindReportNumber(reportNumber);
    return info ? &(r.*(info->TitleField)) : nullptr;
}

// Takes any row, TE and WS included, so the null test must come before the member pointer is
// applied. A blank title is still a value; nullopt means only that the report has no title field.
std::optional<std::string> ReportTitle(const ReportRecord& r, const ReportCodeInfo& info) {
    if (info.TitleField == nullptr) return std::nullopt;
    return (r.*(info.TitleField)).Trimmed();
}

// The record's number is passed on unchecked. The player summary is tabular but has no usage
// field, so it gets 100 like the bracket reports.
int ReportPageUsage(const ReportRecord& r, ReportCode code, StandingsKind mode) {
    const ReportCodeInfo& info = ReportFacts(code, mode);
    return info.PageUsageField != nullptr ? r.*(info.PageUsageField) : 100;
}

// The test is on the report number, not on the name: TE does have a base name, yet gives "" here.
// EntryPageFileName reads that name straight from the row.
std::string_view ReportPageBaseName(ReportCode code, StandingsKind mode) {
    const ReportCodeInfo& info = ReportFacts(code, mode);
    return info.ReportNumber >= 0 ? info.PageBaseName : std::string_view{};
}

// Doesn't look at info.RoundByRound, so the caller must have found it false first.
std::string RoundByRoundNotice(const ReportCodeInfo& info) {
    return "The " + std::string(info.DisplayName) + " report is not available for Round-by-Round tournaments.";
}

// The whole text must match, dot included: ".HTML" passes, while "html", "" and ".html.txt" don't.
bool IsWebPageExtension(std::string_view extension) {
    for (std::string_view allowed : {".htm", ".html", ".shtml", ".xhtml", ".php", ".asp", ".aspx", ".jsp"})
        if (EqualsNoCase(extension, allowed)) return true;
    return false;
}

// Quotes the extension just as it was passed in, untrimmed.
Failure BadPageExtension(std::string_view extension) {
    return {static_cast<int>(ErrorNumber::BadFileName),
            "The page extension \"" + std::string(extension) + "\" is not a web page extension."};
}

// The check comes before the join, so only a listed extension gets into a file name. The letter
// case is kept: ".HTML" gives "tournamententry.HTML".
std::optional<std::string> EntryPageFileName(std::string_view extension) {
    if (!IsWebPageExtension(extension)) return std::nullopt;
    return std::string(ReportFacts(ReportCode::TournamentEntry).PageBaseName) + std::string(extension);
}

// The check compares the whole text, so blanks around the record's extension have to go first.
std::optional<std::string> EntryPageFileName(const ReportRecord& report) {
    return EntryPageFileName(report.WebExtension.Trimmed());
}

// Never fails, so a message has a name to show: ".exe" gives plain "tournamententry".
std::string EntryPageShownName(std::string_view extension) {
    return EntryPageFileName(extension).value_or(std::string(ReportFacts(ReportCode::TournamentEntry).PageBaseName));
}

}  // namespace zb
