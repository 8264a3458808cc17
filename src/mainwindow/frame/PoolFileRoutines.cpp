#include "mainwindow/frame/PoolFileRoutines.h"

#include "model/NewPool.h"

namespace zb {

PoolFileRoutines::~PoolFileRoutines() = default;

void PoolFileRoutines::Connect(PoolWindow& window, PoolSaveDialog& saveDialog, RecentFilesMenu& recentMenu) {
    window_ = &window;
    saveDialog_ = &saveDialog;
    recentMenu_ = &recentMenu;
    files_.reset();
}

// The start-up phase is the program's; the routines read it from their flags.
PoolFiles& PoolFileRoutines::Files() {
    state_.Files.StartupPhase = session_.flags.StartupPhase == 'S' ? 'S' : 'A';
    if (!files_) {
        files_ = std::make_unique<PoolFiles>(
            session_.pool, state_.Files,
            PoolFileServices{session_.ProgramFolder, msg_, secrets_, session_.settings, window_, saveDialog_,
                             recentMenu_});
    }
    return *files_;
}

void PoolFileRoutines::NewPool() {
    Files();
    zb::NewPool(session_.pool,
                {session_.ProgramFolder, &msg_, window_, state_.Files.StartupPhase == 'S', 0});
}

LoadResult PoolFileRoutines::LoadPoolFile() { return Files().LoadPoolFile(); }

bool PoolFileRoutines::SavePoolFile(std::string_view mode) { return Files().SavePoolFile(mode); }

SaveAsResult PoolFileRoutines::SaveFileAs() { return Files().SaveFileAs(); }

StartupOutcome PoolFileRoutines::OpenStartupFile(const std::string& commandLineName) {
    PoolFiles& files = Files();
    state_.Files.CommandLine = commandLineName;
    files.OpenStartupFile();
    return {state_.Files.StartupFileStatus, state_.Files.StartupFilePath};
}

}  // namespace zb
