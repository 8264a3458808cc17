// A main window on the offscreen platform with recording fakes for the pool
// file, the messages, the services of later windows and the open dialog.
#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PoolFixtures.h"
#include "mainwindow/frame/ui/frmMain.h"
#include "scoring/TournamentStatus.h"
#include "support/FakeMessages.h"
#include "support/TestEnv.h"

namespace zbtest {

class FakePoolFiles : public zb::PoolFilePort {
public:
    explicit FakePoolFiles(zb::Pool& pool) : pool_(pool) {}

    // Like the real routines, a new pool and a load refresh the window
    // except while the start-up pool opens.
    void NewPool() override {
        ++newPools;
        pool_ = MakePool(64);
        zb::SetHistoryMenus(pool_, window);
        window->ClearBracketLabels("ALL");
        Refresh();
    }
    zb::LoadOutcome LoadPoolFile() override {
        ++loads;
        loadedPaths.push_back(pool_.PoolPath);
        if (readFails) {
            NewPool();
            return zb::LoadOutcome::ReadFailed;
        }
        auto it = files.find(pool_.PoolPath);
        if (it == files.end()) return zb::LoadOutcome::OpenFailed;
        const std::string path = pool_.PoolPath;
        pool_ = it->second;
        pool_.PoolPath = path;
        pool_.PoolChanged = false;
        Refresh();
        return zb::LoadOutcome::Loaded;
    }
    void Refresh() {
        if (flags->StartupPhase == 'S') return;
        window->RefreshPoolDisplay();
        window->ShowPlayerCount();
        window->LoadPlayerTree();
        window->ClearBracketDisplay();
    }
    bool SavePoolFile(std::string_view mode) override {
        ++saves;
        modes.emplace_back(mode);
        if (saveFails) return false;
        savedPaths.push_back(pool_.PoolPath);
        pool_.PoolChanged = false;
        if (mode == zb::kSaveNormal) state->Files.PlayersSinceSave = 0;
        return true;
    }
    zb::SaveAsOutcome SaveFileAs() override {
        ++saveAs;
        if (saveAsOutcome == zb::SaveAsOutcome::Saved) {
            pool_.PoolPath = saveAsPath;
            savedPaths.push_back(saveAsPath);
            pool_.PoolChanged = false;
            state->Files.PlayersSinceSave = 0;
            zb::UpdateRecentFiles(*settings, "   " + saveAsPath, menu);
        }
        return saveAsOutcome;
    }
    zb::StartupOutcome OpenStartupFile(const std::string& name) override {
        startupName = name;
        NewPool();
        return startup;
    }

    std::map<std::string, zb::Pool> files;  // what LoadPoolFile finds at a path
    bool readFails = false;
    bool saveFails = false;
    zb::SaveAsOutcome saveAsOutcome = zb::SaveAsOutcome::Saved;
    std::string saveAsPath = "/saved/as.zb";
    zb::StartupOutcome startup;
    std::string startupName;
    int newPools = 0, loads = 0, saves = 0, saveAs = 0;
    std::vector<std::string> loadedPaths, savedPaths, modes;
    zb::PoolWindow* window = nullptr;
    zb::RecentFilesMenu* menu = nullptr;
    const zb::RunFlags* flags = nullptr;
    zb::MainWindowState* state = nullptr;
    zb::Settings* settings = nullptr;

private:
    zb::Pool& pool_;
};

class FakeServices : public zb::FrameServices {
public:
    explicit FakeServices(zb::MainWindowState& state) : state_(state) {}

    bool ShowPoolOrganizer(std::string& path) override {
        ++organizers;
        path = organizerPath;
        return !organizerPath.empty();
    }
    void ShowTips() override { ++tips; }
    bool ShowWelcome() override {
        ++welcomes;
        return welcomeWantsWizard;
    }
    void ShutDown() override { ++shutDowns; }
    std::string SoundFile(std::string_view name) override { return soundDir + std::string(name) + ".wav"; }
    bool PlayWaveFile(const std::string& path) override {
        played.push_back(path);
        return std::filesystem::exists(path);
    }
    // The player dialog adds one player, as its OK does.
    void ShowPlayerDialog(std::string_view mode) override {
        playerDialogs.emplace_back(mode);
        ++state_.Files.PlayersSinceSave;
    }
    void LaunchPoolWizard() override { ++wizards; }
    void ShowGameInfo() override { ++gameInfos; }
    bool PreviewShown() override { return previewShown; }
    void SetPreviewMode(int flag) override {
        previewModes.push_back(flag);
        if (flag == 0) previewShown = false;
    }
    void SetPrinterTextAlignment(int code) override { alignments.push_back(code); }
    void RepaintChampionsSummary() override { ++summaryRepaints; }
    void RepaintHistory() override { ++historyRepaints; }
    void RefreshTournamentStatus() override {
        ++statusRefreshes;
        zb::GetTournamentStatus(*pool);
    }
    void ShowHistoryForChampion(std::string_view winner, std::string_view runnerUp) override {
        histories.emplace_back(std::string(winner), std::string(runnerUp));
    }

    std::string organizerPath, soundDir;
    bool welcomeWantsWizard = false, previewShown = false;
    int organizers = 0, tips = 0, welcomes = 0, shutDowns = 0, wizards = 0, gameInfos = 0, summaryRepaints = 0,
        historyRepaints = 0, statusRefreshes = 0;
    zb::Pool* pool = nullptr;
    std::vector<std::string> playerDialogs, played;
    std::vector<std::pair<std::string, std::string>> histories;
    std::vector<int> previewModes, alignments;

private:
    zb::MainWindowState& state_;
};

// The window with a scripted open dialog.
class TestWindow : public zb::frmMain {
public:
    using zb::frmMain::frmMain;
    zb::OpenDialogChoice ShowOpenDialog() override {
        ++openDialogs;
        if (openChoices.empty()) return {};
        auto c = openChoices.front();
        openChoices.pop_front();
        return c;
    }
    zb::SaveDialogResult ShowSaveDialog(const zb::SaveDialogRequest& request) override {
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

struct WindowHarness {
    explicit WindowHarness(int size = 64)
        : session(MakeTempDir("program")),
          pool(session.pool),
          settings(session.settings),
          files(pool),
          services(state),
          messages(port) {
        pool = MakePool(size);
        window = std::make_unique<TestWindow>(session, state, messages, files, services);
        files.window = window.get();
        files.menu = window.get();
        files.flags = &session.flags;
        files.state = &state;
        files.settings = &settings;
        services.pool = &pool;
    }
    // Load with no command line, a normal window and no first-run dialogs.
    void Load() {
        settings.PrefMDIState = "0";
        settings.PrefFirstTime = "N";
        settings.PrefTipOfTheDay = "N";
        window->Load("");
    }
    // Replaces the open pool and refreshes the window as a load does.
    void Open(const zb::Pool& p) {
        pool = p;
        window->RefreshPoolDisplay();
        window->ClearBracketDisplay();
    }

    zb::Session session;
    zb::Pool& pool;
    zb::Settings& settings;
    zb::MainWindowState state;
    FakePoolFiles files;
    FakeServices services;
    FakeMessagePort port;
    zb::Messages messages;
    std::unique_ptr<TestWindow> window;
};

}  // namespace zbtest
