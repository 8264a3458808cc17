// The paper document of a tabular report: drawing 1,000 rows with page
// breaks on the recording surface (Qt text measurement), and the whole run
// through to a written PDF file.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include "GuardedBenchmark.h"
#include "SilentPort.h"
#include "model/Pool.h"
#include "platform/PaperQt.h"
#include "reports/framework/PaperRecorder.h"
#include "reports/framework/PaperReport.h"
#include "PaperBenchApp.h"
#include "model/Messages.h"
#include "shell/RunFlags.h"
#include "shell/Settings.h"

namespace {

using zbbench::App;
using zbbench::SilentPort;

class StandingsColumns : public zb::NoWriterData {
public:
    zb::PaperHeadingColumn HeadingColumn(zb::ReportCode, int position) override {
        static const zb::PaperHeadingColumn columns[] = {
            {1, 8, "Place"}, {2, 32, "Player"}, {3, 12, "Points"}, {4, 14, "Possible\nPoints"},
            {5, 12, "Tie\nBreaker"}, {6, 22, "Champion"}};
        return position >= 1 && position <= 6 ? columns[position - 1] : zb::PaperHeadingColumn{};
    }
};

struct StandingsRun {
    StandingsRun() : msg(port), paper(vp, pool, settings, flags, msg) {
        pool.Report.TitleSize = 18;
        pool.Report.HeadingSize = 10;
        pool.Report.DataSize = 10;
        pool.Report.FooterSize = 8;
        pool.Report.LineOn = "Y";
        pool.Report.LineSize = 1;
        pool.Report.PlayerListingPageUsage = 100;
        pool.Report.HeadingFontName = "Arial";
        pool.Report.DataFontName = "Arial";
        pool.Report.TitleFontName = "Arial";
        pool.Report.FooterFontName = "Arial";
        pool.Setup.TourneyName = "Office Pool";
        paper.WorkingReportTitle = "Current Standings";
        paper.FooterCredit = [] { return std::string("Powered by Zembrook 2002"); };
        paper.Data = &columns;
        flags.CurrentReportCode = zb::ReportCode::PlayerListing;
    }
    void Draw(int rows) {
        static const double widths[] = {8, 32, 12, 14, 12, 22};
        paper.StartPaperReport();
        paper.PrintPaperHeader(zb::ReportCode::PlayerListing);
        for (int r = 0; r < rows; ++r) {
            const std::string cells[] = {std::to_string(r + 1), "Player number " + std::to_string(r + 1),
                                         std::to_string(300 - r % 250), std::to_string(640 - r % 300),
                                         std::to_string(100 + r % 90), "Team " + std::to_string(r % 64)};
            paper.SetPaperColors();
            double x = paper.PaperColumnX;
            const double h = vp.TextHeight("X");
            for (int c = 0; c < 6; ++c) {
                const double w = paper.PaperBodyWidth * widths[c] / 100;
                vp.SetTextAlign(c == 1 || c == 5 ? zb::PaperAlign::Left : zb::PaperAlign::Right);
                vp.TextBox(cells[c], x, paper.PaperCursorY, w, h, false, false, true);
                x += w;
            }
            paper.PaperRowHeight = h;
            paper.OddRow = !paper.OddRow;
            paper.AdjustBottomMargin();
        }
        paper.PrintPaperFooter(zb::ReportCode::PlayerListing);
        paper.PaperReportAction(zb::PaperAction::Close);
    }

    zb::QtTextMeasurer measurer;
    zb::PaperRecorder vp{measurer};
    zb::Pool pool;
    zb::Settings settings;
    zb::RunFlags flags;
    SilentPort port;
    zb::Messages msg;
    StandingsColumns columns;
    zb::PaperReport paper;
};

// Both benchmarks run on a heap that keeps what it has been given. Left to
// itself, glibc hands the drawing's large blocks back to the system after
// each run and maps them afresh in the next, until larger blocks (the PDF
// writer's) raise its thresholds: the drawing alone would pay page faults
// that the drawing with the PDF does not, and the anchor would time the
// allocator.
void SteadyHeap() {
    static const bool steady = ::mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1 && ::mallopt(M_TRIM_THRESHOLD, 1 << 30) == 1;
    if (!steady) throw std::runtime_error("the allocator's thresholds cannot be set");
}

// Pages of memory this process has touched for the first time so far.
long PageFaults() {
    rusage use{};
    ::getrusage(RUSAGE_SELF, &use);
    return use.ru_minflt;
}

void CountPageFaults(benchmark::State& state, long before) {
    state.counters["faults"] =
        benchmark::Counter(static_cast<double>(PageFaults() - before), benchmark::Counter::kAvgIterations);
}

void BM_PaperStandingsDraw(benchmark::State& state) {
    App();
    SteadyHeap();
    const long faults = PageFaults();
    for (auto _ : state) {
        StandingsRun run;
        run.Draw(static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(run.vp.Document().pages.size());
    }
    CountPageFaults(state, faults);
}
ZB_BENCHMARK(BM_PaperStandingsDraw)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PaperStandingsPdf(benchmark::State& state) {
    App();
    SteadyHeap();
    const auto pdf = std::filesystem::temp_directory_path() / ("paper_bench_" + std::to_string(::getpid()) + ".pdf");
    const long faults = PageFaults();
    for (auto _ : state) {
        StandingsRun run;
        run.Draw(static_cast<int>(state.range(0)));
        zb::WritePdfFile(run.vp.Document(), QString::fromStdString(pdf.string()));
        state.counters["pages"] = static_cast<double>(run.vp.Document().pages.size());
    }
    CountPageFaults(state, faults);
    std::filesystem::remove(pdf);
}
ZB_BENCHMARK(BM_PaperStandingsPdf)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
