// Lists that offer one or two entries per round lose entries in a smaller
// field, so a choice sits at a lower index there. The pool stores such a
// choice as the index it would have in a 64-line pool; these turn a list
// index into that code (Out) and a code into the list index (In).
#pragma once

#include <cstdint>

namespace zb {

enum class RoundIndexMode { Out, In };

// Translates between a stored tie-breaker code and its place in the list the
// dialogs show, which lacks the rounds a small field skips (or a mini pool
// has finished). Only whole rounds shift the list.
std::int16_t ConvertRoundIndex(std::int16_t value, RoundIndexMode mode, double roundsCompleted);

// The configurable standings' sort lists, keyed by the pool size.
std::int16_t ConvertRoundIndexPrint(std::int16_t value, RoundIndexMode mode, int poolSize);

// The tournament summary's sort list, keyed by the pool size.
std::int16_t ConvertRoundIndexReport(std::int16_t value, RoundIndexMode mode, int poolSize);

}  // namespace zb
