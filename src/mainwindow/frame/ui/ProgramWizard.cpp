// The setup wizard in the running program: the launcher's checks, the
// wizard itself, and what follows it (the pairings, or the new mini pool).
#include "mainwindow/frame/MainWindowState.h"
#include "mainwindow/frame/ui/frmMain.h"
#include "model/NewPool.h"
#include "mainwindow/frame/ui/ProgramSetupCommands.h"
#include "setup/wizard/MiniPoolFile.h"
#include "setup/wizard/WizardLaunch.h"
#include "setup/wizard/ui/Wizard.h"
#include "model/EventEntry.h"
#include "shell/ui/Program.h"

namespace zb {

void ProgramSetupCommands::LaunchPoolWizard() {
    Program& p = program_;
    frmMain* window = window_;
    const bool mini = state_.WizardMode == WizardMode::MiniPool;
    const bool repick = state_.Files.MiniPoolRepick;
    const WizardLaunch launch = PrepareWizardLaunch(p.session.pool, mini, repick);
    if (launch.Refusal) {
        p.messages.ShowInfoMessage(*launch.Refusal);
        return;
    }
    BusyPointer busy(p.messages);
    state_.MiniPoolPath.clear();

    ShellScoringServices scoring = ScoringServicesOf();
    // The mini pool is written from a copy of the open pool, beside the save dialog of the main window.
    PoolFileMiniPools miniPools(p.session.pool, {p.session.ProgramFolder, p.messages, p.secrets, p.session.settings},
                                window);
    WizardServices services;
    services.Scoring = &scoring;
    services.ShowHelpTopic = TopicHelp();
    services.General = GeneralContext();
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
        if (!wizard.MiniPoolPath().empty() && !wizard.LaunchMiniPool()) {
            p.messages.ShowInfoMessage("Your " + wizard.MiniPoolKind() + " Pool was created.");
        } else if (!wizard.MiniPoolPath().empty()) {
            state_.MiniPoolPath = wizard.MiniPoolPath();
            if (window) window->Frame().OpenWizardPool();
        }
    } else if (wizard.PairingsNext() && showPairings_) {
        // The hourglass again until the pairings dialog is up.
        BusyPointer loading(p.messages);
        showPairings_();
    }
}

}  // namespace zb
