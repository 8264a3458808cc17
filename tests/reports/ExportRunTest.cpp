#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ExportFixture.h"
#include "reports/export/BracketExport.h"

using namespace zb;
namespace fs = std::filesystem;

namespace {

// Players whose IDs hold a comma, a quote, markup and a letter outside ASCII.
void Players(Pool& pool, int count) {
    zbtest::SizePlayers(pool, count);
    auto& t = pool.Players;
    const char* ids[] = {"Smith, \"Bo\"", "Zo\xEB", "A&B <C>"};
    for (int p = 1; p <= 3 && p <= count; ++p) t.PlayerIds[static_cast<std::size_t>(p)] = ids[p - 1];
    for (std::size_t p = 1; p < t.Length(); ++p) {
        t.PlayerInfo1Values[p] = "mail" + std::to_string(p) + "@office.invalid";
        t.PlayerInfo4Flags[p] = p % 2 ? "Y" : "N";
        t.PlayerInfo5Flags[p] = "N";
        t.PlayerRouteMailFlags[p] = "Y";
    }
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// A standings-like report: one STANDING record per player, the place and the ID.
struct StandingsLike : ReportWriter {
    void Write(ReportContext& c) override {
        ReportPage page;
        page.Code = "ST";
        page.FileName = "currentstandings.html";
        page.ExportElement = "STANDING";
        page.ExportColumns = {ExportField("Place", "PLACE", 5, true),
                              ExportField(c.pool.Setup.PlayerIdLabel.Trimmed(), "PLAYERID", 50, true)};
        if (!c.sink.BeginPage(page)) return;
        for (int p = 1; p <= c.pool.Players.PlayerCount; ++p) {
            ReportRow row;
            row.ExportValues = {std::to_string(p), c.pool.Players.PlayerIds[static_cast<std::size_t>(p)].Str()};
            if (!c.sink.Row(page, row)) return;
        }
        c.sink.EndPage(page);
    }
};

void WriteHistoryFile(const std::string& name, const std::string& body) {
    fs::create_directories(zbtest::ProgramFolder() / "history");
    std::ofstream(zbtest::ProgramFolder() / "history" / name, std::ios::binary) << body;
}

std::string HistoryLine(const std::string& year, const std::string& champ, const std::string& mvp,
                        const std::string& ws, const std::string& ls) {
    auto pad = [](std::string s, std::size_t n) {
        s.resize(n, ' ');
        return s;
    };
    return pad(year, 4) + pad(champ, 20) + pad("Coach " + year, 30) + pad("Runner " + year, 20) + pad(mvp, 25) +
           pad("Team " + year, 20) + pad(ws, 3) + pad(ls, 3) + "\r\n";
}

}  // namespace

TEST(ExportRun, StandingsXmlIsWellFormedAndReadsBack) {
    zbtest::ExportHarness h;
    StandingsLike standings;
    h.table.Add("ST", standings);
    Players(h.pool, 10);
    h.dialog.type = 'X';
    h.files.path = (zbtest::MakeTempDir("xml") / "standings.xml").string();
    h.dialog.fields = {"Place", h.pool.Setup.PlayerIdLabel.Trimmed()};
    const std::string file = h.Export("ST");
    EXPECT_TRUE(h.port.boxes.empty()) << h.port.LastText();
    EXPECT_EQ(h.working.captions, std::vector<std::string>{"Exporting Report"});
    EXPECT_EQ(h.files.filter, "XML Files (*.xml)|*.xml|All Files (*.*)|*.*");
    EXPECT_EQ(h.desktop.opened, std::vector<std::string>{"export:" + h.files.path});
    const auto lines = Lines(file);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\"?>");
    EXPECT_EQ(lines[1], "<CURRENT_STANDINGS_REPORT>");
    EXPECT_EQ(lines[2], "<STANDING>");
    EXPECT_EQ(lines.back(), "</CURRENT_STANDINGS_REPORT>");
    EXPECT_EQ(zbtest::XmlLint(h.files.path), "");
    const std::string read = zbtest::Capture(
        "python3 -c 'import sys, xml.etree.ElementTree as E\n"
        "sys.stdout.reconfigure(encoding=\"utf-8\")\n"
        "r = E.parse(sys.argv[1]).getroot()\n"
        "print(r.tag, len(r.findall(\"STANDING\")))\n"
        "for s in r.findall(\"STANDING\")[:3]: print(s.find(\"PLAYERID\").text)' '" + h.files.path + "'");
    EXPECT_EQ(read, "CURRENT_STANDINGS_REPORT 10\nSmith, \"Bo\"\nZo\xC3\xAB\nA&B <C>\n");
}

TEST(ExportRun, PlayerListingDelimitedAndSpreadsheetReadByCsv) {
    zbtest::ExportHarness h;
    Players(h.pool, 5);
    const std::string id = h.pool.Setup.PlayerIdLabel.Trimmed();
    const std::string info4 = "Info4: " + h.pool.Setup.PlayerFlagLabel[0].Trimmed();
    // The export list's order, not the page's; an unknown entry keeps its place.
    h.dialog.fields = {"Route Mail?", "No Such Field", id, info4};
    h.Export("PL");
    EXPECT_TRUE(h.port.boxes.empty()) << h.port.LastText();
    EXPECT_EQ(h.paper.rows, 5);
    // Sorted by ID, ignoring case: "A&B <C>", "Player 4", "Player 5", "Smith, "Bo"", "Zoë".
    EXPECT_EQ(zbtest::CsvRecords(h.files.path, "delimiter=\",\""),
              "YES||A&B <C>|YES\nYES||Player 4|NO\nYES||Player 5|YES\nYES||Smith, \"Bo\"|YES\nYES||Zo\xC3\xAB|NO\n");

    zbtest::ExportHarness e;
    Players(e.pool, 5);
    e.dialog.type = 'E';
    e.dialog.delimiter = "\t";
    e.dialog.qualifier = "";
    e.dialog.fields = {id, "Route Mail?"};
    e.files.path = (zbtest::MakeTempDir("xls") / "players.xls").string();
    const std::string file = e.Export("PL");
    EXPECT_EQ(e.files.filter, "Excel Files (*.xls)|*.xls|All Files (*.*)|*.*");
    EXPECT_EQ(Lines(file)[0], "A&B <C>\tYES");
    EXPECT_EQ(zbtest::CsvRecords(e.files.path, "dialect=\"excel-tab\""),
              "A&B <C>|YES\nPlayer 4|YES\nPlayer 5|YES\nSmith, \"Bo\"|YES\nZo\xC3\xAB|YES\n");
}

TEST(ExportRun, HistoryFixedWidthLinesAreEqualAndNewestFirst) {
    zbtest::ExportHarness h;
    h.pool.Template.HistoryFile = "t28hist.dat";
    WriteHistoryFile("t28hist.dat", HistoryLine("2019", "Alpha", "Ann Lee", "72", "68") +
                                        HistoryLine("2020", "Beta", "None Selected", "", "") +
                                        "\r\n" + HistoryLine("2021", "Gamma & Co", "", "101", "99"));
    h.dialog.type = 'F';
    h.Export("TH");
    EXPECT_TRUE(h.port.boxes.empty()) << h.port.LastText();
    const auto lines = Lines(zb::ReadWholeFile(h.files.path).bytes);
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& l : lines) EXPECT_EQ(l.size(), 128u) << l;
    EXPECT_EQ(lines[0].substr(0, 24), "2021Gamma & Co          ");
    EXPECT_EQ(lines[0].substr(54, 7), "101-99 ");
    EXPECT_EQ(lines[0].substr(81, 11), ", Team 2021");
    EXPECT_EQ(lines[1].substr(54, 7), "-      ");
    EXPECT_EQ(lines[1].substr(81, 14), "None Selected ");
    EXPECT_EQ(lines[2].substr(81, 18), "Ann Lee, Team 2019");
}

TEST(ExportRun, BracketRecordsWithTheirTags) {
    zbtest::ExportHarness h;
    h.pool.Setup.PoolSize = 4;
    h.pool.Pairings.TeamName[0] = "North & Co";
    h.pool.Pairings.TeamName[16] = "East";
    // A writer that hands the prepared bracket texts to the export.
    struct Bracket : ReportWriter {
        void Write(ReportContext& c) override {
            BracketExportTexts t;
            t.CellTeamText[56] = "North & Co";  // the byes carry the teams to the semifinals
            t.CellTeamText[57] = "East";
            t.CellTeamText[58] = "South";
            t.CellTeamText[59] = "West";
            t.CellTeamText[60] = "North & Co";
            t.CellTeamText[62] = "South";
            t.HeaderPlayerId = "Ann";
            t.BracketTieBreakerText = "  140";
            WriteBracketExport(c.sink, c.pool, c.flags.CurrentReportCode, t);
        }
    } bracket;
    h.table.Add("PS", bracket);
    h.table.Add("PP", bracket);

    h.dialog.type = 'X';
    const std::string ps = h.Export("PS");
    EXPECT_EQ(ps, "<?xml version=\"1.0\"?>\r\n<TOURNAMENT_PICK_SHEET_REPORT>\r\n<BRACKET>\r\n"
                  "<REGION1_REGION2_ROUND1_GAME>North &amp; Co vs. East</REGION1_REGION2_ROUND1_GAME>\r\n"
                  "<REGION3_REGION4_ROUND1_GAME>South vs. West</REGION3_REGION4_ROUND1_GAME>\r\n"
                  "</BRACKET>\r\n</TOURNAMENT_PICK_SHEET_REPORT>\r\n");
    EXPECT_EQ(zbtest::XmlLint(h.files.path), "");
    EXPECT_EQ(h.dialog.offered.Fields[0], "North & Co vs East");

    h.dialog.type = 'D';
    h.dialog.fields = {h.pool.Setup.PlayerIdLabel.Trimmed(), "Result1", "Result3", "Tie Breaker"};
    const std::string pp = h.Export("PP");
    EXPECT_EQ(pp, "\"Ann\",\"North & Co\",\"South\",140\r\n");
}

TEST(ExportRun, OnlyACompleteRunReplacesTheFile) {
    // Cancel in the working dialog, and a refused file: the old file stays as it was, nothing beside it.
    zbtest::ExportHarness h;
    Players(h.pool, 3);
    const fs::path folder = fs::path(h.files.path).parent_path();
    std::ofstream(h.files.path, std::ios::binary) << "old";
    h.working.cancelAtFirstPoll = true;
    h.Export("PL");
    EXPECT_EQ(zb::ReadWholeFile(h.files.path).bytes, "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    EXPECT_TRUE(h.desktop.opened.empty());

    zbtest::ExportHarness cancelled;
    cancelled.files.path.clear();  // Cancel in the save dialog
    cancelled.Export("PL");
    EXPECT_TRUE(cancelled.port.boxes.empty());
    EXPECT_TRUE(cancelled.working.captions.empty());

    zbtest::ExportHarness refused;
    refused.files.path = "/nonexistent-folder/out.txt";
    refused.Export("PL");
    ASSERT_EQ(refused.port.boxes.size(), 1u);
    EXPECT_TRUE(refused.port.boxes[0].text.starts_with("Error trying to open /nonexistent-folder/out.txt.\n\nError: "))
        << refused.port.boxes[0].text;
    EXPECT_TRUE(refused.working.captions.empty());
}

TEST(ExportRun, UploadedAddressIsPercentEncoded) {
    zbtest::ExportHarness h;
    Players(h.pool, 2);
    h.files.path = (zbtest::MakeTempDir("up") / "my list #1.txt").string();
    h.upload.answer = -1;
    h.pool.Setup.FtpLaunchAfterUpload = "Y";
    h.pool.Setup.FtpReportUrl = "https://pool.invalid/reports";
    h.Export("PL");
    EXPECT_EQ(h.desktop.opened, std::vector<std::string>{"browser:https://pool.invalid/reports/my%20list%20%231.txt"});
}
