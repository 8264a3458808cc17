/*
 * Builds a pool from a random generator in dependent steps: field size, seeds and byes, scoring
 * options, results, then the players. Results and picks share one routine that draws a winner from
 * the teams already sent into a game, which is why games are filled in ascending order. Player
 * rows start out consistent and are then partly overwritten to create matches, broken values and
 * contradictions. Every draw comes from the caller's generator, so adding, removing or moving one
 * changes the data drawn after it.
 */
#include "RandomPools.h"

#include <algorithm>
#include <string>

#include "ScoringFixture.h"
#include "model/Bracket.h"

namespace zbtest {

namespace {

// Both ends are included, so an upper bound used as an array index must be the last index, not the
// size.
int Pick(std::mt19937& rng, int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); }
bool Chance(std::mt19937& rng, double p) { return std::bernoulli_distribution(p)(rng); }

// Winner team index of game g in a pick set (games 1..63 at row[g - shift]).
int Winner(const std::int16_t* row, int shift, int g) { return zb::WinnerTeamIndex(row, g, shift); }

// A random winner for game g among the teams the set already sends into it.
void RandomGame(std::mt19937& rng, std::int16_t* row, int shift, int g) {
    int a, b;
    if (g <= 32) {
        a = 2 * g - 2;
        b = 2 * g - 1;
    } else {
        // Game 33 is fed by games 1 and 2, game 61 by 57 and 58, and game 63 by 61 and 62.
        a = Winner(row, shift, 2 * (g - 33) + 1);
        b = Winner(row, shift, 2 * (g - 33) + 2);
    }
    const bool upper = Chance(rng, 0.5);
    const int team = upper ? a : b;
    int v;
    if (g <= 60) v = team == zb::kUndecided ? 16 : team % 16;
    else v = upper ? 0 : 1;
    row[g - shift] = static_cast<std::int16_t>(v);
}

}  // namespace

void RandomResults(zb::Pool& pool, std::mt19937& rng, int first, int last) {
    // Results keep game g at index g - 1, hence the shift of 1; player rows use 0. When `last` is
    // below `first`, nothing is written.
    for (int g = first; g <= last; ++g) RandomGame(rng, pool.Pairings.Result.data(), 1, g);
}

zb::Pool RandomPool(std::mt19937& rng, int players) {
    static constexpr int kSizes[] = {64, 64, 64, 32, 16, 8, 4, 2};
    // Three of the eight entries are 64, so full fields come up most often.
    const int size = kSizes[Pick(rng, 0, 7)];
    zb::Pool p = MakePool(size);
    SizePlayers(p, players);
    auto& s = p.Setup;

    // Seeds with gaps and oddities; some byes in a full field.
    if (Chance(rng, 0.3)) {
        for (auto& seed : p.Pairings.TeamSeed) seed = static_cast<std::int16_t>(Chance(rng, 0.1) ? 0 : Pick(rng, 1, 16));
    }
    if (size == 64 && Chance(rng, 0.3)) {
        const int byes = Pick(rng, 1, 4);
        s.RealTeamCount = static_cast<std::int16_t>(64 - byes);
        // Indexes 1, 17, 33 and 49 put at most one bye in a region, as the lower team of its first
        // game. The random results take no notice of the name, so a bye can win.
        for (int k = 0; k < byes; ++k) p.Pairings.TeamName[static_cast<std::size_t>(16 * k + 1)] = "BYE";
    }

    // Scoring options, kept small so that totals tie often.
    s.StandardScoring = Chance(rng, 0.8) ? "Y" : "N";
    s.SeedScoring = Chance(rng, 0.4) ? "Y" : "N";
    s.SeedScoringType = static_cast<std::int16_t>(Pick(rng, 0, 5));
    s.UnderdogScoring = Chance(rng, 0.4) ? "Y" : "N";
    s.UnderdogMode = Chance(rng, 0.5) ? "R" : "S";
    s.SeedBasis = Chance(rng, 0.5) ? "P" : "G";
    for (std::size_t r = 0; r < 6; ++r) {
        s.StandardPoints[r] = static_cast<std::int16_t>(Pick(rng, 0, 3));
        s.SeedMultiplier[r] = static_cast<std::int16_t>(Pick(rng, 0, 3));
        s.UnderdogPoints[r] = static_cast<std::int16_t>(Pick(rng, 0, 2));
    }
    s.TieBreakersOff = static_cast<std::int16_t>(Chance(rng, 0.15) ? 1 : 0);
    s.TieBreakTiming = static_cast<std::int16_t>(Chance(rng, 0.7) ? 1 : 0);
    // The range goes past the codes 1 to 8 that the reference ranking handles; 0 and 9 give it a
    // zero key.
    for (auto& code : s.TieBreaker) code = static_cast<std::int16_t>(Pick(rng, 0, 9));
    s.PriorGamesPlayed = static_cast<std::int16_t>(size < 64 && Chance(rng, 0.5) ? 64 - size : 0);

    // Results: the skipped rounds preset, then a random stage of the rest.
    PresetSkippedRounds(p, true);
    // The first game still to play is 65 - size: a field of 16 starts at game 49. The skipped
    // rounds must be preset before this, because the first drawn games take their teams from them.
    const int firstGame = size == 64 ? 1 : size == 32 ? 33 : size == 16 ? 49 : size == 8 ? 57 : size == 4 ? 61 : 63;
    const int decidedTo = Pick(rng, firstGame - 1, 63);
    RandomResults(p, rng, firstGame, decidedTo);
    if (Chance(rng, 0.05)) p.Pairings.Result[5] = 40;  // a foreign value now and then
    // Index 63 is the entry after the last game and holds the final's point total; 0 stands for
    // none entered.
    p.Pairings.Result[63] = static_cast<std::int16_t>(Chance(rng, 0.3) ? 0 : Pick(rng, 120, 160));

    static const char* kNames[] = {"ann", "Ann", "bob", "BOB", "Cy", "dee", "\xc9mile", "\xe9mile", "zed"};
    static const char* kInfo[] = {"", "east", "West", "EAST", "north"};
    auto& t = p.Players;
    for (int i = 1; i <= players; ++i) {
        const auto pi = static_cast<std::size_t>(i);
        auto* row = t.PlayerPicks[pi].data();
        for (int g = firstGame; g <= 63; ++g) RandomGame(rng, row, 0, g);
        // Some players copy the results for a stretch, some leave or break picks.
        if (Chance(rng, 0.3)) {
            // Picks after decidedTo keep the winners drawn earlier, so they may not follow from
            // the copied stretch. A foreign result is copied too.
            for (int g = firstGame; g <= decidedTo; ++g) row[g] = p.Pairings.Result[static_cast<std::size_t>(g - 1)];
        }
        if (Chance(rng, 0.2)) row[Pick(rng, 1, 63)] = static_cast<std::int16_t>(Pick(rng, -3, 20));
        // Brackets whose picks contradict each other: any team of the game's lines, any side.
        if (Chance(rng, 0.25)) {
            for (int g = firstGame; g <= 63; ++g) {
                if (!Chance(rng, 0.5)) continue;
                const int round = zb::RoundOfGame(g);
                const int width = 1 << std::min(round, 4);
                const int from = g <= 60 ? ((g - zb::FirstGameOfRound(round)) % (8 >> (round - 1))) * width : 0;
                row[g] = static_cast<std::int16_t>(g <= 60 ? from + Pick(rng, 0, width - 1) : Pick(rng, 0, 1));
            }
        }
        // This regional no-pick value also lands in semifinals and the final, where picks are
        // otherwise sides.
        if (Chance(rng, 0.1)) row[Pick(rng, 57, 63)] = static_cast<std::int16_t>(zb::NoPickValue(60));
        // Names that differ only in case, and outright duplicates, exercise the name ordering.
        t.PlayerIds[pi] = std::string(kNames[Pick(rng, 0, 8)]) + (Chance(rng, 0.5) ? "" : std::to_string(Pick(rng, 1, 3)));
        t.PlayerInfo1Values[pi] = kInfo[Pick(rng, 0, 4)];
        t.PlayerInfo2Values[pi] = kInfo[Pick(rng, 0, 4)];
        t.PlayerInfo3Values[pi] = kInfo[Pick(rng, 0, 4)];
        t.PlayerInfo4Flags[pi] = Chance(rng, 0.5) ? "Y" : "N";
        t.PlayerInfo5Flags[pi] = Chance(rng, 0.5) ? "y" : "N";
        t.PlayerTieBreakers[pi] = static_cast<std::int16_t>(Chance(rng, 0.1) ? 0 : Pick(rng, 125, 155));
        if (Chance(rng, 0.2)) {
            t.PlayerStandardAdjust[pi] = Pick(rng, -6, 4);
            t.PlayerSeedAdjust[pi] = Pick(rng, -6, 4);
            t.PlayerUnderdogAdjust[pi] = Pick(rng, -2, 2);
        }
        // Carried values are given just to reduced fields, where earlier rounds were skipped.
        if (size < 64) {
            t.PlayerCarriedStandardPoints[pi] = Pick(rng, 0, 5);
            for (std::size_t r = 1; r <= 5; ++r) t.PlayerCarriedCorrect[pi][r] = static_cast<std::int16_t>(Pick(rng, 0, 4));
        }
    }
    return p;
}

}  // namespace zbtest
