#include "reports/writers/ReportGrid.h"

#include <algorithm>
#include <numeric>

#include "model/Cp1252.h"

namespace zb {

std::optional<std::vector<int>> SelectAndSortReportPlayers(const Pool& pool, ReportContext& c) {
    const PlayerTable& t = pool.Players;
    const ReportRecord& r = pool.Report;
    const char filter = r.PlayerListingFilter.First();
    // A flag that is neither "Y" nor "N" is never left out.
    auto kept = [](const Text<1>& flag, std::int16_t choice) {
        const char leftOut = choice == 0 ? 'N' : 'Y';
        return flag.First() != leftOut;
    };
    std::vector<int> rows;
    const int count = std::min<int>(t.PlayerCount, static_cast<int>(t.Length()) - 1);
    rows.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int p = 1; p <= count; ++p) {
        const auto i = static_cast<std::size_t>(p);
        if (filter == '4' && !kept(t.PlayerInfo4Flags[i], r.PlayerListingInfo4Choice)) continue;
        if (filter == '5' && !kept(t.PlayerInfo5Flags[i], r.PlayerListingInfo5Choice)) continue;
        rows.push_back(p);
    }
    if (c.Cancelled()) return std::nullopt;
    if (rows.size() > 1) {
        std::vector<std::string> keys(static_cast<std::size_t>(count) + 1);
        for (int p : rows) keys[static_cast<std::size_t>(p)] = Cp1252ToUpper(t.PlayerIds[static_cast<std::size_t>(p)].View());
        std::stable_sort(rows.begin(), rows.end(), [&keys](int a, int b) {
            return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
        });
        if (c.Cancelled()) return std::nullopt;
    }
    return rows;
}

int PageCountOf(bool pageBreakOn, int perPage, int count) {
    if (!pageBreakOn || perPage < 1 || perPage >= count) return 1;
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
