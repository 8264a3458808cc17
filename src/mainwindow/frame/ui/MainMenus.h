// The main window's menu bar, tree menu and tool bar built from the command
// tables, and the commands behind them: every item and key is dispatched by
// its name to MainCommands, which reaches the window and the player tree
// through this class.
#pragma once

#include <QObject>
#include <memory>

#include "mainwindow/frame/Commands.h"
#include "mainwindow/frame/MenuTable.h"

class QMenu;
class QMenuBar;
class QToolBar;

namespace zb {

class frmMain;
class PlayerTree;

class MainMenus : public QObject, public CommandWindow {
    Q_OBJECT

public:
    MainMenus(frmMain& window, Session& session, MainWindowState& state, Messages& messages, MainFrame& frame,
              CommandSeams seams);
    ~MainMenus() override;

    // Builds the nine menus into the menu bar, the tree's context menu and the tool bar.
    void Build(QMenuBar* menuBar);
    void SetTree(PlayerTree* tree) { tree_ = tree; }

    MainCommands& Commands() { return *commands_; }
    QMenu* TreeMenu() const { return treeMenu_; }
    QToolBar* ToolBar() const { return toolBar_; }

    // CommandWindow
    SelectedNode Selected() const override;
    void ShowResultsView() override;
    void ClickLastPlayerNode() override;
    void ClickPlayersRoot() override;
    void FocusTree() override;
    void RemovePlayerNode(int index) override;
    void SortPlayerNodes() override;
    void EnablePlayerMenus(MenuSwitch action) override;
    void ShowPlayerCount() override;
    void GoToWebSite() override;
    void SizeControlsAtSplitter() override;
    void SetToolBarShown(bool shown) override;
    void SetStatusBarShown(bool shown) override;
    void CloseMainWindow() override;

private:
    void AddItems(QMenu* menu, std::span<const MenuItemRow> items);

    frmMain& window_;
    Messages& msg_;
    std::unique_ptr<MainCommands> commands_;
    PlayerTree* tree_ = nullptr;
    QMenu* treeMenu_ = nullptr;
    QToolBar* toolBar_ = nullptr;
};

}  // namespace zb
