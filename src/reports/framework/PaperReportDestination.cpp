#include "reports/framework/PaperReportDestination.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "model/Text.h"
#include "reports/writers/PageFooter.h"

namespace zb {

namespace {

// A column width as the writers give it ("26"); anything else is no width.
double WidthPercent(const std::string& width) {
    const std::string text(Trim(width));
    if (text.empty()) return 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !(v > 0)) return 0;
    return v > 100 ? 100 : v;
}

// Field 0 means "no column here" to the paper headings; a column the writer
// did not number still stands.
constexpr int kUnnumberedField = -1;

}  // namespace

PaperAlign ColumnAlignment(std::string_view align) {
    const std::string_view a = Trim(align);
    if (a == "Center") return PaperAlign::Center;
    if (a == "Right") return PaperAlign::Right;
    return PaperAlign::Left;
}

PaperReportDestination::PaperReportDestination(PaperReport& paper, PaperOutput& output, Pool& pool, RunFlags& flags)
    : paper_(paper), output_(output), pool_(pool), flags_(flags) {}

PaperHeadingColumn PaperReportDestination::PageColumns::HeadingColumn(ReportCode, int position) {
    if (page == nullptr || position < 1 || static_cast<std::size_t>(position) > page->Columns.size()) return {};
    const ReportColumn& c = page->Columns[static_cast<std::size_t>(position - 1)];
    return {c.Field != 0 ? c.Field : kUnnumberedField, WidthPercent(c.Width), c.Heading};
}

std::vector<std::string> PaperReportDestination::PageColumns::SummaryPagePlayerIds() {
    std::vector<std::string> ids;
    if (page == nullptr) return ids;
    for (std::size_t i = 1; i < page->Columns.size(); ++i) ids.push_back(page->Columns[i].Heading);
    return ids;
}

void PaperReportDestination::SelectPdfFile(ReportRun& run) {
    output_.ReportFileCancelled = false;
    output_.SelectPdfFile();
    run.ReportFileCancelled = output_.ReportFileCancelled;
    if (run.ReportFileCancelled) return;
    run.ReportFilePath = output_.ReportFilePath;
    run.OutputFilePath = output_.OutputFilePath;
}

void PaperReportDestination::StartPaperReport(const ReportRun& run) {
    paper_.WorkingReportTitle = run.WorkingReportTitle;
    paper_.ReportOrientation = run.ReportOrientation;
    paper_.ScenarioWinnerTeam.clear();
    paper_.ScenarioLoserTeam.clear();
    paper_.Data = &columns_;
    // Paper shows the credit without links, so no product address is needed.
    paper_.FooterCredit = [this] { return GetFooterCredit(pool_, true, ""); };
    columns_.page = nullptr;
    pageEnded_ = false;
    paper_.StartPaperReport();
}

void PaperReportDestination::NextPackageReport(const ReportRun& run) {
    paper_.WorkingReportTitle = run.WorkingReportTitle;
    paper_.ReportOrientation = run.ReportOrientation;
    if (!pageEnded_) return;
    // The report's own orientation applies from its first page.
    paper_.PaperReportAction(PaperAction::NewPage);
    pageEnded_ = false;
    columns_.page = nullptr;
}

void PaperReportDestination::NewPageHook() {
    paper_.NewPageHook();
    pageEnded_ = false;
}

void PaperReportDestination::ScenarioTeams(std::string_view winner, std::string_view loser) {
    paper_.ScenarioWinnerTeam = std::string(winner);
    paper_.ScenarioLoserTeam = std::string(loser);
}

void PaperReportDestination::PaperReportAction(PaperAction action, bool cancelled) {
    paper_.PaperReportAction(action);
    // A discarded document is never printed, previewed or written, which
    // is where the orientation is put back otherwise.
    if (cancelled && action == PaperAction::Close) paper_.RestorePrinterOrientation();
    columns_.page = nullptr;
}

void PaperReportDestination::CreatePdfDocument(const StoredPath& path, bool open) {
    output_.ReportFilePath = path;
    output_.CreatePdfDocument(path, open);
}

bool PaperReportDestination::BeginPage(const ReportPage& page) {
    if (!Going()) return false;
    if (pageEnded_) {
        paper_.NewPageHook();
        pageEnded_ = false;
        if (!Going()) return false;
    }
    columns_.page = &page;
    paper_.PaperHeaderHook(page.Code);
    // A page without rows has its footer right under the heading band.
    paper_.PaperNextLineBottom = paper_.PaperCursorY;
    return Going();
}

bool PaperReportDestination::Row(const ReportPage& page, const ReportRow& row) {
    if (!Going()) return false;
    columns_.page = &page;
    if (row.FlowingText) {
        paper_.PrintTextBlocks(row.Cells.empty() ? std::string_view() : std::string_view(row.Cells[0].Text));
    } else {
        TabularRow(page, row);
    }
    return Going();
}

void PaperReportDestination::TabularRow(const ReportPage& page, const ReportRow& row) {
    if (!paper_.StartRowPage()) return;
    PaperSurface& vp = paper_.Surface();
    paper_.PaperColorsHook();
    // Data cells follow their own columns where a heading spans several.
    const std::vector<ReportColumn>& columns = page.DataColumns();
    const std::size_t n = std::min(row.Cells.size(), columns.size());
    std::vector<double> widths(n);
    for (std::size_t i = 0; i < n; ++i) widths[i] = paper_.PaperBodyWidth * WidthPercent(columns[i].Width) / 100;

    // The row is as tall as its tallest wrapped cell, at least one and a half lines.
    paper_.PaperRowHeight = 1.5 * vp.TextHeight("X");
    double x = paper_.PaperColumnX;
    for (std::size_t i = 0; i < n; ++i) {
        const double h = vp.TextBox(Trim(row.Cells[i].Text), x, paper_.PaperCursorY, widths[i], 0, true, true, false);
        if (h > paper_.PaperRowHeight) paper_.PaperRowHeight = h;
        x += widths[i];
    }
    x = paper_.PaperColumnX;
    for (std::size_t i = 0; i < n; ++i) {
        vp.SetTextAlign(ColumnAlignment(columns[i].Align));
        vp.TextBox(Trim(row.Cells[i].Text), x, paper_.PaperCursorY, widths[i], paper_.PaperRowHeight, true, false,
                   true);
        x += widths[i];
    }
    // Flipped before the page break, so the first row of every page is an odd row.
    paper_.OddRow = !paper_.OddRow;
    paper_.PageBottomHook();
}

bool PaperReportDestination::EndPage(const ReportPage& page) {
    if (!Going()) return false;
    paper_.PaperFooterHook(page.Code);
    pageEnded_ = true;
    columns_.page = nullptr;
    return Going();
}

}  // namespace zb
