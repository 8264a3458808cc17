// The main window's own tools in the running program: the player dialog and
// the bracket copy buffer of the player tree's menu.
#pragma once

#include "mainwindow/frame/MainWindowTools.h"

namespace zb {

class Program;
class frmMain;
struct MainWindowState;

class ProgramWindowTools : public MainWindowTools {
public:
    // `window` is the main window once it exists; `state` is its state.
    ProgramWindowTools(Program& program, frmMain* const& window, MainWindowState& state);

    void ShowPlayerDialog(PlayerDialogMode mode) override;
    void CopyBracket() override;
    void CutClearBracket() override;
    void PasteBracket() override;

private:
    Program& program_;
    frmMain* const& window_;
    MainWindowState& state_;
};

}  // namespace zb
