/*
 * Ties each row number of the orientation window to a caption and a one-letter field of the report
 * record through a single table. Loading, storing and single-row access go through that table, and
 * the landscape flags of a choice use the same row number as their index. The default values come
 * from running the normal report reset on a scratch record and loading that.
 */
#include "reports/framework/PageOrientation.h"

#include "model/ReportDefaults.h"

namespace zb {

namespace {

// The field is a pointer to member, so the one table serves a const record when loading and a
// writable one when storing.
struct Row {
    std::string_view caption;
    Text<1> ReportRecord::*field;
};

// A row's place here is its number for callers, so moving a row moves its caption, field and flag
// together. With fewer entries than kOrientationRows the rest would hold null member pointers;
// with more it does not compile.
constexpr std::array<Row, kOrientationRows> kRows{{
    {"Dual Sided Brackets:", &ReportRecord::DualSidedBracketsOrientation},
    {"Single Sided Brackets:", &ReportRecord::SingleSidedBracketsOrientation},
    {"Current Standings:", &ReportRecord::CurrentStandingsOrientation},
    {"Projected Standings:", &ReportRecord::ProjectedStandingsOrientation},
    {"Configurable Standings:", &ReportRecord::ConfigurableStandingsOrientation},
    {"Player Listing:", &ReportRecord::PlayerListingOrientation},
    {"Champions Summary:", &ReportRecord::ChampionsSummaryOrientation},
    {"Tournament Scenarios:", &ReportRecord::TournamentScenariosOrientation},
    {"Tournament History:", &ReportRecord::TournamentHistoryOrientation},
    {"Tournament Summary:", &ReportRecord::TournamentSummaryOrientation},
    {"Player Summary:", &ReportRecord::PlayerSummaryOrientation},
    {"Player Scenarios:", &ReportRecord::PlayerScenariosOrientation},
    {"Tournament Rules:", &ReportRecord::TournamentRulesOrientation},
    {"Tournament Prizes:", &ReportRecord::TournamentPrizesOrientation},
    {"Tournament News:", &ReportRecord::TournamentNewsOrientation},
    {"Report Package:", &ReportRecord::ReportPackageOrientation},
}};

// at() throws std::out_of_range outside 0-15; a negative row turns into a huge index by the cast
// and throws too.
const Row& RowAt(int row) { return kRows.at(static_cast<std::size_t>(row)); }

}  // namespace

std::string_view OrientationRowCaption(int row) { return RowAt(row).caption; }

Text<1>& OrientationRowField(ReportRecord& report, int row) { return report.*(RowAt(row).field); }

PageOrientationChoice LoadPageOrientation(const ReportRecord& report) {
    PageOrientationChoice c;
    c.reportSpecific = report.OrientationMode.Is('R');
    for (int i = 0; i < kOrientationRows; ++i) {
        c.landscape[static_cast<std::size_t>(i)] = (report.*(RowAt(i).field)).Is('L');
    }
    return c;
}

// Works on a record of its own, so the pool's report settings stay as they are until the choice is
// stored.
PageOrientationChoice DefaultPageOrientation(const SetupRecord& setup) {
    ReportRecord fresh;
    ResetReportDefaults(fresh, setup);
    return LoadPageOrientation(fresh);
}

void StorePageOrientation(ReportRecord& report, const PageOrientationChoice& choice) {
    // "P" here means following the page setup, while "P" in a row below means not landscape.
    report.OrientationMode = choice.reportSpecific ? "R" : "P";
    for (int i = 0; i < kOrientationRows; ++i) {
        OrientationRowField(report, i) = choice.landscape[static_cast<std::size_t>(i)] ? "L" : "P";
    }
}

}  // namespace zb
