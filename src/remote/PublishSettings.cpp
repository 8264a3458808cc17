/*
 * Checks typed settings: each function returns the message to show, or nullopt after storing the
 * rounded number where a pointer was passed.
 */
#include "remote/PublishSettings.h"

#include <algorithm>
#include <cmath>

#include "shell/Settings.h"

namespace zb {

std::optional<std::string_view> ChunkSizeProblem(std::string_view text, int* value) {
    double n = 0;
    if (!IsSettingNumber(text, &n)) return "Chunk Size must be numeric";
    if (n < kSmallestChunkSize) return "Chunk Size must be at least 1024 bytes.";
    // Capped before the cast, since 3000000000 would not fit an int.
    if (value) *value = static_cast<int>(std::lround(std::min(n, 2147483647.0)));
    return std::nullopt;
}

std::optional<std::string_view> PageUsageProblem(std::string_view text, int* value) {
    double n = 0;
    if (!IsSettingNumber(text, &n)) return "Page usage % must be numeric.";
    // Tested before rounding, so 0.6 is refused rather than becoming 1.
    if (n < 1 || n > 100) return "Page usage % must be between 1 and 100.";
    if (value) *value = static_cast<int>(std::lround(n));
    return std::nullopt;
}

}  // namespace zb
