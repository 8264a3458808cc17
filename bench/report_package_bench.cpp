// The report package in HTML with every member on: the standings three
// ways, one player picks page per player, the scenarios, summaries, texts
// and the index, each written to disk.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "GuardedBenchmark.h"
#include "BenchPools.h"
#include "ReportStandIns.h"
#include "model/ReportDefaults.h"

namespace {

namespace fs = std::filesystem;

zb::Pool PackagePool(int players) {
    // Four rounds decided: the regional finals are known, so the
    // tournament scenarios and player scenarios have something to show.
    zb::Pool pool = zbbench::BenchPool(players, 60, true);
    zb::ResetReportDefaults(pool.Report, pool.Setup);
    for (std::size_t t = 0; t < 64; ++t) {
        pool.Pairings.TeamName[t] = "Team " + std::to_string(t + 1);
        pool.Pairings.TeamShortName[t] = "T" + std::to_string(t + 1);
    }
    pool.Setup.TourneyName = "Office Pool";
    pool.Setup.RulesSource = "T";
    pool.Setup.RulesText = "Picks close at noon.\r\nWinner takes all.";
    pool.Setup.PrizesSource = "T";
    pool.Setup.PrizesText = "First: a trophy";
    pool.Setup.NewsSource = "T";
    pool.Setup.NewsText = "Round 4 is over.";
    pool.Report.PackageMembers = "YYYYYYYYYYYYYYYYYYYYYYYYY";
    return pool;
}

void BM_ReportPackage(benchmark::State& state) {
    zbbench::HtmlReportRun r(PackagePool(static_cast<int>(state.range(0))), "package", "Report Package");
    r.flags.BuildingReportPackage = true;
    r.flags.CurrentReportCode = zb::ReportCode::ReportPackage;
    for (auto _ : state) {
        r.driver.GenerateReportPackage(nullptr);
        if (r.flags.CancelFlag != zb::CancelState::Finished) {
            state.SkipWithError("the package did not finish");
            return;
        }
    }
    std::uintmax_t bytes = 0;
    int pages = 0;
    for (const auto& entry : fs::directory_iterator(r.folder / "reportpackage")) {
        bytes += entry.file_size();
        ++pages;
    }
    state.counters["pages"] = pages;
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
ZB_BENCHMARK(BM_ReportPackage)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
