// The player picks report in HTML: one page per player, every player
// selected, each page scored for its game points and written to disk.
// Second argument: 0 for the browser with no upload offered (the pages stay
// here), 1 for mail (each page keeps a digest to be sent by).
// The anchors: the same pages' bytes copied in memory, and put in place of
// last run's pages with one write each.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "GuardedBenchmark.h"
#include "BenchPools.h"
#include "PageAnchors.h"
#include "ReportStandIns.h"
#include "model/ReportDefaults.h"

namespace {

namespace fs = std::filesystem;

zb::Pool PicksPool(int players) {
    zb::Pool pool = zbbench::BenchPool(players, 40, true);
    zb::ResetReportDefaults(pool.Report, pool.Setup);
    for (std::size_t r = 0; r < 4; ++r) pool.Setup.RegionName[r] = "Region " + std::to_string(r + 1);
    pool.Report.IncludeRegions = "Y";
    pool.Report.WrongPickStrikeOut = "Y";
    pool.Players.PlayerPrintFlags.assign(pool.Players.Length(), zb::Text<1>("Y"));
    return pool;
}

bool WritePicks(zbbench::HtmlReportRun& r) {
    r.flags.CurrentReportCode = zb::ReportCode::PlayerPicks;
    r.driver.CreateReport(nullptr);
    return r.flags.CancelFlag == zb::CancelState::Finished;
}

void BM_PlayerPicksHtml(benchmark::State& state) {
    zbbench::HtmlReportRun r(PicksPool(static_cast<int>(state.range(0))), "picks", "Player Picks");
    if (state.range(1) != 0) r.driver.Run.OutputCode = zb::kOutputMail;
    for (auto _ : state) {
        if (!WritePicks(r)) state.SkipWithError("the report did not finish");
    }
    std::uintmax_t bytes = 0;
    int pages = 0;
    for (const auto& entry : fs::directory_iterator(r.folder)) {
        bytes += entry.file_size();
        ++pages;
    }
    state.counters["pages"] = pages;
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
ZB_BENCHMARK(BM_PlayerPicksHtml)->Args({100, 0})->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond);
ZB_BENCHMARK(BM_PlayerPicksHtml)->Args({10000, 0})->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_PlayerPicksPagesMemcpy(benchmark::State& state) {
    zbbench::HtmlReportRun r(PicksPool(static_cast<int>(state.range(0))), "picks-copy", "Player Picks");
    if (!WritePicks(r)) state.SkipWithError("the report did not finish");
    zbbench::CopyPagesInMemory(state, zbbench::WrittenPages(r.folder));
}
ZB_BENCHMARK(BM_PlayerPicksPagesMemcpy)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PlayerPicksPagesWrite(benchmark::State& state) {
    zbbench::HtmlReportRun r(PicksPool(static_cast<int>(state.range(0))), "picks-write", "Player Picks");
    if (!WritePicks(r)) state.SkipWithError("the report did not finish");
    zbbench::ReplacePagesOfLastRun(state, zbbench::WrittenPages(r.folder), r.folder / "anchor");
}
ZB_BENCHMARK(BM_PlayerPicksPagesWrite)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
