// The player scenarios report in HTML from the round of 16: the best-finish
// calculation over 32,768 scenarios and the report page it feeds.
// BM_PlayerScenariosReport is the whole run as the driver makes it;
// BM_PlayerScenariosWriter the page alone on a calculation already made,
// which is what the report adds to the calculation.
#include <benchmark/benchmark.h>

#include "GuardedBenchmark.h"
#include "BenchPools.h"
#include "ReportStandIns.h"
#include "model/ReportDefaults.h"

namespace {

// The pool at the round of 16 with the report defaults.
struct ScenarioReportRun : zbbench::HtmlReportRun {
    explicit ScenarioReportRun(int players) : HtmlReportRun(Prepared(players), "scenarios", "Player Scenarios") {
        driver.ScenarioCount = 32768;
        flags.CurrentReportCode = zb::ReportCode::PlayerScenarios;
    }
    static zb::Pool Prepared(int players) {
        zb::Pool pool = zbbench::BenchPool(players, 48, true);
        zb::ResetReportDefaults(pool.Report, pool.Setup);
        return pool;
    }
};

void BM_PlayerScenariosReport(benchmark::State& state) {
    ScenarioReportRun r(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        r.driver.CreateReport(nullptr);  // recalculates: each run starts afresh
        if (r.flags.CancelFlag != zb::CancelState::Finished) state.SkipWithError("the report did not finish");
    }
}
ZB_BENCHMARK(BM_PlayerScenariosReport)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlayerScenariosWriter(benchmark::State& state) {
    ScenarioReportRun r(static_cast<int>(state.range(0)));
    r.driver.CreateReport(nullptr);
    // A report package keeps the calculation between its reports: the
    // driver then only writes the page.
    r.flags.BuildingReportPackage = true;
    for (auto _ : state) {
        r.driver.CreateReport(nullptr);
        if (r.flags.CancelFlag != zb::CancelState::Finished) state.SkipWithError("the report did not finish");
    }
}
ZB_BENCHMARK(BM_PlayerScenariosWriter)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
