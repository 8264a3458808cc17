// The main window as the frame's commands drive it: its refresh after a pool
// was created or loaded, the open-file dialog and the recent-file items.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/Errors.h"

namespace zb {

struct OpenDialogChoice {
    enum Kind { Chosen, Cancelled, Failed } kind = Cancelled;
    std::string path;  // the chosen file
    Failure failure;   // why the dialog failed
};

class FrameWindow {
public:
    virtual ~FrameWindow() = default;

    virtual void RefreshPoolDisplay() = 0;
    virtual void ShowPlayerCount() = 0;
    virtual void LoadPlayerTree() = 0;
    virtual void ClearBracketDisplay() = 0;
    virtual void SetHistoryMenus() = 0;
    virtual void ClearBracketLabels(std::string_view scope) = 0;

    // The "File Open" dialog for pool files.
    virtual OpenDialogChoice ShowOpenDialog() = 0;
    // Captions the recent-file items from the four paths (blank: hidden).
    virtual void ShowRecentFiles(const std::array<std::string, 4>& paths) = 0;
    // Starts the one-shot timer that opens the setup wizard.
    virtual void StartNewUserTimer() = 0;
};

}  // namespace zb
