// The PDF writer of our own against Qt's: the same document written both
// ways reads back the same in poppler (pages, sizes, fonts, text) and looks
// the same; its fonts hold only the glyphs drawn; a font it cannot embed
// sends the document through Qt's writer.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QIODevice>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <filesystem>

#include "model/Errors.h"
#include "platform/PaperQt.h"
#include "platform/PdfDocumentWriter.h"
#include "platform/StoredText.h"
#include "platform/TrueTypeSubset.h"
#include "reports/PaperOps.h"
#include "support/TestEnv.h"

using namespace zb;
using zbtest::ShapeOp;
using zbtest::TextOp;

namespace {

// The code stays -1 when a tool crashes, cannot be started or runs past its time, so one check for
// 0 covers all of these. The output is then read only for what the tool itself had to say.
struct PopplerRun {
    int code = -1;
    QString out, err;
};

// Runs one command-line tool to its end and collects both of its streams. The arguments go to the
// program as a list, with no shell between, so paths and patterns need no quoting.
PopplerRun Poppler(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    PopplerRun run;
    // A program that could not start also ends here, since there is nothing to wait for. The
    // caller gets code -1 and empty output, and leaving the scope ends a process that still runs.
    if (!p.waitForFinished(30000)) return run;
    // Qt defines the exit code only for a normal exit, so a crash is mapped to -1 instead of
    // whatever number is left there.
    run.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

// Every kind of drawing in four fonts (one struck through) on a Letter
// page, an A4 landscape page (a size of no whole points) and a page of
// every stored byte between letters: controls, tab, line breaks, the soft
// hyphen, quotes and the glyphs whose numbers PDF strings must escape.
ReportDocument DrawingSampler() {
    ReportDocument doc;
    doc.title = "Sampler \xE9\x80";
    doc.fonts = zbtest::FourFonts();
    // These are stored one-byte strings, not UTF-8: \xE9 alone is é. The empty text and the lone
    // space are there because a writer could easily treat them differently from ordinary text.
    const std::string texts[] = {"Team Caf\xE9", "AV To Wa Ty", "", " ", "(a) \\b\\ 'E' *F* y", "x\tx\t\ty"};
    for (int p = 0; p < 2; ++p) {
        PaperPage page;
        if (p == 1) {
            page.orientation = PaperOrientation::Landscape;
            // Twenty units make a point, so this page is 841.9 by 595.3 points. The first test
            // expects pdfinfo to give it as 842 by 595.
            page.width = 16838;
            page.height = 11906;
        }
        page.ops.push_back(TextOp(1440, 1000, 0, 2, "Heading of page " + std::to_string(p + 1)));
        for (int r = 0; r < 24; ++r) {
            // The last row starts at 1500 + 23 * 400 = 10700 and its rule lies at 11090, still
            // inside the landscape page's height of 11906.
            const std::int32_t y = 1500 + r * 400;
            // The corners come with the larger y first, so the writers must cope with a rectangle
            // given from either end.
            page.ops.push_back(ShapeOp(PaperOpKind::Fill, 1440, y + 380, 10800, y, r % 2 ? 0xE0F0FF : 0xFFFFFF, 1,
                                       PenStyle::Solid));
            page.ops.push_back(TextOp(1440, y, 0, 0, std::to_string(r + 1)));
            page.ops.push_back(TextOp(3000, y, 0xFF, r % 3, texts[r % 6]));
            page.ops.push_back(TextOp(7000, y, 0x00AA00, 3, "Tie " + std::to_string(r % 5)));
            // Thickness goes by r % 4 and style by r % 3, so twelve rows go through every pairing:
            // thickness 1 meets Dot on row 0, Dash on row 4 and Solid on row 8.
            page.ops.push_back(ShapeOp(PaperOpKind::Line, 1440, y + 390, 10800, y + 390, 0x808080,
                                       r % 4 == 0 ? 1 : 20,
                                       r % 3 == 0 ? PenStyle::Dot : r % 3 == 1 ? PenStyle::Dash : PenStyle::Solid));
        }
        // Both corners are swapped here, right before left and larger y before smaller.
        page.ops.push_back(ShapeOp(PaperOpKind::Rectangle, 10800, 11200, 1440, 1400, 0, 10, PenStyle::Solid));
        page.ops.push_back(
            ShapeOp(PaperOpKind::Rectangle, 8000, 2000, 10000, 3000, 0xFF0000, 30, PenStyle::Dash, 0x00FFFF));
        // With no pen only the fill can show, while the rectangle before it has both a dashed
        // border and a fill. Together they keep the two colours from being mixed up.
        page.ops.push_back(
            ShapeOp(PaperOpKind::Rectangle, 8000, 3100, 10000, 3300, 0xFF0000, 30, PenStyle::None, 0xFFFF00));
        page.ops.push_back(ShapeOp(PaperOpKind::Line, 1000, 11500, 5000, 11000, 0x0000FF, 40, PenStyle::Dot));
        page.ops.push_back(ShapeOp(PaperOpKind::Line, 1000, 11600, 5000, 11600, 0x0000FF, 40, PenStyle::None));
        doc.pages.push_back(std::move(page));
    }
    // This page must stay the last one: tests that want only the ordinary text remove it with
    // pop_back.
    PaperPage bytes;
    // Byte 0 is left out. The other 255 go on a grid of eight columns, the last one at x = 400 + 7
    // * 1400 = 10200 and y = 400 + 31 * 460 = 14660. As 4 divides 8, each column keeps a single
    // font.
    for (int b = 1; b < 256; ++b) {
        const char c = static_cast<char>(b);
        // The byte stands once between letters and then twice in a row, with a bar after it, so
        // that a control or space is never at the end of the text, where a reader might trim it
        // unnoticed.
        bytes.ops.push_back(TextOp(400 + (b % 8) * 1400, 400 + (b / 8) * 460, 0, b % 4,
                                   std::string("a") + c + "b" + c + c + "|"));
    }
    doc.pages.push_back(std::move(bytes));
    return doc;
}

// A font whose outlines are not TrueType: no 'glyf' table.
QByteArray WithoutGlyf(const QRawFont& font, const char* tag) {
    // The tag is a plain pointer, so it is wrapped before comparing; == on two pointers would
    // compare addresses and not letters.
    return std::string_view(tag) == "glyf" ? QByteArray() : ReadFontTable(font, tag);
}

// Writes one document twice into the same temporary directory. The second call hands over a reader
// without outlines, and that alone is what turns WritePdfFile to Qt's writer. The files stay on
// disk after the object is gone, and the tests use only their paths.
struct BothWriters {
    explicit BothWriters(const ReportDocument& doc) {
        const auto dir = zbtest::MakeTempDir("pdfwriter");
        direct = QString::fromStdString((dir / "direct.pdf").string());
        qt = QString::fromStdString((dir / "qt.pdf").string());
        WritePdfFile(doc, direct);
        WritePdfFile(doc, qt, WithoutGlyf);
    }
    QString direct, qt;
};

// What pdfinfo says of the file and its pages, less what differs between
// any two writes (dates, producer, file size).
QString InfoWithoutDates(const QString& pdf) {
    // Giving a page range makes pdfinfo list the size of each page and not just the first. A last
    // page beyond the end is cut to the real count.
    const PopplerRun run = Poppler("pdfinfo", {"-f", "1", "-l", "99", pdf});
    EXPECT_EQ(run.code, 0);
    // Poppler puts its complaints about a damaged file on the error stream and may still exit with
    // 0, so the stream is checked as well as the code.
    EXPECT_EQ(run.err.toStdString(), "");
    QStringList lines = run.out.split('\n');
    lines.removeIf([](const QString& line) {
        return line.startsWith("CreationDate") || line.startsWith("ModDate") || line.startsWith("Producer") ||
               line.startsWith("File size");
    });
    return lines.join('\n');
}

// pdffonts' rows without subset tags, the subset column and object
// numbers: Qt's writer names its subsets without a tag.
QString FontsWithoutTags(const QString& pdf) {
    const PopplerRun run = Poppler("pdffonts", {pdf});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    QStringList rows;
    for (QString line : run.out.split('\n')) {
        // The padding between columns is collapsed first, because the patterns below expect single
        // spaces.
        line = line.simplified();
        line.remove(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+")));
        // The object numbers must go before the next pattern, which looks for the three yes/no
        // columns at the end of the row. For example "ABCDEF+LiberationSans CID TrueType
        // Identity-H yes yes yes 8 0" ends up as "LiberationSans CID TrueType Identity-H yes yes".
        line.remove(QRegularExpression(QStringLiteral(" \\d+ \\d+$")));
        line.replace(QRegularExpression(QStringLiteral(" (yes|no) (yes|no) (yes|no)$")), QStringLiteral(" \\1 \\3"));
        rows << line;
    }
    return rows.join('\n');
}

// One page in grey at 72 dpi: width, height and pixels.
struct GreyPage {
    int width = 0, height = 0;
    QByteArray pixels;
};

// Failures are added with ADD_FAILURE because the ASSERT macros return without a value and cannot
// be used in a function that returns one. The caller then gets a page of size 0 by 0.
GreyPage RenderPage(const QString& pdf, int page) {
    QProcess p;
    // At 72 dpi one pixel is one point, so a Letter page comes out as 612 by 792. Without an
    // output name the image goes to standard output.
    p.start("pdftoppm", {"-r", "72", "-gray", "-f", QString::number(page), "-l", QString::number(page), pdf});
    GreyPage grey;
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm failed: " << p.readAllStandardError().toStdString();
        return grey;
    }
    const QByteArray pgm = p.readAllStandardOutput();
    // Only the first 40 bytes are searched, as the rest is binary. The pattern ends in exactly one
    // whitespace character: a "\s+" there would swallow leading pixels whose value happens to be
    // that of a space or line break.
    const auto m = QRegularExpression(QStringLiteral("^P5\\s+(\\d+)\\s+(\\d+)\\s+255\\s")).match(QString::fromLatin1(pgm.left(40)));
    if (!m.hasMatch()) {
        ADD_FAILURE() << "not a grey image";
        return grey;
    }
    grey.width = m.captured(1).toInt();
    grey.height = m.captured(2).toInt();
    // Latin-1 turns each byte into one character, so the match length is also the byte offset of
    // the pixels. The header "P5\n612 792\n255\n" gives 15.
    grey.pixels = pgm.mid(m.capturedLength());
    return grey;
}

}  // namespace

TEST(PaperPdfWriter, ReadsBackAsQtsOwnWriterWroteIt) {
    const ReportDocument doc = DrawingSampler();
    const BothWriters pdf(doc);
    EXPECT_EQ(InfoWithoutDates(pdf.direct), InfoWithoutDates(pdf.qt));
    // Equality alone would also hold if both files were wrong in the same way, so one size is
    // checked against a literal.
    EXPECT_TRUE(InfoWithoutDates(pdf.direct).contains(QRegularExpression("Page\\s+2 size:\\s+842 x 595")));
    EXPECT_EQ(FontsWithoutTags(pdf.direct), FontsWithoutTags(pdf.qt));
    // Raw mode gives the text in the order it was drawn and layout mode arranges it by position,
    // so the two together compare both the drawing order and the places.
    for (const char* mode : {"-raw", "-layout"}) {
        const PopplerRun direct = Poppler("pdftotext", {mode, "-enc", "UTF-8", pdf.direct, "-"});
        const PopplerRun qt = Poppler("pdftotext", {mode, "-enc", "UTF-8", pdf.qt, "-"});
        ASSERT_EQ(direct.code, 0);
        EXPECT_EQ(direct.err, "");  // a strict reader finds nothing to mend
        EXPECT_EQ(direct.out.toStdString(), qt.out.toStdString()) << mode;
    }
    // Parentheses and backslashes delimit and escape PDF strings, so this line would come back
    // changed if the direct writer left them unescaped.
    EXPECT_TRUE(Poppler("pdftotext", {"-raw", "-enc", "UTF-8", pdf.direct, "-"})
                    .out.contains(QString::fromUtf8("(a) \\b\\ 'E' *F* y")));
}

TEST(PaperPdfWriter, PagesLookAsQtsOwnWriterDrewThem) {
    const BothWriters pdf(DrawingSampler());
    for (int page = 1; page <= 3; ++page) {
        const GreyPage direct = RenderPage(pdf.direct, page);
        const GreyPage qt = RenderPage(pdf.qt, page);
        ASSERT_EQ(direct.width, qt.width);
        ASSERT_EQ(direct.height, qt.height);
        // The loop below indexes both images with one counter, so equal sizes must be certain
        // before it starts.
        ASSERT_EQ(direct.pixels.size(), qt.pixels.size());
        // Edges may shade a little differently; nothing may be missing, moved or recoloured.
        int differing = 0;
        for (qsizetype i = 0; i < direct.pixels.size(); ++i) {
            // The casts matter where char is signed: 0x7F against 0x80 would differ by 255 instead
            // of 1. The limit of 77 is about 30 percent of the full range from black to white.
            if (std::abs(static_cast<std::uint8_t>(direct.pixels[i]) - static_cast<std::uint8_t>(qt.pixels[i])) > 77) {
                ++differing;
            }
        }
        EXPECT_EQ(differing, 0) << "page " << page;
    }
}

TEST(PaperPdfWriter, FontWithoutTrueTypeOutlinesSendsTheDocumentThroughQtsWriter) {
    const BothWriters pdf(DrawingSampler());
    // The direct writer names no producer, so pdfinfo prints no such row and the lambda gives a
    // null string, which compares equal to "". For Qt's files it takes the first word, which
    // leaves out the version.
    auto producer = [](const QString& file) {
        const auto m = QRegularExpression(QStringLiteral("Producer:\\s+(\\S*)")).match(Poppler("pdfinfo", {file}).out);
        return m.hasMatch() ? m.captured(1) : QString();
    };
    EXPECT_EQ(producer(pdf.qt), "Qt");
    EXPECT_EQ(producer(pdf.direct), "");
    // DirectPdfBytes itself only reports that it cannot write the document; turning to Qt's writer
    // is left to WritePdfFile.
    EXPECT_FALSE(DirectPdfBytes(DrawingSampler(), WithoutGlyf).has_value());
    // A document without text needs no font and is written directly all the same.
    ReportDocument rules = DrawingSampler();
    // The four fonts stay listed in the document. Only the text operations go, so this shows that
    // a font counts when it is drawn with and not when it is merely named.
    for (PaperPage& page : rules.pages) std::erase_if(page.ops, [](const PaperOp& op) { return op.kind == PaperOpKind::Text; });
    EXPECT_TRUE(DirectPdfBytes(rules, WithoutGlyf).has_value());
}

namespace {

// The returned views point into the byte arrays in owned, so owned must outlive the tables and its
// entries must not be changed. Adding further entries is harmless, since a std::map never moves
// the ones it has. A table the font lacks becomes an empty view.
TrueTypeTables TablesOf(const QRawFont& font, std::map<std::string, QByteArray>& owned) {
    TrueTypeTables tables;
    // Tags are always four characters, which is why "cvt " ends in a space.
    for (const char* tag : {"head", "hhea", "maxp", "hmtx", "loca", "glyf", "cvt ", "fpgm", "prep", "post", "OS/2"}) {
        owned[tag] = font.fontTable(tag);
        tables[tag] = std::string_view(owned[tag].constData(), static_cast<std::size_t>(owned[tag].size()));
    }
    return tables;
}

// The table of a font file by its tag, empty when it has none.
std::string_view FileTable(const std::string& file, const char* tag) {
    const auto u16 = [&](std::size_t at) {
        return static_cast<std::size_t>((static_cast<std::uint8_t>(file[at]) << 8) | static_cast<std::uint8_t>(file[at + 1]));
    };
    for (std::size_t i = 0; i < u16(4); ++i) {
        // An sfnt file starts with 12 bytes that hold the table count at 4, followed by records of
        // 16 bytes: tag, checksum, offset, length. The third record is therefore at 12 + 16 * 2 =
        // 44, its offset at 52 and its length at 56.
        const std::size_t rec = 12 + 16 * i;
        if (file.compare(rec, 4, tag) == 0) {
            // The result is a view into the file's string and is valid only as long as that
            // string. Numbers are big-endian, so each 32-bit value is put together from two
            // halves, high half first.
            return std::string_view(file).substr((u16(rec + 8) << 16) | u16(rec + 10), (u16(rec + 12) << 16) | u16(rec + 14));
        }
    }
    return {};
}

// Which glyphs of a font file have outlines.
std::set<std::uint16_t> GlyphsWithOutlines(const std::string& file) {
    const std::string_view loca = FileTable(file, "loca");
    std::set<std::uint16_t> out;
    // Reads entries of four bytes, so the function suits only a file with long offsets.
    auto offset = [&](std::size_t g) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<std::uint8_t>(loca[g * 4 + k]);
        return v;
    };
    // The table has one entry more than there are glyphs, and a glyph without outlines starts
    // where the next one starts. Offsets 0, 60, 60, 200 mean that glyphs 0 and 2 have outlines.
    // Writing g + 1 on the left keeps an empty table from wrapping below zero.
    for (std::size_t g = 0; g + 1 < loca.size() / 4; ++g) {
        if (offset(g + 1) > offset(g)) out.insert(static_cast<std::uint16_t>(g));
    }
    return out;
}

}  // namespace

TEST(PaperPdfWriter, SubsetHoldsTheGlyphsDrawnAndTheirParts) {
    const QRawFont font = QRawFont::fromFont(PaperQFont(PaperFont{"Arial", 10, false, false, false}));
    std::map<std::string, QByteArray> owned;
    const TrueTypeTables tables = TablesOf(font, owned);
    const auto ids = font.glyphIndexesForString(QString::fromUtf8("A\u00E9"));  // é is built from e and an accent
    ASSERT_EQ(ids.size(), 2);
    const auto subset = SubsetTrueType(tables, {static_cast<std::uint16_t>(ids[0]), static_cast<std::uint16_t>(ids[1])});
    ASSERT_TRUE(subset.has_value());
    const std::set<std::uint16_t> kept = GlyphsWithOutlines(*subset);
    EXPECT_TRUE(kept.count(static_cast<std::uint16_t>(ids[0])));
    EXPECT_TRUE(kept.count(static_cast<std::uint16_t>(ids[1])));
    // Only two glyphs were asked for. The subset adds glyph 0, which a TrueType font uses for
    // unknown characters, and the parts that the composite é refers to, without which it would
    // draw nothing.
    EXPECT_EQ(kept.size(), 5u) << "notdef, A, e-acute and its two parts";
    EXPECT_LT(subset->size(), owned["glyf"].size() / 10);

    // In a written file: each face's program far smaller than the face.
    ReportDocument doc = DrawingSampler();
    // The page of all bytes would draw far more glyphs and make the subsets too large for the
    // limit below.
    doc.pages.pop_back();
    const auto bytes = DirectPdfBytes(doc);
    ASSERT_TRUE(bytes.has_value());
    const QString text = QString::fromLatin1(bytes->data(), static_cast<qsizetype>(bytes->size()));
    // Length1 is the size of a font program before compression, so it can be compared with the
    // size of the whole outline table.
    auto it = QRegularExpression(QStringLiteral("/Length1 (\\d+)")).globalMatch(text);
    int faces = 0;
    // The count goes up in the loop header, once for each match; without the check after the loop,
    // a file with no embedded font would pass.
    for (; it.hasNext(); ++faces) EXPECT_LT(it.next().captured(1).toInt(), owned["glyf"].size() / 8);
    EXPECT_EQ(faces, 4);
}

TEST(PaperPdfWriter, MalformedFontTablesAreRefused) {
    const QRawFont font = QRawFont::fromFont(PaperQFont(PaperFont{"Arial", 10, false, false, false}));
    std::map<std::string, QByteArray> owned;
    const TrueTypeTables good = TablesOf(font, owned);
    // value(0) gives 0 on an empty list, where indexing would run past the end.
    const auto a = static_cast<std::uint16_t>(font.glyphIndexesForString(QStringLiteral("A")).value(0));
    // The untouched tables must be accepted first, so that each refusal below can be put down to
    // the one thing changed.
    ASSERT_TRUE(SubsetTrueType(good, {a}).has_value());
    ASSERT_TRUE(ReadTrueTypeMetrics(good).has_value());

    // The cases hold views, so these two strings need names and must live as long as the table of
    // cases.
    const std::string shortGlyf(good.at("glyf").substr(0, 100));
    const std::string zeroes(64, '\0');
    struct Case {
        const char* what;
        const char* tag;
        std::string_view table;
        std::uint16_t glyph;
    };
    // Each case swaps one table and leaves the rest whole. The last one puts back the good head
    // table, so that nothing is wrong but the glyph number.
    const Case cases[] = {
        {"head cut short", "head", good.at("head").substr(0, 20), a},
        {"metrics cut short", "hmtx", good.at("hmtx").substr(0, 8), a},
        {"offsets past the outlines", "glyf", shortGlyf, a},
        {"offsets cut short", "loca", good.at("loca").substr(0, 10), a},
        {"no glyphs", "maxp", zeroes, a},
        {"no outlines", "glyf", {}, a},
        {"a glyph the font lacks", "head", good.at("head"), 65000},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the changes from piling up.
        TrueTypeTables tables = good;
        tables[c.tag] = c.table;
        EXPECT_FALSE(SubsetTrueType(tables, {c.glyph}).has_value()) << c.what;
    }
    TrueTypeTables noMetrics = good;
    // One full entry of this table takes four bytes, an advance and a side bearing, so two bytes
    // do not hold even the first.
    noMetrics["hmtx"] = good.at("hmtx").substr(0, 2);
    EXPECT_FALSE(ReadTrueTypeMetrics(noMetrics).has_value());
}

namespace {

// Liberation Sans made hostile: the glyph of "A" becomes a composite of
// hundreds of parts, and each part's offsets span all the outlines, so that
// the offsets go back and every part overlaps the others. Without a check
// each part would be copied whole into the subset.
struct CraftedFont {
    std::uint16_t composite = 0;
    QByteArray head, loca, glyf;

    CraftedFont() {
        const QRawFont font = QRawFont::fromFont(PaperQFont(PaperFont{"Arial", 10, false, false, false}));
        head = font.fontTable("head");
        const QByteArray original = font.fontTable("loca");
        glyf = font.fontTable("glyf");
        const QByteArray maxp = font.fontTable("maxp");
        const auto u16 = [](const QByteArray& t, std::uint32_t at) {
            return static_cast<std::uint32_t>((static_cast<std::uint8_t>(t[at]) << 8) | static_cast<std::uint8_t>(t[at + 1]));
        };
        // The field at byte 50 of head tells how offsets are stored. It must be read before the
        // end of the constructor, which overwrites it.
        const bool longOffsets = u16(head, 50) != 0;
        const std::uint32_t glyphs = u16(maxp, 4);
        std::vector<std::uint32_t> offsets(glyphs + 1);
        for (std::uint32_t g = 0; g <= glyphs; ++g) {
            // Short offsets are stored halved, so an entry of 0x0123 means byte 0x0246. There is
            // one entry more than there are glyphs, for the end of the last one.
            offsets[g] = longOffsets ? (u16(original, g * 4) << 16) | u16(original, g * 4 + 2) : 2 * u16(original, g * 2);
        }
        composite = static_cast<std::uint16_t>(font.glyphIndexesForString(QStringLiteral("A")).value(0));
        // Taken before the new glyph is appended, this is both the end of the real outlines and
        // the place where the new glyph will start.
        const auto outlines = static_cast<std::uint32_t>(glyf.size());

        const auto put16 = [](QByteArray& t, std::uint32_t v) {
            t.append(static_cast<char>(v >> 8));
            t.append(static_cast<char>(v & 0xFF));
        };
        QByteArray parts;
        // A contour count of -1 marks a composite. With the four 16-bit numbers of the box the
        // header comes to ten bytes.
        put16(parts, 0xFFFF);   // a composite glyph
        parts.append(8, '\0');  // its box
        std::vector<std::uint32_t> partGlyphs;
        // Each part claims the entries g and g + 1, so stepping by two keeps the parts from
        // overwriting each other. Starting at 2 leaves glyph 0 as it was.
        for (std::uint32_t g = 2; g + 1 < glyphs && partGlyphs.size() < 400; g += 2) {
            // Skips a part whose two entries would touch those of the composite. If the composite
            // were 37, both 36 and 38 would be left out, since they share entries 37 and 38 with
            // it.
            if (g + 1 < composite || g > composite + 1u) partGlyphs.push_back(g);
        }
        for (std::size_t i = 0; i < partGlyphs.size(); ++i) {
            // All parts but the last carry the flag for more to come. As the flag for 16-bit
            // arguments is not set, x and y take one byte each, and the single 16-bit zero below
            // covers both.
            put16(parts, (i + 1 < partGlyphs.size() ? 0x0020 : 0) | 0x0002);  // more parts; offsets as x, y
            put16(parts, partGlyphs[i]);
            put16(parts, 0);
            // The part now runs from 0 to the end of the real outlines. The glyph after it starts
            // at that end, and when the next part follows directly its own end is 0, so the
            // offsets go backwards.
            offsets[partGlyphs[i]] = 0;
            offsets[partGlyphs[i] + 1] = outlines;
        }
        offsets[composite] = outlines;
        offsets[composite + 1u] = outlines + static_cast<std::uint32_t>(parts.size());
        glyf += parts;
        for (const std::uint32_t offset : offsets) {
            put16(loca, offset >> 16);
            put16(loca, offset & 0xFFFF);
        }
        // The offsets above were written with four bytes each whatever the font used, so the
        // format field has to say so.
        head[50] = 0;
        head[51] = 1;  // long offsets
    }

    // Has the shape of a table reader: the three changed tables come from here and the others from
    // the font, so the glyph count and the metrics still fit.
    QByteArray Read(const QRawFont& font, const char* tag) const {
        const std::string_view t(tag);
        return t == "head" ? head : t == "loca" ? loca : t == "glyf" ? glyf : ReadFontTable(font, tag);
    }
};

}  // namespace

TEST(PaperPdfWriter, FontWhoseGlyphsOverlapIsRefusedAndTheDocumentGoesThroughQtsWriter) {
    const CraftedFont crafted;
    std::map<std::string, QByteArray> owned;
    // The raw font is a temporary, but its tables stay in owned. The loop then points three of the
    // views at the members of crafted, which must therefore live as long as the tables.
    TrueTypeTables tables = TablesOf(QRawFont::fromFont(PaperQFont(PaperFont{"Arial", 10, false, false, false})), owned);
    for (const auto& [tag, table] : {std::pair<const char*, const QByteArray*>{"head", &crafted.head},
                                     {"loca", &crafted.loca},
                                     {"glyf", &crafted.glyf}}) {
        tables[tag] = std::string_view(table->constData(), static_cast<std::size_t>(table->size()));
    }
    EXPECT_FALSE(SubsetTrueType(tables, {crafted.composite}).has_value());

    ReportDocument doc;
    doc.title = "Crafted";
    doc.fonts = {PaperFont{"Arial", 10, false, false, false}};
    PaperPage page;
    page.ops.push_back(TextOp(1440, 1440, 0, 0, "AAA"));  // only the crafted glyph
    doc.pages.push_back(std::move(page));
    // The lambda holds crafted by reference and may be called only while it exists. The installed
    // font itself is untouched; the changed bytes are seen only through this reader.
    const auto reader = [&crafted](const QRawFont& font, const char* tag) { return crafted.Read(font, tag); };
    EXPECT_FALSE(DirectPdfBytes(doc, reader).has_value());
    const QString pdf = QString::fromStdString((zbtest::MakeTempDir("pdfcrafted") / "crafted.pdf").string());
    WritePdfFile(doc, pdf, reader);
    EXPECT_TRUE(Poppler("pdfinfo", {pdf}).out.contains(QRegularExpression(QStringLiteral("Producer:\\s+Qt"))));
    EXPECT_EQ(Poppler("pdftotext", {"-enc", "UTF-8", pdf, "-"}).out.trimmed(), "AAA");
}

TEST(PaperPdfWriter, ANameWithLettersOutsideTheCodePagePrintsThoseLetters) {
    ReportDocument doc;
    doc.title = "Names";
    doc.fonts = {PaperFont{"Arial", 10, false, false, false}};
    PaperPage page;
    // The numbers are decimal: 1040 is U+0410 and 1041 is U+0411, the two Cyrillic letters
    // expected below. The third one has its ampersand written as a reference itself, so it must
    // not turn into a letter.
    page.ops.push_back(TextOp(1440, 1440, 0, 0, "Ivan &#1040;&#1041; &amp;#1040;"));
    doc.pages.push_back(std::move(page));
    EXPECT_FALSE(DirectPdfBytes(doc).has_value());
    const QString pdf = QString::fromStdString((zbtest::MakeTempDir("pdfnames") / "names.pdf").string());
    WritePdfFile(doc, pdf);
    // The stored reference prints as its letter; text that only looks like
    // one prints as typed.
    EXPECT_EQ(Poppler("pdftotext", {"-enc", "UTF-8", pdf, "-"}).out.trimmed(),
              QString::fromUtf8("Ivan \u0410\u0411 &amp;#1040;"));
}

namespace {

// One page of lines in one font.
ReportDocument LinesDocument(const PaperFont& font, std::initializer_list<std::string> lines) {
    ReportDocument doc;
    doc.title = "Lines";
    doc.fonts = {font};
    PaperPage page;
    std::int32_t y = 1440;
    for (const std::string& line : lines) {
        // An x of 1440 is 72 points, or one inch, which the kerning test counts on for its left
        // edge. Lines are 720 units apart, which is 36 points.
        page.ops.push_back(TextOp(1440, y, 0, 0, line));
        y += 720;
    }
    doc.pages.push_back(std::move(page));
    return doc;
}

// Despite the name, WritePdfFile picks the writer as usual, so a document whose font cannot be
// embedded ends up in Qt's writer here too. Callers that care check the producer.
QString WrittenDirectly(const ReportDocument& doc, const std::string& name) {
    const QString pdf = QString::fromStdString((zbtest::MakeTempDir("pdflines") / name).string());
    WritePdfFile(doc, pdf);
    return pdf;
}

// pdffonts' rows: each font's name and whether it is a subset.
std::map<QString, QString> SubsetOfFont(const QString& pdf) {
    std::map<QString, QString> fonts;
    const QStringList rows = Poppler("pdffonts", {pdf}).out.split('\n', Qt::SkipEmptyParts);
    // The first two rows are the headings and the line of dashes.
    for (qsizetype i = 2; i < rows.size(); ++i) {
        const QStringList cells = rows[i].simplified().split(' ');
        // The type "CID TrueType" splits into two cells, so the cells are name, two for the type,
        // encoding, embedded and then subset at 5. Fonts with equal names would share one entry in
        // the map.
        if (cells.size() >= 6) fonts[cells[0]] = cells[5];
    }
    return fonts;
}

}  // namespace

// A variable font's file holds the outlines of its default instance only,
// which any other instance does not draw with: every style of such a font
// goes through Qt's writer, which draws the instance.
TEST(PaperPdfWriter, AVariableFontInAnyStyleGoesThroughQtsWriterAndReadsBackAsDrawn) {
    // Added only for this test: the test fonts are the report fonts alone.
    const QString file = QStringLiteral("/usr/share/fonts/truetype/inter-vf/Inter.var.ttf");
    ASSERT_TRUE(QFileInfo::exists(file)) << "the variable font Inter is missing: install the Debian package fonts-inter-variable";
    // The destructor takes the font out again however the test ends, including the early return of
    // a failed ASSERT, so later tests do not find it.
    const struct AddedFont {
        int id;
        ~AddedFont() { QFontDatabase::removeApplicationFont(id); }
    } added{QFontDatabase::addApplicationFont(file)};
    ASSERT_NE(added.id, -1);
    const std::string line = "AVAW AY To Ta Te Ty W aLT Player 12";
    for (const PaperFont& font : {PaperFont{"Inter", 12, false, false, false}, PaperFont{"Inter", 12, true, false, false},
                                  PaperFont{"Inter", 10, false, true, false}, PaperFont{"Inter", 14, true, true, true}}) {
        const std::string what = std::string(font.bold ? "bold" : "regular") + (font.italic ? " italic" : "") +
                                 (font.strikethru ? " struck" : "");
        // Font matching may quietly give another family. The table fvar exists only in variable
        // fonts, so finding it shows that the test has the right one.
        ASSERT_FALSE(ReadFontTable(QRawFont::fromFont(PaperQFont(font)), "fvar").isEmpty()) << what << ": not the variable font";
        const ReportDocument doc = LinesDocument(font, {line, line});
        EXPECT_FALSE(DirectPdfBytes(doc).has_value()) << what;
        const QString pdf = WrittenDirectly(doc, "variable.pdf");
        EXPECT_TRUE(Poppler("pdfinfo", {pdf}).out.contains(QRegularExpression(QStringLiteral("Producer:\\s+Qt")))) << what;
        // Simplifying turns the line break between the two drawn lines into a single space, hence
        // the expected text.
        EXPECT_EQ(Poppler("pdftotext", {"-enc", "UTF-8", pdf, "-"}).out.simplified().toStdString(), line + " " + line)
            << what;
    }
}

TEST(PaperPdfWriter, SubsetsAreNamedWithATagMadeFromTheirGlyphs) {
    ReportDocument doc = DrawingSampler();
    doc.pages.pop_back();
    const std::map<QString, QString> fonts = SubsetOfFont(WrittenDirectly(doc, "a.pdf"));
    ASSERT_EQ(fonts.size(), 4u);
    // These bytes come from a separate write, so finding the names from the first file in them
    // already needs the tags to repeat.
    const QString file = QString::fromLatin1(DirectPdfBytes(doc).value());
    QString sans;
    for (const auto& [name, subset] : fonts) {
        EXPECT_TRUE(name.contains(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+\\S+$")))) << name.toStdString();
        EXPECT_EQ(subset, "yes") << name.toStdString();
        // The space after the name keeps it from matching as the start of a longer one, as
        // LiberationSans would in LiberationSans-Bold.
        EXPECT_EQ(file.count("/" + name + " "), 3) << "font, CID font and descriptor";
        if (name.mid(7) == "LiberationSans") sans = name;
    }
    // The same subsets on every write; another text, another tag.
    EXPECT_EQ(SubsetOfFont(WrittenDirectly(doc, "b.pdf")), fonts);
    const auto other = SubsetOfFont(WrittenDirectly(LinesDocument(PaperFont{"Arial", 10, false, false, false}, {"Other"}), "c.pdf"));
    ASSERT_EQ(other.size(), 1u);
    // Position 6 is the plus sign, so this compares the names without their tags, and the next
    // line then shows that the tags differ.
    EXPECT_EQ(other.begin()->first.mid(6), sans.mid(6));
    EXPECT_NE(other.begin()->first, sans);
}

namespace {

// The glyph-to-character entries of a PDF's ToUnicode maps, in hex.
std::map<QString, QString> ToUnicodeMap(const QByteArray& pdf) {
    std::map<QString, QString> map;
    const QString text = QString::fromLatin1(pdf);
    // The pattern depends on the exact way the direct writer lays out a stream's dictionary, so a
    // change of spacing or key order there has to be repeated here.
    auto streams = QRegularExpression(QStringLiteral("/Length (\\d+) /Filter /FlateDecode >>\nstream\n")).globalMatch(text);
    while (streams.hasNext()) {
        const auto m = streams.next();
        // The hint is a big-endian length, here 1 MiB. The count of 4 is needed because the text
        // starts with a zero byte, which would otherwise end it at once.
        QByteArray deflated("\x00\x10\x00\x00", 4);  // qUncompress's size hint
        // Through Latin-1, positions in the text are also positions in the bytes, so the
        // compressed data can be cut from the array itself.
        deflated += pdf.mid(m.capturedEnd(), m.captured(1).toInt());
        const QString inflated = QString::fromLatin1(qUncompress(deflated));
        if (!inflated.contains(QStringLiteral("beginbfchar"))) continue;
        auto entries = QRegularExpression(QStringLiteral("<([0-9A-F]{4})> <([0-9A-F]{4})>")).globalMatch(inflated);
        while (entries.hasNext()) {
            const auto e = entries.next();
            // Entries of all fonts go into one map keyed by glyph number, so the result is clear
            // only for a document with a single font.
            map[e.captured(1)] = e.captured(2);
        }
    }
    return map;
}

}  // namespace

TEST(PaperPdfWriter, TextReadsBackAsTheCharactersDrawnWithASpaceWhereASpaceWasDrawn) {
    // Carlito draws the space and the no-break space with one glyph.
    static const int carlitoId =
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf"));
    ASSERT_GE(carlitoId, 0) << "fonts-crosextra-carlito is not installed";
    const PaperFont font{"Carlito", 12, false, false, false};
    const QRawFont carlito = QRawFont::fromFont(PaperQFont(font));
    ASSERT_EQ(carlito.familyName(), "Carlito");
    // The test proves something only if both characters share a glyph, since the map can then name
    // just one of them.
    ASSERT_EQ(carlito.glyphIndexesForString(QStringLiteral(" ")), carlito.glyphIndexesForString(QString(QChar(0xA0))));
    const ReportDocument doc = LinesDocument(font, {"Smith\xA0Jones", "Ann Lee"});
    const QString pdf = WrittenDirectly(doc, "carlito.pdf");
    EXPECT_FALSE(Poppler("pdfinfo", {pdf}).out.contains(QStringLiteral("Producer:"))) << "not written directly";
    const PopplerRun text = Poppler("pdftotext", {"-raw", "-enc", "UTF-8", pdf, "-"});
    EXPECT_EQ(text.out.trimmed().toStdString(), "Smith Jones\nAnn Lee");
    // poppler breaks words at a no-break space as well; other readers keep
    // the words together, so the map itself must say space.
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::map<QString, QString> map = ToUnicodeMap(file.readAll());
    const auto glyph = [&](const char* c) {
        // Four upper-case hex digits match the keys of the map, so glyph 3 would be looked up as
        // "0003".
        return QStringLiteral("%1").arg(carlito.glyphIndexesForString(QString::fromLatin1(c)).value(0), 4, 16, QChar('0')).toUpper();
    };
    EXPECT_EQ(map.at(glyph(" ")), "0020");
    EXPECT_EQ(map.at(glyph("J")), "004A");
}

TEST(PaperPdfWriter, KerningHoldsAcrossASoftHyphen) {
    // Pairs that Liberation Sans kerns, each with a soft hyphen between.
    const std::string name = "A\xAD" "V\xAD" "A\xAD" "V\xAD" "A\xAD" "T\xAD" "o\xAD" "W\xAD" "A\xAD" "Y\xAD" "A";
    const PaperFont font{"Arial", 24, false, false, false};
    // The second line has the same letters without the hyphens, so both lines should end at the
    // same place.
    const BothWriters pdf(LinesDocument(font, {name, "AVAVAToWAYA"}));
    // The right edge of each line's text in points, as pdftotext -bbox finds it.
    auto rightEdges = [](const QString& file) {
        const PopplerRun run = Poppler("pdftotext", {"-bbox", file, "-"});
        std::vector<double> edges;
        auto it = QRegularExpression(QStringLiteral("xMax=\"([0-9.]+)\"")).globalMatch(run.out);
        while (it.hasNext()) edges.push_back(it.next().captured(1).toDouble());
        return edges;
    };
    const std::vector<double> direct = rightEdges(pdf.direct), qt = rightEdges(pdf.qt);
    ASSERT_EQ(direct.size(), 2u);
    ASSERT_EQ(qt.size(), 2u);
    const QFontMetricsF metrics(PaperQFont(font));
    // The text starts at 1440 / 20 = 72 points, and the font's advance is divided by 20 as well to
    // bring it from page units to points.
    const double measured = 72 + metrics.horizontalAdvance(FromStored(name)) / 20;
    for (std::size_t line = 0; line < 2; ++line) EXPECT_NEAR(direct[line], qt[line], 0.1) << "line " << line;
    EXPECT_NEAR(direct[0], measured, 0.1);
    EXPECT_NEAR(direct[0], direct[1], 0.1) << "the soft hyphens draw nothing";
}

TEST(PaperPdfWriter, AFullDiskIsReportedAsSuchAndLeavesNoFile) {
    // A filesystem of one page, mounted in a mount namespace of its own and
    // reached through that process's root.
    const auto dir = zbtest::MakeTempDir("pdffull");
    QProcess holder;
    // New user and mount namespaces allow the mount without being root. The directory reaches the
    // script as $0, and cat then keeps the process, and with it the mount, alive until its input
    // closes. Through exec the process number stays the same, which the path below depends on.
    holder.start("unshare", {"-Urm", "sh", "-c", "mount -t tmpfs -o size=4k tmpfs \"$0\" && echo mounted && exec cat",
                             QString::fromStdString(dir.string())});
    ASSERT_TRUE(holder.waitForStarted());
    while (!holder.canReadLine() && holder.state() == QProcess::Running) holder.waitForReadyRead(30000);
    if (!holder.readLine().startsWith("mounted")) {
        GTEST_SKIP() << "no user namespaces here: " << holder.readAllStandardError().toStdString();
    }
    // Seen from the test's own process the directory is still an ordinary one on the normal disk,
    // so it has to be reached through the holder's root.
    const std::filesystem::path full = "/proc/" + std::to_string(holder.processId()) + "/root" + dir.string();
    const ReportDocument doc = DrawingSampler();
    // The first reader leads to the direct writer and the second to Qt's, so both must report a
    // full disk in the same words.
    for (const FontTableReader& reader : {FontTableReader(ReadFontTable), FontTableReader(WithoutGlyf)}) {
        try {
            WritePdfFile(doc, QString::fromStdString((full / "report.pdf").string()), reader);
            ADD_FAILURE() << "written on a full disk";
        } catch (const std::exception& e) {
            EXPECT_EQ(FailureText("An error occurred trying to create the PDF document.", FailureOf(e)).StoredForm(),
                      "An error occurred trying to create the PDF document.\n\nError: 61/Disk full");
        }
        // Nothing may be left of the failed file, which also gives the second round an empty disk
        // to start with.
        EXPECT_TRUE(std::filesystem::is_empty(full));
    }
    // The end of its input makes cat exit, and the mount goes away with the last process of its
    // namespace.
    holder.closeWriteChannel();
    EXPECT_TRUE(holder.waitForFinished(30000));
}
