/*
 * Checks the "jump to" navigation of reports split over several pages, and the index page of the
 * report package. The first tests call the helpers directly: page file names, page counts and link
 * labels, then the HTML lines JumpToLines makes for a location, a style and a current page. The
 * next ones send the same lists through HtmlFrame and HtmlReportSink and read the written files,
 * to see where the block lands and that it matches what JumpToLines returns. The last two print
 * the package through the driver and check its links and their order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ReportsFixture.h"
#include "reports/framework/HtmlFrame.h"
#include "reports/framework/HtmlReportSink.h"
#include "reports/framework/PageNavigation.h"
#include "support/Files.h"

using zbtest::ReadFile;
using zbtest::WriteFile;

using namespace zb;
namespace fs = std::filesystem;

namespace {

// The labels are those of 51 rows at 25 a page. Current counts from 0, so ThreePages(1) stands on
// currentstandings2.html. Pages is held by a shared pointer, so copies of one list point at the
// same entries and differ only in their own fields.
PageNavigationList ThreePages(std::size_t current, bool playerPicks = false) {
    PageNavigationList list;
    list.Pages = std::make_shared<std::vector<PageLink>>(std::vector<PageLink>{
        {"currentstandings.html", "1 - 25"}, {"currentstandings2.html", "26 - 50"}, {"currentstandings3.html", "51 - 51"}});
    list.Current = current;
    list.PlayerPicks = playerPicks;
    return list;
}

// Ends each line with a line feed, the last one too, so that a search for "\n1 - 25\n" finds only
// a label alone on its line, not one inside a link.
std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

}  // namespace

TEST(PageNavigation, PageFileNamesAndCounts) {
    ReportRecord r;
    r.WebExtension = ".html";
    // The first page carries no number; numbers start with 2. The standings kind decides the name
    // only for standings: the scenarios and player picks below are asked with Current and still
    // get their own names.
    EXPECT_EQ(GetReportPageFileName(r, zb::ReportCode::Standings, zb::StandingsKind::Current, 1), "currentstandings.html");
    EXPECT_EQ(GetReportPageFileName(r, zb::ReportCode::Standings, zb::StandingsKind::Current, 2), "currentstandings2.html");
    EXPECT_EQ(GetReportPageFileName(r, zb::ReportCode::Standings, zb::StandingsKind::Projected, 3), "projectedstandings3.html");
    EXPECT_EQ(GetReportPageFileName(r, zb::ReportCode::Standings, zb::StandingsKind::Configurable, 1), "configurablestandings.html");
    EXPECT_EQ(GetReportPageFileName(r, zb::ReportCode::TournamentScenarios, zb::StandingsKind::Current, 2), "tournamentscenarios2.html");
    EXPECT_EQ(GetReportPageFileName(r, zb::ReportCode::PlayerPicks, zb::StandingsKind::Current, 12), "playerpicks12.html");
    // The rules are not one of the paged reports, so they get an empty name even for page 1.
    EXPECT_EQ(GetReportPageFileName(r, zb::ReportCode::TournamentRules, zb::StandingsKind::Current, 1), "");

    // Pages are rows divided by rows per page, rounded up: 50 by 25 gives 2, 51 by 25 gives 3. No
    // rows still make one page, a limit of 0 or below means no split, and with places set 250 rows
    // by 100 stay on one page.
    struct Case { int rows, perPage; bool places; int pages; };
    for (const Case& c : {Case{50, 25, false, 2}, Case{51, 25, false, 3}, Case{250, 100, false, 3},
                          Case{0, 100, false, 1}, Case{250, 0, false, 1}, Case{250, -5, false, 1},
                          Case{250, 100, true, 1}})
        EXPECT_EQ(ReportPageCount(c.rows, c.perPage, c.places), c.pages) << c.rows << "/" << c.perPage;

    // The third page of 51 rows by 25 takes both its labels from row 51.
    const auto links = PagedReportLinks(r, zb::ReportCode::Standings, zb::StandingsKind::Current, 3, [](bool first, int page) {
        // For page 3 the first row is 2 x 25 + 1 = 51 and the last is the smaller of 75 and 51,
        // again 51. The spaces around the number must be gone from the finished label.
        const int row = first ? (page - 1) * 25 + 1 : std::min(page * 25, 51);
        return " " + std::to_string(row) + "  ";
    });
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[2].FileName, "currentstandings3.html");
    EXPECT_EQ(links[2].Text, "51 - 51");
    // A scenario page is labelled by its first row alone, so the text given for the last row must
    // not appear. Entry 1 of the result is page 2.
    const auto f4 = PagedReportLinks(r, zb::ReportCode::TournamentScenarios, zb::StandingsKind::Current, 2, [](bool first, int page) {
        return first ? "Duke over Kansas " + std::to_string(page) : std::string("ignored");
    });
    EXPECT_EQ(f4[1].Text, "Duke over Kansas 2");
}

TEST(PageNavigation, HyperlinksShowTheCurrentPageAsPlainText) {
    ReportRecord r;
    // Location 1 centres the block, 5 sets it to the right and, in the drop-down test, 3 to the
    // left.
    r.HyperlinkLocation = 1;
    r.HyperlinkStyle = 0;
    EXPECT_EQ(Joined(JumpToLines(r, ThreePages(1))),
              "<p align=\"Center\"><span class=\"links\">\n"
              "<a href=currentstandings.html>1 - 25</a>\n"
              "&nbsp;|&nbsp;\n"
              "26 - 50\n"
              "&nbsp;|&nbsp;\n"
              "<a href=currentstandings3.html>51 - 51</a>\n"
              "</span></p>\n");
    // Style 2 is the same on report pages; never an option element.
    r.HyperlinkStyle = 2;
    r.HyperlinkLocation = 5;
    const std::string s2 = Joined(JumpToLines(r, ThreePages(0)));
    // Page 0 is current here, so its label has to stand bare on a line of its own while the block
    // moves to the right.
    EXPECT_EQ(s2.find("<option"), std::string::npos);
    EXPECT_NE(s2.find("<p align=\"Right\">"), std::string::npos);
    EXPECT_NE(s2.find("\n1 - 25\n"), std::string::npos);
}

TEST(PageNavigation, DropDownSelectsTheCurrentPage) {
    ReportRecord r;
    r.HyperlinkLocation = 3;
    r.HyperlinkStyle = 1;
    const auto lines = JumpToLines(r, ThreePages(2));
    ASSERT_EQ(lines.size(), 19u + 4u + 3u + 2u);
    EXPECT_EQ(lines[0], "<script language=JavaScript>");
    EXPECT_EQ(lines[4], "    var URL = document.dropdown.PageID.options[document.dropdown.PageID.selectedIndex].value;");
    EXPECT_EQ(lines[18], "</style>");
    EXPECT_EQ(lines[19], "<p align=\"Left\"><span class=\"links\">");
    EXPECT_EQ(lines[20], "<form name=\"dropdown\">");
    EXPECT_EQ(lines[21], "Jump To:");
    EXPECT_EQ(lines[22], "<select NAME=\"PageID\" ONCHANGE=\"gotodropdownURL();\">");
    EXPECT_EQ(lines[23], "<option Value=\"currentstandings.html\">1 - 25</option>");
    EXPECT_EQ(lines[25], "<option selected Value=\"currentstandings3.html\">51 - 51</option>");
    EXPECT_EQ(lines[26], "</select></form>");
    EXPECT_EQ(lines[27], "</span></p>");
}

TEST(PageNavigation, PlayerPicksPagesAndStyleFour) {
    ReportRecord r;
    for (int style : {2, 3, 4}) {
        r.HyperlinkStyle = static_cast<std::int16_t>(style);
        // For player picks, styles 2, 3 and 4 all give no block, while style 2 on a report page
        // gives links as style 0 does.
        EXPECT_TRUE(JumpToLines(r, ThreePages(0, true)).empty()) << style;
    }
    r.HyperlinkStyle = 1;
    const std::string s = Joined(JumpToLines(r, ThreePages(1, true)));
    EXPECT_NE(s.find("<option selected Value=\"currentstandings2.html\">26 - 50</option>"), std::string::npos);
    // Labels are text: an ID with markup is escaped.
    PageNavigationList list = ThreePages(0);
    list.Pages = std::make_shared<std::vector<PageLink>>(std::vector<PageLink>{{"playerpicks.html", "<b>Al</b>"}});
    r.HyperlinkStyle = 0;
    EXPECT_EQ(JumpToLines(r, list)[1], "&lt;b&gt;Al&lt;/b&gt;");
}

// Through the page frame: the location decides top or bottom; style 4 and
// single pages carry none.
TEST(PageNavigation, FrameWritesTheBlockAtItsLocation) {
    struct Case { int location, style, pageNumber; bool top, bottom; };
    // Location 4 puts the block below the footer and location 0 above the table. The last two
    // cases expect no block, one because of style 4, the other because the run is a single page.
    for (const Case& c : {Case{4, 0, 2, false, true}, Case{0, 1, 2, true, false}, Case{1, 4, 2, false, false},
                          Case{0, 0, kSinglePage, false, false}}) {
        Pool pool = zbtest::ReportPool();
        pool.Report.HyperlinkLocation = static_cast<std::int16_t>(c.location);
        pool.Report.HyperlinkStyle = static_cast<std::int16_t>(c.style);
        ReportRun run;
        run.WorkingReportTitle = "Current Standings";
        run.ReportPageNumber = c.pageNumber;
        RunFlags flags;
        flags.CurrentReportCode = zb::ReportCode::Standings;
        zbtest::FakeMessagePort port;
        Messages messages(port);
        HtmlFrame frame(pool, run, flags, messages);
        HtmlReportSink sink(frame);
        ReportPage page;
        page.Code = zb::ReportCode::Standings;
        page.FileName = "currentstandings2.html";
        page.Columns = {{1, "Place", "100", "Left", "rowspan=\"1\""}};
        // The list is filled in every case, also for the single page, so a missing block there
        // comes from the page number and not from an empty list.
        page.Navigation = ThreePages(1);
        ASSERT_TRUE(sink.PrepareFolder("currentstandings"));
        ASSERT_TRUE(sink.BeginPage(page));
        ASSERT_TRUE(sink.EndPage(page)) << port.LastText();
        frame.FinishPages();
        const std::string html = ReadFile(zb::PathFromStored(pool.Setup.OutputFolder.Path()) / "currentstandings2.html");
        const auto block = html.find("<span class=\"links\">");
        const auto table = html.find("<table border");
        const auto footer = html.find("<span class=\"footer\">");
        ASSERT_NE(footer, std::string::npos);
        // A block that is not found has position npos, the largest value there is, which would
        // count as below the footer. Both checks therefore ask first whether it was found.
        EXPECT_EQ(block != std::string::npos && block < table, c.top) << c.location << "/" << c.style;
        EXPECT_EQ(block != std::string::npos && block > footer, c.bottom) << c.location << "/" << c.style;
        if (c.location == 4 && block != std::string::npos) {
            EXPECT_NE(html.find("<p align=\"Center\"><span class=\"links\">"), std::string::npos);
        }
    }
}

// One navigation writes page after page: each block is the list's own with
// that page current, also after the list or its style changes between pages,
// and a list whose current page is none of its entries.
TEST(PageNavigation, EveryPageOfARunGetsItsOwnBlock) {
    Pool pool = zbtest::ReportPool();
    pool.Report.HyperlinkLocation = 0;
    ReportRun run;
    run.WorkingReportTitle = "Current Standings";
    run.ReportPageNumber = 1;
    RunFlags flags;
    flags.CurrentReportCode = zb::ReportCode::Standings;
    zbtest::FakeMessagePort port;
    Messages messages(port);
    // The frame and sink are made once and serve all ten pages, so anything kept from one page to
    // the next would show up in a later block.
    HtmlFrame frame(pool, run, flags, messages);
    HtmlReportSink sink(frame);
    ASSERT_TRUE(sink.PrepareFolder("currentstandings"));
    const PageNavigationList three = ThreePages(0);
    PageNavigationList marked = ThreePages(0);
    marked.Pages = std::make_shared<std::vector<PageLink>>(
        std::vector<PageLink>{{"a&b.html", "<i>A</i>"}, {"c.html", "C \"2\""}});
    // Takes the list by value, so the caller's current page stays as it was. The copies still
    // share one vector of entries, so the steps on "three" differ only in their current page.
    const auto at = [](PageNavigationList list, std::size_t current) {
        list.Current = current;
        return list;
    };
    struct Step { int style; PageNavigationList list; };
    // The steps change one thing after another: the current page, the style, the current page
    // under the new style, then the list and back again. Index 3 in the last two is one past the
    // three entries, so no entry is current, once as links and once as a drop-down.
    const std::vector<Step> steps = {{0, at(three, 0)}, {0, at(three, 2)}, {0, at(three, 1)}, {1, at(three, 1)},
                                     {1, at(three, 0)}, {0, at(marked, 1)}, {0, at(three, 2)}, {3, at(marked, 0)},
                                     {0, at(three, 3)}, {1, at(three, 3)}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The style is changed after the frame was built, so the page matches only if the frame
        // takes it from the pool anew for each page.
        pool.Report.HyperlinkStyle = static_cast<std::int16_t>(steps[i].style);
        ReportPage page;
        page.Code = zb::ReportCode::Standings;
        // The names run from currentstandings2.html to currentstandings11.html, one file a step,
        // so no page overwrites the one before it.
        page.FileName = "currentstandings" + std::to_string(i + 2) + ".html";
        page.Columns = {{1, "Place", "100", "Left", "rowspan=\"1\""}};
        page.Navigation = steps[i].list;
        ASSERT_TRUE(sink.BeginPage(page)) << port.LastText();
        ASSERT_TRUE(sink.EndPage(page)) << port.LastText();
        frame.FinishPages();
        std::string block;
        // The expected block comes straight from JumpToLines for this step's list and style. The
        // file ends its lines with CR LF, so the same ending is added to each line before the
        // search.
        for (const std::string& line : JumpToLines(pool.Report, steps[i].list)) block += line + "\r\n";
        const std::string html = ReadFile(zb::PathFromStored(pool.Setup.OutputFolder.Path()) / page.FileName);
        EXPECT_NE(html.find(block), std::string::npos) << "page " << i << "\n" << block;
    }
}

TEST(ReportPackageIndex, ListsMembersInPositionOrder) {
    zbtest::DriverHarness h;
    h.pool.Report.WebExtension = ".htm";
    h.pool.Report.CurrentStandingsTitle = "Standings <Now>";
    h.pool.Report.TournamentNewsTitle = "News";
    h.pool.Report.PackageMembers = "NYNNNNNNNNNNNNNY";  // current standings and news
    h.pool.Setup.WebEntryInPackage = "Y";
    // With type B the entry link points to a page beside the index that takes the pool's own
    // extension, here tournamententry.htm. Type S in the next test links to the entry URL instead.
    h.pool.Setup.WebDeployType = "B";
    h.Print(zb::ReportCode::ReportPackage);
    ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << h.port.LastText();
    const std::string html = ReadFile(zb::PathFromStored(h.pool.Setup.OutputFolder.Path()) / "reportpackage.htm");
    // The entry page comes before the members. Row classes alternate from oddrow, so entry,
    // standings and news are odd, even, odd, and only the first row carries the width.
    const auto entry = html.find("  <tr>\r\n    <td class=\"oddrow\" width=\"100%\"><a href=\"tournamententry.htm\">"
                                 "Tournament Entry</a></td>\r\n  </tr>\r\n");
    const auto standings = html.find("    <td class=\"evenrow\"><a href=\"currentstandings.htm\">Standings &lt;Now&gt;</a></td>");
    const auto news = html.find("    <td class=\"oddrow\"><a href=\"tournamentnews.htm\">News</a></td>");
    ASSERT_NE(entry, std::string::npos) << html;
    ASSERT_NE(standings, std::string::npos) << html;
    ASSERT_NE(news, std::string::npos) << html;
    EXPECT_LT(entry, standings);
    EXPECT_LT(standings, news);
    EXPECT_NE(html.find(">Report Name</th>"), std::string::npos);
}

TEST(ReportPackageIndex, EmptyPackageAndHostedEntryPage) {
    zbtest::DriverHarness h;
    // No report is a member, so the entry link is the only row the index can have.
    h.pool.Report.PackageMembers = "";
    h.pool.Setup.WebEntryInPackage = "Y";
    h.pool.Setup.WebDeployType = "S";
    h.pool.Setup.WebSendTo = "boss+pool@example.com";
    h.pool.Setup.WebPoolId = 0;
    h.pool.Setup.WebPlayerCopy = "Y";
    h.pool.Setup.WebReceiptMode = "F";
    h.pool.Template.EntryUrl = "https://entry.invalid/enter";
    h.Print(zb::ReportCode::ReportPackage);
    ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << h.port.LastText();
    const std::string html = ReadFile(zb::PathFromStored(h.pool.Setup.OutputFolder.Path()) / "reportpackage.html");
    // A bare plus in a query would be read as a space, so it goes out as %2B, while the @ may
    // stay. The ampersands between the fields are written as &amp; because the URL stands in an
    // attribute. A pool ID of 0 is still sent.
    EXPECT_NE(html.find("<a href=\"https://entry.invalid/enter?AdminEmail=boss%2Bpool@example.com&amp;PoolID=0&amp;"
                        "PlayerCopy=Y&amp;ReceiptMode=F\">Tournament Entry</a>"),
              std::string::npos)
        << html;
    // The search starts at the link's text, so it sees only what follows the entry row: no other
    // row may open there.
    EXPECT_EQ(html.find("<tr>", html.find("Tournament Entry")), std::string::npos);
    EXPECT_NE(html.find("</html>"), std::string::npos);
}
