// The pool-file routines behind the main window: the new pool and the pool
// file of the model, run with the window's flags, its refresh, its save
// dialog and its recent-file items.
#pragma once

#include <memory>

#include "mainwindow/frame/MainWindowState.h"
#include "mainwindow/frame/PoolFilePort.h"
#include "shell/PoolFile.h"
#include "shell/Session.h"

namespace zb {

class PoolFileRoutines : public PoolFilePort {
public:
    PoolFileRoutines(Session& session, MainWindowState& state, Messages& messages, SecretKeyPort& secrets)
        : session_(session), state_(state), msg_(messages), secrets_(secrets) {}
    ~PoolFileRoutines() override;

    // The window the routines refresh, ask for a file name and list recent files in.
    void Connect(PoolWindow& window, PoolSaveDialog& saveDialog, RecentFilesMenu& recentMenu);

    void NewPool() override;
    LoadResult LoadPoolFile() override;
    bool SavePoolFile(SaveMode mode) override;
    SaveAsResult SaveFileAs() override;
    StartupOutcome OpenStartupFile(const std::filesystem::path& commandLine) override;

private:
    PoolFiles& Files();

    Session& session_;
    MainWindowState& state_;
    Messages& msg_;
    SecretKeyPort& secrets_;
    PoolWindow* window_ = nullptr;
    PoolSaveDialog* saveDialog_ = nullptr;
    RecentFilesMenu* recentMenu_ = nullptr;
    std::unique_ptr<PoolFiles> files_;
};

}  // namespace zb
