// What the main window hands to the pairings: the pairings dialog, Load
// Pairings/Results and the game information dialog.
#pragma once

#include "shell/CommandSeam.h"

namespace zb {

// Why Load Pairings/Results runs: the menu command (a file the organiser
// chooses), or after a pairings or a results download.
enum class PairingsSource { Menu, PairingsDownload, ResultsDownload };

class PairingsCommands : public CommandSeam {
public:
    using CommandSeam::CommandSeam;

    virtual void ShowPairings() { NotAvailable(); }
    virtual void LoadPairingsResults(PairingsSource /*source*/) { NotAvailable(); }
    // The game information dialog for GameInfoRound and GameInfoSlot of the window state.
    virtual void ShowGameInfo() { NotAvailable(); }
};

}  // namespace zb
