// The paper frame on the recording surface: footer height, page breaks,
// orientation and its restore, heading geometry, title fit and body layout.
#include <gtest/gtest.h>

#include "reports/framework/PaperReport.h"
#include "model/ColorTable.h"
#include "scoring/TournamentStatus.h"
#include "reports/PaperFixture.h"

using namespace zb;
using zbtest::PaperFixture;

// Runs the report frame against recorded pages and checks where it put things, which messages it
// raised and what it changed in the pool and the run flags. A test sets pool and flags first,
// because the frame reads them while it draws, and then starts the report. The body's left edge
// and the cursor carry the position from one step to the next; tests of a single band set them by
// hand. Questions and warnings land in a fake message port, whose prepared answers steer the title
// fit.
TEST(PaperFrame, FooterHeightCountsTheRuleAndTheFootersLine) {
    PaperFixture f;
    f.paper.CalculateFooterHeight();
    EXPECT_DOUBLE_EQ(f.paper.PaperFooterHeight, 465);  // 250 + 15 + 200
    // A line size of 1 is drawn 15 twips thick, so without the rule only the gap of 250 and the
    // credit's line of 200 remain.
    f.pool.Report.LineOn = "N";
    f.paper.CalculateFooterHeight();
    EXPECT_DOUBLE_EQ(f.paper.PaperFooterHeight, 450);
}

TEST(PaperFrame, RowAfterAFullPageGivesFooterNewPageAndHeading) {
    PaperFixture f;
    f.paper.StartPaperReport();
    f.paper.PrintPaperHeader(zb::ReportCode::TournamentRules);
    // Page bottom: 15000 - 1500 - 465 = 13035.
    ASSERT_EQ(f.paper.GetRemainingPageHeight(), 13035);
    // The value checked above is the y at which rows must end, not a height that shrinks as rows
    // are printed; it stays the limit for the whole page.
    f.paper.PaperRowHeight = 200;
    long lastRowBottom = 0;
    int rows = 0;
    // StartRowPage comes before a row is drawn, because it is the call that closes a full page and
    // opens the next. The second page therefore appears there, before its first row is printed,
    // and the loop ends at that point. The test only reads the cursor; the frame's own calls move
    // it.
    for (;;) {
        ASSERT_TRUE(f.paper.StartRowPage());
        if (f.Doc().pages.size() == 2) break;
        f.vp.SetCurrentX(f.paper.PaperColumnX);
        f.vp.SetCurrentY(f.paper.PaperCursorY);
        f.vp.PrintText("row");
        lastRowBottom = f.paper.PaperCursorY + 200;
        f.paper.PageBottomHook();
        // The row that fills the page begins no page of its own.
        ASSERT_EQ(f.Doc().pages.size(), 1u) << "after row " << ++rows;
    }
    // Page 1 ends with the rule and the credit directly below the last row's next line.
    const PaperOp* credit = f.FindText(0, "Powered by Zembrook 2002");
    ASSERT_NE(credit, nullptr);
    EXPECT_EQ(credit->y1, lastRowBottom + 200);
    EXPECT_EQ(f.Doc().pages[0].ops.back().text, "Powered by Zembrook 2002");
    // The footer is drawn last, rule first and credit second, so the rule is the operation next to
    // the end.
    const PaperOp& rule = f.Doc().pages[0].ops[f.Doc().pages[0].ops.size() - 2];
    EXPECT_EQ(rule.kind, PaperOpKind::Line);
    EXPECT_EQ(rule.y1, credit->y1);
    EXPECT_EQ(rule.penWidth, 15);
    // The footer lies below the limit for rows, in the 465 twips that were kept free for it.
    EXPECT_GT(credit->y1, f.paper.GetRemainingPageHeight());
    // Page 2 starts with the heading again; the next row goes below its band.
    EXPECT_NE(f.FindText(1, "Tournament Rules"), nullptr);
    EXPECT_NE(f.FindText(1, "Rules"), nullptr);
    // Four lines of 200 under the top margin of 1500 end at 2300, and the column band takes three
    // more lines plus 15. The row colours start over as well, with an odd row.
    EXPECT_EQ(f.paper.PaperCursorY, 2300 + 615);
    EXPECT_TRUE(f.paper.OddRow);
}

TEST(PaperFrame, ListHeadingGeometry) {
    PaperFixture f;
    f.pool.Report.BodyTop = 100;
    f.pool.Report.HeadingTop = 50;
    f.flags.CurrentReportCode = zb::ReportCode::Standings;
    f.flags.StandingsMode = zb::StandingsKind::Current;
    f.paper.StartPaperReport();
    f.paper.PrintPaperHeader(zb::ReportCode::Standings);
    // Title centred in the span from the heading's left to the right margin.
    const PaperOp* title = f.FindText(0, "Tournament Rules");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->y1, 1550);
    // The title has 16 letters and is 1600 wide, so it starts 800 left of the middle of the usable
    // width, at 5200.
    EXPECT_EQ(title->x1, 1000 + 5000 - 800);
    const PaperOp* sub = f.FindText(0, "Office Pool");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->y1, 1550 + 200 + 200);
    const PaperOp* asOf = nullptr;
    for (const PaperOp& op : f.Doc().pages[0].ops) {
        // Searching backwards from position 0 is a test for a prefix. The rest of the text depends
        // on the state of the tournament and is compared with the status function's own answer
        // below.
        if (op.text.rfind("As of 03/15/2026 (", 0) == 0) asOf = &op;
    }
    ASSERT_NE(asOf, nullptr);
    EXPECT_EQ(asOf->text, "As of 03/15/2026" + GetTournamentStatus(f.pool));
    EXPECT_EQ(asOf->y1, 1550 + 600);
    // Body: y3 + 12-point line + BodyTop, then the 3-line column band + 15.
    EXPECT_EQ(f.paper.PaperCursorY, 2150 + 200 + 100 + 615);
}

TEST(PaperFrame, ReportOrientationAppliesToTheDocumentAndIsRestored) {
    PaperFixture f;
    f.paper.ReportOrientation = PaperOrientation::Landscape;
    f.paper.StartPaperReport();
    f.paper.PaperReportAction(PaperAction::NewPage);
    f.paper.PaperReportAction(PaperAction::Close);
    ASSERT_EQ(f.vp.Document().pages.size(), 2u);
    for (const auto& page : f.vp.Document().pages) {
        EXPECT_EQ(page.orientation, PaperOrientation::Landscape);
        // The setup is 12000 by 15000, and landscape turns the longer side into the width. The
        // page added later has it too, not just the first.
        EXPECT_EQ(page.width, 15000);
    }
    EXPECT_EQ(f.paper.SavedPrinterOrientation, PaperOrientation::Portrait);
    // Closing the document does not bring the old orientation back by itself; the frame keeps it
    // until this call is made.
    f.paper.RestorePrinterOrientation();
    EXPECT_EQ(f.vp.Orientation(), PaperOrientation::Portrait);

    // Mode "P" keeps what the page setup says.
    PaperFixture g;
    g.pool.Report.OrientationMode = "P";
    g.paper.ReportOrientation = PaperOrientation::Landscape;
    g.paper.StartPaperReport();
    EXPECT_EQ(g.Doc().pages[0].orientation, PaperOrientation::Portrait);
}

TEST(PaperFrame, CancelledRunDiscardsTheDocument) {
    PaperFixture f;
    f.paper.StartPaperReport();
    f.flags.CancelFlag = zb::CancelState::Stopped;
    // Closing after a stop throws the open document away instead of finishing it, so neither a
    // finished nor an open one is left.
    f.paper.PaperReportAction(PaperAction::Close);
    EXPECT_FALSE(f.vp.HasDocument());
    EXPECT_FALSE(f.vp.DocumentOpen());
}

TEST(PaperFrame, ControlErrorAtNewPageStopsTheRun) {
    PaperFixture f;
    // The surface reports an error for a page without a document, and the frame turns that error
    // into a stopped run.
    f.paper.NewReportPage();  // no document started
    EXPECT_EQ(f.flags.CancelFlag, zb::CancelState::Stopped);
    EXPECT_NE(f.vp.ErrorCode(), 0);
}

TEST(PaperFrame, RowColoursFollowOddAndEvenRows) {
    PaperFixture f;
    f.pool.Report.DataOddForeColor = 0;   // black
    f.pool.Report.DataOddBackColor = 19;  // default
    // The custom value is no entry of the colour table: it tells the frame to take the colour from
    // the matching custom field, unchanged. The odd row uses table entries and has no need of
    // those fields.
    f.pool.Report.DataEvenForeColor = kColorCustom;
    f.pool.Report.DataEvenForeCustomColor = 0x123456;
    f.pool.Report.DataEvenBackColor = kColorCustom;
    f.pool.Report.DataEvenBackCustomColor = 0x00FF00;
    f.paper.OddRow = true;
    f.paper.SetPaperColors();
    EXPECT_EQ(f.vp.TextColor(), PrintColor(0, 0));
    EXPECT_EQ(f.vp.FillColor(), PrintColor(19, 0));
    f.paper.OddRow = false;
    f.paper.SetPaperColors();
    EXPECT_EQ(f.vp.TextColor(), 0x123456);
    EXPECT_EQ(f.vp.FillColor(), 0x00FF00);
}

// ---- title fit on the bracket sheets ----

struct TitleFit : PaperFixture {
    TitleFit() {
        flags.CurrentReportCode = zb::ReportCode::PickSheet;
        pool.Report.PaperBracketStyle = "S";
        pool.Report.PlayerInfoPosS = 2000;
        pool.Report.TitleSize = 20;
        // Caption "Name" + blank ends at 12000 - 1000 - 2000 = 9000, so it starts at 8500.
        paper.Bracket.Captions[0] = "Name";
        // 58 characters, 5800 wide centred at 6000, end at 8900: 500 past 8500 - 100.
        paper.WorkingReportTitle = std::string(58, 'T');
    }
};

TEST(PaperFrame, TitleTooLongAsksOncePerDocumentAndYesShrinksTheStoredSize) {
    TitleFit f;
    // The fake measures no size, so the title never fits: the floor ends the loop.
    f.port.answers = {kAnswerYes};
    f.paper.StartPaperReport();
    f.paper.PrintPaperHeader(zb::ReportCode::PickSheet);
    ASSERT_EQ(f.port.boxes.size(), 1u);
    EXPECT_EQ(f.port.boxes[0].title, "Adjust Title Font Size?");
    EXPECT_TRUE(f.port.boxes[0].question);
    // Yes lowers the size stored in the pool, not just the one used for this heading, which is why
    // the pool counts as changed. The size stops at 4 even though the title still overlaps the
    // caption.
    EXPECT_EQ(f.pool.Report.TitleSize, 4);
    EXPECT_TRUE(f.pool.PoolChanged);
    EXPECT_NE(f.FindText(0, f.paper.WorkingReportTitle), nullptr);  // drawn anyway
    f.paper.PaperReportAction(PaperAction::NewPage);
    // The second page meets the same overlap, but the question has already been put for this
    // document.
    f.paper.PrintPaperHeader(zb::ReportCode::PickSheet);
    EXPECT_EQ(f.port.boxes.size(), 1u);
}

TEST(PaperFrame, TitleFitNoKeepsTheSizeAndDoesNotAskAgain) {
    TitleFit f;
    f.port.answers = {kAnswerNo};
    f.paper.StartPaperReport();
    f.paper.PrintPaperHeader(zb::ReportCode::PickSheet);
    // Two headings in one document share one question: after No, the second is drawn at size 20
    // without asking.
    f.paper.PrintPaperHeader(zb::ReportCode::PickSheet);
    EXPECT_EQ(f.port.boxes.size(), 1u);
    EXPECT_EQ(f.pool.Report.TitleSize, 20);
    EXPECT_FALSE(f.pool.PoolChanged);
}

TEST(PaperFrame, TitleFitOffOrFittingTitleAsksNothing) {
    TitleFit f;
    // The title still overlaps the caption here; only the preference keeps the question away. The
    // second fixture leaves the preference alone and has a title of 500 twips, which ends at 6250,
    // far left of the caption.
    f.settings.PrefBracketDoesNotFit = "N";
    f.paper.StartPaperReport();
    f.paper.PrintPaperHeader(zb::ReportCode::PickSheet);
    TitleFit g;
    g.paper.WorkingReportTitle = "Short";
    g.paper.StartPaperReport();
    g.paper.PrintPaperHeader(zb::ReportCode::PickSheet);
    EXPECT_TRUE(f.port.boxes.empty());
    EXPECT_TRUE(g.port.boxes.empty());
}

// A measurer whose widths follow the font size, so the title can come to fit.
class FrameMeasurer : public zbtest::FakeMeasurer {
public:
    // At 20 points a letter is 100 wide, as in the plain fake, and each point less takes 5 off.
    double TextWidth(const PaperFont& font, std::string_view line) override {
        return font.size * 5.0 * static_cast<double>(line.size());
    }
};

TEST(PaperFrame, TitleShrinksPointByPointUntilItFits) {
    TitleFit f;
    FrameMeasurer sized;
    PaperRecorder vp(sized);
    vp.SetSetup(f.vp.Setup());
    // The fixture's own surface is tied to its fixed measurer, so a second recorder and frame are
    // built on the scaling one. They share the fixture's pool, flags and messages, which is where
    // the result is read.
    PaperReport paper(vp, f.pool, f.settings, f.flags, f.msg);
    paper.WorkingReportTitle = std::string(60, 'T');
    paper.Bracket.Captions[0] = "Name";
    f.port.answers = {kAnswerYes};
    paper.StartPaperReport();
    paper.PrintPaperHeader(zb::ReportCode::PickSheet);
    // The caption starts at 9000 - 5 x 1 point x 5 = 8975; the title (300 x
    // size wide, centred at 6000) must end by 8875: 19 points is the first that fits.
    EXPECT_EQ(f.pool.Report.TitleSize, 19);
    EXPECT_EQ(f.port.boxes.size(), 1u);
}

TEST(PaperFrame, BracketHeadingSkipsTheBlankFirstTieBreakLabelAndCutsComments) {
    PaperFixture f;
    f.flags.CurrentReportCode = zb::ReportCode::PickSheet;
    f.pool.Report.PaperBracketStyle = "S";
    // An empty first entry suppresses the label but keeps its line, so the second and third
    // entries stay one and two lines below the block's top.
    f.paper.Bracket.TieBreakLine = {"", "Picked Champion", "Most Teams in Final Four"};
    f.paper.Bracket.CommentsShown = true;
    f.pool.Setup.ReportComments = "First line\r\nSecond line";
    f.paper.StartPaperReport();
    f.paper.PrintPaperHeader(zb::ReportCode::PickSheet);
    EXPECT_EQ(f.FindText(0, "Tie Breaks:"), nullptr);
    const PaperOp* line2 = f.FindText(0, "Picked Champion");
    const PaperOp* line3 = f.FindText(0, "Most Teams in Final Four");
    ASSERT_NE(line2, nullptr);
    ASSERT_NE(line3, nullptr);
    // W = 13 characters; yT = top + 200 + 400.
    EXPECT_EQ(line2->x1, 1000 + 1300);
    EXPECT_EQ(line2->y1, 1500 + 600 + 200);
    EXPECT_EQ(line3->y1, 1500 + 600 + 400);
    const PaperOp* c1 = f.FindText(0, "First line");
    const PaperOp* c2 = f.FindText(0, "Second line");
    ASSERT_NE(c1, nullptr);
    ASSERT_NE(c2, nullptr);
    EXPECT_EQ(c2->y1 - c1->y1, 200);
    EXPECT_EQ(c1->x1, 1000 + 5000);  // mid of the heading span
}

// ---- body layout and column bands ----

TEST(PaperFrame, BodyAtSixtyPercentIsCentredInTheUsableWidth) {
    PaperFixture f;
    f.paper.StartPaperReport();
    f.paper.PaperBodyLeft = 1000;
    // 60 percent of 10000 is 6000, and half of the 4000 left over moves the columns from 1000 to
    // 3000. The body's left edge itself does not move in this mode.
    f.paper.SetupPaperBody(60, false, 0);
    EXPECT_DOUBLE_EQ(f.paper.PaperBodyWidth, 6000);
    EXPECT_DOUBLE_EQ(f.paper.PaperColumnX, 1000 + 2000);
    EXPECT_EQ(f.paper.PaperBodyLeft, 1000);
}

TEST(PaperFrame, TooWideBracketWarnsOncePerDocumentAndIsCentredAnyway) {
    PaperFixture f;
    f.paper.StartPaperReport();
    for (int page = 0; page < 3; ++page) {
        // In bracket mode SetupPaperBody shifts the left edge itself, so each pass has to put it
        // back; otherwise the shifts would add up. A bracket of 11000 overhangs the usable 10000
        // by 1000 and is moved left by half of that, to 500.
        f.paper.PaperBodyLeft = 1000;
        f.paper.SetupPaperBody(100, true, 11000);
        EXPECT_EQ(f.paper.PaperBodyLeft, 1000 - 500);
        EXPECT_DOUBLE_EQ(f.paper.PaperColumnX, 500);
    }
    ASSERT_EQ(f.port.boxes.size(), 1u);
    EXPECT_NE(f.port.boxes[0].text.find("It appears that the Pick Sheet is too wide"), std::string::npos);
    // A narrower bracket moves right without a word.
    f.paper.PaperBodyLeft = 1000;
    // Here 2000 are to spare, and half of them moves the left edge from 1000 to 2000.
    f.paper.SetupPaperBody(100, true, 8000);
    EXPECT_EQ(f.paper.PaperBodyLeft, 2000);
    EXPECT_EQ(f.port.boxes.size(), 1u);
}

class GridData : public NoWriterData {
public:
    // Position 3 has no heading on purpose, so the band has to close the gap and carry on with
    // position 4. The second number is the width in percent, and line feeds stack a heading over
    // several lines.
    PaperHeadingColumn HeadingColumn(ReportCode /*code*/, int position) override {
        switch (position) {
            case 1: return {1, 20, "Place"};
            case 2: return {2, 30, "Best\nFinish\nPlace"};
            case 4: return {8, 50, "Final"};
            default: return {};
        }
    }
};

TEST(PaperFrame, TabularBandSkipsEmptyPositionsAndSplitsPickBreakdown) {
    PaperFixture f;
    GridData grid;
    f.paper.Data = &grid;
    f.flags.CurrentReportCode = zb::ReportCode::Standings;
    f.flags.StandingsMode = zb::StandingsKind::Current;
    f.pool.Report.CurrentStandingsPageUsage = 100;
    // A pool of 64 gives the breakdown five sub-headings, from 32 down to 2.
    f.pool.Setup.ReportPoolSize = 64;
    f.paper.StartPaperReport();
    f.paper.PaperBodyLeft = 1000;
    f.paper.PaperCursorY = 3000;
    f.paper.PrintStandingsHeadings();
    std::vector<PaperOp> fills;
    for (const auto& op : f.Doc().pages[0].ops) {
        if (op.kind == PaperOpKind::Fill) fills.push_back(op);
    }
    // Place, Best Finish Place, Final, then five sub-headings.
    ASSERT_EQ(fills.size(), 8u);
    EXPECT_EQ(fills[0].x1, 1000);
    EXPECT_EQ(fills[0].x2, 3000);
    EXPECT_EQ(fills[0].y2, 3600);
    EXPECT_EQ(fills[1].x1, 3000);
    EXPECT_EQ(fills[1].x2, 6000);
    EXPECT_EQ(fills[2].x1, 6000);
    // The breakdown column is split at half the band's height of 600: its own heading ends at 3300
    // and the sub-headings start there. Its 50 percent, 5000 twips, is divided among them at 1000
    // each.
    EXPECT_EQ(fills[2].y2, 3300);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(fills[3 + k].x1, 6000 + k * 1000);
        EXPECT_EQ(fills[3 + k].y1, 3300);
    }
    for (std::string_view text : {"Best", "Finish", "Place", "Final", "32", "16", "8", "4", "2"}) {
        EXPECT_NE(f.FindText(0, text), nullptr) << text;
    }
    EXPECT_EQ(f.paper.PaperCursorY, 3000 + 615);
}

class SummaryIds : public NoWriterData {
public:
    std::vector<std::string> SummaryPagePlayerIds() override { return ids; }
    std::vector<std::string> ids;
};

TEST(PaperFrame, PlayerSummaryBandWarnsOnceWhenColumnsAreNarrowerThanAnX) {
    PaperFixture f;
    SummaryIds data;
    data.ids = {"ann", "bo b"};
    f.paper.Data = &data;
    f.flags.CurrentReportCode = zb::ReportCode::PlayerSummary;
    f.paper.StartPaperReport();
    f.paper.PaperBodyLeft = 1000;
    f.paper.PaperCursorY = 3000;
    f.paper.PrintPlayerSummaryHeadings();
    EXPECT_TRUE(f.port.boxes.empty());
    // Two players divide the usable width by three, and 3333 twips leave ample room for a letter.
    EXPECT_DOUBLE_EQ(f.paper.SummaryColumnWidth, 10000.0 / 3);
    // "BO B" written down the column: one character a line, the blank an empty line.
    const PaperOp* b = f.FindText(0, "B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(f.paper.PaperCursorY, 3000 + 200 * 5);

    // With this many players a column is less than 70 twips wide, narrower than a single letter of
    // 100. The second call stands for the next page, which must not warn again.
    data.ids.assign(150, "p");
    for (int page = 0; page < 2; ++page) f.paper.PrintPlayerSummaryHeadings();
    ASSERT_EQ(f.port.boxes.size(), 1u);
    EXPECT_NE(f.port.boxes[0].text.find("There are too many players"), std::string::npos);
}

TEST(PaperFrame, PackageHeadingIsAShadedRowOneAndAHalfLinesHigh) {
    PaperFixture f;
    f.flags.CurrentReportCode = zb::ReportCode::ReportPackage;
    f.paper.StartPaperReport();
    f.paper.PrintPaperHeader(zb::ReportCode::ReportPackage);
    const long y = f.paper.PaperCursorY;
    f.paper.PackageHeadingHook("  Current Standings ");
    EXPECT_EQ(f.paper.PaperCursorY, y + 300);
    // The shaded row takes one and a half lines, 300 twips, and the bottom of the next line is
    // already worked out from there, 200 further down.
    EXPECT_EQ(f.paper.PaperNextLineBottom, y + 500);
    const PaperOp* text = f.FindText(0, "Current Standings");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->y1, y);
}
