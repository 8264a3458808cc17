// Paged reports: the names of their page files, the Jump-To list that leads
// from one page to the others (hyperlinks or a drop-down, at the top or the
// bottom of the page), and the page count of a row-paged report.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/Records.h"
#include "reports/framework/HtmlFrame.h"
#include "reports/framework/ReportContent.h"
#include "model/ReportCodes.h"
#include "shell/RunFlags.h"

namespace zb {

// The file of page `page` (1, 2, ...) of a paged report: base name, the
// number from page 2 on, the trimmed extension. Empty for a code that is
// never paged; `standingsMode` picks the standings report.
std::string GetReportPageFileName(const ReportRecord& report, ReportCode code, StandingsKind standingsMode, int page);

// Pages of a report of `rows` rows at `perPage` a page: 1 for a report cut to
// its first places, for no rows, and for a rows-per-page value below 1 (a
// damaged record), which means "not paged".
int ReportPageCount(int rows, int perPage, bool firstPlacesOnly);

// The Jump-To entries of pages 1..pageCount: each page's file name and its
// label "first - last" from `rangeValue` (true: the first row's value, false:
// the last's), trimmed; F4 pages show the first value alone.
std::vector<PageLink> PagedReportLinks(const ReportRecord& report, ReportCode code, StandingsKind standingsMode,
                                       int pageCount, const std::function<std::string(bool first, int page)>& rangeValue);

// Writes a page's Jump-To block from the page's list, as the report record's
// hyperlink location and style ask.
class JumpToNavigation : public PageNavigation {
public:
    const PageNavigationList* List = nullptr;
    void WriteJumpToNavigation(HtmlFrame& frame) override;

private:
    // The entries of the last list written, each as a page not current shows
    // it, one after the other; entry i ends at entryEnds_[i].
    std::shared_ptr<const std::vector<PageLink>> entriesOf_;
    bool entriesDropDown_ = false;
    std::string entries_;
    std::vector<std::size_t> entryEnds_;
};

// The lines of the block (without line ends).
std::vector<std::string> JumpToLines(const ReportRecord& report, const PageNavigationList& list);

}  // namespace zb
