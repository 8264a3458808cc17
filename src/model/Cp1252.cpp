#include "model/Cp1252.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>

#include "model/Compose.h"
#include "model/InvisibleTable.h"
#include "model/StoredUpperCase.h"

namespace zb {
namespace {

// Bytes 0x80-0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool InRanges(std::span<const CodeRange> ranges, char32_t cp) {
    const auto range = std::lower_bound(ranges.begin(), ranges.end(), cp,
                                        [](const CodeRange& r, char32_t c) { return r.last < c; });
    return range != ranges.end() && cp >= range->first;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

char32_t Cp1252ToUnicode(std::uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
    return byte;
}

int UnicodeToCp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == cp) return static_cast<int>(0x80 + i);
    }
    return -1;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) AppendUtf8(out, Cp1252ToUnicode(static_cast<std::uint8_t>(c)));
    return out;
}

namespace {

// UTF-8 as stored text: a character the code page lacks becomes its stored
// reference when `references` and it can be one, else `replacement`.
std::string FromUtf8(std::string_view s, char replacement, bool references) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<std::uint8_t>(s[i]);
        char32_t cp = 0;
        std::size_t len = 1;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            len = 4;
        } else {
            out += replacement;
            ++i;
            continue;
        }
        if (i + len > s.size()) {
            out += replacement;
            break;
        }
        bool ok = true;
        for (std::size_t k = 1; k < len; ++k) {
            const auto c = static_cast<std::uint8_t>(s[i + k]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out += replacement;
            ++i;
            continue;
        }
        const int byte = UnicodeToCp1252(cp);
        if (byte >= 0) out += static_cast<char>(byte);
        else if (references && KeptAsReference(cp)) out += StoredReferenceOf(cp);
        else out += replacement;
        i += len;
    }
    return out;
}

}  // namespace

std::optional<std::pair<char32_t, std::size_t>> Utf8CodePointAt(std::string_view s, std::size_t at) {
    const auto b = static_cast<std::uint8_t>(s[at]);
    if (b < 0x80) return std::pair<char32_t, std::size_t>{b, 1};
    std::size_t len = 0;
    char32_t cp = 0;
    if (b >= 0xC2 && b <= 0xDF) len = 2, cp = b & 0x1F;
    else if (b >= 0xE0 && b <= 0xEF) len = 3, cp = b & 0x0F;
    else if (b >= 0xF0 && b <= 0xF4) len = 4, cp = b & 0x07;
    else return std::nullopt;
    if (at + len > s.size()) return std::nullopt;
    for (std::size_t k = 1; k < len; ++k) {
        const auto c = static_cast<std::uint8_t>(s[at + k]);
        if ((c & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    return std::pair<char32_t, std::size_t>{cp, len};
}

std::string Utf8ToCp1252(std::string_view s, char replacement) { return FromUtf8(s, replacement, false); }

std::string StoredFromUtf8(std::string_view utf8, char replacement) { return FromUtf8(utf8, replacement, true); }

const std::vector<CodeRange>& UnkeptCodeRanges() {
    static const std::vector<CodeRange> ranges = [] {
        // The controls of writing direction: marks, embeddings, overrides
        // and isolates, which would turn the rest of a cell. Other invisible
        // characters, such as the joiners of Persian, Indic and emoji
        // spelling, are letters of their words.
        std::vector<CodeRange> r = {{0x061C, 0x061C}, {0x200E, 0x200F}, {0x202A, 0x202E}, {0x2066, 0x2069}};
        // Noncharacters, which show as nothing: U+FDD0-FDEF and the last two
        // code points of every plane.
        r.push_back({0xFDD0, 0xFDEF});
        for (char32_t plane = 0; plane <= 0x10; ++plane) r.push_back({plane << 16 | 0xFFFE, plane << 16 | 0xFFFF});
        std::sort(r.begin(), r.end(), [](const CodeRange& a, const CodeRange& b) { return a.first < b.first; });
        return r;
    }();
    return ranges;
}

bool KeptAsReference(char32_t cp) {
    if (cp < 0x100 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || UnicodeToCp1252(cp) >= 0) return false;
    const std::vector<CodeRange>& unkept = UnkeptCodeRanges();
    const auto after = std::upper_bound(unkept.begin(), unkept.end(), cp,
                                        [](char32_t c, const CodeRange& r) { return c < r.first; });
    return after == unkept.begin() || cp > std::prev(after)->last;
}

std::string StoredReferenceOf(char32_t cp) { return "&#" + std::to_string(static_cast<std::uint32_t>(cp)) + ";"; }

const std::vector<CodeRange>& DroppedCodeRanges() {
    static const std::vector<CodeRange> ranges = [] {
        std::vector<CodeRange> r = {{0x80, 0x84}, {0x86, 0x9F}};
        r.insert(r.end(), UnkeptCodeRanges().begin(), UnkeptCodeRanges().end());
        return r;
    }();
    return ranges;
}

bool DroppedLetter(char32_t cp) { return cp >= 0x80 && InRanges(DroppedCodeRanges(), cp); }

bool LineBreakOrTab(char32_t cp) {
    return (cp >= 0x09 && cp <= 0x0D) || cp == 0x85 || cp == 0x2028 || cp == 0x2029;
}

std::u32string OneLineLetters(std::u32string_view letters) {
    std::size_t first = 0, end = letters.size();
    while (first < end && LineBreakOrTab(letters[first])) ++first;
    while (end > first && LineBreakOrTab(letters[end - 1])) --end;
    std::u32string line;
    line.reserve(end - first);
    for (std::size_t i = first; i < end; ++i) {
        if (!LineBreakOrTab(letters[i])) line += letters[i];
        else if (!(letters[i] == U'\r' && letters[i + 1] == U'\n')) line += U' ';
    }
    return line;
}

std::string StoredFromLetters(std::u32string_view letters, bool oneLine) {
    std::u32string kept;
    kept.reserve(letters.size());
    for (const char32_t cp : letters)
        if (!DroppedLetter(cp)) kept += cp;
    // Dropped first: a direction control between a letter and its accent
    // would keep them apart.
    if (oneLine) kept = OneLineLetters(kept);
    std::string stored;
    stored.reserve(kept.size());
    for (const char32_t cp : ComposedLetters(kept)) {
        const int byte = UnicodeToCp1252(cp);
        if (byte >= 0) stored += static_cast<char>(byte);
        else if (KeptAsReference(cp)) stored += StoredReferenceOf(cp);
        else if (cp == 0x85) stored += '\n';  // the next line, which the code page lacks
    }
    return stored;
}

std::string StoredOneLine(std::string_view stored) {
    const bool plain = std::all_of(stored.begin(), stored.end(), [](char c) {
        const auto b = static_cast<std::uint8_t>(c);
        return b >= 0x20 && b != '&' && (b < 0x80 || b >= 0xA0);
    });
    if (plain) return std::string(stored);
    return StoredFromLetters(StoredToUnicode(stored), true);
}

std::optional<StoredReference> StoredReferenceAt(std::string_view text, std::size_t at) {
    // "&#" + at most seven digits + ";": U+10FFFF has seven.
    if (at + 4 > text.size() || text[at] != '&' || text[at + 1] != '#') return std::nullopt;
    std::size_t i = at + 2;
    if (text[i] == '0') return std::nullopt;
    char32_t cp = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        if (i - at - 2 == 7) return std::nullopt;
        cp = cp * 10 + static_cast<char32_t>(text[i] - '0');
        ++i;
    }
    if (i == at + 2 || i >= text.size() || text[i] != ';' || !KeptAsReference(cp)) return std::nullopt;
    return StoredReference{cp, i + 1 - at};
}

std::string StoredFromPosted(std::string_view posted) {
    std::string out;
    out.reserve(posted.size());
    std::size_t i = 0;
    while (i < posted.size()) {
        const auto plain = [&] {
            // The code page's unassigned bytes are C1 controls: dropped.
            if (!DroppedLetter(Cp1252ToUnicode(static_cast<std::uint8_t>(posted[i])))) out += posted[i];
            ++i;
        };
        // "&#" then decimal digits or "x" and hexadecimal digits, then ";".
        if (posted[i] != '&' || i + 3 >= posted.size() || posted[i + 1] != '#') {
            plain();
            continue;
        }
        const bool hex = posted[i + 2] == 'x' || posted[i + 2] == 'X';
        std::size_t j = i + (hex ? 3 : 2);
        const std::size_t digitsFrom = j;
        std::uint32_t value = 0;
        bool tooBig = false;
        for (; j < posted.size(); ++j) {
            const char c = posted[j];
            int d = -1;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            if (d < 0) break;
            value = value * (hex ? 16u : 10u) + static_cast<std::uint32_t>(d);
            if (value > 0x10FFFF) tooBig = true;
            if (tooBig) value = 0x110000;
        }
        if (j == digitsFrom || j >= posted.size() || posted[j] != ';' || tooBig) {
            plain();
            continue;
        }
        const auto cp = static_cast<char32_t>(value);
        const int byte = UnicodeToCp1252(cp);
        // Control characters would break the one-line records: kept as typed.
        const bool printable = byte >= 0x20 && byte != 0x7F &&
                               !(byte >= 0x80 && byte < 0xA0 && Cp1252ToUnicode(static_cast<std::uint8_t>(byte)) < 0xA0);
        if (byte >= 0 && printable) {
            out += static_cast<char>(byte);
        } else if (cp >= 0x80 && cp < 0xA0 && DroppedLetter(cp)) {
            // A C1 control reads as another letter on a page: no letter.
        } else if (LineBreakOrTab(cp) && cp < 0x100) {
            // A line break or tab as what it is: a value of one line drops it
            // at the ends and reads it as a space inside (OneLineLetters).
            out += cp == 0x85 ? '\n' : static_cast<char>(cp);
        } else if (KeptAsReference(cp)) {
            out += StoredReferenceOf(cp);
        } else {
            plain();
            continue;
        }
        i = j + 1;
    }
    // A letter and its accent posted apart are the one letter.
    return ComposedStored(out);
}

std::size_t StoredLetterCount(std::string_view text) {
    std::size_t letters = 0;
    for (std::size_t i = 0; i < text.size(); i += StoredLetterSize(text, i)) ++letters;
    return letters;
}

std::size_t StoredCutAt(std::string_view text, std::size_t places) {
    if (places >= text.size()) return text.size();
    // A reference is at most ten bytes ("&#1114111;"): only the last few
    // bytes before the cut can start one that the cut would split.
    const std::size_t from = places > 10 ? places - 10 : 0;
    std::size_t i = from;
    while (i < places) {
        const std::size_t n = StoredLetterSize(text, i);
        if (i + n > places) {
            // A reference that starts here and runs past the cut; bytes before
            // `from` cannot start one that reaches this far.
            return i;
        }
        i += n;
    }
    return places;
}

std::size_t StoredLettersPrefix(std::string_view text, std::size_t letters) {
    std::size_t i = 0;
    for (; i < text.size() && letters > 0; --letters) i += StoredLetterSize(text, i);
    return i;
}

char32_t StoredLetterAt(std::string_view text, std::size_t at) {
    if (text[at] == '&')
        if (const std::optional<StoredReference> r = StoredReferenceAt(text, at)) return r->cp;
    return Cp1252ToUnicode(static_cast<std::uint8_t>(text[at]));
}

std::vector<std::string_view> StoredLetters(std::string_view text) {
    std::vector<std::string_view> letters;
    for (std::size_t i = 0, n = 0; i < text.size(); i += n) {
        n = StoredLetterSize(text, i);
        letters.push_back(text.substr(i, n));
    }
    return letters;
}

std::u32string StoredToUnicode(std::string_view stored) {
    std::u32string out;
    out.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); i += StoredLetterSize(stored, i)) out += StoredLetterAt(stored, i);
    return out;
}

std::string StoredToUtf8(std::string_view stored) {
    std::string out;
    out.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); i += StoredLetterSize(stored, i))
        AppendUtf8(out, StoredLetterAt(stored, i));
    return out;
}

std::string Cp1252ToUpper(std::string_view stored) {
    std::string out(stored);
    if (std::all_of(stored.begin(), stored.end(), [](char c) { return static_cast<std::uint8_t>(c) < 0x80; }) &&
        stored.find('&') == std::string_view::npos) {
        for (char& c : out) c = Cp1252UpperChar(c);
        return out;
    }
    // Every letter by the one rule, a reference as its letter; the upper case
    // is kept as a byte where the code page has it ("&#305;", dotless i,
    // becomes "I") and as a reference where it has not (f with hook).
    out.clear();
    for (std::size_t i = 0; i < stored.size(); i += StoredLetterSize(stored, i)) {
        const char32_t upper = UpperLetter(StoredLetterAt(stored, i));
        const int byte = UnicodeToCp1252(upper);
        if (byte >= 0) out += static_cast<char>(byte);
        else out += StoredReferenceOf(upper);
    }
    return out;
}


char32_t UpperLetter(char32_t cp) {
    if (cp < 0x80) return cp >= 'a' && cp <= 'z' ? cp - 0x20 : cp;
    const std::span<const UpperCaseRun> runs = UpperCaseRuns();
    const auto run = std::lower_bound(runs.begin(), runs.end(), cp,
                                      [](const UpperCaseRun& r, char32_t c) { return r.last < c; });
    if (run == runs.end() || cp < run->first || (cp - run->first) % run->step != 0) return cp;
    return static_cast<char32_t>(static_cast<std::int64_t>(cp) + run->delta);
}

std::string UpperVerticalLetter(std::string_view letter) { return Cp1252ToUpper(letter); }

std::span<const UpperCaseRun> UpperCaseRuns() { return {kUpperCaseRuns, kUpperCaseRunCount}; }

char32_t KeyLetter(char32_t cp) {
    if (cp < 0x80) return cp >= 'a' && cp <= 'z' ? cp - 0x20 : cp;
    const KeyCaseLetter* end = kKeyCaseLetters + kKeyCaseLetterCount;
    const KeyCaseLetter* k =
        std::lower_bound(kKeyCaseLetters, end, cp, [](const KeyCaseLetter& x, char32_t c) { return x.letter < c; });
    return k != end && k->letter == cp ? k->key : UpperLetter(cp);
}

bool SpaceLetter(char32_t cp) {
    if (cp < 0x80) return cp == ' ' || (cp >= 0x09 && cp <= 0x0D);
    return InRanges({kSpaceRanges, kSpaceRangeCount}, cp);
}

bool MarkLetter(char32_t cp) { return cp >= 0x300 && InRanges({kMarkRanges, kMarkRangeCount}, cp); }

bool InvisibleLetter(char32_t cp) {
    const std::span<const CodeRange> ranges(kInvisibleRanges, kInvisibleRangeCount);
    // The letters of the common alphabets, met at every comparison of names,
    // are decided by the first ranges.
    if (cp < 0x300) {
        for (const CodeRange& r : ranges) {
            if (cp < r.first) return false;
            if (cp <= r.last) return true;
        }
        return false;
    }
    return InRanges(ranges, cp);
}

std::u32string LettersKey(std::u32string_view letters) {
    std::u32string seen;
    seen.reserve(letters.size());
    for (const char32_t c : letters) {
        if (InvisibleLetter(c)) continue;
        if (!SpaceLetter(c)) seen += c;
        else if (!seen.empty() && seen.back() != U' ') seen += U' ';
    }
    if (!seen.empty() && seen.back() == U' ') seen.pop_back();
    // Each letter keyed apart from its marks: a capital can take a mark its
    // small letter could not ("i" and a dot above is the capital with its
    // dot, as is "İ"), and a small letter with no capital of its own is its
    // base letter's capital with the mark ("ǰ" is "J" and a caron).
    return ComposedWithEachLetter(seen, KeyLetter);
}

std::u32string StoredUpperKey(std::string_view stored) { return LettersKey(StoredToUnicode(stored)); }

bool ShowsNoLetter(std::string_view stored) {
    const std::u32string key = StoredUpperKey(stored);
    return std::all_of(key.begin(), key.end(), [](char32_t c) { return c == U' ' || MarkLetter(c); });
}

namespace {

// Spaced as the key spaces them: one plain space between words, none at
// either end.
template <class Text, class LetterOf>
bool SpacedAsKey(const Text& text, LetterOf letter) {
    if (text.empty()) return true;
    if (letter(text.front()) == U' ' || letter(text.back()) == U' ') return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = letter(text[i]);
        if (c != U' ' && SpaceLetter(c)) return false;
        if (c == U' ' && letter(text[i - 1]) == U' ') return false;
    }
    return true;
}

// Below the first combining mark, without an invisible letter or spaces the
// key would join, a letter is its own key but for case (but "ǰ", whose
// capital is "J" and a caron): names of the code page alone compare letter
// by letter, which a sort of thousands of names needs.
bool PlainLetters(std::u32string_view letters) {
    return std::all_of(letters.begin(), letters.end(),
                       [](char32_t c) { return c < 0x300 && c != 0x1F0 && !InvisibleLetter(c); }) &&
           SpacedAsKey(letters, [](char32_t c) { return c; });
}
// The soft hyphen is the one invisible letter the code page holds.
bool PlainStored(std::string_view stored) {
    return stored.find('&') == std::string_view::npos && stored.find('\xAD') == std::string_view::npos &&
           SpacedAsKey(stored, [](char c) { return Cp1252ToUnicode(static_cast<std::uint8_t>(c)); });
}

int CompareKeys(std::u32string_view a, std::u32string_view b) { return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1); }

// Letter by letter, each upper-cased; a text that is the start of another first.
template <class Text, class LetterOf>
int CompareUpperLetters(const Text& a, const Text& b, LetterOf letter) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const char32_t x = UpperLetter(letter(a[i])), y = UpperLetter(letter(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

int CompareLettersNoCase(std::u32string_view a, std::u32string_view b) {
    if (!PlainLetters(a) || !PlainLetters(b)) return CompareKeys(LettersKey(a), LettersKey(b));
    return CompareUpperLetters(a, b, [](char32_t c) { return c; });
}

int CompareStoredNoCase(std::string_view a, std::string_view b) {
    if (!PlainStored(a) || !PlainStored(b)) return CompareKeys(StoredUpperKey(a), StoredUpperKey(b));
    return CompareUpperLetters(a, b, [](char c) { return Cp1252ToUnicode(static_cast<std::uint8_t>(c)); });
}

bool Cp1252EqualsNoCase(std::string_view a, std::string_view b) { return CompareStoredNoCase(a, b) == 0; }

}  // namespace zb
