#include "reports/framework/OutputEstimate.h"
#include "model/ReportCodes.h"
#include "reports/framework/PageNavigation.h"
#include "shell/HtmlText.h"

#include <algorithm>

namespace zb {

namespace {

// Rough sizes of what a page holds, on the high side of what runs write.
constexpr std::int64_t kStandingsPageBytes = 8 * 1024;  // its many column heads
constexpr std::int64_t kTabularPageBytes = 4 * 1024;
constexpr std::int64_t kBracketPageBytes = 24 * 1024;
constexpr std::int64_t kRowBytes = 512;
// A player's column of the player summary: a cell for every game.
constexpr std::int64_t kSummaryPlayerBytes = 4 * 1024;
// The Jump-To block's own markup (the drop-down's script), once a page, and
// an entry's around its page's file name and label.
constexpr std::int64_t kJumpToBlockBytes = 1024;
constexpr std::int64_t kJumpToEntryBytes = 32;

std::int64_t PagesOf(bool breakOn, int perPage, std::int64_t rows) {
    if (!breakOn || perPage < 1 || perPage >= rows) return 1;
    return (rows + perPage - 1) / perPage;
}

std::string Grouped(std::int64_t n) {
    std::string digits = std::to_string(n);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return digits;
}

// The longest player ID as a page shows it.
std::int64_t LongestShownId(const Pool& pool, std::int64_t players) {
    std::size_t longest = 0;
    const auto& ids = pool.Players.PlayerIds;
    for (std::size_t i = 1; i < ids.size() && static_cast<std::int64_t>(i) <= players; ++i)
        longest = std::max(longest, HtmlEscaped(ids[i].Trimmed()).Markup().size());
    return static_cast<std::int64_t>(longest);
}

// The longest label of a page in the Jump-To list: a range of the first
// and last rows' values ("T12 - T15"), the player alone on picks pages.
std::int64_t LongestLabel(const Pool& pool, ReportCode code, StandingsKind mode, std::int64_t players) {
    if (code == ReportCode::PlayerPicks) return LongestShownId(pool, players);
    std::int64_t value = static_cast<std::int64_t>(std::to_string(players).size()) + 1;  // a place, tied
    if (code != ReportCode::Standings) value = LongestShownId(pool, players);
    else if (mode == StandingsKind::Configurable) value = std::max<std::int64_t>(LongestShownId(pool, players), 24);
    return 2 * value + 3;
}

// Every page of a paged report lists every page.
bool HasJumpTo(const ReportRecord& r, ReportCode code) {
    if (r.HyperlinkStyle < 0 || r.HyperlinkStyle > 3 || r.HyperlinkLocation < 0 || r.HyperlinkLocation > 5) return false;
    if (code == ReportCode::PlayerPicks) return r.HyperlinkStyle != 2 && r.HyperlinkStyle != 3;
    return IsOneOf(code, {ReportCode::Standings, ReportCode::PlayerSummary, ReportCode::PlayerScenarios});
}

}  // namespace

OutputEstimate EstimateHtmlOutput(const Pool& pool, ReportCode code, StandingsKind mode, PicksPages picks) {
    const ReportRecord& r = pool.Report;
    const std::int64_t players = std::max<std::int64_t>(0, pool.Players.PlayerCount);
    OutputEstimate e;
    std::int64_t pageBytes = kTabularPageBytes;
    std::int64_t rows = 0;
    std::int64_t rowBytes = kRowBytes;
    if (code == ReportCode::PlayerPicks) {
        std::int64_t chosen = 0;
        const auto& flags = pool.Players.PlayerPrintFlags;
        for (std::size_t i = 1; i < flags.size() && static_cast<std::int64_t>(i) <= players; ++i)
            if (picks == PicksPages::EveryPlayer || flags[i].Is('Y')) ++chosen;
        e.pages = std::max<std::int64_t>(chosen, 1);
        pageBytes = kBracketPageBytes;
    } else if (IsOneOf(code, {ReportCode::PickSheet, ReportCode::TournamentResults, ReportCode::TournamentEntry})) {
        pageBytes = kBracketPageBytes;
    } else if (code == ReportCode::Standings) {
        rows = players;
        pageBytes = kStandingsPageBytes;
        switch (mode) {
            case StandingsKind::Current: e.pages = PagesOf(r.CurrentStandingsBreak.Is('Y'), r.CurrentStandingsBreakCount, rows); break;
            case StandingsKind::Projected: e.pages = PagesOf(r.ProjectedStandingsBreak.Is('Y'), r.ProjectedStandingsBreakCount, rows); break;
            case StandingsKind::Configurable: e.pages = PagesOf(r.ConfigurableStandingsBreak.Is('Y'), r.ConfigurableStandingsBreakCount, rows); break;
        }
    } else if (code == ReportCode::PlayerListing) {
        rows = players;
        e.pages = PagesOf(r.PlayerListingBreak.Is('Y'), r.PlayerListingBreakCount, rows);
    } else if (code == ReportCode::PlayerSummary) {
        rows = players;
        rowBytes = kSummaryPlayerBytes;
        e.pages = PagesOf(r.PlayerSummaryBreak.Is('Y'), r.PlayerSummaryBreakCount, rows);
    } else if (code == ReportCode::PlayerScenarios) {
        rows = players;
        e.pages = PagesOf(r.PlayerScenariosBreak.Is('Y'), r.PlayerScenariosBreakCount, rows);
    } else if (code == ReportCode::TournamentScenarios) {
        pageBytes = kStandingsPageBytes;
        rows = players * 8;  // up to eight scenarios on one page
    }
    std::int64_t jumpTo = 0;
    if (e.pages > 1 && HasJumpTo(r, code)) {
        const std::int64_t fileName =
            static_cast<std::int64_t>(GetReportPageFileName(r, code, mode, static_cast<int>(e.pages)).size());
        jumpTo = kJumpToBlockBytes + e.pages * (kJumpToEntryBytes + fileName + LongestLabel(pool, code, mode, players));
    }
    e.bytes = e.pages * (pageBytes + jumpTo) + rows * rowBytes;
    return e;
}

OutputEstimate& operator+=(OutputEstimate& total, const OutputEstimate& more) {
    total.pages += more.pages;
    total.bytes += more.bytes;
    return total;
}

bool OutputNeedsQuestion(const OutputEstimate& e) { return e.pages > kOutputPagesAsk || e.bytes > kOutputBytesAsk; }

std::string OutputQuestionText(const OutputEstimate& e) {
    const std::int64_t mb = std::max<std::int64_t>(1, (e.bytes + (1 << 20) - 1) >> 20);
    return "This report will write " + Grouped(e.pages) + (e.pages == 1 ? " page" : " pages") + " of about " +
           Grouped(mb) + " MB in all.\n\nThe page break settings of the report decide how many pages are written.\n\n"
                         "Do you want to continue?";
}

}  // namespace zb
