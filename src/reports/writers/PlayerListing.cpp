/*
 * Selects and sorts the pool's players, splits them into pages and hands each page row by row to
 * the context's sink. A row carries two forms side by side: display cells for the grid's columns,
 * and export values in a fixed order of seven fields. The sink is called in a set order:
 * PrepareFolder once, then BeginPage, the rows and EndPage for each page, and a false from any of
 * them ends the report. A ZbError becomes a message and sets the cancel flag to Stopped.
 */
#include "reports/writers/PlayerListing.h"

#include <exception>

#include "model/Errors.h"
#include "model/ReportCodes.h"
#include "reports/export/ExportFieldList.h"
#include "reports/export/ExportFormat.h"
#include "shell/HtmlText.h"
#include "reports/writers/ReportGrid.h"
#include "reports/writers/ReportRows.h"

namespace zb {

namespace {


// GetPlayerListingColumn, kind "D": the cell of field f for pool player p.
ReportCell ListingCell(const ReportContext& c, int f, int p) {
    const PlayerTable& t = c.pool.Players;
    const auto i = static_cast<std::size_t>(p);
    switch (f) {
        case 1: {
            const std::string id = t.PlayerIds[i].Trimmed();
            return {id, PlayerIdLink(c, id, p)};
        }
        case 2:
        case 3:
        // Fields 2 to 4 hold information texts 1 to 3, hence f - 1: field 3 reads
        // PlayerInfo2Values and asks for link number 2.
        case 4: {
            const Text<50>& v = f == 2 ? t.PlayerInfo1Values[i] : f == 3 ? t.PlayerInfo2Values[i] : t.PlayerInfo3Values[i];
            const std::string text = v.Trimmed();
            return {text, PlayerInfoLink(c, f - 1, text)};
        }
        case 5: return {FlagShown(t.PlayerInfo4Flags[i]), {}};
        case 6: return {FlagShown(t.PlayerInfo5Flags[i]), {}};
        // Field 7, and also any number outside 1 to 6, shows the mail routing flag.
        default: return {FlagShown(t.PlayerRouteMailFlags[i]), {}};
    }
}

// Captions and tags pair up by position, and ListingExportValues must keep the same order. There
// are seven tags, so the caption list must not be longer.
std::vector<ReportColumn> ListingExportColumns(const SetupRecord& s) {
    const std::vector<std::string> captions = PlayerListingExportFields(s);
    const char* tags[] = {"PLAYERID", "PLAYERINFO1", "PLAYERINFO2", "PLAYERINFO3",
                          "PLAYERINFO4", "PLAYERINFO5", "ROUTE_MAIL"};
    std::vector<ReportColumn> columns;
    for (std::size_t f = 0; f < captions.size(); ++f) columns.push_back(ExportField(captions[f], tags[f], f < 4 ? 50 : 3, true));
    return columns;
}

// The export takes the stored text from Str, not the trimmed text of the cells, and fills its
// seven values whichever columns the grid has.
std::vector<std::string> ListingExportValues(const PlayerTable& t, int p) {
    const auto i = static_cast<std::size_t>(p);
    return {t.PlayerIds[i].Str(),         t.PlayerInfo1Values[i].Str(),     t.PlayerInfo2Values[i].Str(),
            t.PlayerInfo3Values[i].Str(), FlagExported(t.PlayerInfo4Flags[i]), FlagExported(t.PlayerInfo5Flags[i]),
            FlagExported(t.PlayerRouteMailFlags[i])};
}

}  // namespace

void PlayerListingWriter::Write(ReportContext& c) {
    try {
        const SetupRecord& s = c.pool.Setup;
        const ReportRecord& r = c.pool.Report;
        // The headings stand in the order of the field numbers in ListingCell, so a new field has
        // to be added at the same place in both.
        const std::vector<std::string> headings{s.PlayerIdLabel.Trimmed(),      s.PlayerInfoLabel[0].Trimmed(),
                                                s.PlayerInfoLabel[1].Trimmed(),  s.PlayerInfoLabel[2].Trimmed(),
                                                s.PlayerFlagLabel[0].Trimmed(),  s.PlayerFlagLabel[1].Trimmed(),
                                                "Route Mail?"};
        ReportRows rows;
        if (!SelectAndSortReportPlayers(c, rows)) return;
        const int count = rows.ReportPlayerCount;
        const int perPage = r.PlayerListingBreakCount;
        const int pages = PageCountOf(r.PlayerListingBreak.Is('Y'), perPage, count);
        // A single page keeps kSinglePage for the whole run; the loop sets the number only when
        // there are several pages.
        c.run.ReportPageNumber = pages > 1 ? 1 : kSinglePage;
        if (!c.sink.PrepareFolder(ReportFacts(ReportCode::PlayerListing).PageBaseName)) return;

        ReportPage page;
        page.Code = ReportCode::PlayerListing;
        page.Columns = GridColumns(r.PlayerListingFieldOrder, r.PlayerListingFieldWidth, r.PlayerListingFieldAlign,
                                   headings);
        page.ExportElement = "PLAYER";
        page.ExportColumns = ListingExportColumns(s);
        for (int n = 1; n <= pages; ++n) {
            if (c.Cancelled()) return;
            if (pages > 1) c.run.ReportPageNumber = n;
            page.FileName = ReportPageFileName(ReportFacts(ReportCode::PlayerListing).PageBaseName, n, r);
            if (!c.sink.BeginPage(page)) return;
            const PageRows span = RowsOfPage(n, pages, perPage, count);
            try {
                for (int k = span.first; k < span.last; ++k) {
                    // k counts from 0 but the player list is read from entry 1, so k = 0 takes
                    // entry 1.
                    const int p = rows.ReportRowPlayer[static_cast<std::size_t>(k) + 1];
                    ReportRow row;
                    for (const ReportColumn& column : page.Columns) row.Cells.push_back(ListingCell(c, column.Field, p));
                    row.ExportValues = ListingExportValues(c.pool.Players, p);
                    if (!c.sink.Row(page, row)) return;
                }
            } catch (const ZbError& e) {
                // Returning from here keeps a row's ZbError to this one message; other standard
                // exceptions pass on to the outer handler.
                c.messages.ShowInfoMessage(FailureText("An error occurred printing the player data.", e.AsFailure()));
                c.flags.CancelFlag = CancelState::Stopped;
                return;
            }
            // The page says so in words; paper and the export show nothing.
            if (count == 0 && !c.run.PaperOutput) {
                ReportRow none;
                none.Notice = "No players found";
                if (!c.sink.Row(page, none)) return;
            }
            // Cancelling is tested after the page is closed, so a cancel during the rows still
            // lets EndPage run.
            if (!c.sink.EndPage(page) || c.Cancelled()) return;
        }
    } catch (const ZbError& e) {
        c.messages.ShowInfoMessage(FailureText("An error occurred trying to print the Player Listing.", e.AsFailure()));
        c.flags.CancelFlag = CancelState::Stopped;
    } catch (const std::exception& e) {
        c.messages.ShowInfoMessage(FailureText("An error occurred trying to print the Player Listing.", {0, e.what()}));
        c.flags.CancelFlag = CancelState::Stopped;
    }
}

}  // namespace zb
