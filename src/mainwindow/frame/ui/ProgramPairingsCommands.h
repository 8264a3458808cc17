// The pairings commands of the running program: the pairings dialog, Load
// Pairings/Results (from the Tools menu and after a download) and the game
// information dialog of the results bracket.
#pragma once

#include "model/SourceFiles.h"
#include "pairings/PairingsCommands.h"

namespace zb {

class Program;
class frmMain;

class ProgramPairingsCommands : public PairingsCommands {
public:
    // `window` is the main window once it exists.
    ProgramPairingsCommands(Program& program, frmMain* const& window);

    void ShowPairings() override;
    void LoadPairingsResults(PairingsSource source) override;
    void ShowGameInfo(int round, int index) override;
    void DownloadResults() override;

    // LoadPairingsCompleted of the last Load Pairings/Results.
    bool LoadPairingsCompleted() const { return completed_; }

private:
    void ShowHelp(int helpContextId);

    Program& program_;
    frmMain* const& window_;
    SourceFiles files_;
    bool completed_ = false;
};

}  // namespace zb
