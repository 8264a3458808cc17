// Pools for the scoring benchmarks: a seeded 64-line bracket, players with
// random but consistent brackets, and a tournament played up to a point.
#pragma once

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "../tests/scoring/SizePlayers.h"
#include "model/Bracket.h"
#include "model/Pool.h"

namespace zbbench {

// Refuses a player count that no pool holds (the count is 16-bit): a larger
// one would wrap and size the columns wrongly.
inline void CheckPlayerCount(int players) {
    if (players < 0 || players > zb::kMaxPlayers) {
        throw std::length_error("a pool holds 0 to " + std::to_string(zb::kMaxPlayers) + " players, not " +
                                std::to_string(players));
    }
}

// `players` players with random brackets and tie-breakers; the results
// decided for games 1..decidedGames. `spread` false gives every player the
// same bracket, so everybody is tied. Throws std::length_error for a count
// that no pool holds.
inline zb::Pool BenchPool(int players, int decidedGames, bool spread, unsigned seed = 7) {
    CheckPlayerCount(players);
    static constexpr int kSeeds[16] = {1, 16, 8, 9, 5, 12, 4, 13, 6, 11, 3, 14, 7, 10, 2, 15};
    std::mt19937 rng(seed);
    zb::Pool p;
    p.Setup.PoolSize = 64;
    p.Setup.RealTeamCount = 64;
    p.Setup.StandardScoring = "Y";
    p.Setup.SeedScoring = "Y";
    p.Setup.SeedScoringType = 1;
    p.Setup.UnderdogScoring = "Y";
    p.Setup.UnderdogMode = "S";
    p.Setup.SeedBasis = "G";
    p.Setup.TieBreakTiming = 1;
    p.Setup.TieBreaker = {1, 2, 8};
    for (std::size_t r = 0; r < 6; ++r) {
        p.Setup.StandardPoints[r] = static_cast<std::int16_t>(1 << r);
        p.Setup.SeedMultiplier[r] = static_cast<std::int16_t>(r + 1);
    }
    for (std::size_t t = 0; t < 64; ++t) {
        p.Pairings.TeamName[t] = "Team " + std::to_string(t + 1);
        p.Pairings.TeamSeed[t] = static_cast<std::int16_t>(kSeeds[t % 16]);
    }
    zbtest::RandomBracket(rng, p.Pairings.Result.data(), 1);
    for (int g = decidedGames + 1; g <= 63; ++g) p.Pairings.Result[static_cast<std::size_t>(g - 1)] = static_cast<std::int16_t>(zb::NoPickValue(g));

    zbtest::SizePlayers(p, players);
    auto& t = p.Players;
    const auto n = static_cast<std::size_t>(players) + 1;
    zb::PickRow same{};
    zbtest::RandomBracket(rng, same.data(), 0);
    for (std::size_t i = 1; i < n; ++i) {
        if (spread) {
            zbtest::RandomBracket(rng, t.PlayerPicks[i].data(), 0);
            t.PlayerTieBreakers[i] = static_cast<std::int16_t>(100 + rng() % 100);
        } else {
            t.PlayerPicks[i] = same;
        }
    }
    return p;
}

}  // namespace zbbench
