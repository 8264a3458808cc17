// The players and the columns of the tabular reports: which players a
// report lists and in which order, and the columns its field grid places.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Text.h"
#include "reports/framework/ReportWriter.h"

namespace zb {

// The rows of one page: rows [first, last) of `count` rows.
struct PageRows {
    int first = 0, last = 0;
};
// A report of `count` rows: paged by `perPage` when paging is on and there
// are more rows than fit; a per-page value below 1 means not paged.
int PageCountOf(bool pageBreakOn, int perPage, int count);
PageRows RowsOfPage(int page, int pages, int perPage, int count);

// The page file of page n of a report: base, the number from page 2 on, extension.
std::string ReportPageFileName(std::string_view base, int page, const ReportRecord& report);

// The columns a field grid places, in position order: at each position
// 1..fields the first field whose order is that position. `headings` holds
// the heading of field f at [f - 1].
using GridColumn = std::array<std::int16_t, 40>;
std::vector<ReportColumn> GridColumns(const GridColumn& order, const GridColumn& width,
                                      const std::array<Text<6>, 40>& align, const std::vector<std::string>& headings);

}  // namespace zb
