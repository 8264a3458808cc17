/*
 * Reads numbers typed as text and rounds them to whole values. ReadNumber scans the grammar itself
 * and calls strtod only when the whole text has matched.
 */
#include "model/Numeric.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "model/Text.h"

namespace zb {

std::optional<double> ReadNumber(std::string_view text) {
    const std::string t(Trim(text));
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
    }
    // Digits on either side of the point count together, so "5." and ".5" pass while "." and "-"
    // do not.
    if (digits == 0) return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    // Leftover text refuses the number; strtod alone would stop at it, and would also take "inf"
    // or "0x10".
    if (i != t.size()) return std::nullopt;
    return std::strtod(t.c_str(), nullptr);
}

// In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
double WholeNumber(double value) { return std::nearbyint(value); }

}  // namespace zb
