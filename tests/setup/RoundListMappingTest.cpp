// The three conversions between a round list's index and its stored code.
#include <gtest/gtest.h>

#include "setup/RoundListMapping.h"

namespace {

using zb::RoundIndexMode;
// Checks that list indexes turn into stored codes with Out and back with In. A list gets shorter
// as rounds are completed or the field gets smaller, while stored codes keep the numbering of the
// full list, so later entries must be shifted. Two tests use tables of worked cases, the last a
// round trip over whole lists.
constexpr auto Out = RoundIndexMode::Out;
constexpr auto In = RoundIndexMode::In;

TEST(RoundListMapping, TieBreakerListByRoundsCompleted) {
    struct Case {
        double rounds;
        RoundIndexMode mode;
        int value, expected;
    } cases[] = {
        {2, Out, 5, 5}, {2, Out, 6, 8}, {2, In, 8, 6}, {2, In, 5, 5}, {2, In, 6, 6},
        {1, Out, 6, 6}, {1, Out, 7, 8}, {1, In, 8, 7}, {1, In, 7, 7},
        {3, Out, 4, 4}, {3, Out, 5, 8}, {3, In, 8, 5},
        {4, Out, 3, 3}, {4, Out, 4, 8}, {4, In, 8, 4},
        {5, Out, 2, 2}, {5, Out, 3, 8}, {5, In, 8, 3}, {5, In, 3, 3},
        // Nothing moves for a full field, a half round or a finished tournament.
        {0, Out, 8, 8}, {0, In, 8, 8}, {2.5, Out, 6, 6}, {2.5, In, 8, 8}, {6, Out, 7, 7}, {0.5, In, 8, 8},
    };
    // Only the entry at 8 minus the rounds done moves: after 2 rounds index 6 becomes code 8 and
    // In turns 8 into 6.
    for (const Case& c : cases) {
        EXPECT_EQ(zb::ConvertRoundIndex(static_cast<std::int16_t>(c.value), c.mode, c.rounds), c.expected)
            << c.rounds << (c.mode == Out ? " O " : " I ") << c.value;
    }
}

TEST(RoundListMapping, PrintAndReportListsBySize) {
    struct Case {
        int size;
        RoundIndexMode mode;
        int value, print, report;
    } cases[] = {
        {16, Out, 6, 6, 10}, {16, Out, 7, 9, 11}, {16, In, 9, 7, 5}, {16, In, 8, 8, 4}, {16, Out, 2, 2, 2},
        {16, In, 7, 7, 3}, {16, In, 6, 6, 6},
        {2, Out, 3, 3, 13}, {2, In, 13, 8, 3}, {2, In, 12, 7, 12}, {2, Out, 7, 12, 17},
        {32, Out, 7, 8, 9}, {32, In, 8, 7, 6}, {32, In, 5, 5, 3}, {32, In, 4, 4, 4},
        {64, Out, 11, 11, 11}, {64, In, 11, 11, 11}, {48, Out, 9, 9, 9},
    };
    // Size 16 skips 2 rounds, so print index 7 becomes 7 + 2 = 9. The report list shifts by two
    // per round: 7 + 4 = 11. Sizes 64 and 48 shift nothing.
    for (const Case& c : cases) {
        const auto v = static_cast<std::int16_t>(c.value);
        EXPECT_EQ(zb::ConvertRoundIndexPrint(v, c.mode, c.size), c.print) << c.size << " print " << c.value;
        EXPECT_EQ(zb::ConvertRoundIndexReport(v, c.mode, c.size), c.report) << c.size << " report " << c.value;
    }
}

// "I" of "O" gives every index of every list back.
TEST(RoundListMapping, InOfOutIsTheIdentity) {
    const int sizes[] = {64, 32, 16, 8, 4, 2};
    // Here n is the number of rounds gone, and each list's last index shrinks with it: for n = 2
    // they are 6, 9 and 10.
    for (int n = 0; n <= 5; ++n) {
        const int size = sizes[n];
        for (int i = 0; i <= 8 - n; ++i) {
            const auto idx = static_cast<std::int16_t>(i);
            EXPECT_EQ(zb::ConvertRoundIndex(zb::ConvertRoundIndex(idx, Out, n), In, n), i) << n << " " << i;
        }
        for (int i = 0; i <= 11 - n; ++i) {
            const auto idx = static_cast<std::int16_t>(i);
            EXPECT_EQ(zb::ConvertRoundIndexPrint(zb::ConvertRoundIndexPrint(idx, Out, size), In, size), i);
        }
        for (int i = 0; i <= 14 - 2 * n; ++i) {
            const auto idx = static_cast<std::int16_t>(i);
            EXPECT_EQ(zb::ConvertRoundIndexReport(zb::ConvertRoundIndexReport(idx, Out, size), In, size), i);
        }
    }
}

}  // namespace
