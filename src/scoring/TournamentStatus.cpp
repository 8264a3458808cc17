/*
 * Derives from a pool's results and setup how far the tournament has got, which round the current
 * entry reaches and whether the finals are still open. Rounds are absolute, so a smaller field
 * starts at a later round number. ReadTournamentStatus only reads the pool, while
 * GetTournamentStatus also stores the round number in it.
 */
#include "scoring/TournamentStatus.h"

#include <algorithm>

#include "model/Bracket.h"
#include "model/FieldSize.h"
#include "scoring/GameFacts.h"

namespace zb {

namespace {

// First absolute round a field plays, 0 for a size no field has.
int FirstRoundOfField(int poolSize) {
    const int skipped = SkippedRounds(poolSize);
    return skipped < 0 ? 0 : skipped + 1;
}

}  // namespace

TournamentStatus ReadTournamentStatus(const Pool& pool) {
    int n[7] = {};
    for (int g = 1; g <= kGames; ++g) {
        if (IsDecided(g, ResultOf(pool, g))) ++n[RoundOfGame(g)];
    }
    // The field's first round also holds its bye games, decided from the start.
    int d[7];
    std::copy(std::begin(n), std::end(n), std::begin(d));
    const int first = FirstRoundOfField(pool.Setup.PoolSize);
    // With 60 teams in a field of 64 and only the 4 byes decided, n[1] is 4 and d[1] is 0. Below,
    // d tells whether a round has begun and n whether it is complete.
    if (first >= 1 && first <= 5 && n[first] > 0) d[first] = n[first] - (pool.Setup.PoolSize - pool.Setup.RealTeamCount);

    auto name = [&](int r) { return pool.Setup.RoundName[static_cast<std::size_t>(r - 1)].RTrimmed(); };
    auto complete = [&](int r) { return " (" + name(r) + " Complete)"; };
    auto inProgress = [&](int r) { return " (" + name(r) + " Complete/" + name(r + 1) + " In-Progress)"; };

    if (d[1] == 0) return {" (Tournament Not Started)", 0};
    if (n[1] < 32) return {" (" + name(1) + " In-Progress)", 0.5};
    const int games[7] = {0, 32, 16, 8, 4, 2, 1};
    // With 32, 16 and 3 games decided, r = 2 finds round 3 begun but short of 8 and returns 2.5.
    for (int r = 1; r <= 4; ++r) {
        if (d[r + 1] == 0) return {complete(r), static_cast<double>(r)};
        if (n[r + 1] < games[r + 1]) return {inProgress(r), r + 0.5};
    }
    if (n[6] > 0) return {" (Final Results)", 6};
    return {complete(5), 5};
}

std::string GetTournamentStatus(Pool& pool) {
    TournamentStatus s = ReadTournamentStatus(pool);
    pool.RoundsCompleted = s.RoundsCompleted;
    return s.Caption;
}

int GetCurrentRound(const Pool& pool) {
    if (!pool.Setup.RoundByRound.Is('Y')) return 6;
    const int first = FirstRoundOfField(pool.Setup.PoolSize);
    if (first == 0) return 0;
    // The choice is a list index from the pool file; no round lies past the final.
    return std::clamp(first + pool.Setup.RoundsAtATime, first, 6);
}

FinalsState GetFinalsState(const Pool& pool) {
    auto decided = [&pool](int game) {
        return IsValidPickValue(game, pool.Pairings.Result[static_cast<std::size_t>(game - 1)]);
    };
    // The regional finals come first, so an open one decides the answer even if game 63 has a
    // result.
    for (int region = 1; region <= 4; ++region)
        if (!decided(RegionalFinal(region))) return FinalsState::FinalsUndecided;
    if (!decided(63)) return FinalsState::Ok;  // the final
    return decided(61) && decided(62) ? FinalsState::ChampionDecided : FinalsState::ImpossibleFinal;
}

}  // namespace zb
