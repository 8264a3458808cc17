// The current standings report of 10,000 players, 100 rows a page: written
// as HTML page files, and drawn on the paper document (recorded, not printed).
// The HTML anchors: the same pages' bytes copied in memory, and put in place of
// last run's pages with one write each. The HTML rows' second argument: 0 pages
// that stay here (for the browser, no upload offered), 1 pages that may be
// sent, which keep a digest each.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "GuardedBenchmark.h"
#include "SilentPort.h"
#include "BenchPools.h"
#include "../tests/reports/PaperPages.h"
#include "platform/PaperQt.h"
#include "reports/framework/HtmlFrame.h"
#include "reports/framework/HtmlReportSink.h"
#include "reports/framework/PaperRecorder.h"
#include "reports/framework/PaperReport.h"
#include "reports/writers/StandingsReport.h"
#include "scoring/Standings.h"
#include "PageAnchors.h"
#include "PaperBenchApp.h"
#include "model/Messages.h"
#include "shell/RunFlags.h"
#include "shell/Settings.h"

namespace {

namespace fs = std::filesystem;

using zbbench::App;
using zbbench::SilentPort;

// Runs one standings report through two outputs and times only the writing. The constructor builds
// a pool with 48 games decided, sets the report's options and calculates the standings once;
// WriteHtml and the paper benchmark then hand the same writer a context over these shared members
// and differ in the sink. The two anchors call WriteHtml once before their timing and work on the
// pages it left in `out`, which the destructor removes.
struct StandingsBench {
    explicit StandingsBench(int players, zb::OutputUse use = zb::OutputUse::StaysHere)
        : pool(zbbench::BenchPool(players, 48, true)), msg(port) {
        run.StartPages(use);
        auto& r = pool.Report;
        r.WebExtension = ".html";
        r.CurrentStandingsTitle = "Current Standings";
        r.CurrentStandingsBreak = "Y";
        r.CurrentStandingsBreakCount = 100;
        r.CurrentStandingsShow = "C";
        r.CurrentStandingsPageUsage = 100;
        r.HyperlinkLocation = 4;
        r.HyperlinkStyle = 1;
        r.TitleSize = 18, r.HeadingSize = 10, r.DataSize = 10, r.FooterSize = 8;
        r.HeadingFontName = r.DataFontName = r.TitleFontName = r.FooterFontName = "Arial";
        const int widths[] = {8, 30, 10, 10, 14, 8, 20};
        // Field numbers count from 1, the option arrays from 0. At i = 5, field 7 goes to index 6
        // and gets order 6 and width 8. Field 6 is left out, and the seven widths add up to 100.
        const int fields[] = {1, 2, 3, 4, 5, 7, 8};
        for (int i = 0; i < 7; ++i) {
            const auto f = static_cast<std::size_t>(fields[i] - 1);
            r.CurrentStandingsFieldOrder[f] = static_cast<std::int16_t>(i + 1);
            r.CurrentStandingsFieldWidth[f] = static_cast<std::int16_t>(widths[i]);
            r.CurrentStandingsFieldAlign[f] = i == 1 ? "Left" : "Center";
        }
        pool.Setup.ReportPoolSize = 64;
        pool.Setup.TourneyName = "Office Pool";
        pool.Setup.RouteUsing = 4;
        pool.Setup.OutputFolder = zb::StoredFromPath(out);
        fs::create_directories(out);
        flags.CurrentReportCode = zb::ReportCode::Standings;
        flags.StandingsMode = zb::StandingsKind::Current;
        // Comes after the report code and the standings mode are set, because the request is made
        // from the flags.
        zb::CalculateStandings(pool, data.standings, zb::StandingsRequest::From(flags));
        run.WorkingReportTitle = "Current Standings";
    }
    ~StandingsBench() { fs::remove_all(out); }

    // The process id keeps two programs apart, but two of these objects in one process share the
    // folder: the first destroyed would take the other's pages with it.
    fs::path out = fs::temp_directory_path() / ("standings_report_bench_" + std::to_string(::getpid()));
    zb::Pool pool;
    zb::ReportRun run;
    zb::RunFlags flags;
    // Stands before `msg`, which is constructed from it: members are initialised in the order they
    // are declared.
    SilentPort port;
    zb::Messages msg;
    zb::Settings settings;
    zb::ReportData data;
    zb::StandingsReportWriter writer;
};

// Frame and sink are made afresh in each call, while the run, the flags and the calculated
// standings carry over from the call before.
bool WriteHtml(StandingsBench& b) {
    zb::HtmlFrame frame(b.pool, b.run, b.flags, b.msg);
    // A fixed date, so that the day of the run does not change the pages.
    frame.Today = "12/14/2026";
    zb::HtmlReportSink sink(frame);
    zb::ReportContext c{b.pool, b.run, b.flags, b.msg, b.settings, b.data, sink};
    b.writer.Write(c);
    frame.FinishPages();
    // Only Stopped counts as failure; any other state passes.
    return b.flags.CancelFlag != zb::CancelState::Stopped;
}

void BM_StandingsReportHtml(benchmark::State& state) {
    StandingsBench b(static_cast<int>(state.range(0)),
                     state.range(1) != 0 ? zb::OutputUse::MaySend : zb::OutputUse::StaysHere);
    for (auto _ : state) {
        if (!WriteHtml(b)) state.SkipWithError("the report failed");
    }
    // Measured once after the loop and multiplied by the iterations, so the rate holds only while
    // each pass leaves the same pages behind.
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(b.out)) bytes += entry.file_size();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
// The last two rows differ only in the output use, so the gap between them is what the digests
// cost.
ZB_BENCHMARK(BM_StandingsReportHtml)
    ->Args({100, 0})->Args({1000, 0})->Args({10000, 0})->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_StandingsPagesMemcpy(benchmark::State& state) {
    StandingsBench b(static_cast<int>(state.range(0)));
    if (!WriteHtml(b)) state.SkipWithError("the report failed");
    // The pages are read into memory before the copying loop starts, so reading them is not timed.
    zbbench::CopyPagesInMemory(state, zbbench::WrittenPages(b.out));
}
ZB_BENCHMARK(BM_StandingsPagesMemcpy)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_StandingsPagesWrite(benchmark::State& state) {
    StandingsBench b(static_cast<int>(state.range(0)));
    if (!WriteHtml(b)) state.SkipWithError("the report failed");
    // The anchor's folder lies inside `out` but is made only after the pages have been read, so it
    // is not among them.
    zbbench::ReplacePagesOfLastRun(state, zbbench::WrittenPages(b.out), b.out / "anchor");
}
ZB_BENCHMARK(BM_StandingsPagesWrite)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_StandingsReportPaper(benchmark::State& state) {
    // Qt needs its application object before text can be measured.
    App();
    StandingsBench b(static_cast<int>(state.range(0)));
    b.run.PaperOutput = true;
    for (auto _ : state) {
        // A new recorder in each pass starts with an empty document, so pages do not pile up.
        zb::QtTextMeasurer measurer;
        zb::PaperRecorder vp{measurer};
        zb::PaperReport paper(vp, b.pool, b.settings, b.flags, b.msg);
        paper.WorkingReportTitle = "Current Standings";
        paper.FooterCredit = [] { return std::string("Powered by Zembrook 2002"); };
        paper.Today = [] { return std::string("12/14/2026"); };
        zbtest::PaperPages sink(paper);
        paper.StartPaperReport();
        zb::ReportContext c{b.pool, b.run, b.flags, b.msg, b.settings, b.data, sink};
        b.writer.Write(c);
        paper.PaperReportAction(zb::PaperAction::Close);
        if (b.flags.CancelFlag == zb::CancelState::Stopped) state.SkipWithError("the report failed");
        // Overwritten in each pass: the counter shows one document's pages, not a sum.
        state.counters["pages"] = static_cast<double>(vp.Document().pages.size());
    }
}
ZB_BENCHMARK(BM_StandingsReportPaper)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
