/*
 * Runs whole bracket reports through DriverHarness and checks the pages they leave in the output
 * folder. Fixed pools are compared with golden files, page texts and messages are searched as
 * strings, and table geometry and escaping are judged from the DOM that Chromium builds. For the
 * geometry, BracketTableOf cuts the table out of a page and LayOut replays how its cells fill the
 * grid. Results have to be set before AddPickers, which copies them into the picks, and players
 * are selected after the pool has been sized for them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>

#include "BracketFixture.h"
#include "ChromiumDom.h"
#include "support/StoredPathBytes.h"

using namespace zb;
namespace fs = std::filesystem;
using zbtest::SetResult;

namespace {

fs::path Out(const Pool& pool) { return zbtest::BytesOf(pool.Setup.OutputFolder.Path()); }

// Replaces the whole selection: every flag goes back to "N" before the named players get "Y".
// Player numbers index the flags directly, and the list is sized from Players.Length(), so the
// pool must already hold the players named here.
void Select(Pool& pool, std::initializer_list<int> players) {
    auto& flags = pool.Players.PlayerPrintFlags;
    flags.assign(pool.Players.Length(), Text<1>("N"));
    for (int p : players) flags[static_cast<std::size_t>(p)] = "Y";
}

// The bracket table of a page: from its opening line to the footer's "</table>".
std::string BracketTableOf(const std::string& page) {
    // The indent is part of the search: exactly two blanks after the line break, which passes over
    // tables indented deeper, such as the one in the page head. The closing tag must likewise
    // stand at the start of its line.
    const auto open = page.find("\r\n  <table border=");
    const auto close = page.find("\r\n</table>", open);
    if (open == std::string::npos || close == std::string::npos) return "";
    // The 2 skips the line break before the table, and 10 is the length of "\r\n</table>", so the
    // cut ends right after the closing tag.
    return page.substr(open + 2, close + 10 - open - 2);
}

// How the cells of a table parsed by a browser cover its grid.
struct Shape {
    int headingCells = 0;
    // Body rows only; the heading row is not counted.
    int rows = 0;
    std::string error;  // empty when every row is covered once in every column
};

// Lays out the body rows of the table that follows position `from` of the
// DOM: every cell takes the first free column of its row and covers its
// rowspan below it.
Shape LayOut(const std::string& dom, std::size_t from) {
    Shape shape;
    const auto begin = dom.find("<table", from);
    const auto end = dom.find("</table>", begin);
    if (begin == std::string::npos || end == std::string::npos) {
        shape.error = "no table";
        return shape;
    }
    const std::string table = dom.substr(begin, end - begin);
    std::vector<std::string> rows;
    // Each piece runs from one "<tr" to the next, or to the end of the table for the last. The
    // first piece is taken as the heading row, which is why body row r is found at rows[r + 1].
    for (auto at = table.find("<tr"); at != std::string::npos;) {
        const auto next = table.find("<tr", at + 3);
        rows.push_back(table.substr(at, (next == std::string::npos ? table.size() : next) - at));
        at = next;
    }
    if (rows.empty()) {
        shape.error = "no rows";
        return shape;
    }
    for (auto at = rows[0].find("<th"); at != std::string::npos; at = rows[0].find("<th", at + 3)) ++shape.headingCells;
    shape.rows = static_cast<int>(rows.size()) - 1;
    // Each number counts the cells that cover a place: 0 is free, 1 is right, 2 or more is an
    // overlap. A rowspan of 2 at the top left puts a 1 in column 0 of rows 0 and 1, so the first
    // cell of row 1 moves on to column 1.
    std::vector<std::vector<int>> grid(static_cast<std::size_t>(shape.rows));
    const std::regex span("rowspan=\"(\\d+)\"");
    for (int r = 0; r < shape.rows; ++r) {
        const std::string& row = rows[static_cast<std::size_t>(r) + 1];
        std::size_t column = 0;
        for (auto at = row.find("<td"); at != std::string::npos; at = row.find("<td", at + 3)) {
            // Only the opening tag is searched, so a rowspan further along the row is not taken
            // for this cell's. Without the attribute the span is 1; colspan is not read, and each
            // cell counts as one column wide.
            const std::string tag = row.substr(at, row.find('>', at) - at);
            std::smatch m;
            const int s = std::regex_search(tag, m, span) ? std::stoi(m[1]) : 1;
            auto& cells = grid[static_cast<std::size_t>(r)];
            while (column < cells.size() && cells[column] != 0) ++column;
            for (int k = r; k < r + s; ++k) {
                // A browser cuts such a cell off at the end of the table without complaint, but
                // the attribute stays in the DOM as written, so the excess can still be found
                // here.
                if (k >= shape.rows) {
                    shape.error = "a cell of row " + std::to_string(r + 1) + " spans past the last row";
                    return shape;
                }
                auto& line = grid[static_cast<std::size_t>(k)];
                // New places start at 0, so a column that is skipped over and never filled shows
                // up as uncovered below.
                if (line.size() <= column) line.resize(column + 1, 0);
                ++line[column];
            }
            ++column;
        }
    }
    // The first body row sets the width that the others are held to.
    const std::size_t width = grid[0].size();
    for (int r = 0; r < shape.rows; ++r) {
        const auto& line = grid[static_cast<std::size_t>(r)];
        for (std::size_t c = 0; c < line.size(); ++c)
            if (line[c] != 1) shape.error = "row " + std::to_string(r + 1) + " column " + std::to_string(c + 1) + " is not covered once";
        // The loop above sees only places that exist in the line, so a hole at the right end of a
        // row is caught by its length. The loops run on after a fault, so `error` names the last
        // one found.
        if (line.size() != width) shape.error = "row " + std::to_string(r + 1) + " has " + std::to_string(line.size()) + " columns";
    }
    return shape;
}

// One player with a few picks of the pool's first shown games right and
// wrong, and two selected players more.
void AddPickers(Pool& pool) {
    // Picks are indexed by game number from 1 and results from 0, hence the g - 1. The copy is
    // taken at this moment, so a result set later is not in the picks. The tie-breakers become
    // 131, 132 and 133, different for each player.
    zbtest::SizePlayers(pool, 3);
    for (std::size_t p = 1; p <= 3; ++p) {
        auto& picks = pool.Players.PlayerPicks[p];
        for (int g = 1; g <= 62; ++g) picks[static_cast<std::size_t>(g)] = pool.Pairings.Result[static_cast<std::size_t>(g - 1)];
        pool.Players.PlayerTieBreakers[p] = static_cast<std::int16_t>(130 + p);
    }
}

}  // namespace

TEST(BracketReport, GoldenPages) {
    {   // The pick sheet of 64 lines, dual-sided, with regions.
        zbtest::DriverHarness h;
        h.pool = zbtest::BracketPool(64);
        h.pool.Report.WebBracketStyle = "D";
        h.pool.Report.IncludeRegions = "Y";
        // The ampersand and angle brackets put escaping into the golden page.
        h.pool.Pairings.TeamName[7] = "A&M <Aggies>";
        h.Print(zb::ReportCode::PickSheet);
        ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << h.port.LastText();
        const fs::path page = Out(h.pool) / "tournamentpicksheet.html";
        EXPECT_EQ(h.desktop.opened, std::vector<std::string>{"page:" + page.string()});
        zbtest::ExpectGolden(zbtest::ReadPage(page), "tournamentpicksheet64d.html");
    }
    {   // The results of 16 lines, single-sided, with game scores.
        zbtest::DriverHarness h;
        h.pool = zbtest::BracketPool(16);
        h.pool.Report.WebBracketStyle = "S";
        h.pool.Report.IncludeRegions = "Y";
        h.pool.Report.TournamentResultsFieldOn[4] = 1;
        h.pool.Setup.TieBreaker = {1, 0, 0};
        SetResult(h.pool, 49, 0);
        h.pool.Pairings.Team1Score[48] = "71";
        h.pool.Pairings.Team2Score[48] = "64";
        SetResult(h.pool, 50, 12);
        h.pool.Pairings.Team1Score[49] = "55";
        h.pool.Pairings.Team2Score[49] = "58";
        // Position 12, the winner of game 50, also wins game 57. That game gets only one score, so
        // the golden page covers a game with a single score entered.
        SetResult(h.pool, 57, 12);
        h.pool.Pairings.Team1Score[56] = "80";
        h.Print(zb::ReportCode::TournamentResults);
        ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << h.port.LastText();
        zbtest::ExpectGolden(zbtest::ReadPage(Out(h.pool) / "tournamentresults.html"), "tournamentresults16s.html");
    }
    {   // One player's picks of 32 lines, dual-sided, with game points.
        zbtest::DriverHarness h;
        h.pool = zbtest::BracketPool(32);
        h.pool.Report.WebBracketStyle = "D";
        h.pool.Report.IncludeRegions = "Y";
        h.pool.Report.WrongPickStrikeOut = "Y";
        h.pool.Setup.StandardScoring = "Y";
        h.pool.Setup.StandardPoints = {1, 2, 4, 8, 16, 32};
        SetResult(h.pool, 33, 0);
        SetResult(h.pool, 34, 6);
        SetResult(h.pool, 41, 0);
        // Comes after the results, so every pick begins as a copy of them; the lines below then
        // change player 2 alone. The reference to the picks is taken afterwards because sizing the
        // players may move them.
        AddPickers(h.pool);
        auto& picks = h.pool.Players.PlayerPicks[2];
        picks[34] = 4;  // wrong: game 34 went to position 6
        picks[49] = 4;  // carried forward: wrong before it is played
        picks[57] = 4;
        picks[61] = 0;
        picks[63] = 0;
        h.pool.Players.PlayerIds[2] = "Pat <pat@office.invalid>";
        Select(h.pool, {2});
        h.Print(zb::ReportCode::PlayerPicks);
        ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << h.port.LastText();
        // File numbers count pages, not players: player 2 is the only one selected and so lands on
        // the first page, which has no number.
        EXPECT_FALSE(fs::exists(Out(h.pool) / "playerpicks2.html"));
        zbtest::ExpectGolden(zbtest::ReadPage(Out(h.pool) / "playerpicks.html"), "playerpicks32d.html");
    }
}

// Every size and style, as Chromium parses the tables: each row of the
// bracket table is covered exactly once in every column, and the table has
// 2N rows dual-sided and 4N single-sided.
TEST(BracketReport, RowspansCoverEveryRowOnceInChromium) {
    struct Case {
        int size;
        const char* style;
        int rows;
    };
    // Single-sided tables have twice the rows of dual-sided ones. Up to 32 lines a single-sided
    // table has one row per line; 64 lines get the same row counts as 32.
    const std::vector<Case> cases = {{64, "D", 16}, {64, "S", 32}, {32, "D", 16}, {32, "S", 32},
                                     {16, "D", 8},  {16, "S", 16}, {8, "D", 4},   {8, "S", 8},
                                     {4, "D", 2},   {4, "S", 4},   {2, "D", 1},   {2, "S", 2}};
    // All tables go into one file, so Chromium is started once and not for every case.
    const fs::path combined = zbtest::MakeTempDir("bracket-tables") / "tables.html";
    {
        // The stream lives in a block of its own, so it is flushed and closed before Chromium
        // opens the file.
        std::ofstream out(combined, std::ios::binary);
        out << "<html><body>\r\n";
        for (const Case& c : cases) {
            zbtest::DriverHarness h;
            h.pool = zbtest::BracketPool(c.size);
            h.pool.Report.WebBracketStyle = c.style;
            h.pool.Report.IncludeRegions = "Y";
            h.pool.Setup.TieBreaker = {1, 0, 0};
            h.Print(zb::ReportCode::PickSheet);
            ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << h.port.LastText();
            const std::string page = zbtest::ReadPage(Out(h.pool) / "tournamentpicksheet.html");
            const std::string table = BracketTableOf(page);
            ASSERT_FALSE(table.empty()) << c.size << c.style;
            // The tie-breaker of a 2-line pool stands centred.
            EXPECT_EQ(page.find("\r\n    <center>\r\n") != std::string::npos, c.size == 2) << c.size << c.style;
            out << "<div id=\"t" << c.size << c.style << "\">\r\n" << table << "\r\n</div>\r\n";
        }
        out << "</body></html>\r\n";
    }
    const zbtest::DomResult r = zbtest::ChromiumDom(combined);
    ASSERT_TRUE(r.ok) << r.error;
    for (const Case& c : cases) {
        // The id joins size and style, as in "t64D"; LayOut then takes the first table after that
        // div.
        const auto at = r.dom.find("<div id=\"t" + std::to_string(c.size) + c.style + "\">");
        ASSERT_NE(at, std::string::npos) << c.size << c.style;
        const Shape s = LayOut(r.dom, at);
        EXPECT_EQ(s.error, "") << c.size << c.style;
        EXPECT_EQ(s.rows, c.rows) << c.size << c.style;
        EXPECT_GT(s.headingCells, 0);
    }
}

TEST(BracketReport, PlayerPicksPagesPerSelectedPlayer) {
    zbtest::DriverHarness h;
    h.pool = zbtest::BracketPool(64);
    zbtest::SizePlayers(h.pool, 5);
    // Two orders meet in this test. Pages and progress follow the player number: zed (2), Player
    // 4, Player 5. The jump list is sorted by ID: Player 4, Player 5, zed. The link to zed
    // therefore comes last and yet leads to the first page.
    h.pool.Players.PlayerIds[2] = "zed";  // the Jump-To list runs in ID order
    Select(h.pool, {2, 4, 5});
    h.pool.Report.PlayerListingFilter = "4";
    h.pool.Report.HyperlinkStyle = 0;
    h.pool.Report.HyperlinkLocation = 1;
    h.Print(zb::ReportCode::PlayerPicks);
    ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << h.port.LastText();
    for (const char* name : {"playerpicks.html", "playerpicks2.html", "playerpicks3.html"})
        EXPECT_TRUE(fs::exists(Out(h.pool) / name)) << name;
    EXPECT_FALSE(fs::exists(Out(h.pool) / "playerpicks4.html"));
    std::vector<std::string> progress;
    // Other steps also report a status, so only the lines that name a player are compared.
    for (const std::string& s : h.working.statuses)
        if (s.find(" report for ") != std::string::npos) progress.push_back(s);
    EXPECT_EQ(progress, (std::vector<std::string>{"Creating Player Picks report for zed (1 of 3)",
                                                  "Creating Player Picks report for Player 4 (2 of 3)",
                                                  "Creating Player Picks report for Player 5 (3 of 3)"}));
    const std::string second = zbtest::ReadPage(Out(h.pool) / "playerpicks2.html");
    EXPECT_NE(second.find(">Player 4</"), std::string::npos);
    // The page's own player stands in the list as plain text; the other two are links.
    EXPECT_NE(second.find("<p align=\"Center\"><span class=\"links\">\r\nPlayer 4\r\n&nbsp;|&nbsp;\r\n"
                          "<a href=playerpicks3.html>Player 5</a>\r\n&nbsp;|&nbsp;\r\n<a href=playerpicks.html>zed</a>\r\n"
                          "</span></p>"),
              std::string::npos)
        << second;
    // The filter set before the run has to be the same afterwards.
    EXPECT_EQ(h.pool.Report.PlayerListingFilter, Text<1>("4"));
    // Three pages are written, but only the first is opened.
    EXPECT_EQ(h.desktop.opened, std::vector<std::string>{"page:" + (Out(h.pool) / "playerpicks.html").string()});

    // Cancel pressed while page 2 is made: page 1 stays, the run stops, the
    // filter is back.
    zbtest::DriverHarness c;
    c.pool = zbtest::BracketPool(64);
    AddPickers(c.pool);
    Select(c.pool, {1, 2, 3});
    c.pool.Report.PlayerListingFilter = "5";
    c.pool.Report.PlayerPicksFieldOn[10] = 1;  // game points: each page scores its player
    // The cancel hangs on the status text of the first player. That page is still completed; the
    // next one is not written.
    c.working.cancelAfterStatus = "(1 of 3)";
    c.Print(zb::ReportCode::PlayerPicks);
    EXPECT_EQ(c.flags.CancelFlag, zb::CancelState::Stopped);
    EXPECT_TRUE(fs::exists(Out(c.pool) / "playerpicks.html"));
    EXPECT_FALSE(fs::exists(Out(c.pool) / "playerpicks2.html"));
    EXPECT_EQ(c.pool.Report.PlayerListingFilter, Text<1>("5"));
    // A stopped run opens nothing, even though its first page exists.
    EXPECT_TRUE(c.desktop.opened.empty());

    // One selected player: a single page; none selected: a message, no page.
    zbtest::DriverHarness one;
    one.pool = zbtest::BracketPool(8);
    AddPickers(one.pool);
    Select(one.pool, {3});
    one.Print(zb::ReportCode::PlayerPicks);
    EXPECT_EQ(one.flags.CancelFlag, zb::CancelState::Finished) << one.port.LastText();
    EXPECT_TRUE(fs::exists(Out(one.pool) / "playerpicks.html"));
    // The page of the run before is still in the folder, so this case is judged by its messages
    // and not by a missing file.
    Select(one.pool, {});
    one.Print(zb::ReportCode::PlayerPicks);
    EXPECT_EQ(one.port.LastText(), "The report was not printed.");
    // The reason comes as the message just before the closing "The report was not printed."
    EXPECT_EQ(one.Texts().at(one.Texts().size() - 2), "No players were selected.");
}

// Team, region and player texts reach the browser as text.
TEST(BracketReport, NamesStayTextInChromium) {
    zbtest::DriverHarness h;
    h.pool = zbtest::BracketPool(16);
    h.pool.Report.IncludeRegions = "Y";
    h.pool.Setup.RegionName[0] = "<i>S&W";
    h.pool.Pairings.TeamName[0] = "<script>x()</script>";
    AddPickers(h.pool);
    h.pool.Players.PlayerIds[1] = "<b>Bo</b> & \"Al\"";
    h.pool.Report.PlayerPicksFieldOn[0] = 1;
    Select(h.pool, {1});
    h.Print(zb::ReportCode::PlayerPicks);
    ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << h.port.LastText();
    const zbtest::DomResult r = zbtest::ChromiumDom(Out(h.pool) / "playerpicks.html");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.dom.find("<script>x()"), std::string::npos);
    // Chromium writes text nodes back with &, < and > escaped, so a name that stayed text appears
    // in this form, whereas a real element would show up as a bare tag.
    EXPECT_NE(r.dom.find("&lt;script&gt;x()&lt;/script&gt;"), std::string::npos);
    EXPECT_EQ(r.dom.find("<b>Bo</b>"), std::string::npos);
    // Quotes in text come back unescaped from the DOM, whichever way the page wrote them.
    EXPECT_NE(r.dom.find("&lt;b&gt;Bo&lt;/b&gt; &amp; \"Al\""), std::string::npos);
    EXPECT_EQ(r.dom.find("<i>"), std::string::npos);
    // A region name is printed one character per line and in capitals, so "<i>S&W" becomes <, I,
    // >, S, &, W. Each character must be escaped by itself: splitting an already escaped name
    // would tear "&lt;" apart.
    EXPECT_TRUE(std::regex_search(r.dom, std::regex("&lt;<br>\\s*I<br>\\s*&gt;<br>\\s*S<br>\\s*&amp;<br>\\s*W<br>")))
        << r.dom;
}
