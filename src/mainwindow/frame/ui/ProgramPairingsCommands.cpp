/*
 * Opens the pairings, load and game information dialogs over the main window, and does nothing
 * while there is no window. The hosts passed to these dialogs turn their requests into calls on
 * the window, the shell and the downloads. Control also runs back the other way: a download made
 * from the pairings dialog calls LoadPairingsResults here and then reads the completed flag to
 * learn how it ended. Hosts and dialogs are locals of one modal call, so they must not be kept
 * after it returns.
 */
#include "mainwindow/frame/ui/ProgramPairingsCommands.h"

#include "mainwindow/frame/ui/frmMain.h"
#include "pairings/LoadPairingsResults.h"
#include "pairings/PairingsHost.h"
#include "pairings/ui/GameInfo.h"
#include "pairings/ui/LoadPair.h"
#include "pairings/ui/Pairings.h"
#include "pairings/ui/frmMatchups.h"
#include "platform/ImportFileChooser.h"
#include "remote/ui/ProgramDownloads.h"
#include "model/EventEntry.h"
#include "shell/Warnings.h"
#include "shell/ui/Program.h"

namespace zb {

namespace {

constexpr int kHelpContextLoadPair = 95;
constexpr int kHelpContextGameInfo = 96;

// What the pairings dialog asks of the main window and the shell.
class WindowPairingsHost : public PairingsHost {
public:
    WindowPairingsHost(Program& program, ProgramPairingsCommands& commands, std::function<void(int)> help,
                       frmMain& window)
        : program_(program), commands_(commands), help_(std::move(help)), window_(window) {}
    void ShowHelp(int helpContextId) override { help_(helpContextId); }
    void PlaySound(std::string_view name) override { window_.PlaySound(name); }
    void ForgetCopiedBracket() override { window_.ForgetCopiedBracket(); }
    void MovePairingsToScreen() override { window_.MovePairingsToScreen(); }
    bool DownloadTemplateFile() override { return zb::DownloadTemplateFile(program_, &window_); }
    // LoadPairingsResults returns nothing, so the outcome is read from the completed flag straight
    // afterwards. Another load started in between would overwrite the answer.
    bool LoadDownloadedPairings() override {
        commands_.LoadPairingsResults(PairingsSource::PairingsDownload);
        return commands_.LoadPairingsCompleted();
    }

private:
    Program& program_;
    ProgramPairingsCommands& commands_;
    std::function<void(int)> help_;
    frmMain& window_;
};

class ProgramLoadPairHost : public LoadPairHost {
public:
    ProgramLoadPairHost(Program& program, frmMain& window, std::function<void(int)> help)
        : program_(program), window_(window), help_(std::move(help)) {}
    void ShowHelp() override { help_(kHelpContextLoadPair); }
    void RemindVerifyTemplate() override {
        zb::RemindVerifyTemplate(program_.session.settings, program_.session.pool.Setup, program_.warnings);
    }
    // The answer is read only after exec returns, when the user has closed the matchups window.
    // Its help button goes through ShowHelp and so opens the load dialog's topic.
    bool ConfirmMatchups(const std::vector<std::string>& lines, QWidget* parent) override {
        frmMatchups window(lines, [this] { ShowHelp(); }, parent);
        window.exec();
        return window.Continued();
    }
    void ForgetCopiedBracket() override { window_.ForgetCopiedBracket(); }

private:
    Program& program_;
    frmMain& window_;
    std::function<void(int)> help_;
};

class LoadPairWindows : public LoadPairingsWindows {
public:
    LoadPairWindows(Program& program, frmMain& window, SourceFiles& files, LoadPairHost& host)
        : program_(program), window_(window), files_(files), host_(host) {}
    // The dialog works with the PairingsFile of the shared SourceFiles, which belongs to the
    // commands object and so lasts from one load to the next.
    LoadKind ShowLoadPair(PairingsSource source) override {
        LoadPair dialog(program_.session, program_.messages, host_, files_.PairingsFile, source, &window_);
        dialog.exec();
        return dialog.LoadPairingsKind();
    }
    void MovePairingsToScreen() override { window_.MovePairingsToScreen(); }

private:
    Program& program_;
    frmMain& window_;
    SourceFiles& files_;
    LoadPairHost& host_;
};

}  // namespace

// The window is held as a reference to the owner's pointer, not as a copy. A window attached after
// construction is therefore seen here, and the pointer variable must outlive this object.
ProgramPairingsCommands::ProgramPairingsCommands(Program& program, frmMain* const& window)
    : program_(program), window_(window) {}

void ProgramPairingsCommands::ShowHelp(int helpContextId) {
    program_.shell.HelpContextId = helpContextId;
    program_.shell.ShowHelp(HelpCommand::Topic);
}

void ProgramPairingsCommands::ShowPairings() {
    if (!window_) return;
    WindowPairingsHost host(program_, *this, [this](int id) { ShowHelp(id); }, *window_);
    Pairings dialog(program_.session, program_.messages, host, window_);
    dialog.exec();
}

void ProgramPairingsCommands::LoadPairingsResults(PairingsSource source) {
    // Cleared before the window check, so that a call that returns early cannot leave the success
    // of an earlier load standing.
    completed_ = false;
    if (!window_) return;
    ProgramLoadPairHost host(program_, *window_, [this](int id) { ShowHelp(id); });
    // Keeps a reference to the host above, so the host has to be declared first and destroyed
    // last.
    LoadPairWindows windows(program_, *window_, files_, host);
    QtImportFileChooser chooser(window_);
    LoadPairingsRun run{program_.session.pool, files_, program_.messages, chooser, windows,
                        program_.session.ProgramFolder};
    // Any kind other than None counts as completed. A run that ends with None leaves
    // LoadPairingsCompleted false, and a download started from the pairings dialog then reports
    // false too.
    completed_ = zb::LoadPairingsResults(source, run) != LoadKind::None;
}

void ProgramPairingsCommands::DownloadResults() {
    if (!window_) return;
    zb::RemindVerifyTemplate(program_.session.settings, program_.session.pool.Setup, program_.warnings);
    WindowPairingsHost host(program_, *this, [this](int id) { ShowHelp(id); }, *window_);
    // The load starts only when the download succeeds. It is marked as ResultsDownload, while the
    // pairings dialog's own download uses PairingsDownload.
    if (DownloadTemplateUnderHourglass(host, program_.messages)) LoadPairingsResults(PairingsSource::ResultsDownload);
}

void ProgramPairingsCommands::ShowGameInfo(int round, int index) {
    if (!window_) return;
    GameInfo dialog(program_.session.pool, program_.messages, round, index,
                    [this] { ShowHelp(kHelpContextGameInfo); }, window_);
    dialog.exec();
}

}  // namespace zb
