/*
 * Writes small report pages to disk through HtmlFrame, reads them back as bytes and checks the
 * markup around the report body: body tag, As-of line, custom header and footer files, and credit
 * line. Page.Write takes a page through the whole sequence, and the tests set pool fields before
 * calling it, then look for exact text in the result or for message boxes in the fake port. The
 * last test instead keeps one frame across several pages, to see when its style rules are rebuilt.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "ReportsFixture.h"
#include "model/ColorTable.h"
#include "reports/framework/HtmlFrame.h"
#include "reports/writers/PageFooter.h"
#include "model/WholeFile.h"
#include "support/StoredPathBytes.h"

using namespace zb;
namespace fs = std::filesystem;

namespace {

// Each Page has its own pool and port, so boxes raised by one case never count in another. The
// port must stay declared before messages, which is initialised from it.
struct Page {
    Pool pool = zbtest::ReportPool();
    ReportRun run;
    RunFlags flags;
    zbtest::FakeMessagePort port;
    Messages messages{port};

    // The whole page of `code` with one heading column and no rows.
    std::string Write(zb::ReportCode code) {
        fs::create_directories(zbtest::BytesOf(pool.Setup.OutputFolder.Path()));
        run.WorkingReportTitle = "Current Standings";
        flags.CurrentReportCode = code;
        HtmlFrame frame(pool, run, flags, messages);
        // A fixed date keeps the expected As-of line the same on whatever day the test runs.
        frame.Today = "12/14/2026";
        ReportPage page;
        page.Code = code;
        page.Columns = {{1, "Player", "100"}};
        // The order matters: the file is opened before anything is written, the footer follows the
        // header, and FinishPages comes before the bytes are read back from disk.
        frame.OpenReportHtmlFile("page.html");
        frame.WriteHtmlReportHeader(code, &page);
        WriteHtmlFooter(frame, code);
        frame.FinishPages();
        return ReadWholeFile(zb::PathFromStored(pool.Setup.OutputFolder.Path()) / "page.html").bytes;
    }
};

// A plain substring search. Callers put \r\n at the ends of the needle where the text has to start
// or finish a line.
bool Has(const std::string& page, const std::string& line) { return page.find(line) != std::string::npos; }

}  // namespace

TEST(HtmlFrame, BodyTagAndAsOfLine) {
    Page bare;
    bare.pool.Report.BodyBackgroundColor = kColorDefault;
    bare.pool.Report.BackgroundImage.Clear();
    const std::string p = bare.Write(zb::ReportCode::Standings);
    EXPECT_TRUE(Has(p, "\r\n<body><table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"100%\"><tr><td>\r\n"));
    EXPECT_TRUE(Has(p, "\r\n<br><span class=\"asoftitle\">As of 12/14/2026 (Tournament Not Started)</span>\r\n"));

    Page coloured;
    coloured.pool.Report.BodyBackgroundColor = kColorCustom;
    // The low byte is red: 0x00FFFF has red FF, green FF and blue 00, so the page shows #FFFF00.
    coloured.pool.Report.BodyBackgroundCustomColor = 0x00FFFF;  // yellow
    coloured.pool.Report.BackgroundImage = zbtest::StoredPathOfBytes("paper \"old\".gif");
    coloured.pool.Report.LineOn = "N";
    coloured.pool.Setup.ContactName = "";
    coloured.pool.Report.FooterStyle = "N";
    const std::string q = coloured.Write(zb::ReportCode::PlayerListing);
    EXPECT_TRUE(Has(q, "\r\n<body bgcolor=\"#FFFF00\" background=\"paper &quot;old&quot;.gif\"><table "));
    // The needle includes the quote and bracket that close the span's tag, so a mere mention of
    // the class name does not match.
    EXPECT_FALSE(Has(q, "asoftitle\">"));
    EXPECT_TRUE(Has(q, "</table>\r\n<br>\r\n<span class=\"footer\"></span>\r\n</td></tr></table></body>\r\n</html>\r\n"));
}

TEST(HtmlFrame, CustomHeaderAndFooterFiles) {
    const fs::path dir = zbtest::MakeTempDir("custom");
    // The spaces after the div and the bare \n after the rule are deliberate: both lines are
    // expected back without trailing blanks and ending in \r\n.
    std::ofstream(dir / "head.html") << "<div id=\"top\">Our pool</div>   \r\n<hr>\n";
    std::ofstream(dir / "foot.html") << "<p>Bye</p>";

    Page found;
    found.pool.Report.HeaderHtmlFile = zb::StoredFromPath((dir / "head.html"));
    found.pool.Report.FooterHtmlFile = zb::StoredFromPath((dir / "foot.html"));
    const std::string p = found.Write(zb::ReportCode::TournamentRules);
    EXPECT_TRUE(found.port.boxes.empty()) << found.port.LastText();
    EXPECT_TRUE(Has(p, "</head>\r\n<div id=\"top\">Our pool</div>\r\n<hr>\r\n<body>"));
    // The footer file had no line end of its own, yet \r\n must follow it.
    EXPECT_TRUE(Has(p, "</body>\r\n<p>Bye</p>\r\n</html>\r\n"));

    Page missing;
    missing.pool.Report.HeaderHtmlFile = zb::StoredFromPath((dir / "gone.html"));
    const std::string q = missing.Write(zb::ReportCode::TournamentRules);
    ASSERT_EQ(missing.port.boxes.size(), 1u);
    EXPECT_EQ(missing.port.boxes[0].text, "Your custom HTML header file could not be found.\n\n" +
                                              (dir / "gone.html").string() +
                                              "\n\nThe report will not include your custom HTML header.");
    EXPECT_TRUE(Has(q, "</html>\r\n"));  // the page goes on without it

    // A folder exists, so this takes the error path and not the "could not be found" one. The
    // match is on the start of the text alone, because what follows "Error: " depends on the
    // system.
    Page folder;
    folder.pool.Report.FooterHtmlFile = zb::StoredFromPath(dir);  // not a regular file
    folder.Write(zb::ReportCode::TournamentRules);
    ASSERT_EQ(folder.port.boxes.size(), 1u);
    EXPECT_EQ(folder.port.boxes[0].text.rfind("An error occurred trying to include your custom HTML footer file and "
                                              "will not be included in the report.\n\nError: ",
                                              0),
              0u);
    // A footer that can't be read must not cancel the run.
    EXPECT_EQ(folder.flags.CancelFlag, zb::CancelState::Running);
}

TEST(HtmlFrame, CreditLine) {
    Pool pool = zbtest::ReportPool();
    pool.Report.FooterStyle = "D";
    pool.Setup.ContactName = "Pat";
    pool.Setup.ContactEmail = "";
    EXPECT_EQ(GetFooterCredit(pool, false, "http://site.invalid/"),
              "Powered by Pat using <a href=http://site.invalid/>Zembrook 2002</a>");
    // The href has no quotes around it, so a raw space or > would end the address early; they
    // become %20 and %3E.
    pool.Setup.ContactEmail = "p a>t@x.invalid";
    EXPECT_EQ(GetFooterCredit(pool, false, ""), "Powered by <a href=mailto:p%20a%3Et@x.invalid>Pat</a> using Zembrook 2002");
    // With true as the second argument both links go, though an e-mail and a site address are
    // given.
    EXPECT_EQ(GetFooterCredit(pool, true, "http://site.invalid/"), "Powered by Pat using Zembrook 2002");
    pool.Setup.ContactName = "";
    EXPECT_EQ(GetFooterCredit(pool, false, "http://site.invalid/"),
              "Powered by <a href=http://site.invalid/>Zembrook 2002</a>");
    pool.Report.FooterStyle = "C";
    // 199 x's and one < make 200 characters; escaping turns the last into four, giving 203. From
    // index 195 that leaves four x's and the entity.
    std::string custom(200, 'x');
    custom.back() = '<';
    pool.Report.CustomFooter = custom;
    const std::string credit = GetFooterCredit(pool, false, "");
    EXPECT_EQ(credit.size(), 203u);
    EXPECT_EQ(credit.substr(195), "xxxx&lt;");
    pool.Report.FooterStyle = "N";
    EXPECT_EQ(GetFooterCredit(pool, false, ""), "");
}

namespace {

// The bytes of a report record that belong to none of its fields.
std::vector<std::size_t> PaddingOf(const ReportRecord& r) {
    // Marks the bytes of each field by its offset from the record's start: a two-byte field at
    // offset 4 marks 4 and 5. Fields must pass references into r itself, since copies would give
    // meaningless offsets. A member it did not pass would count as padding.
    std::vector<bool> inField(sizeof r, false);
    const auto* base = reinterpret_cast<const unsigned char*>(&r);
    ReportRecord::Fields(r, [&](const char*, const auto& value) {
        const auto at = static_cast<std::size_t>(reinterpret_cast<const unsigned char*>(&value) - base);
        std::fill_n(inField.begin() + static_cast<std::ptrdiff_t>(at), sizeof value, true);
    });
    std::vector<std::size_t> padding;
    for (std::size_t i = 0; i < inField.size(); ++i)
        if (!inField[i]) padding.push_back(i);
    return padding;
}

}  // namespace

// A long report's pages share one style sheet: it is built again when a
// field of the record or the report changes, never for the bytes between
// the fields (which nothing sets).
TEST(HtmlFrame, PagesShareOneStyleSheetUntilAFieldChanges) {
    Page p;
    fs::create_directories(zbtest::BytesOf(p.pool.Setup.OutputFolder.Path()));
    // One frame serves all the pages, as the rules under test are kept in it; changes made to
    // p.pool later must still reach it.
    HtmlFrame frame(p.pool, p.run, p.flags, p.messages);
    int pages = 0;
    // Writes the next page's head and tells whether the rules were built anew.
    auto built = [&](zb::ReportCode code) {
        // Plants a marker that building the rules would overwrite; if it is still there after the
        // header, the old rules were reused.
        frame.Rules.TitleStyleRule = "<from the page before>";
        ReportPage page;
        page.Code = code;
        page.Columns = {{1, "Player", "100"}};
        frame.OpenReportHtmlFile("page" + std::to_string(++pages) + ".html");
        frame.WriteHtmlReportHeader(code, &page);
        return frame.Rules.TitleStyleRule != "<from the page before>";
    };
    EXPECT_TRUE(built(zb::ReportCode::Standings));
    EXPECT_FALSE(built(zb::ReportCode::Standings));

    const std::vector<std::size_t> padding = PaddingOf(p.pool.Report);
    // With no padding in the record, the next check would pass without testing anything.
    ASSERT_FALSE(padding.empty());
    auto* bytes = reinterpret_cast<unsigned char*>(&p.pool.Report);
    // Inverting a byte always changes it, whatever it held.
    for (std::size_t i : padding) bytes[i] = static_cast<unsigned char>(~bytes[i]);
    EXPECT_FALSE(built(zb::ReportCode::Standings)) << "the padding was compared";

    p.pool.Report.TitleSize = static_cast<std::int16_t>(p.pool.Report.TitleSize + 2);
    EXPECT_TRUE(built(zb::ReportCode::Standings));
    EXPECT_FALSE(built(zb::ReportCode::Standings));
    // The record is unchanged here; the different report code alone must cause a rebuild.
    EXPECT_TRUE(built(zb::ReportCode::PlayerListing));
}
