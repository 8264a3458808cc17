// SHA-256, fed piece by piece: what tells the bytes a run wrote apart from
// any other file later found under the same name and identity.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zb {

using Sha256Digest = std::array<std::uint8_t, 32>;

// The processor's SHA instructions where it has them (every page a run
// writes goes through here), else the portable rounds; both give the same
// digest.
enum class Sha256Engine { Fastest, Portable };

class Sha256 {
public:
    explicit Sha256(Sha256Engine engine = Sha256Engine::Fastest);
    void Add(std::string_view bytes);
    // The digest of everything added; the object starts afresh.
    Sha256Digest Finish();

private:
    void Blocks(const std::uint8_t* blocks, std::size_t count);
    void Block(const std::uint8_t* block);

    Sha256Engine engine_;

    std::array<std::uint32_t, 8> state_ = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                           0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<std::uint8_t, 64> pending_{};
    std::size_t pendingSize_ = 0;
    std::uint64_t total_ = 0;
};

Sha256Digest Sha256Of(std::string_view bytes);

}  // namespace zb
