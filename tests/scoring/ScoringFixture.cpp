/*
 * Builds bracket pools in memory and writes winners into them, as results or as one player's
 * picks. MakePool gives an undecided pool; the path helpers then turn a team index and round into
 * a game number and winner code through GameOf and ValueOf. Writes simply overwrite, so where two
 * paths meet the later call decides the game.
 */
#include "ScoringFixture.h"

#include <algorithm>

#include "model/Bracket.h"
#include "model/FieldSize.h"

namespace zbtest {

zb::Pool MakePool(int size) {
    zb::Pool p;
    p.Setup.PoolSize = static_cast<std::int16_t>(size);
    p.Setup.RealTeamCount = static_cast<std::int16_t>(size);
    p.Setup.ReportPoolSize = static_cast<std::int16_t>(size);
    // Value 0 codes a real winner, so an undecided game needs the marker for its own number.
    for (int g = 1; g <= 63; ++g) SetResult(p, g, zb::NoPickValue(g));
    for (int t = 0; t < 64; ++t) {
        p.Pairings.TeamName[static_cast<std::size_t>(t)] = "Team " + std::to_string(t + 1);
        p.Pairings.TeamSeed[static_cast<std::size_t>(t)] = static_cast<std::int16_t>(kRegionSeeds[t % 16]);
    }
    p.Setup.StandardScoring = "Y";
    p.Setup.SeedScoring = "N";
    p.Setup.UnderdogScoring = "N";
    const std::int16_t points[6] = {1, 2, 4, 8, 16, 32};
    for (std::size_t r = 0; r < 6; ++r) p.Setup.StandardPoints[r] = points[r];
    const char* names[7] = {"First Round", "Second Round", "Sweet 16", "Elite Eight", "Final Four", "Title Game",
                            "Champion"};
    for (std::size_t r = 0; r < 7; ++r) p.Setup.RoundName[r] = names[r];
    return p;
}

void SetResult(zb::Pool& pool, int game, int value) {
    // Results are indexed from 0, whereas picks use the game number itself as index.
    pool.Pairings.Result[static_cast<std::size_t>(game - 1)] = static_cast<std::int16_t>(value);
}

void SetPick(zb::Pool& pool, int player, int game, int value) {
    pool.Players.PlayerPicks[static_cast<std::size_t>(player)][static_cast<std::size_t>(game)] =
        static_cast<std::int16_t>(value);
}

int GameOf(int team, int round) {
    switch (round) {
        case 1: return team / 2 + 1;
        case 2: return 33 + team / 4;
        case 3: return 49 + team / 8;
        case 4: return 57 + team / 16;
        case 5: return 61 + team / 32;
        default: return 63;
    }
}

int ValueOf(int team, int round) {
    // Rounds 1-4 code the line within the region, later rounds a side: team 42 gives 10 in game
    // 59, 0 in game 62 and 1 in game 63.
    if (round <= 4) return team % 16;
    if (round == 5) return (team / 16) % 2;
    return team / 32;
}

void WinResults(zb::Pool& pool, int team, int last, int first) {
    for (int r = first; r <= last; ++r) SetResult(pool, GameOf(team, r), ValueOf(team, r));
}

void PickToWin(zb::Pool& pool, int player, int team, int last, int first) {
    for (int r = first; r <= last; ++r) SetPick(pool, player, GameOf(team, r), ValueOf(team, r));
}

void DecideRounds(zb::Pool& pool, int last, int first) {
    for (int r = first; r <= last; ++r) {
        // A game of round r spans 2^r lines, so this step visits the top line of each: 0, 4, 8 and
        // on in round 2.
        for (int t = 0; t < 64; t += 1 << r) WinResults(pool, t, r, r);
    }
}

void PresetSkippedRounds(zb::Pool& pool, bool alsoPlayersPicks) {
    const int skipped = std::max(zb::SkippedRounds(pool.Setup.PoolSize), 0);
    for (int g = 1; g <= 62; ++g) {
        if (zb::RoundOfGame(g) > skipped) continue;
        const int value = zb::PreDecidedValue(g, skipped);
        SetResult(pool, g, value);
        if (!alsoPlayersPicks) continue;
        // Reaches only players up to PlayerCount, so size the player table first.
        for (int p = 1; p <= pool.Players.PlayerCount; ++p) SetPick(pool, p, g, value);
    }
}

}  // namespace zbtest
