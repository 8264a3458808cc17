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

    // The two folds of a stored byte are each other's inverse on every cased
    // letter and leave every other byte alone.
    int pairs = 0;
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const char lower = Cp1252LowerChar(c), upper = Cp1252UpperChar(c);
        if (lower != c) {
            EXPECT_EQ(Cp1252UpperChar(lower), c) << b;
        }
        if (upper != c) {
            EXPECT_EQ(Cp1252LowerChar(upper), c) << b;
        }
        EXPECT_FALSE(lower != c && upper != c) << b;
        pairs += lower != c;
    }
    EXPECT_EQ(pairs, 26 + 30 + 4);  // ASCII, \xC0-\xDE but \xD7, and \x8A \x8C \x8E \x9F
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

// What a browser posts, as the pool stores it: its size is what the entry
// scripts count against a field's places.
TEST(Text, PostedReferencesAsStored) {
    const struct {
        const char* posted;
        const char* stored;
    } cases[] = {
        {"&#1040;&#x43D;&#X43d;&#001072;", "&#1040;&#1085;&#1085;&#1072;"},
        {"&#65;&#x41;&#233;&#8364;&#x178;", "AA\xE9\x80\x9F"},
        {"&#128512;&#x10FFFF;", "&#128512;&#1114111;"},
        // Controls, the code page's gaps, surrogates and numbers beyond
        // Unicode stay as typed, as do broken references and other "&".
        {"&#10;&#127;&#129;&#x9D;&#55296;&#1114112;&#99999999999;", "&#10;&#127;&#129;&#x9D;&#55296;&#1114112;&#99999999999;"},
        {"a&#;b &#1040 &#x; &amp; & &#&#1040;", "a&#;b &#1040 &#x; &amp; & &#&#1040;"},
    };
    for (const auto& c : cases) EXPECT_EQ(StoredFromPosted(c.posted), c.stored) << c.posted;

    const std::string stored = "x&#1040;&#65;&#01040;";
    ASSERT_TRUE(StoredReferenceAt(stored, 1).has_value());
    EXPECT_EQ(StoredReferenceAt(stored, 1)->cp, U'\u0410');
    EXPECT_EQ(StoredReferenceAt(stored, 1)->size, 7u);
    EXPECT_FALSE(StoredReferenceAt(stored, 8).has_value());
    EXPECT_FALSE(StoredReferenceAt(stored, 13).has_value());
}

}  // namespace
}  // namespace zb
