// The run values of the main window and the dialogs it starts: the view on
// the bracket, the save-rule outcome and the hand-over values of dialogs
// shown from the window. The flags every subsystem shares are in RunFlags.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/PoolFile.h"
#include "model/Text.h"
#include "reports/writers/GameLabels.h"

namespace zb {

struct MainWindowState {
    std::string CurrentView = "Clear";  // "Picks", "Results", "Default", "WebSites", "Clear"
    int CurrentPlayer = 0;
    bool BracketCopied = false;
    std::string BracketViewMode = "NV";
    int FlashCount = 0;
    std::string VerifyGameCode;  // the game pick verification's Fix Errors flashes
    bool ForceRedisplay = false;

    // The flags shared with the pool-file routines: the save prompt's
    // Cancel, the players added since the last save, the start-up file.
    PoolFileFlags Files;
    std::string ProgramTitle = "Zembrook";

    std::string SelectedPoolPath;  // chosen in the pool organiser
    char OrganizerAction = ' ';    // 'R' when the organiser has a pool to open
    std::string MiniPoolPath;      // written by the setup wizard, or "NOLAUNCH"
    std::string WizardMode = "S";  // "S" set up the open pool, "M" create a mini pool
    bool MiniPoolRepick = false;

    bool SummaryOpen = false;
    bool HistoryOpen = false;
    int GameInfoRound = 0;
    int GameInfoSlot = 0;

    GameLabelArray GameLabels{};

    // The player dialog's mode ("Add" or "Update") and the player it updates.
    std::string PlayerDialogMode = "Add";
    int SelectedPlayerIndex = 0;
    bool VerifyOpen = false;  // the pick verification window is open
    Text<50> CopySourceName;  // whose bracket waits in the copy buffer
    // The copied bracket: games 1-63 at entries 1-63, the tie-breaker at 64.
    std::array<std::int16_t, 65> CopyBuffer{};
};

}  // namespace zb
