// The running program with its main window loaded and placed, in a private
// program folder that holds the shipped template file: what the walk-through
// tests start from.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "mainwindow/frame/ui/MainWindowRun.h"
#include "mainwindow/frame/ui/frmMain.h"
#include "model/PlayerTable.h"
#include "platform/QtMessagePort.h"
#include "shell/ui/Program.h"
#include "support/TestEnv.h"

namespace zbtest {

struct RunningProgram {
    using Prepare = std::function<void(const std::filesystem::path&)>;

    // `prepare` adds files to the program folder before the program starts.
    explicit RunningProgram(const Prepare& prepare = {}) : RunningProgram(MakeTempDir("program"), prepare) {}
    // The same in `programFolder`, made here.
    explicit RunningProgram(const std::filesystem::path& programFolder, const Prepare& prepare = {})
        : folder(FolderWithTemplate(programFolder, prepare)) {
        // A returning user: the welcome and the tip of the day would wait for a click.
        program.session.settings.PrefFirstTime = "N";
        program.session.settings.PrefTipOfTheDay = "N";
        run.LoadMainWindow();
        Window().resize(1500, 950);
        Window().move(0, 0);
    }

    static std::filesystem::path FolderWithTemplate(const Prepare& prepare) {
        return FolderWithTemplate(MakeTempDir("program"), prepare);
    }
    static std::filesystem::path FolderWithTemplate(const std::filesystem::path& dir, const Prepare& prepare) {
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(ShippedData("TEMPLATE.DAT"), dir / "TEMPLATE.DAT");
        if (prepare) prepare(dir);
        return dir;
    }

    zb::frmMain& Window() { return run.Window(); }

    // A pool of 64 named teams with two players who take mail, shown in the
    // window: ready to have the pool or a report mailed.
    void LoadMailablePool() {
        pool.Setup.TourneyName = "Office Pool";
        pool.Setup.RouteUsing = 0;
        for (std::size_t i = 0; i < 64; ++i) pool.Pairings.TeamName[i] = "Team " + std::to_string(i + 1);
        zb::PlayerTable& t = pool.Players;
        t.PlayerCount = 2;
        zb::ResizePlayerArrays(t);
        t.PlayerIds[1] = "ann@example.org";
        t.PlayerIds[2] = "bob@example.org";
        t.PlayerRouteMailFlags[1] = "Y";
        t.PlayerRouteMailFlags[2] = "Y";
        Window().RefreshPoolDisplay();
        Window().LoadPlayerTree();
    }

    const std::filesystem::path folder;
    zb::QtMessagePort messagePort;
    zb::Program program{folder, messagePort, folder / "settings.ini", folder / "key"};
    zb::MainWindowRun run{program, nullptr};
    zb::Pool& pool = program.session.pool;
};

}  // namespace zbtest
