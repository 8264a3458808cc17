/*
 * Turns coded picks and results into rounds, regions, teams and captions, checks whole pick sets
 * and writes single game values. Games 1-60 code a line within a region, while games 61-63 code
 * just a side, so naming a late winner means walking back through the feeding games to a regional
 * final. GetTeamIndex and WinnerTeamIndex share that walk through the Picks view, which hides the
 * different indexing of player rows and of results or defaults. CleanPickSet works on a bare set
 * and relies on feeding games having lower numbers than the games they feed.
 */
#include "model/Bracket.h"

#include <algorithm>
#include <array>

#include "model/Byes.h"
#include "model/Text.h"

namespace zb {

// The limits are running totals of 32, 16, 8, 4, 2 and 1 games. The number is not range checked: 0
// gives round 1 and 64 gives round 6, so callers must test it themselves.
int RoundOfGame(int game) {
    if (game <= 32) return 1;
    if (game <= 48) return 2;
    if (game <= 56) return 3;
    if (game <= 60) return 4;
    if (game <= 62) return 5;
    return 6;
}

int LastGameOfRound(int round) {
    static constexpr int kLast[] = {0, 32, 48, 56, 60, 62, 63};
    return (round >= 1 && round <= 6) ? kLast[round] : -1;
}

int FeedingGameOfPick(int game, int value) {
    if (game < 33 || game > 63) return 0;
    const bool upper = game <= 60 ? IsValidPickValue(FeedingGame(game, 0), value) : value == 0;
    return FeedingGame(game, upper ? 0 : 1);
}

// The test for game < 1 is needed because RoundOfGame puts such numbers in round 1. Game 45 is in
// round 2, which has 4 games per region, so (45 - 33) / 4 + 1 gives region 4.
int RegionOfGame(int game) {
    const int round = RoundOfGame(game);
    if (game < 1 || round > 4) return 0;
    return (game - FirstGameOfRound(round)) / GamesPerRegion(round) + 1;
}

// Region 2 gives games 9-16, 37-40, 51, 52 and 58. The region is not checked and must be 1-4.
std::array<int, 15> RegionGames(int region) {
    std::array<int, 15> games{};
    std::size_t n = 0;
    for (int round = 1; round <= 4; ++round) {
        const int count = GamesPerRegion(round);
        for (int k = 0; k < count; ++k) games[n++] = FirstGameOfRound(round) + count * (region - 1) + k;
    }
    return games;
}

// The table holds the 8 of 24 orderings that keep the pairs. {1, 3, 2, 4} splits them and {1, 1,
// 3, 4} repeats a region, so neither is found.
bool KeepsSemifinalPairs(const std::array<int, 4>& map) {
    static constexpr std::array<int, 4> kKept[] = {{1, 2, 3, 4}, {2, 1, 3, 4}, {1, 2, 4, 3}, {2, 1, 4, 3},
                                                   {3, 4, 1, 2}, {4, 3, 1, 2}, {3, 4, 2, 1}, {4, 3, 2, 1}};
    return std::find(std::begin(kKept), std::end(kKept), map) != std::end(kKept);
}

namespace {

// True when CleanPickSet has nothing to change: every value inside its
// game's coding, and every pick of games 33-60 the team its feeding game
// picked, or that game without a pick. Most sets are sound, so one pass
// without branches spares them the full check.
bool PickSetIsSound(std::span<const std::int16_t, kGames> picks) {
    const auto& b = detail::kPickBlocks;
    const auto at = [&picks](int game) -> int { return picks[static_cast<std::size_t>(game - 1)]; };
    // Faults are gathered with bitwise operators rather than && and early exits, which keeps the
    // loops free of branches.
    unsigned bad = 0;
    for (int g = 1; g <= kGames; ++g) {
        const auto gi = static_cast<std::size_t>(g);
        const int v = at(g);
        const bool outside = static_cast<unsigned>(v - b.First[gi]) >= static_cast<unsigned>(b.Width[gi]);
        bad |= static_cast<unsigned>((v != NoPickValue(g)) & outside);
    }
    // Games 61-63 are left out because they code a side, which cannot disagree with the line
    // stored in a feeding game.
    for (int g = 33; g <= 60; ++g) {
        const int v = at(g);
        const int upper = FeedingGame(g, 0);
        const auto ui = static_cast<std::size_t>(upper);
        const int feeding = upper + (v >= b.First[ui] + b.Width[ui] ? 1 : 0);
        const int fv = at(feeding);
        bad |= static_cast<unsigned>((v != kNoPickEarly) & (fv != kNoPickEarly) & (fv != v));
    }
    return bad == 0;
}

}  // namespace

int CleanPickSet(std::span<std::int16_t, kGames> picks) {
    if (PickSetIsSound(picks)) return 0;
    auto at = [&picks](int game) -> std::int16_t& { return picks[static_cast<std::size_t>(game - 1)]; };
    // A cleared game looks the same as one that never had a pick, yet only the former invalidates
    // later picks. This array keeps the two apart.
    std::array<bool, kGames + 1> cleared{};
    int changed = 0;
    for (int g = 1; g <= kGames; ++g) {
        const int v = at(g);
        if (v == NoPickValue(g)) continue;
        bool bad = !IsValidPickValue(g, v);
        if (!bad && g > 32) {
            // The feeding game on the picked team's side: games 33-60 code
            // the line, which the feeding game must have picked too; 61-63
            // code the side, whose feeding game names the team.
            const int feeding = FeedingGameOfPick(g, v);
            const int fv = at(feeding);
            bad = cleared[static_cast<std::size_t>(feeding)] ||
                  (g <= 60 && fv != NoPickValue(feeding) && fv != v);
        }
        if (!bad) continue;
        at(g) = static_cast<std::int16_t>(NoPickValue(g));
        cleared[static_cast<std::size_t>(g)] = true;
        ++changed;
    }
    return changed;
}

namespace {

// A pick set indexed by game: players' rows hold game g at entry g, the
// results and default picks at entry g - 1.
struct Picks {
    const std::int16_t* data;
    int shift;
    int operator[](int game) const { return data[game - shift]; }
};

// Line-in-region of a region winner (game 57-60) in a pick set, or -1.
int RegionWinner(const Picks& picks, int game) {
    // Maps "no pick" and values outside the coding alike to -1, so callers have one failure to
    // test before computing a team.
    const int v = picks[game];
    return IsValidPickValue(game, v) ? v : -1;
}

// Team index of the winner of semifinal 61 or 62, given the side value.
int SemifinalSide(const Picks& picks, int semifinal, int side) {
    // Semifinal 62 with side 1 leads to game 60, the final of region 4, whose stored line then
    // names the team.
    const int game = FeedingGame(semifinal, side == 0 ? 0 : 1);
    const int v = RegionWinner(picks, game);
    if (v < 0) return kUndecided;
    return TeamOfRegionLine(RegionOfGame(game), v);
}

// Final side value 0/1: resolves through the semifinal pick of that side.
int FinalSide(const Picks& picks, int side) {
    const int semi = side == 0 ? 61 : 62;
    const int game = FeedingGame(semi, picks[semi] != 0 ? 1 : 0);
    const int v = RegionWinner(picks, game);
    if (v < 0) return kUndecided;
    return TeamOfRegionLine(RegionOfGame(game), v);
}

// Points out at the pool's own storage, without a copy, so the view must not outlive a change that
// moves the picks. Base 5 means the current player's row, 8 the results and anything else the
// default picks.
bool PickSet(const Pool& pool, int base, int currentPlayer, Picks& out) {
    if (base == 5) {
        const auto& t = pool.Players;
        // Player numbers start at 1, so the default currentPlayer of 0 fails here and codes 5-7
        // resolve to undecided.
        if (currentPlayer < 1 || static_cast<std::size_t>(currentPlayer) >= t.PlayerPicks.size()) return false;
        out = {t.PlayerPicks[static_cast<std::size_t>(currentPlayer)].data(), 0};
    } else if (base == 8) {
        out = {pool.Pairings.Result.data(), 1};
    } else {
        out = {pool.Setup.DefaultPicks.data(), 1};
    }
    return true;
}

}  // namespace

int GetTeamIndex(const Pool& pool, int value, int code, int currentPlayer) {
    if (value == kNoPickEarly) return kUndecided;
    if (code >= 1 && code <= 4) {
        if (value < 0 || value > 15) return kUndecided;
        return TeamOfRegionLine(code, value);
    }
    if (code < 5 || code > 13) return kUndecided;
    if (value != 0 && value != 1) return kUndecided;  // 2 = not played; anything else is foreign
    const int base = code <= 7 ? 5 : (code <= 10 ? 8 : 11);
    Picks picks{};
    if (!PickSet(pool, base, currentPlayer, picks)) return kUndecided;
    switch (code - base) {
        case 0: return SemifinalSide(picks, 61, value);
        case 1: return SemifinalSide(picks, 62, value);
        default: return FinalSide(picks, value);
    }
}

// The range check must precede the read of the row, since the pointer carries no length.
int WinnerTeamIndex(const std::int16_t* row, int game, int shift) {
    if (game < 1 || game > 63) return kUndecided;
    const Picks picks{row, shift};
    const int v = picks[game];
    if (!IsValidPickValue(game, v)) return kUndecided;
    if (game <= 60) return TeamOfRegionLine(RegionOfGame(game), v);
    if (game <= 62) return SemifinalSide(picks, game, v);
    return FinalSide(picks, v);
}

// kUndecided is 64, so an undecided team gives an empty name, which the caption functions answer
// with a numbered caption.
std::string GetTeamName(const Pool& pool, int index) {
    if (index < 0 || index > 63) return "";
    return pool.Pairings.TeamName[static_cast<std::size_t>(index)].Str();
}

std::string GetGameCaption(int game, std::string_view teamA, std::string_view teamB) {
    const auto a = Trim(teamA), b = Trim(teamB);
    if (a.empty() || b.empty()) return "Game" + std::to_string(game);
    return std::string(a) + " vs " + std::string(b);
}

std::string GetResultCaption(int game, std::string_view teamA, std::string_view teamB) {
    const auto a = Trim(teamA), b = Trim(teamB);
    if (a.empty() || b.empty()) return "Result" + std::to_string(game);
    return std::string(a) + "/" + std::string(b);
}

// Kinds 1-4 take two lines of one region, kind 5 sets region 1 against 2 and kind 6 region 3
// against 4. Kind 7 takes sides: values 0 and 1 name the winners of result games 57 and 60.
std::string GetGameResultCaption(const Pool& pool, int game, int kind, int valueA, int valueB) {
    int codeA = 0, codeB = 0;
    if (kind >= 1 && kind <= 4) {
        codeA = codeB = kind;
    } else if (kind == 5) {
        codeA = 1;
        codeB = 2;
    } else if (kind == 6) {
        codeA = 3;
        codeB = 4;
    } else if (kind == 7) {
        codeA = 8;
        codeB = 9;
    } else {
        return "Result" + std::to_string(game);
    }
    const int a = GetTeamIndex(pool, valueA, codeA);
    const int b = GetTeamIndex(pool, valueB, codeB);
    if (a == kUndecided || b == kUndecided) return "Result" + std::to_string(game);
    return std::string(Trim(GetTeamName(pool, a))) + "/" + std::string(Trim(GetTeamName(pool, b)));
}

std::string PlayInWinnerLabel(std::string_view name64, std::string_view short64, std::string_view name65,
                              std::string_view short65) {
    const auto s64 = TrimRight(short64), s65 = TrimRight(short65);
    // One short name alone is not enough; the label then falls back to the long names, so the two
    // forms are not mixed.
    if (!s64.empty() && !s65.empty()) return std::string(s64) + "/" + std::string(s65);
    const auto n64 = TrimRight(name64), n65 = TrimRight(name65);
    if (!n64.empty() && !n65.empty()) {
        return std::string(StoredLettersHead(n64, 4)) + "/" + std::string(StoredLettersHead(n65, 4));
    }
    return "64/65 Winner";
}

std::string GetPlayInWinnerLabel(const Pool& pool) {
    const auto& p = pool.Pairings;
    return PlayInWinnerLabel(p.PlayIn64Name.View(), p.PlayIn64ShortName.View(), p.PlayIn65Name.View(),
                             p.PlayIn65ShortName.View());
}

bool HasShortNames(const Pool& pool) {
    for (const auto& s : pool.Pairings.TeamShortName) {
        if (!s.IsBlank()) return true;
    }
    return false;
}

namespace {
bool NameIsBye(const Pool& pool, int line) { return IsByeName(pool.Pairings.TeamName[static_cast<std::size_t>(line - 1)].View()); }
}  // namespace

bool IsByeLine(const Pool& pool, int line) {
    if (line < 1 || line > 64) return false;
    const int k = line - 1;  // 0-based
    int partner = 0;
    switch (pool.Setup.PoolSize) {
        case 64:
            partner = (k % 2 == 0) ? line + 1 : line - 1;
            break;
        case 32:
            if (k % 4 == 0) partner = line + 2;
            else if (k % 4 == 2) partner = line - 2;
            else return false;
            break;
        case 16:
            if (k % 8 == 0) partner = line + 4;
            else if (k % 8 == 4) partner = line - 4;
            else return false;
            break;
        case 8:
            if (k % 16 == 0) partner = line + 8;
            else if (k % 16 == 8) partner = line - 8;
            else return false;
            break;
        default:
            return false;
    }
    return NameIsBye(pool, line) || NameIsBye(pool, partner);
}

PickClass ClassifyPickValue(const Pool& pool, int value, int region) {
    if (value == kNoPickEarly) return PickClass::NoPick;
    if (region >= 1 && region <= 4 && value >= 0 && value <= 15 && IsByeLine(pool, FirstLineOfRegion(region) + value)) {
        return PickClass::Bye;
    }
    return PickClass::Pick;
}

// Stores the value unchecked, so the caller must pass one that fits the game's coding. Games 61-63
// are ignored.
void SetGameValue(Pool& pool, int target, int player, int game, int value) {
    if (game < 1 || game > 60) return;
    const auto v = static_cast<std::int16_t>(value);
    if (target == kTargetAll || target == kTargetResults) pool.Pairings.Result[static_cast<std::size_t>(game - 1)] = v;
    if (target == kTargetAll || target == kTargetDefaults) pool.Setup.DefaultPicks[static_cast<std::size_t>(game - 1)] = v;
    if (target == kTargetAll || target == kTargetPlayers) {
        auto& picks = pool.Players.PlayerPicks;
        // Player 0 means all players from 1 to PlayerCount; row 0 is not touched. Both paths also
        // stop at the size of the vector, in case it holds fewer rows than the count says.
        if (player != 0) {
            if (player >= 1 && player <= pool.Players.PlayerCount && static_cast<std::size_t>(player) < picks.size()) {
                picks[static_cast<std::size_t>(player)][static_cast<std::size_t>(game)] = v;
            }
        } else {
            for (int p = 1; p <= pool.Players.PlayerCount && static_cast<std::size_t>(p) < picks.size(); ++p) {
                picks[static_cast<std::size_t>(p)][static_cast<std::size_t>(game)] = v;
            }
        }
    }
}

}  // namespace zb
