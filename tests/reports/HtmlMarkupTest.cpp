// Page markup is its own type: no run-time string turns into markup, and
// the builders that take the pool's text escape it for where it goes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "shell/HtmlText.h"

using zb::Html;

// Only the program's own literals are markup as written.
static_assert(std::is_constructible_v<Html, const char (&)[4]>);
static_assert(!std::is_constructible_v<Html, char (&)[4]>);
static_assert(!std::is_constructible_v<Html, const char*>);
static_assert(!std::is_constructible_v<Html, std::string>);
static_assert(!std::is_constructible_v<Html, std::string_view>);

TEST(HtmlMarkup, BlocksSplitIntoTheirLines) {
    const struct {
        Html block;
        std::vector<std::string> lines;
    } cases[] = {
        {Html(), {}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"one\n\ntwo", {"one", "", "two"}},
        {"\n" + zb::HtmlNumber(7), {"", "7"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        for (const Html& line : zb::SplitHtmlLines(c.block)) lines.push_back(line.Markup());
        EXPECT_EQ(lines, c.lines) << c.block.Markup();
    }
}

TEST(HtmlMarkup, StyleAndScriptValuesCannotLeaveTheirPlace) {
    EXPECT_EQ(zb::CssValue("#FF0000").Markup(), "#FF0000");
    EXPECT_EQ(zb::CssValue("red;} body{x:'\"y\\</style>\n").Markup(), "red bodyx:y/style");
    EXPECT_EQ(zb::CssFontFamily("Ari;al} .x{").Markup(), "'Arial .x'");
    EXPECT_EQ(zb::ScriptString("O'Neil \"</script>\\").Markup(), "O\\'Neil \\\"\\x3C/script\\x3E\\\\");
    // Stored letters reach the script as letters, whatever the page's code page.
    EXPECT_EQ(zb::ScriptString("012&#920;\xE9\x80&#128512;&amp;&#65;").Markup(),
              "012\\u0398\\u00E9\\u20AC\\uD83D\\uDE00\\x26amp;\\x26#65;");
}
