#include "model/Cp1252.h"

#include <array>

namespace zb {
namespace {

// Bytes 0x80-0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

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

std::string Utf8ToCp1252(std::string_view s, char replacement) {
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
        out += byte < 0 ? replacement : static_cast<char>(byte);
        i += len;
    }
    return out;
}

bool KeptAsReference(char32_t cp) {
    return cp >= 0x100 && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF) && UnicodeToCp1252(cp) < 0;
}

std::string StoredReferenceOf(char32_t cp) { return "&#" + std::to_string(static_cast<std::uint32_t>(cp)) + ";"; }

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
        const auto plain = [&] { out += posted[i++]; };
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
        } else if (KeptAsReference(cp)) {
            out += StoredReferenceOf(cp);
        } else {
            plain();
            continue;
        }
        i = j + 1;
    }
    return out;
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

std::string Cp1252ToUpper(std::string_view bytes) {
    std::string out(bytes);
    for (char& c : out) c = Cp1252UpperChar(c);
    return out;
}

bool Cp1252EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Cp1252UpperChar(a[i]) != Cp1252UpperChar(b[i])) return false;
    return true;
}

}  // namespace zb
