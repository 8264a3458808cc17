/*
 * Carries out the main window's tool commands by passing them to the bracket clipboard, pick
 * verification and web site routines, together with the program's pool, state and messages. The
 * window is held as a reference to the owner's pointer, so it is read afresh on every call, and a
 * step that needs the window is skipped while it is null. The verification window and its flash
 * are linked: when the flash ends, the window is enabled again if it still exists.
 */
#include "mainwindow/frame/ui/ProgramWindowTools.h"

#include <QScreen>

#include "mainwindow/bracket/BracketClipboard.h"
#include "shell/ui/Twips.h"
#include "mainwindow/bracket/ui/VerificationFlash.h"
#include "mainwindow/frame/FrameRoutines.h"
#include "mainwindow/frame/ui/frmMain.h"
#include "mainwindow/players/ui/PlayerTree.h"
#include "mainwindow/players/ui/ProgramImport.h"
#include "mainwindow/players/ui/Verify.h"
#include "mainwindow/players/ui/WebSiteCommands.h"
#include "shell/ui/Program.h"

namespace zb {

// Binds to the caller's pointer variable, not to its present value, so this object may be built
// before the window exists. That variable must outlive this object.
ProgramWindowTools::ProgramWindowTools(Program& program, frmMain* const& window, MainWindowState& state)
    : program_(program), window_(window), state_(state) {}

ProgramWindowTools::~ProgramWindowTools() = default;

void ProgramWindowTools::ShowPlayerDialog(PlayerDialogMode mode) {
    if (window_) window_->ShowPlayerDialog(mode);
}

void ProgramWindowTools::ImportFromPool() {
    if (window_) ImportPlayersFromPool(program_, *window_);
}

void ProgramWindowTools::CopyBracket() { zb::CopyBracket(program_.session.pool, state_); }

void ProgramWindowTools::CutClearBracket() {
    if (zb::CutClearBracket(program_.session.pool, state_, program_.messages) && window_) window_->RedrawBracketView();
}

void ProgramWindowTools::PasteBracket() {
    if (zb::PasteBracket(program_.session.pool, state_, program_.messages) && window_) window_->RedrawBracketView();
}

void ProgramWindowTools::ShowPickVerification(const WindowPlacement& placement) {
    // While VerifyOpen is set a second request does nothing, so verify_ keeps pointing at the
    // window already open.
    if (!window_ || state_.VerifyOpen) return;
    verify_ = new Verify(program_.session, state_, program_.messages, window_->Tree(), window_->Seams().shell, window_);
    // The size has to settle before it is measured below, or the centring would work from the
    // wrong extent.
    verify_->adjustSize();
    const QRect main = window_->frameGeometry();
    const QSize size = verify_->frameGeometry().size();
    if (placement.centred) {
        const QRect screen = window_->screen() ? window_->screen()->geometry() : QRect(0, 0, 1600, 1000);
        const WindowSpot spot = CenterOverMainWindow({main.x(), main.y(), main.width(), main.height()},
                                                     {0, 0, size.width(), size.height()}, screen.width(), screen.height());
        verify_->move(spot.left, spot.top);
    } else {
        verify_->move(TwipsToPx(static_cast<double>(placement.left), window_->logicalDpiX()),
                      TwipsToPx(static_cast<double>(placement.top), window_->logicalDpiY()));
    }
    verify_->show();
}

void ProgramWindowTools::StartVerificationFlash() {
    if (!window_ || !window_->Canvas()) return;
    if (!flash_) {
        flash_ = std::make_unique<VerificationFlash>(*window_->Canvas(), state_, program_.messages);
        // verify_ is a QPointer and turns null when the window is destroyed, so a flash that
        // outlasts it enables nothing.
        flash_->onEnd = [this] {
            if (verify_) verify_->setEnabled(true);
        };
    }
    flash_->Start();
}

void ProgramWindowTools::NewCustomWebSite() {
    if (!window_) return;
    WebSiteCommands(program_.session, window_->Tree(), program_.messages, [this](HelpCommand command) {
        program_.shell.ShowHelp(command);
    }).NewCustomWebSite();
}

void ProgramWindowTools::UpdateCustomWebSite() {
    if (!window_) return;
    WebSiteCommands(program_.session, window_->Tree(), program_.messages, [this](HelpCommand command) {
        program_.shell.ShowHelp(command);
    }).UpdateCustomWebSite();
}

void ProgramWindowTools::DeleteCustomWebSite() {
    if (window_) WebSiteCommands(program_.session, window_->Tree(), program_.messages).DeleteCustomWebSite();
}

}  // namespace zb
