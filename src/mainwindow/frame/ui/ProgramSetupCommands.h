// The tournament setup commands of the running program: the setup, entry style and options dialogs,
// the rules, prizes and news texts, the history (from the Tools menu and
// from the champion prompt of the results view) and the setup wizard.
#pragma once

#include <functional>

#include "setup/SetupCommands.h"
#include "setup/options/GeneralOptions.h"
#include "setup/options/ShellScoringServices.h"

namespace zb {

class Program;
class frmMain;
struct MainWindowState;

class ProgramSetupCommands : public SetupCommands {
public:
    // `window` is the main window once it exists; `printReport` makes the
    // report of the run flags' report code; `showPairings` opens the
    // pairings dialog.
    ProgramSetupCommands(Program& program, MainWindowState& state, frmMain* const& window,
                         std::function<void()> printReport, std::function<void()> showPairings);

    void ShowTournamentSetup() override;
    void ShowEntryStyle() override;
    void ShowOptions(OptionsStartPage page) override;
    void ShowTournamentText(TournamentTextKind kind) override;
    void ShowHistory() override;
    void ShowHistoryForChampion(std::string_view winner, std::string_view runnerUp) override;
    // In ProgramWizard.cpp.
    void LaunchPoolWizard() override;
    // The history dialog is modal and closes before its report is made, so
    // no history window is ever open to redraw.
    void RepaintHistory() override {}

private:
    void PrintHistoryAfter(bool printRequested);
    // What the options dialog and the setup wizard share: the scoring
    // controls' services, help by topic, and the general store's context.
    ShellScoringServices ScoringServicesOf();
    std::function<void(int topic)> TopicHelp();
    GeneralStoreContext GeneralContext();

    Program& program_;
    MainWindowState& state_;
    frmMain* const& window_;
    std::function<void()> printReport_;
    std::function<void()> showPairings_;
};

}  // namespace zb
