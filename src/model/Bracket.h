// The 64-line bracket, its 63 games and the one coding that results, default
// picks and players' picks share. Routines here never fail: a stored value
// outside the coding resolves to "undecided".
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/Pool.h"

namespace zb {

constexpr int kUndecided = 64;     // team index of "no team known yet"
constexpr int kNoPickEarly = 16;   // games 1-60: not played / no pick
constexpr int kNoPickLate = 2;     // games 61-63: not played / no pick
constexpr int kGames = 63;

// Round (1-6) of game 1-63.
int RoundOfGame(int game);
// First and last game of round 1-6; 0 and -1 for any other round.
constexpr int FirstGameOfRound(int round) {
    constexpr int kFirst[] = {0, 1, 33, 49, 57, 61, 63};
    return (round >= 1 && round <= 6) ? kFirst[round] : 0;
}
int LastGameOfRound(int round);
// Games of round 1-6 (32, 16, 8, 4, 2, 1); 0 for any other round.
constexpr int GamesInRound(int round) { return round >= 1 && round <= 6 ? 32 >> (round - 1) : 0; }
// Games of one region in round 1-4 (8, 4, 2, 1); 0 for any other round.
constexpr int GamesPerRegion(int round) { return round >= 1 && round <= 4 ? 8 >> (round - 1) : 0; }
// Region 1-4's games of rounds 1-4 in bracket order (8 + 4 + 2 + 1); the
// order is the same for every region, so that regions map onto each other.
std::array<int, 15> RegionGames(int region);
// True when a mapping of regions 1-4 onto regions 1-4 keeps each
// semifinal's two regions together (1 with 2, 3 with 4), each region once.
bool KeepsSemifinalPairs(const std::array<int, 4>& map);

// The game whose winner takes the upper side (side 0) or the lower side
// (side 1) of game 33-63; 0 for the games of round 1, which teams enter
// directly, and for any number outside 1-63.
template <std::integral I>
constexpr I FeedingGame(I game, int side) {
    return game >= 33 && game <= 63 ? static_cast<I>(2 * game - 65 + static_cast<I>(side)) : I{0};
}

// The game the winner of game 1-62 plays next; 0 for game 63 and any
// number outside 1-63.
constexpr int NextGame(int game) { return game >= 1 && game <= 62 ? 32 + (game + 1) / 2 : 0; }

// The feeding game that the team of a value of game 33-63 came through (a
// line of the region for games 33-60, a side for 61-63): the upper one when
// the value lies in its coding (side 0), else the lower; 0 for games 1-32.
int FeedingGameOfPick(int game, int value);
// Bracket line 1, 17, 33 or 49: the first line of region 1-4.
constexpr int FirstLineOfRegion(int region) { return 16 * (region - 1) + 1; }
// Team index (0-63) of line 0-15 of region 1-4, the coding of games 1-60.
constexpr int TeamOfRegionLine(int region, int line) { return FirstLineOfRegion(region) - 1 + line; }
// The regional final (game 57-60) of region 1-4.
constexpr int RegionalFinal(int region) { return 56 + region; }
// The region (1-4) whose champion takes side 0 or 1 of semifinal 61 or 62.
constexpr int RegionOfSemifinalSide(int semifinal, int side) { return 2 * (semifinal - 61) + 1 + side; }
// The semifinal (61 or 62) that region 1-4's champion plays, and its side there.
constexpr int SemifinalOfRegion(int region) { return 61 + (region - 1) / 2; }
constexpr int SemifinalSideOfRegion(int region) { return (region - 1) % 2; }
// Region (1-4) of a game of rounds 1-4; 0 for games 61-63.
int RegionOfGame(int game);
// "No pick" value of a game: 16 for games 1-60, 2 for 61-63.
inline int NoPickValue(int game) { return game <= 60 ? kNoPickEarly : kNoPickLate; }

namespace detail {
// The decided values of each game 0..63 (0 has none): lines first..first +
// width - 1 of its region for games 1-60, sides 0-1 for games 61-63. Built
// once at compile time so that the check of a pick costs a compare.
struct PickBlocks {
    std::array<std::int16_t, 64> First{}, Width{};
};
constexpr PickBlocks MakePickBlocks() {
    PickBlocks b;
    for (int g = 1; g <= 63; ++g) {
        int round = 1;
        while (round < 6 && g >= FirstGameOfRound(round + 1)) ++round;
        if (g >= 61) {
            b.Width[static_cast<std::size_t>(g)] = 2;
            continue;
        }
        const int width = 1 << round;
        b.First[static_cast<std::size_t>(g)] = static_cast<std::int16_t>(((g - FirstGameOfRound(round)) % GamesPerRegion(round)) * width);
        b.Width[static_cast<std::size_t>(g)] = static_cast<std::int16_t>(width);
    }
    return b;
}
inline constexpr PickBlocks kPickBlocks = MakePickBlocks();
}  // namespace detail

// The top line (0-15) of game 1-60's block within its region; 0 for any other game.
inline int FirstLineOfGame(int game) {
    return game >= 1 && game <= 60 ? detail::kPickBlocks.First[static_cast<std::size_t>(game)] : 0;
}

// True when value is a decided value inside the game's block.
inline bool IsValidPickValue(int game, int value) {
    if (game < 1 || game > 63) return false;
    const auto g = static_cast<std::size_t>(game);
    return static_cast<unsigned>(value - detail::kPickBlocks.First[g]) < static_cast<unsigned>(detail::kPickBlocks.Width[g]);
}

// The one check for a pick set that arrives from outside the program's own
// bracket entry: pick files, other pool files (players, results, default
// picks), pasted brackets and web entries. A value outside its game's coding
// becomes "no pick"; so does a pick that contradicts the same set (a later
// game won by a team that the set eliminated in its feeding game), and every
// pick after it on that team's path. A feeding game with no pick contradicts
// nothing. Game g stands at picks[g - 1] (PlayerRecord.Picks, the first 63
// entries of PairingsRecord.Result and SetupRecord.DefaultPicks). Returns
// the number of games changed.
int CleanPickSet(std::span<std::int16_t, kGames> picks);

// Team index (0-63) that a coded value names, or 64; codes 1-13.
int GetTeamIndex(const Pool& pool, int value, int code, int currentPlayer = 0);
// Team index of the winner coded in a pick set for any game 1-63, or 64.
// Game g stands at row[g - shift]: shift 0 for a player's PickRow, 1 for
// PairingsRecord.Result and SetupRecord.DefaultPicks.
int WinnerTeamIndex(const std::int16_t* row, int game, int shift);

std::string GetTeamName(const Pool& pool, int index);
std::string GetGameCaption(int game, std::string_view teamA, std::string_view teamB);
std::string GetResultCaption(int game, std::string_view teamA, std::string_view teamB);
std::string GetGameResultCaption(const Pool& pool, int game, int kind, int valueA, int valueB);
// The play-in winner's caption while the game is not played: both short
// names, else the first four letters of both long names, else "64/65 Winner".
std::string PlayInWinnerLabel(std::string_view name64, std::string_view short64, std::string_view name65,
                              std::string_view short65);
std::string GetPlayInWinnerLabel(const Pool& pool);
bool HasShortNames(const Pool& pool);
bool IsByeLine(const Pool& pool, int line);

enum class PickClass { NoPick, Bye, Pick };
PickClass ClassifyPickValue(const Pool& pool, int value, int region);

enum SetGameTarget : int { kTargetAll = 1, kTargetResults = 2, kTargetDefaults = 3, kTargetPlayers = 4 };
void SetGameValue(Pool& pool, int target, int player, int game, int value);

}  // namespace zb
