/*
 * Builds the main window with its file routines, seams and printing control, and connects them
 * before LoadMainWindow loads the window with the command line.
 */
#include "mainwindow/frame/ui/MainWindowRun.h"

#include "platform/Shell.h"
#include "scoring/TournamentStatus.h"
#include "model/ProgramFolder.h"
#include "shell/ui/Program.h"

namespace zb {

MainWindowRun::MainWindowRun(Program& program, QWidget* splash)
    : program_(program), files_(program.session, state_, program.messages, program.secrets), seams_(program, state_) {
    // The window takes files_ and the seams by reference or handle first; only then can they be
    // connected back to it.
    window_ = std::make_unique<frmMain>(program.session, state_, program.messages, files_, seams_.Seams());
    files_.Connect(*window_, *window_, *window_);
    seams_.Attach(*window_);
    printing_ = std::make_unique<PrintingControl>(program.session, program.messages, program.shell, window_.get());
    window_->SetPrintingControl(printing_.get());
    printing_->Output().OfferFtpUpload = [this](const StoredPath& path, const FileIdentity& written) {
        return seams_.Seams().reports.OfferPdfUpload(path, written);
    };
    window_->SetSplash(splash);
    program.messagePort.SetStatusHook(
        [window = window_.get()](int panel, const QString& text) { window->SetStatusPanelText(panel, text); });
}

// The hook holds a raw window pointer, so it is cleared here, before the members are destroyed.
MainWindowRun::~MainWindowRun() { program_.messagePort.SetStatusHook({}); }

void MainWindowRun::LoadMainWindow() {
    window_->Load(program_.session.flags.CommandLine);
}

}  // namespace zb
