// The main window with its commands, player tree and player dialog on the
// offscreen platform: the frame's fakes, the real player dialog behind New
// Player, and a recording stand-in for every hand-over to later windows.
#pragma once

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "WindowHarness.h"
#include "mainwindow/frame/CommandServices.h"
#include "mainwindow/players/ui/PlayerTree.h"
#include "model/PlayerTable.h"

namespace zbtest {

// Records every hand-over by name; answers as scripted.
class RecordingServices : public zb::CommandServices {
public:
    explicit RecordingServices(zb::RunFlags& flags) : flags_(flags) {}

    void ShowHelp(std::string_view command, int id) override { Log("Help " + std::string(command) + " " + std::to_string(id)); }
    void OpenProductWebPage(std::string_view key) override { Log("ProductPage " + std::string(key)); }
    void OpenInBrowser(std::string_view address) override { Log("Browser " + std::string(address)); }
    void RunFileUpgradeWizard() override { Log("FileUpgrade"); }
    void ShowPreferences() override {
        Log("Preferences");
        if (preferences) preferences();
    }
    std::optional<zb::Failure> ShowPrinterPageSetup() override {
        Log("PageSetup");
        return pageSetupFailure;
    }
    void SelectImportFile(char kind) override { Log(std::string("Import ") + kind); }
    void LoadPairingsResults(char source) override { Log(std::string("LoadPairings ") + source); }
    void ShowOptions(std::string_view page) override {
        Log("Options " + std::string(page));
        if (options) options();
    }
    void ShowPickVerification(const zb::WindowPlacement& p) override {
        Log(p.centred ? "Verify centred" : "Verify " + std::to_string(p.left) + "," + std::to_string(p.top));
    }
    void ShowChampionsSummary() override { Log("ChampionsSummary"); }
    void RunStandingsCalculation(bool progress) override { Log(progress ? "Calculate progress" : "Calculate"); }
    void ShowStandingsWindow() override { Log(std::string("StandingsWindow ") + flags_.StandingsMode); }
    std::optional<double> GetTournamentStatus() override { return roundsCompleted; }
    void PrintReport() override {
        std::string entry = "Report " + flags_.CurrentReportCode;
        if (flags_.CurrentReportCode == "ST") entry += std::string(" ") + flags_.StandingsMode;
        Log(entry);
    }
    bool ReportNeedsScenarios(int) override { return needsScenarios; }
    bool CheckScenarioPrerequisites(std::string_view code, std::string_view mode, std::string_view,
                                    std::string_view context) override {
        Log("Prerequisites " + std::string(code) + " " + std::string(mode) + " " + std::string(context));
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
    void SendMail(std::string_view mode, std::string_view to) override {
        Log("Mail " + std::string(mode) + " " + std::string(to));
    }
    zb::ExportFileChoice ChooseExportFile(std::string_view filter, std::string_view title,
                                          std::string_view ext) override {
        Log("ExportDialog " + std::string(title) + " " + std::string(filter) + " " + std::string(ext));
        return exportChoice;
    }
    void ShowExportFile(const std::string& path) override { Log("ShowExport " + path); }

    bool Called(const std::string& entry) const {
        for (const auto& e : log)
            if (e == entry) return true;
        return false;
    }

    std::vector<std::string> log;
    std::optional<double> roundsCompleted;
    std::optional<zb::Failure> pageSetupFailure, reportOptionsFailure;
    std::optional<std::string> tournamentText;
    bool needsScenarios = false, prerequisites = true, playersSelected = false;
    zb::ExportFileChoice exportChoice;
    std::function<void()> preferences, options;

private:
    void Log(std::string entry) { log.push_back(std::move(entry)); }
    zb::RunFlags& flags_;
};

// New Player and Update Player open the real player dialog.
class DialogServices : public FakeServices {
public:
    using FakeServices::FakeServices;
    void ShowPlayerDialog(std::string_view mode) override {
        playerDialogs.emplace_back(mode);
        window->ShowPlayerDialog(mode);
    }
    zb::frmMain* window = nullptr;
};

// A player with every column of the table, the way the pool file loads one.
inline int AddFullPlayer(zb::Pool& pool, const std::string& id) {
    FakeMessagePort port;
    zb::Messages messages(port);
    zb::AddPlayerEntry(pool.Players, messages);
    const int n = pool.Players.PlayerCount;
    pool.Players.PlayerIds[static_cast<std::size_t>(n)] = id;
    for (zb::Text<1>* flag : {&pool.Players.PlayerRouteMailFlags[static_cast<std::size_t>(n)],
                              &pool.Players.PlayerInfo4Flags[static_cast<std::size_t>(n)],
                              &pool.Players.PlayerInfo5Flags[static_cast<std::size_t>(n)]}) {
        *flag = "N";
    }
    for (int g = 1; g <= 63; ++g) {
        pool.Players.PlayerPicks[static_cast<std::size_t>(n)][static_cast<std::size_t>(g)] =
            pool.Setup.DefaultPicks[static_cast<std::size_t>(g - 1)];
    }
    return n;
}

struct CommandHarness {
    explicit CommandHarness(int size = 64)
        : session(MakeTempDir("program")),
          pool(session.pool),
          settings(session.settings),
          files(pool),
          services(state),
          messages(port),
          commands(session.flags) {
        pool = MakePool(size);
        window = std::make_unique<TestWindow>(session, state, messages, files, services);
        services.window = window.get();
        files.window = window.get();
        files.menu = window.get();
        files.flags = &session.flags;
        files.state = &state;
        files.settings = &settings;
        window->SetCommandServices(commands);
        settings.PrefMDIState = "0";
        settings.PrefFirstTime = "N";
        settings.PrefTipOfTheDay = "N";
        window->Load("");
    }

    // Replaces the open pool with `p` and redraws as a load does.
    void Open(const zb::Pool& p) {
        pool = p;
        files.Refresh();
    }
    // A pool with these players, opened.
    void OpenWithPlayers(const std::vector<std::string>& ids, int size = 64) {
        zb::Pool p = MakePool(size);
        for (const auto& id : ids) AddFullPlayer(p, id);
        Open(p);
    }

    zb::PlayerTree& Tree() { return window->Tree(); }
    QTreeWidget* Widget() { return window->PlayerTree(); }
    QAction* Action(const char* name) { return window->Action(QLatin1String(name)); }
    // Triggers a menu item as the organiser's click does.
    void Menu(const char* name) {
        QAction* a = Action(name);
        ASSERT_TRUE(a) << name;
        a->trigger();
    }
    void Key(const char* key) { window->ToolBar()->actionTriggered(Action(key)); }
    void Click(QTreeWidgetItem* node) { Tree().ClickFromCode(node); }
    QTreeWidgetItem* Node(const char* key) { return Tree().NodeByKey(QLatin1String(key)); }
    // The texts and keys of the Players root's children, in their order.
    std::vector<std::string> PlayerNodes() {
        std::vector<std::string> out;
        QTreeWidgetItem* root = Tree().PlayersRootNode();
        for (int i = 0; i < root->childCount(); ++i) {
            out.push_back(zb::PlayerTree::KeyOf(root->child(i)).toStdString() + "=" + root->child(i)->text(0).toStdString());
        }
        return out;
    }
    std::string LastText() const { return port.LastText(); }

    zb::Session session;
    zb::Pool& pool;
    zb::Settings& settings;
    zb::MainWindowState state;
    FakePoolFiles files;
    DialogServices services;
    FakeMessagePort port;
    zb::Messages messages;
    RecordingServices commands;
    std::unique_ptr<TestWindow> window;
};

// Runs `act` on the next modal dialog once it is shown.
inline void OnNextDialog(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act = std::move(act)] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        act(dialog);
    });
}

}  // namespace zbtest
