// The player summary: the games x players matrix in HTML pages (read back
// in headless Chromium), on the paper document and as export records.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>

#include "ChromiumDom.h"
#include "ExportFixture.h"
#include "PaperFixture.h"
#include "ReportsFixture.h"
#include "reports/framework/PaperOutput.h"
#include "reports/framework/PaperReportDestination.h"
#include "reports/writers/BracketReportData.h"
#include "scoring/SizePlayers.h"
#include "model/WholeFile.h"
#include "support/StoredPathBytes.h"

using namespace zb;
namespace fs = std::filesystem;

namespace {

// Region r's line k carries the short name letter of r, then k: "A03",
// "B05"; every row of the summary is on.
void ShortNames(Pool& pool) {
    pool.Report.PlayerSummaryFieldOn.fill(1);
    for (std::size_t line = 0; line < 64; ++line) {
        const std::string k = std::to_string(line % 16);
        pool.Pairings.TeamShortName[line] = std::string(1, static_cast<char>('A' + line / 16)) + (k.size() < 2 ? "0" : "") + k;
    }
}

// Players "P01" .. stored in reverse ID order, so the pool's order is not the
// columns' order; player n's tie-breaker is 100 + n.
void Players(Pool& pool, int count) {
    zbtest::SizePlayers(pool, count);
    for (int p = 1; p <= count; ++p) {
        const int n = count + 1 - p;
        pool.Players.PlayerIds[static_cast<std::size_t>(p)] = (n < 10 ? "P0" : "P") + std::to_string(n);
        pool.Players.PlayerTieBreakers[static_cast<std::size_t>(p)] = static_cast<std::int16_t>(100 + n);
    }
}

// Regional champions picked on lines 3, 5, 7 and 9, and the semifinal and
// final sides given.
void Picks(Pool& pool, int player, int semi1, int semi2, int final) {
    PickRow& picks = pool.Players.PlayerPicks[static_cast<std::size_t>(player)];
    picks[57] = 3, picks[58] = 5, picks[59] = 7, picks[60] = 9;
    picks[61] = static_cast<std::int16_t>(semi1);
    picks[62] = static_cast<std::int16_t>(semi2);
    picks[63] = static_cast<std::int16_t>(final);
}

std::string Page(const Pool& pool, const std::string& name) {
    return ReadWholeFile(zb::PathFromStored(pool.Setup.OutputFolder.Path()) / name).bytes;
}

// The player columns of a page's heading row, IDs read down the column.
std::vector<std::string> HeadingIds(const std::string& page) {
    std::vector<std::string> ids;
    static const std::regex cell("<th width=\"3%\">([^<&][^\r]*)</th>");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), cell); it != std::sregex_iterator(); ++it) {
        std::string id = (*it)[1];
        for (auto br = id.find("<br>"); br != std::string::npos; br = id.find("<br>")) id.erase(br, 4);
        ids.push_back(id);
    }
    return ids;
}

std::vector<std::string> Ids(int first, int last) {
    std::vector<std::string> ids;
    for (int n = first; n <= last; ++n) ids.push_back((n < 10 ? "P0" : "P") + std::to_string(n));
    return ids;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (auto end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

}  // namespace

TEST(PlayerSummaryCells, SemifinalsAndFinalFollowTheSidesPicked) {
    Pool pool = zbtest::ReportPool();
    ShortNames(pool);
    pool.Pairings.TeamShortName[16 + 5] = "   ";  // the region 2 champion picked has no short name
    Players(pool, 1);
    BracketReportData d;
    LoadBracketShortNames(pool, d);
    struct Case {
        int semi1, semi2, final;
        std::string g61, g62, g63;
    };
    const Case cases[] = {
        {0, 1, 1, "A03", "D09", "D09"},
        {1, 0, 0, "", "C07", ""},   // the lower side of the first semifinal: region 2's champion
        {2, 0, 0, "", "C07", ""},   // no first semifinal pick: the final's upper side is blank
        {0, 2, 1, "A03", "", ""},
        {0, 0, 16, "A03", "C07", ""},
        {-1, 0, 0, "", "C07", ""},  // a damaged pick names nothing
    };
    for (const Case& c : cases) {
        Picks(pool, 1, c.semi1, c.semi2, c.final);
        const PickRow& picks = pool.Players.PlayerPicks[1];
        EXPECT_EQ(Trim(PickShortName(d, picks, 61)), c.g61) << c.semi1 << c.semi2 << c.final;
        EXPECT_EQ(Trim(PickShortName(d, picks, 62)), c.g62) << c.semi1 << c.semi2 << c.final;
        EXPECT_EQ(Trim(PickShortName(d, picks, 63)), c.g63) << c.semi1 << c.semi2 << c.final;
    }
    pool.Pairings.TeamShortName[16 + 5] = "B05";
    LoadBracketShortNames(pool, d);
    Picks(pool, 1, 1, 0, 0);
    pool.Players.PlayerPicks[1][1] = 16;  // no pick
    pool.Players.PlayerPicks[1][33] = 2;  // region 1's line 2 in round 2
    EXPECT_EQ(PickShortName(d, pool.Players.PlayerPicks[1], 61), "B05");
    EXPECT_EQ(PickShortName(d, pool.Players.PlayerPicks[1], 63), "B05");
    EXPECT_EQ(PickShortName(d, pool.Players.PlayerPicks[1], 1), "");
    EXPECT_EQ(PickShortName(d, pool.Players.PlayerPicks[1], 33), "A02");

    // The export's texts: the ID, and the tie-breaker only when a tie-break is the final's points.
    pool.Setup.TieBreaker = {2, 0, 0};
    LoadPlayerPickShortNames(pool, d, 1);
    EXPECT_EQ(d.Heading.HeaderPlayerId, "P01");
    EXPECT_EQ(d.BracketTieBreakerText, "0");
    EXPECT_EQ(d.PickShortNames[63], "B05");
    pool.Setup.TieBreaker = {2, 1, 0};
    LoadPlayerPickShortNames(pool, d, 1);
    EXPECT_EQ(d.BracketTieBreakerText, "101");
}

TEST(PlayerSummaryPage, PagedByPlayersPerPage) {
    struct Case {
        int players, perPage;
        const char* pageBreak;
        std::vector<std::pair<int, int>> columns;  // players of each page file
    };
    const Case cases[] = {{45, 20, "Y", {{1, 20}, {21, 40}, {41, 45}}},
                          {20, 20, "Y", {{1, 20}}},
                          {30, 20, "N", {{1, 30}}},
                          {5, 0, "Y", {{1, 5}}}};  // a damaged count: one page
    for (const Case& c : cases) {
        zbtest::DriverHarness h;
        ShortNames(h.pool);
        Players(h.pool, c.players);
        h.pool.Report.PlayerSummaryBreak = c.pageBreak;
        h.pool.Report.PlayerSummaryBreakCount = static_cast<std::int16_t>(c.perPage);
        h.pool.Report.PlayerListingFilter = "Y";  // the summary shows every player all the same
        h.Print(zb::ReportCode::PlayerSummary);
        EXPECT_TRUE(h.port.boxes.empty()) << h.port.LastText();
        EXPECT_EQ(h.flags.CancelFlag, zb::CancelState::Finished);
        for (std::size_t n = 0; n < c.columns.size(); ++n) {
            const std::string name = "playersummary" + (n ? std::to_string(n + 1) : std::string()) + ".html";
            const std::string page = Page(h.pool, name);
            EXPECT_EQ(HeadingIds(page), Ids(c.columns[n].first, c.columns[n].second)) << name;
            // 63 game rows and the tie-breaker, each with one cell per player.
            std::size_t cells = 0;
            for (std::size_t at = page.find(" align=\"center\">"); at != std::string::npos;
                 at = page.find(" align=\"center\">", at + 1))
                ++cells;
            EXPECT_EQ(cells, 64u * static_cast<std::size_t>(c.columns[n].second - c.columns[n].first + 1)) << name;
            // Paged: the Jump-To list names every page by its first and last player.
            EXPECT_EQ(page.find("P21 - P40") != std::string::npos, c.columns.size() == 3) << name;
        }
        EXPECT_FALSE(fs::exists(zb::PathFromStored(h.pool.Setup.OutputFolder.Path()) /
                                ("playersummary" + std::to_string(c.columns.size() + 1) + ".html")));
    }
}

TEST(PlayerSummaryPage, RowsSkipWhatIsOffAndKeepTheirAlternation) {
    zbtest::DriverHarness h;
    h.pool.Setup.PoolSize = 4;
    ShortNames(h.pool);
    h.pool.Pairings.TeamShortName[16 + 5] = "B&5";
    Players(h.pool, 2);
    Picks(h.pool, 1, 1, 0, 0);  // "P02"
    Picks(h.pool, 2, 2, 1, 1);  // "P01"
    h.pool.Report.PlayerSummaryFieldOn.fill(0);
    h.pool.Report.PlayerSummaryFieldOn[60] = 1;  // the first semifinal
    h.pool.Report.PlayerSummaryFieldOn[62] = 1;  // the final
    h.pool.Report.PlayerSummaryFieldOn[63] = 1;  // the tie-breaker
    h.Print(zb::ReportCode::PlayerSummary);
    EXPECT_TRUE(h.port.boxes.empty()) << h.port.LastText();

    const std::string page = Page(h.pool, "playersummary.html");
    // The rows after the heading row.
    const std::size_t from = page.find("\n<tr>\r\n") + 1;
    ASSERT_NE(from, 0u);
    const std::string body = page.substr(from, page.find("</table>", from) - from);
    // The first written row alone carries the widths; the row that is off leaves no trace.
    EXPECT_EQ(body,
              "<tr>\r\n"
              "<td class=\"oddrow\" width=\"3%\">R1G1</td>\r\n"
              "<td class=\"oddrow\" width=\"3%\" align=\"center\">&nbsp;</td>\r\n"
              "<td class=\"oddrow\" width=\"3%\" align=\"center\">B&amp;5</td>\r\n"
              "  </tr>\r\n"
              "<tr>\r\n"
              "<td class=\"evenrow\">R2G1</td>\r\n"
              "<td class=\"evenrow\" align=\"center\">D09</td>\r\n"
              "<td class=\"evenrow\" align=\"center\">B&amp;5</td>\r\n"
              "  </tr>\r\n"
              "<tr>\r\n"
              "<td class=\"oddrow\">Tie</td>\r\n"
              "<td class=\"oddrow\" align=\"center\">101</td>\r\n"
              "<td class=\"oddrow\" align=\"center\">102</td>\r\n"
              "  </tr>\r\n");
    const ReportRecord& r = h.pool.Report;
    EXPECT_NE(page.find("<table border=\"" + std::to_string(r.HeaderTableBorderSize) + "\" width=\"100%\" cellspacing=\"" +
                        std::to_string(r.CellSpacing) + "\" cellpadding=\"" + std::to_string(r.CellPadding) +
                        "\">\r\n  <tr>\r\n<th width=\"3%\">&nbsp;</th>\r\n<th width=\"3%\">P<br>0<br>1<br></th>\r\n"
                        "<th width=\"3%\">P<br>0<br>2<br></th>\r\n  </tr>\r\n<tr>\r\n"),
              std::string::npos)
        << page;
}

TEST(PlayerSummaryPage, ChromiumShowsTheMatrix) {
    zbtest::DriverHarness h;
    ShortNames(h.pool);
    Players(h.pool, 3);
    Picks(h.pool, 1, 1, 0, 0);  // "P03": the region 2 champion all the way
    Picks(h.pool, 2, 0, 1, 1);  // "P02"
    Picks(h.pool, 3, 2, 0, 0);  // "P01": no first semifinal pick
    h.pool.Players.PlayerIds[2] = "x<y";
    h.Print(zb::ReportCode::PlayerSummary);
    ASSERT_TRUE(h.port.boxes.empty()) << h.port.LastText();

    const zbtest::DomResult dom =
        zbtest::ChromiumDom(zb::PathFromStored(h.pool.Setup.OutputFolder.Path()) / "playersummary.html");
    ASSERT_TRUE(dom.ok) << dom.error;
    // The data table: its heading row, then one row per game and the tie-breaker.
    const std::size_t table = dom.dom.find("<th width=\"3%\">&nbsp;</th>");
    ASSERT_NE(table, std::string::npos) << dom.dom;
    std::string rest = dom.dom.substr(table);
    std::erase_if(rest, [](char ch) { return ch == '\r' || ch == '\n'; });
    EXPECT_NE(rest.find("<th width=\"3%\">P<br>0<br>1<br></th><th width=\"3%\">P<br>0<br>3<br></th>"
                        "<th width=\"3%\">X<br>&lt;<br>Y<br></th>"),
              std::string::npos)
        << rest.substr(0, 400);
    auto row = [&rest](const std::string& label) {
        std::vector<std::string> cells;
        const std::size_t at = rest.find(">" + label + "</td>");
        if (at == std::string::npos) return cells;
        const std::string tr = rest.substr(at, rest.find("</tr>", at) - at);
        static const std::regex cell("align=\"center\">([^<]*)</td>");
        for (auto it = std::sregex_iterator(tr.begin(), tr.end(), cell); it != std::sregex_iterator(); ++it)
            cells.push_back((*it)[1]);
        return cells;
    };
    EXPECT_EQ(row("R5G1"), (std::vector<std::string>{"&nbsp;", "B05", "A03"}));
    EXPECT_EQ(row("R5G2"), (std::vector<std::string>{"C07", "C07", "D09"}));
    EXPECT_EQ(row("R6G1"), (std::vector<std::string>{"&nbsp;", "B05", "D09"}));
    EXPECT_EQ(row("R1G1"), (std::vector<std::string>{"&nbsp;", "&nbsp;", "&nbsp;"}));
    EXPECT_EQ(row("Tie"), (std::vector<std::string>{"101", "103", "102"}));
}

TEST(PlayerSummaryPage, CancelBetweenPagesFinishesThePageUnderWay) {
    // Cancel is pressed once page 2 is closed, while it may still be on its
    // way to the disk: it is seen before page 3, and page 2 lands whole.
    struct CancelAfterPage2 : zbtest::DirectWorking {
        bool Cancelled() override {
            cancelAtFirstPoll = cancelAtFirstPoll || zbtest::PageClosed(*driver, "playersummary2.html");
            return DirectWorking::Cancelled();
        }
    };
    zbtest::DriverHarness h;
    CancelAfterPage2 working;
    working.driver = &h.driver;
    working.flags = &h.flags;
    zb::ReportDriver driver{h.pool, h.flags, h.settings, h.messages, h.table,
                            zb::ReportDestinations{h.paper, h.exports, h.mail, h.upload, h.selection, h.desktop, working}};
    working.driver = &driver;
    ShortNames(h.pool);
    Players(h.pool, 45);
    h.pool.Report.PlayerListingFilter = "N";
    h.flags.CurrentReportCode = zb::ReportCode::PlayerSummary;
    driver.PrintReport();

    const fs::path out = zbtest::BytesOf(h.pool.Setup.OutputFolder.Path());
    EXPECT_TRUE(fs::exists(out / "playersummary.html"));
    EXPECT_EQ(HeadingIds(Page(h.pool, "playersummary2.html")), Ids(21, 40));
    EXPECT_NE(Page(h.pool, "playersummary2.html").find("</html>"), std::string::npos);
    EXPECT_FALSE(fs::exists(out / "playersummary3.html"));
    EXPECT_NE(h.flags.CancelFlag, zb::CancelState::Finished);
    EXPECT_TRUE(h.pool.Report.PlayerListingFilter.Is('N'));
}

TEST(PlayerSummaryExport, XmlTagsFollowThePoolSize) {
    struct Case {
        int size;
        std::vector<std::string> tags;  // the first game's, then slots 61, 62 and 63 (those the pool has)
        std::size_t games;
    };
    const Case cases[] = {
        {64, {"REGION1_ROUND1_GAME1_PICK", "REGION1_REGION2_PICK", "REGION3_REGION4_PICK", "ROUND6_PICK"}, 63},
        {32, {"REGION1_ROUND1_GAME1_PICK", "REGION1_REGION2_ROUND4_PICK", "REGION3_REGION4_ROUND4_PICK", "ROUND5_PICK"}, 31},
        {16, {"REGION1_ROUND1_GAME1_PICK", "REGION1_REGION2_ROUND3_PICK", "REGION3_REGION4_ROUND3_PICK", "ROUND4_PICK"}, 15},
        {8, {"REGION1_ROUND1_GAME1_PICK", "REGION1_REGION2_ROUND2_PICK", "REGION3_REGION4_ROUND2_PICK", "ROUND3_PICK"}, 7},
        {4, {"REGION1_REGION2_ROUND1_PICK", "REGION1_REGION2_ROUND1_PICK", "REGION3_REGION4_ROUND1_PICK", "ROUND2_PICK"}, 3},
        {2, {"ROUND1_PICK", "ROUND1_PICK"}, 1},
    };
    for (const Case& c : cases) {
        zbtest::ExportHarness h;
        h.pool.Setup.PoolSize = static_cast<std::int16_t>(c.size);
        ShortNames(h.pool);
        h.pool.Pairings.TeamShortName[0] = "A&B";
        Players(h.pool, 2);
        Picks(h.pool, 1, 1, 0, 0);
        h.pool.Players.PlayerPicks[1][1] = 0;
        h.pool.Players.PlayerIds[2] = "Lee <Jr>";
        h.files.path = (zbtest::MakeTempDir("px") / "summary.xml").string();
        h.dialog.type = 'X';
        const std::string xml = h.Export(zb::ReportCode::PlayerSummary);
        EXPECT_TRUE(h.port.boxes.empty()) << h.port.LastText();
        EXPECT_EQ(zbtest::XmlLint(h.files.path), "") << c.size;
        EXPECT_TRUE(xml.starts_with("<?xml version=\"1.0\"?>\r\n<PLAYER_SUMMARY>\r\n<PLAYER>\r\n")) << xml.substr(0, 120);
        const std::vector<std::string> lines = SplitLines(xml);
        ASSERT_EQ(lines.size(), 9u);  // prolog, root, two records of three lines, root end
        EXPECT_EQ(lines[4], "</PLAYER>");
        const std::string& record = lines[3];
        // In the order of the fields offered: the ID, the games, the tie-breaker.
        EXPECT_TRUE(record.starts_with("<PLAYERID>P02</PLAYERID><" + c.tags[0] + ">")) << record.substr(0, 80);
        EXPECT_TRUE(record.ends_with("</TIE_BREAKER>")) << record;
        EXPECT_TRUE(lines[6].starts_with("<PLAYERID>Lee &lt;Jr&gt;</PLAYERID>")) << lines[6].substr(0, 80);
        std::size_t picks = 0;
        for (std::size_t at = record.find("_PICK>"); at != std::string::npos; at = record.find("_PICK>", at + 1)) ++picks;
        EXPECT_EQ(picks, 2 * c.games) << c.size;  // start and end tag of every game
        for (const std::string& tag : c.tags) EXPECT_NE(record.find("<" + tag + ">"), std::string::npos) << tag;
        if (c.size >= 8) {
            // The lower side of the first semifinal: region 2's champion.
            EXPECT_NE(record.find("<" + c.tags[1] + ">B05</" + c.tags[1] + ">"), std::string::npos) << record;
        }
        if (c.size == 64) { EXPECT_NE(record.find("<REGION1_ROUND1_GAME1_PICK>A&amp;B</REGION1_ROUND1_GAME1_PICK>"), std::string::npos); }
    }
}

TEST(PlayerSummaryExport, TheFinalOfAFourLinePoolIsFoundByItsResultCaption) {
    zbtest::ExportHarness h;
    h.pool.Setup.PoolSize = 4;
    ShortNames(h.pool);
    Players(h.pool, 1);
    Picks(h.pool, 1, 1, 0, 0);
    h.pool.Setup.TieBreaker = {2, 0, 0};
    h.dialog.type = 'D';
    h.dialog.qualifier = "";
    h.dialog.fields = {h.pool.Setup.PlayerIdLabel.Trimmed(), "Result3", "Tie Breaker"};
    const std::string text = h.Export(zb::ReportCode::PlayerSummary);
    EXPECT_TRUE(h.port.boxes.empty()) << h.port.LastText();
    EXPECT_EQ(std::count(h.dialog.offered.Fields.begin(), h.dialog.offered.Fields.end(), "Result3"), 1);
    EXPECT_EQ(text, "P01,B05,0\r\n");
}

TEST(PlayerSummaryExport, FixedWidthRecordsAllHaveOneLengthAndFollowThePoolOrder) {
    zbtest::ExportHarness h;
    ShortNames(h.pool);
    Players(h.pool, 45);
    h.pool.Report.PlayerSummaryBreakCount = 20;
    Picks(h.pool, 1, 1, 0, 0);
    h.pool.Players.PlayerIds[2] = "A much longer player name";
    h.pool.Players.PlayerTieBreakers[3] = -2000;
    h.pool.Setup.TieBreaker = {1, 0, 0};
    h.dialog.type = 'F';
    const std::string text = h.Export(zb::ReportCode::PlayerSummary);
    EXPECT_TRUE(h.port.boxes.empty()) << h.port.LastText();
    const std::vector<std::string> lines = SplitLines(text);
    ASSERT_EQ(lines.size(), 45u);  // every player once over the three pages
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].size(), 50u + 5u + 63u * 20u) << i;
        const std::string id = i == 1 ? "A much longer player name" : Ids(45 - static_cast<int>(i), 45 - static_cast<int>(i))[0];
        EXPECT_EQ(lines[i].substr(0, 50), id + std::string(50 - id.size(), ' ')) << i;
    }
    // The ID, the 63 games of 20 characters, the tie-breaker of 5.
    EXPECT_EQ(lines[0].substr(50 + 63 * 20), "145  ");
    EXPECT_EQ(lines[2].substr(50 + 63 * 20), "-2000");
    // The final: the region 2 champion, padded to its 20 characters.
    EXPECT_EQ(lines[0].substr(50 + 62 * 20, 20), "B05" + std::string(17, ' '));
    EXPECT_EQ(lines[1].substr(50, 20), std::string(20, ' '));
}

namespace {

struct NoDevices : PaperDevices {
    bool ShowPrintDialog() override { return false; }
    void PrintDocument(const ReportDocument&) override {}
    FileIdentity WritePdf(const ReportDocument&, const StoredPath&) override { return {}; }
    ExportFileChoice ChooseSaveFile(std::string_view, std::string_view, std::string_view) override { return {}; }
    ExportFileChoice ChooseOpenFile(std::string_view, std::string_view, std::string_view) override { return {}; }
    void RepaintMainWindow() override {}
};
struct SummaryShell : ShellPort {
    bool OpenAddress(std::string_view) override { return false; }
    bool OpenPath(const std::filesystem::path&) override { return false; }
    bool StartProgram(const std::filesystem::path&, const std::vector<std::string>&) override { return false; }
    bool OpenInWebBrowser(std::string_view address) override { return OpenAddress(address); }
    bool OpenInTextEditor(const std::filesystem::path&) override { return false; }
    int ActiveWindowHelpTopic() override { return 0; }
};
struct SummaryWarnings : WarningService {
    void ShowWarning(zb::WarningKind) override {}
};

// The driver with its paper destination on the recording surface: every
// line 200 twips high, 10,000 twips across, 12,000 down.
struct PaperSummary {
    zbtest::DriverHarness h;
    zbtest::FakeMeasurer measurer;
    PaperRecorder vp{measurer};
    PaperReport paper{vp, h.pool, h.settings, h.flags, h.messages};
    NoDevices devices;
    SummaryShell shellPort;
    SummaryWarnings warnings;
    ShellServices shell{h.messages, shellPort, warnings, [] { return ShellPrefs{}; }, zbtest::ProgramFolder()};
    PaperOutput output{vp, paper, h.pool, h.settings, h.flags, h.messages, shell, devices};
    PaperReportDestination destination{paper, output, h.pool, h.flags};
    ReportDriver driver{h.pool, h.flags, h.settings, h.messages, h.table,
                        ReportDestinations{destination, h.exports, h.mail, h.upload, h.selection, h.desktop, h.working}};
    PaperSummary() {
        PageSetup setup;
        setup.width = 12000;
        setup.height = 15000;
        setup.marginLeft = setup.marginRight = 1000;
        setup.marginTop = setup.marginBottom = 1500;
        vp.SetSetup(setup);
        h.working.driver = &driver;
        h.settings.PrefReportDefault = "4";  // preview
        paper.Today = [] { return std::string("12/14/2026"); };
    }
    void Print() {
        h.flags.CurrentReportCode = zb::ReportCode::PlayerSummary;
        driver.PrintReport();
    }
};

// The texts on one line of a sheet, left to right.
std::vector<std::string> TextsAt(const PaperPage& page, std::int32_t y) {
    std::vector<const PaperOp*> ops;
    for (const PaperOp& op : page.ops)
        if (op.kind == PaperOpKind::Text && op.y1 == y) ops.push_back(&op);
    std::sort(ops.begin(), ops.end(), [](const PaperOp* a, const PaperOp* b) { return a->x1 < b->x1; });
    std::vector<std::string> texts;
    for (const PaperOp* op : ops) texts.push_back(op->text);
    return texts;
}

const PaperOp* TextOp(const PaperPage& page, std::string_view text) {
    for (const PaperOp& op : page.ops)
        if (op.kind == PaperOpKind::Text && op.text == text) return &op;
    return nullptr;
}

}  // namespace

TEST(PlayerSummaryPaper, PagesOfColumnsWithTheHeadingOnEverySheet) {
    PaperSummary s;
    ShortNames(s.h.pool);
    Players(s.h.pool, 45);
    s.Print();
    EXPECT_TRUE(s.h.port.boxes.empty()) << s.h.port.LastText();
    EXPECT_EQ(s.h.flags.CancelFlag, zb::CancelState::Finished);
    const ReportDocument& doc = s.vp.Document();

    // The tie-breaker row ends each page of columns: its cells name the players.
    std::vector<std::vector<std::string>> tieRows;
    for (std::size_t k = 0; k < doc.pages.size(); ++k) {
        const PaperPage& page = doc.pages[k];
        EXPECT_NE(TextOp(page, "Player Summary"), nullptr) << "sheet " << k;
        // No sheet without rows: each holds a game row.
        static const std::regex label("R[1-6]G[0-9]+");
        EXPECT_TRUE(std::any_of(page.ops.begin(), page.ops.end(), [](const PaperOp& op) {
            return op.kind == PaperOpKind::Text && std::regex_match(op.text, label);
        })) << "sheet " << k;
        if (const PaperOp* tie = TextOp(page, "Tie")) {
            std::vector<std::string> texts = TextsAt(page, tie->y1);
            texts.erase(texts.begin());
            tieRows.push_back(texts);
        }
    }
    std::vector<std::string> first, second, third;
    for (int n = 1; n <= 20; ++n) first.push_back(std::to_string(100 + n));
    for (int n = 21; n <= 40; ++n) second.push_back(std::to_string(100 + n));
    for (int n = 41; n <= 45; ++n) third.push_back(std::to_string(100 + n));
    EXPECT_EQ(tieRows, (std::vector<std::vector<std::string>>{first, second, third}));

    // A row moves down one line; its cells stand 1.1 lines high in columns of
    // the body width shared by the label and the players.
    const PaperPage& sheet = doc.pages[0];
    const PaperOp* r1 = TextOp(sheet, "R1G1");
    const PaperOp* r2 = TextOp(sheet, "R1G2");
    ASSERT_TRUE(r1 && r2);
    EXPECT_EQ(r2->y1 - r1->y1, 200);
    std::vector<const PaperOp*> fills;
    for (const PaperOp& op : sheet.ops)
        if (op.kind == PaperOpKind::Fill && op.y1 == r1->y1) fills.push_back(&op);
    ASSERT_EQ(fills.size(), 21u);
    EXPECT_EQ(fills[0]->y2 - fills[0]->y1, 220);
    EXPECT_NEAR(fills[1]->x1 - fills[0]->x1, 10000.0 / 21, 1);
}

// Player IDs of letters the code page lacks take the room of their letters:
// the heading band and the sheets are those of plain IDs as long.
TEST(PlayerSummaryPaper, IdsWithStoredReferencesTakeTheRoomOfTheirLetters) {
    const auto print = [](bool cyrillic) {
        auto s = std::make_unique<PaperSummary>();
        ShortNames(s->h.pool);
        Players(s->h.pool, 45);
        for (Text<50>& id : s->h.pool.Players.PlayerIds)
            if (cyrillic && id.First() == 'P') id = "&#1055;&#1080;" + id.Trimmed().substr(1);  // "Pi01"
            else if (id.First() == 'P') id = "Pi" + id.Trimmed().substr(1);
        s->Print();
        EXPECT_TRUE(s->h.port.boxes.empty()) << s->h.port.LastText();
        const ReportDocument& doc = s->vp.Document();
        const PaperOp* r1 = TextOp(doc.pages.at(0), "R1G1");
        return std::pair<std::size_t, std::int32_t>{doc.pages.size(), r1 ? r1->y1 : -1};
    };
    const auto plain = print(false);
    ASSERT_GT(plain.second, 0);
    EXPECT_EQ(print(true), plain);
}
