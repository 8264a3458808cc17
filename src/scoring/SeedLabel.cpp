/*
 * Reads the stored seed of a bracket line, where 0 means unseeded: the number form answers 999 for
 * it, the text form an empty string.
 */
#include "scoring/SeedLabel.h"

namespace zb {

int SeedLabel(const Pool& pool, int line) {
    if (line < 1 || line > 64) return kNoSeed;
    const int seed = pool.Pairings.TeamSeed[static_cast<std::size_t>(line - 1)];
    return seed != 0 ? seed : kNoSeed;
}

std::string SeedLabelText(const Pool& pool, int line, bool parentheses, bool trailingBlank) {
    if (line == 65) return std::to_string(kNoSeed);
    if (line < 1 || line > 64) return "";
    const int seed = pool.Pairings.TeamSeed[static_cast<std::size_t>(line - 1)];
    if (seed == 0) return "";
    std::string s = std::to_string(seed);
    if (parentheses) {
        s = "(" + s + ")";
        if (trailingBlank) s += ' ';
    }
    return s;
}

}  // namespace zb
