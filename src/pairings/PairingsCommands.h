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
    virtual void ShowPairings() = 0;
    virtual void LoadPairingsResults(PairingsSource source) = 0;
    // The game information dialog: round 1-6 (6 the final) and the game's index within it.
    virtual void ShowGameInfo(int round, int index) = 0;
    // The results download of the bracket's Update... button, once the year
    // was checked: the template's bracket file, then Load Pairings/Results on it.
    virtual void DownloadResults() = 0;
};

}  // namespace zb
