// SHA-256, fed piece by piece: what tells the bytes a run wrote apart from
// any other file later found under the same name and identity.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zb {

using Sha256Digest = std::array<std::uint8_t, 32>;

class Sha256 {
public:
    void Add(std::string_view bytes);
    // The digest of everything added; the object starts afresh.
    Sha256Digest Finish();

private:
    void Block(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_ = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                           0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<std::uint8_t, 64> pending_{};
    std::size_t pendingSize_ = 0;
    std::uint64_t total_ = 0;
};

Sha256Digest Sha256Of(std::string_view bytes);

}  // namespace zb
