// What a standings run derives from the results before any player is scored:
// every game's winner seed, the seeds that can still win it, its upset mark
// and upset size, and how many real games are decided.
#pragma once

#include <array>
#include <cstdint>

#include "model/Bracket.h"
#include "model/Pool.h"

namespace zb {

// 999 stands for "no seed": an unseeded line, the play-in line, no team.
constexpr int kNoSeed = 999;

// Lines of one region: the values 0-15 of its games.
constexpr int kLinesPerRegion = 16;

// Upset marks of games and picks.
constexpr char kUpsetUpper = '1';   // the upper side is (or beat) the underdog
constexpr char kUpsetLower = '2';   // the lower side
constexpr char kUpsetEither = '3';  // undecided game: either side can still upset
constexpr char kNoUpset = 'N';

// A stored pick or result as the scoring reads it: a value outside the coding
// of its game (the lines that can win it, 0-1 for games 61-63) is "not played
// / no pick", by the bracket coding's own range check, so foreign data never
// indexes past a table nor pays for a game its team does not play.
inline int CleanPickValue(int game, int value) { return IsValidPickValue(game, value) ? value : NoPickValue(game); }

// Result of game 1-63 of the open pool, cleaned.
inline int ResultOf(const Pool& pool, int game) {
    return CleanPickValue(game, pool.Pairings.Result[static_cast<std::size_t>(game - 1)]);
}

inline bool IsDecided(int game, int cleanValue) { return cleanValue != NoPickValue(game); }

// The semifinal and final entries of a seed array (indexed by game) that the
// side values of games 61-63 take from the regional finals; results and
// picks code the sides alike. A side that is not set leaves its entry.
template <class Seeds>
void FollowSideSeeds(Seeds& seed, int semi1, int semi2, int final) {
    if (semi1 == 0 || semi1 == 1) {
        seed[61] = seed[static_cast<std::size_t>(57 + semi1)];
        if (final == 0) seed[63] = seed[61];
    }
    if (semi2 == 0 || semi2 == 1) {
        seed[62] = seed[static_cast<std::size_t>(59 + semi2)];
        if (final == 1) seed[63] = seed[62];
    }
}

// Per-game facts, indexed by game 1..63 (entry 0 unused).
struct GameFacts {
    std::array<std::int32_t, 64> ActualWinnerSeed{};
    std::array<std::int32_t, 64> GameLowSeed{};
    std::array<std::int32_t, 64> GameHighSeed{};
    std::array<char, 64> GameUpsetMark{};
    std::array<std::int32_t, 64> UpperUpsetDiff{};
    std::array<std::int32_t, 64> LowerUpsetDiff{};
};

// Real games decided (bye games excluded) plus the games played before a
// repick pool was made; never below 0.
int CountGamesDecided(const Pool& pool);

// Clears `facts`, then fills the winner seeds, the seed ranges and the upset
// marks of games 1-32.
void GetActualWinnerSeeds(const Pool& pool, GameFacts& facts);

// Upset marks and sizes of games 33-63; needs GetActualWinnerSeeds first.
void MarkResultUpsets(GameFacts& facts);

}  // namespace zb
