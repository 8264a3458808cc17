#include "reports/framework/OutputEstimate.h"
#include "model/ReportCodes.h"

#include <algorithm>

namespace zb {

namespace {

// Rough sizes of what a page holds, on the high side.
constexpr std::int64_t kTabularPageBytes = 8 * 1024;
constexpr std::int64_t kBracketPageBytes = 48 * 1024;
constexpr std::int64_t kRowBytes = 512;
constexpr std::int64_t kLinkBytes = 128;  // one Jump-To link or option

std::int64_t PagesOf(bool breakOn, int perPage, std::int64_t rows) {
    if (!breakOn || perPage < 1 || perPage >= rows) return 1;
    return (rows + perPage - 1) / perPage;
}

std::string Grouped(std::int64_t n) {
    std::string digits = std::to_string(n);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return digits;
}

}  // namespace

OutputEstimate EstimateHtmlOutput(const Pool& pool, ReportCode code, StandingsKind mode, PicksPages picks) {
    const ReportRecord& r = pool.Report;
    const std::int64_t players = std::max<std::int64_t>(0, pool.Players.PlayerCount);
    OutputEstimate e;
    std::int64_t pageBytes = kTabularPageBytes;
    std::int64_t rows = 0;
    bool linksOn = r.HyperlinkStyle != 4;
    if (code == ReportCode::PlayerPicks) {
        std::int64_t chosen = 0;
        const auto& flags = pool.Players.PlayerPrintFlags;
        for (std::size_t i = 1; i < flags.size() && static_cast<std::int64_t>(i) <= players; ++i)
            if (picks == PicksPages::EveryPlayer || flags[i].Is('Y')) ++chosen;
        e.pages = std::max<std::int64_t>(chosen, 1);
        pageBytes = kBracketPageBytes;
        linksOn = linksOn && r.HyperlinkStyle != 2 && r.HyperlinkStyle != 3;
    } else if (IsOneOf(code, {ReportCode::PickSheet, ReportCode::TournamentResults, ReportCode::TournamentEntry})) {
        pageBytes = kBracketPageBytes;
    } else if (code == ReportCode::Standings) {
        rows = players;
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
        e.pages = PagesOf(r.PlayerSummaryBreak.Is('Y'), r.PlayerSummaryBreakCount, rows);
    } else if (code == ReportCode::PlayerScenarios) {
        rows = players;
        e.pages = PagesOf(r.PlayerScenariosBreak.Is('Y'), r.PlayerScenariosBreakCount, rows);
    } else if (code == ReportCode::TournamentScenarios) {
        rows = players * 8;  // up to eight scenarios on one page
    }
    const std::int64_t links = linksOn && e.pages > 1 ? e.pages * kLinkBytes : 0;
    e.bytes = e.pages * (pageBytes + links) + rows * kRowBytes;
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
