/*
 * Runs the options dialog for the program's main window. A ProgramContext supplies the session,
 * shell and window; ShowOptions binds them into one record of services and callbacks and opens the
 * dialog on the session's pool. The factory returns the class behind its SetupCommands interface.
 */
#include "setup/ui/ProgramSetupCommands.h"

#include "mainwindow/frame/ui/ProgramSeams.h"
#include "mainwindow/frame/ui/frmMain.h"
#include "model/NewPool.h"
#include "setup/options/ShellScoringServices.h"
#include "setup/options/ui/Setup.h"
#include "shell/ui/Program.h"

namespace zb {

namespace {

class ProgramSetupCommands : public SetupCommands {
public:
    explicit ProgramSetupCommands(ProgramContext& c) : SetupCommands(c.program.messages), c_(c) {}

    void ShowOptions(OptionsStartPage page) override {
        Program& p = c_.program;
        frmMain* window = c_.window;
        ShellScoringServices scoring(p.messages, p.shell, [window](std::string_view name) {
            if (window) window->PlaySound(name);
        });
        OptionsServices services;
        // The dialog gets a pointer to this local, which holds because exec() does not return
        // until the dialog is closed.
        services.Scoring = &scoring;
        services.ShowHelpTopic = [&p](int topic) {
            p.shell.HelpContextId = topic;
            p.shell.ShowHelp(HelpCommand::Topic);
        };
        services.General = {p.session.ProgramFolder, &p.messages, window, [window] {
                                if (window) window->SetMainCaption();
                            }};
        // The window may be null; the callback then does nothing.
        services.AfterStore = [window] {
            if (!window) return;
            window->SetChampionCaption();
            window->MovePairingsToScreen();
        };
        services.CurrentYear = CurrentYear();
        // A page other than Players opens the dialog at 'A'.
        Setup dialog(p.session.pool, p.messages, std::move(services),
                     page == OptionsStartPage::Players ? 'P' : 'A', window);
        dialog.exec();
    }

private:
    ProgramContext& c_;
};

}  // namespace

std::unique_ptr<SetupCommands> MakeProgramSetupCommands(ProgramContext& context) {
    return std::make_unique<ProgramSetupCommands>(context);
}

}  // namespace zb
