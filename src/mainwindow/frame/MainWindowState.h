// The run values of the main window and the dialogs it starts: the view on
// the bracket, the save-rule outcome and the hand-over values of dialogs
// shown from the window. The flags every subsystem shares are in RunFlags.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "mainwindow/bracket/BracketView.h"
#include "mainwindow/frame/MainWindowTools.h"
#include "shell/PoolFile.h"
#include "model/Text.h"
#include "model/GameLabels.h"
#include "setup/wizard/WizardLaunch.h"

namespace zb {

// Whether the next node click starts the pick verification's flash.
enum class BracketViewState {
    Normal,
    Verifying,  // from Fix Errors until the flash ends
};

// What the pool organiser left to do.
enum class OrganizerChoice { None, OpenPool };

struct MainWindowState {
    BracketView CurrentView = BracketView::Clear;
    int CurrentPlayer = 0;
    bool BracketCopied = false;
    BracketViewState BracketViewMode = BracketViewState::Normal;
    int FlashCount = 0;
    std::string VerifyGameCode;  // the game pick verification's Fix Errors flashes
    bool ForceRedisplay = false;

    // The flags shared with the pool-file routines: the save prompt's
    // Cancel, the players added since the last save, the start-up file, and
    // MiniPoolRepick, which the wizard's launch sets.
    PoolFileFlags Files;
    std::string ProgramTitle = "Zembrook";

    std::filesystem::path SelectedPoolPath;  // chosen in the pool organiser
    OrganizerChoice OrganizerAction = OrganizerChoice::None;
    std::filesystem::path MiniPoolPath;  // written by the setup wizard, to be opened
    zb::WizardMode WizardMode = WizardMode::Setup;

    bool SummaryOpen = false;
    bool HistoryOpen = false;
    int GameInfoRound = 0;
    int GameInfoSlot = 0;

    GameLabelArray GameLabels{};

    // The player dialog's mode and the player it updates.
    zb::PlayerDialogMode PlayerDialogMode = PlayerDialogMode::Add;
    int SelectedPlayerIndex = 0;
    bool VerifyOpen = false;  // the pick verification window is open
    Text<50> CopySourceName;  // whose bracket waits in the copy buffer
    // The copied bracket: games 1-63 at entries 1-63, the tie-breaker at 64.
    std::array<std::int16_t, 65> CopyBuffer{};
};

}  // namespace zb
