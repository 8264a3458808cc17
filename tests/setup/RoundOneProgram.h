// The running program, main window loaded, over the pool after round 1 with
// Alice and Bob, in a private program folder that holds the template file.
#pragma once

#include <filesystem>

#include "RoundOnePool.h"
#include "mainwindow/frame/ui/MainWindowRun.h"
#include "platform/QtMessagePort.h"
#include "shell/ui/Program.h"
#include "support/TestEnv.h"

namespace zbtest {

struct RoundOneProgram {
    RoundOneProgram() {
        program.session.settings.PrefStandingsCalculationStatus = "N";
        run.LoadMainWindow();
        Window().resize(1500, 950);
        Window().move(0, 0);
        PlayRoundOneWithTwoPlayers(pool, program.messages);
    }

    static std::filesystem::path FolderWithTemplate() {
        const auto folder = MakeTempDir("program");
        std::filesystem::copy_file(ShippedData("TEMPLATE.DAT"), folder / "TEMPLATE.DAT");
        return folder;
    }

    const std::filesystem::path folder = FolderWithTemplate();
    zb::QtMessagePort messagePort;
    zb::Program program{folder, messagePort, folder / "settings.ini", folder / "key"};
    zb::MainWindowRun run{program, nullptr};
    zb::Pool& pool = program.session.pool;

    zb::frmMain& Window() { return run.Window(); }
};

}  // namespace zbtest
