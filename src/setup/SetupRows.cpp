/*
 * Converts between absolute rounds and the rows or boxes a smaller field shows, and reads the
 * numbers typed into boxes. The round helpers all pass the skipped count through ClampSkipped, so
 * they agree on the offset and stay inside their arrays. ReadWhole16 builds on ReadNumeric and
 * adds rounding and a range check.
 */
#include "setup/SetupRows.h"

#include <cmath>
#include <limits>

#include "model/Text.h"

namespace zb {

int ClampSkipped(int skipped) { return skipped >= 0 && skipped <= 5 ? skipped : 0; }

int PlayedRows(int skipped) { return 6 - ClampSkipped(skipped); }

RoundNames RoundNamesOf(const SetupRecord& setup) {
    RoundNames names;
    for (std::size_t r = 0; r < 7; ++r) names[r] = setup.RoundName[r].RTrimmed();
    return names;
}

RoundNames RoundNamesFromBoxes(const std::array<std::string, 6>& boxes, std::string_view champion, int skipped) {
    const int n = ClampSkipped(skipped);
    RoundNames names;
    for (int r = n + 1; r <= 7; ++r) {
        const int box = r - n;  // 1..7; box 7 is the champion box
        // With 2 rounds skipped, round 3 comes from box 1, round 6 from box 4 and the champion's
        // name from box 5. `champion` is read only when nothing is skipped.
        const std::string_view text = box == 7 ? champion : std::string_view(boxes[static_cast<std::size_t>(box - 1)]);
        names[static_cast<std::size_t>(r - 1)] = std::string(TrimRight(text));
    }
    return names;
}

std::array<std::string, 6> RowCaptions(const RoundNames& names, int skipped) {
    const int n = ClampSkipped(skipped);
    std::array<std::string, 6> captions;
    for (int k = 1; k <= 6 - n; ++k) captions[static_cast<std::size_t>(k - 1)] = names[static_cast<std::size_t>(n + k - 1)] + ":";
    return captions;
}

std::optional<double> ReadNumeric(std::string_view text) {
    text = Trim(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    double value = 0, scale = 1;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (point) {
                scale /= 10;
                value += (c - '0') * scale;
            } else {
                value = value * 10 + (c - '0');
            }
        } else {
            // An exponent, a second point or a blank between digits rejects the whole text.
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    return negative ? -value : value;
}

std::optional<std::int16_t> ReadWhole16(std::string_view text) {
    const std::optional<double> v = ReadNumeric(text);
    if (!v) return std::nullopt;
    // Banker's rounding, whatever the floating-point mode.
    double whole = std::floor(*v);
    const double rest = *v - whole;
    // 2.5 stays 2 and 3.5 becomes 4; -2.5 has floor -3, which is odd, so it becomes -2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
    // Checked after rounding and before the cast: 32767.5 rounds to 32768 and is refused.
    if (whole < std::numeric_limits<std::int16_t>::min() || whole > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(whole);
}

}  // namespace zb
