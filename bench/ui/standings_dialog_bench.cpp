// Opening the Standings window: the standings run for every player (scoring,
// ranking, tie-breaks) and the list filled and shown, as the Current
// Standings command does it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>

#include "GuardedBenchmark.h"
#include "BenchPools.h"
#include "SilentPort.h"
#include "shell/ReportCommands.h"
#include "shell/ShellCommands.h"
#include "scoring/Standings.h"
#include "scoring/ui/StandingsDialog.h"
#include "shell/Session.h"
#include "support/InertCommands.h"

namespace {

// Keeps the pointer value it is given, so that code which saves the pointer and puts it back later
// reads what it set.
class QuietPort : public zbbench::SilentPort {
public:
    void SetPointer(int p) override { pointer_ = p; }
    int Pointer() const override { return pointer_; }

private:
    int pointer_ = 0;
};

void BM_StandingsDialogFill(benchmark::State& state) {
    zb::Session session(QDir::tempPath().toStdString());
    session.pool = zbbench::BenchPool(static_cast<int>(state.range(0)), 52, true);
    session.flags.StandingsMode = zb::StandingsKind::Current;
    QuietPort port;
    zb::Messages messages(port);
    zb::InertShellCommands shell;
    zb::InertReportCommands reports;
    // Lives outside the loop, so each run refills the same object and the dialog below reads its
    // Rows.
    zb::Standings standings;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zb::CalculateStandings(session.pool, standings, {}));
        // Built after the calculation, because it is handed the rows just computed. Construction
        // and destruction both count towards the measured time.
        zb::StandingsDialog dialog(session, standings.Rows, messages, shell, reports);
        dialog.show();
        // Handles the events that show() has queued, so that their work falls inside the timed
        // iteration.
        QCoreApplication::processEvents();
        dialog.hide();
    }
    // One item is one player, which makes the rates of the three pool sizes comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
ZB_BENCHMARK(BM_StandingsDialogFill)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
