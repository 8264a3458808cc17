// Renders report pages as HTML page files in the run's output folder.
#pragma once

#include "reports/framework/HtmlFrame.h"
#include "reports/framework/PageNavigation.h"
#include "reports/framework/ReportContent.h"
#include "shell/LongTask.h"

namespace zb {

class HtmlReportSink : public ReportSink {
public:
    // `task`: the working dialog the report runs under, if any.
    explicit HtmlReportSink(HtmlFrame& frame, LongTask* task = nullptr) : frame_(frame), task_(task) {}

    bool PrepareFolder(std::string_view pageBaseName) override;
    bool BeginPage(const ReportPage& page) override;
    // Throws ZbError when the page cannot be written.
    bool Row(const ReportPage& page, const ReportRow& row) override;
    bool EndPage(const ReportPage& page) override;
    PaperReport* PaperFrame() override { return nullptr; }
    bool Record(const ReportPage&, const ReportRow&) override { return true; }

private:
    bool Going() const { return frame_.flags().CancelFlag != CancelState::Stopped; }
    // The page's Jump-To list goes to the frame for its head and footer.
    void UseNavigation(const ReportPage& page);
    HtmlFrame& frame_;
    LongTask* task_;
    JumpToNavigation navigation_;
    // Where a cell starts, "<td" to ">", kept per column for odd and for
    // even rows with the alignment it was made for; each kind of row keeps
    // the class and form its openings were made with.
    struct CellOpening {
        std::string align;
        Html markup;
    };
    // "<td class=… width=…% align=…>"; the width only on a page's first row.
    static Html CellOpeningMarkup(const ReportPage& page, std::string_view rowClass, const std::string_view* width,
                                  std::string_view align);
    std::vector<CellOpening> openings_;
    std::vector<Html> firstOpenings_;
    std::vector<std::string_view> rowOpenings_;
    std::string openingClass_[2];
    HtmlCellForm openingForm_[2] = {HtmlCellForm::Plain, HtmlCellForm::Plain};
};

// The most bytes CopyHtmlCellContent writes of the cell.
std::size_t HtmlCellContentRoom(const ReportCell& cell);
// The cell as a page shows it, written at `out` with HtmlCellContentRoom
// bytes of room: its markup, else its link, else its escaped text ("&nbsp;"
// for an empty trimmed cell). Returns where it ends.
char* CopyHtmlCellContent(char* out, const ReportCell& cell, HtmlCellText form);

}  // namespace zb
