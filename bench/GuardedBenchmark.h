// ZB_BENCHMARK registers a benchmark as BENCHMARK does, run so that an
// exception it throws ends that benchmark with an error (its text) and the
// program goes on to the next, instead of ending with the exception.
#pragma once

#include <benchmark/benchmark.h>

#include <exception>
#include <string>

namespace zbbench {

inline void RunGuarded(void (*body)(benchmark::State&), benchmark::State& state) {
    std::string error;
    try {
        body(state);
        return;
    } catch (const std::exception& e) {
        error = std::string("exception: ") + e.what();
    } catch (...) {
        error = "exception of an unknown type";
    }
    if (!state.error_occurred()) state.SkipWithError(error.c_str());
}

}  // namespace zbbench

#define ZB_BENCHMARK_JOIN2(a, b) a##b
#define ZB_BENCHMARK_JOIN(a, b) ZB_BENCHMARK_JOIN2(a, b)
#define ZB_BENCHMARK(body)                                                                    \
    [[maybe_unused]] static ::benchmark::internal::Benchmark* const ZB_BENCHMARK_JOIN(         \
        zb_benchmark_, __LINE__) = ::benchmark::RegisterBenchmark(#body, [](::benchmark::State& state) { \
        ::zbbench::RunGuarded(body, state);                                                   \
    })
