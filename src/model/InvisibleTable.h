// The characters that show as nothing between others, which names are
// matched without (InvisibleLetter, model/Cp1252.h), sorted by code point.
#pragma once

#include <cstddef>
#include <iterator>

#include "model/Cp1252.h"

namespace zb {

extern const CodeRange kInvisibleRanges[];
extern const std::size_t kInvisibleRangeCount;

}  // namespace zb
