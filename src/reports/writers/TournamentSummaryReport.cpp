/*
 * Builds a single grid page in one pass: headings and export columns first, then a row for each
 * named team that is not a bye. Field numbers tie the layout to the data, field 1 being the team
 * name and fields 2 to 7 the pick counts of rounds 1 to 6. A cancel before the page begins, or a
 * sink call that returns false, ends the run without a message, while an exception is reported and
 * sets CancelFlag to Stopped.
 */
#include "reports/writers/TournamentSummaryReport.h"

#include <exception>

#include "model/Errors.h"
#include "reports/export/ExportFormat.h"
#include "model/ReportCodes.h"
#include "reports/writers/ReportGrid.h"
#include "scoring/StandingsDisplay.h"
#include "model/Byes.h"

namespace zb {

void TournamentSummaryWriter::Write(ReportContext& c) {
    try {
        const SetupRecord& s = c.pool.Setup;
        const ReportRecord& r = c.pool.Report;
        const PickDistribution& d = c.data.distribution;

        std::vector<std::string> headings{"Team Name"};
        for (std::size_t a = 0; a < 6; ++a) headings.push_back(s.RoundName[a].Trimmed());
        c.run.ReportPageNumber = kSinglePage;
        if (!c.sink.PrepareFolder(ReportFacts(ReportCode::TournamentSummary).PageBaseName)) return;

        ReportPage page;
        page.Code = ReportCode::TournamentSummary;
        page.FileName = ReportPageFileName(ReportFacts(ReportCode::TournamentSummary).PageBaseName, 1, r);
        page.Columns = GridColumns(r.TournamentSummaryFieldOrder, r.TournamentSummaryFieldWidth,
                                   r.TournamentSummaryFieldAlign, headings);
        page.ExportElement = "SUMMARY";
        page.ExportColumns.push_back(ExportField("Team Name", "TEAM_NAME", 20, true));
        // The export order is fixed, name and then rounds 1 to 6. The ExportValues pushed for a
        // row must follow it, whatever order the page layout gives its columns.
        for (std::size_t a = 0; a < 6; ++a)
            page.ExportColumns.push_back(
                ExportField(s.RoundName[a].RTrimmed(), "ROUND" + std::to_string(a + 1), 5, false));
        if (c.Cancelled() || !c.sink.BeginPage(page)) return;

        for (const int slot : SortTournamentSummary(d, r.SummarySort)) {
            const auto t = static_cast<std::size_t>(slot);
            const std::string name = d.DistributionTeamNames[t].Trimmed();
            // Byes and lines without a team are no teams of the tournament.
            if (name.empty() || IsByeName(d.DistributionTeamNames[t].View())) continue;
            ReportRow row;
            for (const ReportColumn& column : page.Columns) {
                const auto field = static_cast<std::size_t>(column.Field);
                // Field n above 1 shows round n - 1, so field 4 reads RoundPickCounts[3], the
                // count of round 3.
                row.Cells.push_back({field == 1 ? name : std::to_string(d.RoundPickCounts[field - 1][t]), {}});
            }
            row.ExportValues.push_back(d.DistributionTeamNames[t].Str());
            for (std::size_t a = 1; a <= 6; ++a) row.ExportValues.push_back(RightAligned(d.RoundPickCounts[a][t], 5));
            if (!c.sink.Row(page, row)) return;
        }
        c.sink.EndPage(page);
    } catch (const std::exception& e) {
        c.messages.ShowInfoMessage(FailureText("An error occurred trying to print the Tournament Summary.", FailureOf(e)));
        c.flags.CancelFlag = CancelState::Stopped;
    }
}

}  // namespace zb
