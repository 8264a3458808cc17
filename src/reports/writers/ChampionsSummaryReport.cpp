/*
 * Writes the champions summary as a single page, with one row per team in the summary: its name
 * and how often it was picked. The picks are counted first, then the page is described, opened,
 * filled and closed through the sink. The sink can stop the report while the folder is prepared,
 * the page is opened or a row is written by returning false; the method then leaves without
 * closing the page.
 */
#include "reports/writers/ChampionsSummaryReport.h"

#include <exception>

#include "model/Errors.h"
#include "reports/export/ExportFormat.h"
#include "reports/writers/ReportGrid.h"
#include "scoring/ChampionsSummary.h"
#include "model/ReportCodes.h"

namespace zb {

void ChampionsSummaryWriter::Write(ReportContext& c) {
    try {
        const ReportRecord& r = c.pool.Report;
        // Counted from the picks as they are now, so the report never shows
        // an older count than the pool.
        TeamTally tally;
        ChampionsSummary summary;
        CalculateChampionsSummary(c.pool, tally, summary);

        c.run.ReportPageNumber = kSinglePage;
        if (!c.sink.PrepareFolder(ReportFacts(ReportCode::ChampionsSummary).PageBaseName)) return;
        ReportPage page;
        page.Code = ReportCode::ChampionsSummary;
        page.FileName = ReportPageFileName(ReportFacts(ReportCode::ChampionsSummary).PageBaseName, 1, r);
        page.Columns = GridColumns(r.ChampionsSummaryFieldOrder, r.ChampionsSummaryFieldWidth,
                                   r.ChampionsSummaryFieldAlign, {"Team Name", "# Times Picked"});
        page.ExportElement = "SUMMARY";
        page.ExportColumns = {ExportField("Team Name", "TEAM_NAME", 20, true),
                              ExportField("# Times Picked", "TIMES_PICKED", 5, true)};
        if (c.Cancelled() || !c.sink.BeginPage(page)) return;

        for (int k = 0; k < summary.SummaryTeamCount; ++k) {
            const auto i = static_cast<std::size_t>(k);
            const std::string name = summary.SummaryTeamNames[i].Trimmed();
            const std::string picks(Trim(summary.SummaryPickTexts[i]));
            ReportRow row;
            // Cells follow page.Columns, which is built from the stored field order, so Field
            // decides the text: 1 is the team name, anything else the count.
            for (const ReportColumn& column : page.Columns) row.Cells.push_back({column.Field == 1 ? name : picks, {}});
            // Export values keep the order of ExportColumns, name then count, however the page
            // columns are arranged.
            row.ExportValues = {summary.SummaryTeamNames[i].Str(), summary.SummaryPickTexts[i]};
            if (!c.sink.Row(page, row)) return;
        }
        // Nobody picked a champion: the first column says so;
        // paper and the export show nothing.
        if (summary.SummaryTeamCount == 0 && !c.run.PaperOutput) {
            ReportRow none;
            // Tests the position and not Field, so the text lands in the first column in any
            // column order.
            for (std::size_t i = 0; i < page.Columns.size(); ++i) none.Cells.push_back({i == 0 ? "(None)" : "", {}});
            if (!c.sink.Row(page, none)) return;
        }
        c.sink.EndPage(page);
    } catch (const std::exception& e) {
        c.messages.ShowInfoMessage(FailureText("An error occurred trying to print the Champions Summary.", FailureOf(e)));
        c.flags.CancelFlag = CancelState::Stopped;
    }
}

}  // namespace zb
