/*
 * Turns the best-finish results into report pages and export rows, one row per listed player.
 * Write first selects and sorts the players, then settles the page count, lays out one ReportPage
 * that all pages reuse and feeds it row by row to the sink. Shown cells and export values both
 * reach the results through FinishOf, which is indexed by the player's number in the pool and not
 * by the report row. A false from the sink or a cancel ends the run; an exception also shows a
 * message and sets CancelFlag to Stopped.
 */
#include "reports/writers/PlayerScenariosReport.h"

#include <exception>
#include <memory>

#include "model/Errors.h"
#include "model/ReportCodes.h"
#include "reports/export/ExportFieldList.h"
#include "reports/export/ExportFormat.h"
#include "reports/framework/PageNavigation.h"
#include "reports/writers/ReportGrid.h"
#include "reports/writers/ReportRows.h"
#include "reports/writers/RootForText.h"
#include "scoring/StandingsDisplay.h"

namespace zb {

namespace {


// Fills up with blanks on the right but never cuts: a place of three characters gets three blanks
// at width 6, and one of seven stays seven.
std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// One player's best-finish results; blank where the calculation left none.
struct FinishOf {
    const BestFinish& f;
    std::size_t p;
    // Slot 0 is not a player, and a result vector may be empty or short. With a size of 65,
    // players 1 to 64 have a value and 65 reads as blank instead of past the end.
    bool Has(std::size_t size) const { return p >= 1 && p < size; }
    std::string Place(const std::vector<std::string>& v) const { return Has(v.size()) ? v[p] : std::string(); }
    std::string Points(const std::vector<std::int32_t>& v) const {
        return Has(v.size()) ? std::to_string(v[p]) : std::string();
    }
    // The export's form: right-aligned in 6 characters.
    std::string PointsField(const std::vector<std::int32_t>& v) const {
        return Has(v.size()) ? RightAligned(v[p], 6) : std::string(6, ' ');
    }
    // A missing rank becomes 0, which is not greater than a places limit of 0 or more, so a player
    // without results passes the places filter in Write.
    int BestRank() const { return Has(f.BestFinishRank.size()) ? f.BestFinishRank[p] : 0; }
};

// The heading at [f - 1] belongs to field f, and GridColumns takes the number of headings as the
// number of fields. A new heading therefore needs its case in ScenarioCell at the same place in
// the order.
std::vector<std::string> Headings(const SetupRecord& s, std::int32_t scenarioCount) {
    return {s.PlayerIdLabel.Trimmed(),
            "Best\nFinish\nPlace",
            "Best\nFinish\nPoints",
            "Worst\nFinish\nPlace",
            "Worst\nFinish\nPoints",
            "Current\nPlace",
            "Current\nPoints",
            RootForHeading(s, scenarioCount),
            s.PlayerInfoLabel[0].Trimmed(),
            s.PlayerInfoLabel[1].Trimmed(),
            s.PlayerInfoLabel[2].Trimmed(),
            s.PlayerFlagLabel[0].Trimmed(),
            s.PlayerFlagLabel[1].Trimmed()};
}

// GetPlayerScenariosColumn, kind "D": the cell of field f in report row r.
ReportCell ScenarioCell(const ReportContext& c, const ReportRows& rows, int f, int r) {
    const auto k = static_cast<std::size_t>(r);
    // Row k is the sorted position, while the finish vectors are in pool order, so the player
    // number has to be fetched before a result is read.
    const int player = rows.ReportRowPlayer[k];
    const FinishOf finish{c.data.finish, static_cast<std::size_t>(player)};
    const BestFinish& bf = c.data.finish;
    switch (f) {
        case 1: {
            const std::string id = rows.ReportRowIds[k].Trimmed();
            return {id, PlayerIdLink(c, id, player)};
        }
        case 2: return {finish.Place(bf.BestFinishPlace), {}};
        case 3: return {finish.Points(bf.BestFinishPoints), {}};
        case 4: return {finish.Place(bf.WorstFinishPlace), {}};
        case 5: return {finish.Points(bf.WorstFinishPoints), {}};
        case 6: return {finish.Place(bf.BaselinePlace), {}};
        case 7: return {finish.Points(bf.BaselinePoints), {}};
        case 8: return {GetRootForText(bf, player, c.scenarioCount), {}};
        case 9:
        case 10:
        case 11: {
            const Text<50>& v = f == 9 ? rows.ReportRowInfo1[k] : f == 10 ? rows.ReportRowInfo2[k] : rows.ReportRowInfo3[k];
            const std::string text = v.Trimmed();
            return {text, PlayerInfoLink(c, f - 8, text)};
        }
        case 12: return {FlagShown(rows.ReportRowInfo4Flags[k]), {}};
        default: return {FlagShown(rows.ReportRowInfo5Flags[k]), {}};
    }
}

std::vector<ReportColumn> ScenarioExportColumns(const SetupRecord& s) {
    // Captions and the tags below are paired by position; the loop ends at the shorter list, so a
    // caption without a tag gets no column.
    const std::vector<std::string> captions = PlayerScenarioExportFields(s);
    struct Field { const char* tag; int width; bool quoted; };
    const Field fields[] = {{"PLAYERID", 50, true},           {"BEST_FINISH_PLACE", 5, true},
                            {"BEST_FINISH_POINTS", 6, false}, {"WORST_FINISH_PLACE", 5, true},
                            {"WORST_FINISH_POINTS", 6, false}, {"CURRENT_PLACE", 5, true},
                            {"CURRENT_POINTS", 6, false},     {"ROOT_FOR", 200, true},
                            {"PLAYERINFO1", 50, true},        {"PLAYERINFO2", 50, true},
                            {"PLAYERINFO3", 50, true},        {"PLAYERINFO4", 3, true},
                            {"PLAYERINFO5", 3, true}};
    std::vector<ReportColumn> columns;
    for (std::size_t i = 0; i < captions.size() && i < std::size(fields); ++i)
        columns.push_back(ExportField(captions[i], fields[i].tag, fields[i].width, fields[i].quoted));
    return columns;
}

// The values stand in the fixed order of ScenarioExportColumns, whatever order the grid gives the
// shown columns, so a change to one list needs the same change in the other.
std::vector<std::string> ScenarioExportValues(const ReportContext& c, const ReportRows& rows, int r) {
    const auto k = static_cast<std::size_t>(r);
    const BestFinish& bf = c.data.finish;
    const FinishOf finish{bf, static_cast<std::size_t>(rows.ReportRowPlayer[k])};
    return {rows.ReportRowIds[k].Str(),
            Padded(finish.Place(bf.BestFinishPlace), 6),
            finish.PointsField(bf.BestFinishPoints),
            Padded(finish.Place(bf.WorstFinishPlace), 6),
            finish.PointsField(bf.WorstFinishPoints),
            Padded(finish.Place(bf.BaselinePlace), 6),
            finish.PointsField(bf.BaselinePoints),
            GetRootForText(bf, rows.ReportRowPlayer[k], c.scenarioCount),
            rows.ReportRowInfo1[k].Str(),
            rows.ReportRowInfo2[k].Str(),
            rows.ReportRowInfo3[k].Str(),
            FlagExported(rows.ReportRowInfo4Flags[k]),
            FlagExported(rows.ReportRowInfo5Flags[k])};
}

}  // namespace

void PlayerScenariosWriter::Write(ReportContext& c) {
    try {
        const SetupRecord& s = c.pool.Setup;
        const ReportRecord& r = c.pool.Report;
        const bool placesOnly = r.PlayerScenariosShow.Is('P');
        const int placesShown = r.PlayerScenariosPlaces;
        const int perPage = r.PlayerScenariosBreakCount;

        // Every player, whatever the listings' filter; the filter stays as stored.
        ReportRows rows;
        if (!SelectAndSortReportPlayers(c, rows, ReportPlayerFilter::EveryPlayer)) return;
        const int count = rows.ReportPlayerCount;
        // Pages are split only for Show 'C'. With 'P' rows can be skipped below, while page ranges
        // and row spans count all selected players, so that list stays on one page. No players
        // also gives one page, so the notice below has a page to stand on.
        const int pages = PageCountOf(r.PlayerScenariosBreak.Is('Y') && r.PlayerScenariosShow.Is('C'), perPage, count);
        c.run.ReportPageNumber = pages > 1 ? 1 : kSinglePage;
        if (!c.sink.PrepareFolder(ReportFacts(ReportCode::PlayerScenarios).PageBaseName)) return;

        ReportPage page;
        page.Code = ReportCode::PlayerScenarios;
        page.Columns = GridColumns(r.PlayerScenariosFieldOrder, r.PlayerScenariosFieldWidth,
                                   r.PlayerScenariosFieldAlign, Headings(s, c.scenarioCount));
        page.RowOpen = HtmlRowOpen::Bare;
        page.ExportElement = "SCENARIO";
        page.ExportColumns = ScenarioExportColumns(s);
        if (pages > 1) {
            // The lambda refers to this block's source, so it may be called only while
            // PagedReportLinks runs. The finished list is shared by all pages; only Current
            // changes.
            PageRangeSource source{ReportCode::PlayerScenarios, StandingsKind::Current, count, perPage, &rows};
            page.Navigation.Pages = std::make_shared<std::vector<PageLink>>(PagedReportLinks(
                r, ReportCode::PlayerScenarios, StandingsKind::Current, pages, [&source](bool first, int n) { return GetPageRangeValue(source, first, n); }));
        }

        for (int n = 1; n <= pages; ++n) {
            if (c.Cancelled()) return;
            if (pages > 1) c.run.ReportPageNumber = n;
            page.FileName = ReportPageFileName(ReportFacts(ReportCode::PlayerScenarios).PageBaseName, n, r);
            page.Navigation.Current = static_cast<std::size_t>(n - 1);
            if (!c.sink.BeginPage(page)) return;
            const PageRows span = RowsOfPage(n, pages, perPage, count);
            try {
                ReportRow row;
                // RowsOfPage counts from 0 and excludes last, while report rows count from 1. With
                // 120 players at 50 per page, page 3 has the span 100 to 120 and writes rows 101
                // to 120.
                for (int k = span.first + 1; k <= span.last; ++k) {
                    // Only the players who can still finish within the first places.
                    const FinishOf finish{c.data.finish, static_cast<std::size_t>(rows.ReportRowPlayer[static_cast<std::size_t>(k)])};
                    if (placesOnly && finish.BestRank() > placesShown) continue;
                    row.Cells.clear();
                    for (const ReportColumn& column : page.Columns) row.Cells.push_back(ScenarioCell(c, rows, column.Field, k));
                    row.ExportValues = ScenarioExportValues(c, rows, k);
                    if (!c.sink.Row(page, row)) return;
                }
            } catch (const std::exception& e) {
                // Handled here and not by the outer catch, so that one failure shows one message;
                // the page is left without EndPage.
                c.messages.ShowInfoMessage(FailureText("An error occurred printing the player scenarios data.", FailureOf(e)));
                c.flags.CancelFlag = CancelState::Stopped;
                return;
            }
            if (c.Cancelled()) return;
            // The page says so in words; paper and the export show nothing.
            if (count == 0 && !c.run.PaperOutput) {
                ReportRow none;
                none.Notice = "No players found";
                if (!c.sink.Row(page, none)) return;
            }
            if (!c.sink.EndPage(page)) return;
        }
    } catch (const std::exception& e) {
        c.messages.ShowInfoMessage(FailureText("An error occurred trying to print the Player Scenarios.", FailureOf(e)));
        c.flags.CancelFlag = CancelState::Stopped;
    }
}

}  // namespace zb
