/*
 * Runs the tournament setup, entry style, options, text and history dialogs on the current
 * session. Each method gathers the callbacks its dialog needs, such as help, captions, sounds and
 * file editing, and then runs it modally. Help goes through the shell in two forms, by topic
 * number or for the active window. A history dialog that ends with a print request sets the report
 * code in the run flags and then calls the report function given at construction.
 */
#include "mainwindow/frame/ui/ProgramSetupCommands.h"

#include <QApplication>

#include "mainwindow/frame/ui/frmMain.h"
#include "mainwindow/players/ui/frmEntry.h"
#include "model/NewPool.h"
#include "platform/Shell.h"
#include "setup/options/ShellScoringServices.h"
#include "setup/options/ui/Setup.h"
#include "setup/tournament/TournamentText.h"
#include "setup/tournament/ui/TournamentDialogs.h"
#include "mainwindow/frame/ui/TournamentFrame.h"
#include "shell/PoolTrust.h"
#include "shell/ui/Program.h"

namespace zb {

// Both functions are stored and called later, so they may refer to objects that do not exist yet
// at this point. The window is kept as a reference to the owner's pointer and follows its later
// changes.
ProgramSetupCommands::ProgramSetupCommands(Program& program, MainWindowState& state, frmMain* const& window,
                                           std::function<void()> printReport, std::function<void()> showPairings)
    : program_(program),
      state_(state),
      window_(window),
      printReport_(std::move(printReport)),
      showPairings_(std::move(showPairings)) {}

namespace {

// The help of the dialog in front.
std::function<void()> DialogHelp(Program& program) {
    return [&program] {
        program.shell.HelpContextId = 0;
        program.shell.ShowHelp(HelpCommand::ActiveWindow);
    };
}

}  // namespace

void ProgramSetupCommands::ShowTournamentSetup() {
    if (window_ == nullptr) return;
    MainTournamentFrame frame(*window_);
    zb::ShowTournamentSetup(program_.session, program_.messages, frame, window_, DialogHelp(program_));
}

void ProgramSetupCommands::ShowEntryStyle() {
    frmEntry dialog(program_.session.pool, program_.messages, DialogHelp(program_), window_);
    dialog.exec();
}

ShellScoringServices ProgramSetupCommands::ScoringServicesOf() {
    // Copies the pointer as it is now, so the sound callback does not follow a later change of
    // window_. With a null window no sound is played.
    frmMain* window = window_;
    return ShellScoringServices(program_.messages, program_.shell, [window](std::string_view name) {
        if (window) window->PlaySound(name);
    });
}

std::function<void(int)> ProgramSetupCommands::TopicHelp() {
    return [&p = program_](int topic) {
        p.shell.HelpContextId = topic;
        p.shell.ShowHelp(HelpCommand::Topic);
    };
}

// The caption callback runs after the general options are stored and is harmless without a window.
// The messages are passed by address and must outlive the context.
GeneralStoreContext ProgramSetupCommands::GeneralContext() {
    frmMain* window = window_;
    return {program_.session.ProgramFolder, &program_.messages, window, [window] {
                if (window) window->SetMainCaption();
            }};
}

void ProgramSetupCommands::ShowOptions(OptionsStartPage page) {
    Program& p = program_;
    frmMain* window = window_;
    // The services hold only a pointer to this object, so it must be declared before the dialog
    // and stay alive until exec returns.
    ShellScoringServices scoring = ScoringServicesOf();
    OptionsServices services;
    services.Scoring = &scoring;
    services.ShowHelpTopic = TopicHelp();
    services.General = GeneralContext();
    // Stored options can change what the main window shows, so the champion caption and the
    // pairings are brought up to date.
    services.AfterStore = [window] {
        if (!window) return;
        window->SetChampionCaption();
        window->MovePairingsToScreen();
    };
    services.CurrentYear = CurrentYear();
    // The start page becomes a letter: Players gives 'P' and any other page 'A'. The services are
    // moved in and are not usable afterwards.
    Setup dialog(p.session.pool, p.messages, std::move(services), page == OptionsStartPage::Players ? 'P' : 'A',
                 window);
    dialog.exec();
}

void ProgramSetupCommands::ShowTournamentText(TournamentTextKind kind) {
    Program& p = program_;
    frmText::Actions actions;
    actions.edit = [&p](const StoredPath& path) {
        EditTournamentTextFile(path, TextEditorPrefsOf(p.session.settings), p.shellPort, p.warnings, p.messages,
                               ProgramPathFence(p));
    };
    actions.browse = [](const std::string& filter, const std::string& title) {
        // The parent is looked up at the time of the click, when the text dialog is the active
        // modal window, so the file dialog opens over it.
        return ShowOpenFileDialog(QApplication::activeModalWidget(), filter, title, {});
    };
    actions.help = [help = DialogHelp(p)](int /*topic: the dialog's own*/) { help(); };
    // A typed text keeps the answer it had: an edit is not an answer.
    actions.stored = [&p](TournamentTextKind stored) {
        // Confirms just the file setting that belongs to the stored text kind and leaves the
        // pool's other paths alone.
        PoolTrust trust(p.session.ProgramFolder, p.secrets);
        ConfirmPoolPaths(p.session.pool, trust, {TournamentTextFileSetting(stored)});
    };
    zb::ShowTournamentText(p.session, p.messages, kind, window_, actions);
}

void ProgramSetupCommands::ShowHistory() {
    PrintHistoryAfter(zb::ShowTournamentHistory(program_.session, program_.messages, window_, DialogHelp(program_)) ==
                      HistoryDialogEnd::PrintRequested);
}

void ProgramSetupCommands::ShowHistoryForChampion(std::string_view winner, std::string_view runnerUp) {
    // Makes owned copies of the two names, so the dialog does not depend on the caller's character
    // data.
    const ChampionPair champion{std::string(winner), std::string(runnerUp)};
    PrintHistoryAfter(zb::ShowTournamentHistory(program_.session, program_.messages, window_, DialogHelp(program_),
                                                champion) == HistoryDialogEnd::PrintRequested);
}

// Runs after the history dialog has closed. The report code must be set before the call, because
// the report function takes no argument and finds its report through the flags. An empty function
// is skipped.
void ProgramSetupCommands::PrintHistoryAfter(bool printRequested) {
    if (!printRequested) return;
    program_.session.flags.CurrentReportCode = ReportCode::TournamentHistory;
    if (printReport_) printReport_();
}

}  // namespace zb
