// Every field size, random team counts and random leftovers in the pick sets:
// after the field-size, bye and bye-winner steps the bracket must route the
// field's teams into exactly the first games the field plays.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "model/Byes.h"
#include "model/FieldPool.h"
#include "model/FieldSize.h"

namespace zb {
namespace {

// The two games whose winners meet in game g (rounds 2-6).
std::pair<int, int> Feeders(int g) {
    if (g == 63) return {61, 62};
    if (g >= 61) return g == 61 ? std::pair{57, 58} : std::pair{59, 60};
    const int round = RoundOfGame(g);
    const int per = 8 >> (round - 1), perBefore = 2 * per;
    const int region = RegionOfGame(g), place = (g - FirstGameOfRound(round)) % per;
    const int f = FirstGameOfRound(round - 1) + (region - 1) * perBefore + 2 * place;
    return {f, f + 1};
}

// Team indexes meeting in game g as the results route them; 64 = not known.
std::pair<int, int> Participants(const Pool& p, int g) {
    if (g <= 32) return {2 * (g - 1), 2 * (g - 1) + 1};
    const auto [a, b] = Feeders(g);
    return {WinnerTeamIndex(p.Pairings.Result.data(), a, 1), WinnerTeamIndex(p.Pairings.Result.data(), b, 1)};
}

bool RealTeam(const Pool& p, int index) {
    if (index < 0 || index > 63) return false;
    const auto& name = p.Pairings.TeamName[static_cast<std::size_t>(index)];
    return !name.IsBlank() && !IsByeName(name.View());
}

TEST(FieldProperty, EveryFieldRoutesItsTeamsIntoTheFirstPlayedGames) {
    std::mt19937 rng(20240307);
    const char* byeSpellings[] = {"BYE", "Bye", "bye", "bYE"};
    for (int size : {64, 32, 16, 8, 4, 2}) {
        const int skipped = SkippedRounds(size);
        const int firstRound = skipped + 1;
        const int lowest = size <= 4 ? size : size / 2 + 1;
        for (int trial = 0; trial < 40; ++trial) {
            const int teams = std::uniform_int_distribution<int>(lowest, size)(rng);
            ASSERT_EQ(BracketSizeForTeamCount(teams), size);
            const int players = std::uniform_int_distribution<int>(0, 3)(rng);
            Pool p = test::NoPicksPool(size, players);
            p.Setup.RealTeamCount = static_cast<std::int16_t>(teams);
            // Leftovers from an earlier field: values anywhere in 0-16.
            std::uniform_int_distribution<int> junk(0, 16);
            for (int g = 1; g <= 63; ++g) {
                p.Pairings.Result[static_cast<std::size_t>(g - 1)] = static_cast<std::int16_t>(junk(rng));
                p.Setup.DefaultPicks[static_cast<std::size_t>(g - 1)] = static_cast<std::int16_t>(junk(rng));
                for (auto& row : p.Players.PlayerPicks) row[static_cast<std::size_t>(g)] = static_cast<std::int16_t>(junk(rng));
            }

            p.Pairings.Result[62] = kNoPickLate;  // the final: cleared with the pairings beforehand

            ApplyFieldSize(p, size, 64, 0, size);
            PreFillByes(p);
            // The organiser names the teams; byes may be retyped in any case.
            const int step = 64 / size;
            int byes = 0;
            for (int i = 0; i < 64; i += step) {
                auto& name = p.Pairings.TeamName[static_cast<std::size_t>(i)];
                if (IsByeName(name.View())) {
                    name = byeSpellings[std::uniform_int_distribution<int>(0, 3)(rng)];
                    ++byes;
                } else {
                    name = "Team " + std::to_string(i);
                }
            }
            ASSERT_EQ(byes, size - teams) << size << " lines, " << teams << " teams";
            SetByeWinners(p, kTargetAll, 0);

            SCOPED_TRACE(testing::Message() << size << " lines, " << teams << " teams, trial " << trial);
            // A decided game names one of the two sides that meet in it: in a
            // skipped round always the upper one (the block's top line), which
            // after the last skipped round is a named line of the field; in the
            // first played round the real team beside a bye.
            for (int g = 1; g <= 62; ++g) {
                const int v = p.Pairings.Result[static_cast<std::size_t>(g - 1)];
                const int round = RoundOfGame(g);
                if (v == NoPickValue(g)) {
                    EXPECT_GE(round, firstRound) << "game " << g << " of a skipped round left open";
                    continue;
                }
                ASSERT_LE(round, firstRound) << "game " << g;
                const int winner = WinnerTeamIndex(p.Pairings.Result.data(), g, 1);
                const auto [a, b] = Participants(p, g);
                if (round < firstRound) {
                    EXPECT_EQ(winner, a) << "game " << g;
                    if (round == skipped) {
                        EXPECT_EQ(winner % step, 0) << "game " << g;
                        EXPECT_FALSE(p.Pairings.TeamName[static_cast<std::size_t>(winner)].IsBlank()) << "game " << g;
                    }
                } else {
                    EXPECT_TRUE(winner == a || winner == b) << "game " << g;
                    EXPECT_TRUE(RealTeam(p, winner)) << "game " << g;  // a bye never goes through
                }
            }
            // The first played round pairs lines L and L + s of each region,
            // and is decided exactly where one side is a bye.
            const int spread = 1 << skipped;
            std::set<int> firstGames;
            for (int g = FirstGameOfRound(firstRound); g <= LastGameOfRound(firstRound); ++g) {
                firstGames.insert(g);
                const auto [a, b] = Participants(p, g);
                if (firstRound <= 4) {
                    const int region = RegionOfGame(g), place = (g - FirstGameOfRound(firstRound)) % (8 >> skipped);
                    const int upper = 16 * (region - 1) + 2 * spread * place;
                    EXPECT_EQ(a, upper) << "game " << g;
                    EXPECT_EQ(b, upper + spread) << "game " << g;
                } else {
                    EXPECT_EQ(a % spread, 0);
                    EXPECT_EQ(b, a + spread) << "game " << g;
                }
                const bool byeGame = !RealTeam(p, a) || !RealTeam(p, b);
                EXPECT_EQ(p.Pairings.Result[static_cast<std::size_t>(g - 1)] != NoPickValue(g), byeGame) << "game " << g;
            }
            // A later game has both sides known only where byes sent them there.
            for (int g = LastGameOfRound(firstRound) + 1; g <= 63; ++g) {
                const auto [a, b] = Participants(p, g);
                if (a == kUndecided || b == kUndecided) continue;
                EXPECT_GT(byes, 0) << "game " << g;
                EXPECT_TRUE(RealTeam(p, a) && RealTeam(p, b)) << "game " << g;
            }
            // Default picks and every player's picks follow the results.
            for (int g = 1; g <= 62; ++g) {
                const auto i = static_cast<std::size_t>(g);
                EXPECT_EQ(p.Setup.DefaultPicks[i - 1], p.Pairings.Result[i - 1]) << "game " << g;
                for (int pl = 1; pl <= players; ++pl) {
                    EXPECT_EQ(p.Players.PlayerPicks[static_cast<std::size_t>(pl)][i], p.Pairings.Result[i - 1]) << "game " << g;
                }
            }
        }
    }
}

}  // namespace
}  // namespace zb
