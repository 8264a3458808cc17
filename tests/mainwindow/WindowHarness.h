// A main window on the offscreen platform with recording fakes for the pool
// file, the messages, the services of later windows and the open dialog.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/StandingsLetters.h"
#include "PoolFixtures.h"
#include "mainwindow/frame/ui/frmMain.h"
#include "scoring/TournamentStatus.h"
#include "support/FakeMessages.h"
#include "support/TestEnv.h"
#include "model/ReportCodes.h"
#include "support/InertCommands.h"
#include "support/StoredPathBytes.h"

namespace zbtest {

// Builds a main window that runs for real while its pool file, messages, commands and file dialogs
// are fakes that record calls and give scripted answers. WindowHarness owns the parts: it makes
// the pool, then the window, and then hands the window and the shared state to FakePoolFiles,
// whose methods need those pointers. Commands of the window end up in FakeSeams, which counts them
// or adds a line to its log for the test to read. Window, fakes and test share the one pool in the
// session, so each works on what another has changed.
class FakePoolFiles : public zb::PoolFilePort {
public:
    explicit FakePoolFiles(zb::Pool& pool) : pool_(pool) {}

    // Like the real routines, a new pool and a load refresh the window
    // except while the start-up pool opens.
    void NewPool() override {
        // Failed loads and the start-up open come through here too: after one failed load both
        // loads and newPools have gone up by 1.
        ++newPools;
        // Replaces the whole pool, its path included, so a caller that still needs the old path
        // has to take it first.
        pool_ = MakePool(64);
        zb::SetHistoryMenus(pool_, window);
        window->ClearBracketLabels(zb::BracketLabels::All);
        Refresh();
    }
    // As the pool file does, a failure leaves a new untitled pool.
    zb::LoadResult LoadPoolFile() override {
        ++loads;
        // Noted before anything else, because NewPool below would replace the path that was asked
        // for.
        loadedPaths.push_back(pool_.PoolPath);
        // Tested ahead of the map, so a read failure can be played even for a path that has a pool
        // in files.
        if (readFails) {
            NewPool();
            return zb::LoadResult::ReadFailed;
        }
        auto it = files.find(pool_.PoolPath);
        if (it == files.end()) {
            NewPool();
            return zb::LoadResult::OpenFailed;
        }
        // Copied first because the next line overwrites the whole pool; the path asked for is then
        // put back over the one stored with the test's pool.
        const std::filesystem::path path = pool_.PoolPath;
        pool_ = it->second;
        pool_.PoolPath = path;
        pool_.PoolChanged = false;
        Refresh();
        return zb::LoadResult::Loaded;
    }
    void Refresh() {
        // While the start-up pool opens, the window's display is left alone. Outside that phase
        // the pool has to be in place before this runs, since the window draws from it.
        if (flags->StartupPhase == zb::StartupStage::OpeningPool) return;
        window->RefreshPoolDisplay();
        window->ShowPlayerCount();
        window->LoadPlayerTree();
        window->ClearBracketDisplay();
    }
    // Counts and notes the mode of failed attempts as well, whereas savedPaths gets successful
    // ones alone: one failure and one success give saves 2 and one path. A failure leaves
    // PoolChanged as it was.
    bool SavePoolFile(zb::SaveMode mode) override {
        ++saves;
        modes.emplace_back(mode);
        if (saveFails) return false;
        savedPaths.push_back(pool_.PoolPath);
        pool_.PoolChanged = false;
        // A save in another mode clears PoolChanged but keeps the count of players since the last
        // save.
        if (mode == zb::SaveMode::Normal) state->Files.PlayersSinceSave = 0;
        return true;
    }
    // Returns the scripted outcome, and changes the pool, the count and the recent files for Saved
    // alone. The pool takes on the new path, so a later plain save goes there. These calls are
    // counted in saveAs and not in saves.
    zb::SaveAsResult SaveFileAs() override {
        ++saveAs;
        if (saveAsOutcome == zb::SaveAsResult::Saved) {
            pool_.PoolPath = saveAsPath;
            savedPaths.push_back(saveAsPath);
            pool_.PoolChanged = false;
            state->Files.PlayersSinceSave = 0;
            zb::UpdateRecentFiles(*settings, zb::StoredFromPath(saveAsPath), menu);
        }
        return saveAsOutcome;
    }
    // The name is noted but not looked up in files: the pool is a new one whatever the name, and
    // the outcome is the one the test has set in startup.
    zb::StartupOutcome OpenStartupFile(const std::filesystem::path& name) override {
        startupName = name.string();
        NewPool();
        return startup;
    }

    std::map<std::filesystem::path, zb::Pool> files;  // what LoadPoolFile finds at a path
    bool readFails = false;
    bool saveFails = false;
    zb::SaveAsResult saveAsOutcome = zb::SaveAsResult::Saved;
    std::filesystem::path saveAsPath = "/saved/as.zb";
    zb::StartupOutcome startup;
    std::string startupName;
    int newPools = 0, loads = 0, saves = 0, saveAs = 0;
    std::vector<std::filesystem::path> loadedPaths, savedPaths;
    std::vector<zb::SaveMode> modes;
    // These stay null until WindowHarness fills them in, after the window is built; NewPool,
    // Refresh and the saves go through them without a test for null.
    zb::PoolWindow* window = nullptr;
    zb::RecentFilesMenu* menu = nullptr;
    const zb::RunFlags* flags = nullptr;
    zb::MainWindowState* state = nullptr;
    zb::Settings* settings = nullptr;

private:
    // A reference to the session's own pool, so assigning to it replaces the contents of the pool
    // that the window shows.
    zb::Pool& pool_;
};

// Every command interface of the window at once: the frame's steps are
// counted, the commands' hand-overs recorded by name in `log`, and answers
// given as scripted; what a test does not watch is inert.
class FakeSeams : public zb::InertShellCommands,
                  public zb::InertSetupCommands,
                  public zb::InertPairingsCommands,
                  public zb::InertStandingsCommands,
                  public zb::InertReportCommands,
                  public zb::InertWebCommands,
                  public zb::InertRemoteCommands,
                  public zb::InertMainWindowTools {
public:
    FakeSeams(zb::MainWindowState& state, zb::RunFlags& flags) : state_(state), flags_(flags) {}

    // The one object fills all eight places, so calls made through different interfaces share one
    // log, in the order in which they came.
    zb::CommandSeams Seams() { return {*this, *this, *this, *this, *this, *this, *this, *this}; }

    // Shell
    bool ShowPoolOrganizer(std::filesystem::path& path) override {
        ++organizers;
        path = organizerPath;
        return !organizerPath.empty();
    }
    void ShowStartupTips() override { ++tips; }
    bool ShowWelcome() override {
        ++welcomes;
        return welcomeWantsWizard;
    }
    void ShutDown() override { ++shutDowns; }
    // Nothing is put between folder and name, so soundDir must end with a separator: "/s/" and
    // "Win" give "/s/Win.wav".
    std::filesystem::path SoundFile(std::string_view name) override { return soundDir + std::string(name) + ".wav"; }
    // Plays nothing; the path is noted and the result tells whether such a file exists, so a test
    // chooses success by creating the file.
    bool PlayWaveFile(const std::filesystem::path& path) override {
        played.push_back(path.string());
        return std::filesystem::exists(path);
    }
    void ShowHelp(zb::HelpCommand command, int id) override {
        // Indexed by the value of the command, so the names must keep the order of
        // zb::HelpCommand, whose values have to lie between 0 and 5.
        static const char* const names[] = {"Quit", "Index", "PartialKey", "Topic", "ActiveWindow", "HelpOnHelp"};
        Log(std::string("Help ") + names[static_cast<int>(command)] + " " + std::to_string(id));
    }
    void OpenProductWebPage(zb::ProductPage page) override {
        // The same holds here for zb::ProductPage, with values from 0 to 3.
        static const char* const names[] = {"Home", "Templates", "Support", "Updates"};
        Log(std::string("ProductPage ") + names[static_cast<int>(page)]);
    }
    void OpenInBrowser(std::string_view address) override { Log("Browser " + std::string(address)); }
    void RunFileUpgradeWizard() override { Log("FileUpgrade"); }
    void ShowPreferences() override {
        Log("Preferences");
        // The callback takes the place of the dialog: a test can change settings in it, as a user
        // would before closing. It runs after the log entry, so what it logs itself comes later.
        if (preferences) preferences();
    }
    zb::ExportFileChoice ChooseExportFile(std::string_view filter, std::string_view title,
                                          std::string_view ext) override {
        Log("ExportDialog " + std::string(title) + " " + std::string(filter) + " " + std::string(ext));
        return exportChoice;
    }
    void ShowExportFile(const zb::StoredPath& path) override { Log("ShowExport " + zbtest::BytesOf(path)); }

    // Setup
    void LaunchPoolWizard() override { ++wizards; }
    void ShowHistoryForChampion(std::string_view winner, std::string_view runnerUp) override {
        histories.emplace_back(std::string(winner), std::string(runnerUp));
    }
    void ShowOptions(zb::OptionsStartPage page) override {
        Log(page == zb::OptionsStartPage::First ? "Options First" : "Options Players");
        if (options) options();
    }
    void RepaintHistory() override { ++historyRepaints; }

    // Pairings
    void ShowGameInfo(int, int) override { ++gameInfos; }
    void LoadPairingsResults(zb::PairingsSource source) override {
        Log(source == zb::PairingsSource::Menu ? "LoadPairings Menu" : "LoadPairings Download");
    }
    void DownloadResults() override { Log("DownloadResults"); }

    // Standings
    void RefreshTournamentStatus() override {
        ++statusRefreshes;
        // The real calculation, run on the pool set by WindowHarness. The zb:: is needed because
        // the member of the same name below, which returns a scripted value, would hide it.
        zb::GetTournamentStatus(*pool);
    }
    void RepaintChampionsSummary() override { ++summaryRepaints; }
    void ShowChampionsSummary() override { Log("ChampionsSummary"); }
    void RunStandingsCalculation(bool progress) override { Log(progress ? "Calculate progress" : "Calculate"); }
    void ShowStandingsWindow() override { Log(std::string("StandingsWindow ") + std::string(zbtest::Letter(flags_.StandingsMode))); }
    std::optional<double> GetTournamentStatus() override { return roundsCompleted; }

    // Reports
    bool PreviewShown() override { return previewShown; }
    // Mode 0 also ends the preview, so PreviewShown answers false from then on. Other modes are
    // just noted; a test that wants a preview sets previewShown itself.
    void SetPreviewMode(int flag) override {
        previewModes.push_back(flag);
        if (flag == 0) previewShown = false;
    }
    void SetPrinterTextAlignment(int code) override { alignments.push_back(code); }
    std::optional<zb::Failure> ShowPrinterPageSetup() override {
        Log("PageSetup");
        return pageSetupFailure;
    }
    // Code and standings mode are read from the flags at this moment, so the entry shows what the
    // command had set when it printed. The mode's letter is added for the standings report alone.
    void PrintReport() override {
        std::string entry = "Report " + std::string(zb::ReportCodeText(flags_.CurrentReportCode));
        if (flags_.CurrentReportCode == zb::ReportCode::Standings) entry += " " + std::string(zbtest::Letter(flags_.StandingsMode));
        Log(entry);
    }
    bool ReportNeedsScenarios(int) override { return needsScenarios; }
    // For a code other than Standings the kind is left out but both blanks around it stay, so the
    // entry has two blanks between the code and FIELD or REPORT. Tests that compare whole entries
    // have to write them both.
    bool CheckScenarioPrerequisites(zb::ReportCode code, zb::StandingsKind kind, std::string_view,
                                    zb::ScenarioAsker asker) override {
        // The kind matters to the standings report only.
        Log("Prerequisites " + std::string(zb::ReportCodeText(code)) + " " + (code == zb::ReportCode::Standings ? zbtest::Letter(kind) : "") + " " +
            (asker == zb::ScenarioAsker::Report ? "REPORT" : "FIELD"));
        return prerequisites;
    }
    std::optional<std::string> GetTournamentText() override { return tournamentText; }
    bool SelectPlayersToPrint() override {
        Log("SelectPlayers");
        return playersSelected;
    }
    std::optional<zb::Failure> ShowReportOptions() override {
        Log("ReportOptions");
        return reportOptionsFailure;
    }

    // Remote
    void SendMail(zb::MailMode mode, std::string_view to) override {
        Log(std::string(mode == zb::MailMode::PoolFile ? "Mail PoolFile " : "Mail Player ") + std::string(to));
    }
    bool DeployViaNetwork() override {
        Log("Network");
        return networkShown;
    }
    void LoadRemotePickFiles() override { Log("Import Remote"); }
    void LoadWebPickFile() override { Log("Import Web"); }
    void ImportTextFile() override { Log("Import Text"); }

    // Window tools: the player dialog adds one player, as its OK does,
    // unless the real dialog is wanted.
    void ShowPlayerDialog(zb::PlayerDialogMode mode) override {
        playerDialogs.emplace_back(mode == zb::PlayerDialogMode::Add ? "Add" : "Update");
        if (dialogWindow) {
            dialogWindow->ShowPlayerDialog(mode);
        } else {
            // Raises the count of players since the last save and leaves the pool itself alone, so
            // a test that needs the player in the pool must set dialogWindow.
            ++state_.Files.PlayersSinceSave;
        }
    }
    void ShowPickVerification(const zb::WindowPlacement& p) override {
        // A centred placement is logged without its coordinates; otherwise left and top follow, as
        // in "Verify 10,20".
        Log(p.centred ? "Verify centred" : "Verify " + std::to_string(p.left) + "," + std::to_string(p.top));
    }
    void ImportFromPool() override { Log("Import Pool"); }
    // The verification flash: the real one when a test connects it.
    void StartVerificationFlash() override {
        // Without a connected flash the call is just logged, and nothing will report an end to it.
        if (flash) {
            flash();
        } else {
            Log("Flash");
        }
    }
    std::function<void()> flash;

    // Compares whole entries, so "Calculate" does not match "Calculate progress". It tells
    // whether, not how often; for that a test counts in log.
    bool Called(const std::string& entry) const {
        for (const auto& e : log)
            if (e == entry) return true;
        return false;
    }

    std::string organizerPath, soundDir;
    bool welcomeWantsWizard = false, previewShown = false;
    int organizers = 0, tips = 0, welcomes = 0, shutDowns = 0, wizards = 0, gameInfos = 0, summaryRepaints = 0,
        historyRepaints = 0, statusRefreshes = 0;
    zb::Pool* pool = nullptr;
    zb::frmMain* dialogWindow = nullptr;  // set: the player dialog is the real one
    std::vector<std::string> playerDialogs, played;
    std::vector<std::pair<std::string, std::string>> histories;
    std::vector<int> previewModes, alignments;

    std::vector<std::string> log;
    std::optional<double> roundsCompleted;
    std::optional<zb::Failure> pageSetupFailure, reportOptionsFailure;
    std::optional<std::string> tournamentText;
    // With these defaults the prerequisites pass and the network dialog is shown, while the player
    // selection counts as cancelled; a test sets just what should differ.
    bool needsScenarios = false, prerequisites = true, playersSelected = false, networkShown = true;
    zb::ExportFileChoice exportChoice;
    std::function<void()> preferences, options;

private:
    void Log(std::string entry) { log.push_back(std::move(entry)); }
    // The harness's own state and flags, not copies, so log entries built from them show the
    // values at the time of the call.
    zb::MainWindowState& state_;
    zb::RunFlags& flags_;
};

// The window with a scripted open dialog.
class TestWindow : public zb::frmMain {
public:
    using zb::frmMain::frmMain;
    // Choices are used up from the front, one for each call. When none are left the result is a
    // default one, so a test need not script a dialog it expects to be left.
    zb::OpenDialogChoice ShowOpenDialog() override {
        ++openDialogs;
        if (openChoices.empty()) return {};
        auto c = openChoices.front();
        openChoices.pop_front();
        return c;
    }
    zb::SaveDialogResult ShowSaveDialog(const zb::SaveDialogRequest& request) override {
        // Noted before the choice is looked up, so the request can be checked even when no answer
        // was scripted.
        saveRequests.push_back(request);
        if (saveChoices.empty()) return {};
        auto c = saveChoices.front();
        saveChoices.pop_front();
        return c;
    }
    std::deque<zb::OpenDialogChoice> openChoices;
    std::deque<zb::SaveDialogResult> saveChoices;
    std::vector<zb::SaveDialogRequest> saveRequests;
    int openDialogs = 0;
};

// Members are built in the order in which they are declared, and that order matters: pool and
// settings refer into session, files takes pool, messages takes port, and services takes state.
// The window comes last, so it is destroyed first, while the things it refers to still exist.
struct WindowHarness {
    explicit WindowHarness(int size = 64)
        : session(MakeTempDir("program")),
          pool(session.pool),
          settings(session.settings),
          files(pool),
          messages(port),
          services(state, session.flags) {
        // The pool is filled before the window is built, so the window's constructor finds a
        // usable one of the wanted size.
        pool = MakePool(size);
        window = std::make_unique<TestWindow>(session, state, messages, files, services.Seams());
        // The window needs files in its constructor and files needs the window, so this pointer
        // can be set only now.
        files.window = window.get();
        files.menu = window.get();
        files.flags = &session.flags;
        files.state = &state;
        files.settings = &settings;
        services.pool = &pool;
    }
    // Load with no command line, a normal window and no first-run dialogs.
    void Load() {
        // These have to be set before Load, which runs the start-up with them.
        settings.PrefMDIState = "0";
        settings.PrefFirstTime = "N";
        settings.PrefTipOfTheDay = "N";
        window->Load("");
    }
    // Replaces the open pool and refreshes the window as a load does.
    void Open(const zb::Pool& p) {
        // Copies into the session's pool without going through FakePoolFiles, so the load counters
        // do not move. The caller's own pool is separate afterwards; later edits have to go to the
        // harness's pool.
        pool = p;
        window->RefreshPoolDisplay();
        window->ClearBracketDisplay();
    }

    zb::Session session;
    zb::Pool& pool;
    zb::Settings& settings;
    zb::MainWindowState state;
    FakePoolFiles files;
    FakeMessagePort port;
    zb::Messages messages;
    FakeSeams services;
    std::unique_ptr<TestWindow> window;
};

}  // namespace zbtest
