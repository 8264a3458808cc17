/*
 * Computes SHA-256 digests of data that arrives in pieces. Add tops up a 64-byte buffer, hashes it
 * once full, passes whole blocks straight on to Blocks and keeps the rest for the next call.
 * Blocks runs either the processor's SHA instructions or the portable rounds, by the engine
 * settled in the constructor, and both update the same eight state words. Finish sends its padding
 * through Add, writes out the state and resets the object.
 */
#include "model/Sha256.h"

#include <algorithm>
#include <cstring>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define ZB_SHA_INSTRUCTIONS 1
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace zb {

namespace {

constexpr std::array<std::uint32_t, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

#ifdef ZB_SHA_INSTRUCTIONS

// The second CPUID call overwrites c, so the SSSE3 and SSE4.1 bits are saved first.
// ShaInstructionBlocks is built for all three extensions, so one missing means no.
bool HasShaInstructions() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    const bool ssse3 = (c & bit_SSSE3) != 0, sse41 = (c & bit_SSE4_1) != 0;
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
    return ssse3 && sse41 && (b & bit_SHA) != 0;
}

// The state as the instructions hold it: ABEF and CDGH.
__attribute__((target("sha,ssse3,sse4.1"))) void ShaInstructionBlocks(std::uint32_t* state, const std::uint8_t* p,
                                                                      std::size_t count) {
    // Message words are big-endian: the mask reverses the four bytes of each lane, so 01 02 03 04
    // loads as 0x01020304.
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
    // Lanes from low to high: tmp becomes b a d c and state1 h g f e; the align then gives f e b a
    // and the blend h g d c.
    __m128i tmp = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0xB1);
    __m128i state1 = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4)), 0x1B);
    __m128i state0 = _mm_alignr_epi8(tmp, state1, 8);
    state1 = _mm_blend_epi16(state1, tmp, 0xF0);
    for (; count > 0; --count, p += 64) {
        const __m128i abef = state0, cdgh = state1;
        // Four words of the schedule at a time, word group g in w[g % 4].
        __m128i w[4];
#pragma GCC unroll 4
        for (int g = 0; g < 4; ++g)
            w[g] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * g)), byteSwap);
#pragma GCC unroll 16
        for (int g = 0; g < 16; ++g) {
            __m128i msg = _mm_add_epi32(w[g & 3], _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kRound[4 * g])));
            state1 = _mm_sha256rnds2_epu32(state1, state0, msg);
            // Finishes word group g + 1, from 4 to 15: the align supplies the words seven back.
            // This must come before the msg1 step below, which overwrites w[(g + 3) & 3] while it
            // is still needed here.
            if (g >= 3 && g <= 14) {
                w[(g + 1) & 3] = _mm_add_epi32(w[(g + 1) & 3], _mm_alignr_epi8(w[g & 3], w[(g + 3) & 3], 4));
                w[(g + 1) & 3] = _mm_sha256msg2_epu32(w[(g + 1) & 3], w[g & 3]);
            }
            msg = _mm_shuffle_epi32(msg, 0x0E);
            state0 = _mm_sha256rnds2_epu32(state0, state1, msg);
            // Begins group g + 3 in the slot of group g - 1: at g = 1, group 4 starts from group
            // 0.
            if (g >= 1 && g <= 12) w[(g + 3) & 3] = _mm_sha256msg1_epu32(w[(g + 3) & 3], w[g & 3]);
        }
        state0 = _mm_add_epi32(state0, abef);
        state1 = _mm_add_epi32(state1, cdgh);
    }
    // Undoes the opening shuffles, so state holds a to h in order again, as Finish reads it.
    tmp = _mm_shuffle_epi32(state0, 0x1B);
    state1 = _mm_shuffle_epi32(state1, 0xB1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_blend_epi16(tmp, state1, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), _mm_alignr_epi8(state1, tmp, 8));
}

#endif

// Gives Fastest only where the instructions were found, so Blocks can go by engine_ alone. The
// static makes the processor check run once.
Sha256Engine EngineOf(Sha256Engine asked) {
#ifdef ZB_SHA_INSTRUCTIONS
    static const bool instructions = HasShaInstructions();
    if (asked == Sha256Engine::Fastest && instructions) return Sha256Engine::Fastest;
#else
    (void)asked;
#endif
    return Sha256Engine::Portable;
}

}  // namespace

Sha256::Sha256(Sha256Engine engine) : engine_(EngineOf(engine)) {}

void Sha256::Blocks(const std::uint8_t* p, std::size_t count) {
#ifdef ZB_SHA_INSTRUCTIONS
    if (engine_ == Sha256Engine::Fastest) {
        ShaInstructionBlocks(state_.data(), p, count);
        return;
    }
#endif
    for (; count > 0; --count, p += 64) Block(p);
}

void Sha256::Block(const std::uint8_t* p) {
    std::array<std::uint32_t, 64> w{};
    for (int i = 0; i < 16; ++i)
        w[i] = std::uint32_t{p[4 * i]} << 24 | std::uint32_t{p[4 * i + 1]} << 16 | std::uint32_t{p[4 * i + 2]} << 8 |
               std::uint32_t{p[4 * i + 3]};
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    // These are copies: state_ has to keep its old values until the rounds' result is added to it.
    auto [a, b, c, d, e, f, g, h] = state_;
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
        const std::uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    const std::array<std::uint32_t, 8> add = {a, b, c, d, e, f, g, h};
    for (int i = 0; i < 8; ++i) state_[i] += add[i];
}

void Sha256::Add(std::string_view bytes) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t left = bytes.size();
    total_ += left;
    if (pendingSize_ > 0) {
        // With 10 bytes pending and 100 added, 54 complete the block and 46 end up pending.
        const std::size_t take = std::min(left, pending_.size() - pendingSize_);
        std::memcpy(pending_.data() + pendingSize_, p, take);
        pendingSize_ += take;
        p += take;
        left -= take;
        // Going on from here would set pendingSize_ to 0 and lose the bytes just buffered.
        if (pendingSize_ < pending_.size()) return;
        Blocks(pending_.data(), 1);
        pendingSize_ = 0;
    }
    Blocks(p, left / 64);
    p += left / 64 * 64;
    left %= 64;
    std::memcpy(pending_.data(), p, left);
    pendingSize_ = left;
}

Sha256Digest Sha256::Finish() {
    // Taken before the padding, because Add counts those bytes in total_ too.
    const std::uint64_t bits = total_ * 8;
    std::array<char, 72> tail{};
    tail[0] = static_cast<char>(0x80);
    // The 0x80 byte and zeros must leave the 8 length bytes at the end of a block. With 3 bytes
    // pending, pad is 53 and 3 + 53 + 8 = 64. With 56 pending the length no longer fits, so pad is
    // 64 and the tail, at its longest 72 bytes, runs into a second block.
    const std::size_t pad = (pendingSize_ < 56 ? 56 : 120) - pendingSize_;
    for (int i = 0; i < 8; ++i) tail[pad + static_cast<std::size_t>(i)] = static_cast<char>(bits >> (56 - 8 * i));
    Add(std::string_view(tail.data(), pad + 8));
    Sha256Digest out{};
    for (std::size_t i = 0; i < 8; ++i)
        for (std::size_t j = 0; j < 4; ++j) out[4 * i + j] = static_cast<std::uint8_t>(state_[i] >> (24 - 8 * j));
    *this = Sha256(engine_);
    return out;
}

Sha256Digest Sha256Of(std::string_view bytes) {
    Sha256 sha;
    sha.Add(bytes);
    return sha.Finish();
}

}  // namespace zb
