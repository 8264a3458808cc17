/*
 * Works out how a tabular report is split into pages and which columns it shows: the page count
 * feeds the row range of each page, and the stored field order decides the columns.
 */
#include "reports/writers/ReportGrid.h"

#include <algorithm>
#include <numeric>

#include "model/Cp1252.h"

namespace zb {

int PageCountOf(bool pageBreakOn, int perPage, int count) {
    if (!pageBreakOn || perPage < 1 || perPage >= count) return 1;
    // Rounds up: 120 rows at 50 per page give 169 / 50, so 3 pages, the last with 20 rows.
    return (count + perPage - 1) / perPage;
}

PageRows RowsOfPage(int page, int pages, int perPage, int count) {
    if (pages <= 1) return {0, count};
    const int first = (page - 1) * perPage;
    return {first, std::min(count, first + perPage)};
}

std::string ReportPageFileName(std::string_view base, int page, const ReportRecord& report) {
    return std::string(base) + (page > 1 ? std::to_string(page) : std::string()) + report.WebExtension.Trimmed();
}

std::vector<ReportColumn> GridColumns(const GridColumn& order, const GridColumn& width,
                                      const std::array<Text<6>, 40>& align, const std::vector<std::string>& headings) {
    std::vector<ReportColumn> columns;
    const int fields = static_cast<int>(headings.size());
    for (int position = 1; position <= fields; ++position) {
        for (int f = 1; f <= fields; ++f) {
            const auto i = static_cast<std::size_t>(f - 1);
            // An order of 0 never matches, so that field is left out; of two fields at one
            // position the later is dropped.
            if (order[i] != position) continue;
            ReportColumn c;
            c.Field = f;
            c.Heading = headings[i];
            c.Width = std::to_string(width[i]);
            c.Align = align[i].Trimmed();
            columns.push_back(std::move(c));
            break;
        }
    }
    return columns;
}

}  // namespace zb
