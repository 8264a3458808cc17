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
#include "mainwindow/players/ui/PlayerTree.h"
#include "model/PlayerTable.h"

namespace zbtest {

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
          messages(port),
          services(messages, state, session.flags) {
        pool = MakePool(size);
        window = std::make_unique<TestWindow>(session, state, messages, files, services.Seams());
        services.dialogWindow = window.get();
        services.pool = &pool;
        files.window = window.get();
        files.menu = window.get();
        files.flags = &session.flags;
        files.state = &state;
        files.settings = &settings;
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
    FakeMessagePort port;
    zb::Messages messages;
    FakeSeams services;
    FakeSeams& commands = services;  // the commands' hand-overs, by the name the tests read best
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
