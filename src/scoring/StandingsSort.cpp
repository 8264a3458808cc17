/*
 * Reorders the standings rows by up to three chosen fields. SortStandings runs one
 * SortStandingsPass per level, and a pass moves rows only inside runs that tie on the earlier
 * levels, so a later level does not disturb an earlier one. A pass works on ranks from FieldRanks,
 * collects the new order as a list of old row numbers and hands it to Permute once at its end.
 * CompareStandingsRows expresses the order as a test on two neighbouring rows. Rows count from 1,
 * so slot 0 of the vectors indexed by row is a placeholder.
 */
#include "scoring/StandingsSort.h"

#include <algorithm>
#include <numeric>

#include "model/Cp1252.h"
#include "scoring/ClassRotation.h"

namespace zb {

namespace {

// The codes CompareStandingsField has a case for; 0 and negative numbers name no field.
bool IsKeyCode(int code) { return code >= 1 && code <= 23; }

// Needs only operator<, so one body serves whole numbers and fractions: 7 against 9 gives -1.
template <class T>
int Compare3(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Dense ranks (0 = smallest) of the rows' field for `code`; all 0 for a code
// that names no field.
void FieldRanks(const StandingsRows& rows, const PlayerTable& players, int code, std::vector<int>& rank) {
    const auto n = static_cast<std::size_t>(rows.Count);
    rank.assign(n + 1, 0);
    if (!IsKeyCode(code) || n == 0) return;
    std::vector<int> byValue(n);
    std::iota(byValue.begin(), byValue.end(), 1);
    const auto cmp = [&](int a, int b) { return CompareStandingsField(rows, players, code, a, b); };
    std::sort(byValue.begin(), byValue.end(), [&](int a, int b) { return cmp(a, b) < 0; });
    // The rank steps up only where the value changes: if rows 1 to 3 hold 10, 7 and 10, row 2 gets
    // rank 0 and rows 1 and 3 both get 1. Equal ranks therefore mean equal fields, which
    // SortStandingsPass relies on to find its runs.
    int r = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && cmp(byValue[i - 1], byValue[i]) < 0) ++r;
        rank[static_cast<std::size_t>(byValue[i])] = r;
    }
}

}  // namespace

int ConfigurableSortCode(const ReportRecord& report, int key) {
    const Text<2>* field = key == 1 ? &report.ConfigurableSort1 : key == 2 ? &report.ConfigurableSort2
                                                                          : &report.ConfigurableSort3;
    // Read as a number: leading blanks, a sign, then digits up to the first other character.
    const std::string_view s = TrimLeft(field->View());
    // A blank field has no digits and gives 0, the code that ends SortStandings; " 7" gives 7 and
    // "-5" gives -5.
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    int v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = v * 10 + (s[i] - '0');
    return negative ? -v : v;
}

bool ConfigurableSortAscending(const ReportRecord& report, int key) {
    const Text<1>& flag = key == 1 ? report.ConfigurableSortAscending1
                                   : key == 2 ? report.ConfigurableSortAscending2 : report.ConfigurableSortAscending3;
    // A flag that is not Y, such as a blank one, means descending.
    return flag.Is('Y');
}

int CompareStandingsField(const StandingsRows& r, const PlayerTable& t, int code, int rowA, int rowB) {
    const auto a = static_cast<std::size_t>(rowA), b = static_cast<std::size_t>(rowB);
    switch (code) {
        case 1: return CompareStoredNoCase(r.StandingsIds(t, rowA).View(), r.StandingsIds(t, rowB).View());
        case 2: return Compare3(r.StandingsTotalPoints[a], r.StandingsTotalPoints[b]);
        case 3: return Compare3(r.StandingsPossiblePoints[a], r.StandingsPossiblePoints[b]);
        case 4: return CompareStoredNoCase(r.StandingsChampions[a].View(), r.StandingsChampions[b].View());
        case 5: return Compare3(r.StandingsPickPercentages[a], r.StandingsPickPercentages[b]);
        case 6: return Compare3(r.StandingsTieBreakers[a], r.StandingsTieBreakers[b]);
        // Codes 7 to 12 stand for rounds 1 to 6 of the correct picks: code 9 reads round 3.
        case 7: case 8: case 9: case 10: case 11: case 12: {
            const auto round = static_cast<std::size_t>(code - 6);
            return Compare3(r.StandingsCorrect[a][round], r.StandingsCorrect[b][round]);
        }
        case 13: return Compare3(r.StandingsStandardPoints[a], r.StandingsStandardPoints[b]);
        case 14: return Compare3(r.StandingsSeedPoints[a], r.StandingsSeedPoints[b]);
        case 15: return Compare3(r.StandingsUnderdogPoints[a], r.StandingsUnderdogPoints[b]);
        case 16: return Compare3(r.StandingsPossibleStandardPoints[a], r.StandingsPossibleStandardPoints[b]);
        case 17: return Compare3(r.StandingsPossibleSeedPoints[a], r.StandingsPossibleSeedPoints[b]);
        case 18: return Compare3(r.StandingsPossibleUnderdogPoints[a], r.StandingsPossibleUnderdogPoints[b]);
        case 19: return CompareStoredNoCase(r.StandingsInfo1(t, rowA).View(), r.StandingsInfo1(t, rowB).View());
        case 20: return CompareStoredNoCase(r.StandingsInfo2(t, rowA).View(), r.StandingsInfo2(t, rowB).View());
        case 21: return CompareStoredNoCase(r.StandingsInfo3(t, rowA).View(), r.StandingsInfo3(t, rowB).View());
        case 22: return CompareStoredNoCase(r.StandingsInfo4Flags(t, rowA).View(), r.StandingsInfo4Flags(t, rowB).View());
        case 23: return CompareStoredNoCase(r.StandingsInfo5Flags(t, rowA).View(), r.StandingsInfo5Flags(t, rowB).View());
        // An unknown code makes any two rows equal.
        default: return 0;
    }
}

bool CompareStandingsRows(const StandingsRows& rows, const PlayerTable& players, const ReportRecord& report, int key,
                          int row) {
    // `row` must be 2 or more, because it is compared with row - 1. A difference on an earlier
    // level forbids the exchange, whichever way it points.
    for (int earlier = 1; earlier < key; ++earlier) {
        const int code = ConfigurableSortCode(report, earlier);
        if (IsKeyCode(code) && CompareStandingsField(rows, players, code, row, row - 1) != 0) return false;
    }
    const int code = ConfigurableSortCode(report, key);
    if (!IsKeyCode(code)) return false;
    const bool smaller = CompareStandingsField(rows, players, code, row, row - 1) < 0;
    // Descending also exchanges equal rows, so ties need not keep their old order there. That is
    // why SortStandingsPass cannot use a plain stable sort for descending levels.
    return ConfigurableSortAscending(report, key) ? smaller : !smaller;
}

void SortStandingsPass(StandingsRows& rows, const PlayerTable& players, const ReportRecord& report, int key) {
    const int code = ConfigurableSortCode(report, key);
    const int n = rows.Count;
    if (!IsKeyCode(code) || n < 2) return;
    const bool ascending = ConfigurableSortAscending(report, key);

    std::vector<int> rank;
    FieldRanks(rows, players, code, rank);
    // Rows exchange only with neighbours equal on the earlier levels, so each
    // run of such rows sorts on its own.
    std::vector<std::vector<int>> earlier;
    // The ranks are taken afresh in each pass, since the pass before may have moved the rows. A
    // level that names no field ranks all rows 0 and splits nothing.
    for (int k = 1; k < key; ++k) {
        earlier.emplace_back();
        FieldRanks(rows, players, ConfigurableSortCode(report, k), earlier.back());
    }
    const auto sameEarlier = [&](int a, int b) {
        return std::all_of(earlier.begin(), earlier.end(),
                           [&](const std::vector<int>& e) { return e[static_cast<std::size_t>(a)] == e[static_cast<std::size_t>(b)]; });
    };

    // from[i] is the old row that goes to place i. It starts as the identity, so a run of one row
    // stays where it is.
    std::vector<int> from(static_cast<std::size_t>(n) + 1);
    std::iota(from.begin(), from.end(), 0);
    ClassRotation rotation;
    std::vector<int> scanRanks, local, order;
    // On level 1 there are no earlier ranks to differ, so a single run covers all rows.
    for (int first = 1; first <= n;) {
        int last = first;
        while (last < n && sameEarlier(last, last + 1)) ++last;
        const auto begin = from.begin() + first, end = from.begin() + last + 1;
        if (ascending) {
            // Strictly smaller rows move up, so equal rows keep their order.
            std::stable_sort(begin, end, [&](int a, int b) { return rank[static_cast<std::size_t>(a)] < rank[static_cast<std::size_t>(b)]; });
        } else if (last > first) {
            // The passes scan the run from its bottom row up; a run that
            // starts at row `first` gets first - 1 extra passes over all of it.
            scanRanks.clear();
            // Position 0 of the scan is the bottom row of the run.
            for (int row = last; row >= first; --row) scanRanks.push_back(rank[static_cast<std::size_t>(row)]);
            local.assign(scanRanks.begin(), scanRanks.end());
            // Renumbers the run's ranks from 0 without gaps, so 3, 7, 3 becomes 0, 1, 0 with two
            // distinct classes.
            std::sort(local.begin(), local.end());
            local.erase(std::unique(local.begin(), local.end()), local.end());
            for (int& r : scanRanks) r = static_cast<int>(std::lower_bound(local.begin(), local.end(), r) - local.begin());
            rotation.Order(scanRanks, static_cast<int>(local.size()), first - 1, order);
            std::vector<int> block(order.size());
            // Positions count up from the bottom of the run: for rows 4 to 6, position 0 is row 6
            // and position 2 is row 4.
            for (std::size_t i = 0; i < order.size(); ++i) block[i] = last - order[i];
            std::copy(block.begin(), block.end(), begin);
        }
        first = last + 1;
    }
    // The rows move only here, so the ranks above stay valid for the whole pass.
    rows.Permute(from);
}

void SortStandings(StandingsRows& rows, const PlayerTable& players, const ReportRecord& report) {
    if (rows.Count == 1) return;
    for (int key = 1; key <= 3; ++key) {
        // Code 0 ends the sort even if a later level names a field; any other code without a field
        // only skips its own pass.
        if (ConfigurableSortCode(report, key) == 0) return;
        SortStandingsPass(rows, players, report, key);
    }
}

}  // namespace zb
