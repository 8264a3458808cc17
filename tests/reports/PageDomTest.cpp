/*
 * Loads finished report pages in Chromium and checks the DOM it builds from them rather than the
 * bytes on disk. One test prints the rules through the whole driver; the other works the frame and
 * sink by hand, in the order PrepareFolder, BeginPage, Row, EndPage, FinishPages, with markup in
 * the title, the cells and the scenario teams. Both require the browser run to report ok before
 * they look at the DOM.
 */
#include <gtest/gtest.h>

#include "ChromiumDom.h"
#include "ReportsFixture.h"
#include "reports/framework/HtmlFrame.h"
#include "reports/framework/HtmlReportSink.h"
#include "reports/framework/ReportFolder.h"
#include "support/TextCount.h"

using namespace zb;
namespace fs = std::filesystem;
using zbtest::Count;

TEST(PageDom, RulesPageInChromium) {
    zbtest::DriverHarness h;
    h.pool.Setup.RulesSource = "T";
    h.pool.Setup.RulesText = "One pick per game.\r\nTies split the pot.";
    h.Print(zb::ReportCode::TournamentRules);
    ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << h.port.LastText();

    const zbtest::DomResult r = zbtest::ChromiumDom(zb::PathFromStored(h.pool.Setup.OutputFolder.Path()) / "tournamentrules.html");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_NE(r.dom.find("<p class=\"title\">Tournament Rules</p>"), std::string::npos) << r.dom;
    EXPECT_NE(r.dom.find("<th width=\"100%\">Rules</th>"), std::string::npos);
    // The typed text keeps its padding before the last line break.
    const auto text = r.dom.find("One pick per game.<br>Ties split the pot. ");
    ASSERT_NE(text, std::string::npos) << r.dom;
    // The matched text is 41 characters up to the full stop (18 for the first line, 4 for the
    // break, 19 for the second), so text + 41 is the first padding space. The first character
    // after the spaces must be the break that closes the cell.
    EXPECT_EQ(r.dom.find_first_not_of(' ', text + 41), r.dom.find("<br></td>", text));
    EXPECT_NE(r.dom.find("<span class=\"footer\">Powered by "), std::string::npos);
}

// Player IDs and team names reach the page as text, whatever they hold.
TEST(PageDom, NamesFromPlayersAndTeamsStayText) {
    const std::string id = "Bob \"<script>alert('id')</script>\" & Co";
    const std::string team = "<script>alert(1)</script>\" & <b>";

    Pool pool = zbtest::ReportPool();
    pool.Setup.TourneyName = "<img src=x onerror=alert(2)>";
    ReportRun run;
    run.WorkingReportTitle = "Tournament Scenarios";
    RunFlags flags;
    flags.CurrentReportCode = zb::ReportCode::TournamentScenarios;
    zbtest::FakeMessagePort port;
    Messages messages(port);
    HtmlFrame frame(pool, run, flags, messages);
    frame.ScenarioWinnerTeam = team;
    frame.ScenarioLoserTeam = "Tech";
    HtmlReportSink sink(frame);

    ReportPage page;
    page.Code = zb::ReportCode::TournamentScenarios;
    page.FileName = "tournamentscenarios.html";
    page.Columns = {{1, "Player ID", "60", "Left", "rowspan=\"1\""}, {2, "Champion", "40", "Right", "rowspan=\"1\""}};
    ASSERT_TRUE(sink.PrepareFolder("tournamentscenarios"));
    ASSERT_TRUE(sink.BeginPage(page));
    ReportRow row;
    row.Cells = {{id, ""}, {team, ""}};
    ASSERT_TRUE(sink.Row(page, row));
    ASSERT_TRUE(sink.EndPage(page)) << port.LastText();
    frame.FinishPages();

    const zbtest::DomResult r = zbtest::ChromiumDom(zb::PathFromStored(run.ReportPagePath));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(Count(r.dom, "<script"), 0u) << r.dom;
    EXPECT_EQ(Count(r.dom, "<img"), 0u);
    EXPECT_EQ(Count(r.dom, "<b>"), 0u);
    // A browser writes text back with &, < and > escaped but quotes bare, so the quotes stand
    // plain here. A name read as markup would show up as a real tag in the counts above.
    EXPECT_NE(r.dom.find("Bob \"&lt;script&gt;alert('id')&lt;/script&gt;\" &amp; Co</td>"), std::string::npos)
        << r.dom;
    EXPECT_NE(r.dom.find("If &lt;script&gt;alert(1)&lt;/script&gt;\" &amp; &lt;b&gt; beats Tech"), std::string::npos);
    EXPECT_NE(r.dom.find("&lt;img src=x onerror=alert(2)&gt;"), std::string::npos);
    EXPECT_NE(r.dom.find("<td class=\"oddrow\" width=\"60%\" align=\"Left\">"), std::string::npos);
}
