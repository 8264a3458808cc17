// The best and worst finish from round 3: 32,768 scenarios of games 49-63 on
// a pool with random brackets, seed and underdog scoring and tie-breakers.
// BM_BestFinish uses the threads the machine offers, BM_BestFinishEightThreads
// eight, BM_BestFinishOneThread one (the anchor); all count the CPU time of
// every thread of the process, so that what the threads cost beyond one
// shows. BM_MachineAnchor does the same on work that shares nothing between
// threads: what it loses on eight threads is the machine's (shared cores, a
// lower clock, other load), not the engine's. BM_BestFinishReference is the
// literal calculation, for the ratio.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "GuardedBenchmark.h"
#include "../tests/scoring/BestFinishReference.h"
#include "../tests/support/FakeMessages.h"
#include "BenchPools.h"
#include "scoring/BestFinish.h"

namespace {

constexpr int kScenarios = 32768;

void RunFast(benchmark::State& state, int threads) {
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
    state.counters["threads"] = threads > 0 ? threads : static_cast<double>(std::thread::hardware_concurrency());
}

void BM_BestFinish(benchmark::State& state) { RunFast(state, 0); }
ZB_BENCHMARK(BM_BestFinish)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_BestFinishEightThreads(benchmark::State& state) { RunFast(state, 8); }
ZB_BENCHMARK(BM_BestFinishEightThreads)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void BM_BestFinishOneThread(benchmark::State& state) { RunFast(state, 1); }
ZB_BENCHMARK(BM_BestFinishOneThread)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// Four independent xorshift chains, so that a core runs several
// instructions a cycle as the ranking's loops do.
std::uint64_t AnchorSpin(std::uint64_t seed, std::int64_t rounds) {
    std::uint64_t a = seed | 1, b = a * 3, c = a * 5, d = a * 7;
    for (std::int64_t i = 0; i < rounds; ++i) {
        a ^= a << 13, b ^= b << 13, c ^= c << 13, d ^= d << 13;
        a ^= a >> 7, b ^= b >> 7, c ^= c >> 7, d ^= d >> 7;
        a ^= a << 17, b ^= b << 17, c ^= c << 17, d ^= d << 17;
    }
    return a ^ b ^ c ^ d;
}

// The same rounds in all, split over state.range(0) threads.
void BM_MachineAnchor(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    constexpr std::int64_t kRounds = 200'000'000;
    struct alignas(64) Out {
        std::uint64_t value = 0;
    };
    for (auto _ : state) {
        std::vector<Out> out(static_cast<std::size_t>(threads));
        {
            std::vector<std::jthread> helpers;
            for (int t = 1; t < threads; ++t) {
                helpers.emplace_back([&out, t, threads] {
                    out[static_cast<std::size_t>(t)].value =
                        AnchorSpin(static_cast<std::uint64_t>(t) + 1, kRounds / threads);
                });
            }
            out[0].value = AnchorSpin(1, kRounds / threads);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["threads"] = threads;
}
ZB_BENCHMARK(BM_MachineAnchor)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_BestFinishReference(benchmark::State& state) {
    const zb::Pool pool = zbbench::BenchPool(static_cast<int>(state.range(0)), 48, true);
    for (auto _ : state) {
        zb::Pool p = pool;
        zb::BestFinish finish;
        zbref::LiteralBestFinish(p, finish).CalculateBestFinish(kScenarios);
        benchmark::DoNotOptimize(finish.BestFinishRank.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kScenarios);
}
ZB_BENCHMARK(BM_BestFinishReference)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
