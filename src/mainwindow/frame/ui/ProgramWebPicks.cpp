/*
 * Opens the web pick import window and the window that fetches hosted entries. When the second one
 * ends with entries to load, it stores their file path in the caller's variable and goes on to the
 * first with that path. Both work on the caller's incoming player state. The hosted path catches
 * standard exceptions and shows them as a message, while ShowWebPickImport lets them pass to its
 * caller.
 */
#include "mainwindow/frame/ui/ProgramWebPicks.h"

#include "mainwindow/frame/Commands.h"
#include "mainwindow/frame/ui/frmMain.h"
#include "mainwindow/players/ui/ProgramImport.h"
#include "mainwindow/players/ui/frmDuplicate.h"
#include "model/EventEntry.h"
#include "model/PairingsStatus.h"
#include "remote/HostedEntries.h"
#include "remote/ui/HostedEntriesWindow.h"
#include "remote/ui/ProgramInternet.h"
#include "remote/ui/WebIn.h"
#include "shell/PoolTrust.h"
#include "shell/ui/Program.h"

namespace zb {

void ShowWebPickImport(Program& program, frmMain& window, IncomingPlayerState& incoming, WebImportMode mode,
                       const StoredPath& importPath) {
    const auto help = [&program](int topic) {
        program.shell.HelpContextId = topic;
        program.shell.ShowHelp(HelpCommand::Topic);
    };
    // Help from the duplicate dialog carries a command and no topic, so the context is reset to
    // zero; the import window's own help above passes a topic number.
    QtDuplicateDialog duplicates(program.messages, &window, [&program](HelpCommand command) {
        program.shell.HelpContextId = 0;
        program.shell.ShowHelp(command);
    });
    // The tree adapter and the duplicate dialog are handed to the import window below, so they are
    // declared before it and outlive it.
    PlayerTreeImport tree(window.Tree());
    WebIn dialog({program.session.pool, program.messages, program.warnings, program.session.settings, incoming,
                  duplicates, tree, program.session.ProgramFolder, help},
                 mode, importPath, &window);
    dialog.exec();
}

namespace {

class ProgramEntryServiceHost : public EntryServiceHost {
public:
    // The owner pointer is copied into the lambda, so it stays usable after the constructor's
    // parameter is gone.
    ProgramEntryServiceHost(Program& program, QWidget* owner)
        : program_(program), internet_(program, [owner] { return owner; }) {}
    TransferReply ExecInternetRequest(const InternetRequest& request) override {
        return internet_.ExecInternetRequest(request);
    }
    void OpenPageInBrowser(const std::filesystem::path& page) override { program_.shell.OpenPageInBrowser(page); }

private:
    Program& program_;
    ProgramInternet internet_;
};

}  // namespace

void LoadHostedWebEntries(Program& program, frmMain& window, IncomingPlayerState& incoming, StoredPath& importPath) {
    Messages& messages = program.messages;
    Pool& pool = program.session.pool;
    try {
        PoolTrust trust(program.session.ProgramFolder, program.secrets);
        // Ends the command before any window opens when the settings do not pass. Incomplete
        // pairings on the next line only give a message.
        if (!CheckHostedEntrySettings(pool, messages)) return;
        if (GetPairingsStatus(pool) != PairingsStatus::All) messages.ShowInfoMessage(PairingsWarningText(false));
        // Lies inside the try block, so it is already destroyed when the handler shows its error
        // message.
        BusyPointer busy(messages);
        ProgramEntryServiceHost host(program, &window);
        HostedEntriesWindow dialog({pool, messages, host, program.session.ProgramFolder,
                                    [&program] {
                                        program.shell.HelpContextId = 0;
                                        program.shell.ShowHelp(HelpCommand::ActiveWindow);
                                    },
                                    {}},
                                   &window);
        dialog.exec();
        // What the password box held when it closed is this user's.
        ConfirmPoolPaths(pool, trust, {PathSetting::WebAccountPassword});
        switch (dialog.Answer()) {
            case EntryServiceAnswer::Load:
                importPath = dialog.ImportPath();
                // Still inside the try block, so an exception from the import window is reported
                // by the handler below as well.
                ShowWebPickImport(program, window, incoming, WebImportMode::WebFile, importPath);
                break;
            case EntryServiceAnswer::Mailed:
            case EntryServiceAnswer::Reset: messages.ShowInfoMessage(HostedEntriesAnswerText(dialog.Answer(), pool)); break;
            case EntryServiceAnswer::None: break;
        }
    } catch (const std::exception& e) {
        messages.ShowErrorMessage(FailureText("Error trying to load window.", FailureOf(e)));
    }
}

}  // namespace zb
