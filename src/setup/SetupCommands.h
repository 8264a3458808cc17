// What the main window hands to tournament setup: the setup and entry style
// dialogs, the options dialog, the rules/prizes/news texts, the history and
// the setup wizard.
#pragma once

#include <string_view>

#include "shell/CommandSeam.h"

namespace zb {

// The tab the options dialog opens on.
enum class OptionsStartPage { First, Players };

enum class TournamentTextKind { Rules, Prizes, News };

class SetupCommands : public CommandSeam {
public:
    virtual void ShowTournamentSetup() = 0;
    virtual void ShowEntryStyle() = 0;
    virtual void ShowOptions(OptionsStartPage page) = 0;
    virtual void ShowTournamentText(TournamentTextKind kind) = 0;
    // Loads the history, shows its dialog, saves it.
    virtual void ShowHistory() = 0;
    // The history dialog opened on a new champion and runner-up.
    virtual void ShowHistoryForChampion(std::string_view winner, std::string_view runnerUp) = 0;
    // The setup wizard for the mode left in the window state.
    virtual void LaunchPoolWizard() = 0;

    // A step the program takes by itself: the open history window redrawn
    // after its report was made.
    virtual void RepaintHistory() = 0;
};

}  // namespace zb
