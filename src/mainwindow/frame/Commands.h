// The main window's commands without their widgets: every menu item and
// tool-bar key by name, with its preconditions and refusals, the values it
// sets before it hands over, and the player commands that act on the tree's
// selected node. A refused command shows one information box and changes
// nothing.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "mainwindow/frame/CommandSeams.h"
#include "mainwindow/frame/MainFrame.h"
#include "mainwindow/frame/MainWindowState.h"
#include "model/Messages.h"
#include "shell/ExportFile.h"
#include "model/ReportCodes.h"
#include "shell/Session.h"

namespace zb {

// The player tree's selected node as the commands see it.
struct SelectedNode {
    std::string key;   // "P3", "Results", "W2", ... ; empty for a root
    std::string text;  // the node's text (stored text)
    bool player = false;  // a child of the Players root
};

// What the commands need of the main window and its player tree.
// Whether a group of menu items is to be usable.
enum class MenuSwitch { Enable, Disable };

class CommandWindow {
public:
    virtual ~CommandWindow() = default;
    virtual SelectedNode Selected() const = 0;
    // The node clicks the commands replay, as left clicks.
    virtual void ShowResultsView() = 0;
    virtual void ClickLastPlayerNode() = 0;
    virtual void ClickPlayersRoot() = 0;
    virtual void FocusTree() = 0;
    // Removes player node `index` and gives every later player node the key
    // of the one before it.
    virtual void RemovePlayerNode(int index) = 0;
    virtual void SortPlayerNodes() = 0;
    virtual void EnablePlayerMenus(MenuSwitch action) = 0;
    virtual void ShowPlayerCount() = 0;
    virtual void GoToWebSite() = 0;
    virtual void SizeControlsAtSplitter() = 0;
    virtual void SetToolBarShown(bool shown) = 0;
    virtual void SetStatusBarShown(bool shown) = 0;
    virtual void CloseMainWindow() = 0;
};

// Refusal texts the commands share.
inline constexpr std::string_view kNoPlayersText = "There are no players.";
std::string PairingsWarningText(bool importing);

class MainCommands {
public:
    MainCommands(Session& session, MainWindowState& state, Messages& messages, MainFrame& frame, CommandSeams seams,
                 CommandWindow& window);

    // A menu item or tree-menu item by its object name (array items as
    // "mnuSelect(2)"); `ticked` is a tick item's new state. False for a name
    // that is no command.
    bool RunMenuItem(std::string_view name, bool ticked = false);
    bool HasMenuCommand(std::string_view name) const;
    // A tool-bar key; any other key does nothing.
    void RunToolKey(std::string_view key);

    // Commands called from elsewhere in the window.
    void UpdatePlayer();
    void DeletePlayer();
    void SendPlayerEmail();
    void PrintPlayerPicks();
    void PrintTournamentResults();
    void ExportEmailIds();
    void ShowPreferences();
    void ShowStandingsWindow(StandingsKind mode);
    void SelectedVerify();
    void OpenReportOptions();
    void StartPlayerImport();
    void LaunchWizard(WizardMode mode, bool repick);
    // The bracket's Update... button: the tournament's results from the web.
    void UpdateBracket();

    // The refusal a report command would show now, or "" when it would run.
    std::string TournamentScenariosRefusal() const;

private:
    bool NoPlayers();  // shows the refusal when the pool has none
    // The refusal of a report that round-by-round pools do not have, when this is one.
    std::optional<std::string> RoundByRoundRefusal(ReportCode code, StandingsKind mode = StandingsKind::Current) const;
    bool RoundByRoundRefused(ReportCode code, StandingsKind mode = StandingsKind::Current);
    void Report(ReportCode code);
    // Warns when the pairings are not all entered, then hands over.
    void ImportFrom(bool importing, const std::function<void()>& handOver);
    void TournamentTextReport(ReportCode code, std::string_view name, std::string_view menuWord);
    void StandingsReport(int report, StandingsKind mode);
    void ToggleLock(Text<1>& flag, bool ticked);
    // The selected player's number, or 0 when no existing player is selected.
    int SelectedPlayer() const;

    Session& session_;
    Pool& pool_;
    Settings& settings_;
    RunFlags& flags_;
    MainWindowState& state_;
    Messages& msg_;
    MainFrame& frame_;
    CommandSeams seams_;
    CommandWindow& window_;
    std::map<std::string, std::function<void(bool)>, std::less<>> menu_;
    std::map<std::string, std::function<void()>, std::less<>> toolKeys_;
};

}  // namespace zb
