// The player picks report in HTML: one page per player, every player
// selected, each page scored for its game points and written to disk.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchPools.h"
#include "ReportStandIns.h"
#include "model/ReportDefaults.h"

namespace {

namespace fs = std::filesystem;

void BM_PlayerPicksHtml(benchmark::State& state) {
    const int players = static_cast<int>(state.range(0));
    zb::Pool pool = zbbench::BenchPool(players, 40, true);
    zb::ResetReportDefaults(pool.Report, pool.Setup);
    for (std::size_t r = 0; r < 4; ++r) pool.Setup.RegionName[r] = "Region " + std::to_string(r + 1);
    pool.Report.IncludeRegions = "Y";
    pool.Report.WrongPickStrikeOut = "Y";
    pool.Players.PlayerPrintFlags.assign(pool.Players.Length(), zb::Text<1>("Y"));
    zbbench::HtmlReportRun r(std::move(pool), "picks", "Player Picks");

    for (auto _ : state) {
        r.flags.CurrentReportCode = "PP";
        r.driver.CreateReport(nullptr);
        if (r.flags.CancelFlag != zb::CancelState::Finished) state.SkipWithError("the report did not finish");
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

}  // namespace

BENCHMARK(BM_PlayerPicksHtml)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
