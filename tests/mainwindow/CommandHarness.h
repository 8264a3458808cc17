// The main window with its commands, player tree and player dialog on the
// offscreen platform: the frame's fakes, the real player dialog behind New
// Player, and a recording stand-in for every hand-over to later windows.
// Also the running program itself, with a walk over every command.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QMessageBox>
#include <QObject>
#include <QStatusBar>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QWidget>
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "WindowHarness.h"
#include "mainwindow/frame/MenuTable.h"
#include "mainwindow/frame/ui/MainWindowRun.h"
#include "model/PlayerRules.h"
#include "mainwindow/players/ui/PlayerTree.h"
#include "model/PlayerTable.h"
#include "shell/PoolFile.h"
#include "model/SourceFiles.h"
#include "platform/QtMessagePort.h"
#include "scoring/SizePlayers.h"
#include "shell/ui/Program.h"
#include "support/StallMeter.h"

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
          services(state, session.flags) {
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

// The program's message boxes, recorded; under a real display (a try) they
// are shown as well, and the dialog closer answers them.
class RecordingQtPort : public zb::QtMessagePort {
public:
    explicit RecordingQtPort(bool show = false) : show_(show) {}
    void ShowBox(zb::MessageIcon icon, std::string_view title, const zb::MessageText& text) override {
        Record(title, text);
        if (show_) QtMessagePort::ShowBox(icon, title, text);
    }
    int Ask(zb::MessageIcon icon, std::string_view title, const zb::MessageText& text, bool withCancel) override {
        Record(title, text);
        if (show_) return QtMessagePort::Ask(icon, title, text, withCancel);
        return withCancel ? zb::kAnswerCancel : zb::kAnswerNo;
    }
    int AskDefaultNo(zb::MessageIcon icon, std::string_view title, const zb::MessageText& text, bool withCancel) override {
        Record(title, text);
        if (show_) return QtMessagePort::AskDefaultNo(icon, title, text, withCancel);
        return withCancel ? zb::kAnswerCancel : zb::kAnswerNo;
    }
    void Beep() override {}
    std::vector<std::string> boxes;
    std::vector<std::string> titles;  // line for line with boxes

private:
    void Record(std::string_view title, const zb::MessageText& text) {
        boxes.push_back(text.StoredForm());
        titles.emplace_back(title);
    }
    bool show_;
};

// Closes every modal dialog as soon as it shows, remembering its class; a
// dialog that `answer` takes is left to it. A modal dialog is handled at the
// first turn of its own event loop, as a user's click would be, and the
// timer catches any shown otherwise.
class DialogCloser : public QObject {
public:
    DialogCloser() {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] { Handle(); });
        timer_.start();
        qApp->installEventFilter(this);
    }
    ~DialogCloser() override { qApp->removeEventFilter(this); }
    std::vector<std::string> shown;
    std::function<bool(QWidget*)> answer;
    bool skipBoxes = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* d = qobject_cast<QDialog*>(watched);
            if (d && d->isModal()) QTimer::singleShot(0, this, [this] { Handle(); });
        }
        return false;
    }

private:
    void Handle() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        if (answer && answer(w)) {
            if (!w->property("zbSeen").toBool()) shown.emplace_back(w->metaObject()->className());
            w->setProperty("zbSeen", true);
            return;
        }
        // The boxes of a showing port are recorded by the port.
        if (!skipBoxes || !qobject_cast<QMessageBox*>(w)) shown.emplace_back(w->metaObject()->className());
        if (auto* d = qobject_cast<QDialog*>(w)) {
            d->reject();
        } else {
            w->close();
        }
    }
    QTimer timer_;
};

// What an item may change without a box or a dialog.
struct Fingerprint {
    std::string tourney;
    zb::BracketView view = zb::BracketView::Clear;
    int players = 0, player = 0;
    bool changed = false, toolBar = false, statusBar = false, visible = false;
    std::string locks;
    // The copy buffer, which Copy fills without a change on screen.
    bool copied = false;
    std::string copySource;
    std::array<std::int16_t, 65> copyBuffer{};
    bool verifyOpen = false;
    int sites = 0;
    // The pool file, which Save writes with nothing else to see.
    std::filesystem::file_time_type written{};
    bool operator==(const Fingerprint&) const = default;
};

// A pool on which every report's checks pass: players with an address, short
// names, the regional finals played and no champion yet, a history file.
// Beyond the two named players come `players` - 2 with random brackets.
inline zb::Pool WalkPool(int players = 2) {
    zb::Pool pool = MakePool(64);
    pool.Setup.FormatTag = zb::kPoolFormatTag;
    pool.Setup.DataVersion = zb::kDataVersion;
    pool.Setup.TemplateCode = 1;  // the 64-team template of the shipped file
    for (std::size_t t = 0; t < 64; ++t) pool.Pairings.TeamShortName[t] = "T" + std::to_string(t + 1);
    AddFullPlayer(pool, "Smith,Ann");
    AddFullPlayer(pool, "Jones,Bob");
    std::mt19937 rng(11);
    for (int i = 3; i <= players; ++i) {
        const auto n = static_cast<std::size_t>(AddFullPlayer(pool, "Player " + std::to_string(i)));
        RandomBracket(rng, pool.Players.PlayerPicks[n].data(), 0);
        pool.Players.PlayerTieBreakers[n] = static_cast<std::int16_t>(100 + rng() % 100);
    }
    pool.Setup.RouteUsing = 3;
    pool.Players.PlayerInfo3Values[1] = "ann@example.org";
    pool.Players.PlayerRouteMailFlags[1] = "Y";
    PlayUpperTeams(pool, kResults, 0, 4);
    pool.Pairings.Result[60] = 0;
    pool.Pairings.Result[61] = 1;
    pool.Pairings.Result[62] = 2;
    pool.Setup.TourneyName = "Walk Pool";
    pool.Template.HistoryFile = "history.dat";
    return pool;
}

// One command of a walk: wall time from the click until the event loop was
// free again, and the longest time the loop did not turn meanwhile.
// Every item of the menu bar and of the tree's menu, item arrays member by member.
inline std::vector<std::string> MenuAndTreeItemNames() {
    std::vector<std::string> items;
    auto collect = [&](std::span<const zb::MenuItemRow> rows) {
        for (const zb::MenuItemRow& row : rows) {
            if (row.kind == zb::MenuRowKind::Item) items.emplace_back(row.name);
            if (row.kind == zb::MenuRowKind::ItemArray) {
                for (int i = row.first; i < row.first + row.count; ++i) items.push_back(zb::ArrayItemName(row.name, i));
            }
        }
    };
    for (const zb::MenuRow& menu : zb::MenuBarTable()) collect(menu.items);
    collect(zb::TreeMenuItems());
    return items;
}

struct CommandTime {
    std::string name;
    qint64 wallMs = 0, stallMs = 0;
    std::string seen;  // the dialogs and the first box it showed
};

// The running program, started as a run starts it, on which every command is
// clicked from the same pool.
class ProgramWalk {
public:
    explicit ProgramWalk(const zb::Pool& pool = WalkPool(), bool showBoxes = false)
        : dir_(MakeTempDir("walk")),
          port_(showBoxes),
          program_((Prepare(dir_), dir_), port_, dir_ / "settings.ini", dir_ / "key"),
          run_(program_, nullptr),
          pool_(pool) {
        zb::RunStartupSteps(program_.session, program_.SettingsServicesOf(), run_);
        // What the start-up steps showed (a first run: the welcome dialog).
        startup = closer_.shown;
        for (const std::string& box : port_.boxes) startup.push_back("\"" + box + "\"");
        program_.session.settings.PrefDeletePlayerConfirmation = "N";
        sites_ = program_.session.sites;
        closer_.skipBoxes = showBoxes;
    }

    zb::frmMain& Window() { return run_.Window(); }
    zb::Program& Program() { return program_; }
    zb::MainWindowRun& Run() { return run_; }
    RecordingQtPort& Port() { return port_; }
    DialogCloser& Closer() { return closer_; }
    const std::filesystem::path& Folder() const { return dir_; }
    // Pages go to a browser that opens nothing.
    void UseInertBrowser() {
        const std::filesystem::path browser = dir_ / "browser.sh";
        std::ofstream(browser) << "#!/bin/sh\nexit 0\n";
        std::filesystem::permissions(browser, std::filesystem::perms::owner_all);
        program_.session.settings.PrefBrowserType = "C";
        program_.session.settings.PrefCustomBrowser = zb::StoredPathFromUtf8(browser.string());
    }
    // The open pool becomes the one every command starts from.
    void KeepOpenPool() { pool_ = program_.session.pool; }

    // The pool as it was, with the node the item acts on selected.
    void Reset(std::string_view item) {
        // Each item starts with an empty copy buffer, the one custom site and
        // no verification window.
        if (QWidget* verify = Window().findChild<QWidget*>(QStringLiteral("Verify"))) {
            verify->close();
            QApplication::processEvents();
        }
        run_.State().BracketCopied = false;
        run_.State().CopyBuffer = {};
        run_.State().CopySourceName = "";
        program_.session.sites = sites_;
        program_.session.pool = pool_;
        zb::frmMain& w = Window();
        zb::SetHistoryMenus(program_.session.pool, &w);
        w.RefreshPoolDisplay();
        w.ShowPlayerCount();
        w.LoadPlayerTree();
        w.ClearBracketDisplay();
        std::string key = "P1";
        if (item.find("Site") != std::string_view::npos) key = zb::SiteNodeKey(1);
        if (item == "TreeMenu_Results_Print") key = "Results";
        QTreeWidgetItem* node = w.Tree().NodeByKey(QString::fromStdString(key));
        EXPECT_TRUE(node) << key;
        w.Tree().ClickFromCode(node);
        // Paste has something to paste once a bracket was copied.
        if (item == "TreeMenu_Paste") w.Action(QStringLiteral("TreeMenu_Copy"))->trigger();
        // The tree's menu shows the items of the node it was opened on.
        if (item.rfind("TreeMenu_", 0) == 0) {
            QTreeWidget* tree = w.PlayerTree();
            tree->scrollToItem(node);
            QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, tree->visualItemRect(node).center());
            QWidget* menu = QApplication::activePopupWidget();
            EXPECT_TRUE(menu) << "no tree menu";
            if (menu) menu->close();
        }
        program_.session.pool.PoolChanged = false;
        QApplication::processEvents();
        port_.boxes.clear();
        port_.titles.clear();
        closer_.shown.clear();
    }

    Fingerprint Print() {
        zb::frmMain& w = Window();
        const zb::Pool& p = program_.session.pool;
        const zb::MainWindowState& s = run_.State();
        return {p.Setup.TourneyName.Str(),
                w.CurrentView(),
                p.Players.PlayerCount,
                w.CurrentPlayer(),
                p.PoolChanged,
                w.ToolBar()->isVisible(),
                w.statusBar()->isVisible(),
                w.isVisible(),
                p.Setup.LockPlayers.Str() + p.Setup.LockDefaultPicks.Str() + p.Setup.LockResults.Str(),
                s.BracketCopied,
                s.CopySourceName.Str(),
                s.CopyBuffer,
                s.VerifyOpen,
                program_.session.sites.CustomSiteCount,
                WrittenAt(p.PoolPath)};
    }

    // Runs one item, times it and checks what the organiser would see.
    void Check(const std::string& name, const std::function<void()>& click) {
        SCOPED_TRACE(name);
        Reset(name);
        const Fingerprint before = Print();
        QElapsedTimer wall;
        wall.start();
        stalls_.Start();
        click();
        QApplication::processEvents();
        times.push_back({name, wall.elapsed(), stalls_.Stop(), Seen()});
        const std::vector<std::string>& boxes = port_.boxes;
        // No command is left to say that it is not there; each one shows or changes something.
        EXPECT_EQ(std::find(boxes.begin(), boxes.end(), std::string(kWalkNotAvailableText)), boxes.end());
        bool didSomething = !boxes.empty() || !closer_.shown.empty() || !(Print() == before);
        if (!didSomething && openedElsewhere) didSomething = openedElsewhere();
        EXPECT_TRUE(didSomething) << "the command did nothing";
        EXPECT_EQ(port_.Pointer(), zb::kPointerDefault);
        if (afterCommand) afterCommand(name);
        walked.insert(name);
    }

    // Whether a command that changed nothing in the window opened something
    // outside it (a page in the browser); asked only of such commands.
    std::function<bool()> openedElsewhere;
    // Called after each command with what it showed still in Port() and Closer().
    std::function<void(const std::string& name)> afterCommand;

    // Clicks every menu item, tree-menu item and tool-bar key, Exit last.
    void WalkEveryCommand() {
        zb::frmMain& w = Window();
        const std::vector<std::string> items = MenuAndTreeItemNames();
        for (const std::string& name : items) {
            if (name == "MNU_Exit") continue;  // last, below
            QAction* a = w.Action(QString::fromStdString(name));
            ASSERT_TRUE(a) << name;
            if (a->text().contains(QStringLiteral("(No longer used)"))) continue;  // says so itself
            // Items shown only for recent files and custom sites that are not there.
            if (name.find('(') != std::string::npos && !a->isVisible()) continue;
            Check(name, [&] {
                ASSERT_TRUE(a->isEnabled()) << name;
                a->trigger();
            });
        }
        for (const zb::ToolKeyRow& key : zb::ToolBarKeys()) {
            QAction* a = w.Action(QString::fromUtf8(key.key.data(), static_cast<int>(key.key.size())));
            ASSERT_TRUE(a);
            Check("key " + std::string(key.key), [&] { w.ToolBar()->actionTriggered(a); });
        }

        // Every item was clicked but the hidden members of item arrays and the
        // one that says it is no longer used; the custom site's item was there.
        for (const std::string& name : items) {
            if (name.find('(') == std::string::npos && name != "MNU_Exit" && name != "MNU_Game_Printer_Setup") {
                EXPECT_TRUE(walked.count(name)) << name;
            }
        }
        EXPECT_TRUE(walked.count("MNU_Web_Custom(1)"));

        Check("MNU_Exit", [&] { w.Action(QStringLiteral("MNU_Exit"))->trigger(); });
        EXPECT_FALSE(w.isVisible());
    }

    // The message commands showed before their work was built; no text of
    // the program holds it any more.
    static constexpr std::string_view kWalkNotAvailableText = "This command is not available yet.";

    std::set<std::string> walked;
    std::vector<CommandTime> times;
    std::vector<std::string> startup;

private:
    std::string Seen() const {
        std::string seen;
        for (const std::string& d : closer_.shown) seen += d + " ";
        for (const std::string& box : port_.boxes) seen += "\"" + box.substr(0, 40) + "\" ";
        return seen;
    }
    static std::filesystem::file_time_type WrittenAt(const std::string& path) {
        std::error_code ec;
        const auto t = std::filesystem::last_write_time(path, ec);
        return ec ? std::filesystem::file_time_type{} : t;
    }
    static void Prepare(const std::filesystem::path& dir) {
        std::filesystem::copy_file(ShippedData("TEMPLATE.DAT"), dir / "TEMPLATE.DAT");
        // An address the program refuses to open, so no browser starts.
        std::ofstream(dir / "WEBSITES.DAT") << "League Office            ftp://league.example/\n";
    }

    std::filesystem::path dir_;
    RecordingQtPort port_;
    zb::Program program_;
    zb::MainWindowRun run_;
    zb::Pool pool_;
    zb::CustomSites sites_;
    DialogCloser closer_;
    StallMeter stalls_;
};

}  // namespace zbtest
