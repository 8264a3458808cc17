// The player scenarios report in HTML from the round of 16: the best-finish
// calculation over 32,768 scenarios and the report page it feeds.
// BM_PlayerScenariosReport is the whole run as the driver makes it;
// BM_PlayerScenariosWriter the page alone on a calculation already made,
// which is what the report adds to the calculation.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "BenchPools.h"
#include "ReportStandIns.h"
#include "SilentPort.h"
#include "model/ReportDefaults.h"
#include "reports/framework/InertDestinations.h"
#include "reports/framework/ReportDriver.h"
#include "reports/writers/ReportWriters.h"
#include "shell/Messages.h"

namespace {

namespace fs = std::filesystem;

using zbbench::NoDesktop;
using zbbench::NoWorking;

struct ScenarioReportRun {
    explicit ScenarioReportRun(int players) : pool(zbbench::BenchPool(players, 48, true)) {
        zb::ResetReportDefaults(pool.Report, pool.Setup);
        pool.Setup.OutputFolder = folder.string();
        writers.Register(table);
        driver.Run.OutputCode = zb::kOutputBrowser;
        driver.Run.PaperOutput = false;
        driver.Run.WorkingReportTitle = "Player Scenarios";
        driver.ScenarioCount = 32768;
        flags.CurrentReportCode = "BF";
    }
    ~ScenarioReportRun() { fs::remove_all(folder); }

    fs::path folder = fs::temp_directory_path() / ("zb-bench-scenarios-" + std::to_string(::getpid()));
    zb::Pool pool;
    zb::RunFlags flags;
    zb::Settings settings;
    zbbench::SilentPort port;
    zb::Messages messages{port};
    zb::ReportWriters writers;
    zb::ReportWriterTable table;
    zb::InertPaperDestination paper;
    zb::InertExportDestination exports;
    zb::InertMailDestination mail;
    zb::InertUploadDestination upload;
    zb::InertReportSelection selection;
    NoDesktop desktop;
    NoWorking working;
    zb::ReportDriver driver{pool, flags, settings, messages, table,
                            zb::ReportDestinations{paper, exports, mail, upload, selection, desktop, working}};
};

void BM_PlayerScenariosReport(benchmark::State& state) {
    ScenarioReportRun r(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        r.driver.CreateReport(nullptr);  // recalculates: each run starts afresh
        if (r.flags.CancelFlag != zb::CancelState::Finished) state.SkipWithError("the report did not finish");
    }
}
BENCHMARK(BM_PlayerScenariosReport)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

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
BENCHMARK(BM_PlayerScenariosWriter)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
