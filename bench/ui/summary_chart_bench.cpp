// Opening the Champions Summary with the 3D bar chart until it is drawn, as
// the Champions Summary command does it: every player's champion counted and
// one bar per team picked (all 64 teams on these pools).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>

#include "GuardedBenchmark.h"
#include "BenchPools.h"
#include "SilentPort.h"
#include "scoring/Standings.h"
#include "scoring/ui/Summary.h"
#include "model/Messages.h"
#include "shell/Session.h"
#include "shell/ShellCommands.h"
#include "support/InertCommands.h"

namespace {

void BM_ChampionsSummaryOpen(benchmark::State& state) {
    zb::Session session(QDir::tempPath().toStdString());
    session.pool = zbbench::BenchPool(static_cast<int>(state.range(0)), 52, true);
    session.settings.PrefGraphType = "B";
    session.settings.PrefGraph3D = "Y";
    zbbench::SilentPort port;
    zb::Messages messages(port);
    zb::InertShellCommands shell;
    zb::Standings standings;
    bool open = false;
    int teams = 0;
    for (auto _ : state) {
        zb::Summary dialog(session, standings.Tally, open, messages, shell);
        dialog.show();
        QCoreApplication::processEvents();
        teams = dialog.Rows().SummaryTeamCount;
        dialog.hide();
    }
    state.counters["teams"] = teams;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
ZB_BENCHMARK(BM_ChampionsSummaryOpen)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
