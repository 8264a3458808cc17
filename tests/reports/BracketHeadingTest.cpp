/*
 * Checks the head of a bracket report page line by line. HeadLines has HtmlFrame write a page that
 * holds little more than its head, closes it, reads the file back and splits it; Between then cuts
 * out the stretch a test compares with literal HTML. The comment splitter is called directly,
 * without a page. The values behind a head come from three places: the pool, the run and a
 * BracketHeadingValues that the frame only points to.
 */
#include <gtest/gtest.h>

#include "ReportsFixture.h"
#include "reports/framework/BracketHeading.h"
#include "reports/framework/HtmlFrame.h"
#include "model/WholeFile.h"
#include "support/StoredPathBytes.h"

using namespace zb;
namespace fs = std::filesystem;

namespace {

// Writes a bracket page head for `code` and returns the page's lines.
std::vector<std::string> HeadLines(Pool& pool, zb::ReportCode code, const BracketHeadingValues& values,
                                   bool pairingsIncomplete = false) {
    fs::create_directories(zbtest::BytesOf(pool.Setup.OutputFolder.Path()));
    pool.Setup.WebFolder = zbtest::StoredPathOfBytes(zbtest::BytesOf(pool.Setup.OutputFolder.Path()));
    ReportRun run;
    run.WorkingReportTitle = "Tournament Pick Sheet";
    RunFlags flags;
    flags.CurrentReportCode = code;
    zbtest::FakeMessagePort port;
    Messages messages(port);
    HtmlFrame frame(pool, run, flags, messages);
    // The frame keeps a pointer, so the values must live until the page is finished. A caller's
    // `{}` argument does, since a temporary lasts to the end of the full call expression.
    frame.Bracket = &values;
    frame.PairingsIncomplete = pairingsIncomplete;
    frame.OpenReportHtmlFile("page.html");
    frame.WriteHtmlReportHeader(code);
    EXPECT_FALSE(frame.ClosePage());
    // The file is read only after ClosePage and FinishPages, so the lines compared are those of a
    // completed page.
    frame.FinishPages();
    EXPECT_TRUE(port.boxes.empty()) << port.LastText();
    std::vector<std::string> lines;
    // The bytes need a name of their own: the loop walks string_views into them, and each line is
    // copied because the result outlives this buffer.
    const std::string bytes = ReadWholeFile(zb::PathFromStored(pool.Setup.OutputFolder.Path()) / "page.html").bytes;
    for (std::string_view l : SplitLines(bytes)) lines.emplace_back(l);
    return lines;
}

// Returns the lines from `first` to `last`, both included. Without `first` the result is empty;
// without a later `last` it runs to the end of the page, so a missing end line shows up as a
// longer result and not as an empty one.
std::vector<std::string> Between(const std::vector<std::string>& lines, const std::string& first, const std::string& last) {
    auto a = std::find(lines.begin(), lines.end(), first);
    if (a == lines.end()) return {};
    auto b = std::find(a, lines.end(), last);
    return {a, b == lines.end() ? b : b + 1};
}

}  // namespace

TEST(BracketHeading, CommentLinesAreCutAtTheFirstTwoBreaks) {
    using L = std::array<std::string, 3>;
    EXPECT_EQ(CutCommentLines("one"), (L{"one", "", ""}));
    EXPECT_EQ(CutCommentLines("one\r\ntwo"), (L{"one", "two", ""}));
    // Only two breaks are cut, so a fourth line stays inside the third element with its break.
    EXPECT_EQ(CutCommentLines("one\r\ntwo\r\nthree\r\nfour"), (L{"one", "two", "three\r\nfour"}));
    // A leading break leaves the first element empty instead of moving the text up, and the blank
    // after "two" is dropped.
    EXPECT_EQ(CutCommentLines("\r\ntwo "), (L{"", "two", ""}));
}

// A pool starts at the round its size needs: 64 lines at R1, 4 at R5, 2 at R6. Dual-sided rows run
// to the final and back, so 64 lines give 5 + 1 + 5 = 11 cells; single-sided rows run on to the
// champion, 6 + 1 = 7.
TEST(BracketHeading, RoundNameRowFollowsPoolSizeStyleAndRegions) {
    struct Case {
        int size;
        const char* style;
        const char* regions;
        std::vector<std::string> cells;
    };
    auto th = [](const char* w, const char* n) { return std::string("    <th width=\"") + w + "%\" nowrap>" + n + "</th>"; };
    // With regions on, this narrow cell stands at both ends of a dual-sided row but only at the
    // left of a single-sided one.
    const std::string gap = "    <th width=\"2%\" nowrap>&nbsp;</th>";
    const std::vector<Case> cases = {
        {64, "D", "N", {th("12", "R1"), th("8", "R2"), th("8", "R3"), th("8", "R4"), th("8", "R5"), th("8", "R6"),
                        th("8", "R5"), th("8", "R4"), th("8", "R3"), th("8", "R2"), th("12", "R1")}},
        {64, "S", "Y", {gap, th("20", "R1"), th("13", "R2"), th("13", "R3"), th("13", "R4"), th("13", "R5"),
                        th("13", "R6"), th("13", "Ch")}},
        {4, "D", "Y", {gap, th("33", "R5"), th("30", "R6"), th("33", "R5"), gap}},
        {2, "D", "N", {th("96", "R6")}},
        {2, "S", "N", {th("60", "R6"), th("40", "Ch")}},
    };
    for (const Case& c : cases) {
        Pool pool = zbtest::ReportPool();
        pool.Setup.PoolSize = static_cast<std::int16_t>(c.size);
        for (int r = 0; r < 6; ++r) pool.Setup.RoundName[static_cast<std::size_t>(r)] = "R" + std::to_string(r + 1);
        pool.Setup.RoundName[6] = "Ch";
        pool.Report.WebBracketStyle = c.style;
        pool.Report.IncludeRegions = c.regions;
        auto row = Between(HeadLines(pool, zb::ReportCode::PickSheet, {}), "  <tr valign=\"middle\">", "  </tr>");
        // A row that was not found comes back empty, and the iterators one step inside its ends
        // would then be invalid.
        ASSERT_GE(row.size(), 2u) << c.size << c.style;
        EXPECT_EQ(std::vector<std::string>(row.begin() + 1, row.end() - 1), c.cells) << c.size << c.style;
    }
}

// Texts such as "Sam <3" and "Sales & Ops" must come out escaped, while the link's opening and
// closing tags go in as markup around the name.
TEST(BracketHeading, PlayerFieldsTieBreaksScoringAndComments) {
    Pool pool = zbtest::ReportPool();
    pool.Setup.ReportComments = "Good luck\r\nPay Pat";
    BracketHeadingValues v;
    v.EntryInstructions1 = "Circle the winners";
    v.ReportLabelPlayerId = "Name";
    v.HeaderPlayerId = "Sam <3";
    v.HeaderPlayerIdLinkOpen = "<a href=\"mailto:sam\">";
    v.HeaderPlayerIdLinkClose = "</a>";
    v.ReportLabelInfo[0] = "Dept";
    v.HeaderInfo[0] = "Sales & Ops";
    v.TieBreakLine = {"Total pts in Final Game", "", ""};
    v.CommentsShown = true;
    const auto lines = HeadLines(pool, zb::ReportCode::PlayerPicks, v);
    // The title cell spans three rows, so the second and third rows have no cell for it. An info
    // label that was not set still gets its "&nbsp;" and an empty data cell.
    const std::vector<std::string> expectedFirstRows = {
        "  <tr>",
        "    <td class=\"instructions\" width=\"30%\" nowrap colspan=\"2\">Circle the winners</td>",
        "    <td class=\"title\" width=\"40%\" rowspan=\"3\" nowrap colspan=\"2\">Tournament Pick Sheet</td>",
        "    <td class=\"playerheading\" width=\"10%\" nowrap>Name&nbsp;</td>",
        "    <td class=\"playerdata\" width=\"20%\" nowrap><a href=\"mailto:sam\">Sam &lt;3</a></td>",
        "  </tr>",
        "  <tr>",
        "    <td class=\"instructions\" width=\"30%\" nowrap colspan=\"2\"></td>",
        "    <td class=\"playerheading\" width=\"10%\" nowrap>Dept&nbsp;</td>",
        "    <td class=\"playerdata\" width=\"20%\" nowrap>Sales &amp; Ops</td>",
        "  </tr>",
        "  <tr>",
        "    <td width=\"10%\" nowrap></td>",
        "    <td width=\"20%\" nowrap></td>",
        "    <td class=\"playerheading\" width=\"10%\" nowrap>&nbsp;</td>",
        "    <td class=\"playerdata\" width=\"20%\" nowrap></td>",
        "  </tr>",
        "  <tr>",
        "    <td class=\"tiebreak\" width=\"10%\" nowrap>Tie Breaks:</td>",
        "    <td class=\"tiebreak\" width=\"20%\" nowrap>Total pts in Final Game</td>",
    };
    auto at = std::find(lines.begin(), lines.end(), "    <table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">");
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(std::vector<std::string>(at + 1, at + 1 + static_cast<long>(expectedFirstRows.size())), expectedFirstRows);
    // The two comment lines end up in one cell, each closed by its own <br>.
    const auto scoring = Between(lines, "    <td class=\"scoring\" width=\"10%\" nowrap></td>", "    Pay Pat<br>");
    EXPECT_EQ(scoring, (std::vector<std::string>{
                           "    <td class=\"scoring\" width=\"10%\" nowrap></td>",
                           "    <td class=\"scoring\" width=\"40%\" nowrap colspan=\"2\"></td>",
                           "    <td class=\"comments\" width=\"50%\" nowrap colspan=\"3\" rowspan=\"3\">",
                           "Good luck<br>", "    Pay Pat<br>"}));
    // The entry page with incomplete pairings has no round names.
    EXPECT_TRUE(Between(HeadLines(pool, zb::ReportCode::TournamentEntry, v, true), "  <tr valign=\"middle\">", "  </tr>").empty());
}
