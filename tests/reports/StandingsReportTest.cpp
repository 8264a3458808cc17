/*
 * Exercises the standings and tournament scenario reports by writing real pages and matching their
 * text. Three routes are used: the writer alone over rows set by hand, the full report driver over
 * a sized pool, and the writer drawing through a paper sink. On the first route the settings and
 * Layout come first, then Rows, then Write, and only then is the page read back from the output
 * folder. Sizes and point values are picked so that a cell's number tells which row, round or
 * column it came from.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "ChromiumDom.h"
#include "PaperFixture.h"
#include "PaperPages.h"
#include "ReportsFixture.h"
#include "../scoring/SizePlayers.h"
#include "reports/framework/HtmlFrame.h"
#include "reports/framework/HtmlReportSink.h"
#include "reports/writers/StandingsReport.h"
#include "scoring/Scenarios.h"
#include "support/CaseNames.h"
#include "support/Files.h"
#include "support/TextCount.h"
#include "support/StoredPathBytes.h"

using zbtest::ReadFile;
using zbtest::WriteFile;

using namespace zb;
namespace fs = std::filesystem;
using zbtest::Count;

namespace {

// The layout of current standings: Place, ID, Total, and `more` (field, width).
void Layout(ReportRecord& r, std::vector<std::pair<int, int>> more = {}) {
    // A field whose order is 0 is not shown, so clearing both arrays first leaves just the listed
    // fields on the report.
    r.CurrentStandingsFieldOrder.fill(0);
    r.ProjectedStandingsFieldOrder.fill(0);
    std::vector<std::pair<int, int>> fields{{1, 10}, {2, 40}, {3, 15}};
    fields.insert(fields.end(), more.begin(), more.end());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Field numbers count from 1 and the arrays from 0. With {8, 20} as the fourth entry,
        // index 7 gets order 4 and width 20.
        const auto f = static_cast<std::size_t>(fields[i].first - 1);
        // Current and projected standings get the same layout, so a test can switch StandingsMode
        // without laying the fields out again.
        for (auto* order : {&r.CurrentStandingsFieldOrder, &r.ProjectedStandingsFieldOrder})
            (*order)[f] = static_cast<std::int16_t>(i + 1);
        r.CurrentStandingsFieldWidth[f] = r.ProjectedStandingsFieldWidth[f] = static_cast<std::int16_t>(fields[i].second);
        r.CurrentStandingsFieldAlign[f] = r.ProjectedStandingsFieldAlign[f] = "Center";
    }
}

// The writer on its own over rows set by hand, with the HTML sink.
struct WriterRun {
    // Members are built in the order they are declared, so pool, run, flags and messages must stay
    // above frame, and frame above sink.
    Pool pool = zbtest::ReportPool();
    ReportRun run;
    RunFlags flags;
    zbtest::FakeMessagePort port;
    Messages messages{port};
    Settings settings;
    ReportData data;
    HtmlFrame frame{pool, run, flags, messages};
    HtmlReportSink sink{frame};
    StandingsReportWriter writer;

    WriterRun() {
        run.WorkingReportTitle = "Current Standings";
        flags.CurrentReportCode = zb::ReportCode::Standings;
        // The defaults are one unbroken page showing all places; tests that want paging or first
        // places only change these before Write.
        pool.Report.CurrentStandingsBreak = "N";
        pool.Report.CurrentStandingsShow = "C";
        Layout(pool.Report);
    }
    // Rows of players "Player 1" ... in pool order.
    StandingsRows& Rows(int n) {
        // Sizes the pool as well as the rows, since a row names its player by index. Entries start
        // at 1 and slot 0 is left alone. Row 1 gets total 999 and possible 1999, so the two
        // columns can't be mistaken for each other. The reference returned points into data, so a
        // test can still change rows before Write.
        zbtest::SizePlayers(pool, n);
        StandingsRows& s = data.standings.Rows;
        s.Reset(n);
        for (int k = 1; k <= n; ++k) {
            const auto i = static_cast<std::size_t>(k);
            s.StandingsPlaceNumbers[i] = k;
            s.StandingsTotalPoints[i] = 1000 - k;
            s.StandingsPossiblePoints[i] = 2000 - k;
            s.StandingsPlayerIndex[i] = k;
        }
        return s;
    }
    void Write() {
        // The context is put together anew for each call over the same members, so a test may
        // change settings or rows and write again with the same frame and sink.
        ReportContext c{pool, run, flags, messages, settings, data, sink};
        writer.Write(c);
        frame.FinishPages();
    }
    std::string Page(const std::string& name) { return ReadFile(zb::PathFromStored(pool.Setup.OutputFolder.Path()) / name); }
};

}  // namespace

// The pages of 250 players by a hundred, each page a row of its own, as
// each takes a start of Chromium.
struct StandingsPage {
    const char* file;
    // Data rows expected on the page. With the three columns of Layout, 100 rows make 300 classed
    // cells.
    std::size_t rows;
};
// 250 players by 100 give 100 + 100 + 50. The table also sets the number of test cases and their
// names, so a page added here becomes a case by itself.
const StandingsPage kStandingsPages[] = {
    {"currentstandings.html", 100}, {"currentstandings2.html", 100}, {"currentstandings3.html", 50}};

// The parameter is an index into kStandingsPages.
class StandingsReportPage : public ::testing::TestWithParam<std::size_t> {};

// Each case prints the whole report and checks that all the files are there, but loads only its
// own page in the browser.
TEST_P(StandingsReportPage, OfAHundredThroughTheDriverInChromium) {
    zbtest::DriverHarness h;
    zbtest::SizePlayers(h.pool, 250);
    // An ID made of markup: it must reach the page as text, which the first page's case checks at
    // the end.
    h.pool.Players.PlayerIds[1] = "<b>Bold</b> & <script>x()</script>";
    h.pool.Report.CurrentStandingsBreak = "Y";
    h.pool.Report.CurrentStandingsBreakCount = 100;
    h.pool.Report.CurrentStandingsShow = "C";
    h.pool.Report.HyperlinkLocation = 0;
    h.pool.Report.HyperlinkStyle = 0;
    h.pool.Setup.RouteUsing = 4;
    Layout(h.pool.Report);
    h.flags.StandingsMode = zb::StandingsKind::Current;
    h.Print(zb::ReportCode::Standings);
    ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << h.port.LastText();

    const fs::path out = zbtest::BytesOf(h.pool.Setup.OutputFolder.Path());
    for (const StandingsPage& page : kStandingsPages) EXPECT_TRUE(fs::exists(out / page.file)) << page.file;
    // The last page is only half full, so a fourth file would mean that the break had opened a
    // page with no rows for it.
    EXPECT_FALSE(fs::exists(out / "currentstandings4.html"));

    const std::size_t p = GetParam();
    const StandingsPage& page = kStandingsPages[p];
    // The pattern asks for quotes because it runs on Chromium's DOM, which writes attribute values
    // quoted even where the page's own HTML leaves them bare.
    const std::regex link("<a href=\"([^\"]+)\">");
    const zbtest::DomResult r = zbtest::ChromiumDom(out / page.file);
    ASSERT_TRUE(r.ok) << r.error;
    // Data rows carry a row class; the heading rows do not.
    EXPECT_EQ(Count(r.dom, "<td class=\"oddrow\"") + Count(r.dom, "<td class=\"evenrow\""), page.rows * 3);
    // Every Jump-To link leads to a page that exists; the current page is no link.
    const auto nav = r.dom.find("<span class=\"links\">");
    ASSERT_NE(nav, std::string::npos);
    const std::string block = r.dom.substr(nav, r.dom.find("</span>", nav) - nav);
    std::size_t links = 0;
    for (std::sregex_iterator it(block.begin(), block.end(), link), end; it != end; ++it, ++links)
        EXPECT_TRUE(fs::exists(out / (*it)[1].str())) << (*it)[1].str();
    // Three pages less the current one leave two links.
    EXPECT_EQ(links, 2u) << block;
    // Searching for the whole file name is enough: "currentstandings.html" is not part of
    // "currentstandings2.html", as the digit comes before the dot.
    EXPECT_EQ(block.find(page.file), std::string::npos) << block;
    // The label runs from the page's first place to its last, and here both are a tied first.
    EXPECT_NE(block.find("1t - 1t"), std::string::npos) << block;
    // Player 1 is on the first page. Had the browser taken the ID as markup, the DOM would hold
    // real tags instead of the escaped text.
    if (p == 0) {
        EXPECT_EQ(Count(r.dom, "<script>x()"), 0u);
        EXPECT_EQ(Count(r.dom, "<b>Bold"), 0u);
        EXPECT_NE(r.dom.find("&lt;b&gt;Bold&lt;/b&gt; &amp; &lt;script&gt;x()&lt;/script&gt;</td>"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(StandingsReport, StandingsReportPage, ::testing::Range<std::size_t>(0, std::size(kStandingsPages)),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return zbtest::CaseName(kStandingsPages[info.param].file);
                         });

TEST(StandingsReport, PickBreakdownHeadingsAndSubColumns) {
    // firstRound is the round shown in the first sub-column. Both pool sizes end with round 5, so
    // 64 teams show rounds 1 to 5 and 16 teams rounds 3 to 5.
    struct Case { std::int16_t poolSize; std::string subHeadings; std::string colspan; int firstRound; };
    for (const Case& c : {Case{64, "32 16 8 4 2", " colspan=\"5\"", 1}, Case{16, "8 4 2", " colspan=\"3\"", 3}}) {
        WriterRun w;
        w.pool.Setup.ReportPoolSize = c.poolSize;
        Layout(w.pool.Report, {{8, 20}});
        StandingsRows& s = w.Rows(1);
        // Round r holds 10 x r correct picks, so a cell's number names its round: 30 can only be
        // round 3.
        for (int r = 1; r <= 6; ++r) s.StandingsCorrect[1][static_cast<std::size_t>(r)] = static_cast<std::int16_t>(10 * r);
        w.Write();
        ASSERT_NE(w.flags.CancelFlag, zb::CancelState::Stopped) << w.port.LastText();
        const std::string html = w.Page("currentstandings.html");
        EXPECT_NE(html.find("<th width=\"10%\" rowspan=\"2\">Place</th>"), std::string::npos) << html;
        EXPECT_NE(html.find("<th width=\"15%\" rowspan=\"2\">Total<br>Points</th>"), std::string::npos);
        // The colspan text starts with a blank of its own, so two blanks are expected after the
        // width.
        EXPECT_NE(html.find("<th width=\"20%\" " + c.colspan + ">Final</th>"), std::string::npos) << html;
        std::string subs;
        // Matches only headings that hold a bare number and have no attribute but the width, which
        // leaves out Place, Total and the other spanning headings.
        const std::regex sub("<th width=\"([0-9.]+)%\">([0-9]+)</th>");
        for (std::sregex_iterator it(html.begin(), html.end(), sub), end; it != end; ++it) {
            subs += (subs.empty() ? "" : " ") + (*it)[2].str();
            // The sub-columns share the field's 20%: 4% each for five, about 6.6667% each for
            // three. The tolerance allows for the rounding of the written figure.
            EXPECT_NEAR(std::stod((*it)[1].str()) * (c.poolSize == 64 ? 5 : 3), 20.0, 1e-4) << (*it)[1].str();
        }
        EXPECT_EQ(subs, c.subHeadings);
        // The cells show the correct picks of the rounds before the final.
        const int n = c.poolSize == 64 ? 5 : 3;
        for (int k = 0; k < n; ++k)
            EXPECT_NE(html.find(">" + std::to_string(10 * (c.firstRound + k)) + "</td>"), std::string::npos) << k;
        // 60 is the count of round 6, the final, which gets no sub-column.
        EXPECT_EQ(html.find(">60</td>"), std::string::npos);
    }
    // Without the field every heading spans one row; a 2-team report keeps
    // it off instead of dividing its width by zero.
    for (std::int16_t size : {std::int16_t{64}, std::int16_t{2}}) {
        WriterRun w;
        w.pool.Setup.ReportPoolSize = size;
        Layout(w.pool.Report, size == 2 ? std::vector<std::pair<int, int>>{{8, 20}} : std::vector<std::pair<int, int>>{});
        w.Rows(1);
        w.Write();
        const std::string html = w.Page("currentstandings.html");
        EXPECT_NE(html.find("<th width=\"10%\" rowspan=\"1\">Place</th>"), std::string::npos) << html;
        EXPECT_EQ(html.find("Final"), std::string::npos);
        EXPECT_EQ(html.find("rowspan=\"2\""), std::string::npos);
    }
}

TEST(StandingsReport, FirstPlacesOnlyAndProjectedHeadings) {
    WriterRun w;
    w.pool.Report.CurrentStandingsBreak = "Y";
    w.pool.Report.CurrentStandingsBreakCount = 2;
    w.pool.Report.CurrentStandingsShow = "P";
    // The limit is on the place and not on the number of rows: places 9, 10, 10 and 12 leave three
    // rows, both tied tenths among them.
    w.pool.Report.CurrentStandingsPlaces = 10;
    StandingsRows& s = w.Rows(4);
    // Slot 0 is a filler in both lists, as rows count from 1.
    s.StandingsPlaceNumbers = {0, 9, 10, 10, 12};
    s.StandingsPlaceTied = {0, 0, 1, 1, 0};
    w.Write();
    ASSERT_NE(w.flags.CancelFlag, zb::CancelState::Stopped) << w.port.LastText();
    // Showing first places only overrides the break: three rows at two a page would otherwise need
    // a second page.
    EXPECT_EQ(w.run.ReportPageNumber, kSinglePage);
    const std::string html = w.Page("currentstandings.html");
    EXPECT_EQ(Count(html, "   <tr>\r\n     <td"), 3u) << html;
    EXPECT_EQ(Count(html, "> 10t</td>"), 2u);
    EXPECT_EQ(html.find(">12</td>"), std::string::npos);
    EXPECT_FALSE(fs::exists(zb::PathFromStored(w.pool.Setup.OutputFolder.Path()) / "currentstandings2.html"));

    WriterRun p;
    p.flags.StandingsMode = zb::StandingsKind::Projected;
    p.run.WorkingReportTitle = "Projected Standings";
    Layout(p.pool.Report, {{4, 15}});
    p.Rows(1);
    p.Write();
    const std::string projected = p.Page("projectedstandings.html");
    const auto possible = projected.find(">Possible<br>Points</th>");
    const auto total = projected.find(">Total<br>Points</th>");
    ASSERT_NE(possible, std::string::npos) << projected;
    ASSERT_NE(total, std::string::npos);
    EXPECT_LT(possible, total);
    // The column under "Possible Points" still shows the first total, and exports as TOTAL_POINTS.
    EXPECT_NE(projected.find(">999</td>"), std::string::npos);
}

TEST(StandingsReport, LinksEmptyPoolAndDamagedPaging) {
    WriterRun w;
    Layout(w.pool.Report, {{17, 20}});
    w.pool.Setup.RouteUsing = 0;
    StandingsRows& s = w.Rows(2);
    // Rows(2) sized the pool to two players. It grows to twelve here while the rows stay at two,
    // so that a row can point at player 12 further down.
    zbtest::SizePlayers(w.pool, 12);
    w.pool.Players.PlayerIds[1] = "ann@example.com";
    w.pool.Players.PlayerInfo2Values[1] = "x@example.com";
    w.pool.Report.CurrentStandingsBreak = "Y";
    w.pool.Report.CurrentStandingsBreakCount = 0;  // damaged: not paged
    w.Write();
    std::string html = w.Page("currentstandings.html");
    EXPECT_NE(html.find("<a href=\"mailto:ann@example.com\">ann@example.com</a>"), std::string::npos) << html;
    // With the ID as the routing field, the address in Info2 is left as plain text.
    EXPECT_EQ(html.find("mailto:x@"), std::string::npos);
    EXPECT_EQ(w.run.ReportPageNumber, kSinglePage);

    // Info2 as the routing field: a link, and an empty Info2 stays empty.
    w.pool.Setup.RouteUsing = 2;
    w.Write();
    html = w.Page("currentstandings.html");
    EXPECT_NE(html.find("<a href=\"mailto:x@example.com\">x@example.com</a>"), std::string::npos);
    // One link in all: the ID has lost its link, and player 2's empty Info2 makes none.
    EXPECT_EQ(Count(html, "mailto:"), 1u);

    // While the package is built with the picks pages: player 1 and player 12.
    w.flags.BuildingReportPackage = true;
    w.pool.Report.PackageMembers = "NNNNNY";
    // Links to picks pages are named by the player's index and not by the row: row 2 now leads to
    // playerpicks12.html, while player 1's page has no number.
    s.StandingsPlayerIndex[2] = 12;
    w.Write();
    // During a package build the page goes to the package's own folder; the usual path still holds
    // the page of the run before.
    const fs::path pkg = zb::PathFromStored(w.pool.Setup.OutputFolder.Path()) / "reportpackage" / "currentstandings.html";
    html = ReadFile(pkg);
    EXPECT_NE(html.find("     <a href=\"playerpicks.html\">ann@example.com</a></td>"), std::string::npos) << html;
    EXPECT_NE(html.find("<a href=\"playerpicks12.html\">Player 12</a>"), std::string::npos);

    WriterRun empty;
    empty.Rows(0);
    empty.Write();
    html = empty.Page("currentstandings.html");
    EXPECT_NE(html.find("width=\"26%\" align=\"Left\">No players found</td>"), std::string::npos) << html;
}

// The rows' cells as written: widths on a page's first row only, the
// classes alternating, and an alignment changed between runs of one sink
// followed at once.
TEST(StandingsReport, RowCellsCarryTheirClassWidthAndAlignment) {
    WriterRun w;
    w.Rows(3);
    w.pool.Report.CurrentStandingsFieldAlign[1] = "Left";
    // Cuts the page from its first data row to the end of its last one; 9 is the length of the
    // closing row tag with its two blanks and line end. If either mark is missing the whole page
    // is returned, so that the failed comparison shows it.
    const auto rowsOf = [&w] {
        const std::string html = w.Page("currentstandings.html");
        const std::size_t from = html.find("   <tr>\r\n     <td class=\"oddrow\"");
        const std::size_t to = html.rfind("  </tr>\r\n");
        return from == std::string::npos || to == std::string::npos ? html : html.substr(from, to + 9 - from);
    };
    // Builds one expected row. For k = 2 on an even row that is place 2, "Player 2" and 998, with
    // no widths as it is not the first row.
    const auto cells = [](const char* cls, bool first, const char* idAlign, int k) {
        const std::string c = std::string("     <td class=\"") + cls + "\"";
        const auto w = [first](const char* width) { return first ? std::string(" width=\"") + width + "%\"" : ""; };
        const std::string n = std::to_string(k);
        return "   <tr>\r\n" + c + w("10") + " align=\"Center\"> " + n + "</td>\r\n" + c + w("40") + " align=\"" +
               idAlign + "\">Player " + n + "</td>\r\n" + c + w("15") + " align=\"Center\">" +
               std::to_string(1000 - k) + "</td>\r\n  </tr>\r\n";
    };
    for (const char* idAlign : {"Left", "Right"}) {
        // Index 1 is field 2, the ID column; the other two columns stay centred.
        w.pool.Report.CurrentStandingsFieldAlign[1] = idAlign;
        w.Write();
        EXPECT_EQ(rowsOf(),
                  cells("oddrow", true, idAlign, 1) + cells("evenrow", false, idAlign, 2) + cells("oddrow", false, idAlign, 3))
            << idAlign;
    }
}

TEST(StandingsReport, TournamentScenariosOnePagePerScenario) {
    zbtest::DriverHarness h;
    zbtest::SizePlayers(h.pool, 5);
    // Four rounds decided among 64 teams leave four teams and three games, so 2 x 2 x 2 = 8
    // outcomes, a page for each.
    zbtest::DecideRounds(h.pool, 4);
    for (std::size_t t = 0; t < 64; ++t) h.pool.Pairings.TeamName[t] = "Team " + std::to_string(t + 1);
    h.pool.Report.TournamentScenariosFieldOrder.fill(0);
    h.pool.Report.TournamentScenariosFieldOrder[0] = 1;
    h.pool.Report.TournamentScenariosFieldOrder[1] = 2;
    h.pool.Report.TournamentScenariosFieldWidth[0] = 20;
    h.pool.Report.TournamentScenariosFieldWidth[1] = 80;
    h.pool.Report.HyperlinkStyle = 1;
    // A copy of the results, to prove that working through the outcomes leaves the pool as it was.
    const auto before = h.pool.Pairings.Result;
    h.Print(zb::ReportCode::TournamentScenarios);
    ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << h.port.LastText();
    EXPECT_EQ(h.pool.Pairings.Result, before);
    const fs::path out = zbtest::BytesOf(h.pool.Setup.OutputFolder.Path());
    for (int n = 1; n <= 8; ++n) {
        // The first page has no number in its name; the numbers begin with 2.
        const std::string name = "tournamentscenarios" + (n == 1 ? std::string() : std::to_string(n)) + ".html";
        const std::string html = ReadFile(out / name);
        ASSERT_FALSE(html.empty()) << name;
        EXPECT_TRUE(std::regex_search(html, std::regex("<span class=\"asoftitle\">If [^<]+ beats [^<]+</span>"))) << name;
        // With this link style each page carries a drop-down list of all eight pages, its own
        // entry selected.
        EXPECT_EQ(Count(html, "<option "), 8u) << name;
        EXPECT_EQ(Count(html, "<option selected Value=\"" + name + "\">"), 1u) << name;
    }
    EXPECT_FALSE(fs::exists(out / "tournamentscenarios9.html"));

    // A Cancel once the second page is closed: the results are as before,
    // and the page lands whole.
    struct CancelAtPage3 : zbtest::DirectWorking {
        fs::path second;
        bool Cancelled() override {
            // Worked out afresh at each poll: it stays false until the second page is closed, and
            // from then on the base class reports the cancel.
            cancelAtFirstPoll = zbtest::PageClosed(*driver, second.filename());
            return DirectWorking::Cancelled();
        }
    };
    zbtest::DriverHarness c;
    zbtest::SizePlayers(c.pool, 5);
    zbtest::DecideRounds(c.pool, 4);
    c.pool.Report.TournamentScenariosFieldOrder = h.pool.Report.TournamentScenariosFieldOrder;
    c.pool.Report.TournamentScenariosFieldWidth = h.pool.Report.TournamentScenariosFieldWidth;
    CancelAtPage3 cancel;
    cancel.driver = &c.driver;
    cancel.flags = &c.flags;
    const fs::path cout = zbtest::BytesOf(c.pool.Setup.OutputFolder.Path());
    cancel.second = cout / "tournamentscenarios2.html";
    // A driver of its own is needed because the destinations take the cancelling window, which the
    // harness's driver was not built with.
    zb::ReportDriver driver{c.pool, c.flags, c.settings, c.messages, c.table,
                            zb::ReportDestinations{c.paper, c.exports, c.mail, c.upload, c.selection, c.desktop, cancel}};
    driver.Today = c.driver.Today;
    // The window had to exist before this driver, so its pointer is moved here. Left on the
    // harness's driver, it would watch one that prints nothing, and the cancel would not come.
    cancel.driver = &driver;
    // PrintReport takes no report code, so it has to be set in the flags beforehand.
    c.flags.CurrentReportCode = zb::ReportCode::TournamentScenarios;
    driver.PrintReport();
    EXPECT_EQ(c.flags.CancelFlag, zb::CancelState::Stopped);
    // The copy comes from the other harness, which is a fair comparison because both pools were
    // sized and decided by the same calls.
    EXPECT_EQ(c.pool.Pairings.Result, before);
    EXPECT_TRUE(fs::exists(cancel.second));
    EXPECT_FALSE(fs::exists(cout / "tournamentscenarios3.html"));
}

// On paper: the same pages drawn through the paper frame, plain IDs.
TEST(StandingsReport, PaperPagesDrawEveryRowOnce) {
    zbtest::PaperFixture p;
    p.flags.CurrentReportCode = zb::ReportCode::Standings;
    p.flags.StandingsMode = zb::StandingsKind::Current;
    p.paper.WorkingReportTitle = "Current Standings";
    Layout(p.pool.Report);
    p.pool.Report.CurrentStandingsBreak = "Y";
    p.pool.Report.CurrentStandingsBreakCount = 100;
    p.pool.Report.CurrentStandingsShow = "C";
    p.pool.Report.CurrentStandingsPageUsage = 100;
    p.pool.Setup.RouteUsing = 0;
    ReportRun run;
    run.PaperOutput = true;
    ReportData data;
    WriterRun rows;  // only for its row filler
    data.standings.Rows = rows.Rows(250);
    // The rows refer to players by index, so the 250 players must be copied along with them.
    p.pool.Players = rows.pool.Players;
    zbtest::PaperPages sink(p.paper);
    // The writer only draws: the paper report is started before it and closed after it by hand.
    p.paper.StartPaperReport();
    ReportContext c{p.pool, run, p.flags, p.msg, p.settings, data, sink};
    StandingsReportWriter().Write(c);
    p.paper.PaperReportAction(PaperAction::Close);
    ASSERT_NE(p.flags.CancelFlag, zb::CancelState::Stopped) << p.port.LastText();
    EXPECT_EQ(sink.Pages(), 3);
    std::size_t ids = 0;
    for (std::size_t page = 0; page < p.Doc().pages.size(); ++page)
        for (const auto& op : p.Texts(page)) {
            // Counts the texts that begin with "Player ". A total of 250 means no row was lost or
            // drawn twice where a page ends.
            if (op.text.rfind("Player ", 0) == 0) ++ids;
            EXPECT_EQ(op.text.find("<a"), std::string::npos);
        }
    EXPECT_EQ(ids, 250u);
    // A report page may run over several sheets of paper, so three is only the least number of
    // sheets.
    EXPECT_GE(p.Doc().pages.size(), 3u);
}

TEST(StandingsReport, ConfigurableStandingsSortByTheirOwnKeys) {
    WriterRun w;
    w.flags.StandingsMode = zb::StandingsKind::Configurable;
    auto& r = w.pool.Report;
    r.ConfigurableStandingsFieldOrder.fill(0);
    // Only fields 1 and 3, place and total, are shown, so rows are told apart by their totals.
    r.ConfigurableStandingsFieldOrder[0] = 1, r.ConfigurableStandingsFieldOrder[2] = 2;
    r.ConfigurableStandingsFieldWidth[0] = 50, r.ConfigurableStandingsFieldWidth[2] = 50;
    r.ConfigurableStandingsBreak = "Y";
    r.ConfigurableStandingsBreakCount = 2;
    r.CurrentStandingsShow = "P";  // the first-places setting of another report
    // This key sorts by total, ascending: 997 and 998 fill the first page of two, and 999 goes to
    // the second.
    r.ConfigurableSort1 = " 2";
    r.ConfigurableSortAscending1 = "Y";
    r.ConfigurableSort2 = " 0";
    r.HyperlinkLocation = 0;
    r.HyperlinkStyle = 0;
    w.Rows(3);  // totals 999, 998, 997
    w.Write();
    ASSERT_NE(w.flags.CancelFlag, zb::CancelState::Stopped) << w.port.LastText();
    const std::string first = w.Page("configurablestandings.html");
    const std::string second = w.Page("configurablestandings2.html");
    EXPECT_LT(first.find(">997</td>"), first.find(">998</td>"));
    EXPECT_NE(second.find(">999</td>"), std::string::npos);
    // Page labels are the first key's values: its first and last rows.
    EXPECT_NE(first.find("997 - 998\r\n"), std::string::npos) << first;
    // The second page has a single row, so its label has the same value at both ends. This reads
    // the file itself, where the link is written without quotes.
    EXPECT_NE(first.find("<a href=configurablestandings2.html>999 - 999</a>"), std::string::npos);
    // Each row keeps the place its ranking gave it.
    EXPECT_NE(second.find("> 1</td>"), std::string::npos);
}
