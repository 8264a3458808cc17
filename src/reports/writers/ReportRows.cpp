/*
 * Gathers the players a report lists into parallel arrays and gives the reports their links, flag
 * words, sort values and page range captions. SelectAndSortReportPlayers fills the arrays from
 * slot 1 in pool order, then sorts a list of row numbers and applies it to each array, so one slot
 * keeps describing one player. ReportRowPlayer leads back from a sorted row to the pool. The link
 * functions return an empty text where no link belongs, and GetPageRangeValue does so where a page
 * has no value.
 */
#include "reports/writers/ReportRows.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numeric>
#include <string_view>

#include "shell/HtmlText.h"
#include "scoring/StandingsDisplay.h"
#include "scoring/StandingsSort.h"
#include "model/Cp1252.h"
#include "model/ReportCodes.h"
#include "reports/framework/PageNavigation.h"
#include "reports/framework/ReportPackage.h"
#include "model/Text.h"

namespace zb {

namespace {

// Players between two looks at the Cancel button.
constexpr int kPollEvery = 256;

bool Kept(const Text<1>& flag, std::int16_t choice) {
    // Choice 0 is "Yes": keep players whose flag is not "N"; any other choice
    // keeps those whose flag is not "Y".
    return choice == 0 ? !flag.Is('N') : !flag.Is('Y');
}

template <class V>
void Reorder(V& v, const std::vector<int>& from) {
    // An array shorter than the list is left as it is. from[k] names the old row that moves to k:
    // with 3, 1, 2 the old row 3 becomes row 1. Slot 0 stays.
    if (v.size() < from.size()) return;
    V old = v;
    for (std::size_t k = 1; k < from.size(); ++k) v[k] = old[static_cast<std::size_t>(from[k])];
}

}  // namespace

bool SelectAndSortReportPlayers(ReportContext& c, ReportRows& rows, ReportPlayerFilter filter) {
    const PlayerTable& t = c.pool.Players;
    const ReportRecord& r = c.pool.Report;
    // Slot 0 is unused, so a table of length 65 allows at most 64 players even when the stored
    // count is higher.
    const int count = std::clamp<int>(t.PlayerCount, 0, static_cast<int>(t.Length()) - 1);
    const auto size = static_cast<std::size_t>(count) + 1;
    rows = ReportRows{};
    rows.ReportRowIds.resize(size), rows.ReportRowInfo1.resize(size), rows.ReportRowInfo2.resize(size);
    rows.ReportRowInfo3.resize(size), rows.ReportRowInfo4Flags.resize(size), rows.ReportRowInfo5Flags.resize(size);
    rows.ReportRowRouteMail.resize(size), rows.ReportRowPlayer.resize(size);

    // Any filter other than '4' or '5' keeps everyone; 'A' serves only to switch both tests off.
    const char by = filter == ReportPlayerFilter::EveryPlayer ? 'A' : r.PlayerListingFilter.First();
    for (int p = 1; p <= count; ++p) {
        // True for players 1, 257, 513 and so on. On a cancel the rows are only partly filled, so
        // the caller must not use them.
        if (p % kPollEvery == 1 && c.Cancelled()) return false;
        const auto i = static_cast<std::size_t>(p);
        if (by == '4' && !Kept(t.PlayerInfo4Flags[i], r.PlayerListingInfo4Choice)) continue;
        if (by == '5' && !Kept(t.PlayerInfo5Flags[i], r.PlayerListingInfo5Choice)) continue;
        const auto k = static_cast<std::size_t>(++rows.ReportPlayerCount);
        rows.ReportRowIds[k] = t.PlayerIds[i];
        rows.ReportRowInfo1[k] = t.PlayerInfo1Values[i];
        rows.ReportRowInfo2[k] = t.PlayerInfo2Values[i];
        rows.ReportRowInfo3[k] = t.PlayerInfo3Values[i];
        rows.ReportRowInfo4Flags[k] = t.PlayerInfo4Flags[i];
        rows.ReportRowInfo5Flags[k] = t.PlayerInfo5Flags[i];
        rows.ReportRowRouteMail[k] = t.PlayerRouteMailFlags[i];
        rows.ReportRowPlayer[k] = static_cast<std::int16_t>(p);
    }
    const int n = rows.ReportPlayerCount;
    if (n <= 1) return true;

    // A stable sort on the upper-cased ID, letter by letter as the player
    // tree sorts: equal IDs keep their pool order.
    if (c.Cancelled()) return false;
    std::vector<std::u32string> keys(static_cast<std::size_t>(n) + 1);
    for (int k = 1; k <= n; ++k) keys[static_cast<std::size_t>(k)] = StoredUpperKey(rows.ReportRowIds[static_cast<std::size_t>(k)].View());
    std::vector<int> from(static_cast<std::size_t>(n) + 1);
    std::iota(from.begin(), from.end(), 0);
    // The keys stay in their old places and only the row numbers move, so each key is built once.
    std::stable_sort(from.begin() + 1, from.end(), [&keys](int a, int b) {
        return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
    if (c.Cancelled()) return false;
    from.resize(size, 0);
    // The arrays have a slot for every pool player, but a filter may fill fewer. The slots after n
    // map to themselves, so Reorder leaves them alone.
    for (std::size_t k = static_cast<std::size_t>(n) + 1; k < size; ++k) from[k] = static_cast<int>(k);
    Reorder(rows.ReportRowIds, from), Reorder(rows.ReportRowInfo1, from), Reorder(rows.ReportRowInfo2, from);
    Reorder(rows.ReportRowInfo3, from), Reorder(rows.ReportRowInfo4Flags, from);
    Reorder(rows.ReportRowInfo5Flags, from), Reorder(rows.ReportRowRouteMail, from);
    Reorder(rows.ReportRowPlayer, from);
    return true;
}

std::string PlayerPicksPageLink(const ReportContext& c, int player) {
    if (c.run.PaperOutput || !c.flags.BuildingReportPackage ||
        !PackageHolds(c.pool.Report, ReportCode::PlayerPicks, StandingsKind::Current))
        return "";
    // The player's pool number is used as the page number, so the link holds whatever the sorting.
    return GetReportPageFileName(c.pool.Report, ReportCode::PlayerPicks, StandingsKind::Current, player);
}

std::string PlayerIdLink(const ReportContext& c, std::string_view id, int player) {
    if (c.run.PaperOutput) return "";
    // A picks page in the package wins over a mail link; the ID itself is taken as the address
    // only when RouteUsing is 0.
    std::string picks = PlayerPicksPageLink(c, player);
    if (!picks.empty()) return picks;
    if (c.pool.Setup.RouteUsing == 0) return MailtoAddress(Trim(id));
    return "";
}

std::string PlayerInfoLink(const ReportContext& c, int info, std::string_view text) {
    const std::string trimmed(Trim(text));
    if (c.run.PaperOutput || trimmed.empty() || c.pool.Setup.RouteUsing != info) return "";
    return MailtoAddress(trimmed);
}

const char* FlagShown(const Text<1>& flag) { return flag.Is('Y') ? "YES" : "NO"; }
// The blank after NO keeps the export value at three characters.
const char* FlagExported(const Text<1>& flag) { return flag.Is('Y') ? "YES" : "NO "; }

std::string StandingsKeyValue(const StandingsRows& s, const PlayerTable& t, int code, int row) {
    const auto i = static_cast<std::size_t>(row);
    switch (code) {
        case 0: return s.StandingsPlaces(row);
        case 1: return s.StandingsIds(t, row).Str();
        case 2: return std::to_string(s.StandingsTotalPoints[i]);
        case 3: return std::to_string(s.StandingsPossiblePoints[i]);
        case 4: return s.StandingsChampions[i].Str();
        case 5: return PercentText(s.StandingsPickPercentages[i]);
        case 6: return std::to_string(s.StandingsTieBreakers[i]);
        case 7: case 8: case 9: case 10: case 11:
            // Codes 7 to 11 read slots 1 to 5, so code 9 reads slot 3; slot 6 is the status of
            // code 12.
            return std::to_string(s.StandingsCorrect[i][static_cast<std::size_t>(code - 6)]);
        case 12: {
            const int status = s.StandingsCorrect[i][6];
            return status == 2 ? "??" : status == 1 ? "YES!" : "NO";
        }
        case 13: return std::to_string(s.StandingsStandardPoints[i]);
        case 14: return std::to_string(s.StandingsSeedPoints[i]);
        case 15: return std::to_string(s.StandingsUnderdogPoints[i]);
        case 16: return std::to_string(s.StandingsPossibleStandardPoints[i]);
        case 17: return std::to_string(s.StandingsPossibleSeedPoints[i]);
        case 18: return std::to_string(s.StandingsPossibleUnderdogPoints[i]);
        case 19: return s.StandingsInfo1(t, row).Str();
        case 20: return s.StandingsInfo2(t, row).Str();
        case 21: return s.StandingsInfo3(t, row).Str();
        case 22: return s.StandingsInfo4Flags(t, row).Str();
        case 23: return s.StandingsInfo5Flags(t, row).Str();
        default: return "";
    }
}

std::string GetPageRangeValue(const PageRangeSource& src, bool first, int page) {
    if (src.Code == ReportCode::TournamentScenarios) {
        // The scenario report has one caption per page and no range, so it is given as the first
        // value and the last is empty.
        if (!first || src.Scenarios == nullptr || page < 1 || page > 8) return "";
        return src.Scenarios->ScenarioCaptions[static_cast<std::size_t>(page)].Trimmed();
    }
    if (src.PlayersPerPage < 1 || page < 1) return "";
    const long long firstRow = static_cast<long long>(page - 1) * src.PlayersPerPage + 1;
    // With 120 players at 50 per page, page 3 starts at 2 * 50 + 1 = 101 and ends at 120, the
    // smaller of 150 and the player count. The products are in long long, so they can't overflow
    // an int.
    const long long row = first ? firstRow : std::min<long long>(static_cast<long long>(page) * src.PlayersPerPage,
                                                                  src.ReportPlayerCount);
    if (row < 1 || row > src.ReportPlayerCount) return "";
    const int k = static_cast<int>(row);
    if (IsOneOf(src.Code, {ReportCode::PlayerListing, ReportCode::PlayerSummary, ReportCode::PlayerScenarios})) {
        if (src.Rows == nullptr || k > src.Rows->ReportPlayerCount) return "";
        return src.Rows->ReportRowIds[static_cast<std::size_t>(k)].Str();
    }
    if (src.Code == ReportCode::Standings && src.Standings != nullptr && k <= src.Standings->Count) {
        if (src.StandingsMode == StandingsKind::Current || src.StandingsMode == StandingsKind::Projected) return src.Standings->StandingsPlaces(k);
        if (src.Report == nullptr || src.Players == nullptr) return "";
        // Other standings take the range from the first configured sort key instead of the place.
        return StandingsKeyValue(*src.Standings, *src.Players, ConfigurableSortCode(*src.Report, 1), k);
    }
    return "";
}

}  // namespace zb
