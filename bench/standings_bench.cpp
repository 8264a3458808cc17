// Full standings runs: scoring, ranking, tie-breaks and places. Second
// argument 0: the start of a tournament, everybody tied on points and keys;
// 1: a half-played tournament with random brackets and spread totals. Large
// runs share their work with helper threads: the times are real ones, the
// CPU that of the whole process.
// BM_StandingsTightLoop is the anchor: one pass over the same picks that
// only adds the standard points of the right ones, with a branch per game;
// BM_StandingsBranchFreeFloor adds them without one, the floor that no run
// over these picks can beat.
#include <benchmark/benchmark.h>

#include <memory>

#include "GuardedBenchmark.h"
#include "../tests/scoring/ReferenceStandings.h"
#include "BenchPools.h"
#include "model/Bracket.h"
#include "scoring/Standings.h"

namespace {

zb::Pool PoolFor(const benchmark::State& state) {
    const bool spread = state.range(1) != 0;
    return zbbench::BenchPool(static_cast<int>(state.range(0)), spread ? 52 : 0, true);
}

void BM_CalculateStandings(benchmark::State& state) {
    zb::Pool pool = PoolFor(state);
    zb::Standings standings;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zb::CalculateStandings(pool, standings, {}));
        benchmark::DoNotOptimize(standings.Rows.StandingsPlayerIndex.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
ZB_BENCHMARK(BM_CalculateStandings)
    ->Args({100, 0})->Args({100, 1})
    ->Args({1000, 0})->Args({1000, 1})
    ->Args({10000, 0})->Args({10000, 1})
    ->Args({30000, 0})->Args({30000, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The same runs scored on this thread alone, for what the other threads add.
void BM_CalculateStandingsOneThread(benchmark::State& state) {
    zb::Pool pool = PoolFor(state);
    zb::Standings standings;
    standings.Threads = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zb::CalculateStandings(pool, standings, {}));
        benchmark::DoNotOptimize(standings.Rows.StandingsPlayerIndex.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
ZB_BENCHMARK(BM_CalculateStandingsOneThread)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

// The picks and the per-game results and standard points of the anchors.
struct TightLoopData {
    explicit TightLoopData(const benchmark::State& state) : pool(PoolFor(state)) {
        for (int g = 1; g <= zb::kGames; ++g) {
            result[static_cast<std::size_t>(g)] = pool.Pairings.Result[static_cast<std::size_t>(g - 1)];
            points[static_cast<std::size_t>(g)] = pool.Setup.StandardPoints[static_cast<std::size_t>(zb::RoundOfGame(g) - 1)];
        }
    }
    zb::Pool pool;
    std::array<std::int16_t, 64> result{}, points{};
};

// The anchor: every pick of every player compared with its result once and
// the standard points of the right ones added, in one tight loop. The
// compiler keeps a branch per game here, which the random picks mostly
// mispredict. The floor below repeats the loop rather than sharing it: in
// one template with the sum passed in, the compiler vectorised this one too.
void BM_StandingsTightLoop(benchmark::State& state) {
    const TightLoopData d(state);
    const auto& t = d.pool.Players;
    const auto& result = d.result;
    const auto& points = d.points;
    const std::size_t n = t.PlayerPicks.size();
    std::vector<std::int32_t> totals(n);
    for (auto _ : state) {
        for (std::size_t p = 1; p < n; ++p) {
            const zb::PickRow& row = t.PlayerPicks[p];
            std::int32_t total = 0;
            for (std::size_t g = 1; g < 64; ++g) total += (row[g] == result[g]) ? points[g] : 0;
            totals[p] = total;
        }
        benchmark::DoNotOptimize(totals.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
ZB_BENCHMARK(BM_StandingsTightLoop)->Args({1000, 1})->Args({10000, 1})->Unit(benchmark::kMillisecond);

// The floor: the same sum with the comparison multiplied in, no branch.
void BM_StandingsBranchFreeFloor(benchmark::State& state) {
    const TightLoopData d(state);
    const auto& t = d.pool.Players;
    const auto& result = d.result;
    const auto& points = d.points;
    const std::size_t n = t.PlayerPicks.size();
    std::vector<std::int32_t> totals(n);
    for (auto _ : state) {
        for (std::size_t p = 1; p < n; ++p) {
            const zb::PickRow& row = t.PlayerPicks[p];
            std::int32_t total = 0;
            for (std::size_t g = 1; g < 64; ++g) total += static_cast<std::int32_t>(row[g] == result[g]) * points[g];
            totals[p] = total;
        }
        benchmark::DoNotOptimize(totals.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
ZB_BENCHMARK(BM_StandingsBranchFreeFloor)->Args({1000, 1})->Args({10000, 1})->Unit(benchmark::kMillisecond);

// The first run of a program run: a fresh pool object and standings that
// have never run, so every work column is allocated and touched for the first time.
void BM_CalculateStandingsCold(benchmark::State& state) {
    const zb::Pool prototype = PoolFor(state);
    for (auto _ : state) {
        state.PauseTiming();
        auto pool = std::make_unique<zb::Pool>(prototype);
        auto standings = std::make_unique<zb::Standings>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(zb::CalculateStandings(*pool, *standings, {}));
        benchmark::DoNotOptimize(standings->Rows.StandingsPlayerIndex.data());
        state.PauseTiming();
        standings.reset();
        pool.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
ZB_BENCHMARK(BM_CalculateStandingsCold)
    ->Args({1000, 1})->Args({10000, 0})->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The literal algorithms, for the ratio.
void BM_CalculateStandingsReference(benchmark::State& state) {
    zb::Pool pool = PoolFor(state);
    zb::StandingsRows rows;
    for (auto _ : state) {
        zbref::CalculateStandings(pool, {}, rows);
        benchmark::DoNotOptimize(rows.StandingsPlayerIndex.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
ZB_BENCHMARK(BM_CalculateStandingsReference)
    ->Args({1000, 0})->Args({1000, 1})
    ->Args({10000, 0})->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
