// The tournament setup commands of the running program: the setup and options dialogs,
// the rules, prizes and news texts and the history (from the Tools menu and
// from the champion prompt of the results view).
#pragma once

#include <functional>

#include "setup/SetupCommands.h"

namespace zb {

class Program;
class frmMain;

class ProgramSetupCommands : public SetupCommands {
public:
    // `window` is the main window once it exists; `printReport` makes the
    // report of the run flags' report code.
    ProgramSetupCommands(Program& program, frmMain* const& window, std::function<void()> printReport);

    void ShowTournamentSetup() override;
    void ShowOptions(OptionsStartPage page) override;
    void ShowTournamentText(TournamentTextKind kind) override;
    void ShowHistory() override;
    void ShowHistoryForChampion(std::string_view winner, std::string_view runnerUp) override;

private:
    void PrintHistoryAfter(bool printRequested);

    Program& program_;
    frmMain* const& window_;
    std::function<void()> printReport_;
};

}  // namespace zb
