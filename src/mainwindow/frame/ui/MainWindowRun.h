// The main window of a program run: frmMain with the pool-file routines and
// the program's services behind it, loaded by the start-up steps.
#pragma once

#include <QWidget>
#include <memory>

#include "mainwindow/frame/MainWindowState.h"
#include "mainwindow/frame/PoolFileRoutines.h"
#include "mainwindow/frame/ui/ProgramSeams.h"
#include "mainwindow/frame/ui/frmMain.h"
#include "reports/framework/ui/PrintingControl.h"
#include "shell/Startup.h"

namespace zb {

class Program;

class MainWindowRun : public MainWindowLoader {
public:
    MainWindowRun(Program& program, QWidget* splash);
    ~MainWindowRun() override;
    void LoadMainWindow() override;
    frmMain& Window() { return *window_; }
    PoolFileRoutines& Files() { return files_; }
    MainWindowState& State() { return state_; }

private:
    Program& program_;
    MainWindowState state_;
    PoolFileRoutines files_;
    ProgramSeams seams_;
    std::unique_ptr<PrintingControl> printing_;
    std::unique_ptr<frmMain> window_;
};

}  // namespace zb
