// The main window's part of a tournament rebuild, on frmMain.
#pragma once

#include "mainwindow/frame/ui/frmMain.h"
#include "mainwindow/players/ui/PlayerTree.h"
#include "setup/tournament/TournamentSetup.h"

namespace zb {

class MainTournamentFrame : public TournamentFrameWindow {
public:
    MainTournamentFrame(frmMain& window, Messages& messages) : window_(window), messages_(messages) {}
    void SetHistoryMenus() override { window_.SetHistoryMenus(); }
    void SetupGrid(int size) override { window_.SetupGrid(size); }
    void ClearBracketDisplay() override { window_.ClearBracketDisplay(); }
    void ClickTournamentRoot() override { window_.tvPlayerView_NodeClick(window_.Tree().TournamentRootNode()); }
    // The entry style's reset of the report settings is not built yet.
    void ResetOptionsForRoundByRound() override {
        messages_.ShowInfoMessage(
            "The report settings could not be fitted to round-by-round entry: that part of the program is not "
            "available yet.");
    }

private:
    frmMain& window_;
    Messages& messages_;
};

}  // namespace zb
