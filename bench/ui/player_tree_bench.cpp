// The player tree at 100, 1,000 and 10,000 players: opening a pool file into
// the program's main window until the window is drawn, and deleting the
// first player as the Delete command does it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "GuardedBenchmark.h"
#include "mainwindow/frame/Commands.h"
#include "mainwindow/frame/ui/MainWindowRun.h"
#include "mainwindow/players/ui/PlayerTree.h"
#include "model/NewPool.h"
#include "model/PlayerTable.h"
#include "shell/PoolFile.h"
#include "shell/Settings.h"
#include "shell/Startup.h"
#include "shell/ui/Program.h"
#include "support/TestEnv.h"

namespace {

// Nothing is shown while measuring; a box would wait for a click.
class QuietQtPort : public zb::QtMessagePort {
public:
    void ShowBox(zb::MessageIcon, std::string_view, const zb::MessageText& text) override { last = text.StoredForm(); }
    int Ask(zb::MessageIcon, std::string_view, const zb::MessageText&, bool) override { return zb::kAnswerNo; }
    void Beep() override {}
    std::string last;
};

// Loads the window as a returning user's run does: the fresh program folder
// makes every run a first run, whose welcome (and later the tip of the day)
// would wait for a click that never comes.
class ReturningUser : public zb::MainWindowLoader {
public:
    ReturningUser(zb::Settings& settings, zb::MainWindowLoader& window) : settings_(settings), window_(window) {}
    void LoadMainWindow() override {
        settings_.PrefFirstTime = "N";
        settings_.PrefTipOfTheDay = "N";
        window_.LoadMainWindow();
    }

private:
    zb::Settings& settings_;
    zb::MainWindowLoader& window_;
};

std::filesystem::path Folder(int players) {
    auto f = std::filesystem::temp_directory_path() /
             ("zb-tree-bench-" + std::to_string(::getpid()) + "-" + std::to_string(players));
    std::filesystem::create_directories(f);
    std::filesystem::copy_file(zbtest::ShippedData("TEMPLATE.DAT"), f / "TEMPLATE.DAT",
                               std::filesystem::copy_options::overwrite_existing);
    return f;
}

// The program's window, started as a run starts it, and a pool file of
// `players` players saved by the program's own routines.
struct ProgramWindow {
    explicit ProgramWindow(int players)
        : folder(Folder(players)),
          program(folder, port, folder / "settings.ini", folder / "key"),
          run(program, nullptr) {
        ReturningUser loader(program.session.settings, run);
        zb::RunStartupSteps(program.session, program.SettingsServicesOf(), loader);
        program.session.settings.PrefDeletePlayerConfirmation = "N";
        zb::Pool& pool = program.session.pool;
        zb::NewPool(pool, {folder, &program.messages, nullptr, false, 2031});
        for (int i = 1; i <= players; ++i) {
            zb::AddPlayerEntry(pool.Players, program.messages);
            const auto p = static_cast<std::size_t>(pool.Players.TargetPlayerIndex);
            pool.Players.PlayerIds[p] = "Player number " + std::to_string(players - i + 1);
            for (std::size_t g = 1; g <= 63; ++g) pool.Players.PlayerPicks[p][g] = static_cast<std::int16_t>((g + i) % 2);
        }
        path = (folder / "tree.zb").string();
        pool.PoolPath = path;
        if (!run.Files().SavePoolFile(zb::SaveMode::Normal)) throw std::runtime_error(port.last);
        saved = pool;
    }
    ~ProgramWindow() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    void Draw() {
        run.Window().repaint();
        QApplication::processEvents();
    }

    std::filesystem::path folder;
    QuietQtPort port;
    zb::Program program;
    zb::MainWindowRun run;
    std::string path;
    zb::Pool saved;
};

void BM_OpenPoolWindow(benchmark::State& state) {
    ProgramWindow w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        w.program.session.pool.PoolPath = w.path;
        if (w.run.Files().LoadPoolFile() != zb::LoadResult::Loaded) {
            state.SkipWithError(w.port.last.c_str());
            break;
        }
        w.Draw();
    }
    if (w.run.Window().PlayerTree()->topLevelItem(1)->childCount() != state.range(0)) {
        state.SkipWithError("the tree does not show every player");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
ZB_BENCHMARK(BM_OpenPoolWindow)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DeletePlayer(benchmark::State& state) {
    ProgramWindow w(static_cast<int>(state.range(0)));
    zb::frmMain& window = w.run.Window();
    for (auto _ : state) {
        state.PauseTiming();
        w.program.session.pool = w.saved;
        window.LoadPlayerTree();
        window.Tree().SelectPlayerNode(1);
        w.Draw();
        state.ResumeTiming();
        window.Commands().RunMenuItem("MNU_Players_Delete");
        w.Draw();
    }
    if (w.program.session.pool.Players.PlayerCount != state.range(0) - 1) state.SkipWithError("no player deleted");
    state.SetItemsProcessed(state.iterations());
}
ZB_BENCHMARK(BM_DeletePlayer)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
