// The player tree tvPlayerView: the Tournament root with Results, Default
// Picks and the web sites, the Players root with one node per player. A node
// click is the one switch of the bracket's view; the tree also renames
// players in place, runs New Player and Delete on "+" and "-", and shows its
// context menu on the right button.
#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/frame/Commands.h"
#include "mainwindow/frame/MainWindowState.h"
#include "model/IncomingPlayers.h"
#include "model/Messages.h"
#include "shell/Session.h"

class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace zb {

// Whether a double click goes to the custom web site of the chosen node.
enum class TreeClick {
    Idle,
    SiteShown,    // a web site node was just chosen
    SiteClicked,  // ...and clicked after: a double click now goes to the site
};

class frmMain;

class PlayerTree : public QObject, public PlayerIntakeWindow {
    Q_OBJECT

public:
    // What a node is; kept on the node beside its key.
    enum class NodeKind { Root, Results, Default, ProductSite, CustomSite, Player };

    PlayerTree(QTreeWidget* tree, QMenu* treeMenu, frmMain& window, Session& session, MainWindowState& state,
               Messages& messages);

    void SetCommands(MainCommands* commands) { commands_ = commands; }

    void BuildPlayerTreeRoots();
    void LoadPlayerTree();
    void AddPlayerNode(std::string_view id, int index) override;
    void SelectPlayerNode(int index, bool forceRedisplay) override;
    void SelectPlayerNode(int index) { SelectPlayerNode(index, false); }
    void ShowPlayerCount() override;

    // The node click (tvPlayerView_NodeClick); a click from code is a left click.
    void NodeClick(QTreeWidgetItem* node);
    void ClickFromCode(QTreeWidgetItem* node);

    void EnablePlayerMenus(MenuSwitch action);
    void EnableWebSiteMenus(MenuSwitch action, bool keepGoTo);

    // The end of an in-place edit: refused with a message, or stored.
    void FinishRename(QTreeWidgetItem* node, const QString& newText);

    // Removes player node `index`; later player nodes take the key before theirs.
    void RemovePlayerNode(int index);
    void SortPlayerNodes();
    void GoToWebSite();
    void SetPlayerNodeText(int index, std::string_view id) override;

    // The node and Web menu entry of custom site n after the table changed:
    // a new last site, a new name, or site n gone (later sites take the
    // number and key before theirs).
    enum class SiteNodeAction { Add, Update, Delete };
    void UpdateWebSiteNode(SiteNodeAction action, int n);
    // The number of the selected custom site's node, or 0.
    int GetSelectedWebSiteIndex() const;

    SelectedNode Selected() const;
    QTreeWidgetItem* PlayerNode(int index) const;
    QTreeWidgetItem* NodeByKey(const QString& key) const;
    QTreeWidgetItem* TournamentRootNode() const { return tournamentRoot_; }
    QTreeWidgetItem* ResultsNode() const { return results_; }
    QTreeWidgetItem* DefaultPicksNode() const { return defaults_; }
    QTreeWidgetItem* PlayersRootNode() const { return playersRoot_; }
    QTreeWidgetItem* LastPlayerNode() const { return lastPlayerNode_; }
    QTreeWidgetItem* LastWebSiteNode() const { return lastWebSiteNode_; }
    QTreeWidget* Widget() const { return tree_; }

    static QString KeyOf(const QTreeWidgetItem* node);
    static NodeKind KindOf(const QTreeWidgetItem* node);

    int TreeMouseButton = 0;   // 2 (right) makes the node click show the context menu
    TreeClick TreeClickState = TreeClick::Idle;

signals:
    // Players were added, removed, renamed or the tree was built anew, so
    // player numbers taken before may name someone else now.
    void PlayerTableChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, NodeKind kind, const QString& key, const QString& text,
                             int image);
    QTreeWidgetItem* MakePlayerNode(int number, const QString& text);
    void AddPlayerNodes(const PlayerTable& t);
    void Index(int index, QTreeWidgetItem* node);
    const QIcon& Image(int image);
    void AddWebSiteNodes();
    void ShowSiteMenuItem(int n);
    void PrepareContextMenu(QTreeWidgetItem* node);
    void ShowUpdateButton(bool shown);
    void SetBracketEnabled(bool enabled);
    void SetActionEnabled(std::string_view name, bool enabled);
    void SetActionVisible(std::string_view name, bool visible);
    QAction* Action(std::string_view name) const;
    void Run(std::string_view menuItem);

    QTreeWidget* tree_;
    QMenu* treeMenu_;
    frmMain& window_;
    Session& session_;
    Pool& pool_;
    MainWindowState& state_;
    Messages& msg_;
    MainCommands* commands_ = nullptr;

    QTreeWidgetItem* tournamentRoot_ = nullptr;
    QTreeWidgetItem* results_ = nullptr;
    QTreeWidgetItem* defaults_ = nullptr;
    QTreeWidgetItem* playersRoot_ = nullptr;
    QTreeWidgetItem* lastPlayerNode_ = nullptr;
    QTreeWidgetItem* lastWebSiteNode_ = nullptr;
    std::vector<QTreeWidgetItem*> playerNodes_{nullptr};  // by player number; entry 0 unused
    // The player nodes stand in text order: a new or renamed node may not,
    // a removed one leaves the order as it was.
    bool playersInOrder_ = true;
    std::map<int, QIcon> images_;

    bool inNodeClick_ = false;
    bool pressing_ = false;
    bool building_ = false;
};

}  // namespace zb
