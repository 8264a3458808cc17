// Draws report pages on the paper frame as the paper output does (heading,
// each row measured then drawn, footer), for the tests and benchmarks of
// writers while they run without the program's paper destination.
#pragma once

#include <algorithm>
#include <string>

#include "reports/framework/PaperReport.h"
#include "reports/framework/ReportContent.h"

namespace zbtest {

// Receives report pages and rows from a writer and draws them through the paper frame, while
// serving the frame as the source of its column headings. The constructor registers the object
// with the frame, so it has to live as long as the frame may ask it for headings. BeginPage keeps
// a pointer to the page before it prints the heading, because the frame calls back for the columns
// during that step. Rows then share the frame's cursor, colours and row height until EndPage draws
// the footer.
class PaperPages : public zb::ReportSink, public zb::NoWriterData {
public:
    explicit PaperPages(zb::PaperReport& paper) : paper_(paper) { paper_.Data = this; }
    int Pages() const { return pages_; }

    bool PrepareFolder(std::string_view) override { return true; }
    bool BeginPage(const zb::ReportPage& page) override {
        page_ = &page;
        // The first page belongs to the document the caller has already started; only later ones
        // need a page break.
        if (pages_++ > 0) paper_.NewReportPage();
        paper_.PrintPaperHeader(page.Code);
        return true;
    }
    bool Row(const zb::ReportPage& page, const zb::ReportRow& row) override {
        zb::PaperSurface& vp = paper_.Surface();
        const auto& columns = page.DataColumns();
        const std::size_t n = std::min(columns.size(), row.Cells.size());
        paper_.SetPaperColors();
        paper_.PaperRowHeight = 1.5 * vp.TextHeight("X");
        // Measuring comes first because the cells of a row are drawn with one common height, that
        // of the tallest. With lines of 200 the least is 300, and a cell of two lines raises it to
        // 400.
        for (std::size_t i = 0; i < n; ++i) {
            const double h = vp.TextBox(zb::Trim(row.Cells[i].Text), paper_.PaperColumnX, paper_.PaperCursorY,
                                        Width(columns[i]), 0, true, true, false);
            paper_.PaperRowHeight = std::max(paper_.PaperRowHeight, h);
        }
        double x = paper_.PaperColumnX;
        for (std::size_t i = 0; i < n; ++i) {
            vp.SetTextAlign(columns[i].Align == "Right"    ? zb::PaperAlign::Right
                            : columns[i].Align == "Center" ? zb::PaperAlign::Center
                                                           : zb::PaperAlign::Left);
            vp.TextBox(zb::Trim(row.Cells[i].Text), x, paper_.PaperCursorY, Width(columns[i]), paper_.PaperRowHeight,
                       true, false, false);
            x += Width(columns[i]);
        }
        paper_.OddRow = !paper_.OddRow;
        paper_.AdjustBottomMargin();
        return true;
    }
    bool EndPage(const zb::ReportPage& page) override {
        paper_.PrintPaperFooter(page.Code);
        return true;
    }
    zb::PaperReport* PaperFrame() override { return nullptr; }
    bool Record(const zb::ReportPage&, const zb::ReportRow&) override { return true; }
    zb::PaperHeadingColumn HeadingColumn(zb::ReportCode, int position) override {
        // Positions count from 1; one outside the page's columns gets an empty heading.
        if (page_ == nullptr || position < 1 || static_cast<std::size_t>(position) > page_->Columns.size()) return {};
        const zb::ReportColumn& c = page_->Columns[static_cast<std::size_t>(position - 1)];
        return {c.Field, std::stod(c.Width), c.Heading};
    }

private:
    // Widths are text holding a percentage: "20" of a body 10000 wide is 2000.
    double Width(const zb::ReportColumn& c) const { return paper_.PaperBodyWidth * std::stod(c.Width) / 100; }
    zb::PaperReport& paper_;
    const zb::ReportPage* page_ = nullptr;
    int pages_ = 0;
};

}  // namespace zbtest
