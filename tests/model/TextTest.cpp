#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/Cp1252.h"
#include "model/Text.h"
#include "support/TypedIds.h"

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
        {"&#128512;&#x10FFFD;", "&#128512;&#1114109;"},
        // The controls of writing direction and noncharacters are no letters
        // of stored text: a right-to-left override would turn the rest of
        // its cell, a noncharacter shows as nothing.
        {"&#8238;&#x200E;&#x200F;&#x202A;&#x2066;&#x2069;&#x61C;&#xFFFE;&#x10FFFF;&#64976;&#65007;",
         "&#8238;&#x200E;&#x200F;&#x202A;&#x2066;&#x2069;&#x61C;&#xFFFE;&#x10FFFF;&#64976;&#65007;"},
        {"&#x200A;&#x2065;&#x206A;&#xFFFD;&#x1F600;&#xFDCF;&#xFDF0;",
         "&#8202;&#8293;&#8298;&#65533;&#128512;&#64975;&#65008;"},  // their neighbours are letters
        // Other invisible characters are letters of their words: the joiners
        // of Persian, Indic and emoji spelling, the zero-width space, the
        // byte order mark, the tags of flag sequences.
        {"a&#x200C;b&#8205;c&#x200B;&#65279;&#x2060;&#917505;&#xE0067;",
         "a&#8204;b&#8205;c&#8203;&#65279;&#8288;&#917505;&#917607;"},
        // A line break or tab is itself, for the value of one line to drop
        // or read as a space; the C1 controls (the code page's gaps among
        // them), posted as bytes or references, are no letters; other
        // controls, surrogates and numbers beyond Unicode stay as typed, as
        // do broken references and other "&".
        {"&#10;&#x9;&#133;&#127;&#128;&#129;&#x9D;&#159;\x81\x8D\x8F\x90\x9D&#55296;&#1114112;&#99999999999;",
         "\n\t\n&#127;&#55296;&#1114112;&#99999999999;"},
        {"a&#;b &#1040 &#x; &amp; & &#&#1040;", "a&#;b &#1040 &#x; &amp; & &#&#1040;"},
    };
    for (const auto& c : cases) EXPECT_EQ(StoredFromPosted(c.posted), c.stored) << c.posted;

    const std::string stored = "x&#1040;&#65;&#01040;";
    ASSERT_TRUE(StoredReferenceAt(stored, 1).has_value());
    EXPECT_EQ(StoredReferenceAt(stored, 1)->cp, U'\u0410');
    EXPECT_EQ(StoredReferenceAt(stored, 1)->size, 7u);
    EXPECT_FALSE(StoredReferenceAt(stored, 8).has_value());
    EXPECT_FALSE(StoredReferenceAt(stored, 13).has_value());
    for (const char* unkept : {"&#8238;", "&#65535;", "&#1114111;", "&#8206;"}) {
        EXPECT_FALSE(StoredReferenceAt(unkept, 0).has_value()) << unkept;
        EXPECT_EQ(StoredLetterCount(unkept), std::string_view(unkept).size()) << unkept;
    }
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

// Stored text is measured and cut by letters: a reference is one letter and
// no cut ever lands inside one, whatever the room.
TEST(Text, StoredTextIsCutBetweenLettersOnly) {
    const std::string stored = "\xC9&#1040;b&#128512;&#1;&amp";  // É, А, b, U+1F600, then plain text
    EXPECT_EQ(StoredLetterCount(stored), 4u + 4u + 4u);
    EXPECT_EQ(StoredToUtf8(stored), "\xC3\x89\xD0\x90" "b\xF0\x9F\x98\x80&#1;&amp");
    EXPECT_EQ(StoredToUnicode("a&#1040;"), U"a\u0410");
    const std::size_t starts[] = {0, 1, 8, 9, 18, 19, 20, 21, 22, 23, 24, 25, 26};  // every letter boundary
    for (std::size_t room = 0; room <= stored.size() + 2; ++room) {
        const std::size_t cut = StoredCutAt(stored, room);
        std::size_t want = 0;
        for (const std::size_t b : starts)
            if (b <= room) want = b;
        EXPECT_EQ(cut, want) << "room " << room;
    }
    // Upper case goes by letters too: a reference becomes its upper-case
    // letter's, or that letter's byte where the code page has it.
    EXPECT_EQ(Cp1252ToUpper("&#1078;x&#305;\xE9&amp;"), "&#1046;XI\xC9&AMP;");
    EXPECT_EQ(Cp1252ToUpper("\x83"), "&#401;");  // f with hook: its capital is only a reference
    EXPECT_EQ(Cp1252ToUpper("&#401;"), "&#401;");
    // A fixed-width field keeps whole letters only.
    EXPECT_EQ(Text<12>(stored).RTrimmed(), "\xC9&#1040;b");
    EXPECT_EQ(Text<18>(stored).RTrimmed(), "\xC9&#1040;b&#128512;");
    Text<5> five("&#1040;");
    EXPECT_TRUE(five.IsBlank());
    EXPECT_EQ(StoredLettersPrefix(stored, 2), 8u);
    EXPECT_EQ(StoredLettersPrefix(stored, 99), stored.size());
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

// Names compare and sort by the letters they stand for, every letter's case
// folded by the one rule: equal texts, then strictly ordered pairs.
TEST(Text, NamesCompareAndSortAsLettersCaseFolded) {
    const std::pair<std::string, std::string> equal[] = {
        {"&#1050;&#1048;&#1052;, &#1071;&#1053;", "&#1050;&#1080;&#1084;, &#1103;&#1085;"},  // КИМ, ЯН / Ким, Ян
        {"TOM & JERRY", "Tom & Jerry"},
        {"\xC9LAN", "\xE9lan"},
        {"&#913;&#946;", "&#945;&#914;"},      // Greek
        {"&#1329;", "&#1377;"},                // Armenian
        {"&#377;&#322;oty", "&#378;&#321;OTY"},  // Latin Extended-A
        {"\x8A\x8C", "\x9A\x9C"},              // the code page's own marked capitals
        {"\x9F", "\xFF"},
        {"\x83", "&#401;"},                    // f with hook: its capital is only a reference
        {"&#399;liyev", "&#601;LIYEV"},        // schwa, beyond the common alphabets
        {"&#65345;&#603;", "&#65313;&#400;"},  // fullwidth a, open e
        {"Cafe&#769; Crew", "CAF\xC9 CREW"},  // an accent stored apart
        {"Bob&#8203;by", "BOBBY"},             // a letter that shows as nothing
        {"&#305;", "i"},                       // dotless i: its capital is I
    };
    for (const auto& [a, b] : equal) {
        EXPECT_EQ(CompareStoredNoCase(a, b), 0) << a << " / " << b;
        EXPECT_TRUE(Cp1252EqualsNoCase(a, b)) << a << " / " << b;
        EXPECT_EQ(StoredUpperKey(a), StoredUpperKey(b)) << a << " / " << b;
        EXPECT_EQ(CompareLettersNoCase(StoredToUnicode(a), StoredToUnicode(b)), 0) << a << " / " << b;
    }
    // The dotted capital I is its own capital under Unicode's language-neutral
    // rule, so no other i matches it.
    for (const std::string other : {"i", "I", "&#305;"}) EXPECT_FALSE(Cp1252EqualsNoCase("&#304;", other)) << other;
    // Each left text sorts before its right one.
    const std::pair<std::string, std::string> before[] = {
        {"\xE9lan", "\xD6" "berg"},          // É before Ö
        {"Zed", "\xE9lan"},                  // accented letters after the plain alphabet
        {"zed", "&#1040;&#1085;&#1085;&#1072;"},  // Cyrillic after Latin
        {"& Co", "&#1040;"},                 // a typed & is itself, a reference its letter
        {"&#1040;", "&#1041;"},
        {"Ann", "ann b"},                    // the start of a text first
        {"&#1040;", "&#1040;a"},
        {"Zimmer", "_x"},                    // upper-cased: _ after Z
        {"\x9F", "&#1040;"},                 // Ÿ is U+0178
        {"\xB5", "\xC0"},                    // the micro sign keeps its place
    };
    for (const auto& [a, b] : before) {
        EXPECT_LT(CompareStoredNoCase(a, b), 0) << a << " / " << b;
        EXPECT_GT(CompareStoredNoCase(b, a), 0) << a << " / " << b;
        EXPECT_LT(StoredUpperKey(a), StoredUpperKey(b)) << a << " / " << b;
        EXPECT_LT(CompareLettersNoCase(StoredToUnicode(a), StoredToUnicode(b)), 0) << a << " / " << b;
        EXPECT_FALSE(Cp1252EqualsNoCase(a, b)) << a << " / " << b;
    }
    // On the code page's own letters the rule is the byte rule the stored
    // text keeps, so ordinary names compare and sort as they always did.
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        if (b == 0x83) continue;  // f with hook: its capital is not on the code page
        EXPECT_EQ(UpperLetter(Cp1252ToUnicode(static_cast<std::uint8_t>(b))),
                  Cp1252ToUnicode(static_cast<std::uint8_t>(Cp1252UpperChar(c))))
            << b;
    }
}

// A name with a letter that shows as nothing is the name without it, at every
// comparison; the letters are those the rule drops, found over all of Unicode.
TEST(Text, LettersThatShowAsNothingAreNoPartOfAName) {
    std::vector<char32_t> invisible;
    for (char32_t cp = 0; cp < 0x110000; ++cp)
        if (InvisibleLetter(cp)) invisible.push_back(cp);
    // Soft hyphen, combining grapheme joiner, zero-width space and joiner,
    // word joiner, invisible separator, byte order mark, the variation
    // selectors (the emoji one phone keyboards add), the Hangul and Mongolian
    // fillers, a tag at least.
    for (const char32_t cp : {0xADu, 0x34Fu, 0x200Bu, 0x200Du, 0x2060u, 0x2063u, 0x2065u, 0xFEFFu, 0xFE00u, 0xFE0Fu,
                              0x3164u, 0x115Fu, 0x1160u, 0xFFA0u, 0x180Bu, 0x17B4u, 0xE0001u, 0xE0FFFu})
        EXPECT_NE(std::find(invisible.begin(), invisible.end(), cp), invisible.end()) << std::hex << static_cast<unsigned>(cp);
    // The zero-width non-joiner spells words apart; the direction controls
    // never reach a name, stored text drops them.
    for (const char32_t cp : {0x200Cu, 0x200Eu, 0x200Fu, 0x202Au, 0x202Eu, 0x2066u, 0x2069u, 0x061Cu})
        EXPECT_FALSE(InvisibleLetter(cp)) << std::hex << static_cast<unsigned>(cp);
    EXPECT_FALSE(Cp1252EqualsNoCase("Bo&#8204;b", "Bob"));
    // The quick comparison of code page text counts on the soft hyphen being
    // the page's one invisible letter.
    for (int b = 1; b < 256; ++b)
        EXPECT_EQ(InvisibleLetter(Cp1252ToUnicode(static_cast<std::uint8_t>(b))), b == 0xAD) << b;
    for (const char32_t cp : invisible) {
        const int byte = UnicodeToCp1252(cp);
        const std::string letter = byte >= 0 ? std::string(1, static_cast<char>(byte)) : StoredReferenceOf(cp);
        for (const std::string& name : {"Bo" + letter + "b", letter + "bob", "bob" + letter, "e" + letter + "&#769;"}) {
            const std::string plain = name.starts_with('e') ? "\xE9" : "BOB";
            SCOPED_TRACE(name);
            EXPECT_TRUE(Cp1252EqualsNoCase(name, plain));
            EXPECT_EQ(CompareStoredNoCase(name, plain), 0);
            EXPECT_EQ(CompareLettersNoCase(StoredToUnicode(name), StoredToUnicode(plain)), 0);
            EXPECT_EQ(StoredUpperKey(name), StoredUpperKey(plain));
        }
    }
    // A visible letter between others still counts.
    EXPECT_FALSE(Cp1252EqualsNoCase("Bo b", "Bob"));
    EXPECT_FALSE(Cp1252EqualsNoCase("Bo-b", "Bob"));
}

}  // namespace
}  // namespace zb

namespace zb {
namespace {

// IDs match by their letters composed in either case: a small letter and a
// mark that only its capital takes ("i" and a dot above, whose capital is
// "İ") are that capital, at every comparison. The pairs are found over the
// composition and case tables; they are the 31 the tables hold.
TEST(Text, ALetterAndAMarkOnlyItsCapitalTakesAreThatCapital) {
    const std::vector<zbtest::LetterAndMark> pairs = zbtest::LettersWithAMarkOnlyTheirCapitalTakes();
    EXPECT_EQ(pairs.size(), 31u);
    for (const zbtest::LetterAndMark& p : pairs) {
        SCOPED_TRACE(zbtest::CodePointsLabel(p.apart));
        const std::u32string typed = p.apart + U"lker", capital = p.capital + U"lker";
        EXPECT_EQ(LettersKey(typed), LettersKey(capital));
        EXPECT_EQ(CompareLettersNoCase(typed, capital), 0);
        const std::string stored = zbtest::LettersAsStored(typed), storedCapital = zbtest::LettersAsStored(capital);
        EXPECT_TRUE(Cp1252EqualsNoCase(stored, storedCapital));
        EXPECT_EQ(CompareStoredNoCase(stored, storedCapital), 0);
        // A key is its own key: a name sorts and matches by it alone.
        EXPECT_EQ(LettersKey(LettersKey(typed)), LettersKey(typed));
    }
    // "İ" is still its own letter: no plain i is it.
    for (const std::string other : {"i", "I", "&#305;", "&#305;&#776;"})
        EXPECT_FALSE(Cp1252EqualsNoCase("&#304;lker", other + "lker")) << other;
    EXPECT_TRUE(Cp1252EqualsNoCase("&#304;lker", "&#305;&#775;LKER"));
}

// A name of nothing but spaces of any kind, letters that show as nothing and
// marks with no letter shows no letter; a joiner that spells words apart,
// any visible letter, or the text of a reference that is no letter shows one.
TEST(Text, ANameOfLettersThatShowAsNothingShowsNoLetter) {
    for (const char* none : {"", "   ", "&#12644;", " &#12644;&#12644; ", "\xAD", "&#8203;&#65279;", "&#4447;&#4448;",
                             "&#917569;", "&#65024;", "&#769;", " &#769;&#776;", "\xA0&#12288;", "&#10240;", "\t\n",
                             "&#8232;", "&#8199;&#769;"})
        EXPECT_TRUE(ShowsNoLetter(none)) << none;
    for (const char* some : {"a", " a ", "&#12644;x", "&#8204;", "&#8207;", "?", "_", "&#1040;", "a&#769;", "&#128;"})
        EXPECT_FALSE(ShowsNoLetter(some)) << some;
}

// Every case pair of Unicode's data, searched both ways (each letter's
// capital, of one letter or of a letter and marks, and each capital's small
// letter), is one name: "ǰ" and "J" with a caron, "ẗ" and "T" with a
// diaeresis, the Greek letters with the iota below and their capitals,
// "ẞ" and "ß", a small Roman numeral and its capital. The micro sign keeps
// its place apart from the Greek mu, and the dotted capital "İ" stays apart
// from "i", whose capital is "I".
TEST(Text, EveryCasePairOfUnicodesDataIsOneName) {
    const zbtest::UnicodeLetters& u = zbtest::UnicodeData();
    const auto marksOnly = [&](std::u32string_view rest) {
        return std::all_of(rest.begin(), rest.end(), [&](char32_t c) {
            const auto l = u.letters.find(c);
            return l != u.letters.end() && l->second.category[0] == 'M';
        });
    };
    int pairs = 0;
    for (const auto& [cp, letter] : u.letters) {
        if (cp == 0xB5 || letter.category[0] == 'M') continue;
        std::vector<std::u32string> others = {letter.upper};
        if (const auto f = u.fullUpper.find(cp); f != u.fullUpper.end()) others.push_back(f->second);
        const auto full = u.fullLower.find(cp);
        others.push_back(full != u.fullLower.end() ? full->second : letter.lower);
        const std::u32string self(1, cp);
        for (const std::u32string& other : others) {
            if (other.empty() || other == self || !marksOnly(std::u32string_view(other).substr(1))) continue;
            SCOPED_TRACE(zbtest::CodePointsLabel(self) + " / " + zbtest::CodePointsLabel(other));
            ++pairs;
            EXPECT_EQ(LettersKey(self + U"lker"), LettersKey(other + U"lker"));
            EXPECT_TRUE(Cp1252EqualsNoCase(zbtest::LettersAsStored(self + U"lker"), zbtest::LettersAsStored(other + U"lker")));
        }
    }
    EXPECT_GT(pairs, 2000);
    for (const char32_t c : {U'i', U'I'}) EXPECT_NE(LettersKey(std::u32string(1, c)), LettersKey(U"\u0130"));
    EXPECT_NE(LettersKey(U"\u00B5"), LettersKey(U"\u03BC"));
    // The case rule for the pages stays: "ß" and the iota below keep themselves.
    EXPECT_EQ(UpperLetter(U'\u00DF'), U'\u00DF');
    EXPECT_EQ(Cp1252ToUpper("\xDF&#496;"), "\xDF&#496;");
}

// Names are matched with every space (Unicode's White_Space, from its data,
// and the braille blank) as one space, none at the ends; the quick
// comparison of code page names agrees with the key over all their letters.
TEST(Text, EverySpaceIsOneSpaceAndNoneAtTheEnds) {
    std::vector<char32_t> spaces = zbtest::UnicodeData().whiteSpace;
    spaces.push_back(0x2800);
    ASSERT_GE(spaces.size(), 26u);
    for (const char32_t space : spaces) {
        SCOPED_TRACE(zbtest::CodePointsLabel(std::u32string(1, space)));
        EXPECT_TRUE(SpaceLetter(space));
        const std::u32string w(1, space);
        for (const std::u32string& name : {U"Ann" + w + U"Lee", w + U"ann  lee" + w, U"ANN" + w + w + U" LEE"}) {
            EXPECT_EQ(LettersKey(name), U"ANN LEE");
            if (!zbtest::FileHolds(name)) continue;  // the next line: stored text holds it as a line break
            EXPECT_TRUE(Cp1252EqualsNoCase(zbtest::LettersAsStored(name), "Ann Lee"));
            EXPECT_EQ(CompareStoredNoCase(zbtest::LettersAsStored(name), "ann lee"), 0);
        }
        if (zbtest::FileHolds(w)) {
            EXPECT_TRUE(ShowsNoLetter(zbtest::LettersAsStored(w + w)));
        }
    }
    for (const char32_t c : {U'_', U'-', U'\u200B', U'\u3164', U'\u180E'}) EXPECT_FALSE(SpaceLetter(c));
    EXPECT_FALSE(Cp1252EqualsNoCase("AnnLee", "Ann Lee"));
    // Code page names compare letter by letter where the key would not
    // change them; the order agrees with the keys' for every pair of letters
    // below the first mark.
    std::vector<std::u32string> keys;
    for (char32_t c = 0x20; c < 0x300; ++c) keys.push_back(LettersKey(std::u32string{U'a', c}));
    for (char32_t a = 0x20; a < 0x300; ++a)
        for (char32_t b = 0x20; b < 0x300; ++b) {
            const int quick = CompareLettersNoCase(std::u32string{U'a', a}, std::u32string{U'a', b});
            const int byKey = keys[a - 0x20].compare(keys[b - 0x20]);
            ASSERT_EQ(quick < 0, byKey < 0) << std::hex << static_cast<unsigned>(a) << " " << static_cast<unsigned>(b);
            ASSERT_EQ(quick == 0, byKey == 0) << std::hex << static_cast<unsigned>(a) << " " << static_cast<unsigned>(b);
        }
}

// A value of one line, at every door: a line break or tab at either end is
// dropped, one inside is a space (CR LF one); the controls of writing
// direction, noncharacters and C1 controls are dropped before the letters
// are composed, so a letter and its accent typed apart around one are one
// letter.
TEST(Text, AValueOfOneLineDropsControlsFirstThenComposes) {
    const struct {
        std::u32string typed;
        std::string line, lines;
    } cases[] = {
        {U"Ann Lee\n", "Ann Lee", "Ann Lee\n"},
        {U"\r\nMia Ng\r\n", "Mia Ng", "\r\nMia Ng\r\n"},
        {U"\tTom Fox\t", "Tom Fox", "\tTom Fox\t"},
        {U"Ann\nLee", "Ann Lee", "Ann\nLee"},
        {U"Ann\r\nLee", "Ann Lee", "Ann\r\nLee"},
        {U"Ann\t\tLee", "Ann  Lee", "Ann\t\tLee"},
        {U"Ann\u0085Lee\u2028", "Ann Lee", "Ann\nLee&#8232;"},
        {U"\n\t\v\f\r", "", "\n\t\v\f\r"},
        {U"A\u200F\u0301na", "\xC1na", "\xC1na"},
        {U"Ann\u0080\u0081\u009FLee", "AnnLee", "AnnLee"},
        {U"Ann\uFEFFLee", "Ann&#65279;Lee", "Ann&#65279;Lee"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(zbtest::CodePointsLabel(c.typed));
        EXPECT_EQ(StoredFromLetters(c.typed, true), c.line);
        EXPECT_EQ(StoredFromLetters(c.typed, false), c.lines);
        EXPECT_EQ(StoredOneLine(StoredFromLetters(c.typed, false)), c.line);
    }
    // The code page's gaps are dropped from a file's text too.
    EXPECT_EQ(StoredOneLine("Ann\x81\x8D\x8F\x90\x9DLee\r\n"), "AnnLee");
    EXPECT_EQ(StoredOneLine("Caf\xE9 &#1040;&#769;"), "Caf\xE9 &#1040;&#769;");
}

}  // namespace
}  // namespace zb
