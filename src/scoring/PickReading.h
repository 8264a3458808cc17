// The first step of scoring a player: every pick read at once. A value
// outside its game's block becomes the game's no-pick value, then one bit a
// game says whether the pick is right and from which feeding game its team
// comes. Picks are as good as random, so a branch a game would mostly be
// mispredicted: the SSE2 form compares eight games at a time, the plain form
// (the build's own without SSE2) one game at a time without a branch. The
// tests hold the two to each other.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zb {

using PickLane = std::array<std::int16_t, 64>;

// Per game: the first value of the lines that come from its upper feeding
// game, half the width of its block, its no-pick value, and its result
// where a team won it (-1 elsewhere).
struct PickLanes {
    const PickLane& UpperFirst;
    const PickLane& HalfWidth;
    const PickLane& NoPick;
    const PickLane& Result;
};

struct PickBits {
    std::uint64_t Right = 0, Upper = 0, Lower = 0;
};

inline PickBits ReadPicksPlain(const PickLane& picks, const PickLanes& lanes,
                               PickLane& pick) {
    PickBits bits;
    for (std::size_t g = 0; g < 64; ++g) {
        const int first = lanes.UpperFirst[g], half = lanes.HalfWidth[g];
        const bool inBlock = static_cast<std::uint16_t>(picks[g] - first) < 2 * half;
        pick[g] = inBlock ? picks[g] : lanes.NoPick[g];
        const auto fromFirst = static_cast<std::uint16_t>(pick[g] - first);
        bits.Right |= std::uint64_t{pick[g] == lanes.Result[g]} << g;
        bits.Upper |= std::uint64_t{fromFirst < half} << g;
        bits.Lower |= std::uint64_t{static_cast<std::uint16_t>(fromFirst - half) < half} << g;
    }
    return bits;
}

#if defined(__SSE2__)
inline PickBits ReadPicksSse2(const PickLane& picks, const PickLanes& lanes,
                              PickLane& pick) {
    // Unsigned 16-bit a < b: the sign bits flipped, then compared signed.
    const __m128i sign = _mm_set1_epi16(std::numeric_limits<std::int16_t>::min());
    const auto below = [&](__m128i a, __m128i b) { return _mm_cmplt_epi16(_mm_xor_si128(a, sign), _mm_xor_si128(b, sign)); };
    const auto load = [](const std::int16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    PickBits out;
    for (std::size_t block = 0; block < 4; ++block) {
        __m128i r[2], u[2], l[2];
        for (std::size_t part = 0; part < 2; ++part) {
            const std::size_t g = 16 * block + 8 * part;
            const __m128i value = load(picks.data() + g), first = load(lanes.UpperFirst.data() + g);
            const __m128i half = load(lanes.HalfWidth.data() + g);
            const __m128i inBlock = below(_mm_sub_epi16(value, first), _mm_add_epi16(half, half));
            const __m128i chosen =
                _mm_or_si128(_mm_and_si128(inBlock, value), _mm_andnot_si128(inBlock, load(lanes.NoPick.data() + g)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pick.data() + g), chosen);
            const __m128i fromFirst = _mm_sub_epi16(chosen, first);
            r[part] = _mm_cmpeq_epi16(chosen, load(lanes.Result.data() + g));
            u[part] = below(fromFirst, half);
            l[part] = below(_mm_sub_epi16(fromFirst, half), half);
        }
        const auto bits = [&](const __m128i* m) {
            return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_packs_epi16(m[0], m[1]))))
                   << (16 * block);
        };
        out.Right |= bits(r);
        out.Upper |= bits(u);
        out.Lower |= bits(l);
    }
    return out;
}
#endif

// The form this build scores with.
inline PickBits ReadPicks(const PickLane& picks, const PickLanes& lanes,
                          PickLane& pick) {
#if defined(__SSE2__)
    return ReadPicksSse2(picks, lanes, pick);
#else
    return ReadPicksPlain(picks, lanes, pick);
#endif
}

}  // namespace zb
