#include "reports/framework/OutputEstimate.h"
#include "model/ReportCodes.h"
#include "reports/framework/PageNavigation.h"
#include "reports/framework/TextFiles.h"
#include "scoring/Scenarios.h"
#include "shell/HtmlText.h"
#include "shell/PoolTrust.h"

#include <algorithm>
#include <array>
#include <vector>

namespace zb {

namespace {

// Sizes of what a page holds, on the high side of what runs write. A page's
// frame: the head and its style sheet, the title block and the footer,
// besides the organiser's header and footer files and texts.
constexpr std::int64_t kFrameBytes = 4 * 1024;
// A table cell's markup around its text (class, width, alignment) with a
// number in it, and a row's own.
constexpr std::int64_t kCellBytes = 96;
constexpr std::int64_t kRowBytes = 96;
// A bracket page's lines and boxes besides its names, and a name's box.
constexpr std::int64_t kBracketPageBytes = 24 * 1024;
constexpr std::int64_t kBracketSlotBytes = 96;
constexpr std::int64_t kBracketSlots = 2 * 63 + 1;  // both teams of every game, and the champion
// The entry page's form and script, and its drop-downs: a game lists
// every team that can reach it (384 in all), each an option.
constexpr std::int64_t kEntryFormBytes = 16 * 1024;
constexpr std::int64_t kEntryOptions = 6 * 64;
constexpr std::int64_t kEntryOptionBytes = 48;
// The rows the player summary may switch on.
constexpr std::ptrdiff_t kSummaryRows = 64;
// The history file is the program folder's, unseen here: a century of
// yearly entries is charged.
constexpr std::int64_t kHistoryEntriesCharged = 100;
// The Jump-To block's own markup (the drop-down's script), once a page, and
// an entry's around its page's file name and label.
constexpr std::int64_t kJumpToBlockBytes = 1024;
constexpr std::int64_t kJumpToEntryBytes = 32;
// An organiser's text read from a file, at its most once on a page: every
// byte escaped ("&quot;") or a line end made a break.
constexpr std::int64_t kFileTextGrowth = 6;

std::int64_t PagesOf(bool breakOn, int perPage, std::int64_t rows) {
    if (!breakOn || perPage < 1 || perPage >= rows) return 1;
    return (rows + perPage - 1) / perPage;
}

std::string Grouped(std::int64_t n) {
    std::string digits = std::to_string(n);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return digits;
}

std::int64_t ShownSize(std::string_view text) { return static_cast<std::int64_t>(HtmlEscaped(text).Markup().size()); }

template <std::size_t N>
std::int64_t LongestShown(const std::vector<Text<N>>& column, std::int64_t players) {
    std::int64_t longest = 0;
    for (std::size_t i = 1; i < column.size() && static_cast<std::int64_t>(i) <= players; ++i)
        longest = std::max(longest, ShownSize(column[i].Trimmed()));
    return longest;
}

// The longest player ID as a page shows it.
std::int64_t LongestShownId(const Pool& pool, std::int64_t players) { return LongestShown(pool.Players.PlayerIds, players); }

template <std::size_t N>
std::int64_t LongestShown(const std::array<Text<N>, 64>& teams) {
    std::int64_t longest = 0;
    for (const auto& team : teams) longest = std::max(longest, ShownSize(team.Trimmed()));
    return longest;
}

std::int64_t LongestShownTeam(const Pool& pool) { return LongestShown(pool.Pairings.TeamName); }

// The size of a confirmed setting's file, as the run includes it: nothing
// for a blank setting or a file it would not read (the run then goes on
// without it).
std::int64_t FileBytes(const Pool& pool, PathSetting setting, const PathFence& fence) {
    if (PathSettingValue(pool, setting).empty()) return 0;
    return static_cast<std::int64_t>(ConfirmedFileBytes(pool, setting, fence));
}

// What every page repeats: the frame, the organiser's header and footer
// files, the footer text, the pool's and the report's titles.
std::int64_t FrameBytes(const Pool& pool, const PathFence& fence, ReportCode code, StandingsKind mode) {
    const ReportRecord& r = pool.Report;
    std::int64_t bytes = kFrameBytes + FileBytes(pool, PathSetting::HeaderHtmlFile, fence) +
                         FileBytes(pool, PathSetting::FooterHtmlFile, fence) +
                         ShownSize(r.CustomFooter.Trimmed()) + 2 * ShownSize(pool.Setup.TourneyName.Trimmed());
    if (auto title = ReportTitle(r, ReportFacts(code, mode))) bytes += 2 * ShownSize(*title);
    if (IsOneOf(code, {ReportCode::PickSheet, ReportCode::TournamentEntry}))
        bytes += ShownSize(r.Instructions1.Trimmed()) + ShownSize(r.Instructions2.Trimmed());
    return bytes;
}

// The field order of a tabular report and its number of fields.
struct FieldOrder {
    const std::array<std::int16_t, 40>* order = nullptr;
    int fields = 0;
};

FieldOrder FieldOrderOf(const ReportRecord& r, ReportCode code, StandingsKind mode) {
    switch (code) {
        case ReportCode::Standings:
            return {mode == StandingsKind::Current     ? &r.CurrentStandingsFieldOrder
                    : mode == StandingsKind::Projected ? &r.ProjectedStandingsFieldOrder
                                                       : &r.ConfigurableStandingsFieldOrder,
                    25};
        case ReportCode::TournamentScenarios: return {&r.TournamentScenariosFieldOrder, 20};
        case ReportCode::PlayerListing: return {&r.PlayerListingFieldOrder, 7};
        case ReportCode::ChampionsSummary: return {&r.ChampionsSummaryFieldOrder, 2};
        case ReportCode::TournamentHistory: return {&r.TournamentHistoryFieldOrder, 6};
        case ReportCode::TournamentSummary: return {&r.TournamentSummaryFieldOrder, 7};
        case ReportCode::PlayerScenarios: return {&r.PlayerScenariosFieldOrder, 13};
        default: return {};
    }
}

// The columns a tabular report shows: one for each place some field takes;
// the standings' Pick Breakdown (field 8) takes one for each round before
// the final.
std::int64_t ColumnsOf(const ReportRecord& r, ReportCode code, StandingsKind mode) {
    const FieldOrder f = FieldOrderOf(r, code, mode);
    if (f.order == nullptr) return 1;
    std::array<bool, 41> taken{};
    std::int64_t columns = 0;
    for (int field = 1; field <= f.fields; ++field) {
        const int place = (*f.order)[static_cast<std::size_t>(field - 1)];
        if (place < 1 || place > 40 || taken[static_cast<std::size_t>(place)]) continue;
        taken[static_cast<std::size_t>(place)] = true;
        columns += IsOneOf(code, {ReportCode::Standings, ReportCode::TournamentScenarios}) && field == 8 ? 5 : 1;
    }
    return columns;
}

// How many cells of a row may hold a name (a player's ID or information, a
// team, a line of the history); a list of teams to root for counts as four.
std::int64_t NamedCells(ReportCode code) {
    switch (code) {
        case ReportCode::Standings:
        case ReportCode::TournamentScenarios: return 10;
        case ReportCode::PlayerScenarios: return 8;
        case ReportCode::PlayerListing:
        case ReportCode::TournamentHistory: return 6;
        default: return 1;
    }
}

// The organiser's rules, prizes or news as the page holds them.
std::int64_t TournamentTextBytes(const Pool& pool, const PathFence& fence, ReportCode code) {
    const auto typedOrFile = [&pool, &fence](const Text<1>& source, const MarkupField<1000>& typed,
                                             PathSetting file, PathSetting setting) {
        if (!source.Is('T')) return kFileTextGrowth * FileBytes(pool, file, fence);
        // Escaped when someone else typed it; a line end a break.
        const std::string text = typed.Str();
        const std::int64_t shown = TypedTextSetByUser(pool, setting) ? static_cast<std::int64_t>(text.size()) : ShownSize(text);
        return shown + 4 * static_cast<std::int64_t>(std::count(text.begin(), text.end(), '\n') +
                                                     std::count(text.begin(), text.end(), '\r'));
    };
    const SetupRecord& s = pool.Setup;
    if (code == ReportCode::TournamentRules) return typedOrFile(s.RulesSource, s.RulesText, PathSetting::RulesFile, PathSetting::RulesText);
    if (code == ReportCode::TournamentPrizes)
        return typedOrFile(s.PrizesSource, s.PrizesText, PathSetting::PrizesFile, PathSetting::PrizesText);
    if (code == ReportCode::TournamentNews) return typedOrFile(s.NewsSource, s.NewsText, PathSetting::NewsFile, PathSetting::NewsText);
    return 0;
}

// The longest label of a page in the Jump-To list: a range of the first
// and last rows' values ("T12 - T15"), the player alone on picks pages,
// a scenario's "If ... beats ..." on the tournament scenarios' pages.
std::int64_t LongestLabel(const Pool& pool, ReportCode code, StandingsKind mode, std::int64_t players) {
    if (code == ReportCode::PlayerPicks) return LongestShownId(pool, players);
    if (code == ReportCode::TournamentScenarios) return 2 * LongestShownTeam(pool) + 32;
    std::int64_t value = static_cast<std::int64_t>(std::to_string(players).size()) + 1;  // a place, tied
    if (code != ReportCode::Standings) value = LongestShownId(pool, players);
    else if (mode == StandingsKind::Configurable) value = std::max<std::int64_t>(LongestShownId(pool, players), 24);
    return 2 * value + 3;
}

// Every page of a paged report lists every page.
bool HasJumpTo(const ReportRecord& r, ReportCode code) {
    if (r.HyperlinkStyle < 0 || r.HyperlinkStyle > 3 || r.HyperlinkLocation < 0 || r.HyperlinkLocation > 5) return false;
    if (code == ReportCode::PlayerPicks) return r.HyperlinkStyle != 2 && r.HyperlinkStyle != 3;
    return IsOneOf(code, {ReportCode::Standings, ReportCode::PlayerSummary, ReportCode::PlayerScenarios,
                          ReportCode::TournamentScenarios});
}

}  // namespace

OutputEstimate EstimateHtmlOutput(const Pool& pool, const PathFence& fence, ReportCode code, StandingsKind mode,
                                  PicksPages picks) {
    const ReportRecord& r = pool.Report;
    const std::int64_t players = std::max<std::int64_t>(0, pool.Players.PlayerCount);
    const std::int64_t team = LongestShownTeam(pool);
    // The longest text a cell may hold: a player's ID, a team, a number.
    const std::int64_t cellText = std::max({LongestShownId(pool, players), team, std::int64_t{24}});
    OutputEstimate e;
    std::int64_t pageBytes = FrameBytes(pool, fence, code, mode);
    std::int64_t rows = 0;
    const std::int64_t columns = ColumnsOf(r, code, mode);
    std::int64_t rowBytes = kRowBytes + columns * kCellBytes + std::min(columns, NamedCells(code)) * cellText;
    const std::int64_t bracketBytes = kBracketPageBytes + kBracketSlots * (kBracketSlotBytes + team);
    if (code == ReportCode::PlayerPicks) {
        std::int64_t chosen = 0;
        const auto& flags = pool.Players.PlayerPrintFlags;
        for (std::size_t i = 1; i < flags.size() && static_cast<std::int64_t>(i) <= players; ++i)
            if (picks == PicksPages::EveryPlayer || flags[i].Is('Y')) ++chosen;
        e.pages = std::max<std::int64_t>(chosen, 1);
        pageBytes += bracketBytes + LongestShownId(pool, players);
    } else if (IsOneOf(code, {ReportCode::PickSheet, ReportCode::TournamentResults})) {
        pageBytes += bracketBytes;
    } else if (code == ReportCode::TournamentEntry) {
        pageBytes += bracketBytes + kEntryFormBytes + kEntryOptions * (kEntryOptionBytes + team);
    } else if (code == ReportCode::Standings) {
        rows = players;
        switch (mode) {
            case StandingsKind::Current: e.pages = PagesOf(r.CurrentStandingsBreak.Is('Y'), r.CurrentStandingsBreakCount, rows); break;
            case StandingsKind::Projected: e.pages = PagesOf(r.ProjectedStandingsBreak.Is('Y'), r.ProjectedStandingsBreakCount, rows); break;
            case StandingsKind::Configurable: e.pages = PagesOf(r.ConfigurableStandingsBreak.Is('Y'), r.ConfigurableStandingsBreakCount, rows); break;
        }
    } else if (code == ReportCode::PlayerListing) {
        rows = players;
        // Its cells also hold the players' information.
        const auto& t = pool.Players;
        const std::int64_t info = std::max({LongestShown(t.PlayerInfo1Values, players), LongestShown(t.PlayerInfo2Values, players),
                                            LongestShown(t.PlayerInfo3Values, players)});
        rowBytes = kRowBytes + columns * kCellBytes + std::min(columns, NamedCells(code)) * std::max(cellText, info);
        e.pages = PagesOf(r.PlayerListingBreak.Is('Y'), r.PlayerListingBreakCount, rows);
    } else if (code == ReportCode::PlayerSummary) {
        // A column a player, a cell for every row switched on: a game's
        // pick by the team's short name.
        rows = players;
        const std::int64_t on = std::count_if(r.PlayerSummaryFieldOn.begin(), r.PlayerSummaryFieldOn.begin() + kSummaryRows,
                                              [](std::int16_t f) { return f != 0; });
        rowBytes = kRowBytes + on * (kCellBytes + LongestShown(pool.Pairings.TeamShortName)) + kCellBytes + cellText;
        e.pages = PagesOf(r.PlayerSummaryBreak.Is('Y'), r.PlayerSummaryBreakCount, rows);
    } else if (code == ReportCode::PlayerScenarios) {
        rows = players;
        e.pages = PagesOf(r.PlayerScenariosBreak.Is('Y'), r.PlayerScenariosBreakCount, rows);
    } else if (code == ReportCode::TournamentScenarios) {
        // A page of standings for each scenario.
        TournamentScenarios scenarios;
        CountScenarioOutcomes(pool, scenarios);
        e.pages = std::max<std::int64_t>(1, scenarios.TournamentScenarioCount);
        rows = players * e.pages;
    } else if (code == ReportCode::ChampionsSummary) {
        // A row for each team picked as champion.
        rows = std::min(players, static_cast<std::int64_t>(pool.Pairings.TeamName.size()));
    } else if (code == ReportCode::TournamentSummary) {
        rows = static_cast<std::int64_t>(pool.Pairings.TeamName.size());
    } else if (code == ReportCode::TournamentHistory) {
        rows = kHistoryEntriesCharged;
    } else {
        pageBytes += TournamentTextBytes(pool, fence, code);
    }
    std::int64_t jumpTo = 0;
    if (e.pages > 1 && HasJumpTo(r, code)) {
        const std::int64_t fileName =
            static_cast<std::int64_t>(GetReportPageFileName(r, code, mode, static_cast<int>(e.pages)).size());
        jumpTo = kJumpToBlockBytes + e.pages * (kJumpToEntryBytes + fileName + LongestLabel(pool, code, mode, players));
    }
    // Every page has its own heading row.
    const std::int64_t heading = rows > 0 ? rowBytes : 0;
    e.bytes = e.pages * (pageBytes + jumpTo + heading) + rows * rowBytes;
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
