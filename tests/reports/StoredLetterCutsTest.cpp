// Letters the code page lacks on paper and on pages: a stored reference is
// one letter wherever text is cut, fitted, wrapped or written a letter a
// line, measured as the letter it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <regex>

#include <QString>
#include <QStringList>

#include "BracketFixture.h"
#include "ChromiumDom.h"
#include "PaperRunFixture.h"
#include "PdfTools.h"
#include "model/Cp1252.h"
#include "platform/PaperQt.h"
#include "platform/StoredText.h"
#include "reports/framework/PaperOutput.h"
#include "support/TestEnv.h"
#include "support/StoredPathBytes.h"

using namespace zb;
namespace fs = std::filesystem;

namespace {

// Cyrillic A, Be and Ve, each stored as its reference.
const std::string kA = "&#1040;", kBe = "&#1041;", kVe = "&#1042;";

std::string Xs(std::size_t n) { return std::string(n, 'x'); }

fs::path CutsOut(const Pool& pool) { return zbtest::BytesOf(pool.Setup.OutputFolder.Path()); }

// The text ops of a document, in drawing order.
std::vector<PaperOp> CutsTextOps(const ReportDocument& doc) {
    std::vector<PaperOp> out;
    for (const PaperPage& page : doc.pages)
        for (const PaperOp& op : page.ops)
            if (op.kind == PaperOpKind::Text) out.push_back(op);
    return out;
}

// Every "&" of a drawn text starts a whole stored reference.
bool ReferencesWhole(const std::string& text) {
    for (std::size_t at = text.find('&'); at != std::string::npos; at = text.find('&', at + 1))
        if (!StoredReferenceAt(text, at)) return false;
    return true;
}

// Summary IDs as the writer would hand them over.
class CutsSummaryIds : public NoWriterData {
public:
    std::vector<std::string> SummaryPagePlayerIds() override { return ids; }
    std::vector<std::string> ids;
};

}  // namespace

// Every output that cuts, fits or wraps text to a room, with a name exactly
// at the room and one letter over it, the last letter a stored reference.
// The fake measurer gives each letter 100 twips, so a room of n letters is
// n x 100 twips wide.
TEST(StoredLetterCuts, EveryCutFitAndWrapKeepsAReferenceWhole) {
    zbtest::PaperFixture f;
    struct Output {
        const char* name;
        std::size_t room;  // letters
        bool rest;         // what does not fit goes to a second line
        std::function<std::vector<std::string>(const std::string&, std::size_t)> draw;
    };
    const auto width = [](std::size_t room) { return 100.0 * static_cast<double>(room); };
    const Output outputs[] = {
        {"paper cut to a cell", 6, false,
         [&](const std::string& t, std::size_t room) { return std::vector<std::string>{CutToWidth(f.vp, t, width(room))}; }},
        {"paper fit to a cell", 6, true,
         [&](const std::string& t, std::size_t room) { return FitToCell(f.vp, t, width(room)).lines; }},
        {"paper word wider than its box", 6, true,
         [&](const std::string& t, std::size_t room) { return WrapPaperText(f.measurer, PaperFont{}, t, width(room), true); }},
        {"page bracket cell", kCellTextLength, false,
         [](const std::string& t, std::size_t) { return std::vector<std::string>{CellText(t)}; }},
        {"page pick short name", 3, false,
         [](const std::string& t, std::size_t) {
             BracketReportData d;
             d.RegionTeamNames[0][2] = t;
             PickRow picks{};
             picks[1] = 2;
             return std::vector<std::string>{PickShortName(d, picks, 1)};
         }},
    };
    for (const Output& o : outputs) {
        const std::size_t n = o.room;
        struct Case {
            std::string text, head, rest;
        } cases[] = {
            {Xs(n), Xs(n), ""},                              // plain, exactly at the room
            {Xs(n - 1) + kA, Xs(n - 1) + kA, ""},            // a reference as the last letter that fits
            {Xs(n) + kA, Xs(n), kA},                         // one letter over: the reference
            {Xs(n - 1) + kA + "y", Xs(n - 1) + kA, "y"},     // one letter over, after the reference
            {Xs(n - 2) + kA + kBe + kVe, Xs(n - 2) + kA + kBe, kVe},
        };
        for (const Case& c : cases) {
            std::vector<std::string> want{c.head};
            if (o.rest && !c.rest.empty()) want.push_back(c.rest);
            EXPECT_EQ(o.draw(c.text, n), want) << o.name << ": " << c.text;
        }
    }
}

// A cut that must fall before the first letter, and wrapped words made of
// references only: each line a run of whole letters.
TEST(StoredLetterCuts, WrapBreaksLongWordsOfReferencesBetweenLetters) {
    zbtest::FakeMeasurer m;
    const std::string word = kA + kBe + kVe + kA + kBe;
    EXPECT_EQ(WrapPaperText(m, PaperFont{}, word + " " + kVe, 200, true),
              (std::vector<std::string>{kA + kBe, kVe + kA, kBe, kVe}));
    zbtest::PaperFixture f;
    EXPECT_EQ(CutToWidth(f.vp, word, 50), "");
    EXPECT_EQ(CutToWidth(f.vp, word, 100), kA);
}

// Letter-a-line texts: the Player Summary's player headings and the region
// names, on paper and on the page. A reference is one line, in its place.
namespace {

// The Player Summary's paper headings of `ids` from y 3000: the first
// player's column, its texts and their y, and the cursor after the band.
struct PaperHeadings {
    std::vector<std::pair<std::string, std::int32_t>> first;
    long cursorY;
};
PaperHeadings PrintPaperHeadings(const std::vector<std::string>& ids) {
    zbtest::PaperFixture f;
    CutsSummaryIds data;
    data.ids = ids;
    f.paper.Data = &data;
    f.flags.CurrentReportCode = ReportCode::PlayerSummary;
    f.paper.StartPaperReport();
    f.paper.PaperBodyLeft = 1000;
    f.paper.PaperCursorY = 3000;
    f.paper.PrintPlayerSummaryHeadings();
    EXPECT_TRUE(f.port.boxes.empty()) << f.port.LastText();
    PaperHeadings out{{}, f.paper.PaperCursorY};
    for (const PaperOp& op : f.Texts(0))
        if (op.x1 == RoundTwips(f.paper.SummaryColumnX + f.paper.SummaryColumnWidth)) out.first.emplace_back(op.text, op.y1);
    return out;
}

}  // namespace

TEST(StoredLetterCuts, PlayerSummaryHeadingsOnPaperGoALetterALine) {
    const PaperHeadings h = PrintPaperHeadings({"x" + kA + "b  ", "ab"});
    // The band is as high as the longest ID in letters, and a line more.
    EXPECT_EQ(h.cursorY, 3000 + 200 * (3 + 1));
    EXPECT_EQ(h.first, (std::vector<std::pair<std::string, std::int32_t>>{{"X", 3000}, {kA, 3200}, {"B", 3400}}));
}

TEST(StoredLetterCuts, RegionNamesOnPaperGoALetterALineCentredOnTheirLetters) {
    zbtest::PaperRun r;
    r.pool = zbtest::BracketPool(64);
    r.pool.Report.PaperBracketStyle = "S";
    r.pool.Report.IncludeRegions = "Y";
    r.settings.PrefBracketDoesNotFit = "N";
    r.pool.Setup.RegionName[0] = kA + "s" + kBe;  // 15 places: exactly the field's room
    ASSERT_EQ(r.pool.Setup.RegionName[0].View(), kA + "s" + kBe);
    r.Print(ReportCode::PickSheet);
    ASSERT_TRUE(r.port.boxes.empty()) << r.port.LastText();
    const std::vector<PaperOp> ops = CutsTextOps(r.Doc());
    for (const PaperOp& op : ops) EXPECT_TRUE(ReferencesWhole(op.text)) << op.text;
    // The region's letters down its column, a line apart.
    const auto first = std::find_if(ops.begin(), ops.end(), [](const PaperOp& op) { return op.text == kA; });
    ASSERT_NE(first, ops.end());
    std::vector<PaperOp> letters;
    for (const PaperOp& op : ops)
        if (op.x1 == first->x1 && op.y1 >= first->y1 && op.y1 <= first->y1 + 600) letters.push_back(op);
    ASSERT_EQ(letters.size(), 3u);
    EXPECT_EQ(letters[1].text, "S");
    EXPECT_EQ(letters[2].text, kBe);
    EXPECT_EQ(letters[1].y1 - letters[0].y1, 200);
    EXPECT_EQ(letters[2].y1 - letters[1].y1, 200);
    // Three lines centred in the box: the same middle as "Wes", three plain letters.
    zbtest::PaperRun plain;
    plain.pool = r.pool;
    plain.pool.Setup.RegionName[0] = "Wes";
    plain.Print(ReportCode::PickSheet);
    ASSERT_NE(plain.Find(0, "W"), nullptr);
    EXPECT_EQ(letters[0].y1, plain.Find(0, "W")->y1);
}

// The HTML bracket's region cells and the Player Summary's heading row.
TEST(StoredLetterCuts, PageRegionNamesAndSummaryHeadingsGoALetterALine) {
    SetupRecord s;
    s.RegionName = {Text<15>(kA + kBe), Text<15>("West"), Text<15>(kA + "b" + kVe), Text<15>("")};
    struct Case {
        std::size_t region;
        std::string centred;
    } cases[] = {
        {0, " " + kA + kBe + " "},  // two of four letters: one blank each side
        {1, "West"},
        {2, kA + "b" + kVe + " "},  // a gap of one: none before
        {3, "    "},
    };
    EXPECT_EQ(LongestRegionNameLength(s), 4);
    for (const Case& c : cases)
        EXPECT_EQ(CenterRegionName(s, s.RegionName[c.region].View()), c.centred) << c.region;

    zbtest::DriverHarness h;
    h.pool = zbtest::BracketPool(16);
    h.pool.Report.IncludeRegions = "Y";
    h.pool.Setup.RegionName = s.RegionName;
    h.pool.Setup.RegionName[3] = "Mid";
    h.Print(ReportCode::TournamentResults);
    ASSERT_EQ(h.flags.CancelFlag, CancelState::Finished) << h.port.LastText();
    std::string page = zbtest::ReadPage(CutsOut(h.pool) / "tournamentresults.html");
    std::erase_if(page, [](char ch) { return ch == '\r' || ch == '\n'; });
    EXPECT_NE(page.find("nowrap> <br>" + kA + "<br>" + kBe + "<br><br>"), std::string::npos) << page;
    EXPECT_NE(page.find("nowrap>" + kA + "<br>B<br>" + kVe + "<br><br>"), std::string::npos) << page;

    zbtest::SizePlayers(h.pool, 2);
    h.pool.Players.PlayerIds[1] = "x" + kA;
    h.pool.Players.PlayerIds[2] = kBe + kVe + "z";
    h.Print(ReportCode::PlayerSummary);
    ASSERT_EQ(h.flags.CancelFlag, CancelState::Finished) << h.port.LastText();
    page = zbtest::ReadPage(CutsOut(h.pool) / "playersummary.html");
    EXPECT_NE(page.find("<th width=\"3%\">X<br>" + kA + "<br></th>"), std::string::npos) << page;
    EXPECT_NE(page.find("<th width=\"3%\">" + kBe + "<br>" + kVe + "<br>Z<br></th>"), std::string::npos) << page;
}

// Written a letter a line, every letter is upper-cased by the program's one
// rule: the code page's accented letters and those it lacks alike.
TEST(StoredLetterCuts, LettersWrittenALetterALineAreUpperCasedBeyondTheCodePageToo) {
    // l with stroke, omega, e acute, "ab": 15 places, a region name's room.
    const std::string name = "&#322;&#969;\xE9" "ab";
    const std::vector<std::string> printed = {"&#321;", "&#937;", "\xC9", "A", "B"};
    // Epsilon with tonos and the dotless i, whose upper case is the code
    // page's I; f with hook, whose capital is only a reference; y with
    // diaeresis; the sharp s and the micro sign keep themselves.
    const std::string id = name + "&#941;&#305;\x83\xFF\xDF\xB5";
    std::vector<std::string> idPrinted = printed;
    idPrinted.insert(idPrinted.end(), {"&#904;", "I", "&#401;", "\x9F", "\xDF", "\xB5"});

    {  // Player Summary headings on paper.
        std::vector<std::string> column;
        for (const auto& [text, y] : PrintPaperHeadings({id}).first) column.push_back(text);
        EXPECT_EQ(column, idPrinted);
    }
    {  // Region names on paper.
        zbtest::PaperRun r;
        r.pool = zbtest::BracketPool(64);
        r.pool.Report.PaperBracketStyle = "S";
        r.pool.Report.IncludeRegions = "Y";
        r.settings.PrefBracketDoesNotFit = "N";
        r.pool.Setup.RegionName[0] = name;
        ASSERT_EQ(r.pool.Setup.RegionName[0].View(), name);
        r.Print(ReportCode::PickSheet);
        ASSERT_TRUE(r.port.boxes.empty()) << r.port.LastText();
        const std::vector<PaperOp> ops = CutsTextOps(r.Doc());
        const auto first = std::find_if(ops.begin(), ops.end(), [&](const PaperOp& op) { return op.text == printed[0]; });
        ASSERT_NE(first, ops.end());
        std::vector<std::string> column;
        for (const PaperOp& op : ops)
            if (op.x1 == first->x1 && op.y1 >= first->y1 && op.y1 <= first->y1 + 1000) column.push_back(op.text);
        EXPECT_EQ(column, printed);
    }
    // Region names and Player Summary headings on the pages.
    zbtest::DriverHarness h;
    h.pool = zbtest::BracketPool(16);
    h.pool.Report.IncludeRegions = "Y";
    h.pool.Setup.RegionName = {Text<15>(name), Text<15>("West"), Text<15>("East"), Text<15>("Mid")};
    h.Print(ReportCode::TournamentResults);
    ASSERT_EQ(h.flags.CancelFlag, CancelState::Finished) << h.port.LastText();
    std::string lines;
    for (const std::string& letter : printed) lines += letter + "<br>";
    std::string page = zbtest::ReadPage(CutsOut(h.pool) / "tournamentresults.html");
    std::erase_if(page, [](char ch) { return ch == '\r' || ch == '\n'; });
    EXPECT_NE(page.find("nowrap>" + lines), std::string::npos) << page;

    zbtest::SizePlayers(h.pool, 1);
    h.pool.Players.PlayerIds[1] = id;
    h.Print(ReportCode::PlayerSummary);
    ASSERT_EQ(h.flags.CancelFlag, CancelState::Finished) << h.port.LastText();
    page = zbtest::ReadPage(CutsOut(h.pool) / "playersummary.html");
    lines.clear();
    for (const std::string& letter : idPrinted) lines += letter + "<br>";
    EXPECT_NE(page.find("<th width=\"3%\">" + lines + "</th>"), std::string::npos) << page;
}

// The browser shows each region letter on its own line, the reference as its letter.
TEST(StoredLetterCuts, ChromiumShowsRegionLettersWhole) {
    zbtest::DriverHarness h;
    h.pool = zbtest::BracketPool(16);
    h.pool.Report.IncludeRegions = "Y";
    h.pool.Setup.RegionName[0] = kA + "s" + kBe;
    h.Print(ReportCode::TournamentResults);
    ASSERT_EQ(h.flags.CancelFlag, CancelState::Finished) << h.port.LastText();
    const zbtest::DomResult r = zbtest::ChromiumDom(CutsOut(h.pool) / "tournamentresults.html");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(std::regex_search(r.dom, std::regex(StoredToUtf8(kA) + "<br>\\s*S<br>\\s*" + StoredToUtf8(kBe) + "<br>")))
        << r.dom;
}

// Measured as drawn: with Qt's metrics a reference takes its letter's room,
// so a Cyrillic team name is cut where its letters stop fitting, and the PDF
// shows whole letters.
TEST(StoredLetterCuts, RealFontsMeasureAReferenceAsItsLetterAndThePdfShowsIt) {
    QtTextMeasurer qt;
    PaperRecorder vp(qt);
    vp.SetFontName("Arial");
    vp.SetFontSize(10);
    const std::string name = kA + kBe + kVe + kA + kBe + kVe + kA + kBe + kVe;
    const QString letters = FromStored(name);
    for (int k = 1; k < letters.size(); ++k) {
        // A room just wide enough for k letters holds k letters, however many bytes they take.
        const double room = qt.TextWidth(PaperFont{"Arial", 10}, ToStored(letters.left(k))) + 0.5;
        EXPECT_EQ(CutToWidth(vp, name, room), StoredLettersHead(name, static_cast<std::size_t>(k))) << k;
    }

    zbtest::PaperRun r(&qt);
    r.pool = zbtest::BracketPool(64);
    r.pool.Report.PaperBracketStyle = "S";
    r.pool.Report.IncludeRegions = "Y";
    r.settings.PrefBracketDoesNotFit = "N";
    r.pool.Setup.RegionName[0] = kA + "s" + kBe;
    r.pool.Pairings.TeamName[0] = kA + kBe + "xxxxxx";  // 20 places: the field's room
    r.Print(ReportCode::PickSheet);
    ASSERT_TRUE(r.port.boxes.empty()) << r.port.LastText();
    for (const PaperOp& op : CutsTextOps(r.Doc())) EXPECT_TRUE(ReferencesWhole(op.text)) << op.text;
    const QString pdf = QString::fromStdString((zbtest::MakeTempDir("pdf") / "cuts.pdf").string());
    WritePdfFile(r.Doc(), pdf);
    const QString text = zbtest::PdfPageText(pdf, 1);
    // The region column is the page's leftmost: its letters open their lines,
    // between the lines of the first round's teams.
    QStringList firstWords;
    for (const QString& line : text.split('\n')) {
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        if (!words.isEmpty() && words.front().size() == 1) firstWords << words.front();
    }
    const QStringList region{FromStored(kA), "S", FromStored(kBe)};
    bool found = false;
    for (qsizetype i = 0; i + 3 <= firstWords.size(); ++i) found = found || firstWords.mid(i, 3) == region;
    EXPECT_TRUE(found) << text.toStdString();
    EXPECT_TRUE(text.contains(FromStored(kA + kBe + "xxxxxx").left(3))) << text.toStdString();
    EXPECT_FALSE(text.contains("&#")) << text.toStdString();
}
