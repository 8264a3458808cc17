// Fixed-width stored text: exactly N bytes, one Windows-1252 byte per
// character, padded on the right with blanks.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "model/Cp1252.h"

namespace zb {

// Trims blanks (spaces only, as the stored fields pad with spaces).
inline std::string_view TrimRight(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}
inline std::string_view TrimLeft(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}
inline std::string_view Trim(std::string_view s) { return TrimLeft(TrimRight(s)); }

// ASCII letter case, for names, extensions, addresses and protocol words;
// other bytes stay as they are (stored CP1252 text folds with Cp1252ToUpper).
inline char AsciiLowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline char AsciiUpperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = AsciiLowerChar(c);
    return out;
}
inline std::string AsciiUpper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = AsciiUpperChar(c);
    return out;
}
inline bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLowerChar(a[i]) != AsciiLowerChar(b[i])) return false;
    return true;
}

// Where `what` first stands in `text`, letter case aside; npos when nowhere.
inline std::size_t FindNoCase(std::string_view text, std::string_view what) {
    return AsciiUpper(text).find(AsciiUpper(what));
}

template <std::size_t N>
struct Text {
    std::array<char, N> bytes;

    constexpr Text() { bytes.fill(' '); }
    Text(std::string_view s) { Set(s); }  // NOLINT: assigning text is the common use

    // Stores s left-aligned, padded with blanks. Text longer than N is cut
    // between letters, never inside a stored reference; where a cut would
    // lose letters, callers refuse the text before it gets here.
    void Set(std::string_view s) {
        // Never past the field or the text, whatever the cut says.
        const std::size_t n = std::min({StoredCutAt(s, N), N, s.size()});
        std::copy_n(s.data(), n, bytes.data());
        std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(n), bytes.end(), ' ');
    }
    Text& operator=(std::string_view s) {
        Set(s);
        return *this;
    }

    std::string_view View() const { return {bytes.data(), N}; }
    std::string Str() const { return std::string(View()); }
    std::string Trimmed() const { return std::string(Trim(View())); }
    std::string RTrimmed() const { return std::string(TrimRight(View())); }
    bool IsBlank() const { return Trim(View()).empty(); }
    char First() const { return bytes[0]; }
    // One-character flags compare their single character.
    bool Is(char c) const { return bytes[0] == c; }

    static constexpr std::size_t size() { return N; }
    bool operator==(const Text&) const = default;
};

}  // namespace zb
