// The checks of the FTP Manager and the Build Web Site dialog.
#pragma once

#include <optional>
#include <string_view>

namespace zb {

// The smallest chunk an upload in chunks may use.
inline constexpr int kSmallestChunkSize = 1024;

// The message for a chunk size that is not a number or is below 1024;
// nothing when it is taken, with the whole number in `value`.
std::optional<std::string_view> ChunkSizeProblem(std::string_view text, int* value = nullptr);

// The message for a page usage that is not a number from 1 to 100; nothing
// when it is taken, with the whole number in `value`.
std::optional<std::string_view> PageUsageProblem(std::string_view text, int* value = nullptr);

}  // namespace zb
