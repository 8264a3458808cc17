// The best and worst finish from round 3: 32,768 scenarios of games 49-63 on
// a pool with random brackets, seed and underdog scoring and tie-breakers.
// BM_BestFinish uses the threads the machine offers, BM_BestFinishOneThread
// one (the anchor); both count the CPU time of every thread of the process,
// so that what the threads cost beyond one shows. BM_BestFinishReference is
// the literal calculation, for the ratio.
#include <benchmark/benchmark.h>

#include "../tests/scoring/BestFinishReference.h"
#include "../tests/support/FakeMessages.h"
#include "BenchPools.h"
#include "scoring/BestFinish.h"

namespace {

constexpr int kScenarios = 32768;

void RunFast(benchmark::State& state, int threads) {
    zbbench::Guarded(state, [&] {
        zb::Pool pool = zbbench::BenchPool(static_cast<int>(state.range(0)), 48, true);
        for (auto _ : state) {
            zb::BestFinish finish;
            zb::RunFlags flags;
            zbtest::FakeMessagePort port;
            zb::Messages messages(port);
            zb::Standings standings;
            zb::BestFinishCalculation calc(pool, standings, finish, flags, messages, nullptr);
            calc.Threads = threads;
            calc.CalculateBestFinish(kScenarios);
            if (finish.BestFinishScenarioNumber != kScenarios) state.SkipWithError("calculation stopped");
            benchmark::DoNotOptimize(finish.BestFinishRank.data());
        }
        state.SetItemsProcessed(state.iterations() * state.range(0) * kScenarios);
    });
}

void BM_BestFinish(benchmark::State& state) { RunFast(state, 0); }
BENCHMARK(BM_BestFinish)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_BestFinishOneThread(benchmark::State& state) { RunFast(state, 1); }
BENCHMARK(BM_BestFinishOneThread)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void BM_BestFinishReference(benchmark::State& state) {
    zbbench::Guarded(state, [&] {
        const zb::Pool pool = zbbench::BenchPool(static_cast<int>(state.range(0)), 48, true);
        for (auto _ : state) {
            zb::Pool p = pool;
            zb::BestFinish finish;
            zbref::LiteralBestFinish(p, finish).CalculateBestFinish(kScenarios);
            benchmark::DoNotOptimize(finish.BestFinishRank.data());
        }
        state.SetItemsProcessed(state.iterations() * state.range(0) * kScenarios);
    });
}
BENCHMARK(BM_BestFinishReference)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
