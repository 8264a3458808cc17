// The main window as the frame's commands drive it: the refresh after a new
// or loaded pool (which the pool-file routines also call), the open-file
// dialog, the recent-file items and the timer that opens the setup wizard.
#pragma once

#include <array>
#include <string>

#include "model/Errors.h"
#include "model/NewPool.h"
#include "shell/ProgramLists.h"

namespace zb {

struct OpenDialogChoice {
    enum Kind { Chosen, Cancelled, Failed } kind = Cancelled;
    std::filesystem::path path;  // the chosen file
    Failure failure;             // why the dialog failed
};

class FrameWindow : public PoolWindow, public RecentFilesMenu {
public:
    // The "File Open" dialog for pool files.
    virtual OpenDialogChoice ShowOpenDialog() = 0;
    // Starts the one-shot timer that opens the setup wizard.
    virtual void StartNewUserTimer() = 0;
};

}  // namespace zb
