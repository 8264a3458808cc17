/*
 * Tests the joining of letters with their combining marks at three levels: code points, stored
 * text made of code page bytes and decimal references, and posted text on its way to becoming
 * stored text. The same composition should show through at each level, with only the written form
 * of the result differing.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/Compose.h"
#include "model/Cp1252.h"

namespace zb {
namespace {

// Canonical composition, each expected value from Python's unicodedata.
TEST(Compose, LettersComposeAsUnicodeComposesThem) {
    const struct {
        const char* name;
        // Marks are first sorted by combining class, so a dot below comes before a circumflex: a,
        // U+0302, U+0323 goes through U+1EA1 to U+1EAD. A mark is blocked by an earlier one of the
        // same class, but not by one of a lower class that stayed uncomposed.
        std::u32string text, composed;
    } cases[] = {
        {"an accent after its letter", U"Cafe\u0301 Crew", U"Caf\u00e9 Crew"},
        {"Cyrillic with diaeresis and breve", U"\u0415\u0308\u0438\u0306", U"\u0401\u0439"},
        {"two marks in either order", U"a\u0302\u0323", U"\u1ead"},
        {"two marks in the canonical order", U"a\u0323\u0302", U"\u1ead"},
        {"s with dot above and below, reordered", U"s\u0307\u0323", U"\u1e69"},
        {"a precomposed letter with a further mark", U"\u00e4\u0304x", U"\u01dfx"},
        {"Vietnamese horn and acute", U"o\u031b\u0301", U"\u1edb"},
        {"Greek with breathing, accent and iota", U"\u03b1\u0313\u0301\u0345", U"\u1f84"},
        {"Arabic alef and madda", U"\u0627\u0653", U"\u0622"},
        {"a second accent of the same class stays", U"e\u0301\u0301", U"\u00e9\u0301"},
        {"a mark of a lower class does not block", U"a\u0316\u0301", U"\u00e1\u0316"},
        {"a starter between blocks", U"e-\u0301", U"e-\u0301"},
        {"a mark alone stays", U"\u0301x", U"\u0301x"},
        {"Hangul jamo to a syllable", U"\u1100\u1161\u11a8", U"\uac01"},
        {"Hangul syllable and final jamo", U"\uac00\u11a8", U"\uac01"},
        {"singletons become their letters", U"\u212b\u2126\u212a", U"\u00c5\u03a9K"},
        {"excluded letters stay decomposed", U"\u0958", U"\u0915\u093c"},
        {"a mark decomposing to two", U"\u0344", U"\u0308\u0301"},
        {"joiners and emoji are left alone", U"\U0001F468\u200d\U0001F469 a\u200cb", U"\U0001F468\u200d\U0001F469 a\u200cb"},
    };
    for (const auto& c : cases) EXPECT_EQ(ComposedLetters(c.text), c.composed) << c.name;
}

// Stored text: a byte of the code page and a reference to its accent are the
// code page's letter, or the composed letter's reference.
TEST(Compose, StoredTextIsComposedIntoBytesAndReferences) {
    // The result is a byte if the code page has the letter, otherwise a decimal reference: e with
    // 770 and 771 becomes U+1EC5, written as 7877. A reference with a leading zero is left as it
    // stands.
    const struct {
        const char* stored;
        const char* composed;
    } cases[] = {
        {"Cafe&#769; Crew", "Caf\xE9 Crew"},
        {"CAFE&#769;", "CAF\xC9"},
        {"&#1045;&#776;&#1080;&#774;", "&#1025;&#1081;"},
        {"Nguye&#770;&#771;n", "Nguy&#7877;n"},
        {"&#8491;", "\xC5"},
        // Nothing to compose, or no reference: the same bytes.
        {"Caf\xE9 &#1040; &#769;x", "Caf\xE9 &#1040; &#769;x"},
        {"e&#8238;&#769;", "e&#8238;&#769;"},
        {"e&#0769; e&amp;", "e&#0769; e&amp;"},
        {"Zo\xEB \x80\x81", "Zo\xEB \x80\x81"},
    };
    for (const auto& c : cases) EXPECT_EQ(ComposedStored(c.stored), c.composed) << c.stored;

    // Posted text is composed as it becomes stored text.
    EXPECT_EQ(StoredFromPosted("Cafe&#x301; Crew"), "Caf\xE9 Crew");
    // Posted text may use hexadecimal references with leading zeros. The first breve joins its
    // letter to 1081; the second finds nothing to join and stays, rewritten in decimal as 774.
    EXPECT_EQ(StoredFromPosted("&#1080;&#774;&#x0306;"), "&#1081;&#774;");
}

}  // namespace
}  // namespace zb
