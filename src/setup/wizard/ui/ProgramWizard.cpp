// The setup wizard in the running program: the launcher's checks, the
// wizard itself, and what follows it (the pairings, or the new mini pool).
#include "mainwindow/frame/MainWindowState.h"
#include "mainwindow/frame/ui/frmMain.h"
#include "model/NewPool.h"
#include "setup/options/ShellScoringServices.h"
#include "setup/tournament/ui/ProgramSetupCommands.h"
#include "setup/wizard/WizardLaunch.h"
#include "setup/wizard/ui/Wizard.h"
#include "shell/CommandSeam.h"
#include "shell/ui/Program.h"

namespace zb {

namespace {

// Writing the mini pool file comes with the mini pool work; until then the
// wizard's Finish says so and creates nothing.
class PendingMiniPools : public MiniPoolCreator {
public:
    explicit PendingMiniPools(Messages& messages) : messages_(messages) {}
    std::optional<std::string> CreateMiniPool(const MiniPoolRequest& /*request*/) override {
        ShowNotAvailable(messages_);
        return std::nullopt;
    }
    std::optional<std::string> ChooseMiniPoolFile(std::string_view /*kind*/) override {
        ShowNotAvailable(messages_);
        return std::nullopt;
    }

private:
    Messages& messages_;
};

}  // namespace

void ProgramSetupCommands::LaunchPoolWizard() {
    Program& p = program_;
    frmMain* window = window_;
    const bool mini = state_.WizardMode == "M";
    const bool repick = state_.MiniPoolRepick;
    const WizardLaunch launch = PrepareWizardLaunch(p.session.pool, mini, repick);
    if (launch.Refusal) {
        p.messages.SetMousePointer(kPointerDefault);
        p.messages.ShowInfoMessage(*launch.Refusal);
        return;
    }
    p.messages.SetMousePointer(kPointerHourglass);
    state_.MiniPoolPath.clear();

    ShellScoringServices scoring(p.messages, p.shell, [window](std::string_view name) {
        if (window) window->PlaySound(name);
    });
    PendingMiniPools miniPools(p.messages);
    WizardServices services;
    services.Scoring = &scoring;
    services.ShowHelpTopic = [&p](int topic) {
        p.shell.HelpContextId = topic;
        p.shell.ShowHelp(HelpCommand::Topic);
    };
    services.General = {p.session.ProgramFolder, &p.messages, window, [window] {
                            if (window) window->SetMainCaption();
                        }};
    services.SetChampionCaption = [window] {
        if (window) window->SetChampionCaption();
    };
    // The redraw shows the tie-breaker entry exactly when a breaker is the final's total points.
    services.SetTieBreakerEntry = [window] {
        if (window) window->MovePairingsToScreen();
    };
    services.MiniPools = &miniPools;
    services.CurrentYear = CurrentYear();
    const WizardRequest request{mini ? WizardMode::MiniPool : WizardMode::Setup, repick, launch.Skipped};
    Wizard wizard(p.session.pool, p.session.settings, p.messages, std::move(services), request, window);
    wizard.exec();

    if (mini) {
        state_.MiniPoolPath = wizard.MiniPoolPath();
        if (state_.MiniPoolPath == "NOLAUNCH") {
            p.messages.SetMousePointer(kPointerDefault);
            p.messages.ShowInfoMessage("Your " + wizard.MiniPoolKind() + " Pool was created.");
        } else if (!state_.MiniPoolPath.empty() && window) {
            window->Frame().OpenWizardPool();
        }
    } else if (wizard.PairingsNext() && showPairings_) {
        showPairings_();
    }
    p.messages.SetMousePointer(kPointerDefault);
}

}  // namespace zb
