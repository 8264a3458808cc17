// The characters that show as nothing between others, which names are
// matched without (InvisibleLetter, model/Cp1252.h); the spaces of every
// kind, which they are matched by as one space (SpaceLetter); the marks,
// which show no letter of their own (MarkLetter). Each sorted by code point.
#pragma once

#include <cstddef>
#include <iterator>

#include "model/Cp1252.h"

namespace zb {

extern const CodeRange kInvisibleRanges[];
extern const std::size_t kInvisibleRangeCount;
extern const CodeRange kSpaceRanges[];
extern const std::size_t kSpaceRangeCount;
extern const CodeRange kMarkRanges[];
extern const std::size_t kMarkRangeCount;

}  // namespace zb
