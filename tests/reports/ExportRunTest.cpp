/*
 * Runs reports through the driver to a real export file and checks what ends up on disk and which
 * dialogs, messages and desktop calls happened on the way. A test fills the harness's pool and the
 * answers of its dialogs first, since the run reads them during Export(). The bytes are then
 * compared directly or read back by Python and xmllint, so that the quoting and escaping are
 * judged by independent parsers. One test skips the file: it collects a writer's rows and asks the
 * export destination for their record lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "ExportFixture.h"
#include "model/ProgramFolder.h"
#include "reports/export/BracketExport.h"
#include "reports/writers/StandingsReport.h"
#include "scoring/StandingsDisplay.h"
#include "support/DeployedPage.h"
#include "support/StoredPathBytes.h"

using namespace zb;
namespace fs = std::filesystem;

namespace {

// Players whose IDs hold a comma, a quote, markup and a letter outside ASCII.
void Players(Pool& pool, int count) {
    // The arrays must have their size before anything is stored. Players count from 1, so slot 0
    // is left alone.
    zbtest::SizePlayers(pool, count);
    auto& t = pool.Players;
    const char* ids[] = {"Smith, \"Bo\"", "Zo\xEB", "A&B <C>"};
    for (int p = 1; p <= 3 && p <= count; ++p) t.PlayerIds[static_cast<std::size_t>(p)] = ids[p - 1];
    for (std::size_t p = 1; p < t.Length(); ++p) {
        t.PlayerInfo1Values[p] = "mail" + std::to_string(p) + "@office.invalid";
        // Alternates by player number: 1, 3 and 5 read back as YES, 2 and 4 as NO, which ties each
        // flag to its player after sorting.
        t.PlayerInfo4Flags[p] = p % 2 ? "Y" : "N";
        t.PlayerInfo5Flags[p] = "N";
        t.PlayerRouteMailFlags[p] = "Y";
    }
}

// Splits at CR LF alone, so a single LF stays inside its line. A closing line end adds no empty
// entry, but text after the last one still counts: "a\r\nb" gives two lines and "a\r\n" one. Empty
// text gives none.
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

// Keeps the pages and rows a writer hands over, for the export's record lines.
struct KeptRows : ReportSink {
    bool PrepareFolder(std::string_view) override { return true; }
    bool BeginPage(const ReportPage& page) override {
        // Stored by value, so that the page and row are still there once the writer has returned.
        pages.push_back(page);
        return true;
    }
    bool Row(const ReportPage&, const ReportRow& row) override {
        rows.push_back(row);
        return true;
    }
    bool EndPage(const ReportPage&) override { return true; }
    PaperReport* PaperFrame() override { return nullptr; }
    bool Record(const ReportPage&, const ReportRow&) override { return true; }
    std::vector<ReportPage> pages;
    std::vector<ReportRow> rows;
};

// Writes below the program folder, where the harness points the history writer. Binary mode keeps
// the CR LF as given, and the temporary stream closes at the end of the statement, before a report
// reads the file.
void WriteHistoryFile(const std::string& name, const std::string& body) {
    fs::create_directories(zbtest::ProgramFolder() / "history");
    std::ofstream(zbtest::ProgramFolder() / "history" / name, std::ios::binary) << body;
}

// Builds one history record of 125 characters plus CR LF: 4, 20, 30, 20, 25, 20, 3 and 3. The
// padding also cuts a value longer than its column, so later columns keep their offsets. Coach,
// runner-up and team carry the year, which shows in the output which record a text came from.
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
    Players(h.pool, 10);
    h.dialog.type = 'X';
    h.files.path = (zbtest::MakeTempDir("xml") / "standings.xml").string();
    const std::string file = h.Export(zb::ReportCode::Standings);  // every field offered
    EXPECT_TRUE(h.port.boxes.empty()) << h.port.LastText();
    EXPECT_EQ(h.working.captions, std::vector<std::string>{"Exporting Report"});
    EXPECT_EQ(h.files.filter, "XML Files (*.xml)|*.xml|All Files (*.*)|*.*");
    EXPECT_EQ(h.desktop.opened, std::vector<std::string>{"export:" + h.files.path});
    const auto lines = Lines(file);
    // The fixed lines are indexed next, so a shorter file must end the test here.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\"?>");
    EXPECT_EQ(lines[1], "<CURRENT_STANDINGS_REPORT>");
    EXPECT_EQ(lines[2], "<STANDING>");
    EXPECT_EQ(lines.back(), "</CURRENT_STANDINGS_REPORT>");
    EXPECT_EQ(zbtest::XmlLint(h.files.path), "");
    // Nobody has scored: all ten share the first place, in pool order.
    const std::string read = zbtest::Capture(
        std::string(zbtest::kSystemPython) + " -c 'import sys, xml.etree.ElementTree as E\n"
        "sys.stdout.reconfigure(encoding=\"utf-8\")\n"
        "r = E.parse(sys.argv[1]).getroot()\n"
        "print(r.tag, len(r.findall(\"STANDING\")))\n"
        "for s in r.findall(\"STANDING\")[:3]: print(s.find(\"PLACE\").text, s.find(\"PLAYERID\").text,"
        " s.find(\"TOTAL_POINTS\").text, s.find(\"PICKED_CHAMPION\").text)' '" + h.files.path + "'");
    // The parser undoes the escapes, so the IDs must come back exactly as typed, markup characters
    // included. The t after the place marks a tie.
    EXPECT_EQ(read, "CURRENT_STANDINGS_REPORT 10\n1t Smith, \"Bo\" 0 NO\n1t Zo\xC3\xAB 0 NO\n1t A&B <C> 0 NO\n");

    // Delimited, read back by Python's csv: texts whole, numbers and flags trimmed.
    zbtest::ExportHarness d;
    Players(d.pool, 4);
    d.dialog.fields = {d.pool.Setup.PlayerIdLabel.Trimmed(), "Place", "Total Points",
                       d.pool.Setup.PlayerFlagLabel[0].Trimmed()};
    const std::string text = d.Export(zb::ReportCode::Standings);
    // The place is quoted because 1t is text, while the total goes out as a bare number.
    EXPECT_EQ(Lines(text)[0], "\"Smith, \"\"Bo\"\"\",\"1t\",0,\"YES\"");
    // CsvRecords decodes as cp1252 by default, so a correct Zoë also shows that the file stayed in
    // the code page.
    EXPECT_EQ(zbtest::CsvRecords(d.files.path, "delimiter=\",\""),
              "Smith, \"Bo\"|1t|0|YES\nZo\xC3\xAB|1t|0|NO\nA&B <C>|1t|0|YES\nPlayer 4|1t|0|NO\n");
}

// Feeds one prepared standings row through the real writer and formats it field by field, without
// a dialog or a file. The row's values all differ, so a caption wired to the wrong value shows up.
TEST(ExportRun, StandingsFieldsInTheirExportForms) {
    zbtest::ExportHarness h;
    SetupRecord& s = h.pool.Setup;
    s.PlayerInfoLabel[0] = "Email";
    s.PlayerFlagLabel[0] = "Seed Points";  // a label that reads like a fixed caption takes the label's field
    zbtest::SizePlayers(h.pool, 2);
    h.pool.Players.PlayerIds[2] = "Ann";
    h.pool.Players.PlayerInfo1Values[2] = "ann@office.invalid";
    h.pool.Players.PlayerInfo4Flags[2] = "Y";
    h.pool.Players.PlayerInfo5Flags[2] = "N";

    ReportData data;
    StandingsRows& r = data.standings.Rows;
    r.Reset(1);
    // Row 1 belongs to player 2 on purpose: the standings arrays go by row and the finish arrays
    // below by player, so mixing up the two indexes would pick the wrong values.
    r.StandingsPlayerIndex[1] = 2;
    r.StandingsPlaceNumbers[1] = 1;
    r.StandingsPlaceTied[1] = 1;
    r.StandingsTotalPoints[1] = 1234;
    r.StandingsPossiblePoints[1] = 56;
    r.StandingsUnderdogPoints[1] = -5;
    r.StandingsTieBreakers[1] = 7;
    r.StandingsPickPercentages[1] = 0.75f;
    r.StandingsChampions[1] = "Duke";
    r.StandingsCorrect[1][1] = 3;
    r.StandingsCorrect[1][6] = 2;  // the final is open and the champion alive
    data.finish.Reset(2);
    data.finish.BestFinishPlace[2] = PlaceText(1, false);
    data.finish.BestFinishPoints[2] = 77;
    data.scenarios.ScenarioWinnerTeam = "Duke";
    data.scenarios.ScenarioLoserTeam = "Kansas";

    // The writer's record for `code`, as the export file would get it.
    auto record = [&](zb::ReportCode code, std::vector<std::string> fields, ExportType type) {
        ReportRun run;
        run.OutputCode = kOutputExport;
        run.PaperOutput = true;
        h.flags.CurrentReportCode = code;
        h.flags.StandingsMode = zb::StandingsKind::Current;
        KeptRows kept;
        ReportContext c{h.pool, run, h.flags, h.messages, h.settings, data, kept};
        StandingsReportWriter().Write(c);
        EXPECT_EQ(kept.rows.size(), 1u) << h.port.LastText();
        // No options dialog runs here, so the choices are set on the destination itself. Just the
        // fields and the type change per call; a delimiter set between calls stays in force.
        h.exports.Selection.ExportFields = std::move(fields);
        h.exports.Options.Type = type;
        // The check above does not stop the test, so an empty result must not be indexed.
        return kept.rows.empty() ? std::vector<std::string>{} : h.exports.RecordLines(kept.pages[0], kept.rows[0]);
    };
    const std::string champion = ChampionLabel(s);
    // Numbers stand at the right of their width and texts at the left: 1234 gets two blanks before
    // it to fill 6, Ann gets 47 after it to fill 50. A caption that matches no field gives empty
    // text without padding.
    const std::vector<std::pair<std::string, std::string>> fixed{
        {"Place", "1t   "},
        {s.PlayerIdLabel.Trimmed(), "Ann" + std::string(47, ' ')},
        {"Total Points", "  1234"},
        {"Possible Points", "    56"},
        {"Underdog Points", "    -5"},
        {"Predicted " + champion, "Duke                "},
        {"Pick Percentage", "75% "},
        {"Tie Breaker", "   7"},
        {s.RoundName[0].RTrimmed() + " Picks", " 3"},
        {"Picked " + champion, "??  "},
        {"Seed Points", "YES"},
        {s.PlayerFlagLabel[1].Trimmed(), "NO "},
        {"Email", "ann@office.invalid" + std::string(32, ' ')},
        {"Best Finish Place", " 1    "},
        {"Best Finish Points", "    77"},
        {"No Such Field", ""},
    };
    for (const auto& [caption, expected] : fixed) {
        EXPECT_EQ(record(zb::ReportCode::Standings, {caption}, ExportType::Fixed), std::vector<std::string>{expected}) << caption;
    }
    EXPECT_EQ(record(zb::ReportCode::Standings, {"Place", "Total Points", "Picked " + champion}, ExportType::Xml),
              (std::vector<std::string>{"<STANDING>",
                                        "<PLACE>1t</PLACE><TOTAL_POINTS>1234</TOTAL_POINTS>"
                                        "<PICKED_CHAMPION>?\?</PICKED_CHAMPION>",
                                        "</STANDING>"}));
    h.exports.Options.Delimiter = ";";
    EXPECT_EQ(record(zb::ReportCode::TournamentScenarios, {"Scenario", "Total Points", "Seed Points"}, ExportType::Delimited),
              std::vector<std::string>{"\"If Duke beats Kansas\";1234;\"YES\""});
    EXPECT_EQ(record(zb::ReportCode::TournamentScenarios, {"Scenario"}, ExportType::Fixed)[0], "If Duke beats Kansas" + std::string(30, ' '));
}

// Four decided rounds leave four teams and three open games, so 2 x 2 x 2 = 8 outcomes. Each
// outcome has its own pair of finalists in winning order, which is why eight different scenario
// texts are expected. Three players in each give 24 records.
TEST(ExportRun, TournamentScenariosOneRecordPerPlayerAndScenario) {
    zbtest::ExportHarness h;
    Players(h.pool, 3);
    zbtest::DecideRounds(h.pool, 4);
    for (std::size_t t = 0; t < 64; ++t) h.pool.Pairings.TeamName[t] = "Team " + std::to_string(t + 1);
    h.dialog.fields = {"Scenario", h.pool.Setup.PlayerIdLabel.Trimmed()};
    // A copy from before the run, to show that playing through the outcomes leaves the pool's real
    // results unchanged.
    const auto before = h.pool.Pairings.Result;
    const auto lines = Lines(h.Export(zb::ReportCode::TournamentScenarios));
    EXPECT_TRUE(h.port.boxes.empty()) << h.port.LastText();
    EXPECT_EQ(h.pool.Pairings.Result, before);
    ASSERT_EQ(lines.size(), 24u);  // 3 players in each of 8 scenarios
    std::set<std::string> scenarios;
    for (const auto& l : lines) {
        EXPECT_TRUE(std::regex_match(l, std::regex("\"If Team [0-9]+ beats Team [0-9]+\",\".+\""))) << l;
        // Cuts at the first quote followed by a comma, which ends the scenario field, so the
        // player's ID does not make the texts differ.
        scenarios.insert(l.substr(0, l.find("\",")));
    }
    EXPECT_EQ(scenarios.size(), 8u);
}

TEST(ExportRun, PlayerListingDelimitedAndSpreadsheetReadByCsv) {
    zbtest::ExportHarness h;
    Players(h.pool, 5);
    const std::string id = h.pool.Setup.PlayerIdLabel.Trimmed();
    const std::string info4 = "Info4: " + h.pool.Setup.PlayerFlagLabel[0].Trimmed();
    // The export list's order, not the page's; an unknown entry keeps its place.
    h.dialog.fields = {"Route Mail?", "No Such Field", id, info4};
    h.Export(zb::ReportCode::PlayerListing);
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
    // The spreadsheet form is plain tab-separated text under an .xls name. With no qualifier set,
    // the ID holding double quotes is still quoted, and the csv reader gets it back whole.
    const std::string file = e.Export(zb::ReportCode::PlayerListing);
    EXPECT_EQ(e.files.filter, "Excel Files (*.xls)|*.xls|All Files (*.*)|*.*");
    EXPECT_EQ(Lines(file)[0], "A&B <C>\tYES");
    EXPECT_EQ(zbtest::CsvRecords(e.files.path, "dialect=\"excel-tab\""),
              "A&B <C>|YES\nPlayer 4|YES\nPlayer 5|YES\nSmith, \"Bo\"|YES\nZo\xC3\xAB|YES\n");
}

// A letter the code page lacks in a field the export leaves out does not
// turn the file to UTF-8: only the fields written count.
TEST(ExportRun, LetterBeyondTheCodePageInAFieldLeftOutKeepsTheCodePage) {
    zbtest::ExportHarness h;
    Players(h.pool, 5);
    h.pool.Players.PlayerIds[1] = "&#1050;im";
    h.dialog.fields = {"Route Mail?"};
    const std::string file = h.Export(zb::ReportCode::PlayerListing);
    EXPECT_TRUE(h.port.boxes.empty()) << h.port.LastText();
    EXPECT_EQ(Lines(file).size(), 5u) << file;
    // These three bytes are the UTF-8 byte order mark that opens an export switched to UTF-8.
    EXPECT_NE(file.substr(0, 3), "\xEF\xBB\xBF") << file;
}

TEST(ExportRun, HistoryFixedWidthLinesAreEqualAndNewestFirst) {
    zbtest::ExportHarness h;
    h.pool.Template.HistoryFile = "t28hist.dat";
    // Four lines go in, oldest first, and three records come out: the blank line yields none.
    WriteHistoryFile("t28hist.dat", HistoryLine("2019", "Alpha", "Ann Lee", "72", "68") +
                                        HistoryLine("2020", "Beta", "None Selected", "", "") +
                                        "\r\n" + HistoryLine("2021", "Gamma & Co", "", "101", "99"));
    h.dialog.type = 'F';
    h.Export(zb::ReportCode::TournamentHistory);
    EXPECT_TRUE(h.port.boxes.empty()) << h.port.LastText();
    const auto lines = Lines(zb::ReadWholeFile(h.files.path).bytes);
    ASSERT_EQ(lines.size(), 3u);
    // The widths add up to the 128: year 4, champion 20, coach 30, score 7, runner-up 20, and 47
    // for the MVP with the team (25, a comma and blank, 20). The score therefore starts at 54 and
    // the MVP at 81.
    for (const auto& l : lines) EXPECT_EQ(l.size(), 128u) << l;
    EXPECT_EQ(lines[0].substr(0, 24), "2021Gamma & Co          ");
    EXPECT_EQ(lines[0].substr(54, 7), "101-99 ");
    EXPECT_EQ(lines[0].substr(81, 11), ", Team 2021");
    // Without scores just the dash remains. None Selected drops the team after it, while the empty
    // MVP of 2021 above keeps the comma and the team.
    EXPECT_EQ(lines[1].substr(54, 7), "-      ");
    EXPECT_EQ(lines[1].substr(81, 14), "None Selected ");
    EXPECT_EQ(lines[2].substr(81, 18), "Ann Lee, Team 2019");
}

TEST(ExportRun, BracketRecordsWithTheirTags) {
    zbtest::ExportHarness h;
    h.pool.Setup.PoolSize = 4;
    // With 4 lines the first matchup takes its names from slots 0 and 16, and the dialog's caption
    // is built from these.
    h.pool.Pairings.TeamName[0] = "North & Co";
    h.pool.Pairings.TeamName[16] = "East";
    // A writer that hands the prepared bracket texts to the export.
    struct Bracket : ReportWriter {
        // Cells 56 to 59 hold the four semifinalists, 60 the first semifinal's winner and 62 the
        // champion. Cell 61 stays empty, as no chosen field asks for Result2. Result1 and Result3
        // below come from cells 60 and 62.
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
    // Added after the harness has registered its own writers, so that these two reports are
    // produced from the prepared texts.
    h.table.Add(zb::ReportCode::PickSheet, bracket);
    h.table.Add(zb::ReportCode::PlayerPicks, bracket);

    h.dialog.type = 'X';
    const std::string ps = h.Export(zb::ReportCode::PickSheet);
    EXPECT_EQ(ps, "<?xml version=\"1.0\"?>\r\n<TOURNAMENT_PICK_SHEET_REPORT>\r\n<BRACKET>\r\n"
                  "<REGION1_REGION2_ROUND1_GAME>North &amp; Co vs. East</REGION1_REGION2_ROUND1_GAME>\r\n"
                  "<REGION3_REGION4_ROUND1_GAME>South vs. West</REGION3_REGION4_ROUND1_GAME>\r\n"
                  "</BRACKET>\r\n</TOURNAMENT_PICK_SHEET_REPORT>\r\n");
    EXPECT_EQ(zbtest::XmlLint(h.files.path), "");
    EXPECT_EQ(h.dialog.offered.Fields[0], "North & Co vs East");

    h.dialog.type = 'D';
    // The ID comes from the prepared header and not from the pool, and the tie-breaker loses its
    // leading blanks and stays unquoted as a number.
    h.dialog.fields = {h.pool.Setup.PlayerIdLabel.Trimmed(), "Result1", "Result3", "Tie Breaker"};
    const std::string pp = h.Export(zb::ReportCode::PlayerPicks);
    EXPECT_EQ(pp, "\"Ann\",\"North & Co\",\"South\",140\r\n");
}

TEST(ExportRun, OnlyACompleteRunReplacesTheFile) {
    // Cancel in the working dialog, and a refused file: the old file stays as it was, nothing beside it.
    zbtest::ExportHarness h;
    Players(h.pool, 3);
    const fs::path folder = fs::path(h.files.path).parent_path();
    std::ofstream(h.files.path, std::ios::binary) << "old";
    h.working.cancelAtFirstPoll = true;
    h.Export(zb::ReportCode::PlayerListing);
    EXPECT_EQ(zb::ReadWholeFile(h.files.path).bytes, "old");
    // The old file must be the one entry left in the folder: a temporary file remaining from the
    // cancelled run would make it two.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    EXPECT_TRUE(h.desktop.opened.empty());

    zbtest::ExportHarness cancelled;
    // An empty path makes the file dialog answer Cancelled, which ends the run with no message and
    // before the working dialog appears.
    cancelled.files.path.clear();  // Cancel in the save dialog
    cancelled.Export(zb::ReportCode::PlayerListing);
    EXPECT_TRUE(cancelled.port.boxes.empty());
    EXPECT_TRUE(cancelled.working.captions.empty());

    zbtest::ExportHarness refused;
    // The folder does not exist, so opening fails. The user gets exactly one message, and the
    // working dialog is not shown.
    refused.files.path = "/nonexistent-folder/out.txt";
    refused.Export(zb::ReportCode::PlayerListing);
    ASSERT_EQ(refused.port.boxes.size(), 1u);
    EXPECT_TRUE(refused.port.boxes[0].text.starts_with("Error trying to open /nonexistent-folder/out.txt.\n\nError: "))
        << refused.port.boxes[0].text;
    EXPECT_TRUE(refused.working.captions.empty());
}

// The upload step is handed the export as the run wrote it: the file's
// identity and the digest of its bytes. A run that did not finish hands on
// nothing.
TEST(ExportRun, TheUploadStepGetsTheExportAsWritten) {
    zbtest::ExportHarness h;
    Players(h.pool, 3);
    ASSERT_FALSE(h.Export(zb::ReportCode::PlayerListing).empty()) << h.port.LastText();
    ASSERT_EQ(h.upload.offers, 1);
    // The value is dereferenced next, so the test must stop here if it is empty.
    ASSERT_TRUE(h.upload.written);
    EXPECT_EQ(*h.upload.written, zbtest::IdentityOf(h.files.path));
    EXPECT_EQ(h.driver.Run.OutputWritten, h.upload.written);

    h.working.cancelAtFirstPoll = true;
    h.Export(zb::ReportCode::PlayerListing);
    EXPECT_EQ(h.upload.offers, 1);
    // The first run in this harness did set a value, so this also shows that a cancelled run does
    // not keep the identity of the one before it.
    EXPECT_FALSE(h.driver.Run.OutputWritten);
}

// An export file chosen with a blank closing its name is written and shown
// under that name; the look-alike beside it keeps its bytes.
TEST(ExportRun, AFileWhoseNameEndsInABlankIsWrittenAndShownUnderItsName) {
    zbtest::ExportHarness h;
    Players(h.pool, 3);
    const fs::path lookalike = h.files.path;
    std::ofstream(lookalike, std::ios::binary) << "kept";
    // Only the closing blank sets the two names apart. If it were trimmed on the way, the export
    // would land on the look-alike and replace its bytes.
    h.files.path += " ";
    EXPECT_FALSE(h.Export(zb::ReportCode::PlayerListing).empty()) << h.port.LastText();
    EXPECT_EQ(zb::ReadWholeFile(lookalike).bytes, "kept");
    EXPECT_EQ(h.desktop.opened, (std::vector<std::string>{"export:" + zbtest::BytesOf(zb::StoredFromPath(fs::path(h.files.path)))}));
}

TEST(ExportRun, UploadedAddressIsPercentEncoded) {
    zbtest::ExportHarness h;
    Players(h.pool, 2);
    h.files.path = (zbtest::MakeTempDir("up") / "my list #1.txt").string();
    // This answer together with the launch flag makes the run open the report's address in the
    // browser instead of the exported file. The file name is encoded before it joins the address:
    // the blank becomes %20 and # becomes %23, as a bare # would start a fragment and cut the name
    // short.
    h.upload.answer = -1;
    h.pool.Setup.FtpLaunchAfterUpload = "Y";
    h.pool.Setup.FtpReportUrl = "https://pool.invalid/reports";
    h.Export(zb::ReportCode::PlayerListing);
    EXPECT_EQ(h.desktop.opened, std::vector<std::string>{"browser:https://pool.invalid/reports/my%20list%20%231.txt"});
}

namespace {

// Every record of an export file as Python reads it in `encoding`: csv with
// the dialect, or, with no dialect, each line whole and its length in letters.
std::string ReadBack(const std::string& path, const std::string& encoding, const std::string& dialect) {
    if (!dialect.empty()) return zbtest::CsvRecords(path, dialect, encoding);
    // Opening with newline="" keeps CR LF untranslated, so the split sees the real line ends;
    // [:-1] drops the empty piece after the last one. The length is taken before the padding is
    // stripped, so each printed line shows both the full width and the text. The path stands in
    // single quotes for the shell and must not contain one.
    return zbtest::Capture(std::string(zbtest::kSystemPython) +
                           " -c 'import sys\nsys.stdout.reconfigure(encoding=\"utf-8\")\n"
                           "with open(sys.argv[1], newline=\"\", encoding=\"" + encoding + "\") as f:\n"
                           "    for l in f.read().split(\"\\r\\n\")[:-1]: print(len(l), l.rstrip())\n' '" + path + "'");
}

}  // namespace

// Names with letters the code page lacks, one exactly at the ID's room and
// one a place over it, in every export form and both sorted reports: each
// form carries the letters (XML as references of their code points, text
// files as UTF-8 behind a byte order mark), fixed widths count letters, and
// the listing and the standings sorted by ID put them in one letter order.
TEST(ExportRun, LettersBeyondTheCodePageLeaveAsLettersInEveryForm) {
    const std::string atRoom = "\xC9&#1040;" + std::string(42, 'b');  // 50 places, 44 letters
    const std::string overRoom = std::string(44, 'd') + "&#1040;";      // 51 places: the letter does not fit
    // Gives each harness the same six players, deliberately out of order. Player 1 alone has the
    // mail flag, so the single YES must travel with that name to its sorted place.
    const auto names = [&](zb::Pool& pool) {
        zbtest::SizePlayers(pool, 6);
        const std::string ids[] = {"&#1050;&#1080;&#1084;, &#1071;&#1085;", "\xD6" "berg", atRoom,
                                   "\xE9lan", overRoom, "Zed"};
        for (std::size_t p = 1; p <= 6; ++p) pool.Players.PlayerIds[p] = ids[p - 1];
        pool.Players.PlayerRouteMailFlags[1] = "Y";
    };
    // The expected order compares upper-cased letters one by one. Élan and the ID starting with É
    // and a Cyrillic А share their first letter, then L (U+004C) sorts before А (U+0410); Ö
    // (U+00D6) follows É (U+00C9). The 44 d's appear without the reference that did not fit.
    const std::string b42(42, 'b'), d44(44, 'd');
    // The one order: upper-cased letters by code point, Cyrillic after Latin.
    const std::string order[] = {d44, "Zed", "\xC3\xA9lan", "\xC3\x89\xD0\x90" + b42, "\xC3\x96" "berg",
                                 "\xD0\x9A\xD0\xB8\xD0\xBC, \xD0\xAF\xD0\xBD"};
    // Letter counts in that same order, kept apart because size() of a UTF-8 string counts bytes
    // and would give too little padding.
    const std::size_t letters[] = {44, 3, 4, 44, 5, 7};
    const std::string route[] = {"NO", "NO", "NO", "NO", "NO", "YES"};
    // Each form brings the way to read it back and the line expected for a name. The utf-8-sig
    // encoding removes the byte order mark, which would otherwise stick to the first field. An
    // empty dialect selects the whole-line reading, used for the fixed form.
    const struct {
        char type;
        std::string delimiter, qualifier, encoding, dialect;
        std::function<std::string(std::size_t)> record;  // of the k-th name in order
    } forms[] = {
        {'D', ",", "\"", "utf-8-sig", "delimiter=\",\"", [&](std::size_t k) { return order[k] + "|" + route[k]; }},
        {'E', "\t", "", "utf-8-sig", "dialect=\"excel-tab\"", [&](std::size_t k) { return order[k] + "|" + route[k]; }},
        {'F', "", "", "utf-8-sig", "", [&](std::size_t k) {
             // 50 letters of ID, then the flag in three: 53 letters a line.
             return "53 " + order[k] + std::string(50 - letters[k], ' ') + route[k];
         }},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(std::string(1, f.type));
        zbtest::ExportHarness h;
        names(h.pool);
        h.dialog.type = f.type;
        h.dialog.delimiter = f.delimiter;
        h.dialog.qualifier = f.qualifier;
        h.dialog.fields = {h.pool.Setup.PlayerIdLabel.Trimmed(), "Route Mail?"};
        const std::string file = h.Export(zb::ReportCode::PlayerListing);
        EXPECT_TRUE(h.port.boxes.empty()) << h.port.LastText();
        EXPECT_EQ(file.substr(0, 3), "\xEF\xBB\xBF");
        // A reference left in a text file would mean that a letter was written in its stored form.
        EXPECT_EQ(file.find("&#"), std::string::npos);
        std::string want;
        for (std::size_t k = 0; k < 6; ++k) want += f.record(k) + "\n";
        EXPECT_EQ(ReadBack(h.files.path, f.encoding, f.dialect), want);
    }

    // XML: each letter as the reference of its code point, read back as the
    // letter; the file goes to the folder chosen, whose name has such letters.
    zbtest::ExportHarness x;
    names(x.pool);
    x.dialog.type = 'X';
    x.dialog.fields = {x.pool.Setup.PlayerIdLabel.Trimmed()};
    // The folder's own name has Cyrillic letters, so the path must survive the way from the
    // dialog's stored form back to the file system.
    const fs::path folder = zbtest::MakeTempDir("xmlletters") / "\u041f\u0443\u043b";
    fs::create_directories(folder);
    x.files.path = (folder / "players.xml").string();
    x.Export(zb::ReportCode::PlayerListing);
    EXPECT_TRUE(x.port.boxes.empty()) << x.port.LastText();
    const std::string xml = zb::ReadWholeFile(folder / "players.xml").bytes;
    EXPECT_NE(xml.find("<PLAYERID>&#1050;&#1080;&#1084;, &#1071;&#1085;</PLAYERID>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<PLAYERID>&#201;&#1040;" + b42 + "</PLAYERID>"), std::string::npos) << xml;
    // An escaped ampersand before # would mean that a stored reference was treated as typed text
    // and would read back as code.
    EXPECT_EQ(xml.find("&amp;#"), std::string::npos) << xml;
    EXPECT_EQ(zbtest::XmlLint((folder / "players.xml").string()), "");
    const std::string read = zbtest::Capture(
        std::string(zbtest::kSystemPython) + " -c 'import sys, xml.etree.ElementTree as E\nsys.stdout.reconfigure(encoding=\"utf-8\")\n"
        "for p in E.parse(sys.argv[1]).getroot().iter(\"PLAYERID\"): print(p.text)' '" + (folder / "players.xml").string() + "'");
    std::string ids;
    for (const std::string& name : order) ids += name + "\n";
    EXPECT_EQ(read, ids);

    // The standings sorted by ID, ascending, list them in the listing's order.
    zbtest::ExportHarness s;
    names(s.pool);
    // Sorts the standings by the first configurable key, here the player ID. The result is
    // compared with the names the XML listing gave, so the two reports cannot drift apart in their
    // letter order.
    s.pool.Report.ConfigurableSort1 = "1";
    s.pool.Report.ConfigurableSortAscending1 = "Y";
    s.dialog.fields = {s.pool.Setup.PlayerIdLabel.Trimmed()};
    s.Export(zb::ReportCode::Standings, 'A');
    EXPECT_TRUE(s.port.boxes.empty()) << s.port.LastText();
    EXPECT_EQ(ReadBack(s.files.path, "utf-8-sig", "delimiter=\",\""), ids);
}
