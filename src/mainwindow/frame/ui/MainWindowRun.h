// The main window of a program run: frmMain with the pool-file routines and
// the program's services behind it, loaded by the start-up steps.
#pragma once

#include <QWidget>
#include <memory>

#include "mainwindow/frame/FrameServices.h"
#include "mainwindow/frame/MainWindowState.h"
#include "mainwindow/frame/PoolFileRoutines.h"
#include "mainwindow/frame/ui/frmMain.h"
#include "reports/framework/ui/PrintingControl.h"
#include "shell/Startup.h"

namespace zb {

class Program;

// The services of the running program that the frame calls.
class ProgramFrameServices : public FrameServices {
public:
    explicit ProgramFrameServices(Program& program) : program_(program) {}
    void ShutDown() override;
    std::string SoundFile(std::string_view name) override;
    bool PlayWaveFile(const std::string& path) override;
    void ShowPlayerDialog(std::string_view mode) override;
    void RefreshTournamentStatus() override;
    bool PreviewShown() override { return window && window->PreviewShown(); }
    void SetPreviewMode(int flag) override {
        if (window) window->SetPreviewMode(flag);
    }
    void SetPrinterTextAlignment(int code) override;

    frmMain* window = nullptr;
    PrintingControl* printing = nullptr;

private:
    Program& program_;
};

class MainWindowRun : public MainWindowLoader {
public:
    MainWindowRun(Program& program, QWidget* splash);
    ~MainWindowRun() override;
    void LoadMainWindow() override;
    frmMain& Window() { return *window_; }

private:
    Program& program_;
    MainWindowState state_;
    PoolFileRoutines files_;
    ProgramFrameServices services_;
    std::unique_ptr<CommandServices> commandServices_;
    std::unique_ptr<PrintingControl> printing_;
    std::unique_ptr<frmMain> window_;
};

}  // namespace zb
