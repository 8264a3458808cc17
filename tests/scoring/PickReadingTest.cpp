// The pick reading's SSE2 form against its plain form, which builds without
// SSE2 score with: the same cleaned picks and the same bits for every pick
// value a row can hold, in and out of its game's block.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "model/Bracket.h"
#include "scoring/PickReading.h"

namespace zb {
namespace {

struct ReadingLanes {
    PickLane upperFirst{}, halfWidth{}, noPick{}, result{};
    ReadingLanes() {
        result[0] = -1;
        for (int g = 1; g <= 63; ++g) {
            const auto gi = static_cast<std::size_t>(g);
            upperFirst[gi] = detail::kPickBlocks.First[gi];
            halfWidth[gi] = static_cast<std::int16_t>(detail::kPickBlocks.Width[gi] / 2);
            noPick[gi] = static_cast<std::int16_t>(NoPickValue(g));
            result[gi] = -1;
        }
    }
    PickLanes Lanes() const { return {upperFirst, halfWidth, noPick, result}; }
};

// Values at and around each block's edges, the no-pick values and the ends
// of the 16-bit range, where an unsigned compare done wrong shows.
std::int16_t PickValue(std::mt19937& random, const ReadingLanes& l, std::size_t g) {
    const int first = l.upperFirst[g], width = 2 * l.halfWidth[g];
    const int choices[] = {first - 1, first, first + width / 2 - 1, first + width / 2, first + width - 1, first + width,
                           l.noPick[g], -1, 0, std::numeric_limits<std::int16_t>::min(),
                           std::numeric_limits<std::int16_t>::max(), static_cast<int>(random() % 64)};
    return static_cast<std::int16_t>(choices[random() % std::size(choices)]);
}

}  // namespace

TEST(PickReading, TheSse2AndThePlainFormReadEveryRowAlike) {
    std::mt19937 random(75);
    ReadingLanes l;
    for (int row = 0; row < 4000; ++row) {
        for (std::size_t g = 1; g < 64; ++g)
            l.result[g] = random() % 3 == 0 ? std::int16_t{-1} : static_cast<std::int16_t>(l.upperFirst[g] + random() % (2 * l.halfWidth[g]));
        PickLane picks{};
        for (std::size_t g = 0; g < 64; ++g) picks[g] = PickValue(random, l, g);
        PickLane built{}, plain{};
        const PickBits b = ReadPicks(picks, l.Lanes(), built);
        const PickBits p = ReadPicksPlain(picks, l.Lanes(), plain);
        ASSERT_EQ(built, plain) << row;
        ASSERT_EQ(b.Right, p.Right) << row;
        ASSERT_EQ(b.Upper, p.Upper) << row;
        ASSERT_EQ(b.Lower, p.Lower) << row;
    }
}

// Game 1 takes lines 0-1: line 1 is its lower feeding side; game 2 takes
// lines 2-3, so line 7 there is no pick.
TEST(PickReading, APickOutsideItsBlockIsNoPick) {
    ReadingLanes l;
    l.result[1] = 1;
    PickLane picks{};
    picks[1] = 1;
    picks[2] = 7;
    PickLane cleaned{};
    const PickBits bits = ReadPicksPlain(picks, l.Lanes(), cleaned);
    EXPECT_EQ(cleaned[1], 1);
    EXPECT_EQ(cleaned[2], NoPickValue(2));
    EXPECT_EQ(bits.Right & 6u, 2u);
    EXPECT_EQ(bits.Lower & 6u, 2u);
    EXPECT_EQ(bits.Upper & 6u, 0u);
}

}  // namespace zb
