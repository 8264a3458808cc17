// Scoring every player of a pool against a half-played tournament.
#include <benchmark/benchmark.h>

#include "GuardedBenchmark.h"
#include "BenchPools.h"
#include "scoring/GameFacts.h"
#include "scoring/PlayerScoring.h"

namespace {

// Times fact gathering and scoring together: the pool is built once, outside the loop, while each
// iteration derives its facts afresh.
void BM_ScoreAllPlayers(benchmark::State& state) {
    zb::Pool pool = zbbench::BenchPool(static_cast<int>(state.range(0)), 52, true);
    zb::StandingsRequest request;
    zb::GamePoints perGame;
    for (auto _ : state) {
        zb::GameFacts facts;
        // MarkResultUpsets is handed nothing but the facts, so this call has to fill them first.
        zb::GetActualWinnerSeeds(pool, facts);
        zb::MarkResultUpsets(facts);
        zb::RunPoller poller(nullptr, nullptr);
        benchmark::DoNotOptimize(
            zb::CalculatePlayerPoints(pool, facts, zb::CountGamesDecided(pool), request, &perGame, poller));
        benchmark::DoNotOptimize(pool.Players.PlayerTotalPoints.data());
    }
    // Counts players, not passes: 10 iterations at 1,000 players make 10,000 items, so both sizes'
    // rates compare directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
ZB_BENCHMARK(BM_ScoreAllPlayers)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
