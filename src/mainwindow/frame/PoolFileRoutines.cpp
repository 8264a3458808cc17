/*
 * Passes the window's file commands to one PoolFiles object, built on first use and then kept.
 * Connect supplies the pointers that object receives, so it belongs before the first file command.
 * NewPool bypasses the object and goes straight to the model.
 */
#include "mainwindow/frame/PoolFileRoutines.h"

#include "model/NewPool.h"

namespace zb {

PoolFileRoutines::~PoolFileRoutines() = default;

void PoolFileRoutines::Connect(PoolWindow& window, PoolSaveDialog& saveDialog, RecentFilesMenu& recentMenu) {
    window_ = &window;
    saveDialog_ = &saveDialog;
    recentMenu_ = &recentMenu;
    // Drops an object built with earlier pointers; the next file command builds one with these.
    files_.reset();
}

// The routines read the start-up phase from the program's run flags.
PoolFiles& PoolFileRoutines::Files() {
    if (!files_) {
        files_ = std::make_unique<PoolFiles>(
            session_.pool, state_.Files,
            PoolFileServices{session_.ProgramFolder, msg_, secrets_, session_.settings, window_, saveDialog_,
                             recentMenu_, &session_.flags});
    }
    return *files_;
}

void PoolFileRoutines::NewPool() {
    zb::NewPool(session_.pool, {session_.ProgramFolder, &msg_, window_,
                                session_.flags.StartupPhase == StartupStage::OpeningPool, 0});
}

LoadResult PoolFileRoutines::LoadPoolFile() { return Files().LoadPoolFile(); }

bool PoolFileRoutines::SavePoolFile(SaveMode mode) { return Files().SavePoolFile(mode); }

SaveAsResult PoolFileRoutines::SaveFileAs() { return Files().SaveFileAs(); }

StartupOutcome PoolFileRoutines::OpenStartupFile(const std::filesystem::path& commandLine) {
    // The outcome is read from the flags in state_, so this call has to come first.
    Files().OpenStartupFile(commandLine);
    return {state_.Files.StartupFileStatus, state_.Files.StartupFilePath};
}

}  // namespace zb
