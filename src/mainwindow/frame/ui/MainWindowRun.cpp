#include "mainwindow/frame/ui/MainWindowRun.h"

#include "mainwindow/frame/ui/ProgramCommandServices.h"
#include "platform/Shell.h"
#include "scoring/TournamentStatus.h"
#include "shell/ProgramFolder.h"
#include "shell/ui/Program.h"

namespace zb {

void ProgramFrameServices::ShutDown() {
    RunShutdown(program_.session, program_.SettingsServicesOf(), program_.shell);
}

std::string ProgramFrameServices::SoundFile(std::string_view name) {
    return SoundFilePath(program_.session.ProgramFolder, name).string();
}

bool ProgramFrameServices::PlayWaveFile(const std::string& path) { return PlaySoundFile(path); }

void ProgramFrameServices::ShowPlayerDialog(std::string_view mode) {
    if (window) window->ShowPlayerDialog(mode);
}

void ProgramFrameServices::RefreshTournamentStatus() { GetTournamentStatus(program_.session.pool); }

void ProgramFrameServices::SetPrinterTextAlignment(int code) {
    if (printing) printing->SetTextAlignmentCode(code);
}

MainWindowRun::MainWindowRun(Program& program, QWidget* splash)
    : program_(program), files_(program.session, state_, program.messages, program.secrets), services_(program) {
    window_ = std::make_unique<frmMain>(program.session, state_, program.messages, files_, services_);
    files_.Connect(*window_, *window_, *window_);
    services_.window = window_.get();
    printing_ = std::make_unique<PrintingControl>(program.session, program.messages, program.shell, window_.get());
    services_.printing = printing_.get();
    window_->SetPrintingControl(printing_.get());
    commandServices_ = std::make_unique<ProgramCommandServices>(program, *window_);
    window_->SetCommandServices(*commandServices_);
    window_->SetSplash(splash);
    program.messagePort.SetStatusHook(
        [window = window_.get()](int panel, const QString& text) { window->SetStatusPanelText(panel, text); });
}

MainWindowRun::~MainWindowRun() { program_.messagePort.SetStatusHook({}); }

void MainWindowRun::LoadMainWindow() {
    window_->Load(PathFromStored(program_.session.flags.CommandLine).string());
}

}  // namespace zb
