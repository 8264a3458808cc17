// The reply page of an accepted entry, as the Perl script prints it: the
// pick data block, escaping, and the bracket table of every pool size.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/Files.h"
#include "support/PerlCgi.h"
#include "support/TestEnv.h"
#include "web/EntryPostFixture.h"
#include "web/PerlEntryScript.h"

namespace fs = std::filesystem;
using namespace zbtest;

namespace {

// The reply page of one post to a fresh script.
std::string ReplyOf(const zb::EntryScriptInputs& base, const EntryPostFields& form, fs::path* dataOut = nullptr) {
    // The script, its data file and the stored path all sit in one temporary folder made for this
    // call, so the line read back later comes from this post.
    const fs::path dir = MakeTempDir("reply");
    zb::EntryScriptInputs in = base;
    // Joining an empty path adds a closing separator, so DataPath ends in one.
    in.DataPath = zb::StoredFromPath(dir / "");
    const fs::path script = dir / "entry.pl";
    // The optional holds a value only when writing failed, so an empty one is the success. These
    // are EXPECT checks because ASSERT needs a function that returns void.
    EXPECT_FALSE(zb::WritePerlEntryScript(script, in).has_value());
    const CgiRun run = RunCgiPost(script, EntryPostEncode(form));
    EXPECT_TRUE(run.ran) << run.error;
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // Error output must be empty too: a Perl warning would fail the test even with exit code 0.
    EXPECT_EQ(run.err, "");
    if (dataOut) *dataOut = dir / zb::PathFromStored(in.DataFile);
    return EntryPostPage(run.out);
}

// One td or th. The defaults stand for missing attributes: no rowspan means 1, and no width or
// class leaves an empty string.
struct ReplyCell {
    bool heading = false;
    int rowspan = 1;
    std::string width, cls, text;
};

// The bracket table: its rows of cells and the grid they cover, one cell
// index per row and column (the table has no column spans).
struct ReplyGrid {
    // Cells as the page writes them, so a spanning cell is listed only in the row where it starts.
    std::vector<std::vector<ReplyCell>> rows;
    // A spanning cell's index is repeated in each row it covers.
    std::vector<std::vector<int>> grid;
    std::vector<ReplyCell> cells;
    bool rectangular = true;

    // Row and column are not checked against the grid, so tests look at the row count or the shape
    // first where a wrong table could make them overrun.
    const ReplyCell& At(std::size_t row, std::size_t col) const { return cells[static_cast<std::size_t>(grid[row][col])]; }
    std::vector<std::string> RowTexts(std::size_t row) const {
        std::vector<std::string> out;
        for (const ReplyCell& c : rows[row]) out.push_back(c.text);
        return out;
    }
};

// Lays the cells out as a browser does: each goes into the first free column of its row, then
// claims that column for as many rows as it spans.
ReplyGrid ReplyBracketGrid(const std::string& page) {
    ReplyGrid g;
    // The bracket is the first table with a border of 1. If there is none, the check below records
    // it and substr then throws on npos, which also fails the test.
    const std::size_t start = page.find("<table border=\"1\"");
    const std::size_t end = page.find("</table>", start);
    EXPECT_NE(start, std::string::npos);
    const std::string table = page.substr(start, end - start);
    // [\s\S] also matches line breaks, which a dot does not, and the lazy repeat stops at the
    // first closing tag instead of the last.
    static const std::regex row("<tr[^>]*>([\\s\\S]*?)</tr>");
    static const std::regex cell("<t([dh])([^>]*)>([\\s\\S]*?)</t[dh]>");
    static const std::regex span("rowspan=\"([0-9]+)\"");
    static const std::regex widthAttr("width=\"([0-9]+%)\"");
    static const std::regex cls("class=\"([a-z]+)\"");
    // Maps each covered row and column to the index of its cell, for rows still to be read as
    // well.
    std::map<std::pair<int, int>, int> taken;
    int r = 0;
    for (auto it = std::sregex_iterator(table.begin(), table.end(), row); it != std::sregex_iterator(); ++it, ++r) {
        const std::string body = (*it)[1];
        std::vector<ReplyCell> cells;
        // Each row starts again at column 0 and skips places held from above. With a cell of
        // rowspan 2 at row 1, column 2, the third cell written in row 2 lands in column 3.
        int col = 0;
        for (auto c = std::sregex_iterator(body.begin(), body.end(), cell); c != std::sregex_iterator(); ++c) {
            ReplyCell rc;
            const std::string attrs = (*c)[2];
            std::smatch m;
            rc.heading = (*c)[1] == "h";
            if (std::regex_search(attrs, m, span)) rc.rowspan = std::stoi(m[1]);
            if (std::regex_search(attrs, m, widthAttr)) rc.width = m[1];
            if (std::regex_search(attrs, m, cls)) rc.cls = m[1];
            // Line breaks in the page source carry no meaning here; removing them lets the tests
            // compare the text in one piece.
            rc.text = std::regex_replace(std::string((*c)[3]), std::regex("\r\n"), "");
            while (taken.count({r, col})) ++col;
            const int index = static_cast<int>(g.cells.size());
            g.cells.push_back(rc);
            // Nothing stops a span at the last row here; the size check at the end finds such an
            // overrun.
            for (int k = 0; k < rc.rowspan; ++k) taken[{r + k, col}] = index;
            cells.push_back(rc);
            ++col;
        }
        g.rows.push_back(cells);
    }
    // -1 means no row has been measured yet, so the first row has nothing to differ from.
    int width = -1;
    for (int row = 0; row < r; ++row) {
        std::vector<int> line;
        // The line ends at the first free column, so a hole makes it shorter than its neighbours.
        for (int col = 0; taken.count({row, col}); ++col) line.push_back(taken[{row, col}]);
        if (width >= 0 && static_cast<int>(line.size()) != width) g.rectangular = false;
        width = static_cast<int>(line.size());
        g.grid.push_back(line);
    }
    // Without overruns or holes the covered places are exactly width times rows. A table with no
    // rows gives 0 on both sides and still counts as rectangular, so the row count needs a check
    // of its own.
    if (static_cast<int>(taken.size()) != width * r) g.rectangular = false;  // a span past the last row
    return g;
}

// The team expected as the posted pick of a game: game 1 gives Team2 and game 63 gives Team64.
// Games 1 to 63 all get different names, so a name on the page identifies its game.
std::string ReplyTeamOfGame(int game) { return "Team" + std::to_string(game % 64 + 1); }

}  // namespace

TEST(ReplyPage, StartsWithThePickDataBlockAndEscapesWhatThePlayerTyped) {
    zb::EntryScriptInputs in = EntryPostInputs(8, "", "picks.zbw");
    EntryPostFields form = EntryPostForm(8);
    EntryPostSet(form, "PLAYERID", "<b>x</b> & -->");
    EntryPostSet(form, "PLAYERCOMMENT", "a\r\nb");
    fs::path data;
    const std::string page = ReplyOf(in, form, &data);
    const std::vector<std::string> lines = EntryPostLines(page);
    ASSERT_GT(lines.size(), 32u);
    EXPECT_EQ(lines[0], "<HTML>");
    EXPECT_EQ(lines[1], "<!-- WEB PICK DATA");
    // The header fills 28 lines, indexes 2 to 29 of the page. In the data file the same header is
    // at 0 to 27, so the entry stored at 28 appears on the page at 30.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 30), EntryPostHeader(8));
    const std::string stored = EntryPostLines(ReadFile(data)).at(28);
    EXPECT_TRUE(stored.starts_with("PLAYERID=<b>x</b> & -->,")) << stored;
    // The posted line break becomes one blank, which keeps the entry on a single line of the data
    // file.
    EXPECT_NE(stored.find(",PLAYERCOMMENT=a b,"), std::string::npos);
    std::string escaped = stored;
    // The ampersand must go first; replaced last, it would turn the "&lt;" just made into
    // "&amp;lt;".
    escaped = std::regex_replace(escaped, std::regex("&"), "&amp;");
    escaped = std::regex_replace(escaped, std::regex("<"), "&lt;");
    escaped = std::regex_replace(escaped, std::regex(">"), "&gt;");
    EXPECT_EQ(lines[30], escaped) << "the block carries the stored line, time stamp included";
    EXPECT_TRUE(lines[30].starts_with("PLAYERID=&lt;b&gt;x&lt;/b&gt; &amp; --&gt;,"));
    EXPECT_EQ(lines[31], "END OF PICK DATA -->");
    // "END OF PICK DATA " is 17 characters long, so the first "-->" of the page has to be the one
    // that closes the block.
    EXPECT_EQ(page.find("-->"), page.find("END OF PICK DATA -->") + 17) << "nothing ends the comment early";

    EXPECT_NE(page.find("<td class=\"playerdata\" width=\"20%\" nowrap>&lt;b&gt;x&lt;/b&gt; &amp; --&gt;</td>"),
              std::string::npos);
    EXPECT_EQ(page.find("<b>x</b>"), std::string::npos);
    EXPECT_NE(page.find("<title>Office Pool &amp; Co</title>"), std::string::npos);
    EXPECT_NE(page.find(".title {FONT-SIZE: 21px;FONT-FAMILY: 'Times New Roman';}\r\n"), std::string::npos);
    // The footer comes from the script's own inputs, not from the post.
    EXPECT_NE(page.find("<span class=\"footer\">" + in.Form.FooterCredit + "</span>"), std::string::npos);
    EXPECT_EQ(page.find("posted footer"), std::string::npos);
}

TEST(ReplyPage, PostedMarkupCannotLeaveItsPlace) {
    zb::EntryScriptInputs in = EntryPostInputs(4, "", "picks.zbw");
    EntryPostFields form = EntryPostForm(4);
    EntryPostSet(form, "TITLESTYLE", "x {}</style><script>alert(1)</script>");
    EntryPostSet(form, "BACKGROUNDCOLOR", "red\" onload=\"alert(1)");
    EntryPostSet(form, "VERSUS1", "A<br> <img src=x>");
    EntryPostSet(form, "TEAM62", "<i>Tigers</i>");
    const std::string page = ReplyOf(in, form);
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_EQ(page.find("<img"), std::string::npos);
    EXPECT_EQ(page.find("<i>"), std::string::npos);
    // A style element does not decode entities, so the angle brackets are dropped there instead of
    // escaped.
    EXPECT_NE(page.find("x {}/stylescriptalert(1)/script\r\n"), std::string::npos);
    // Inside the attribute the quotes become entities, so the value cannot end early and add an
    // onload.
    EXPECT_NE(page.find("<body bgcolor=\"red&quot; onload=&quot;alert(1)\">"), std::string::npos);
    // A line break tag is the one piece of markup this name keeps; the img tag beside it is
    // escaped.
    EXPECT_NE(page.find(">A<br> &lt;img src=x&gt;</td>"), std::string::npos);
    EXPECT_NE(page.find("&lt;i&gt;Tigers&lt;/i&gt;"), std::string::npos) << "the pick of game 61";
}

TEST(ReplyPage, EveryPoolSizeAndStyleGivesAWholeTableWithEachGameOnce) {
    for (int size : {64, 32, 16, 8, 4, 2}) {
        for (const char* style : {"S", "D"}) {
            SCOPED_TRACE(std::to_string(size) + style);
            EntryPostFields form = EntryPostForm(size);
            EntryPostSet(form, "BRACKETSTYLE", style);
            const ReplyGrid g = ReplyBracketGrid(ReplyOf(EntryPostInputs(size, "", "picks.zbw"), form));
            // A pool of 64 prints a pair of opponents on each line, so it has 32 lines; smaller
            // pools have a line for each team.
            const int lines = size == 64 ? 32 : size;
            // The double-sided style puts half the lines on each side. For 64 that is 16 rows and
            // for 2 it is 1, with the heading row added below.
            const int rows = *style == 'S' ? lines : lines / 2;
            ASSERT_EQ(g.rows.size(), static_cast<std::size_t>(rows + 1));
            EXPECT_TRUE(g.rectangular);
            // Every game of the pool is shown once, the final in the champion block.
            std::multiset<std::string> shown;
            // The greedy digits take the whole number, so Team12 is not counted as Team1.
            static const std::regex team("Team[0-9]+");
            for (const ReplyCell& c : g.cells)
                for (auto it = std::sregex_iterator(c.text.begin(), c.text.end(), team); it != std::sregex_iterator(); ++it)
                    shown.insert(it->str());
            // A multiset keeps repeats, so a game shown twice fails just as a missing one does.
            std::multiset<std::string> games;
            // Game numbers end at 63 for every size, so a smaller pool starts at a later game.
            for (int game = zb::EntryGamesOf(size).FirstPick; game <= 63; ++game) games.insert(ReplyTeamOfGame(game));
            EXPECT_EQ(shown, games);
        }
    }
}

TEST(ReplyPage, TheFullBracketInBothStyles) {
    EntryPostFields form = EntryPostForm(64);
    ReplyGrid g = ReplyBracketGrid(ReplyOf(EntryPostInputs(64, "", "picks.zbw"), form));
    EXPECT_EQ(g.RowTexts(0), (std::vector<std::string>{"&nbsp;", "Round 1", "Round 2", "Round 3", "Round 4",
                                                        "Round 5", "Round 6", "Champion"}));
    EXPECT_EQ(g.rows[0][1].width, "20%");
    EXPECT_EQ(g.rows[0][7].width, "13%");
    EXPECT_EQ(g.At(1, 7).rowspan, 32);
    // Each of these two winners covers half of the 32 lines: game 61 from row 1, game 62 from row
    // 17.
    EXPECT_EQ(g.At(1, 6).text, ReplyTeamOfGame(61));
    EXPECT_EQ(g.At(17, 6).text, ReplyTeamOfGame(62));
    EXPECT_EQ(g.At(1, 6).rowspan, 16);
    EXPECT_EQ(g.At(32, 2).text, ReplyTeamOfGame(32));
    EXPECT_EQ(g.At(32, 1).text, "Line 32<br> Other");
    EXPECT_EQ(g.At(1, 0).text, " <br>E<br>A<br>S<br>T<br> <br>");
    EXPECT_EQ(g.At(1, 0).cls, "oddrow");
    // The four regions take 8 rows each, so the last starts at row 25. The accented letter is the
    // single byte C9, which with "<" after it is not UTF-8.
    EXPECT_EQ(g.At(25, 0).text, "M<br>I<br>D<br>W<br>\xC9<br>S<br>T<br>");
    const std::string champion = g.At(1, 7).text;
    EXPECT_NE(champion.find("<p>" + ReplyTeamOfGame(63) + "</p><p>&nbsp;</p><p>Tie Breaker: 142 </p>"
                            "<p>(Total points<br>in final game)</p>"),
              std::string::npos)
        << champion;

    EntryPostSet(form, "BRACKETSTYLE", "D");
    g = ReplyBracketGrid(ReplyOf(EntryPostInputs(64, "", "picks.zbw"), form));
    ASSERT_EQ(g.rows.size(), 17u);
    // Every span starts in row 1, so this list has all 13 columns: region, line and four rounds on
    // each side, with the centre at index 6.
    std::vector<std::string> row1 = g.RowTexts(1);
    ASSERT_EQ(row1.size(), 13u);
    const std::string centre = row1[6];
    // The centre text is long and is checked by its start below, so a placeholder stands in for it
    // here.
    row1[6] = "centre";
    EXPECT_EQ(row1, (std::vector<std::string>{" <br>E<br>A<br>S<br>T<br> <br>", "Line 1<br> Other", ReplyTeamOfGame(1),
                                              ReplyTeamOfGame(33), ReplyTeamOfGame(49), ReplyTeamOfGame(57), "centre",
                                              ReplyTeamOfGame(59), ReplyTeamOfGame(53), ReplyTeamOfGame(41),
                                              ReplyTeamOfGame(17), "Line 17<br> Other", "S<br>O<br>U<br>T<br>H<br>"}));
    EXPECT_TRUE(centre.starts_with(ReplyTeamOfGame(61) + "<br><br>" + ReplyTeamOfGame(62))) << centre;
    EXPECT_EQ(g.At(1, 6).rowspan, 16);
    EXPECT_EQ(g.RowTexts(0)[6], "Round 6");
    EXPECT_EQ(g.rows[0][1].width, "12%");
    EXPECT_EQ(g.rows[0][11].width, "12%");
}

TEST(ReplyPage, SmallDoubleSidedBrackets) {
    EntryPostFields form = EntryPostForm(4);
    EntryPostSet(form, "BRACKETSTYLE", "D");
    ReplyGrid g = ReplyBracketGrid(ReplyOf(EntryPostInputs(4, "", "picks.zbw"), form));
    ASSERT_EQ(g.rows.size(), 3u);
    EXPECT_EQ(g.RowTexts(1).at(1), "Line 1");
    EXPECT_EQ(g.RowTexts(1).at(3), "Line 3");
    // Only four cells start here because the centre cell reaches down from row 1.
    EXPECT_EQ(g.RowTexts(2), (std::vector<std::string>{" <br>W<br>E<br>S<br>T<br> <br>", "Line 2", "Line 4",
                                                        "M<br>I<br>D<br>W<br>\xC9<br>S<br>T<br>"}));
    EXPECT_EQ(g.At(1, 2).rowspan, 2);

    form = EntryPostForm(2);
    EntryPostSet(form, "BRACKETSTYLE", "D");
    g = ReplyBracketGrid(ReplyOf(EntryPostInputs(2, "", "picks.zbw"), form));
    ASSERT_EQ(g.rows.size(), 2u);
    // With two teams there is no round to show at the sides, so both lines and the winner of the
    // final share the centre cell.
    ASSERT_EQ(g.rows[1].size(), 3u);
    EXPECT_EQ(g.RowTexts(0), (std::vector<std::string>{"&nbsp;", "Round 6", "&nbsp;"}));
    EXPECT_EQ(g.rows[0][1].width, "96%");
    const std::string centre = g.rows[1][1].text;
    EXPECT_TRUE(centre.starts_with("Line 1<br><br>Line 2<p>&nbsp;</p>")) << centre;
    EXPECT_NE(centre.find("<p align=\"center\">" + ReplyTeamOfGame(63) + "</p>"), std::string::npos) << centre;
    EXPECT_NE(centre.find("<p align=\"center\">Tie Breaker: 142 </p>"), std::string::npos) << centre;
}

TEST(ReplyPage, SwitchedOffPartsAreLeftOut) {
    zb::EntryScriptInputs in = EntryPostInputs(64, "", "picks.zbw");
    // Tie breakers are switched off in the script's inputs, while the other parts are switched off
    // by posted fields.
    in.Form.IncludeTies = false;
    EntryPostFields form = EntryPostForm(64);
    EntryPostSet(form, "PRINTREGIONS", "N");
    EntryPostSet(form, "COMMENTS", "N");
    EntryPostSet(form, "HORIZLINE", "N");
    EntryPostSet(form, "PLAYERINFO5", "Y");  // posted, but the page does not ask for field 5
    const std::string page = ReplyOf(in, form);
    const ReplyGrid g = ReplyBracketGrid(page);
    // Without the region column there are 7 headings instead of 8, and each column moves one to
    // the left: the lines are at 0 and the champion at 6.
    EXPECT_EQ(g.rows[0].size(), 7u);
    EXPECT_EQ(g.rows[0][0].width, "20%");
    EXPECT_EQ(page.find("class=\"comments\""), std::string::npos);
    EXPECT_EQ(page.find("<hr"), std::string::npos);
    // The search starts after the data block, because the stored entry inside it may hold the same
    // word.
    EXPECT_EQ(page.find("Mailed", page.find("END OF PICK DATA")), std::string::npos);
    EXPECT_NE(page.find("<td class=\"playerheading\" width=\"10%\" nowrap>Paid&nbsp;</td>"), std::string::npos);
    // An exact match: with ties off, the champion cell holds the team and nothing more.
    EXPECT_EQ(g.At(1, 6).text, ReplyTeamOfGame(63));
    EXPECT_EQ(page.find("Tie Breaker:"), std::string::npos);
}
