// The main window's part of a tournament rebuild, on frmMain.
#pragma once

#include "mainwindow/frame/ui/frmMain.h"
#include "mainwindow/players/ui/PlayerTree.h"
#include "setup/tournament/TournamentSetup.h"

namespace zb {

// Forwards each call of a tournament rebuild to the window it refers to, which it does not own and
// which must outlive it. The root click calls the node handler directly, with the tree's
// tournament root.
class MainTournamentFrame : public TournamentFrameWindow {
public:
    explicit MainTournamentFrame(frmMain& window) : window_(window) {}
    void SetHistoryMenus() override { window_.SetHistoryMenus(); }
    void SetupGrid(int size) override { window_.SetupGrid(size); }
    void ClearBracketDisplay() override { window_.ClearBracketDisplay(); }
    void ClickTournamentRoot() override { window_.tvPlayerView_NodeClick(window_.Tree().TournamentRootNode()); }

private:
    frmMain& window_;
};

}  // namespace zb
