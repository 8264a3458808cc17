#include "setup/RoundListMapping.h"

#include <algorithm>

#include "model/FieldSize.h"

namespace zb {

namespace {

// Indexes from `outFrom` on move out by `shift`; codes from `inFrom` on move back.
std::int16_t Shifted(std::int16_t value, RoundIndexMode mode, int shift, int outFrom, int inFrom) {
    const int v = value;
    if (mode == RoundIndexMode::Out) return static_cast<std::int16_t>(shift != 0 && v >= outFrom ? v + shift : v);
    return static_cast<std::int16_t>(shift != 0 && v >= inFrom ? v - shift : v);
}

// A size that is no bracket size moves nothing, like 64.
int SkippedBySize(int poolSize) { return std::max(SkippedRounds(poolSize), 0); }

}  // namespace

std::int16_t ConvertRoundIndex(std::int16_t value, RoundIndexMode mode, double roundsCompleted) {
    int s = 0;
    for (int n = 1; n <= 5; ++n) {
        if (roundsCompleted == n) s = n;
    }
    // "Pick Percentage" follows the "Most Teams in" entries: it sits at 8 - s.
    const int t = 8 - s;
    return Shifted(value, mode, s, t, t + 1);
}

std::int16_t ConvertRoundIndexPrint(std::int16_t value, RoundIndexMode mode, int poolSize) {
    const int s = SkippedBySize(poolSize);
    return Shifted(value, mode, s, 7, 7 + s);
}

std::int16_t ConvertRoundIndexReport(std::int16_t value, RoundIndexMode mode, int poolSize) {
    const int s = 2 * SkippedBySize(poolSize);
    return Shifted(value, mode, s, 3, 3 + s);
}

}  // namespace zb
