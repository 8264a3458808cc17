/*
 * Turns the stored results into seeds, seed ranges and upset marks per game. GetActualWinnerSeeds
 * resets the facts and works upward from the first round, because each later game builds its range
 * from the two games that feed it. MarkResultUpsets then compares those ranges, or the winners'
 * seeds once a game is decided. CountGamesDecided is independent of both and touches no facts.
 */
#include "scoring/GameFacts.h"

#include <algorithm>

#include "model/Bracket.h"
#include "scoring/PointRules.h"
#include "model/GameLabels.h"

namespace zb {

int CountGamesDecided(const Pool& pool) {
    const int size = pool.Setup.PoolSize;
    int n = pool.Setup.PriorGamesPlayed;
    // Only the rounds the field plays; the skipped ones hold preset results.
    for (int g = 1; g <= kGames; ++g) {
        const int round = RoundOfGame(g);
        if (RoundPays(round, size) && IsDecided(g, ResultOf(pool, g))) ++n;
    }
    // The bye games of the first round are decided from the start.
    n += pool.Setup.RealTeamCount - size;
    // With 60 real teams in a pool of size 64 the line above takes off 4. The floor covers a sum
    // that falls below zero.
    return std::max(n, 0);
}

namespace {

// Seed of the winner of game g (1-60) named by a cleaned value, 999 for none.
int WinnerSeed(const Pool& pool, int game, int value) {
    if (value >= kNoPickEarly) return kNoSeed;
    // Values count lines within a region from 0, labels count from 1 across all regions: value 3
    // in region 2 is label 16 + 3 + 1 = 20.
    return SeedLabelNumber(pool, kLinesPerRegion * (RegionOfGame(game) - 1) + value + 1);
}

}  // namespace

void GetActualWinnerSeeds(const Pool& pool, GameFacts& f) {
    f = GameFacts{};
    f.GameUpsetMark.fill(kNoUpset);
    for (int g = 1; g <= 60; ++g) f.ActualWinnerSeed[static_cast<std::size_t>(g)] = WinnerSeed(pool, g, ResultOf(pool, g));
    // Set before the call below, which leaves the entry of an unset side alone. Games 57-60 must
    // be filled by now, as the semifinal seeds are copied from them.
    f.ActualWinnerSeed[61] = f.ActualWinnerSeed[62] = f.ActualWinnerSeed[63] = kNoSeed;
    FollowSideSeeds(f.ActualWinnerSeed, ResultOf(pool, 61), ResultOf(pool, 62), ResultOf(pool, 63));

    for (std::size_t g = 1; g <= 32; ++g) {
        const int u = SeedLabelNumber(pool, static_cast<int>(2 * g - 1));
        const int l = SeedLabelNumber(pool, static_cast<int>(2 * g));
        const int w = f.ActualWinnerSeed[g];
        // An unseeded winner counts as undecided, as everywhere below.
        if (w == kNoSeed) {
            // Either team can still win, so the range spans both: seeds 5 and 12 give low 5 and
            // high 12, and the lower side could upset by 7.
            f.GameHighSeed[g] = std::max(u, l);
            f.GameLowSeed[g] = std::min(u, l);
            if (u > l) {
                f.GameUpsetMark[g] = kUpsetUpper;
                f.UpperUpsetDiff[g] = u - l;
            } else if (l > u) {
                f.GameUpsetMark[g] = kUpsetLower;
                f.LowerUpsetDiff[g] = l - u;
            }
            continue;
        }
        f.GameHighSeed[g] = f.GameLowSeed[g] = w;
        // The winner is recognised by its seed, so equal seeds never upset.
        if (w == u) {
            if (u > l) {
                f.GameUpsetMark[g] = kUpsetUpper;
                f.UpperUpsetDiff[g] = u - l;
            }
        } else if (w == l && l > u) {
            f.GameUpsetMark[g] = kUpsetLower;
            f.LowerUpsetDiff[g] = l - u;
        }
    }
    // Ascending order matters: the ranges of both feeding games must be complete before they are
    // merged.
    for (std::size_t h = 33; h <= 63; ++h) {
        const std::size_t a = FeedingGame(h, 0), b = FeedingGame(h, 1);
        if (f.ActualWinnerSeed[h] == kNoSeed) {
            f.GameHighSeed[h] = std::max(f.GameHighSeed[a], f.GameHighSeed[b]);
            f.GameLowSeed[h] = std::min(f.GameLowSeed[a], f.GameLowSeed[b]);
        } else {
            f.GameHighSeed[h] = f.GameLowSeed[h] = f.ActualWinnerSeed[h];
        }
    }
}

void MarkResultUpsets(GameFacts& f) {
    for (std::size_t h = 33; h <= 63; ++h) {
        const std::size_t a = FeedingGame(h, 0), b = FeedingGame(h, 1);
        f.GameUpsetMark[h] = kNoUpset;
        const int w = f.ActualWinnerSeed[h];
        if (w == kNoSeed) {
            // Compares the weakest team one side can still send with the strongest of the other.
            // With ranges 1-16 above and 8-9 below, 16 > 8 and 9 > 1, so either side can upset, by
            // 8 each.
            const bool upper = f.GameHighSeed[a] > f.GameLowSeed[b];
            const bool lower = f.GameHighSeed[b] > f.GameLowSeed[a];
            if (upper) f.UpperUpsetDiff[h] = f.GameHighSeed[a] - f.GameLowSeed[b];
            if (lower) f.LowerUpsetDiff[h] = f.GameHighSeed[b] - f.GameLowSeed[a];
            if (upper && lower) f.GameUpsetMark[h] = kUpsetEither;
            else if (upper) f.GameUpsetMark[h] = kUpsetUpper;
            else if (lower) f.GameUpsetMark[h] = kUpsetLower;
        } else if (w == f.ActualWinnerSeed[a]) {
            // Equal seeds on both sides land here too, with d = 0 and so no mark. An 11 seed that
            // beat a 3 seed gets size 8.
            const int d = f.ActualWinnerSeed[a] - f.ActualWinnerSeed[b];
            if (d > 0) {
                f.GameUpsetMark[h] = kUpsetUpper;
                f.UpperUpsetDiff[h] = d;
            }
        } else {
            const int d = f.ActualWinnerSeed[b] - f.ActualWinnerSeed[a];
            if (d > 0) {
                f.GameUpsetMark[h] = kUpsetLower;
                f.LowerUpsetDiff[h] = d;
            }
        }
    }
}

}  // namespace zb
