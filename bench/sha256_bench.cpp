// The digest every written page is fed to (what a later upload checks the
// page by): the processor's SHA instructions against the portable rounds.
#include <benchmark/benchmark.h>

#include <string>

#include "GuardedBenchmark.h"
#include "model/Sha256.h"

namespace {

void BM_Sha256(benchmark::State& state) {
    const auto engine = state.range(0) == 0 ? zb::Sha256Engine::Fastest : zb::Sha256Engine::Portable;
    std::string bytes(16 << 20, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + (i >> 9));
    zb::Sha256 sha(engine);
    for (auto _ : state) {
        sha.Add(bytes);
        benchmark::DoNotOptimize(sha.Finish());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.SetLabel(state.range(0) == 0 ? "fastest" : "portable");
}
ZB_BENCHMARK(BM_Sha256)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
