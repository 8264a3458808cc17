/*
 * Supplies the command objects that the main window's menus and tools call, each one forwarding to
 * dialogs, the shell, the mail, the reports or the deployment code. They share one context holding
 * the program and a window pointer that stays null until Attach. For that reason the objects look
 * the window up when a command runs and do not keep it from construction. Dialogs are mostly built
 * on the stack, run modally and asked for their result after they close. ProgramSeams owns the
 * objects and builds them in an order that its members' dependencies dictate.
 */
#include "mainwindow/frame/ui/ProgramSeams.h"

#include <QCoreApplication>
#include <QDir>
#include <QTreeWidgetItem>

#include <functional>
#include <memory>

#include "mainwindow/bracket/ui/BracketCanvas.h"
#include "mainwindow/frame/Commands.h"
#include "mainwindow/frame/ui/ProgramWindowTools.h"
#include "mainwindow/frame/ui/frmMain.h"
#include "mainwindow/players/ui/PlayerTree.h"
#include "mainwindow/players/ui/frmDuplicate.h"
#include "model/IncomingPlayers.h"
#include "model/PairingsStatus.h"
#include "model/SourceFiles.h"
#include "mainwindow/frame/ui/ProgramPairingsCommands.h"
#include "platform/ExportFileChooser.h"
#include "platform/ImportFileChooser.h"
#include "platform/ProgramPaths.h"
#include "platform/Shell.h"
#include "platform/StoredText.h"
#include "remote/ui/HostedEntriesWindow.h"
#include "remote/ui/Install.h"
#include "remote/ui/Network.h"
#include "remote/ui/WebIn.h"
#include "model/EventEntry.h"
#include "shell/PoolTrust.h"
#include "reports/framework/ui/PrintingControl.h"
#include "remote/ui/ProgramInternet.h"
#include "remote/ui/ProgramDownloads.h"
#include "remote/ui/ProgramMail.h"
#include "shell/FileUpgrade.h"
#include "web/ui/ProgramReports.h"
#include "scoring/ui/StandingsWindows.h"
#include "mainwindow/frame/ui/ProgramSetupCommands.h"
#include "mainwindow/frame/ui/ProgramWebPicks.h"
#include "model/ProgramFolder.h"
#include "shell/ui/About.h"
#include "shell/ui/PoolOrg.h"
#include "shell/ui/Prefs.h"
#include "shell/ui/Program.h"
#include "shell/ui/Tips.h"
#include "shell/ui/Welcome.h"
#include "web/ui/ProgramDeployWeb.h"

namespace zb {

namespace {

// Serves the shell commands: help, preferences, tips, the pool organizer, the pointer, sounds and
// shutdown. It has no state beyond the shared context, so each call sees the current window and
// settings.
class ProgramShellCommands : public ShellCommands {
public:
    explicit ProgramShellCommands(ProgramContext& c) : c_(c) {}

    void ShowHelp(HelpCommand command, int helpContextId) override {
        // ShowHelp of the shell takes only the command, so the topic has to be placed in
        // HelpContextId first. Setting it on each call also replaces the topic left by an earlier
        // one.
        c_.program.shell.HelpContextId = helpContextId;
        c_.program.shell.ShowHelp(command);
    }
    void OpenProductWebPage(ProductPage page) override { c_.program.shell.OpenProductWebPage(page); }
    void OpenInBrowser(std::string_view address) override { c_.program.shell.OpenInBrowser(address); }

    ExportFileChoice ChooseExportFile(std::string_view filter, std::string_view title,
                                      std::string_view defaultExtension) override {
        // The owner is passed as a function, so the dialog asks for the main window when it needs
        // one.
        return QtExportFileDialog([this]() -> QWidget* { return c_.window; })
            .ChooseExportFile(filter, title, defaultExtension);
    }

    void ShowExportFile(const StoredPath& path) override {
        Program& p = c_.program;
        const Settings& s = p.session.settings;
        zb::ShowExportFile(path, TextEditorPrefsOf(s), p.shell, p.shellPort, p.warnings, p.messages);
    }

    void ShowPreferences() override {
        Program& p = c_.program;
        // These callbacks let the preferences dialog update the bars, the team pointer, the grid
        // background and the help without knowing the main window.
        QtPrefsHost host({[this] { c_.window->SetBars(); }, [this] { ApplyTeamCursor(); },
                          [this] { c_.window->SetGridBackground(); },
                          [this](int topic) { ShowHelp(HelpCommand::Topic, topic); }});
        Prefs(c_.window, p.session.settings, p.session.ProgramFolder, p.messages, host).exec();
    }
    void ShowAbout() override {
        const About::Folders folders = {{"Program folder", c_.program.session.ProgramFolder},
                                        {"Shipped files", ShippedDataFolder()},
                                        {"Settings file", c_.program.registryPort.Path()}};
        // The dialog is a temporary that lives to the end of this statement, which covers the
        // whole modal run and keeps the local folder list valid throughout.
        About(c_.window, c_.program.messages, folders,
              [this] { OpenProductWebPage(ProductPage::Home); })
            .exec();
    }
    void ShowTips() override {
        Program& p = c_.program;
        Tips(c_.window, p.session.settings, p.session.ProgramFolder, p.messages,
             [this] { ShowHelp(HelpCommand::ActiveWindow, 0); })
            .exec();
    }
    void ShowStartupTips() override { ShowTips(); }
    bool ShowWelcome() override {
        // The sound callback tests the window each time, so the welcome dialog also works without
        // a main window and is then silent.
        Welcome welcome(c_.window, c_.program.messages, [this] {
            if (c_.window) c_.window->PlaySound("TADA");
        });
        welcome.exec();
        return welcome.SetupWizardChosen();
    }
    // True means that a pool was chosen to run. On false selectedPoolPath is left untouched, so
    // the caller's earlier value survives a cancelled dialog.
    bool ShowPoolOrganizer(std::filesystem::path& selectedPoolPath) override {
        Program& p = c_.program;
        PoolOrg organizer(c_.window, p.session.settings, p.session.ProgramFolder, p.messages,
                          ProgramPoolOrgHost([this](int topic) { ShowHelp(HelpCommand::Topic, topic); }));
        organizer.exec();
        if (!organizer.RunChosen()) return false;
        selectedPoolPath = organizer.SelectedPoolPath();
        return true;
    }
    // Reads the pointer file from the current settings on each call, so it can be run again after
    // the preference changes. Without a window or a canvas there is nothing to set and it returns.
    void ApplyTeamCursor() override {
        if (!c_.window || !c_.window->Canvas()) return;
        // A file that is gone or holds no picture leaves the pointer as it was.
        if (auto cursor = LoadPointerFile(c_.program.session.settings.PrefMouseIcon)) {
            c_.window->Canvas()->SetTeamCursor(*cursor);
        }
    }
    void CheckForUpdates() override { zb::CheckForUpdates(c_.program, c_.window); }
    // The wizard sits beside the installed program, not in the data folder.
    void RunFileUpgradeWizard() override {
        zb::RunFileUpgradeWizard("", QCoreApplication::applicationDirPath().toStdString(), c_.program.shellPort,
                                 c_.program.messages);
    }

    void ShutDown() override {
        RunShutdown(c_.program.session, c_.program.SettingsServicesOf(), c_.program.shell);
    }
    std::filesystem::path SoundFile(std::string_view name) override {
        return SoundFilePath(c_.program.session.ProgramFolder, name);
    }
    bool PlayWaveFile(const std::filesystem::path& path) override { return PlaySoundFile(path); }

private:
    ProgramContext& c_;
};

// Remote pick files load straight into the pool and report their count in a
// message: no intake or import window follows them.
class NoImportWindows : public ImportWindows {
public:
    void ShowWebIntake() override {}
    void ShowImportWindow() override {}
};

// The web intake window for a chosen web pick or text file.
class WebIntakeWindow : public ImportWindows {
public:
    explicit WebIntakeWindow(std::function<void()> show) : show_(std::move(show)) {}
    void ShowWebIntake() override { show_(); }
    void ShowImportWindow() override {}

private:
    std::function<void()> show_;
};

// Serves mail, pick file imports and deployments. The source files and the incoming player state
// are members, not locals, so the import commands work on the same objects from one call to the
// next.
class ProgramRemoteCommands : public RemoteCommands {
public:
    // The mail object gets a function that reads the window from the context, because the window
    // may still be null when this constructor runs.
    explicit ProgramRemoteCommands(ProgramContext& c)
        : c_(c), mail_(c.program, [&c]() -> QWidget* { return c.window; }) {}

    void SendMail(MailMode mode, std::string_view recipient) override { mail_.SendMail(mode, recipient); }
    void SendGeneralMail() override { mail_.SendGeneralMail(); }
    void DeployByEmail() override { mail_.DeployByEmail(); }

    void LoadRemotePickFiles() override {
        Program& p = c_.program;
        // The kind is set before the intake is built on the same SourceFiles, so the file
        // selection below already sees which sort of import this is.
        files_.ImportSourceKind = ImportSource::RemotePicks;
        QtDuplicateDialog duplicates(p.messages, c_.window, [&p](HelpCommand command) {
            p.shell.HelpContextId = 0;
            p.shell.ShowHelp(command);
        });
        // The last field turns the stored preference into a flag: 'Y' gives true and any other
        // value false. The intake refers to objects owned here and to locals, and is used only
        // within this call.
        PickIntake intake{p.session.pool, files_,          p.messages, incoming_, duplicates,
                          c_.window->Tree(), p.session.settings.PrefRemotePickAlreadyProcessedWarn.Is('Y')};
        QtImportFileChooser chooser(c_.window);
        NoImportWindows windows;
        SelectImportFile(intake, chooser, windows);
    }

    void LoadWebPickFile() override { SelectWebSource(ImportSource::WebPicks, WebImportMode::WebFile); }
    void ImportTextFile() override { SelectWebSource(ImportSource::TextFile, WebImportMode::TextFile); }
    void ShowWebEmailImport() override {
        Program& p = c_.program;
        if (!c_.window) return;
        // Incomplete pairings only bring up a message. The import goes on afterwards, whatever the
        // status is.
        if (GetPairingsStatus(p.session.pool) != PairingsStatus::All) {
            p.messages.ShowInfoMessage(PairingsWarningText(false));
        }
        // Created after the pairings message, so the busy state does not cover the time the user
        // spends reading it.
        BusyPointer busy(p.messages);
        try {
            // No file is chosen for the e-mail mode, so the import path is passed empty. The other
            // modes pass the path of the selected file.
            ShowWebPickImport(p, *c_.window, incoming_, WebImportMode::Email, {});
        } catch (const std::exception& e) {
            p.messages.ShowErrorMessage(FailureText("Error trying to load web email import window.", FailureOf(e)));
        }
    }
    void LoadHostedWebEntries() override {
        if (!c_.window) return;
        files_.ImportSourceKind = ImportSource::WebPicks;
        // ImportPath goes in as a reference that the called function overwrites when entries are
        // loaded, so the path of the loaded file is kept in this object.
        zb::LoadHostedWebEntries(c_.program, *c_.window, incoming_, files_.ImportPath);
    }

    // Returns false only when a standard exception ends the dialog. A missing window gives true,
    // and so does a dialog the user cancels, because the result of exec is not read.
    bool DeployViaNetwork() override {
        Program& p = c_.program;
        if (!c_.window) return true;
        Pool& pool = p.session.pool;
        QtDuplicateDialog duplicates(p.messages, c_.window, [this](HelpCommand command) { ShowHelp(command); });
        PlayerTree& tree = c_.window->Tree();
        // The network dialog reaches the rest of the program through these callbacks. They capture
        // references to the program, pool and tree, which outlast the modal run.
        NetworkHost host;
        host.saveAs = [this] { return SaveAsForDeploy(); };
        host.chooseFolder = [this, &p, &pool] {
            // Browsing starts one level above the stored network folder, so that folder itself
            // shows up among the choices. A lookup result of /pools/net, for example, starts the
            // browser in /pools.
            Browser(pool, p.messages, NetworkFolderLookup(pool.Setup.NetworkFolder.Path()).parent_path(), c_.window)
                .exec();
        };
        host.install = [this](const StoredPath& folder) { return RunInstall(InstallMode::Network, folder); };
        host.confirmPaths = [&p, &pool] {
            // The trust object is made anew at each confirmation, from the program folder and the
            // secrets, and only the two network paths are confirmed with it.
            PoolTrust trust(p.session.ProgramFolder, p.secrets);
            ConfirmPoolPaths(pool, trust, {PathSetting::NetworkFolder, PathSetting::NetworkDeploy});
        };
        host.playersAdded = [&tree] {
            // Sorting, expanding and selecting need the players' root node and are skipped without
            // one. The player count is refreshed in either case.
            if (QTreeWidgetItem* players = tree.PlayersRootNode()) {
                tree.SortPlayerNodes();
                players->setExpanded(true);
                tree.ClickFromCode(players);
            }
            tree.ShowPlayerCount();
        };
        host.help = [this] { ShowHelp(HelpCommand::ActiveWindow); };
        try {
            // The host is moved into the dialog and must not be used after this point. The
            // duplicate dialog and the tree are passed as they are and stay owned outside it.
            Network(pool, p.session.settings, p.messages, p.session.ProgramFolder, duplicates, tree, std::move(host),
                    c_.window)
                .exec();
        } catch (const std::exception&) {
            return false;
        }
        return true;
    }

    void DeployPickDisk() override {
        Program& p = c_.program;
        if (!c_.window) return;
        // Only the single steps are given here: save, choose a folder, copy the kit.
        // DeployPickDisk decides when to call them, and all of them run before this method
        // returns, while the captured objects are still alive.
        PickDiskSteps steps;
        steps.saveAs = [this] { return SaveAsForDeploy(); };
        steps.browseForFolder = [this](std::string_view title) { return BrowseForFolder(c_.window, title); };
        steps.install = [this](const StoredPath& folder) { return RunInstall(InstallMode::PickDisk, folder); };
        zb::DeployPickDisk(p.session.pool, p.session.ProgramFolder, p.messages, steps);
    }

private:
    // The open-file dialog of the kind, then the web intake window on the chosen file.
    void SelectWebSource(ImportSource kind, WebImportMode mode) {
        Program& p = c_.program;
        if (!c_.window) return;
        files_.ImportSourceKind = kind;
        QtDuplicateDialog duplicates(p.messages, c_.window);
        PickIntake intake{p.session.pool, files_,          p.messages, incoming_, duplicates,
                          c_.window->Tree(), p.session.settings.PrefRemotePickAlreadyProcessedWarn.Is('Y')};
        QtImportFileChooser chooser(c_.window);
        // The path is read from files_ when the window is shown, not when this lambda is made, so
        // it is the one chosen in the file dialog. The mode is captured by value.
        WebIntakeWindow windows(
            [this, &p, mode] { ShowWebPickImport(p, *c_.window, incoming_, mode, files_.ImportPath); });
        SelectImportFile(intake, chooser, windows);
    }

    void ShowHelp(HelpCommand command) {
        // Zero clears any topic left from earlier help, since the commands sent through here are
        // not tied to a topic number.
        c_.program.shell.HelpContextId = 0;
        c_.program.shell.ShowHelp(command);
    }
    // Save As for an untitled pool before a deployment; false when cancelled.
    bool SaveAsForDeploy() {
        // The command's own outcome is not looked at. Whether the pool still counts as untitled
        // afterwards tells if it was saved, so a pool that already has a name also gives true.
        c_.window->Frame().SaveAsCommand();
        return !c_.window->Frame().IsUntitled();
    }
    // The kit copy into the folder; true when abandoned.
    bool RunInstall(InstallMode mode, const StoredPath& folder) {
        Program& p = c_.program;
        // The path fence is built for this one copy from the current program state. The abandoned
        // flag is read after the dialog closes, and callers must note that true here means failure
        // to finish.
        Install install(mode, folder, p.session.ProgramFolder, p.session.pool.PoolPath, ProgramPathFence(p), p.messages,
                        c_.window);
        install.exec();
        return install.Abandoned();
    }

    ProgramContext& c_;
    SourceFiles files_;
    IncomingPlayerState incoming_;
    ProgramMail mail_;
};

// The FTP Manager, Deploy via Web and Build Web Site.
class ProgramWebCommands : public WebCommands {
public:
    ProgramWebCommands(ProgramContext& c, ProgramReports& reports)
        : c_(c), reports_(reports) {}
    void ShowFtpManager() override { zb::ShowFtpManager(c_.program, c_.window); }
    void ShowDeployViaWeb() override { zb::ShowDeployViaWeb(c_.program, c_.window, reports_); }
    void BuildWebSite() override { reports_.BuildWebSite(); }

private:
    ProgramContext& c_;
    ProgramReports& reports_;
};

// The printing control and its preview in the main window: page setup,
// opening a saved report document, the preview's state and the alignment
// the paper rows set.
class ProgramReportCommands : public ProgramReports {
public:
    // The base class gets functions for the window and for the paper destination. They capture the
    // constructor's parameter c because c_ is not yet initialized when the base is built. The
    // parameter refers to the shared context, so the lambdas stay valid after construction. The
    // destination is null until both the window and its printing control exist.
    explicit ProgramReportCommands(ProgramContext& c)
        : ProgramReports(
              c.program, [&c]() -> QWidget* { return c.window; },
              [&c]() -> PaperDestination* {
                  return c.window && c.window->Printing() ? &c.window->Printing()->Destination() : nullptr;
              }),
          c_(c) {
        RefreshOpenReports = [&c] {
            if (c.window) c.window->RefreshOpenReports();
        };
    }

    // The run gives the main window its printing control before any menu
    // exists, so the failures below are internal ones.
    std::optional<Failure> ShowPrinterPageSetup() override {
        // An empty optional from the control means no failure. Without a control the caller gets a
        // Failure to report and no message is shown here, unlike in OpenReportFile.
        if (PrintingControl* control = Printing()) return control->ShowPageSetup();
        return NoPrintingControl();
    }
    void OpenReportFile() override {
        if (PrintingControl* control = Printing()) return control->Output().OpenReportFile();
        c_.program.messages.ShowErrorMessage(
            FailureText("An error has occurred trying to open the report file.", NoPrintingControl()));
    }
    // The printing control takes its options from each run's report record:
    // nothing to set ahead of a run.
    std::optional<Failure> SetPrinterOptions() override { return std::nullopt; }
    bool PreviewShown() override { return c_.window && c_.window->PreviewShown(); }
    void SetPreviewMode(int flag) override {
        if (c_.window) c_.window->SetPreviewMode(flag);
    }
    void SetPrinterTextAlignment(int code) override {
        if (PrintingControl* control = Printing()) control->SetTextAlignmentCode(code);
    }

private:
    // The one place that copes with both a missing window and a window without a printing control;
    // callers need to test only the result for null.
    PrintingControl* Printing() { return c_.window ? c_.window->Printing() : nullptr; }
    static Failure NoPrintingControl() { return {0, "The main window has no printing control."}; }
    ProgramContext& c_;
};

}  // namespace

// Members are built in the order of their declaration, so context_ comes first and the others can
// refer to it. The two setup lambdas go through this because reports_ and pairings_ are still null
// when setup_ is made; they must not run during construction. The cast for web_ holds because
// reports_ was just filled with a ProgramReportCommands. Several objects keep references into
// context_, so this object has to stay where it is in memory.
ProgramSeams::ProgramSeams(Program& program, MainWindowState& state)
    : context_{program},
      shell_(std::make_unique<ProgramShellCommands>(context_)),
      setup_(std::make_unique<ProgramSetupCommands>(
          program, state, context_.window, [this] { reports_->PrintReport(); }, [this] { pairings_->ShowPairings(); })),
      pairings_(std::make_unique<ProgramPairingsCommands>(program, context_.window)),
      reports_(std::make_unique<ProgramReportCommands>(context_)),
      web_(std::make_unique<ProgramWebCommands>(context_, static_cast<ProgramReports&>(*reports_))),
      remote_(std::make_unique<ProgramRemoteCommands>(context_)),
      tools_(std::make_unique<ProgramWindowTools>(program, context_.window, state)) {
    // After the reports and the shell, which its windows use.
    standings_ = std::make_unique<StandingsWindows>(program.session, program.messages, *shell_, *reports_,
                                                    state.SummaryOpen, [this] { return static_cast<QWidget*>(context_.window); });
}

ProgramSeams::~ProgramSeams() = default;

CommandSeams ProgramSeams::Seams() {
    // Hands out the objects while ownership stays here, so the result may be used only as long as
    // this ProgramSeams lives.
    return {*shell_, *setup_, *pairings_, *standings_, *reports_, *web_, *remote_, *tools_};
}

}  // namespace zb
