/*
 * Shows the main window, replaces the splash with it and opens the start-up pool, moving the
 * session's phase from OpeningPool to Running.
 */
#include "shell/ui/StartupWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include "model/NewPool.h"
#include "shell/ui/Program.h"

namespace zb {

StartupWindow::StartupWindow(Program& program) : program_(program) {
    setObjectName("frmMain");
    setWindowTitle("Zembrook");
    resize(1024, 720);
}

void StartupWindow::LoadMainWindow() {
    // Shown before the splash closes, so there is no gap without a window.
    show();
    if (splash_ != nullptr) splash_->close();
    Session& s = program_.session;
    s.flags.StartupPhase = StartupStage::OpeningPool;
    NewPoolContext ctx;
    ctx.ProgramFolder = s.ProgramFolder;
    ctx.Msgs = &program_.messages;
    ctx.StartupPhase = true;
    NewPool(s.pool, ctx);
    program_.messages.SetMousePointer(kPointerDefault);
    s.flags.StartupPhase = StartupStage::Running;
}

void StartupWindow::closeEvent(QCloseEvent* e) {
    // A further close event must not run the shutdown twice.
    if (!shutDown_) {
        shutDown_ = true;
        RunShutdown(program_.session, program_.SettingsServicesOf(), program_.shell);
    }
    e->accept();
    QCoreApplication::quit();
}

}  // namespace zb
