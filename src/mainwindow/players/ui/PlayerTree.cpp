/*
 * Fills the tree widget with the tournament and player nodes, and turns a click on a node into
 * what the bracket shows and which menu commands are enabled. LoadPlayerTree rebuilds the tree
 * from the pool; later edits add, rename, renumber or delete single nodes and keep playerNodes_, a
 * list indexed by player number with slot 0 empty, in step with it. Mouse presses, key moves and
 * selections from code all end in NodeClick, which writes CurrentView and CurrentPlayer into the
 * shared window state. The flags building_, pressing_ and inNodeClick_ mute the selection signals
 * the tree raises meanwhile. The roots must exist before players or sites are added.
 */
#include "mainwindow/players/ui/PlayerTree.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>
#include <exception>

#include "mainwindow/bracket/ui/BracketCanvas.h"
#include "mainwindow/frame/MenuTable.h"
#include "mainwindow/frame/ui/Icons.h"
#include "mainwindow/frame/ui/frmMain.h"
#include "mainwindow/players/CustomWebSites.h"
#include "model/Cp1252.h"
#include "model/PlayerRules.h"
#include "model/Errors.h"
#include "platform/StoredText.h"
#include "model/EventEntry.h"
#include "shell/ui/GuardedConnect.h"
#include "shell/ShellServices.h"
#include "platform/PlayerNames.h"

namespace zb {

namespace {

// Item data roles: the key identifies a node for NodeByKey, the kind holds a NodeKind as an int.
// The two roots have an empty key.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kKindRole = Qt::UserRole + 1;

// A player node knows its player's number; its key is made from that
// number, so renumbering after a delete touches no item data and no view.
// Its kind and picture are the same for every player node, so only the
// text is stored on it.
class PlayerItem : public QTreeWidgetItem {
public:
    PlayerItem(int number, const QIcon& picture) : number_(number), picture_(picture) {}
    // The order used by sortChildren and by the check in SortPlayerNodes; AddPlayerNodes must sort
    // the same way, or a loaded tree would count as ordered when it is not.
    bool operator<(const QTreeWidgetItem& other) const override { return PlayerTextBefore(text(0), other.text(0)); }
    // The key is computed on each call, so it follows number_ at once. Everything except key, kind
    // and the picture of column 0 comes from the base class.
    QVariant data(int column, int role) const override {
        if (role == kKeyRole) return QString::fromStdString(PlayerNodeKey(number_));
        if (role == kKindRole) return static_cast<int>(PlayerTree::NodeKind::Player);
        if (role == Qt::DecorationRole && column == 0) return picture_;
        return QTreeWidgetItem::data(column, role);
    }
    // Writing the key only takes the number out of it. The base class is not called for that role,
    // so no change signal reaches the view.
    void setData(int column, int role, const QVariant& value) override {
        if (role == kKeyRole) {
            number_ = NodeNumber(ToStored(value.toString()));
            return;
        }
        QTreeWidgetItem::setData(column, role, value);
    }
    // Changes the node's key as well; the caller must move the node to the same slot of
    // playerNodes_, because NodeByKey goes by that list.
    void SetNumber(int number) { number_ = number; }

private:
    int number_;
    // A QIcon is implicitly shared, so a copy in each node does not copy the picture.
    QIcon picture_;
};

// In-place rename: only the shown player's node opens an editor, and the
// typed text is checked once the editor has closed, so the check's message
// never lands in the middle of the editor's own focus handling.
class RenameDelegate : public QStyledItemDelegate {
public:
    RenameDelegate(PlayerTree& tree, MainWindowState& state, Messages& messages)
        : QStyledItemDelegate(tree.Widget()), tree_(tree), state_(state), msg_(messages) {}

    // Returning null keeps the editor from opening. With player 3 on show, the node of player 4 is
    // refused, and so is node 3 while the results are shown.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Only the node of the player the bracket shows.
        if (state_.CurrentView != BracketView::Picks ||
            static_cast<PlayerTree::NodeKind>(index.data(kKindRole).toInt()) != PlayerTree::NodeKind::Player ||
            index.data(kKeyRole).toString() != QString::fromStdString(PlayerNodeKey(state_.CurrentPlayer))) {
            return nullptr;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    // Writes nothing to the model, so the node keeps its old text until FinishRename accepts the
    // new one. The text is copied now because the editor is gone when the delayed part runs, and
    // the persistent index follows the node through sorts and insertions.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        auto* box = qobject_cast<QLineEdit*>(editor);
        if (box == nullptr) return;
        const QPersistentModelIndex edited(index);
        const QString text = box->text();
        PlayerTree* tree = &tree_;
        EntryLater(0, tree, msg_, [tree, edited, text] {
            // The node may have gone meanwhile (deleted, tree rebuilt).
            if (!edited.isValid()) return;
            // The key is read at this moment, not when the editor closed: if a lower-numbered
            // player was deleted in between, the node has a new number and is still found by it.
            const QString key = edited.data(kKeyRole).toString();
            if (QTreeWidgetItem* node = tree->NodeByKey(key)) tree->FinishRename(node, text);
        });
    }

private:
    PlayerTree& tree_;
    MainWindowState& state_;
    Messages& msg_;
};

}  // namespace

PlayerTree::PlayerTree(QTreeWidget* tree, QMenu* treeMenu, frmMain& window, Session& session, MainWindowState& state,
                       Messages& messages)
    : tree_(tree),
      treeMenu_(treeMenu),
      window_(window),
      session_(session),
      pool_(session.pool),
      state_(state),
      msg_(messages) {
    // A view does not take ownership of its delegate; the parent given in the delegate's
    // constructor does. The delegate reaches the widget through this object, so tree_ has to be
    // set by now.
    tree_->setItemDelegate(new RenameDelegate(*this, state_, msg_));
    tree_->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Automatic sorting would reorder the tournament nodes too. They keep the order of insertion,
    // and only the children of the players root are sorted, by SortPlayerNodes.
    tree_->setSortingEnabled(false);
    // Every node is one line with a picture of one size; the view need not measure each.
    tree_->setUniformRowHeights(true);
    // Mouse events arrive at the viewport, key and focus events at the tree itself, so the filter
    // has to sit on both.
    tree_->installEventFilter(this);
    tree_->viewport()->installEventFilter(this);

    // During a press the current item changes before this signal comes. The filter has set
    // pressing_ by then, so currentItemChanged stays quiet and the press leads to one NodeClick,
    // not two.
    ConnectEntry(tree_, &QTreeWidget::itemPressed, this, msg_, [this](QTreeWidgetItem* item, int) {
        pressing_ = false;
        NodeClick(item);
    });
    ConnectEntry(tree_, &QTreeWidget::currentItemChanged, this, msg_, [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
        // Moving with the keys is a click; mouse presses and the tree's own
        // selections are handled where they start.
        if (current == nullptr || inNodeClick_ || pressing_ || building_) return;
        // Clears the button of an earlier right click; otherwise moving with the keys would open
        // the context menu.
        TreeMouseButton = 0;
        NodeClick(current);
    });
    // A site opens after press, click and double click in that order: NodeClick sets SiteShown on
    // the press, the click turns it into SiteClicked, and the double click opens the page only
    // from that state. A click in another state falls back to Idle.
    ConnectEntry(tree_, &QTreeWidget::itemClicked, this, msg_,
                 [this](QTreeWidgetItem*, int) { TreeClickState = TreeClickState == TreeClick::SiteShown ? TreeClick::SiteClicked : TreeClick::Idle; });
    ConnectEntry(tree_, &QTreeWidget::itemDoubleClicked, this, msg_, [this](QTreeWidgetItem*, int) {
        if (state_.CurrentView == BracketView::WebSites && TreeClickState == TreeClick::SiteClicked) GoToWebSite();
    });
}

// ---- nodes ----

QString PlayerTree::KeyOf(const QTreeWidgetItem* node) { return node ? node->data(0, kKeyRole).toString() : QString(); }

// A null node counts as Root, so callers may pass currentItem() unchecked: their tests for a
// player or a site then simply fail.
PlayerTree::NodeKind PlayerTree::KindOf(const QTreeWidgetItem* node) {
    return node ? static_cast<NodeKind>(node->data(0, kKindRole).toInt()) : NodeKind::Root;
}

// A null parent makes a top-level node. For a player the number is taken from the key and the
// image argument is not used, since MakePlayerNode picks the picture. The tree owns the node
// afterwards.
QTreeWidgetItem* PlayerTree::AddNode(QTreeWidgetItem* parent, NodeKind kind, const QString& key, const QString& text,
                                     int image) {
    QTreeWidgetItem* node =
        kind == NodeKind::Player ? MakePlayerNode(NodeNumber(ToStored(key)), text) : new QTreeWidgetItem();
    if (kind != NodeKind::Player) {
        node->setText(0, text);
        node->setData(0, kKeyRole, key);
        node->setData(0, kKindRole, static_cast<int>(kind));
        node->setIcon(0, Image(image));
    }
    if (parent) {
        parent->addChild(node);
    } else {
        tree_->addTopLevelItem(node);
    }
    return node;
}

// The node belongs to no tree yet; the caller has to attach it and enter it in playerNodes_. The
// editable flag is needed before the view asks the delegate for an editor.
QTreeWidgetItem* PlayerTree::MakePlayerNode(int number, const QString& text) {
    auto* node = new PlayerItem(number, Image(5));
    // A player's node never has children: the view's layout of ten
    // thousand of them then skips asking each for its children.
    node->setFlags(node->flags() | Qt::ItemIsEditable | Qt::ItemNeverHasChildren);
    node->setText(0, text);
    return node;
}

// The pictures are drawn once per tree; every node shares them.
const QIcon& PlayerTree::Image(int image) {
    auto it = images_.find(image);
    if (it == images_.end()) it = images_.emplace(image, TreeImage(image)).first;
    return it->second;
}

// Player nodes are found through their number; the few tournament nodes by key.
QTreeWidgetItem* PlayerTree::NodeByKey(const QString& key) const {
    // The roots carry an empty key, so they cannot be looked up this way.
    if (key.isEmpty()) return nullptr;
    const std::string stored = ToStored(key);
    // A key is a player's only if the number read from it gives back exactly the same key. Another
    // kind of key that happens to contain a number fails this test and is searched among the
    // tournament nodes.
    if (stored == PlayerNodeKey(NodeNumber(stored))) return PlayerNode(NodeNumber(stored));
    if (!tournamentRoot_) return nullptr;
    for (int i = 0; i < tournamentRoot_->childCount(); ++i) {
        if (KeyOf(tournamentRoot_->child(i)) == key) return tournamentRoot_->child(i);
    }
    return nullptr;
}

// With three players the list has four slots, and 1 to 3 are valid. The result can also be null
// inside that range, for a slot Index made while growing the list.
QTreeWidgetItem* PlayerTree::PlayerNode(int index) const {
    if (index < 1 || static_cast<std::size_t>(index) >= playerNodes_.size()) return nullptr;
    return playerNodes_[static_cast<std::size_t>(index)];
}

// Appends to whatever the tree holds, so the tree must have been cleared first. lastWebSiteNode_
// starts at the product site and moves on with each custom site added.
void PlayerTree::BuildPlayerTreeRoots() {
    state_.ForceRedisplay = false;
    building_ = true;
    tournamentRoot_ = AddNode(nullptr, NodeKind::Root, {}, QStringLiteral("Tournament"), 1);
    results_ = AddNode(tournamentRoot_, NodeKind::Results, QStringLiteral("Results"), QStringLiteral("Results"), 6);
    defaults_ = AddNode(tournamentRoot_, NodeKind::Default, QStringLiteral("Default"), QStringLiteral("Default Picks"), 7);
    lastWebSiteNode_ = AddNode(tournamentRoot_, NodeKind::ProductSite,
                               FromStored(ProductWebAddress(ProductPage::Home, session_.settings.PrefProductWebSite)),
                               QStringLiteral("Zembrook"), 8);
    AddWebSiteNodes();
    playersRoot_ = AddNode(nullptr, NodeKind::Root, {}, QStringLiteral("Players"), 4);
    // Slot 0 stays null so that a player's number is also the index of the node.
    playerNodes_.assign(1, nullptr);
    playersInOrder_ = true;
    building_ = false;
}

// Hides the divider and every custom menu item first; adding a node then shows what is in use.
// With two sites, items 1 and 2 and the divider come back and the rest stay hidden.
void PlayerTree::AddWebSiteNodes() {
    SetActionVisible("MNU_Web_Custom_Dash", false);
    for (int n = 1; n <= kMaxCustomSites; ++n) SetActionVisible(ArrayItemName("MNU_Web_Custom", n), false);
    const CustomSites& sites = session_.sites;
    for (int n = 1; n <= std::min(sites.CustomSiteCount, kMaxCustomSites); ++n) UpdateWebSiteNode(SiteNodeAction::Add, n);
}

// The name is read only while n is within the count. The call with n one past the count, made
// after a delete, therefore blanks and hides the item that fell free.
void PlayerTree::ShowSiteMenuItem(int n) {
    QAction* item = Action(ArrayItemName("MNU_Web_Custom", n));
    if (!item) return;
    const CustomSites& sites = session_.sites;
    const bool shown = n <= sites.CustomSiteCount;
    // In a Qt menu a single ampersand marks the shortcut letter, so those in a site's name must be
    // escaped to be seen.
    item->setText(shown ? FromStored(EscapeAmpersands(sites.CustomSiteNames[static_cast<std::size_t>(n)].RTrimmed()))
                        : QString());
    item->setVisible(shown);
}

// Expects the site table to be changed already: add and update read the new name from it, and
// delete relies on the lowered count. A standard exception ends in a message, not in the caller.
void PlayerTree::UpdateWebSiteNode(SiteNodeAction action, int n) {
    try {
        const CustomSites& sites = session_.sites;
        if (n < 1 || n > kMaxCustomSites || !tournamentRoot_) return;
        const QString name = FromStored(sites.CustomSiteNames[static_cast<std::size_t>(n)].RTrimmed());
        switch (action) {
            case SiteNodeAction::Add:
                lastWebSiteNode_ =
                    AddNode(tournamentRoot_, NodeKind::CustomSite, QString::fromStdString(SiteNodeKey(n)), name, 8);
                SetActionVisible("MNU_Web_Custom_Dash", true);
                ShowSiteMenuItem(n);
                break;
            case SiteNodeAction::Update:
                if (QTreeWidgetItem* node = NodeByKey(QString::fromStdString(SiteNodeKey(n)))) node->setText(0, name);
                ShowSiteMenuItem(n);
                break;
            case SiteNodeAction::Delete: {
                // The table has closed its gap already; the nodes follow it.
                if (QTreeWidgetItem* node = NodeByKey(QString::fromStdString(SiteNodeKey(n)))) {
                    if (lastWebSiteNode_ == node) lastWebSiteNode_ = nullptr;
                    // Deleting the current item makes the tree pick another one; building_ keeps
                    // that change from counting as a click.
                    building_ = true;
                    delete node;
                    building_ = false;
                }
                // Deleting site 2 of 4 leaves a count of 3, so key 3 becomes 2 and then key 4
                // becomes 3. Going upwards matters: each new key is free by the time it is given
                // out.
                for (int i = n; i <= sites.CustomSiteCount; ++i) {
                    if (QTreeWidgetItem* later = NodeByKey(QString::fromStdString(SiteNodeKey(i + 1)))) {
                        later->setData(0, kKeyRole, QString::fromStdString(SiteNodeKey(i)));
                    }
                }
                // Runs one past the new count; in the same example items 2 and 3 take their new
                // names and item 4 is hidden.
                for (int i = n; i <= sites.CustomSiteCount + 1; ++i) ShowSiteMenuItem(i);
                if (sites.CustomSiteCount == 0) SetActionVisible("MNU_Web_Custom_Dash", false);
                break;
            }
        }
    } catch (const std::exception& e) {
        msg_.ShowInfoMessage(FailureText("An error occurred trying to add/update/delete a custom web site.", FailureOf(e)));
    }
}

// Returns 0 when no custom site is selected or its number is outside the table.
int PlayerTree::GetSelectedWebSiteIndex() const {
    const QTreeWidgetItem* node = tree_->currentItem();
    if (KindOf(node) != NodeKind::CustomSite) return 0;
    const int n = NodeNumber(ToStored(KeyOf(node)));
    return n >= 1 && n <= session_.sites.CustomSiteCount ? n : 0;
}

void PlayerTree::LoadPlayerTree() {
    msg_.SetStatusPanel(1, "Loading player view, Please wait...");
    try {
        building_ = true;
        if (playersRoot_) playersRoot_->setExpanded(false);
        tree_->clear();
        playerNodes_.assign(1, nullptr);
        // clear() has deleted every item, so all pointers into the tree are dropped before
        // anything can use them.
        tournamentRoot_ = results_ = defaults_ = playersRoot_ = nullptr;
        lastPlayerNode_ = lastWebSiteNode_ = nullptr;
        building_ = false;
        BuildPlayerTreeRoots();
        tournamentRoot_->setExpanded(true);
        playersRoot_->setExpanded(true);
        EnableWebSiteMenus(session_.sites.CustomSiteCount > 0 ? MenuSwitch::Enable : MenuSwitch::Disable, false);
        const PlayerTable& t = pool_.Players;
        if (t.PlayerCount > 0) {
            EnablePlayerMenus(MenuSwitch::Enable);
            AddPlayerNodes(t);
        } else {
            EnablePlayerMenus(MenuSwitch::Disable);
        }
        // Returns at once here: building the roots marks the order as valid, and AddPlayerNodes
        // inserts the players already sorted.
        SortPlayerNodes();
        TreeMouseButton = 0;
        // Clicking the root clears the bracket and disables the player commands again. With
        // players in the pool only the print items stay enabled, until a player is selected.
        NodeClick(tournamentRoot_);
        tree_->setFocus();
        msg_.SetStatusReady();
        emit PlayerTableChanged();
    } catch (const std::exception& e) {
        // Left set after a failure, this flag would make the tree ignore moves with the keys.
        building_ = false;
        msg_.ShowInfoMessage(FailureText("An error has occured loading the player tree view.", FailureOf(e)));
    }
}

// Appends the node and only marks the order as stale; the caller has to run SortPlayerNodes to
// move it into place. The index is the player's number in the pool.
void PlayerTree::AddPlayerNode(std::string_view id, int index) {
    if (!playersRoot_ || index < 1) return;
    building_ = true;
    lastPlayerNode_ = AddNode(playersRoot_, NodeKind::Player, QString::fromStdString(PlayerNodeKey(index)),
                              FromStored(Trim(id)), 5);
    playersInOrder_ = false;
    Index(index, lastPlayerNode_);
    building_ = false;
    emit PlayerTableChanged();
}

// Every player at once, in node order: one insertion for the view instead
// of one per player.
void PlayerTree::AddPlayerNodes(const PlayerTable& t) {
    // Sorted by the texts themselves, not through each node's data, and by
    // keys upper-cased once instead of at every comparison: the order of
    // PlayerTextBefore.
    struct Named {
        std::u32string key;
        QString text;
        QTreeWidgetItem* node;
    };
    std::vector<Named> named;
    // A negative count would turn into a huge size when cast, so it is raised to 0 first.
    named.reserve(static_cast<std::size_t>(std::max<int>(t.PlayerCount, 0)));
    for (int i = 1; i <= t.PlayerCount; ++i) {
        const std::string_view id = Trim(t.PlayerIds[static_cast<std::size_t>(i)].View());
        QString text = FromStored(id);
        QTreeWidgetItem* node = MakePlayerNode(i, text);
        Index(i, node);
        named.push_back({StoredUpperKey(id), std::move(text), node});
    }
    if (named.empty()) return;
    // Taken before the sort, so this is the player with the highest number and not the last by
    // name.
    lastPlayerNode_ = named.back().node;
    // Names that differ only in case have equal keys and are ordered by the text itself: "Bob"
    // comes before "bob", as capitals have lower codes. Fully equal names keep the order of their
    // numbers.
    std::stable_sort(named.begin(), named.end(), [](const Named& a, const Named& b) {
        return a.key != b.key ? a.key < b.key : a.text < b.text;
    });
    QList<QTreeWidgetItem*> nodes;
    nodes.reserve(static_cast<qsizetype>(named.size()));
    for (const Named& n : named) nodes.push_back(n.node);
    building_ = true;
    playersRoot_->addChildren(nodes);
    building_ = false;
}

// Slots skipped while growing stay null: index 5 in a list of four makes six slots, with slot 4
// empty.
void PlayerTree::Index(int index, QTreeWidgetItem* node) {
    const auto at = static_cast<std::size_t>(index);
    if (playerNodes_.size() <= at) playerNodes_.resize(at + 1, nullptr);
    playerNodes_[at] = node;
}

// NodeClick skips the redraw when the player is already on show, so a caller that changed that
// player's data must pass forceRedisplay.
void PlayerTree::SelectPlayerNode(int index, bool forceRedisplay) {
    QTreeWidgetItem* node = PlayerNode(index);
    if (!node) return;
    lastPlayerNode_ = node;
    if (forceRedisplay) state_.ForceRedisplay = true;
    ClickFromCode(node);
}

void PlayerTree::ShowPlayerCount() { window_.ShowPlayerCount(); }

void PlayerTree::SortPlayerNodes() {
    if (!playersRoot_ || playersInOrder_) return;
    playersInOrder_ = true;
    // A sort tells the view its whole layout changed; skip it when nothing moves.
    for (int i = 1; i < playersRoot_->childCount(); ++i) {
        // One pass over neighbouring pairs is enough to tell whether the nodes are in order.
        // Sorting moves the items without replacing them, so the pointers in playerNodes_ stay
        // valid.
        if (*playersRoot_->child(i) < *playersRoot_->child(i - 1)) {
            playersRoot_->sortChildren(0, Qt::AscendingOrder);
            return;
        }
    }
}

// Leaves the node where it is and marks the order as stale; the next SortPlayerNodes moves it.
void PlayerTree::SetPlayerNodeText(int index, std::string_view id) {
    if (QTreeWidgetItem* node = PlayerNode(index)) {
        node->setText(0, FromStored(Trim(id)));
        playersInOrder_ = false;
    }
    emit PlayerTableChanged();
}

// Changes the tree and its list only, not the pool. Removing player 2 of 4 drops slot 2, so the
// nodes of players 3 and 4 move to slots 2 and 3 and are renumbered to match.
void PlayerTree::RemovePlayerNode(int index) {
    QTreeWidgetItem* node = PlayerNode(index);
    if (!node) return;
    if (lastPlayerNode_ == node) lastPlayerNode_ = nullptr;
    building_ = true;
    delete node;
    building_ = false;
    // Keys stay equal to the players' numbers.
    playerNodes_.erase(playerNodes_.begin() + index);
    for (std::size_t i = static_cast<std::size_t>(index); i < playerNodes_.size(); ++i) {
        // The cast holds because only nodes made by MakePlayerNode are entered in this list.
        if (auto* later = static_cast<PlayerItem*>(playerNodes_[i])) later->SetNumber(static_cast<int>(i));
    }
    emit PlayerTableChanged();
}

SelectedNode PlayerTree::Selected() const {
    SelectedNode s;
    QTreeWidgetItem* node = tree_->currentItem();
    if (!node) return s;
    s.key = ToStored(KeyOf(node));
    s.text = ToStored(node->text(0));
    s.player = KindOf(node) == NodeKind::Player;
    return s;
}

// ---- the node click ----

void PlayerTree::ClickFromCode(QTreeWidgetItem* node) {
    // A button left over from an earlier right click would open the context menu.
    TreeMouseButton = 0;
    NodeClick(node);
}

// Sets menus, state and bracket by the kind of node, then makes the node current and shows the
// context menu after a right click. A case that finds its view already on show clears select,
// which skips the scrolling and the verification flash.
void PlayerTree::NodeClick(QTreeWidgetItem* node) {
    if (!node) return;
    // setCurrentItem below raises currentItemChanged, which this flag mutes. The old value is put
    // back at the end, so a click inside another click does not lift the outer one's guard.
    const bool nested = inNodeClick_;
    inNodeClick_ = true;
    BusyPointer busy(msg_);
    TreeClickState = TreeClick::Idle;
    bool select = true;
    const NodeKind kind = KindOf(node);
    switch (kind) {
        case NodeKind::Root:
            EnablePlayerMenus(MenuSwitch::Disable);
            EnableWebSiteMenus(MenuSwitch::Disable, false);
            window_.SetClipboardMenus(MenuSwitch::Disable);
            ShowUpdateButton(false);
            SetBracketEnabled(false);
            window_.ClearBracketLabels(BracketLabels::Picks);
            state_.CurrentView = BracketView::Clear;
            break;
        case NodeKind::Player: {
            window_.SetClipboardMenus(MenuSwitch::Enable);
            const int number = NodeNumber(ToStored(KeyOf(node)));
            // CurrentPlayer keeps its number while another view is shown, so the view has to be
            // compared too: going from player 3 to the results and back to player 3 must redraw.
            if (!state_.ForceRedisplay && state_.BracketViewMode == BracketViewState::Normal && number == state_.CurrentPlayer &&
                state_.CurrentView == BracketView::Picks) {
                select = false;
                break;
            }
            EnablePlayerMenus(MenuSwitch::Enable);
            EnableWebSiteMenus(MenuSwitch::Disable, false);
            ShowUpdateButton(false);
            state_.CurrentPlayer = number;
            state_.CurrentView = BracketView::Picks;
            // One request forces one redraw; left set, it would make each later click on the shown
            // player draw again.
            state_.ForceRedisplay = false;
            window_.RedrawBracketView();
            break;
        }
        case NodeKind::Results:
        case NodeKind::Default: {
            window_.SetClipboardMenus(MenuSwitch::Enable);
            const BracketView view = kind == NodeKind::Results ? BracketView::Results : BracketView::Default;
            if (state_.CurrentView == view) {
                select = false;
                break;
            }
            ShowUpdateButton(kind == NodeKind::Results && pool_.Template.ResultsDownload == "Y");
            EnablePlayerMenus(MenuSwitch::Disable);
            EnableWebSiteMenus(MenuSwitch::Disable, false);
            state_.CurrentView = view;
            window_.RedrawBracketView();
            break;
        }
        case NodeKind::ProductSite:
        case NodeKind::CustomSite:
            EnablePlayerMenus(MenuSwitch::Disable);
            window_.SetClipboardMenus(MenuSwitch::Disable);
            if (kind == NodeKind::CustomSite) {
                EnableWebSiteMenus(MenuSwitch::Enable, false);
            } else {
                // The product site can be opened but not changed or deleted, so only the go-to
                // command stays enabled.
                EnableWebSiteMenus(MenuSwitch::Disable, true);
            }
            ShowUpdateButton(false);
            SetBracketEnabled(false);
            // Going from one site to another finds the bracket labels cleared already.
            if (state_.CurrentView != BracketView::WebSites) {
                window_.ClearBracketLabels(BracketLabels::Picks);
                state_.CurrentView = BracketView::WebSites;
            }
            TreeClickState = TreeClick::SiteShown;
            break;
    }
    // The clicked node is always the selected one, so the commands act on
    // what the bracket shows.
    if (tree_->currentItem() != node) tree_->setCurrentItem(node);
    if (select) {
        tree_->scrollToItem(node);
        // The flash keeps its own hourglass once this click is over.
        if (state_.BracketViewMode == BracketViewState::Verifying) window_.Seams().tools.StartVerificationFlash();
    }
    if (TreeMouseButton == 2) {
        // Has to follow the switch above, since the menu is arranged by the CurrentView set there.
        // popup() returns at once, so the click ends while the menu is still open.
        PrepareContextMenu(node);
        treeMenu_->popup(QCursor::pos());
    }
    inNodeClick_ = nested;
}

// ---- menus ----

QAction* PlayerTree::Action(std::string_view name) const {
    // A string_view need not end in a null character, so its length is passed along. The setters
    // below ignore a name that has no action.
    return window_.Action(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
}

void PlayerTree::SetActionEnabled(std::string_view name, bool enabled) {
    if (QAction* a = Action(name)) a->setEnabled(enabled);
}

void PlayerTree::SetActionVisible(std::string_view name, bool visible) {
    if (QAction* a = Action(name)) a->setVisible(visible);
}

void PlayerTree::EnablePlayerMenus(MenuSwitch action) {
    const bool enable = action == MenuSwitch::Enable;
    for (std::string_view name : {"MNU_Players_Delete", "TreeMenu_Players_Delete", "DeletePlayer", "MNU_Players_Update",
                                  "TreeMenu_Players_Update", "UpdatePlayer", "MNU_Players_EMail",
                                  "TreeMenu_Players_EMail"}) {
        SetActionEnabled(name, enable);
    }
    // Printing needs no selected player, only that the pool has some.
    const bool print = enable || pool_.Players.PlayerCount > 0;
    SetActionEnabled("MNU_Players_Print", print);
    SetActionEnabled("TreeMenu_Players_Print", print);
}

void PlayerTree::EnableWebSiteMenus(MenuSwitch action, bool keepGoTo) {
    const bool enable = action == MenuSwitch::Enable;
    SetActionEnabled("MNU_Web_Site_Update", enable);
    SetActionEnabled("MNU_Web_Site_Delete", enable);
    SetActionEnabled("MNU_Web_Site_GoTo", enable || keepGoTo);
}

void PlayerTree::PrepareContextMenu(QTreeWidgetItem* node) {
    const bool sites = state_.CurrentView == BracketView::WebSites;
    for (std::string_view name : {"TreeMenu_Site_Divider1", "TreeMenu_Site_New", "TreeMenu_Site_Update",
                                  "TreeMenu_Site_Delete", "TreeMenu_Site_Divider2", "TreeMenu_Site_GoTo"}) {
        SetActionVisible(name, sites);
    }
    if (sites) {
        // The product site also shows the site items, but update and delete work on custom sites
        // only.
        const bool custom = KindOf(node) == NodeKind::CustomSite;
        SetActionEnabled("TreeMenu_Site_Update", custom);
        SetActionEnabled("TreeMenu_Site_Delete", custom);
    }
    const bool results = state_.CurrentView == BracketView::Results;
    SetActionVisible("TreeMenu_Players_Print", !results);
    SetActionVisible("TreeMenu_Results_Print", results);
    // A paste item that is already disabled keeps its state and text. An enabled one names the
    // source, as in "Paste (Bob)", or is disabled when nothing has been copied.
    if (QAction* paste = Action("TreeMenu_Paste"); paste && paste->isEnabled()) {
        if (state_.BracketCopied) {
            paste->setText(QStringLiteral("Paste (") + FromStored(state_.CopySourceName.RTrimmed()) + ")");
        } else {
            paste->setEnabled(false);
            paste->setText(QStringLiteral("Paste"));
        }
    }
}

void PlayerTree::ShowUpdateButton(bool shown) {
    if (window_.Canvas()) window_.Canvas()->UpdateButton()->setVisible(shown);
}

void PlayerTree::SetBracketEnabled(bool enabled) {
    if (window_.Canvas()) window_.Canvas()->setEnabled(enabled);
}

void PlayerTree::Run(std::string_view menuItem) {
    if (commands_) commands_->RunMenuItem(menuItem);
}

// ---- rename, keys, mouse ----

void PlayerTree::FinishRename(QTreeWidgetItem* node, const QString& newText) {
    // This runs some time after the typing, so the kind and the number are checked again before
    // the pool is indexed.
    if (KindOf(node) != NodeKind::Player) return;
    const int number = NodeNumber(ToStored(KeyOf(node)));
    if (number < 1 || number > pool_.Players.PlayerCount) return;
    const std::string typed = ToStored(newText);
    // A refused name changes neither node nor pool; the node still shows its old text, because the
    // delegate wrote nothing.
    if (auto refusal = PlayerIdRefusal(pool_, typed, number)) {
        msg_.ShowInfoMessage(*refusal);
        return;
    }
    const std::string id(Trim(typed));
    Text<50>& stored = pool_.Players.PlayerIds[static_cast<std::size_t>(number)];
    node->setText(0, FromStored(TrimRight(typed)));
    playersInOrder_ = false;
    SortPlayerNodes();
    // An unchanged name must not mark the pool as changed: typing "Bob" with blanks after it over
    // "Bob" stops here.
    if (stored.Trimmed() == id) return;
    stored = id;
    pool_.PoolChanged = true;
    emit PlayerTableChanged();
}

// Works on the current node, and does nothing when that is a root, a player, the results or the
// defaults.
void PlayerTree::GoToWebSite() {
    QTreeWidgetItem* node = tree_->currentItem();
    ShellCommands& shell = window_.Seams().shell;
    if (KindOf(node) == NodeKind::ProductSite) {
        shell.OpenProductWebPage(ProductPage::Home);
        return;
    }
    if (KindOf(node) != NodeKind::CustomSite) return;
    OpenCustomWebSite(session_.sites, NodeNumber(ToStored(KeyOf(node))), shell, msg_);
}

// A filter sees an event before the widget does, so the button and pressing_ are set by the time
// the tree sends its own signals. Mouse events return false so that the tree still handles them.
bool PlayerTree::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tree_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // NodeClick tests for 2, the right button; left is 1 and any other button 4.
            TreeMouseButton = mouse->button() == Qt::RightButton ? 2 : mouse->button() == Qt::LeftButton ? 1 : 4;
            if (event->type() == QEvent::MouseButtonPress) pressing_ = true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // A press on empty space sends no itemPressed, so the release has to clear the flag or
            // later key moves would be ignored.
            pressing_ = false;
        }
        return false;
    }
    if (watched == tree_) {
        if (event->type() == QEvent::FocusOut) {
            TreeMouseButton = 0;
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            // A tree view expands and collapses nodes with these keys. Returning true keeps that
            // from happening when the command runs; if the command is missing or disabled, the key
            // goes on to the tree. Comparing the text covers the number pad as well.
            if (text == QLatin1String("+") && Action("MNU_Players_New") && Action("MNU_Players_New")->isEnabled()) {
                Run("MNU_Players_New");
                return true;
            }
            if (text == QLatin1String("-") && Action("MNU_Players_Delete") && Action("MNU_Players_Delete")->isEnabled()) {
                Run("MNU_Players_Delete");
                return true;
            }
        }
    }
    return false;
}

}  // namespace zb
