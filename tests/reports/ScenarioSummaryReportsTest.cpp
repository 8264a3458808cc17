/*
 * Runs the player scenarios, tournament summary and champions summary reports and compares what
 * they produce with small pools whose results can be worked out by hand. A test fills a pool, lets
 * a driver or a writer run the report, then reads the web page, the drawn paper or the exported
 * file. Player scenarios run through the driver need the prerequisites check before printing,
 * since it works out the scenarios the report shows. The helpers below build the shared pool and
 * column layout. Web rows are read from the page as Chromium parsed it, while exact markup and
 * line ends are checked in the raw bytes.
 */
#include <gtest/gtest.h>

#include <QString>

#include <filesystem>
#include <regex>

#include "ChromiumDom.h"
#include "ExportFixture.h"
#include "PaperFixture.h"
#include "PaperPages.h"
#include "PaperRunFixture.h"
#include "PdfTools.h"
#include "ReportsFixture.h"
#include "scoring/PickRows.h"
#include "scoring/SizePlayers.h"
#include "reports/writers/PlayerScenariosReport.h"
#include "reports/writers/TournamentSummaryReport.h"
#include "reports/writers/ChampionsSummaryReport.h"
#include "model/WholeFile.h"
#include "platform/PaperQt.h"

using namespace zb;
namespace fs = std::filesystem;

namespace {

// Gives the bytes as written, so a test can look for exact markup and \r\n line ends that a
// browser's parsed page would no longer show.
std::string Page(const Pool& pool, const std::string& name) {
    return ReadWholeFile(zb::PathFromStored(pool.Setup.OutputFolder.Path()) / name).bytes;
}

// The data rows of a page as Chromium built them: the texts of the cells that
// carry a row class, tags stripped.
std::vector<std::vector<std::string>> DataRows(const fs::path& page) {
    // A failed load is reported with EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value; the caller then sees too few rows.
    const zbtest::DomResult r = zbtest::ChromiumDom(page);
    EXPECT_TRUE(r.ok) << r.error;
    // [\s\S] is used because a dot does not match a line break in this regex grammar, and the lazy
    // *? ends a row at its first closing tag instead of the last one on the page.
    static const std::regex row("<tr>([\\s\\S]*?)</tr>");
    static const std::regex cell("<td class=\"(?:odd|even)row\"[^>]*>([\\s\\S]*?)</td>");
    static const std::regex tag("<[^>]*>");
    std::vector<std::vector<std::string>> rows;
    // The default-made "end" iterator marks the end for both loops, the one over rows and the one
    // over cells.
    for (std::sregex_iterator it(r.dom.begin(), r.dom.end(), row), end; it != end; ++it) {
        // The row text is copied into a named string because the cell iterator keeps pointing into
        // it; a temporary would be gone before the loop ran.
        const std::string body = (*it)[1].str();
        std::vector<std::string> cells;
        for (std::sregex_iterator c(body.begin(), body.end(), cell); c != end; ++c)
            cells.push_back(std::regex_replace((*c)[1].str(), tag, ""));
        // Rows without an oddrow or evenrow cell, such as headings, give no cells and are left
        // out, so the row count is the count of data rows.
        if (!cells.empty()) rows.push_back(cells);
    }
    return rows;
}

// Teams "Team 1" .. "Team 64", the rounds named, and a point per correct pick.
void NameTeams(Pool& pool) {
    // Names start at index 0, so "Team 1" is at 0 and "Team 33", the first team of the third group
    // of 16, is at 32.
    for (std::size_t t = 0; t < 64; ++t) pool.Pairings.TeamName[t] = "Team " + std::to_string(t + 1);
    const char* rounds[] = {"First", "Second", "Sweet 16", "Elite 8", "Final 4", "Final", "Champion"};
    // Seven names but six scored rounds: the last name is for the champion and has no points of
    // its own.
    for (std::size_t r = 0; r < 7; ++r) pool.Setup.RoundName[r] = rounds[r];
    pool.Setup.StandardScoring = "Y";
    for (std::size_t r = 0; r < 6; ++r) pool.Setup.StandardPoints[r] = 1;
}

// Only the final open (Team 1 against Team 33) and four players, listed out
// of ID order: delta (no final pick), Alpha (Team 1), charlie (no picks) and
// Bravo (Team 33). Alpha's Info4 flag is set.
void ScenarioPool(Pool& pool) {
    NameTeams(pool);
    // Five decided rounds are 32 + 16 + 8 + 4 + 2 = 62 games, which leaves the final as the one
    // open game and so two possible outcomes.
    zbtest::DecideRounds(pool, 5);
    // The player arrays get their size here, before the loops below write entries 1 to 4.
    zbtest::SizePlayers(pool, 4);
    auto& t = pool.Players;
    const char* ids[] = {"delta", "Alpha", "charlie", "Bravo"};
    for (std::size_t p = 1; p <= 4; ++p) t.PlayerIds[p] = ids[p - 1];
    zbtest::PickAllUpper(t.PlayerPicks[1]);
    // In slot 63, the final, 2 stands for no pick and 1 for the second finalist, Team 33. Alpha
    // keeps what PickAllUpper set, Team 1, and charlie's picks are never filled.
    t.PlayerPicks[1][63] = 2;
    zbtest::PickAllUpper(t.PlayerPicks[2]);
    zbtest::PickAllUpper(t.PlayerPicks[4]);
    t.PlayerPicks[4][63] = 1;
    for (std::size_t p = 1; p <= 4; ++p) t.PlayerInfo4Flags[p] = "N";
    // Set only after the loop has given everybody "N", so Alpha alone shows YES.
    t.PlayerInfo4Flags[2] = "Y";
    // The first flag label belongs to Info4; the export test asks for that column as "Info4:
    // Paid".
    pool.Setup.PlayerFlagLabel[0] = "Paid";
}

// The player scenarios grid: ID, best place, Root For, Info1, the Info4 flag.
void ScenarioLayout(ReportRecord& r) {
    // Order 0 keeps a field out of the grid, so clearing first leaves exactly the five columns
    // listed below.
    r.PlayerScenariosFieldOrder.fill(0);
    // Each pair is a field number, counted from 1, and its width; the place in the list becomes
    // the column order. {8, 40} is third, so index 7 gets order 3 and width 40. The widths add up
    // to 100.
    const std::pair<int, int> fields[] = {{1, 20}, {2, 10}, {8, 40}, {9, 20}, {12, 10}};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        const auto f = static_cast<std::size_t>(fields[i].first - 1);
        r.PlayerScenariosFieldOrder[f] = static_cast<std::int16_t>(i + 1);
        r.PlayerScenariosFieldWidth[f] = static_cast<std::int16_t>(fields[i].second);
        r.PlayerScenariosFieldAlign[f] = "Left";
    }
}

}  // namespace

// The scenario pool with a listings' filter that would keep only Alpha
// (this report lists everybody), its report run: the page it wrote.
fs::path PlayerScenariosPage(zbtest::DriverHarness& h) {
    // The pool and layout must be in place before the prerequisites check, and that check must
    // come before Print. Callers can change options afterwards and print again to the same file.
    ScenarioPool(h.pool);
    ScenarioLayout(h.pool.Report);
    h.pool.Report.PlayerListingFilter = "4";
    // Choice 0 keeps the players whose flag is YES, which is Alpha alone; choice 1 would keep
    // those with NO.
    h.pool.Report.PlayerListingInfo4Choice = 0;
    h.pool.Setup.RouteUsing = 4;
    EXPECT_TRUE(h.driver.CheckScenarioPrerequisites(zb::ReportCode::PlayerScenarios, StandingsKind::Current, "", ScenarioAsker::Report));
    // One open game with two possible winners gives two scenarios.
    EXPECT_EQ(h.driver.ScenarioCount, 2);
    h.Print(zb::ReportCode::PlayerScenarios);
    // If the run did not finish, the last message box text says why.
    EXPECT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << h.port.LastText();
    return zb::PathFromStored(h.pool.Setup.OutputFolder.Path()) / "playerscenarios.html";
}

TEST(PlayerScenariosReport, EveryPlayerByIdWithTheTeamsToRootFor) {
    zbtest::DriverHarness h;
    const fs::path file = PlayerScenariosPage(h);
    const auto rows = DataRows(file);
    ASSERT_EQ(rows.size(), 4u);
    using Row = std::vector<std::string>;
    // Alpha and Bravo differ only in the final, so each comes first when his own champion wins and
    // is told to root for that team. An empty Info1 shows as &nbsp;.
    EXPECT_EQ(rows[0], (Row{"Alpha", "1", "Team 1", "&nbsp;", "YES"}));
    EXPECT_EQ(rows[1], (Row{"Bravo", "1", "Team 33", "&nbsp;", "NO"}));
    // Without picks charlie scores nothing and is 4th of four whoever wins, so no team is worth
    // rooting for.
    EXPECT_EQ(rows[2], (Row{"charlie", "4", "Doesn't matter", "&nbsp;", "NO"}));
    EXPECT_EQ(rows[3][0], "delta");
    const std::string page = Page(h.pool, "playerscenarios.html");
    EXPECT_NE(page.find("Root For<br>(Champion)</th>"), std::string::npos);
    // Looked up in the raw page, because the row pattern of DataRows depends on a <tr> without
    // attributes.
    EXPECT_NE(page.find("\r\n<tr>\r\n     <td class=\"oddrow\""), std::string::npos) << "rows open with a bare <tr>";
    // The run ignores the listings' filter but must also leave it as the user set it.
    EXPECT_EQ(h.pool.Report.PlayerListingFilter.Str(), "4");
}

// The first 3 places: charlie, whose best is 4th, drops out; nobody else.
TEST(PlayerScenariosReport, TheFirstPlacesLeaveOutWhoCannotReachThem) {
    zbtest::DriverHarness h;
    const fs::path file = PlayerScenariosPage(h);
    // The helper has already written the full page; these options apply to the second run, which
    // replaces the file. It is therefore read only after the second Print.
    h.pool.Report.PlayerScenariosShow = "P";
    h.pool.Report.PlayerScenariosPlaces = 3;
    // Emptied so that a failure message below comes from the second run and not from the first.
    h.port.boxes.clear();
    ASSERT_TRUE(h.driver.CheckScenarioPrerequisites(zb::ReportCode::PlayerScenarios, StandingsKind::Current, "", ScenarioAsker::Report));
    h.Print(zb::ReportCode::PlayerScenarios);
    ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << h.port.LastText();
    std::vector<std::string> ids;
    for (const auto& r : DataRows(file)) ids.push_back(r[0]);
    EXPECT_EQ(ids, (std::vector<std::string>{"Alpha", "Bravo", "delta"}));
}

TEST(PlayerScenariosReport, PagedWithJumpToAndNoPlayersFound) {
    zbtest::DriverHarness h;
    ScenarioPool(h.pool);
    ScenarioLayout(h.pool.Report);
    h.pool.Report.PlayerScenariosBreak = "Y";
    // Four players at three to a page: Alpha, Bravo and charlie on the first page, delta alone on
    // the second.
    h.pool.Report.PlayerScenariosBreakCount = 3;
    h.pool.Report.HyperlinkLocation = 3;
    h.pool.Report.HyperlinkStyle = 0;
    ASSERT_TRUE(h.driver.CheckScenarioPrerequisites(zb::ReportCode::PlayerScenarios, StandingsKind::Current, "", ScenarioAsker::Report));
    h.Print(zb::ReportCode::PlayerScenarios);
    ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << h.port.LastText();
    const std::string first = Page(h.pool, "playerscenarios.html");
    const std::string second = Page(h.pool, "playerscenarios2.html");
    // A jump link names the first and last player of the page it leads to. The second page has one
    // player, so both ends of its range are delta.
    EXPECT_NE(first.find("<a href=playerscenarios2.html>delta - delta</a>"), std::string::npos) << first;
    EXPECT_NE(second.find("<a href=playerscenarios.html>Alpha - charlie</a>"), std::string::npos) << second;
    EXPECT_NE(second.find(">delta</td>"), std::string::npos);
    // The split must not repeat a first-page player on the second page; the link there reads
    // "Alpha - charlie</a>", so it does not match this search.
    EXPECT_EQ(second.find(">Alpha</td>"), std::string::npos);

    // With no players at all the check still succeeds and the page is still written, with one line
    // in place of the rows.
    zbtest::DriverHarness none;
    zbtest::DecideRounds(none.pool, 5);
    ASSERT_TRUE(none.driver.CheckScenarioPrerequisites(zb::ReportCode::PlayerScenarios, StandingsKind::Current, "", ScenarioAsker::Report));
    none.Print(zb::ReportCode::PlayerScenarios);
    EXPECT_NE(Page(none.pool, "playerscenarios.html")
                  .find("  <tr>\r\n<td class=\"oddrow\" width=\"26%\">No players found</td>\r\n  </tr>\r\n"),
              std::string::npos);
}

// On paper: plain IDs without links, the flags in words, every player drawn.
TEST(PlayerScenariosReport, PaperShowsPlainTexts) {
    // The writer is called directly, without the driver, so the report code, the title, the run
    // and the best finishes that a normal run would supply are filled in by hand.
    zbtest::PaperFixture p;
    p.flags.CurrentReportCode = zb::ReportCode::PlayerScenarios;
    p.paper.WorkingReportTitle = "Player Scenarios";
    p.pool.Report.PlayerScenariosPageUsage = 100;
    p.pool.Setup.RouteUsing = 0;
    ScenarioPool(p.pool);
    ScenarioLayout(p.pool.Report);
    ReportRun run;
    run.PaperOutput = true;
    ReportData data;
    BestFinish& f = data.finish;
    // Sizes the results for four players before they are filled. Entries follow the player table
    // and not the sorted report, so entry 2 is Alpha's.
    f.Reset(4);
    for (std::size_t k = 1; k <= 4; ++k) {
        f.BestFinishRank[k] = static_cast<std::int16_t>(k);
        f.BestFinishPlace[k] = std::to_string(k);
        f.RootForFinalWinner[k][1] = "Winner " + std::to_string(k);
        f.RootForFinalLoser[k][1] = "Loser " + std::to_string(k);
    }
    zbtest::PaperPages sink(p.paper);
    // The paper report is started before the writer draws and closed after it; the drawn texts are
    // looked up only then.
    p.paper.StartPaperReport();
    ReportContext c{p.pool, run, p.flags, p.msg, p.settings, data, sink};
    // Given by hand and not taken from the pool, whose one open game would make two. With eight
    // scenarios the Root For text is expected as a game, "Winner 2 over Loser 2", and not as a
    // champion.
    c.scenarioCount = 8;
    PlayerScenariosWriter().Write(c);
    p.paper.PaperReportAction(PaperAction::Close);
    ASSERT_NE(p.flags.CancelFlag, zb::CancelState::Stopped) << p.port.LastText();
    for (const char* text : {"Alpha", "delta", "Winner 2 over Loser 2", "YES", "NO"})
        EXPECT_NE(p.FindText(0, text), nullptr) << text;
    // The web page may wrap an ID in a link; on paper no text may carry such a tag.
    for (const auto& op : p.Texts(0)) EXPECT_EQ(op.text.find("<a"), std::string::npos) << op.text;
}

// On paper a page is begun only for a row that goes on it: at every count of
// players, the one whose last row fills the first page among them, each
// page holds players, every player once and in order.
TEST(PlayerScenariosReport, OnPaperEveryPageHoldsPlayers) {
    for (int players = 1; players <= 45; ++players) {
        SCOPED_TRACE(players);
        // A new run for each count, so a page break that goes wrong here comes from this count
        // alone and not from an earlier report.
        zbtest::PaperRun r;
        NameTeams(r.pool);
        zbtest::DecideRounds(r.pool, 5);
        zbtest::SizePlayers(r.pool, players);
        for (int p = 1; p <= players; ++p) {
            // The zero keeps the order by text equal to the order by number: P02 comes before P10,
            // while P2 would come after it.
            r.pool.Players.PlayerIds[static_cast<std::size_t>(p)] = (p < 10 ? "P0" : "P") + std::to_string(p);
            zbtest::PickAllUpper(r.pool.Players.PlayerPicks[static_cast<std::size_t>(p)]);
        }
        ScenarioLayout(r.pool.Report);
        ASSERT_TRUE(r.driver.CheckScenarioPrerequisites(zb::ReportCode::PlayerScenarios, StandingsKind::Current, "",
                                                        ScenarioAsker::Report));
        r.Print(zb::ReportCode::PlayerScenarios);
        ASSERT_EQ(r.flags.CancelFlag, zb::CancelState::Finished) << r.port.LastText();
        zbtest::ExpectRowsOnEveryPage(r.Doc(), "P", 2, players);
    }
}

// The paper frame lives across runs: after Player Scenarios, at every count
// of players (the one whose last row fills its page among them), the next
// reports of the session start on their first rows.
TEST(PlayerScenariosReport, OnPaperTheNextReportsStartOnTheirFirstRows) {
    // One run serves all 45 counts on purpose: a position left over from one report would show up
    // in the next. The previous test starts afresh for each count instead.
    zbtest::PaperRun r;
    const std::filesystem::path folder = zbtest::MakeTempDir("pdf");
    NameTeams(r.pool);
    zbtest::DecideRounds(r.pool, 5);
    ScenarioLayout(r.pool.Report);
    for (int players = 1; players <= 45; ++players) {
        SCOPED_TRACE(players);
        // The arrays grow by one player per pass, so IDs and picks are written again for the new
        // size.
        zbtest::SizePlayers(r.pool, players);
        for (int p = 1; p <= players; ++p) {
            r.pool.Players.PlayerIds[static_cast<std::size_t>(p)] = (p < 10 ? "P0" : "P") + std::to_string(p);
            zbtest::PickAllUpper(r.pool.Players.PlayerPicks[static_cast<std::size_t>(p)]);
        }
        ASSERT_TRUE(r.driver.CheckScenarioPrerequisites(zb::ReportCode::PlayerScenarios, StandingsKind::Current, "",
                                                        ScenarioAsker::Report));
        r.Print(zb::ReportCode::PlayerScenarios);
        ASSERT_EQ(r.flags.CancelFlag, zb::CancelState::Finished) << r.port.LastText();
        zbtest::ExpectRowsOnEveryPage(r.Doc(), "P", 2, players);

        r.Print(zb::ReportCode::ChampionsSummary);
        ASSERT_EQ(r.flags.CancelFlag, zb::CancelState::Finished) << r.port.LastText();
        // Everybody picked Team 1, so this report has a single row and fits one page at every
        // count. A drawing position carried over from the full page before it would add a second
        // page.
        ASSERT_EQ(r.Doc().pages.size(), 1u);
        EXPECT_NE(r.Find(0, "Team 1"), nullptr);
        const QString pdf = QString::fromStdString((folder / "champions.pdf").string());
        zb::WritePdfFile(r.Doc(), pdf);
        // The PDF is written from the same document and must agree with it: one page, with none
        // added in front or behind.
        EXPECT_EQ(zbtest::PdfPageCount(pdf), 1);

        // The standings come in several kinds, so the kind is set before the report is printed.
        r.flags.StandingsMode = StandingsKind::Current;
        r.Print(zb::ReportCode::Standings);
        ASSERT_EQ(r.flags.CancelFlag, zb::CancelState::Finished) << r.port.LastText();
        // The standings list the players again, now after a short report, and must also begin at
        // the top and lose nobody.
        zbtest::ExpectRowsOnEveryPage(r.Doc(), "P", 2, players);
    }
}

TEST(TournamentSummaryReport, TeamsOnlySortedByRoundCountThenName) {
    zbtest::DriverHarness h;
    NameTeams(h.pool);
    // The bracket of a 32-line field: a bye beside every team; one line without a name.
    for (std::size_t t = 1; t < 64; t += 2) h.pool.Pairings.TeamName[t] = "BYE";
    // Index 2 is Team 3. The byes took the 32 even-numbered teams, so one blank name among the
    // other 32 leaves 31 rows.
    h.pool.Pairings.TeamName[2] = "";
    // The third player makes no picks, so the highest count a team can reach is 2.
    zbtest::SizePlayers(h.pool, 3);
    zbtest::PickAllUpper(h.pool.Players.PlayerPicks[1]);
    zbtest::PickAllUpper(h.pool.Players.PlayerPicks[2]);
    // Nobody picks a region-4 team past round 1.
    for (auto* row : {&h.pool.Players.PlayerPicks[1], &h.pool.Players.PlayerPicks[2]}) {
        // The last region's games after round 1: four in round 2 (45 to 48), two in round 3 (55
        // and 56) and one in round 4 (60). The value 16 means no pick there.
        for (int g : {45, 46, 47, 48, 55, 56, 60}) (*row)[static_cast<std::size_t>(g)] = 16;
        (*row)[62] = 0;
    }
    h.pool.Report.SummarySort = 4;  // round 1, most picks first
    h.Print(zb::ReportCode::TournamentSummary);
    ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << h.port.LastText();
    // The run must have shown this step in its progress window.
    EXPECT_NE(std::find(h.working.statuses.begin(), h.working.statuses.end(), "Determining player pick distribution"),
              h.working.statuses.end());

    const auto rows = DataRows(zb::PathFromStored(h.pool.Setup.OutputFolder.Path()) / "tournamentsummary.html");
    ASSERT_EQ(rows.size(), 31u);
    using Row = std::vector<std::string>;
    EXPECT_EQ(rows[0], (Row{"Team 1", "2", "2", "2", "2", "2", "2"}));
    // The odd-numbered teams all have 2 picks in round 1, so the names decide. They are compared
    // as text, which puts Team 11 right after Team 1 and ahead of Team 5.
    EXPECT_EQ(rows[1], (Row{"Team 11", "2", "0", "0", "0", "0", "0"}));
    for (const auto& r : rows) {
        EXPECT_NE(r[0], "BYE");
        EXPECT_FALSE(r[0].empty());
        // Team 49 opens the last region: its two round 1 picks count, and the picks cleared above
        // leave zeros from round 2 on.
        if (r[0] == "Team 49") { EXPECT_EQ(r, (Row{"Team 49", "2", "0", "0", "0", "0", "0"})); }
    }
}

TEST(ChampionsSummaryReport, MostPickedFirstEqualCountsBySlotAndNone) {
    zbtest::DriverHarness h;
    NameTeams(h.pool);
    zbtest::SizePlayers(h.pool, 12);
    auto& picks = h.pool.Players.PlayerPicks;
    // The arguments are region and place within it: region 2, place 0 is team (2 - 1) * 16 + 0 + 1
    // = 17. Counts come to 3, 5 and 3, and player 12 picks nobody.
    for (std::size_t p = 1; p <= 3; ++p) zbtest::PickChampion(picks[p], 2, 0);   // Team 17
    for (std::size_t p = 4; p <= 8; ++p) zbtest::PickChampion(picks[p], 3, 0);   // Team 33
    for (std::size_t p = 9; p <= 11; ++p) zbtest::PickChampion(picks[p], 1, 0);  // Team 1
    h.Print(zb::ReportCode::ChampionsSummary);
    ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << h.port.LastText();
    using Rows = std::vector<std::vector<std::string>>;
    // Team 33 leads with 5. Team 1 and Team 17 tie at 3 and follow the bracket, although Team 17
    // was picked by earlier players.
    EXPECT_EQ(DataRows(zb::PathFromStored(h.pool.Setup.OutputFolder.Path()) / "championssummary.html"),
              (Rows{{"Team 33", "5"}, {"Team 1", "3"}, {"Team 17", "3"}}));

    // Two players without a champion: the page shows one "(None)" row with a blank count and not
    // an empty table.
    zbtest::DriverHarness none;
    zbtest::SizePlayers(none.pool, 2);
    none.Print(zb::ReportCode::ChampionsSummary);
    ASSERT_EQ(none.flags.CancelFlag, zb::CancelState::Finished) << none.port.LastText();
    const std::string page = Page(none.pool, "championssummary.html");
    EXPECT_NE(page.find("  <tr>\r\n     <td class=\"oddrow\" width=\"75%\" align=\"Left\">(None)</td>\r\n"
                        "     <td class=\"oddrow\" width=\"25%\" align=\"Center\">&nbsp;</td>\r\n"),
              std::string::npos)
        << page;
}

// Paper draws the rows and no "(None)" line.
TEST(ChampionsSummaryReport, PaperDrawsTheRowsOnly) {
    // Run with two champion picks and with none, since the web page's "(None)" row must not appear
    // on paper in either case.
    for (int champions : {2, 0}) {
        zbtest::PaperFixture p;
        p.flags.CurrentReportCode = zb::ReportCode::ChampionsSummary;
        p.paper.WorkingReportTitle = "Champions Summary";
        p.pool = zbtest::ReportPool();
        NameTeams(p.pool);
        zbtest::SizePlayers(p.pool, 2);
        // Region 4, place 15 is the last slot of the bracket: 3 * 16 + 15 + 1 = 64.
        for (int k = 1; k <= champions; ++k) zbtest::PickChampion(p.pool.Players.PlayerPicks[static_cast<std::size_t>(k)], 4, 15);
        ReportRun run;
        run.PaperOutput = true;
        ReportData data;
        zbtest::PaperPages sink(p.paper);
        p.paper.StartPaperReport();
        ReportContext c{p.pool, run, p.flags, p.msg, p.settings, data, sink};
        ChampionsSummaryWriter().Write(c);
        p.paper.PaperReportAction(PaperAction::Close);
        ASSERT_NE(p.flags.CancelFlag, zb::CancelState::Stopped) << p.port.LastText();
        EXPECT_EQ(p.FindText(0, "Team 64") != nullptr, champions > 0);
        EXPECT_EQ(p.FindText(0, "(None)"), nullptr);
        // The column heading is drawn even when there are no rows beneath it.
        EXPECT_NE(p.FindText(0, "# Times Picked"), nullptr);
    }
}

TEST(SummaryExports, RoundCountsUnquotedAndFiveWideTimesPickedQuoted) {
    // The ampersand in the first name shows what each format does with it. Sort 0 keeps bracket
    // order: Team 2, which nobody picked, comes second, where text order would put Team 10.
    auto fill = [](zbtest::ExportHarness& h) {
        NameTeams(h.pool);
        h.pool.Pairings.TeamName[0] = "A&M";
        zbtest::SizePlayers(h.pool, 2);
        zbtest::PickAllUpper(h.pool.Players.PlayerPicks[1]);
        zbtest::PickAllUpper(h.pool.Players.PlayerPicks[2]);
        h.pool.Report.SummarySort = 0;
    };
    {
        zbtest::ExportHarness h;
        fill(h);
        const std::string file = h.Export(zb::ReportCode::TournamentSummary);
        ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << h.port.LastText();
        // In the default format the name is quoted and the six counts are bare numbers.
        EXPECT_EQ(file.substr(0, file.find("\r\n")), "\"A&M\",2,2,2,2,2,2");
        EXPECT_EQ(h.dialog.offered.ObjectName, "Tournament Summary");
    }
    {
        zbtest::ExportHarness h;
        fill(h);
        h.dialog.type = 'F';
        const std::string file = h.Export(zb::ReportCode::TournamentSummary);
        ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << h.port.LastText();
        // The 20-character name, then each round's count right-aligned in 5.
        EXPECT_EQ(file.substr(0, file.find("\r\n")), "A&M" + std::string(17, ' ') + "    2    2    2    2    2    2");
        // A line is 20 characters of name, 6 * 5 of counts and \r\n, 52 in all. A team without
        // picks is still written, with zeros.
        EXPECT_EQ(file.substr(file.find("\r\n") + 2, 52), "Team 2" + std::string(14, ' ') + "    0    0    0    0    0    0\r\n");
    }
    {
        zbtest::ExportHarness h;
        fill(h);
        h.dialog.type = 'X';
        // The harness gets a real path because XmlLint reads the finished file from disk; an empty
        // answer means it had no complaint.
        h.files.path = (zbtest::MakeTempDir("export") / "summary.xml").string();
        const std::string file = h.Export(zb::ReportCode::TournamentSummary);
        ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << h.port.LastText();
        EXPECT_EQ(zbtest::XmlLint(h.files.path), "");
        // In XML the ampersand has to be written as &amp;, or the file would not parse.
        EXPECT_NE(file.find("<SUMMARY>\r\n<TEAM_NAME>A&amp;M</TEAM_NAME><ROUND1>2</ROUND1>"), std::string::npos) << file;
        EXPECT_EQ(file.find("BYE"), std::string::npos);
    }
    {
        zbtest::ExportHarness h;
        fill(h);
        const std::string file = h.Export(zb::ReportCode::ChampionsSummary);
        ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << h.port.LastText();
        // Here the count is quoted, unlike in the tournament summary, and only a team picked as
        // champion gets a line, so one line is the whole file.
        EXPECT_EQ(file, "\"A&M\",\"2\"\r\n");
    }
}

TEST(PlayerScenariosExport, ScenarioRecords) {
    zbtest::ExportHarness h;
    ScenarioPool(h.pool);
    // The ID column is offered under the pool's own label, so the field name is read from the
    // setup, without its padding.
    const std::string id = h.pool.Setup.PlayerIdLabel.Trimmed();
    h.dialog.fields = {id, "Best Finish Place", "Best Finish Points", "Root For", "Info4: Paid"};
    ASSERT_TRUE(h.driver.CheckScenarioPrerequisites(zb::ReportCode::PlayerScenarios, StandingsKind::Current, "", ScenarioAsker::Report));
    const std::string file = h.Export(zb::ReportCode::PlayerScenarios);
    ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << h.port.LastText();
    EXPECT_EQ(h.dialog.offered.ObjectName, "Player Scenarios Report");
    // The points are matched as bare digits without fixing their value. The ^ ties Alpha to the
    // start of the file, so nothing is written before the first record.
    EXPECT_TRUE(std::regex_search(file, std::regex("^\"Alpha\",\"1\",[0-9]+,\"Team 1\",\"YES\"\r\n"
                                                   "\"Bravo\",\"1\",[0-9]+,\"Team 33\",\"NO\"\r\n")))
        << file;

    // No fields are chosen here, and the XML begins with the player ID. This harness has its own
    // driver, so the prerequisites check runs again.
    zbtest::ExportHarness x;
    ScenarioPool(x.pool);
    x.dialog.type = 'X';
    x.files.path = (zbtest::MakeTempDir("export") / "scenarios.xml").string();
    ASSERT_TRUE(x.driver.CheckScenarioPrerequisites(zb::ReportCode::PlayerScenarios, StandingsKind::Current, "", ScenarioAsker::Report));
    const std::string xml = x.Export(zb::ReportCode::PlayerScenarios);
    ASSERT_EQ(x.flags.CancelFlag, zb::CancelState::Finished) << x.port.LastText();
    EXPECT_EQ(zbtest::XmlLint(x.files.path), "");
    EXPECT_NE(xml.find("<PLAYER_SCENARIOS_REPORT>\r\n<SCENARIO>\r\n<PLAYERID>Alpha</PLAYERID>"), std::string::npos) << xml;
}
