/*
 * Loads the past tournaments from the template's history file and writes them as one page, walking
 * the entries from the last to the first. HistoryCells turns an entry into six texts in a fixed
 * order; the page picks from them by column, while the export takes them as they are.
 * ExportColumns must therefore list its fields in the same order as HistoryCells.
 */
#include "reports/writers/HistoryReport.h"

#include <exception>

#include "model/Errors.h"
#include "reports/export/ExportFieldList.h"
#include "reports/export/ExportFormat.h"
#include "reports/writers/ReportGrid.h"
#include "model/ReportCodes.h"

namespace zb {

namespace {


// HistoryExportFields must supply at least six captions, in the order used here.
std::vector<ReportColumn> ExportColumns() {
    const std::vector<std::string> captions = HistoryExportFields();
    return {ExportField(captions[0], "YEAR", 4, false),     ExportField(captions[1], "CHAMPION", 20, true),
            ExportField(captions[2], "COACH", 30, true),    ExportField(captions[3], "SCORE", 7, true),
            ExportField(captions[4], "RUNNERUP", 20, true), ExportField(captions[5], "MVP_TEAM", 47, true)};
}

}  // namespace

// The entry number is the array index itself and runs from 1 to HistoryCount. Scores of 78 and 70
// become "78-70". The MVP is followed by a comma and the team, except that "None Selected" stands
// alone.
std::vector<std::string> HistoryCells(const TournamentHistory& h, int entry) {
    const auto i = static_cast<std::size_t>(entry);
    const std::string mvp = h.HistoryMvp[i].Trimmed();
    return {h.HistoryYear[i].Str(),
            h.HistoryChampion[i].Str(),
            h.HistoryCoach[i].Str(),
            h.HistoryWinnerScore[i].Trimmed() + "-" + h.HistoryLoserScore[i].Trimmed(),
            h.HistoryRunnerUp[i].Str(),
            mvp == "None Selected" ? mvp : mvp + ", " + h.HistoryMvpTeam[i].Trimmed()};
}

void HistoryReportWriter::Write(ReportContext& c) {
    try {
        const ReportRecord& r = c.pool.Report;
        TournamentHistory history;
        // A template that names no history file skips the load, and the page is still written.
        if (!c.pool.Template.HistoryFile.empty())
            LoadHistory(history, ProgramFolder, c.pool.Template.HistoryFile, c.messages);

        c.run.ReportPageNumber = kSinglePage;
        if (!c.sink.PrepareFolder(ReportFacts(ReportCode::TournamentHistory).PageBaseName)) return;
        ReportPage page;
        page.Code = ReportCode::TournamentHistory;
        page.FileName = ReportPageFileName(ReportFacts(ReportCode::TournamentHistory).PageBaseName, 1, r);
        page.Columns = GridColumns(r.TournamentHistoryFieldOrder, r.TournamentHistoryFieldWidth,
                                   r.TournamentHistoryFieldAlign,
                                   {"Year", "Champion", "Coach", "Score", "Runner-Up", "MVP, Team"});
        page.ExportElement = "HISTORY";
        page.ExportColumns = ExportColumns();
        if (c.Cancelled() || !c.sink.BeginPage(page)) return;
        // The last line of the file is the latest year.
        for (int entry = history.HistoryCount; entry >= 1; --entry) {
            const std::vector<std::string> cells = HistoryCells(history, entry);
            ReportRow row;
            // Field counts from 1 and cells from 0, hence the minus 1: a column with Field 4 shows
            // the score.
            for (const ReportColumn& column : page.Columns)
                row.Cells.push_back({std::string(Trim(cells[static_cast<std::size_t>(column.Field - 1)])), {}});
            row.ExportValues = cells;
            // A false from the sink ends the report here, and EndPage is not called.
            if (!c.sink.Row(page, row)) return;
        }
        c.sink.EndPage(page);
    } catch (const ZbError& e) {
        // A ZbError brings its own failure details; the handler below has only the exception's
        // text and passes 0 beside it.
        c.messages.ShowInfoMessage(
            FailureText("An error occurred trying to print the Tournament History.", e.AsFailure()));
        c.flags.CancelFlag = CancelState::Stopped;
    } catch (const std::exception& e) {
        c.messages.ShowInfoMessage(
            FailureText("An error occurred trying to print the Tournament History.", {0, e.what()}));
        c.flags.CancelFlag = CancelState::Stopped;
    }
}

}  // namespace zb
