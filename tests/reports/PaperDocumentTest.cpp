// The recording surface and the saved report document (".zbd").
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "model/Errors.h"
#include "reports/framework/PaperRecorder.h"
#include "reports/framework/ReportDocument.h"
#include "reports/PaperFixture.h"
#include "support/TestEnv.h"

using namespace zb;

// Draws on a recorder and checks the operations it collects, then encodes, saves and reloads a
// document and feeds the reader damaged bytes. The recorder tests rely on fixed measures of 100
// twips a letter and 200 a line, so an expected coordinate is a small sum. The file tests share
// one sample document: it has to survive a round trip unchanged, and its encoded bytes are the
// material from which most of the refused files are cut, extended or altered.
TEST(PaperRecorder, WrapsAtLineFeedsAndWithWordWrapBetweenWords) {
    zbtest::FakeMeasurer m;
    const PaperFont font;
    // At 100 twips a letter, "one two" takes 700 of 800 while the whole text would take 1300, so
    // the break falls before "three". A word wider than the box is cut: ten letters at 400 give
    // pieces of four, four and two. Blanks at a break are dropped, a carriage return with its line
    // feed is one break, and empty text still yields one empty line.
    struct Case {
        std::string text;
        double width;
        bool wrap;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", 2000, true, {"one two three"}},
        {"one two three", 800, true, {"one two", "three"}},
        {"one two three", 800, false, {"one two three"}},
        {"a\r\nb\n\nc", 800, false, {"a", "b", "", "c"}},
        {"abcdefghij", 400, true, {"abcd", "efgh", "ij"}},
        {"one   two", 500, true, {"one", "two"}},
        {"", 500, true, {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WrapPaperText(m, font, c.text, c.width, c.wrap), c.lines) << c.text << " / " << c.width;
    }
}

TEST(PaperRecorder, TextBoxAlignsMeasuresAndShades) {
    zbtest::FakeMeasurer m;
    PaperRecorder vp(m);
    vp.StartDoc();
    vp.SetFillColor(0x00FF00);
    vp.SetTextAlign(PaperAlign::Right);
    // A height of 0 lets the box grow to its text: two lines of 200 give 400, so the shading runs
    // from 500 to 900.
    EXPECT_EQ(vp.TextBox("ab\ncd", 1000, 500, 1000, 0, false, false, true), 400);
    vp.SetTextAlign(PaperAlign::Center);
    vp.TextBox("ab", 1000, 900, 1000, 300, false, false, false);
    // "a b" fills the 300 exactly, which leaves "c d" for a second line. The count of four
    // operations below shows that measuring recorded nothing.
    EXPECT_EQ(vp.TextBox("a b c d", 0, 0, 300, 0, true, true, false), 400);  // measure only
    const auto& ops = vp.DocumentInProgress().pages[0].ops;
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0].kind, PaperOpKind::Fill);
    EXPECT_EQ(ops[0].y2, 900);
    EXPECT_EQ(ops[0].color, 0x00FF00);
    // Right aligned, 200 twips of text end at 2000 and start at 1800; centred, the 800 left over
    // is halved, giving 1400.
    EXPECT_EQ(ops[1].x1, 1800);
    EXPECT_EQ(ops[2].y1, 700);
    EXPECT_EQ(ops[3].x1, 1400);
}

TEST(PaperRecorder, OrientationAppliesPerPageAndDrawingWithoutADocumentIsAnError) {
    zbtest::FakeMeasurer m;
    PaperRecorder vp(m);
    int reported = 0;
    vp.OnError = [&](int code, const std::string&) { reported = code; };
    vp.PrintText("lost");
    EXPECT_EQ(vp.ErrorCode(), kPaperNoDocument);
    EXPECT_EQ(reported, kPaperNoDocument);
    vp.StartDoc();
    EXPECT_EQ(vp.ErrorCode(), 0);
    vp.SetOrientation(PaperOrientation::Landscape);
    // A new orientation waits for the next page: the page already open stays portrait, and the
    // second one gets the long side of Letter paper, 11 inches of 1440 twips, as its width.
    vp.NewPage();
    vp.EndDoc();
    ASSERT_EQ(vp.Document().pages.size(), 2u);
    EXPECT_EQ(vp.Document().pages[0].orientation, PaperOrientation::Portrait);
    EXPECT_EQ(vp.Document().pages[1].orientation, PaperOrientation::Landscape);
    EXPECT_EQ(vp.Document().pages[1].width, 15840);
}

namespace {

// Mixes text, a line, a rectangle, shading, several font attributes and both orientations, so that
// a field lost in saving shows up as an unequal document.
ReportDocument SampleDocument() {
    zbtest::FakeMeasurer m;
    PaperRecorder vp(m);
    vp.SetDocumentTitle("Tournament Rules");
    vp.StartDoc();
    vp.SetFontName("Times New Roman");
    vp.SetFontSize(12.5);
    vp.SetFontBold(true);
    vp.SetTextColor(0x0000FF);
    vp.SetCurrentX(1440);
    vp.SetCurrentY(1440);
    vp.PrintText("Caf\xe9 rules");  // stored text, Windows-1252
    vp.SetPenWidth(15);
    vp.SetPenStyle(PenStyle::Dash);
    vp.DrawLine(1440, 2000, 10800, 2000);
    vp.SetFillStyle(FillStyle::Solid);
    vp.DrawRectangle(100, 200, 300, 400);
    vp.SetOrientation(PaperOrientation::Landscape);
    vp.NewPage();
    vp.TextBox("shaded", 0, 0, 1000, 0, false, false, true);
    vp.SetFontStrikethru(true);
    vp.PrintText("struck pick");
    vp.EndDoc();
    return vp.Document();
}

}  // namespace

TEST(ReportDocumentFile, SavedAndLoadedIsTheSameDocument) {
    const ReportDocument doc = SampleDocument();
    const auto path = zbtest::MakeTempDir("zbd") / "rules.zbd";
    SaveReportDocument(doc, path);
    EXPECT_EQ(LoadReportDocument(path), doc);
}

// A large file is judged by its head: one that is no report file, or whose
// length does not match its size, is refused before the rest is read, and
// one whose payload ends before the file does is refused at that point.
TEST(ReportDocumentFile, LargeFilesAreRefusedWithoutBeingReadWhole) {
    constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
    const std::string good = EncodeReportDocument(SampleDocument());
    const std::string head = good.substr(0, 14);  // magic, version, payload length
    std::string claimsAll = head;                 // its length: the whole file less head and checksum
    const std::uint32_t length = static_cast<std::uint32_t>(kGiB - 14 - 4);
    // The payload length sits in bytes 10 to 13, lowest byte first. Set to the file size less 18,
    // it agrees with the size, so the head alone gives no reason to refuse the file.
    for (int i = 0; i < 4; ++i) claimsAll[10 + static_cast<std::size_t>(i)] = static_cast<char>(length >> (8 * i));
    struct Case {
        const char* name;
        std::string start;  // the file's first bytes; the rest is a hole
        std::string why;
        std::uint64_t mostRead;
    } cases[] = {
        {"zeros", "", "not a report file", 14},
        {"a small report's head", head, "extra bytes", 14},
        {"a head claiming the whole file", claimsAll, "extra bytes", 14 + 64 * 1024},
    };
    const auto dir = zbtest::MakeTempDir("zbdsparse");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir / "big.zbd";
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << c.start;
        }
        // Growing the file fills it with zero bytes, so the first case has no magic at its start
        // and the third has a payload of zeros after a believable head.
        std::filesystem::resize_file(path, kGiB);
        ReportFileSource in(path);
        try {
            ReadReportDocument(in);
            ADD_FAILURE() << "accepted";
        } catch (const ZbError& e) {
            EXPECT_EQ(e.Number(), static_cast<int>(ErrorNumber::BadFormat));
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
        EXPECT_LE(in.BytesRead(), c.mostRead);
        EXPECT_THROW(LoadReportDocument(path), ZbError);
    }
}

TEST(ReportDocumentFile, DamagedForeignOrNewerFilesAreRefused) {
    const std::string good = EncodeReportDocument(SampleDocument());
    std::vector<std::pair<std::string, std::string>> bad = {
        {"empty", ""},
        {"foreign", "%PDF-1.4 not a report"},
        {"truncated", good.substr(0, good.size() - 7)},
        {"cut in the head", good.substr(0, 10)},
        {"extra bytes", good + "x"},
    };
    std::string flipped = good;
    // One changed bit leaves the size and the stated length in agreement, so the refusal has to
    // come from the contents.
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x40);
    bad.emplace_back("flipped byte", flipped);
    std::string newer = good;
    // The version follows the eight bytes of magic, and this is its low byte.
    newer[8] = 3;
    bad.emplace_back("newer version", newer);
    for (const auto& [name, bytes] : bad) {
        try {
            DecodeReportDocument(bytes);
            ADD_FAILURE() << name << " was accepted";
        } catch (const ZbError& e) {
            EXPECT_EQ(e.Number(), static_cast<int>(ErrorNumber::BadFormat)) << name;
        }
    }
}
