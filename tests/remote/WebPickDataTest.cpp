// The web pick data layout: its writer, the key numbering, the page carrier,
// the rebuilt e-mail and the one line reader with its size cap.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "WebPickFixtures.h"
#include "remote/WebPickData.h"
#include "model/WholeFile.h"

using namespace zb;
using namespace webpicktest;

// Checks the text layer under the web pick import, from the writers of the header and entry lines
// to the readers that turn a file, a saved page or a pasted e-mail back into that layout. The
// expected texts are spelled out in full, because the position of a line, a blank or a comma is
// part of the format. Most tests call free functions on strings; the ReadSourceLines tests at the
// end also need real files, a pipe and a device.
TEST(WebPickData, HeaderIsWrittenInTheWritersOrder) {
    const std::string text = WriteWebPickHeader(HeaderFor(16));
    const std::vector<std::string_view> lines = SplitLines(text);
    // The opening section line, 26 keys and the closing section line make 28. The line end after
    // the last one adds no empty line.
    ASSERT_EQ(lines.size(), 28u);
    EXPECT_EQ(lines.front(), "SECTION=HEADER");
    EXPECT_EQ(lines.back(), "SECTION=DATA");
    for (std::size_t i = 0; i < 26; ++i) {
        // The equals sign belongs to the comparison, so a longer key with the same beginning does
        // not pass.
        EXPECT_TRUE(lines[i + 1].starts_with(std::string(WebHeaderKeys()[i]) + "=")) << lines[i + 1];
    }
    EXPECT_EQ(lines[1], "TITLE=ZEMBROOK WEB WIZARD");
    EXPECT_EQ(lines[3], "POOLSIZE=16");
    EXPECT_EQ(lines[12], "PLAYERINFO1LAB=E-Mail");
    EXPECT_EQ(lines[27 - 1], "PLAYERINFO5REQ=N");
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);  // CR LF throughout
}

TEST(WebPickData, EntryLineKeepsEachValueOnItsLine) {
    WebEntryValues e = UpperEntry("Smith, John", 4);
    // CR and LF each become a blank, which gives the two blanks below. A break left in the comment
    // would split the entry over two lines. The commas in the name and the timestamp are written
    // as they are, without quotes.
    e.Comment = "line one\r\nline two";
    EXPECT_EQ(WriteWebEntryLine(e),
              "PLAYERID=Smith, John,PLAYERINFO1=info one,PLAYERINFO2=,PLAYERINFO3=,PLAYERINFO4=Y,PLAYERINFO5=N,"
              "G1=0,G2=32,G3=0,TIEBREAKER=140,PLAYERCOMMENT=line one  line two,TIMESTAMP=Mar 14, 2002 9:30 PM\r\n");
}

TEST(WebPickData, GameKeysAreNumberedFromOneForEveryPoolSize) {
    struct Case {
        int size, keys, firstGame;
    };
    // A pool has size - 1 keys, and key k is bracket game k + 64 - size. For 8 lines that makes 7
    // keys, from game 57 to game 63.
    for (const Case c : {Case{64, 63, 1}, Case{32, 31, 33}, Case{16, 15, 49}, Case{8, 7, 57}, Case{4, 3, 61},
                         Case{2, 1, 63}}) {
        EXPECT_EQ(GameKeyCount(c.size), c.keys) << c.size;
        EXPECT_EQ(BracketGameOfKey(1, c.size), c.firstGame) << c.size;
        EXPECT_EQ(BracketGameOfKey(c.keys, c.size), 63) << c.size;
    }
}

TEST(WebPickData, FirstLineTellsTheKindOfSource) {
    EXPECT_EQ(SourceKindOfFirstLine("SECTION=HEADER"), WebSourceKind::Data);
    EXPECT_EQ(SourceKindOfFirstLine("<html>"), WebSourceKind::Html);
    EXPECT_EQ(SourceKindOfFirstLine("<HTML>"), WebSourceKind::Html);
    // Apart from the two spellings of the HTML tag the comparison is exact: one blank, other case
    // or an attribute leaves the kind undetermined.
    EXPECT_EQ(SourceKindOfFirstLine("SECTION=HEADER "), WebSourceKind::Undetermined);
    EXPECT_EQ(SourceKindOfFirstLine("section=header"), WebSourceKind::Undetermined);
    EXPECT_EQ(SourceKindOfFirstLine("<HTML lang=en>"), WebSourceKind::Undetermined);
    EXPECT_TRUE(IsProcessedMarker("PROCESSED=Y"));
    EXPECT_TRUE(IsProcessedMarker("<!-- PROCESSED=Y -->"));
    EXPECT_FALSE(IsProcessedMarker("PROCESSED=N"));
    EXPECT_FALSE(IsProcessedMarker(" <!-- PROCESSED=Y -->"));
}

TEST(WebPickData, PageDataBlockIsDecodedAndEndsAtItsCloser) {
    // The opening comment is in small letters here and in capitals in the import tests; both are
    // found. Neither it nor the closing line belongs to the block, which leaves four lines.
    const std::string page =
        "<HTML>\r\n<!-- web pick data\r\nSECTION=HEADER\r\nTITLE=ZEMBROOK WEB WIZARD\r\nSECTION=DATA\r\n"
        "PLAYERID=Tom &amp; Jerry &lt;T&amp;J&gt; &amp;amp; &#8364;\r\nEND OF PICK DATA -->\r\n<BODY>&amp;</BODY>\r\n";
    const auto block = ReadPageDataBlock(page);
    ASSERT_TRUE(block);
    ASSERT_EQ(block->size(), 4u);
    // Entities are decoded once, so &amp;amp; ends as &amp; and is not reduced further. The
    // numeric entity stays as it is.
    EXPECT_EQ((*block)[3], "PLAYERID=Tom & Jerry <T&J> &amp; &#8364;");
    EXPECT_FALSE(ReadPageDataBlock("SECTION=HEADER\r\nTITLE=X\r\n"));
    // A page counts only if the data comment is its second line.
    EXPECT_FALSE(ReadPageDataBlock("<HTML>\r\n<HEAD>\r\n"));
}

// An e-mail as a mail program shows it: words around the keys, lines
// wrapped in the middle of values, blanks after values.
static std::string WebMailText(int size) {
    std::string mail = "Hello,\r\nhere is an entry.\r\n\r\nSECTION=HEADER\r\nTITLE=ZEMBROOK WEB WIZARD\r\nVERSION=2002  \r\n";
    for (int q = 1; q <= 4; ++q) mail += "QUADRANT" + std::to_string(q) + "=Reg" + std::to_string(q) + "\r\n";
    mail += "INCLUDETIES=Y\r\nPLAYERIDLAB=Name\r\n";
    for (int i = 1; i <= 5; ++i) {
        const std::string k = "PLAYERINFO" + std::to_string(i);
        mail += k + "LAB=Lab" + std::to_string(i) + "\r\n" + k + "INC=Y\r\n" + k + "REQ=N\r\n";
    }
    mail += "POOLSIZE=" + std::to_string(size) + "\r\nPOOLTYPE=3\r\nTEAMSIZE=" + std::to_string(size) + "\r\n";
    // The name is broken after "Jo", as the tie breaker is after "1" further down, to show that
    // the pieces are joined with nothing between them.
    mail += "SECTION=DATA\r\nPLAYERID=Smith, Jo\r\nhn\r\n";
    for (int i = 1; i <= 5; ++i) mail += "PLAYERINFO" + std::to_string(i) + "= lead\r\n";
    // The key number is turned into its bracket game first, so a pool of 4 gets the teams of games
    // 61, 62 and 63.
    for (int k = 1; k <= size - 1; ++k) mail += "G" + std::to_string(k) + "=" + std::to_string(UpperTeam(BracketGameOfKey(k, size))) + "\r\n";
    mail += "TIEBREAKER=1\r\n40\r\nPLAYERCOMMENT=Good luck   \r\nTIMESTAMP=now\r\n---\r\nThanks!\r\n";
    return mail;
}

TEST(NormalizeEmailedPicks, RebuildsTheLayoutFromAWrappedMail) {
    const std::string mail = WebMailText(4);
    // Blanks after a value are cut, as in VERSION and PLAYERCOMMENT, but the one before "lead"
    // stays. The entry becomes a single line that ends in a comma and has no line end.
    const std::string expected =
        "SECTION=HEADER\r\nTITLE=ZEMBROOK WEB WIZARD\r\nVERSION=2002\r\nQUADRANT1=Reg1\r\nQUADRANT2=Reg2\r\n"
        "QUADRANT3=Reg3\r\nQUADRANT4=Reg4\r\nINCLUDETIES=Y\r\nPLAYERIDLAB=Name\r\n"
        "PLAYERINFO1LAB=Lab1\r\nPLAYERINFO1INC=Y\r\nPLAYERINFO1REQ=N\r\nPLAYERINFO2LAB=Lab2\r\nPLAYERINFO2INC=Y\r\n"
        "PLAYERINFO2REQ=N\r\nPLAYERINFO3LAB=Lab3\r\nPLAYERINFO3INC=Y\r\nPLAYERINFO3REQ=N\r\nPLAYERINFO4LAB=Lab4\r\n"
        "PLAYERINFO4INC=Y\r\nPLAYERINFO4REQ=N\r\nPLAYERINFO5LAB=Lab5\r\nPLAYERINFO5INC=Y\r\nPLAYERINFO5REQ=N\r\n"
        "POOLSIZE=4\r\nPOOLTYPE=3\r\nTEAMSIZE=4\r\nSECTION=DATA\r\n"
        "PLAYERID=Smith, John,PLAYERINFO1= lead,PLAYERINFO2= lead,PLAYERINFO3= lead,PLAYERINFO4= lead,"
        "PLAYERINFO5= lead,G1=0,G2=32,G3=0,TIEBREAKER=140,PLAYERCOMMENT=Good luck,TIMESTAMP=now,";
    // The search starts at the section line, so the greeting above it is left out.
    EXPECT_EQ(NormalizeEmailedPicks(mail, mail.find("SECTION=HEADER"), 4), expected);

    // Two entries: the rebuild stops at the first "---".
    const std::string twice = mail + WebMailText(4);
    EXPECT_EQ(NormalizeEmailedPicks(twice, twice.find("SECTION=HEADER"), 4), expected);
}

TEST(NormalizeEmailedPicks, GameKeysFollowTheOpenPoolAndAGapCutsTheRest) {
    const std::string mail = WebMailText(16);
    const std::string rebuilt = NormalizeEmailedPicks(mail, mail.find("SECTION=HEADER"), 16);
    EXPECT_NE(rebuilt.find(",G15=0,TIEBREAKER=140,"), std::string::npos) << rebuilt;

    // Without PLAYERIDLAB the chain stalls: INCLUDETIES, the last key found
    // ahead of the gap, and everything after it are gone.
    std::string gap = mail;
    // 18 characters are the key, its value and the CR LF, so no empty line stays behind.
    gap.erase(gap.find("PLAYERIDLAB=Name\r\n"), 18);
    EXPECT_EQ(NormalizeEmailedPicks(gap, gap.find("SECTION=HEADER"), 16),
              "SECTION=HEADER\r\nTITLE=ZEMBROOK WEB WIZARD\r\nVERSION=2002\r\nQUADRANT1=Reg1\r\nQUADRANT2=Reg2\r\n"
              "QUADRANT3=Reg3\r\nQUADRANT4=Reg4\r\n");
}

TEST(ReadSourceLines, EitherLineEndGivesTheSameLines) {
    const auto dir = zbtest::MakeTempDir("lines");
    zbtest::WriteFile(dir / "crlf", "A=1\r\n\r\nB=2\r\nC=3");
    zbtest::WriteFile(dir / "lf", "A=1\n\nB=2\nC=3");
    const SourceRead crlf = ReadSourceLines(dir / "crlf");
    const SourceRead lf = ReadSourceLines(dir / "lf");
    ASSERT_FALSE(crlf.failure);
    // The empty second line counts, and so does the last line, which has no line end.
    ASSERT_EQ(crlf.LineCount(), 4u);
    ASSERT_EQ(lf.LineCount(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(crlf.Line(i), lf.Line(i));
    EXPECT_EQ(crlf.Line(3), "C=3");
}

TEST(ReadSourceLines, PipesDevicesAndOversizedFilesAreRefusedAtOnce) {
    const auto dir = zbtest::MakeTempDir("lines");
    const auto fifo = dir / "fifo";
    // Opening a pipe that nobody writes to would normally block, and /dev/zero never ends, so
    // reading either one would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const SourceRead pipe = ReadSourceLines(fifo);
    const SourceRead zero = ReadSourceLines("/dev/zero");
    ASSERT_TRUE(pipe.failure);
    EXPECT_TRUE(pipe.OpenFailed());
    ASSERT_TRUE(zero.failure);
    EXPECT_TRUE(zero.OpenFailed());

    zbtest::WriteFile(dir / "big", std::string(100, 'x'));
    // The cap is inclusive: 100 bytes pass with a cap of 100 and fail with 99. Too large is a
    // format error, which callers can tell from a file that did not open.
    const SourceRead big = ReadSourceLines(dir / "big", 99);
    ASSERT_TRUE(big.failure);
    EXPECT_EQ(big.failure->number, static_cast<int>(ErrorNumber::BadFormat));
    EXPECT_FALSE(big.OpenFailed());
    EXPECT_FALSE(ReadSourceLines(dir / "big", 100).failure);
}
