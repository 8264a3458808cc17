#include "mainwindow/frame/ui/ProgramWindowTools.h"

#include "mainwindow/bracket/BracketClipboard.h"
#include "mainwindow/frame/ui/frmMain.h"
#include "shell/ui/Program.h"

namespace zb {

ProgramWindowTools::ProgramWindowTools(Program& program, frmMain* const& window, MainWindowState& state)
    : MainWindowTools(program.messages), program_(program), window_(window), state_(state) {}

void ProgramWindowTools::ShowPlayerDialog(PlayerDialogMode mode) {
    if (window_) window_->ShowPlayerDialog(mode);
}

void ProgramWindowTools::CopyBracket() { zb::CopyBracket(program_.session.pool, state_); }

void ProgramWindowTools::CutClearBracket() {
    if (zb::CutClearBracket(program_.session.pool, state_, program_.messages) && window_) window_->RedrawBracketView();
}

void ProgramWindowTools::PasteBracket() {
    if (zb::PasteBracket(program_.session.pool, state_, program_.messages) && window_) window_->RedrawBracketView();
}

}  // namespace zb
