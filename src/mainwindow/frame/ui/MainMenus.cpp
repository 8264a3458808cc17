/*
 * Fills the menu bar, the tree's context menu and the tool bar from the command tables, and passes
 * a triggered entry to MainCommands by its name or key. Control then comes back through the
 * CommandWindow methods in the second half, which forward to the window or to the player tree. The
 * tree is handed over separately with SetTree, so the methods that need it do nothing until then.
 */
#include "mainwindow/frame/ui/MainMenus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <vector>

#include "mainwindow/frame/MenuTable.h"
#include "mainwindow/frame/ui/Icons.h"
#include "mainwindow/frame/ui/frmMain.h"
#include "mainwindow/players/ui/PlayerTree.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

namespace {

// Converts by length, because a string_view need not end in a null character.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

}  // namespace

// MainCommands receives this object while it is still being built: tree_, treeMenu_ and toolBar_
// are declared after commands_ and get their null values later, so the MainCommands constructor
// must not call back into it.
MainMenus::MainMenus(frmMain& window, Session& session, MainWindowState& state, Messages& messages, MainFrame& frame,
                     CommandSeams seams)
    : window_(window),
      msg_(messages),
      commands_(std::make_unique<MainCommands>(session, state, messages, frame, seams, *this)) {}

MainMenus::~MainMenus() = default;

// Walks the rows once, with a stack of open menus whose top receives the next entry. Rows A,
// SubMenu S, B, EndSubMenu, C put A, S and C into the given menu and B into S.
void MainMenus::AddItems(QMenu* menu, std::span<const MenuItemRow> items) {
    std::vector<QMenu*> open{menu};
    auto addItem = [this, &open](const std::string& name, std::string_view caption, std::string_view shortcut,
                                 bool checkable, bool hidden) {
        QAction* a = open.back()->addAction(Q(caption));
        a->setObjectName(QString::fromStdString(name));
        if (!shortcut.empty()) a->setShortcut(QKeySequence(Q(shortcut)));
        a->setCheckable(checkable);
        a->setVisible(!hidden);
        // The name is captured by copy, since the handler runs long after the loop that supplied
        // it. For a checkable item, checked is the state after the click; for others it is false.
        ConnectEntry(a, &QAction::triggered, this, msg_,
                     [this, name](bool checked) { commands_->RunMenuItem(name, checked); });
    };
    for (const MenuItemRow& row : items) {
        switch (row.kind) {
            case MenuRowKind::Item:
                addItem(std::string(row.name), row.caption, row.shortcut, row.checkable, row.hidden);
                break;
            case MenuRowKind::Separator: {
                QAction* dash = open.back()->addSeparator();
                dash->setObjectName(Q(row.name));
                dash->setVisible(!row.hidden);
                break;
            }
            case MenuRowKind::SubMenu: {
                QMenu* sub = open.back()->addMenu(Q(row.caption));
                sub->setObjectName(Q(row.name));
                open.push_back(sub);
                break;
            }
            case MenuRowKind::EndSubMenu:
                // The menu passed in stays at the bottom of the stack, so a surplus EndSubMenu
                // cannot leave it empty and open.back() remains valid.
                if (open.size() > 1) open.pop_back();
                break;
            case MenuRowKind::ItemArray:
                // Creates numbered entries without caption and hidden: first 1 and count 3 give
                // the indexes 1, 2 and 3. A count of zero adds nothing.
                for (int i = row.first; i < row.first + row.count; ++i) {
                    addItem(ArrayItemName(row.name, i), {}, {}, false, true);
                }
                break;
        }
    }
}

// Meant to run once per window; a second call would add another set of menus and another tool bar.
void MainMenus::Build(QMenuBar* menuBar) {
    for (const MenuRow& row : MenuBarTable()) {
        QMenu* menu = menuBar->addMenu(Q(row.caption));
        menu->setObjectName(Q(row.name));
        AddItems(menu, row.items);
    }

    // This menu is owned by the window but is not part of the menu bar; TreeMenu() hands it out.
    treeMenu_ = new QMenu(&window_);
    treeMenu_->setObjectName(Q(kTreeMenuName));
    AddItems(treeMenu_, TreeMenuItems());

    toolBar_ = window_.addToolBar(QStringLiteral("Tool Bar"));
    toolBar_->setObjectName(QStringLiteral("Toolbar"));
    toolBar_->setMovable(false);
    for (const ToolKeyRow& row : ToolBarKeys()) {
        const QString key = Q(row.key);
        QAction* a = toolBar_->addAction(ToolBarIcon(row.key), Q(row.toolTip));
        a->setObjectName(key);
        // The handler below reads this data back to learn which key was pressed, so it must stay
        // equal to the table's key.
        a->setData(key);
        a->setStatusTip(Q(row.description));
        a->setToolTip(Q(row.toolTip));
        if (row.separatorAfter) toolBar_->addSeparator();
    }
    // The key of the pressed button decides.
    ConnectEntry(toolBar_, &QToolBar::actionTriggered, this, msg_,
                 [this](QAction* a) { commands_->RunToolKey(a->data().toString().toStdString()); });
}

// ---- CommandWindow ----

SelectedNode MainMenus::Selected() const { return tree_ ? tree_->Selected() : SelectedNode{}; }

// Does nothing while there is no tree or the tree has no results node; the two methods below guard
// their nodes in the same way.
void MainMenus::ShowResultsView() {
    if (tree_ && tree_->ResultsNode()) tree_->ClickFromCode(tree_->ResultsNode());
}

void MainMenus::ClickLastPlayerNode() {
    if (tree_ && tree_->LastPlayerNode()) tree_->ClickFromCode(tree_->LastPlayerNode());
}

void MainMenus::ClickPlayersRoot() {
    if (tree_ && tree_->PlayersRootNode()) tree_->ClickFromCode(tree_->PlayersRootNode());
}

void MainMenus::FocusTree() {
    if (tree_) tree_->Widget()->setFocus();
}

void MainMenus::RemovePlayerNode(int index) {
    if (tree_) tree_->RemovePlayerNode(index);
}

void MainMenus::SortPlayerNodes() {
    if (tree_) tree_->SortPlayerNodes();
}

void MainMenus::EnablePlayerMenus(MenuSwitch action) {
    if (tree_) tree_->EnablePlayerMenus(action);
}

void MainMenus::ShowPlayerCount() { window_.ShowPlayerCount(); }

void MainMenus::GoToWebSite() {
    if (tree_) tree_->GoToWebSite();
}

// Lays the controls out again without moving the splitter, by handing its current left edge back
// to SizeControls.
void MainMenus::SizeControlsAtSplitter() {
    double x = window_.SplitterLeft();
    window_.SizeControls(x);
}

// Needs Build to have run, as toolBar_ is null before it.
void MainMenus::SetToolBarShown(bool shown) { toolBar_->setVisible(shown); }

void MainMenus::SetStatusBarShown(bool shown) { window_.statusBar()->setVisible(shown); }

// Qt sends a close event first, which the window may refuse, so it can still be open afterwards.
void MainMenus::CloseMainWindow() { window_.close(); }

}  // namespace zb
