/*
 * Prints the player listing and the tournament history through the driver harness and checks the
 * HTML pages left in the output folder. Each test fills the harness's pool and sets its options
 * before calling Print, then reads the pages back from disk. The checks count or search for exact
 * markup in those bytes, and the sorting test also loads its page in Chromium to see the names as
 * a browser parses them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ChromiumDom.h"
#include "ReportsFixture.h"
#include "scoring/SizePlayers.h"
#include "model/WholeFile.h"

using namespace zb;
namespace fs = std::filesystem;

namespace {

std::string Page(const Pool& pool, const std::string& name) {
    return ReadWholeFile(zb::PathFromStored(pool.Setup.OutputFolder.Path()) / name).bytes;
}

// The search resumes one character after the start of a match, not after its end, so overlapping
// matches count too: "aa" is found twice in "aaa".
int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(PlayerListingPage, PagedByTheBreakCount) {
    struct Case {
        int players, perPage;
        std::vector<int> rows;  // per page file
    };
    // 250 players at 100 a page leave a short last page, exactly 100 must not start an empty
    // second one, and a count of 0 keeps all 30 on one page although the break is on.
    const Case cases[] = {{250, 100, {100, 100, 50}}, {100, 100, {100}}, {30, 0, {30}}};
    for (const Case& c : cases) {
        zbtest::DriverHarness h;
        zbtest::SizePlayers(h.pool, c.players);
        h.pool.Report.PlayerListingBreak = "Y";
        h.pool.Report.PlayerListingBreakCount = static_cast<std::int16_t>(c.perPage);
        h.Print(zb::ReportCode::PlayerListing);
        EXPECT_TRUE(h.port.boxes.empty()) << h.port.LastText();
        for (std::size_t n = 0; n < c.rows.size(); ++n) {
            // The first page carries no number; n = 1 gives playerlisting2.html.
            const std::string name = "playerlisting" + (n ? std::to_string(n + 1) : std::string()) + ".html";
            EXPECT_EQ(Occurrences(Page(h.pool, name), "  </tr>"), c.rows[n] + 1) << name;  // the heading row too
        }
        // One past the last expected page: with 250 players, playerlisting4.html must not exist.
        EXPECT_FALSE(fs::exists(zb::PathFromStored(h.pool.Setup.OutputFolder.Path()) /
                                ("playerlisting" + std::to_string(c.rows.size() + 1) + ".html")));
    }
}

TEST(PlayerListingPage, RowsSortedWithMailLinksAndTextShownAsText) {
    zbtest::DriverHarness h;
    zbtest::SizePlayers(h.pool, 3);
    auto& t = h.pool.Players;
    // Slot 0 is left alone, as players count from 1. Players 1 and 3 differ only in case, and the
    // name with markup must sort before both.
    t.PlayerIds[1] = "smith, ann";
    t.PlayerIds[2] = "<b>Adams</b>";
    t.PlayerIds[3] = "SMITH, ANN";
    t.PlayerInfo1Values[1] = "ann@office.invalid";
    t.PlayerInfo4Flags[1] = "Y";
    h.pool.Setup.RouteUsing = 1;
    h.Print(zb::ReportCode::PlayerListing);
    const fs::path file = zb::PathFromStored(h.pool.Setup.OutputFolder.Path()) / "playerlisting.html";
    const std::string page = ReadWholeFile(file).bytes;
    EXPECT_NE(page.find("<a href=\"mailto:ann@office.invalid\">ann@office.invalid</a>"), std::string::npos)
        << page;
    // Info2 is empty: no empty link.
    EXPECT_EQ(Occurrences(page, "mailto:"), 1);
    // A browser writes a "<" in text back as "&lt;", so finding the escaped name in the DOM shows
    // it was parsed as text and made no bold element.
    const auto dom = zbtest::ChromiumDom(file);
    ASSERT_TRUE(dom.ok) << dom.error;
    const auto adams = dom.dom.find("&lt;b&gt;Adams&lt;/b&gt;");
    const auto lower = dom.dom.find("smith, ann");
    const auto upper = dom.dom.find("SMITH, ANN");
    ASSERT_NE(adams, std::string::npos);
    EXPECT_LT(adams, lower);
    EXPECT_LT(lower, upper);
}

TEST(PlayerListingPage, NoPlayersFound) {
    zbtest::DriverHarness h;
    zbtest::SizePlayers(h.pool, 2);
    h.pool.Players.PlayerInfo4Flags[1] = "N";
    h.pool.Players.PlayerInfo4Flags[2] = "N";
    h.pool.Report.PlayerListingFilter = "4";  // Info4 "Yes": nobody
    h.Print(zb::ReportCode::PlayerListing);
    const std::string page = Page(h.pool, "playerlisting.html");
    EXPECT_NE(page.find("  <tr>\r\n<td class=\"oddrow\" width=\"26%\">No players found</td>\r\n  </tr>\r\n"),
              std::string::npos)
        << page;
}

TEST(HistoryPage, NewestYearFirstAndEmptyHistory) {
    zbtest::DriverHarness h;
    h.writers.history.ProgramFolder = zbtest::ProgramFolder();
    fs::create_directories(zbtest::ProgramFolder() / "history");
    // A history record is 125 characters, blank where unused, with fields at fixed offsets: the
    // year at 0, the next field at 4, and two scores of three characters each from 119, so " 72
    // 68" shows as 72-68.
    std::string a(125, ' '), b(125, ' ');
    a.replace(0, 9, "2018Alpha");
    a.replace(74, 13, "None Selected");
    a.replace(119, 6, " 72 68");
    b.replace(0, 8, "2022Beta");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Print reads it. The older year stands first, so the page's order can't come from the file's.
    std::ofstream(zbtest::ProgramFolder() / "history" / "t28page.dat", std::ios::binary) << a << "\r\n" << b << "\r\n";
    h.pool.Template.HistoryFile = "t28page.dat";
    h.Print(zb::ReportCode::TournamentHistory);
    EXPECT_TRUE(h.port.boxes.empty()) << h.port.LastText();
    const std::string page = Page(h.pool, "tournamenthistory.html");
    EXPECT_LT(page.find(">2022<"), page.find(">2018<"));
    EXPECT_NE(page.find(">72-68<"), std::string::npos);
    EXPECT_NE(page.find(">None Selected<"), std::string::npos);
    EXPECT_NE(page.find(">Runner-Up<"), std::string::npos);

    // A fresh harness names a history file this test never creates; the page is still written,
    // without entries.
    zbtest::DriverHarness none;
    none.writers.history.ProgramFolder = zbtest::ProgramFolder();
    none.pool.Template.HistoryFile = "t28missing.dat";
    none.Print(zb::ReportCode::TournamentHistory);
    EXPECT_EQ(Occurrences(Page(none.pool, "tournamenthistory.html"), "  </tr>"), 1);  // the heading row only
}
