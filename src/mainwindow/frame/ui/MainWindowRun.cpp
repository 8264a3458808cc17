#include "mainwindow/frame/ui/MainWindowRun.h"

#include "mainwindow/frame/ui/ProgramCommandServices.h"
#include "model/NewPool.h"
#include "platform/Shell.h"
#include "shell/ProgramFolder.h"
#include "shell/ui/Program.h"

namespace zb {

namespace {

// The pool-file routines as far as they exist: a new pool. Opening and
// saving pool files say that this build cannot do it.
class NewPoolOnly : public PoolFilePort {
public:
    NewPoolOnly(Session& session, Messages& messages) : session_(session), msg_(messages) {}
    void NewPool() override {
        NewPoolContext ctx;
        ctx.ProgramFolder = session_.ProgramFolder;
        ctx.Msgs = &msg_;
        ctx.Window = window;
        ctx.StartupPhase = session_.flags.StartupPhase == 'S';
        zb::NewPool(session_.pool, ctx);
    }
    LoadOutcome LoadPoolFile() override {
        msg_.ShowInfoMessage("Pool files cannot be opened in this build.");
        return LoadOutcome::OpenFailed;
    }
    bool SavePoolFile(std::string_view) override {
        msg_.ShowInfoMessage("Pool files cannot be saved in this build.");
        return false;
    }
    SaveAsOutcome SaveFileAs() override {
        msg_.ShowInfoMessage("Pool files cannot be saved in this build.");
        return SaveAsOutcome::Failed;
    }
    StartupOutcome OpenStartupFile(const std::string&) override {
        NewPool();
        return {};
    }
    PoolWindow* window = nullptr;

private:
    Session& session_;
    Messages& msg_;
};

}  // namespace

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

MainWindowRun::MainWindowRun(Program& program, QWidget* splash) : program_(program), services_(program) {
    auto files = std::make_unique<NewPoolOnly>(program.session, program.messages);
    NewPoolOnly* routines = files.get();
    files_ = std::move(files);
    window_ = std::make_unique<frmMain>(program.session, state_, program.messages, *files_, services_);
    routines->window = window_.get();
    services_.window = window_.get();
    commandServices_ = std::make_unique<ProgramCommandServices>(program, *window_);
    window_->SetCommandServices(*commandServices_);
    window_->SetSplash(splash);
    program.messagePort.SetStatusHook(
        [window = window_.get()](int panel, const QString& text) { window->SetStatusPanelText(panel, text); });
}

MainWindowRun::~MainWindowRun() { program_.messagePort.SetStatusHook({}); }

void MainWindowRun::LoadMainWindow() { window_->Load(program_.session.flags.CommandLine); }

}  // namespace zb
