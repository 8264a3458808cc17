// The canonical composition data of Unicode that model/Compose.cpp works
// from, sorted by code point.
#pragma once

#include <cstddef>
#include <iterator>

namespace zb {

struct CombiningClassRun {
    char32_t first, last;
    unsigned char combiningClass;
};
extern const CombiningClassRun kCombiningClassRuns[];
extern const std::size_t kCombiningClassRunCount;

// `second` is 0 where the letter decomposes to one alone; `composes` where
// the pair composes back to it (not excluded from composition).
struct CanonicalDecomposition {
    char32_t letter, first, second;
    bool composes;
};
extern const CanonicalDecomposition kCanonicalDecompositions[];
extern const std::size_t kCanonicalDecompositionCount;

}  // namespace zb
