// The player picks report in HTML: one page per player, every player
// selected, each page scored for its game points and written to disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "ReportStandIns.h"
#include "SilentPort.h"
#include "BenchPools.h"
#include "model/ReportDefaults.h"
#include "reports/framework/InertDestinations.h"
#include "reports/framework/ReportDriver.h"
#include "reports/writers/ReportWriters.h"
#include "shell/Messages.h"

namespace {

namespace fs = std::filesystem;

using zbbench::SilentPort;

using zbbench::NoDesktop;
using zbbench::NoWorking;

void BM_PlayerPicksHtml(benchmark::State& state) {
    const int players = static_cast<int>(state.range(0));
    zb::Pool pool = zbbench::BenchPool(players, 40, true);
    zb::ResetReportDefaults(pool.Report, pool.Setup);
    for (std::size_t r = 0; r < 4; ++r) pool.Setup.RegionName[r] = "Region " + std::to_string(r + 1);
    pool.Report.IncludeRegions = "Y";
    pool.Report.WrongPickStrikeOut = "Y";
    const fs::path folder = fs::temp_directory_path() / ("zb-bench-picks-" + std::to_string(::getpid()));
    pool.Setup.OutputFolder = folder.string();
    pool.Players.PlayerPrintFlags.assign(pool.Players.Length(), zb::Text<1>("Y"));

    zb::RunFlags flags;
    zb::Settings settings;
    SilentPort port;
    zb::Messages messages(port);
    zb::ReportWriters writers;
    zb::ReportWriterTable table;
    writers.Register(table);
    zb::InertPaperDestination paper;
    zb::InertExportDestination exports;
    zb::InertMailDestination mail;
    zb::InertUploadDestination upload;
    zb::InertReportSelection selection;
    NoDesktop desktop;
    NoWorking working;
    zb::ReportDriver driver(pool, flags, settings, messages, table,
                            zb::ReportDestinations{paper, exports, mail, upload, selection, desktop, working});
    driver.Run.OutputCode = zb::kOutputBrowser;
    driver.Run.PaperOutput = false;
    driver.Run.WorkingReportTitle = "Player Picks";

    for (auto _ : state) {
        flags.CurrentReportCode = "PP";
        driver.CreateReport(nullptr);
        if (flags.CancelFlag != zb::CancelState::Finished) state.SkipWithError("the report did not finish");
    }
    std::uintmax_t bytes = 0;
    int pages = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        bytes += entry.file_size();
        ++pages;
    }
    state.counters["pages"] = pages;
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    fs::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_PlayerPicksHtml)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
