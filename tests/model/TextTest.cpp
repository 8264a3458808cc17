#include <gtest/gtest.h>

#include <string>

#include "model/Cp1252.h"
#include "model/Text.h"

namespace zb {
namespace {

// Letter case: protocol words and names fold ASCII only; stored text folds
// the code page's accented letters too.
TEST(Text, LetterCaseComparisons) {
    struct Case {
        std::string a, b;
        bool ascii, cp1252;
    };
    for (const Case& c : {Case{"BYE", "bye", true, true}, Case{"Pick1.ZBP", "pick1.zbp", true, true},
                          Case{"\xC9quipe", "\xE9QUIPE", false, true}, Case{"\x8A", "\x9A", false, true},
                          Case{"\x9F", "\xFF", false, true}, Case{"\xD7", "\xF7", false, false},
                          Case{"abc", "abcd", false, false}, Case{"[", "{", false, false}}) {
        EXPECT_EQ(EqualsNoCase(c.a, c.b), c.ascii) << c.a << " " << c.b;
        EXPECT_EQ(Cp1252EqualsNoCase(c.a, c.b), c.cp1252) << c.a << " " << c.b;
        EXPECT_EQ(Cp1252EqualsNoCase(c.a, c.b), Cp1252ToUpper(c.a) == Cp1252ToUpper(c.b)) << c.a << " " << c.b;
    }
    EXPECT_EQ(FindNoCase("x<zbrc=0>y", "<ZBRC="), 1u);
    EXPECT_EQ(FindNoCase("x<zbr", "<ZBRC="), std::string::npos);
    EXPECT_EQ(AsciiLower("ABC\xC9z"), "abc\xC9z");
}

}  // namespace
}  // namespace zb
