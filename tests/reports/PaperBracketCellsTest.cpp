// What the paper bracket draws where: the round names on the heading band,
// every text inside its cell (read back from the PDF with pdftotext -bbox),
// lines that stay solid on a small preview, and the family a blank or
// unknown font name draws in.
#include <QColor>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

#include "BracketFixture.h"
#include "PaperRunFixture.h"
#include "PdfTools.h"
#include "platform/PaperQt.h"

using namespace zb;

namespace {

// The round names of the heading band: the topmost row of texts that are
// round names, left to right.
std::vector<PaperOp> CellsTestHeadingNames(const Pool& pool, const ReportDocument& doc) {
    // Keeps the texts on the first page that equal a round name once its trailing blanks are cut.
    // A match must be whole, so a longer text that merely contains a round name is not taken.
    std::vector<PaperOp> names;
    for (const PaperOp& op : doc.pages.at(0).ops) {
        if (op.kind != PaperOpKind::Text) continue;
        for (const auto& n : pool.Setup.RoundName)
            if (op.text == n.RTrimmed()) names.push_back(op);
    }
    // Without this return, min_element would give the end of an empty list and the band's height
    // would be read from nothing.
    if (names.empty()) return names;
    const std::int32_t band =
        std::min_element(names.begin(), names.end(), [](auto& a, auto& b) { return a.y1 < b.y1; })->y1;
    // The same names can also stand lower on the page; only those at exactly the band's height are
    // headings.
    std::erase_if(names, [&](const PaperOp& op) { return op.y1 != band; });
    // Operations come in drawing order, which need not run from left to right as the expected
    // names do.
    std::sort(names.begin(), names.end(), [](auto& a, auto& b) { return a.x1 < b.x1; });
    return names;
}

}  // namespace

TEST(PaperBracketCells, RoundNamesStandOnTheHeadingBandOnePerPlayedRound) {
    struct Case {
        zb::ReportCode code;
        int size;
        const char* style;
        std::vector<std::string> names;
    };
    // Style S runs one way and ends in Champion: 16 teams play 4 rounds, which gives 5 names.
    // Style D runs from both sides to the Final in the middle without Champion, so the same 4
    // rounds give 2 x 4 - 1 = 7 names and 4 teams give 3.
    const std::vector<Case> cases = {
        {zb::ReportCode::PickSheet, 16, "S", {"Sweet 16", "Elite 8", "Final Four", "Final", "Champion"}},
        {zb::ReportCode::TournamentResults, 16, "D", {"Sweet 16", "Elite 8", "Final Four", "Final", "Final Four", "Elite 8", "Sweet 16"}},
        {zb::ReportCode::PickSheet, 64, "S", {"Round 1", "Round 2", "Sweet 16", "Elite 8", "Final Four", "Final", "Champion"}},
        {zb::ReportCode::TournamentResults, 4, "D", {"Final Four", "Final", "Final Four"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(zb::ReportCodeText(c.code)) + " " + std::to_string(c.size) + c.style);
        zbtest::PaperRun r;
        r.pool = zbtest::BracketPool(c.size);
        r.pool.Report.PaperBracketStyle = c.style;
        r.pool.Report.IncludeRegions = "Y";
        r.pool.Report.OrientationMode = "G";
        r.settings.PrefBracketDoesNotFit = "N";
        r.Print(c.code);
        ASSERT_EQ(r.flags.CancelFlag, CancelState::Finished) << r.port.LastText();

        const std::int32_t fore = PaperColor(r.pool.Report.HeadingForeColor, r.pool.Report.HeadingForeCustomColor);
        const std::int32_t back = PaperColor(r.pool.Report.HeadingBackColor, r.pool.Report.HeadingBackCustomColor);
        // If both colours were the same, the colour checks below could not tell heading text from
        // the band behind it.
        ASSERT_NE(fore, back);
        const auto names = CellsTestHeadingNames(r.pool, r.Doc());
        std::vector<std::string> texts;
        for (const PaperOp& n : names) texts.push_back(n.text);
        EXPECT_EQ(texts, c.names);

        const auto fills = r.Fills(0);
        // Starts below 0 so that the first name may begin at the very edge of the page.
        double lastRight = -1;
        for (const PaperOp& n : names) {
            // The run's measurer gives each character 100 twips, so "Final Four" with its 10
            // characters ends 1,000 twips to the right of x1.
            const double right = n.x1 + 100.0 * static_cast<double>(n.text.size());
            // Its own spot: no name begins before the one on its left ends.
            EXPECT_GE(n.x1, lastRight) << n.text;
            lastRight = right;
            EXPECT_EQ(n.color, fore) << n.text;
            // One fill in the heading's back colour must reach from the name's left to its right
            // end and hold its top edge. Two neighbouring fills that cover it only together do not
            // count.
            const bool onBand = std::any_of(fills.begin(), fills.end(), [&](const PaperOp& f) {
                return f.color == back && f.x1 <= n.x1 && right <= f.x2 && f.y1 <= n.y1 && n.y1 < f.y2;
            });
            EXPECT_TRUE(onBand) << n.text << " has no heading colour behind it";
        }
    }
}

namespace {

// One word as pdftotext reports it: its box in points, with y growing down the page, and its text.
struct CellsTestWord {
    double x1, y1, x2, y2;
    QString text;
};

// Gives the words of a single page, counted from 1, by passing the same number as first and last
// page. The dash sends the output to standard output instead of a file. The text is taken as it
// stands in that output, so an escaped character stays escaped.
std::vector<CellsTestWord> CellsTestWords(const QString& pdf, int page) {
    const QString html = zbtest::PdfTool(
        "pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    std::vector<CellsTestWord> words;
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    auto it = word.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), m.captured(5)});
    }
    return words;
}

}  // namespace

TEST(PaperBracketCells, PlayerPicksPdfWordsNeverOverlap) {
    // Long names, every pick made and the first two rounds decided, so the
    // round-2 picks carry their points beside the first-round labels.
    QtTextMeasurer qt;
    for (const char* style : {"D", "S"}) {
        SCOPED_TRACE(style);
        // The real Qt measurer lays out the page here, since the word boxes read back from the PDF
        // come from real fonts and the fake's fixed widths would not match them.
        zbtest::PaperRun r(&qt);
        r.pool = zbtest::BracketPool(64);
        for (std::size_t t = 0; t < 64; ++t)
            r.pool.Pairings.TeamName[t] = "Northwestern Polytechnic " + std::to_string(t + 1);
        r.pool.Setup.RoundName[2] = "The Regional Semifinals";
        zbtest::DecideRounds(r.pool, 2);
        zbtest::SizePlayers(r.pool, 1);
        auto& t = r.pool.Players;
        t.PlayerIds[1] = "Picker";
        t.PlayerPrintFlags.assign(t.Length(), Text<1>("Y"));
        // Games count from 1 in the picks and from 0 in the results, so game g takes its winner
        // from entry g - 1.
        for (std::size_t g = 1; g <= 63; ++g) t.PlayerPicks[1][g] = r.pool.Pairings.Result[g - 1];
        // The first two rounds of 64 teams have 32 + 16 = 48 games, so 49 to 63 are the later
        // rounds, and their picks are set to 0.
        for (std::size_t g = 49; g <= 63; ++g) t.PlayerPicks[1][g] = 0;
        r.pool.Report.PaperBracketStyle = style;
        r.pool.Report.IncludeRegions = "Y";
        r.pool.Report.CustomBracket = "N";
        r.pool.Report.DataSize = 9;
        // The font is fitted to the boxes (answered Yes), so two labels share a box.
        r.settings.PrefBracketDoesNotFit = "Y";
        // The answer has to be queued before Print, which asks the question while it runs.
        r.port.answers.push_back(kAnswerYes);
        r.Print(zb::ReportCode::PlayerPicks);
        ASSERT_EQ(r.flags.CancelFlag, CancelState::Finished) << r.port.LastText();

        const QString pdf = QString::fromStdString((zbtest::MakeTempDir("cells") / "picks.pdf").string());
        WritePdfFile(r.Doc(), pdf);
        const auto words = CellsTestWords(pdf, 1);
        // Too few words would also mean no collisions, so the test first makes sure that the page
        // was really read and, below, that picks with points are on it.
        ASSERT_GT(words.size(), 200u);
        ASSERT_TRUE(std::any_of(words.begin(), words.end(), [](auto& w) { return w.text.startsWith("(2"); }))
            << "no pick carries its points";
        // Boxes may touch; a quarter point of overlap is a collision.
        const double slack = 0.25;
        int collisions = 0;
        for (std::size_t i = 0; i < words.size(); ++i) {
            for (std::size_t j = i + 1; j < words.size(); ++j) {
                const auto& a = words[i];
                const auto& b = words[j];
                // Two boxes collide only if they share more than the slack both across and down.
                // If one word ends at 100.2 and the next begins at 100, then 100 is not below
                // 100.2 - 0.25 = 99.95, so they merely touch.
                const bool overlap = a.x1 < b.x2 - slack && b.x1 < a.x2 - slack && a.y1 < b.y2 - slack &&
                                     b.y1 < a.y2 - slack;
                // Each colliding pair is counted, since the count goes up before it is compared,
                // but only the first five are described, which keeps a badly laid out page from
                // flooding the log.
                if (overlap && ++collisions <= 5)
                    ADD_FAILURE() << "\"" << a.text.toStdString() << "\" at " << a.x1 << "," << a.y1 << " overlaps \""
                                  << b.text.toStdString() << "\" at " << b.x1 << "," << b.y1;
            }
        }
        EXPECT_EQ(collisions, 0);
    }
}

TEST(PaperBracketCells, PreviewDrawsThinLinesSolidInTheirColour) {
    ReportDocument doc;
    PaperPage page;
    const std::int32_t red = 0x0000FF;  // colour numbers are red + 256 x green + ...
    const struct {
        PaperOpKind kind;
        std::int32_t y, color;
    } shapes[] = {{PaperOpKind::Line, 3000, 0}, {PaperOpKind::Line, 6000, red}, {PaperOpKind::Rectangle, 9000, 0}};
    for (const auto& s : shapes) {
        PaperOp op;
        op.kind = s.kind;
        op.x1 = 1000;
        op.x2 = 11000;
        op.y1 = s.y;
        // A line has no height, while the rectangle is 2,000 twips tall. The check further down
        // looks at y1, which for the rectangle is its top edge.
        op.y2 = s.kind == PaperOpKind::Line ? s.y : s.y + 2000;
        op.color = s.color;
        // At 24 twips a pixel, a pen of 1 twip is a twenty-fourth of a pixel wide. Drawn at that
        // width with smoothing it would be a faint tint rather than its own colour.
        op.penWidth = 1;
        page.ops.push_back(op);
    }
    doc.pages.push_back(page);
    // A page at normal zoom: about 60 pixels to the inch, a line every 24 twips a pixel.
    for (const double scale : {60.0 / 1440, 100.0 / 1440}) {
        // 12,240 by 15,840 twips is 8.5 by 11 inches. At the smaller scale that is 510 by 660
        // pixels, and the added pixel makes up for the fraction the cast cuts off.
        QImage image(static_cast<int>(12240 * scale) + 1, static_cast<int>(15840 * scale) + 1, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so it has to be filled before anything is drawn or
        // compared.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(scale, scale);
        PaintPaperPage(painter, doc, doc.pages[0]);
        painter.end();
        // x 6,000 is the middle of shapes that run from 1,000 to 11,000, well away from their
        // ends.
        const int x = static_cast<int>(6000 * scale);
        for (const auto& s : shapes) {
            const QColor want = PaperQColor(s.color);
            bool solid = false;
            // Rounding may move a line by a pixel or so, therefore two rows on either side are
            // tried: y 3,000 at the smaller scale is looked for on rows 123 to 127. The colour
            // must match exactly, so a blended pixel does not pass.
            for (int dy = -2; dy <= 2 && !solid; ++dy)
                solid = image.pixelColor(x, static_cast<int>(s.y * scale) + dy) == want;
            EXPECT_TRUE(solid) << "no full-colour pixel on the line at y " << s.y << ", scale " << scale;
        }
    }
}

TEST(PaperBracketCells, BlankOrUnknownFontNameDrawsInTheDefaultFamily) {
    // QFontInfo tells which family the system really uses, not the one asked for, so these checks
    // depend on the Liberation fonts being installed.
    const QString standard = QFontInfo(PaperQFont(PaperFont{"Arial", 10})).family();
    EXPECT_EQ(standard, QStringLiteral("Liberation Sans"));
    for (const char* name : {"", "   ", "No Such Font 42"}) {
        // This line checks the name chosen for the font, the next one the family that Qt then
        // resolves it to.
        EXPECT_EQ(PaperFontFamily(name), QStringLiteral("Liberation Sans")) << '"' << name << '"';
        EXPECT_EQ(QFontInfo(PaperQFont(PaperFont{name, 10})).family(), standard) << '"' << name << '"';
    }
    EXPECT_EQ(PaperFontFamily("Times New Roman"), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(PaperFontFamily("Liberation Mono"), QStringLiteral("Liberation Mono"));
}

namespace {

// Measures as the fake does at 10 points and scales with the size, so that
// smaller type takes less room.
class CellsTestSizedMeasurer : public TextMeasurer {
public:
    // A character takes 10 twips for each point: 120 at 12 points, 100 at 10 and 60 at 6.
    double TextWidth(const PaperFont& font, std::string_view line) override {
        return 10.0 * font.size * static_cast<double>(line.size());
    }
    double LineHeight(const PaperFont& font) override { return 20.0 * font.size; }
};

// Finds texts on the first page that equal one of the wanted lines, in the order they were drawn.
// The callers rely on that order to pair an upper line with the one below it.
std::vector<PaperOp> CellsTestTextsAmong(const ReportDocument& doc, const std::vector<std::string>& wanted) {
    std::vector<PaperOp> out;
    for (const PaperOp& op : doc.pages.at(0).ops) {
        if (op.kind == PaperOpKind::Text && std::find(wanted.begin(), wanted.end(), op.text) != wanted.end())
            out.push_back(op);
    }
    return out;
}

}  // namespace

TEST(PaperBracketCells, PlayerNamesAndRoundNamesShowWholeInSmallerTypeOrOnTwoLines) {
    struct Case {
        const char* player;
        std::vector<std::string> lines;  // as drawn
        double points;                   // their size
    };
    // 2,000 twips for the name: 16 characters at 12 points, 33 at 6.
    const std::vector<Case> cases = {
        {"Kendall Haw", {"Kendall Haw"}, 12},
        {"Kendall Hawthorne", {"Kendall Hawthorne"}, 11.5},
        {"Kendall Hawthorne-Whitfield Jr", {"Kendall Hawthorne-Whitfield Jr"}, 6.5},
        {"Kendall Hawthorne-Whitfield of Springfield", {"Kendall Hawthorne-Whitfield of", "Springfield"}, 6},
        {"KendallHawthorneWhitfieldOfSpringfield", {"KendallHawthorneWhitfieldOfSpring", "field"}, 6},
    };
    // A name gets the largest half-point size that fits, down to 6. 17 characters need 2,040 twips
    // at 12 points but 1,955 at 11.5. 42 characters need 2,520 even at 6, so the name breaks at a
    // space. Without a space it breaks after 33 characters, which take 1,980 twips, as a 34th
    // would make 2,040.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        CellsTestSizedMeasurer measurer;
        zbtest::PaperRun r(&measurer);
        r.pool = zbtest::BracketPool(64);
        r.pool.Report.PaperBracketStyle = "D";
        r.pool.Report.CustomBracket = "Y";
        r.pool.Report.PlayerInfoPosD = 2000;
        r.pool.Report.PlayerDataSize = 12;
        r.pool.Report.DataSize = 10;
        r.pool.Report.Round3WidthD = 800;
        r.pool.Report.Round4WidthD = 800;
        r.pool.Setup.RoundName[2] = "Sweet 16";         // 800 twips at 10 points: fits as it is
        r.pool.Setup.RoundName[3] = "Regional Finals";  // 900 twips even at 6 points
        r.settings.PrefBracketDoesNotFit = "N";
        zbtest::SizePlayers(r.pool, 1);
        auto& t = r.pool.Players;
        t.PlayerIds[1] = c.player;
        t.PlayerPrintFlags.assign(t.Length(), Text<1>("Y"));
        r.Print(zb::ReportCode::PlayerPicks);
        ASSERT_EQ(r.flags.CancelFlag, CancelState::Finished) << r.port.LastText();
        const ReportDocument& doc = r.Doc();
        const PaperPage& page = doc.pages.at(0);
        const double right = page.width - doc.marginRight;

        auto name = CellsTestTextsAmong(doc, c.lines);
        // The same text may be drawn elsewhere on the page. The name's own lines are those that
        // start 2,000 twips, the PlayerInfoPosD set above, to the left of the right margin.
        std::erase_if(name, [&](const PaperOp& op) { return op.x1 != static_cast<std::int32_t>(right - 2000); });
        ASSERT_EQ(name.size(), c.lines.size());
        for (std::size_t i = 0; i < name.size(); ++i) {
            const PaperFont& font = doc.fonts.at(static_cast<std::size_t>(name[i].font));
            EXPECT_EQ(name[i].text, c.lines[i]);
            EXPECT_DOUBLE_EQ(font.size, c.points);
            // The extra twip allows for positions that are rounded to whole twips.
            EXPECT_LE(name[i].x1 + measurer.TextWidth(font, name[i].text), right + 1);
            if (i > 0) {
                EXPECT_EQ(name[i].y1 - name[i - 1].y1, static_cast<std::int32_t>(measurer.LineHeight(font)));
            }
        }

        // The band: "Sweet 16" as it is, "Regional Finals" on two 6-point lines inside a band that holds them.
        const auto sweet = CellsTestTextsAmong(doc, {"Sweet 16"});
        ASSERT_FALSE(sweet.empty());
        EXPECT_DOUBLE_EQ(doc.fonts.at(static_cast<std::size_t>(sweet[0].font)).size, 10);
        const auto regional = CellsTestTextsAmong(doc, {"Regional", "Finals"});
        // Style D shows each round on both sides, so the two lines of this name are drawn twice.
        // The loop takes them in pairs and needs "Finals" to be drawn right after its "Regional".
        ASSERT_EQ(regional.size(), 4u);  // both halves
        const auto fills = r.Fills(0);
        for (std::size_t i = 0; i < regional.size(); i += 2) {
            EXPECT_EQ(regional[i].text, "Regional");
            EXPECT_EQ(regional[i + 1].text, "Finals");
            // One line at 6 points is 20 x 6 = 120 twips high, so the second starts exactly where
            // the first ends.
            EXPECT_EQ(regional[i + 1].y1 - regional[i].y1, 120);
            EXPECT_DOUBLE_EQ(doc.fonts.at(static_cast<std::size_t>(regional[i].font)).size, 6);
            // The cell is known by its width of exactly 800 twips, the round's column. It must
            // begin above the first line and reach down to the end of the second, 120 twips below
            // that line's top.
            const bool inside = std::any_of(fills.begin(), fills.end(), [&](const PaperOp& f) {
                return f.x1 <= regional[i].x1 && regional[i].x1 + 360 <= f.x2 && f.x2 - f.x1 == 800 &&
                       f.y1 <= regional[i].y1 && regional[i + 1].y1 + 120 <= f.y2;
            });
            EXPECT_TRUE(inside) << "the two lines stand outside their cell";
        }
    }
}
