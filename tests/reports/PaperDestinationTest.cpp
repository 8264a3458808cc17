// The driver's paper destination on the recording surface with the fake
// measurer: report pages drawn as paper pages, handed to the preview, the
// printer and PDF, and discarded when the run stops.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>

#include "PaperRunFixture.h"

using namespace zb;

namespace {

// Two columns of players and points, `rows` rows on one report page.
struct ListingWriter : ReportWriter {
    int rows = 0;
    bool splitPoints = false;  // the points heading spans two data cells
    void Write(ReportContext& c) override {
        ReportPage page;
        page.Code = zb::ReportCode::PlayerListing;
        page.FileName = "playerlisting.html";
        ReportColumn id;
        id.Field = 1;
        id.Heading = "Player";
        id.Width = "60";
        ReportColumn points;
        points.Field = 2;
        points.Heading = "Points";
        points.Width = "40";
        points.Align = "Right";
        page.Columns = {id, points};
        if (splitPoints) {
            ReportColumn first = points, second = points;
            first.Width = second.Width = "20";
            first.Align = "Left";
            page.CellColumns = {id, first, second};
        }
        if (!c.sink.PrepareFolder("playerlisting") || !c.sink.BeginPage(page)) return;
        for (int i = 1; i <= rows; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "P%03d", i);
            ReportRow row;
            row.Cells = {{name, ""}, {std::to_string(i * 10), ""}};
            if (splitPoints) row.Cells.push_back({std::to_string(i), ""});
            if (!c.sink.Row(page, row) || c.Cancelled()) return;
        }
        c.sink.EndPage(page);
    }
};

struct ListingRun : zbtest::PaperRun {
    ListingWriter listing;
    ListingRun() { table.Add(zb::ReportCode::PlayerListing, listing); }
};

std::string ManyLines(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "Rule " + std::to_string(i) + "\r\n";
    return text;
}

}  // namespace

TEST(PaperDestination, RulesGoToThePreviewWithTitleBandAndCreditOnEveryPage) {
    ListingRun r;
    r.pool.Setup.RulesText = ManyLines(90);
    r.pool.Setup.ContactName = "Pat & Co";
    r.Print(zb::ReportCode::TournamentRules);

    EXPECT_TRUE(r.port.boxes.empty()) << r.port.LastText();
    EXPECT_EQ(r.flags.CancelFlag, zb::CancelState::Finished);
    EXPECT_EQ(r.preview.modes, std::vector<int>{-1});
    ASSERT_GE(r.Doc().pages.size(), 2u);
    EXPECT_EQ(r.Doc().title, "Tournament Rules");
    for (std::size_t p = 0; p < r.Doc().pages.size(); ++p) {
        EXPECT_NE(r.Find(p, "Tournament Rules"), nullptr) << "page " << p;
        EXPECT_NE(r.Find(p, "Rules"), nullptr) << "page " << p;
        // Paper shows the credit as plain text, never escaped.
        EXPECT_NE(r.Find(p, "Powered by Pat & Co using Zembrook 2002"), nullptr) << "page " << p;
    }
    // Every line once, in order, none lost at a page break, all from the
    // body's left edge (the heading band's centring does not carry over).
    int next = 1;
    std::set<int> lefts;
    for (std::size_t p = 0; p < r.Doc().pages.size(); ++p) {
        for (const auto& op : r.Doc().pages[p].ops) {
            if (op.kind != PaperOpKind::Text || op.text.rfind("Rule ", 0) != 0) continue;
            lefts.insert(op.x1);
            if (op.text == "Rule " + std::to_string(next) + " ") ++next;
        }
    }
    EXPECT_EQ(next, 91);
    EXPECT_EQ(lefts.size(), 1u);
}

TEST(PaperDestination, TabularRowsTakeTheBandColumnsRowColoursAndPageBreaks) {
    ListingRun r;
    r.listing.rows = 60;
    ReportRecord& rec = r.pool.Report;
    rec.PlayerListingPageUsage = 100;
    rec.PlayerListingOrientation = "P";
    rec.DataOddBackColor = 20;
    rec.DataOddBackCustomColor = 0x111111;
    rec.DataEvenBackColor = 20;
    rec.DataEvenBackCustomColor = 0x222222;
    r.Print(zb::ReportCode::PlayerListing);

    EXPECT_TRUE(r.port.boxes.empty()) << r.port.LastText();
    ASSERT_EQ(r.flags.CancelFlag, zb::CancelState::Finished);
    const std::size_t pages = r.Doc().pages.size();
    ASSERT_GE(pages, 2u);
    int rowsSeen = 0;
    for (std::size_t p = 0; p < pages; ++p) {
        ASSERT_NE(r.Find(p, "Player"), nullptr) << "heading band on page " << p;
        ASSERT_NE(r.Find(p, "Points"), nullptr);
        // The band's cells span 60% and 40% of the 10,000-twip body.
        const auto fills = r.Fills(p);
        ASSERT_GE(fills.size(), 4u);
        EXPECT_EQ(fills[0].x2 - fills[0].x1, 6000);
        EXPECT_EQ(fills[1].x2 - fills[1].x1, 4000);
        // Data rows: two cells each, odd colour first on every page, then alternating.
        for (std::size_t i = 2; i + 1 < fills.size(); i += 2) {
            const bool odd = ((i - 2) / 2) % 2 == 0;
            EXPECT_EQ(fills[i].color, odd ? 0x111111 : 0x222222) << "page " << p << " row " << (i - 2) / 2;
            EXPECT_EQ(fills[i].y2 - fills[i].y1, 300);  // one and a half lines
            ++rowsSeen;
        }
    }
    EXPECT_EQ(rowsSeen, 60);
    // Points stand right-aligned in their column: "10" ends at the body's right edge.
    const PaperOp* ten = r.Find(0, "10");
    ASSERT_NE(ten, nullptr);
    EXPECT_EQ(ten->x1 + 200, 11000);
    // The last page's credit follows its last row by one line.
    const auto last = r.Fills(pages - 1);
    const PaperOp* credit = r.Find(pages - 1, "Powered by Zembrook 2002");
    ASSERT_NE(credit, nullptr);
    EXPECT_EQ(credit->y1, last.back().y2 + 200);
}

// A page is begun only for a row that goes on it: at every count of rows,
// the one that fills a page exactly among them, each page holds rows and the
// rows run on without a gap.
TEST(PaperDestination, EveryPageHoldsARowWhateverTheCountOfRows) {
    for (int rows = 1; rows <= 80; ++rows) {
        SCOPED_TRACE(rows);
        ListingRun r;
        r.listing.rows = rows;
        r.Print(zb::ReportCode::PlayerListing);
        ASSERT_EQ(r.flags.CancelFlag, zb::CancelState::Finished) << r.port.LastText();
        zbtest::ExpectRowsOnEveryPage(r.Doc(), "P", 3, rows);
    }
}

// The frame lives across runs: whatever the last run left, the next one
// starts on its first row. At every count of rows (those whose last row
// fills its page among them), a run of one row after it is one page.
TEST(PaperDestination, ARunStartsOnItsFirstRowWhateverTheLastRunLeft) {
    ListingRun r;
    std::size_t lastPages = 0;
    int filled = 0;
    for (int rows = 1; rows <= 80; ++rows) {
        SCOPED_TRACE(rows);
        r.listing.rows = rows;
        r.Print(zb::ReportCode::PlayerListing);
        ASSERT_EQ(r.flags.CancelFlag, zb::CancelState::Finished) << r.port.LastText();
        zbtest::ExpectRowsOnEveryPage(r.Doc(), "P", 3, rows);
        // One row more than a count that filled its last page begins a page.
        if (r.Doc().pages.size() > lastPages && rows > 1) ++filled;
        lastPages = r.Doc().pages.size();

        r.listing.rows = 1;
        r.Print(zb::ReportCode::PlayerListing);
        ASSERT_EQ(r.flags.CancelFlag, zb::CancelState::Finished) << r.port.LastText();
        EXPECT_EQ(r.Doc().pages.size(), 1u);
        zbtest::ExpectRowsOnEveryPage(r.Doc(), "P", 3, 1);
    }
    EXPECT_GE(filled, 1) << "no count of rows filled its last page";
}

// A heading spanning several data cells: each cell takes its own width and
// alignment, none is dropped.
TEST(PaperDestination, DataCellsUnderASpanningHeadingTakeTheirOwnColumns) {
    ListingRun r;
    r.listing.rows = 1;
    r.listing.splitPoints = true;
    r.pool.Report.PlayerListingPageUsage = 100;
    r.pool.Report.PlayerListingOrientation = "P";
    r.Print(zb::ReportCode::PlayerListing);
    ASSERT_EQ(r.flags.CancelFlag, zb::CancelState::Finished) << r.port.LastText();
    const PaperOp* ten = r.Find(0, "10");
    const PaperOp* one = r.Find(0, "1");
    ASSERT_NE(ten, nullptr);
    ASSERT_NE(one, nullptr) << "the third cell was not drawn";
    EXPECT_EQ(ten->x1, 7000);         // left in 60%..80% of the body
    EXPECT_EQ(one->x1 + 100, 11000);  // right in 80%..100%
}

TEST(PaperDestination, PdfPrintAndCancelledSaveDialog) {
    {
        ListingRun r;
        r.pool.Setup.RulesText = "Short rules.";
        r.settings.PrefReportDefault = "5";
        r.devices.saveChoice.kind = ExportFileChoice::Chosen;
        const std::string pdf = (zbtest::MakeTempDir("pdf") / "rules.pdf").string();
        r.devices.saveChoice.path = zb::StoredFromPath(std::filesystem::path(pdf));
        r.Print(zb::ReportCode::TournamentRules);
        EXPECT_TRUE(r.port.boxes.empty()) << r.port.LastText();
        EXPECT_EQ(r.devices.titles, std::vector<std::string>{"Save PDF File As"});
        EXPECT_EQ(r.devices.pdfs, std::vector<std::string>{pdf});
        EXPECT_EQ(r.devices.pdfPages, 1u);
        EXPECT_EQ(r.driver.Run.OutputFilePath, zb::StoredFromPath(std::filesystem::path(pdf)));
        EXPECT_EQ(r.shellPort.opened, std::vector<std::string>{pdf});
    }
    {
        // Cancel in "Save PDF File As": no document, no file, no message.
        ListingRun r;
        r.pool.Setup.RulesText = "Short rules.";
        r.settings.PrefReportDefault = "5";
        r.Print(zb::ReportCode::TournamentRules);
        EXPECT_TRUE(r.devices.pdfs.empty());
        EXPECT_FALSE(r.vp.HasDocument());
        EXPECT_TRUE(r.port.boxes.empty()) << r.port.LastText();
        EXPECT_TRUE(r.working.captions.empty());
    }
    {
        ListingRun r;
        r.pool.Setup.RulesText = "Short rules.";
        r.settings.PrefReportDefault = "3";
        r.Print(zb::ReportCode::TournamentRules);
        EXPECT_EQ(r.devices.printed, std::vector<std::size_t>{1});
    }
}

TEST(PaperDestination, LandscapeReportOnPortraitSetupAndACancelledRunPutTheOrientationBack) {
    for (const bool cancel : {false, true}) {
        ListingRun r;
        r.pool.Report.OrientationMode = "R";
        r.pool.Report.TournamentRulesOrientation = "L";
        r.pool.Setup.RulesText = ManyLines(5);
        r.working.cancelAtFirstPoll = cancel;
        r.Print(zb::ReportCode::TournamentRules);
        if (!cancel) {
            ASSERT_EQ(r.Doc().pages.size(), 1u);
            EXPECT_EQ(r.Doc().pages[0].orientation, PaperOrientation::Landscape);
            // The preview is open; leaving it puts the orientation back.
            EXPECT_EQ(r.vp.Orientation(), PaperOrientation::Landscape);
            r.paper.RestorePrinterOrientation();
        } else {
            EXPECT_EQ(r.flags.CancelFlag, zb::CancelState::Stopped);
            EXPECT_FALSE(r.vp.HasDocument());
            EXPECT_TRUE(r.preview.modes.empty());
        }
        EXPECT_EQ(r.vp.Orientation(), PaperOrientation::Portrait) << "cancel " << cancel;
    }
}

TEST(PaperDestination, PagesAfterTheFirstStartANewSheetOnceOnly) {
    // Two report pages in one run: the second begins on a new sheet; a new
    // page the driver asked for between them is not doubled.
    for (const bool driverHook : {false, true}) {
        ListingRun r;
        r.flags.CurrentReportCode = zb::ReportCode::TournamentRules;
        ReportRun run;
        run.WorkingReportTitle = "Tournament Rules";
        r.destination.StartPaperReport(run);
        ReportPage page;
        page.Code = zb::ReportCode::TournamentRules;
        ReportRow row;
        row.FlowingText = true;
        row.Cells = {{"One line.\r\n", ""}};
        ReportSink& sink = r.destination.Sink();
        ASSERT_TRUE(sink.BeginPage(page) && sink.Row(page, row) && sink.EndPage(page));
        if (driverHook) r.destination.NewPageHook();
        ASSERT_TRUE(sink.BeginPage(page) && sink.Row(page, row) && sink.EndPage(page));
        r.destination.PaperReportAction(PaperAction::Close, false);
        EXPECT_EQ(r.Doc().pages.size(), 2u) << "driver hook " << driverHook;
        EXPECT_EQ(sink.PaperFrame(), &r.paper);
    }
}
