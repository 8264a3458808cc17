// Windows-1252, the one-byte-per-character code of every stored text. The
// logic layer keeps stored bytes as they are; it converts only where it must
// produce Unicode itself (numeric character references, UTF-8 output).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zb {

// The Unicode code point of a stored byte. The five bytes that the code page
// leaves unassigned map to the control characters of the same value.
char32_t Cp1252ToUnicode(std::uint8_t byte);

// The stored byte of a code point, or -1 when the code page has none.
int UnicodeToCp1252(char32_t cp);

std::string Cp1252ToUtf8(std::string_view bytes);

// The code point of the well-formed UTF-8 sequence at `at` and its size;
// nothing for a byte that starts none (overlong, surrogate, cut short).
std::optional<std::pair<char32_t, std::size_t>> Utf8CodePointAt(std::string_view utf8, std::size_t at);

// Characters the code page cannot hold become `replacement`.
std::string Utf8ToCp1252(std::string_view utf8, char replacement = '?');

// A letter the code page lacks is stored as its decimal character reference
// ("&#1040;"), as a browser posts it from a Windows-1252 page. In stored text
// only that exact form stands for a letter: "&#", decimal digits without a
// leading zero, ";", naming a code point from U+0100 on that the code page
// lacks and that Unicode allows (no surrogate). Anything else that looks
// alike ("&#65;", "&#x410;", "&#01040;", "&amp;", a bare "&") is plain text
// as typed, so a typed "&" always shows and prints as itself.
struct StoredReference {
    char32_t cp;
    std::size_t size;  // bytes the reference takes
};
std::optional<StoredReference> StoredReferenceAt(std::string_view text, std::size_t at);

// A code point the code page lacks that stored text keeps as a reference:
// any but surrogates, the controls of writing direction (which would turn the
// rest of a cell) and noncharacters (which show as nothing). Joiners and the
// other invisible letters of a word are kept.
bool KeptAsReference(char32_t cp);
// The code points from U+0100 on that stored text never keeps as letters,
// besides surrogates, in ranges, lowest first; the entry scripts count
// places by the same table.
struct CodeRange {
    char32_t first, last;
};
const std::vector<CodeRange>& UnkeptCodeRanges();
// The stored form of such a code point: "&#" digits ";".
std::string StoredReferenceOf(char32_t cp);

// What typed, pasted, posted or imported text drops before it is kept: the
// controls of writing direction and noncharacters (UnkeptCodeRanges) and the
// C1 controls (U+0080-U+009F, which the code page shows as other letters or
// not at all) but the next line, which is a line break.
bool DroppedLetter(char32_t cp);
// The same as ranges, lowest first, for the entry page.
const std::vector<CodeRange>& DroppedCodeRanges();
// A line break or a tab, which a value of one line does not hold.
bool LineBreakOrTab(char32_t cp);
// A value of one line: a line break or tab at either end dropped, one inside
// a space (a CR LF pair is one line break).
std::u32string OneLineLetters(std::u32string_view letters);
// Text as it is kept, as stored text: dropped letters dropped, then one line
// when `oneLine`, then composed (model/Compose.h); a letter the code page
// lacks as its reference. The one rule of every door that takes text.
std::string StoredFromLetters(std::u32string_view letters, bool oneLine);
// Stored text from a file or a post as a value of one line by that rule.
std::string StoredOneLine(std::string_view stored);

// Text as a browser posts it: each numeric character reference, decimal or
// hexadecimal, of a printable character the code page holds becomes that
// byte, and each of a letter it lacks becomes its stored reference above;
// everything else stays as it is; then its letters are composed
// (model/Compose.h). Its size is the places the pool needs.
std::string StoredFromPosted(std::string_view posted);

// Stored text letter by letter: a stored reference is one letter, every
// other byte is one. Whatever measures, cuts, wraps or walks stored text goes
// through these, so no reference is ever split.
inline std::size_t StoredLetterSize(std::string_view text, std::size_t at) {
    if (text[at] == '&')
        if (const std::optional<StoredReference> r = StoredReferenceAt(text, at)) return r->size;
    return 1;
}
// Letters in stored text.
std::size_t StoredLetterCount(std::string_view text);
// The longest start of `text` of at most `places` bytes that ends between
// letters.
std::size_t StoredCutAt(std::string_view text, std::size_t places);
// The start of `text` of at most `letters` letters, in bytes.
std::size_t StoredLettersPrefix(std::string_view text, std::size_t letters);
// That start itself.
inline std::string_view StoredLettersHead(std::string_view text, std::size_t letters) {
    return text.substr(0, StoredLettersPrefix(text, letters));
}
// The code point of the letter at `at` (a reference's letter, else the byte's).
char32_t StoredLetterAt(std::string_view text, std::size_t at);
// The letters of stored text in order, each as its stored bytes.
std::vector<std::string_view> StoredLetters(std::string_view text);

// Stored text as Unicode, every reference its letter: the one conversion for
// everything that leaves the program (UTF-8 files and mail, XML, sorting).
std::u32string StoredToUnicode(std::string_view stored);
std::string StoredToUtf8(std::string_view stored);
// UTF-8 from outside (a path, a file name) as stored text: a letter the code
// page lacks becomes its reference, anything else it cannot hold `replacement`.
std::string StoredFromUtf8(std::string_view utf8, char replacement = '?');

// Upper case of one stored byte, accented letters included.
inline char Cp1252UpperChar(char c) {
    const auto b = static_cast<std::uint8_t>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7)) return static_cast<char>(b - 0x20);
    if (b == 0x9A || b == 0x9C || b == 0x9E) return static_cast<char>(b - 0x10);  // s, oe, z with marks
    if (b == 0xFF) return static_cast<char>(0x9F);                                // y with diaeresis
    return c;
}
// Lower case of one stored byte, the mirror of Cp1252UpperChar.
inline char Cp1252LowerChar(char c) {
    const auto b = static_cast<std::uint8_t>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) return static_cast<char>(b + 0x20);
    if (b == 0x8A || b == 0x8C || b == 0x8E) return static_cast<char>(b + 0x10);  // S, OE, Z with marks
    if (b == 0x9F) return static_cast<char>(0xFF);                                // Y with diaeresis
    return c;
}
// Upper case of stored text, accented letters and stored references included.
std::string Cp1252ToUpper(std::string_view stored);

// The program's one upper-case rule for a letter: Unicode's upper case where
// it is one letter (model/CaseTable.cpp), which on the code page's own
// letters is Cp1252UpperChar (the micro sign stays).
char32_t UpperLetter(char32_t cp);
// What names are matched by in place of a letter's upper case where that
// rule gives no letter of the same case pair (model/CaseTable.cpp): the
// capital sharp s as the small one, a small Roman numeral as the capital.
char32_t KeyLetter(char32_t cp);
// Spaces of every kind (Unicode's White_Space and the braille blank): names
// are matched with each run of them as one space, trimmed at the ends.
bool SpaceLetter(char32_t cp);
// A combining mark (general category M): a name of nothing but marks and
// spaces shows no letter.
bool MarkLetter(char32_t cp);
// Letters that show as nothing between others: Unicode's default-ignorable
// code points (model/InvisibleTable.cpp) but the zero-width non-joiner and
// the controls of writing direction. A name keeps them as typed, but two
// names that differ only by them look the same everywhere.
bool InvisibleLetter(char32_t cp);
// What names are matched and sorted by: invisible letters dropped, each run
// of spaces one space and none at the ends, the rest decomposed, each letter
// but the marks keyed (KeyLetter) and composed again, so that a small letter
// whose capital is no one letter ("\u01F0") is its capital's letter with the
// mark ("J" and U+030C). Two names are one name, in either case and however
// they were entered, exactly where their keys are equal.
std::u32string LettersKey(std::u32string_view letters);
// The same for stored text, a reference being its letter.
std::u32string StoredUpperKey(std::string_view stored);
// Stored text whose key holds nothing but spaces and marks: a name of
// letters that show as nothing, or of marks with no letter, is no name, as a
// blank one is not.
bool ShowsNoLetter(std::string_view stored);
// Letters compared by their keys; a text that is the start of another comes
// first. Negative, 0 or positive.
int CompareLettersNoCase(std::u32string_view a, std::u32string_view b);
// The same for stored text: the order of names on the pages, in the player
// tree and in every list of them.
int CompareStoredNoCase(std::string_view a, std::string_view b);
// Stored texts that are one name: equal keys.
bool Cp1252EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace zb
