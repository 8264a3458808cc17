// The bracket reports on paper: the stored and fitted geometry, the
// data-font fit question, the struck wrong pick, PDF pages per player, and
// the bracket export records read back by xmllint and Python's csv.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

#include <cmath>

#include "ExportFixture.h"
#include "PdfTools.h"
#include "PaperRunFixture.h"
#include "model/FieldSize.h"
#include "platform/PaperQt.h"
#include "reports/writers/PaperBracket.h"
#include "scoring/SizePlayers.h"

using namespace zb;

namespace {

// Text as tall as its font: 20 twips per point; 100 twips per character.
class SizedMeasurer : public TextMeasurer {
public:
    double TextWidth(const PaperFont&, std::string_view line) override { return 100.0 * static_cast<double>(line.size()); }
    double LineHeight(const PaperFont& font) override { return 20 * font.size; }
};

// Returns copies of the page's operations of one kind in the order they were drawn, so an index
// into the result says what was printed before what. It is not an index into the page's full list.
// A page number past the end throws, through at().
std::vector<PaperOp> Ops(const ReportDocument& doc, std::size_t page, PaperOpKind kind) {
    std::vector<PaperOp> out;
    for (const auto& op : doc.pages.at(page).ops)
        if (op.kind == kind) out.push_back(op);
    return out;
}

// A horizontal line starting at x on y (a computed half-twip rounds either way).
bool HasLineAt(const ReportDocument& doc, double x, double y) {
    for (const auto& op : Ops(doc, 0, PaperOpKind::Line)) {
        // Only the left end and the height are compared; the line's length is not. With y = T +
        // 1087.5 a line at T + 1087 or T + 1088 matches, since each is half a twip away, while x
        // is rounded first and must then match exactly.
        if (op.y1 == op.y2 && op.x1 == std::lround(x) && std::abs(op.y1 - y) <= 0.5) return true;
    }
    return false;
}

void NameTeams(Pool& pool) {
    // The arrays count from 0 and the names from 1, so index 0 is "Team1" and index 63 is
    // "Team64". All 64 are filled whatever the pool size, so a smaller field finds its names too.
    for (std::size_t i = 0; i < 64; ++i) pool.Pairings.TeamName[i] = "Team" + std::to_string(i + 1);
    const char* regions[] = {"East", "West", "South", "North"};
    for (std::size_t r = 0; r < 4; ++r) pool.Setup.RegionName[r] = regions[r];
}

// Four players with the results' picks; player 2 and 4 are selected.
void FourPlayers(Pool& pool) {
    // The player tables must be sized first, because the flag fill below takes its length from
    // them. Every flag starts as "N"; a test then sets "Y" for the players it wants printed.
    zbtest::SizePlayers(pool, 4);
    auto& t = pool.Players;
    t.PlayerPrintFlags.assign(t.Length(), Text<1>("N"));
    for (std::size_t p = 1; p <= 4; ++p) {
        // Picks count games from 1 and results from 0, hence g - 1. This copies the results as
        // they stand now: rounds decided after this call do not reach the picks.
        for (std::size_t g = 1; g <= 63; ++g) t.PlayerPicks[p][g] = pool.Pairings.Result[g - 1];
        t.PlayerIds[p] = "Picker" + std::to_string(p);
    }
}

}  // namespace

TEST(PaperBracket, StoredSingleSidedGeometryOf64Lines) {
    zbtest::PaperRun r;
    NameTeams(r.pool);
    r.pool.Report.PaperBracketStyle = "S";
    r.pool.Report.CustomBracket = "Y";
    r.pool.Report.IncludeRegions = "N";
    // With "Y" a font too large for its box would raise the fit question, and the check for no
    // message boxes below would fail.
    r.settings.PrefBracketDoesNotFit = "N";
    r.Print(zb::ReportCode::PickSheet);
    ASSERT_TRUE(r.port.boxes.empty()) << r.port.LastText();
    ASSERT_EQ(r.Doc().pages.size(), 1u);

    // The first round-1 box gives T and the bracket's left edge.
    std::vector<PaperOp> boxes;
    for (const auto& op : Ops(r.Doc(), 0, PaperOpKind::Rectangle))
        if (op.x2 - op.x1 == 1500) boxes.push_back(op);
    // An assert rather than an expect, because boxes[8] and boxes[31] are read below. 64 teams
    // make 32 first-round games, and each box is recognised by its width of exactly 1500.
    ASSERT_EQ(boxes.size(), 32u);
    const double T = boxes[0].y1, x = boxes[0].x1;
    // The test sets no heights or spacings itself, so 250 for a game, 25 between games and 50 more
    // between regions come from the pool as the fixture leaves it.
    EXPECT_EQ(boxes[0].y2 - boxes[0].y1, 250);
    EXPECT_EQ(boxes[8].y1 - T, 8 * 275 + 50);   // the second region, one pitch down
    // Three region pitches of 2250 and one region height of 8 * 250 + 7 * 25 = 2175 put the last
    // bottom edge at 8925. The stripe check below reaches the same 8925 by adding up all the boxes
    // and gaps.
    EXPECT_EQ(boxes[31].y2 - T, 3 * 2250 + 2175);
    // Round 5 at x + 4500: both pairs; the final; the champion line.
    for (double y : {1087.5, 3337.5, 1087.5 + 4500, 3337.5 + 4500}) EXPECT_TRUE(HasLineAt(r.Doc(), x + 4500, T + y)) << y;
    // Each column from here starts 1000 further right: 4500, 5500, 6500. The lower line is the
    // upper one moved down by two region pitches, 2187.5 + 4500 = 6687.5. The half twips are why
    // HasLineAt allows for rounding.
    EXPECT_TRUE(HasLineAt(r.Doc(), x + 5500, T + 2187.5));
    EXPECT_TRUE(HasLineAt(r.Doc(), x + 5500, T + 6687.5));
    EXPECT_TRUE(HasLineAt(r.Doc(), x + 6500, T + 4500));
    // The stripes run from T to the last box, one per column.
    std::vector<PaperOp> fills;
    for (const auto& op : Ops(r.Doc(), 0, PaperOpKind::Rectangle))
        if (op.fillColor >= 0 && op.penStyle == PenStyle::None) fills.push_back(op);
    // Six rounds and the champion's column make seven stripes. They are told from the game boxes
    // by having a fill colour and no pen.
    ASSERT_EQ(fills.size(), 7u);
    EXPECT_EQ(fills[0].y1, T);
    EXPECT_EQ(fills[0].y2, T + 32 * 250 + 31 * 25 + 3 * 50);
    EXPECT_NE(fills[0].fillColor, fills[1].fillColor);
    EXPECT_EQ(r.Doc().pages[0].ops.back().kind, PaperOpKind::Text);  // the footer's credit follows the bracket
}

TEST(PaperBracket, GeometryTermsAndFittedWidths) {
    zbtest::PaperFixture f;
    f.pool.Report = Pool{}.Report;
    BracketReportData d;
    PaperBracket b(f.paper, f.pool, f.settings, f.flags, f.msg);
    // The bracket keeps a pointer to d, so changing the labels in d below changes what the next
    // width calculation reads.
    b.Data = &d;
    f.pool.Report.PaperBracketStyle = "S";
    f.pool.Report.GameHeightS = 250;
    f.pool.Report.GameSpacingS = 25;
    f.pool.Report.RegionSpacingS = 50;
    b.SetBracketPaperMetrics();
    // Eight games of 250 + 25 and the region spacing of 50 give 2250. The height leaves out the
    // gap after the last game and the region spacing: 2250 - 25 - 50 = 2175.
    EXPECT_EQ(b.Geometry.RegionPitch, 2250);
    EXPECT_EQ(b.Geometry.RegionHeight, 2175);

    // 10,000 twips across the margins; the body starts at the left margin: A = 9,950.
    f.paper.PaperBodyLeft = 1000;
    struct Case {
        char style;
        int size;
        std::size_t labelLength;
        std::array<double, 6> rounds;
        double champion;
    };
    // The first column is set aside and the rest is shared equally, rounded to whole twips.
    // Single-sided: (9950 - 2000) / 6 = 1325. Double-sided: two first columns go, then four rounds
    // on each side and the final share, (9950 - 4000) / 9 = 661. With 4 teams, two rounds and the
    // champion share everything, 9950 / 3 = 3317.
    const Case cases[] = {
        {'S', 64, 20, {2000, 1325, 1325, 1325, 1325, 1325}, 1325},
        {'S', 64, 8, {1500, 1408, 1408, 1408, 1408, 1408}, 1408},
        {'S', 4, 8, {0, 0, 0, 0, 3317, 3317}, 3317},  // shares wider than the first column: all equal
        {'D', 64, 20, {2000, 661, 661, 661, 661, 661}, 0},
        {'D', 2, 8, {0, 0, 0, 0, 0, 9950}, 0},  // the final takes the whole width
    };
    for (const Case& c : cases) {
        f.pool.Report.PaperBracketStyle = std::string(1, c.style);
        f.pool.Setup.PoolSize = static_cast<std::int16_t>(c.size);
        for (std::size_t line = 1; line <= 64; ++line) d.TeamLabelText[line] = std::string(line == 7 ? c.labelLength : 3, 'x') + "   ";
        b.SetBracketPaperMetrics();
        // One bracket object serves all the cases, so widths from the case before could remain in
        // the unplayed rounds, where 0 is expected.
        b.Geometry.RoundWidth = {};  // the rounds a smaller pool does not play
        const BracketColumnWidths w = b.BracketWidths(f.pool.Report, true, 0);
        EXPECT_EQ(w.round, c.rounds) << c.style << c.size << " " << c.labelLength;
        EXPECT_EQ(w.champion, c.champion) << c.style << c.size;
    }
}

TEST(PaperBracket, DataFontFitQuestion) {
    struct Case {
        const char* name;
        char setting;
        std::deque<int> answers;
        double gameHeight;
        std::size_t questions;
        int size;
        bool changed;
    };
    // The text must fit in half a box. At 250 that is 125 twips: 7 points need 140 and 6 points
    // need 120, so the size drops from 10 to 6. At 500 the half is 250 and the 200 twips of 10
    // points fit already. At 0 nothing fits, so only the floor ends the shrinking.
    const Case cases[] = {
        {"yes shrinks until the text is half a box", 'Y', {kAnswerYes}, 250, 1, 6, true},
        {"no keeps the font", 'Y', {kAnswerNo}, 250, 1, 10, false},
        {"the setting off asks nothing", 'N', {}, 250, 0, 10, false},
        {"no room for any font stops at the floor", 'Y', {kAnswerYes}, 0, 1, kFontFitFloorPoints, true},
        {"a fitting font asks nothing", 'Y', {}, 500, 0, 10, false},
    };
    for (const Case& c : cases) {
        // Everything is built anew for each case, because the bracket remembers that it has asked
        // and the pool keeps its changed font size.
        SizedMeasurer m;
        PaperRecorder vp(m);
        Pool pool;
        pool.Setup.PoolSize = 64;
        pool.Report.DataFontName = "Arial";
        pool.Report.DataSize = 10;  // 200 twips
        Settings settings;
        settings.PrefBracketDoesNotFit = std::string(1, c.setting);
        RunFlags flags;
        zbtest::FakeMessagePort port;
        port.answers = c.answers;
        Messages msg(port);
        PaperReport paper(vp, pool, settings, flags, msg);
        PaperBracket b(paper, pool, settings, flags, msg);
        b.Geometry.GameHeight = c.gameHeight;
        b.VerifyBracketFits();
        EXPECT_EQ(port.boxes.size(), c.questions) << c.name;
        if (c.questions > 0) {
            EXPECT_EQ(port.boxes[0].title, "Adjust Data Font Size?") << c.name;
            EXPECT_EQ(port.boxes[0].text,
                      "It appears that your current data font size is too large to allow the entire bracket to print "
                      "on one page.\r\n\r\nWould you like Zembrook to automatically adjust the data font size in "
                      "order to fit the bracket on one page?");
        }
        EXPECT_EQ(pool.Report.DataSize, c.size) << c.name;
        EXPECT_EQ(pool.PoolChanged, c.changed) << c.name;
        // The text height must match the final font even when no question was asked or the answer
        // was no.
        EXPECT_EQ(b.Geometry.TextHeight, 20.0 * c.size) << c.name;
        // Asked at most once per document.
        b.VerifyBracketFits();
        // After "no" the text is still too tall, so only the memory of having asked prevents a
        // second box.
        EXPECT_EQ(port.boxes.size(), c.questions) << c.name;
    }
}

TEST(PaperBracket, WrongPickIsStruckAndWhatFollowsIsNot) {
    zbtest::PaperRun r;
    NameTeams(r.pool);
    // This has to run before FourPlayers, which copies the results into the picks. The one pick
    // altered afterwards is then the one to be struck.
    zbtest::DecideRounds(r.pool, 4, 1);  // game 61 won by the upper side
    FourPlayers(r.pool);
    auto& t = r.pool.Players;
    t.PlayerPicks[2][61] = 1;  // the left half's finalist, wrong
    t.PlayerPrintFlags[2] = "Y";
    r.pool.Report.PaperBracketStyle = "D";
    r.pool.Report.IncludeRegions = "Y";
    r.pool.Report.WrongPickStrikeOut = "Y";
    r.settings.PrefBracketDoesNotFit = "N";
    r.Print(zb::ReportCode::PlayerPicks);
    ASSERT_EQ(r.flags.CancelFlag, zb::CancelState::Finished) << r.port.LastText();
    ASSERT_EQ(r.Doc().pages.size(), 1u);

    std::vector<std::size_t> struck;
    const auto texts = Ops(r.Doc(), 0, PaperOpKind::Text);
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (r.Doc().fonts.at(static_cast<std::size_t>(texts[i].font)).strikethru) struck.push_back(i);
    // Exactly one struck text also shows that the strike-out font is dropped again after the pick;
    // if it stayed on, the texts drawn later would be counted here as well.
    ASSERT_EQ(struck.size(), 1u);
    // Cell 61 holds the team the player sent on from game 58, the second regional final.
    const std::string finalist = "Team17";
    EXPECT_EQ(texts[struck[0]].text, finalist);
    EXPECT_EQ(texts[struck[0]].color, PaperColor(r.pool.Report.WrongPickColor, r.pool.Report.WrongPickCustomColor));
    // The right half's labels and region letters come after it, unstruck.
    EXPECT_NE(r.Find(0, "N"), nullptr);
    // At least 64 texts must follow the struck one, so the count above really covers text drawn
    // after it.
    EXPECT_GT(texts.size(), struck[0] + 64);
    EXPECT_NE(r.Find(0, "Picker2"), nullptr);
}

TEST(PaperBracket, PlayerPicksPdfHasAPagePerSelectedPlayer) {
    zbtest::PaperRun r;
    NameTeams(r.pool);
    zbtest::DecideRounds(r.pool, 2);
    FourPlayers(r.pool);
    // Player 2 keeps "N", so the second page must belong to Picker3: pages follow the selected
    // players, not the player numbers.
    r.pool.Players.PlayerPrintFlags[1] = "Y";
    r.pool.Players.PlayerPrintFlags[3] = "Y";
    r.pool.Players.PlayerPrintFlags[4] = "Y";
    r.settings.PrefBracketDoesNotFit = "N";
    r.Print(zb::ReportCode::PlayerPicks);
    ASSERT_EQ(r.flags.CancelFlag, zb::CancelState::Finished) << r.port.LastText();

    const QString pdf = QString::fromStdString((zbtest::MakeTempDir("pp") / "picks.pdf").string());
    WritePdfFile(r.Doc(), pdf);
    EXPECT_EQ(zbtest::PdfPageCount(pdf), 3);
    const char* ids[] = {"Picker1", "Picker3", "Picker4"};
    for (int p = 1; p <= 3; ++p) {
        // The same number for first and last page limits the text to that page, so a name printed
        // on another page cannot satisfy the check.
        const QString text = zbtest::PdfTool("pdftotext", {"-f", QString::number(p), "-l", QString::number(p), pdf, "-"});
        EXPECT_TRUE(text.contains(ids[p - 1])) << "page " << p;
        EXPECT_TRUE(text.contains("Team1")) << "page " << p;
    }
}

TEST(PaperBracket, ExportRecordsOfEveryBracketReport) {
    struct Case {
        int size;
        const char* firstMatchup;
        const char* lastWinner;
        std::size_t matchups;
    };
    // Matchups are half the field. With 4 teams the first matchup is between two regions, so its
    // tag names both and carries no game number.
    const Case cases[] = {
        {64, "REGION1_ROUND1_GAME1", "ROUND6_WINNER", 32},
        {16, "REGION1_ROUND1_GAME1", "ROUND4_WINNER", 8},
        {4, "REGION1_REGION2_ROUND1_GAME", "ROUND2_WINNER", 2},
    };
    for (const Case& c : cases) {
        zbtest::ExportHarness h;
        h.pool.Setup.PoolSize = static_cast<std::int16_t>(c.size);
        ApplyFieldSize(h.pool, c.size, 64, 0, c.size);
        NameTeams(h.pool);
        // The name holds what each format must escape: markup characters for XML, a comma and
        // quotes for delimited text, and the single byte EB, which must come out as the UTF-8 pair
        // C3 AB.
        h.pool.Pairings.TeamName[0] = "A&B <C>, \"Zo\xEB\"";
        FourPlayers(h.pool);
        h.pool.Players.PlayerPrintFlags[1] = h.pool.Players.PlayerPrintFlags[2] = "Y";
        h.files.path = (zbtest::MakeTempDir("bracket") / "bracket.xml").string();

        h.dialog.type = 'X';
        const std::string ps = h.Export(zb::ReportCode::PickSheet);
        EXPECT_EQ(zbtest::XmlLint(h.files.path), "") << c.size;
        const std::string matchupTag = "<" + std::string(c.firstMatchup) + ">";
        EXPECT_NE(ps.find(matchupTag), std::string::npos) << c.size;
        std::size_t lines = 0;
        // Each matchup holds "vs. " once, so counting the occurrences counts the matchups.
        for (std::size_t at = ps.find("vs. "); at != std::string::npos; at = ps.find("vs. ", at + 1)) ++lines;
        EXPECT_EQ(lines, c.matchups) << c.size;

        // The player picks: a BRACKET record per selected player, read back by Python's XML parser.
        const std::string pp = h.Export(zb::ReportCode::PlayerPicks);
        EXPECT_EQ(zbtest::XmlLint(h.files.path), "") << c.size;
        // The script stands in single quotes for the shell, so it uses only double quotes inside.
        // It prints the root tag, the number of BRACKET records, the first player's id and whether
        // the last winner's element exists.
        const std::string read = zbtest::Capture(
            std::string(zbtest::kSystemPython) + " -c 'import sys,xml.etree.ElementTree as E\n"
            "r=E.parse(sys.argv[1]).getroot()\n"
            "print(r.tag, len(r.findall(\"BRACKET\")), r.find(\"BRACKET/PLAYERID\").text, r.find(\"BRACKET/" +
            std::string(c.lastWinner) + "\") is not None)' '" + h.files.path + "'");
        EXPECT_EQ(read, "PLAYER_PICKS_REPORT 2 Picker1 True\n") << c.size;

        // The results as delimited text: one record, the first winner whole.
        zbtest::DecideRounds(h.pool, 6);
        h.dialog.type = 'D';
        h.files.path = (zbtest::MakeTempDir("bracket") / "results.txt").string();
        h.Export(zb::ReportCode::TournamentResults);
        const std::string csv = zbtest::CsvRecords(h.files.path, "");
        // Fields come back joined by "|", which the name does not contain, so the text before the
        // first one is the whole first field. Had the comma or quotes been written badly, the name
        // would be cut or altered here.
        EXPECT_EQ(csv.substr(0, csv.find('|')), "A&B <C>, \"Zo\xC3\xAB\"") << c.size;
        EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1) << c.size;
    }
}
