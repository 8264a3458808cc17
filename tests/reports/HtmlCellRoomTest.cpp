// A table row's cells are written into room counted beforehand: the count
// must cover every form of cell, whatever its text escapes to.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "reports/framework/HtmlFrame.h"
#include "reports/framework/HtmlReportSink.h"
#include "shell/FolderHandle.h"
#include "support/TestEnv.h"

using namespace zb;

namespace {

constexpr char kGuard = '\x7f';
constexpr std::size_t kGuards = 64;

struct CellRoomCase {
    const char* name;
    ReportCell cell;
    HtmlCellText form;
    std::string shown;
};

std::vector<CellRoomCase> CellRoomCases() {
    const std::string quotes(9, '"'), amps(9, '&');
    const std::string quoted = "&quot;&quot;&quot;&quot;&quot;&quot;&quot;&quot;&quot;";
    const std::string amped = "&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;";
    std::vector<CellRoomCase> cases;
    cases.push_back({"markup", {quotes, "", OrganiserHtml(quotes, true)}, HtmlCellText::Trimmed, quotes});
    cases.push_back({"link", {amps, quotes}, HtmlCellText::Trimmed, "<a href=\"" + quoted + "\">" + amped + "</a>"});
    cases.push_back({"indented link", {quotes, quotes, {}, true}, HtmlCellText::AsStored,
                     "     <a href=\"" + quoted + "\">" + quoted + "</a>"});
    cases.push_back({"text", {quotes}, HtmlCellText::Trimmed, quoted});
    cases.push_back({"stored text", {" " + amps + "  "}, HtmlCellText::AsStored, " " + amped});
    cases.push_back({"empty", {"   "}, HtmlCellText::Trimmed, "&nbsp;"});
    cases.push_back({"empty as stored", {""}, HtmlCellText::AsStored, ""});
    cases.push_back({"single quote", {"\""}, HtmlCellText::Trimmed, "&quot;"});
    return cases;
}

}  // namespace

// Each form written at the start of exactly its room, with guard bytes after:
// it shows as expected, ends inside the room and leaves the guards alone.
TEST(HtmlCellRoom, EveryCellFormFitsItsRoomWithAllQuoteAndAmpersandTexts) {
    for (const CellRoomCase& c : CellRoomCases()) {
        SCOPED_TRACE(c.name);
        const std::size_t room = HtmlCellContentRoom(c.cell);
        std::string buffer(room + kGuards, kGuard);
        const char* end = CopyHtmlCellContent(buffer.data(), c.cell, c.form);
        ASSERT_LE(end - buffer.data(), static_cast<std::ptrdiff_t>(room));
        EXPECT_EQ(std::string(buffer.data(), static_cast<std::size_t>(end - buffer.data())), c.shown);
        EXPECT_EQ(buffer.substr(room), std::string(kGuards, kGuard));
    }
}

// Saying the written bytes end past the room given is a fault of the
// writer, caught where assertions are compiled in.
TEST(HtmlCellRoom, KeepingPastTheRoomFailsInDebugBuilds) {
    const auto dir = zbtest::MakeTempDir("room");
    HtmlPageFile page;
    const SharedFolder folder = FolderHandle::Open(std::filesystem::canonical(dir), false).folder;
    ASSERT_TRUE(folder);
    ASSERT_FALSE(page.Open(folder, "page.html", OutputUse::StaysHere));
    page.WriteLine("<table>");
    char* out = page.Room(4);
    EXPECT_DEBUG_DEATH(page.Keep(out + 5), "");
    page.Keep(out);
    EXPECT_EQ(page.Text(), "<table>\r\n");
    page.Discard();
}
