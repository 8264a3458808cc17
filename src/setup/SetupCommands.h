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
    using CommandSeam::CommandSeam;

    virtual void ShowTournamentSetup() { NotAvailable(); }
    virtual void ShowEntryStyle() { NotAvailable(); }
    virtual void ShowOptions(OptionsStartPage /*page*/) { NotAvailable(); }
    virtual void ShowTournamentText(TournamentTextKind /*kind*/) { NotAvailable(); }
    // Loads the history, shows its dialog, saves it.
    virtual void ShowHistory() { NotAvailable(); }
    // The history dialog opened on a new champion and runner-up.
    virtual void ShowHistoryForChampion(std::string_view /*winner*/, std::string_view /*runnerUp*/) {
        NotAvailable();
    }
    // The setup wizard for the mode left in the window state.
    virtual void LaunchPoolWizard() { NotAvailable(); }

    // Steps the program takes by itself: silent until built.
    // Loads the history before its report is made.
    virtual void LoadHistory() {}
    virtual void RepaintHistory() {}
};

}  // namespace zb
