// Where the pool file (.zb) keeps its parts, and the tag that marks it: what
// every reader of a pool file or a pool-sized source checks before it trusts
// a byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zb {

constexpr std::int16_t kPoolFormatTag = 17174;
constexpr std::string_view kPoolDataVersion = "7";
constexpr std::string_view kPoolExtension = "zb";
// Byte offsets of the records in the file.
constexpr std::size_t kPairingsOffset = 10000;
constexpr std::size_t kReportOffset = 20000;
constexpr std::size_t kPlayersOffset = 35000;
// The largest pool file: every player a pool can hold. A source file larger
// than that is no pool file.
constexpr std::size_t kPoolFileMost = kPlayersOffset + 500 * std::size_t{32767};

}  // namespace zb
