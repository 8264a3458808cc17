// Every menu item, tree-menu item and tool-bar key of the running program,
// clicked as the organiser clicks it: each one does its work (a dialog, a
// message of its own, a change on screen or in the pool) or shows the one
// "not available yet" message, and never asks for anything first. Dialogs
// that open are recorded and closed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidgetItem>
#include <array>
#include <filesystem>
#include <fstream>
#include <set>

#include "CommandHarness.h"
#include "mainwindow/frame/MenuTable.h"
#include "mainwindow/frame/ui/MainWindowRun.h"
#include "mainwindow/players/PlayerRules.h"
#include "shell/CommandSeam.h"
#include "shell/ui/Program.h"

namespace zbtest {
namespace {

// The program's message boxes, recorded instead of shown.
class RecordingQtPort : public zb::QtMessagePort {
public:
    void ShowBox(zb::MessageIcon, std::string_view, std::string_view text) override { boxes.emplace_back(text); }
    int Ask(zb::MessageIcon, std::string_view, std::string_view text, bool withCancel) override {
        boxes.emplace_back(text);
        return withCancel ? zb::kAnswerCancel : zb::kAnswerNo;
    }
    void Beep() override {}
    std::vector<std::string> boxes;
};

// Closes every modal dialog as soon as it shows, remembering its class.
class DialogCloser : public QObject {
public:
    DialogCloser() {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                shown.emplace_back(w->metaObject()->className());
                if (auto* d = qobject_cast<QDialog*>(w)) {
                    d->reject();
                } else {
                    w->close();
                }
            }
        });
        timer_.start();
    }
    std::vector<std::string> shown;

private:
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
    bool operator==(const Fingerprint&) const = default;
};

class ProgramWalk {
public:
    ProgramWalk()
        : dir_(MakeTempDir("walk")),
          program_((Prepare(dir_), dir_), port_, dir_ / "settings.ini", dir_ / "key"),
          run_(program_, nullptr) {
        zb::RunStartupSteps(program_.session, program_.SettingsServicesOf(), run_);
        program_.session.settings.PrefDeletePlayerConfirmation = "N";
        // Every report's checks pass: players with an address, short names,
        // the regional finals played and no champion yet, a history file.
        pool_ = MakePool(64);
        for (auto& s : pool_.Pairings.TeamShortName) s = "ABC";
        AddFullPlayer(pool_, "Smith,Ann");
        AddFullPlayer(pool_, "Jones,Bob");
        pool_.Setup.RouteUsing = 3;
        pool_.Players.PlayerInfo3Values[1] = "ann@example.org";
        pool_.Players.PlayerRouteMailFlags[1] = "Y";
        PlayUpperTeams(pool_, kResults, 0, 4);
        pool_.Pairings.Result[60] = 0;
        pool_.Pairings.Result[61] = 1;
        pool_.Pairings.Result[62] = 2;
        pool_.Setup.TourneyName = "Walk Pool";
        pool_.Template.HistoryFile = "history.dat";
        sites_ = program_.session.sites;
    }

    zb::frmMain& Window() { return run_.Window(); }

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
        program_.session.pool.PoolChanged = false;
        port_.boxes.clear();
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
                program_.session.sites.CustomSiteCount};
    }

    // Runs one item and checks what the organiser would see.
    void Check(const std::string& name, const std::function<void()>& click) {
        SCOPED_TRACE(name);
        Reset(name);
        const Fingerprint before = Print();
        click();
        QApplication::processEvents();
        const std::vector<std::string>& boxes = port_.boxes;
        const bool notAvailable =
            std::find(boxes.begin(), boxes.end(), std::string(zb::kNotAvailableText)) != boxes.end();
        if (notAvailable) {
            // The one message, and nothing asked or changed before it.
            EXPECT_EQ(boxes.size(), 1u);
            EXPECT_TRUE(closer_.shown.empty());
            EXPECT_EQ(Print(), before);
        } else {
            EXPECT_TRUE(!boxes.empty() || !closer_.shown.empty() || !(Print() == before))
                << "the command did nothing";
        }
        EXPECT_EQ(port_.Pointer(), zb::kPointerDefault);
        walked.insert(name);
    }

    std::set<std::string> walked;

private:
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
};

TEST(CommandSeams, EveryMenuItemAndKeyWorksOrSaysItIsNotAvailable) {
    ProgramWalk walk;
    zb::frmMain& w = walk.Window();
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

    for (const std::string& name : items) {
        if (name == "MNU_Exit") continue;  // last, below
        QAction* a = w.Action(QString::fromStdString(name));
        ASSERT_TRUE(a) << name;
        if (a->text().contains(QStringLiteral("(No longer used)"))) continue;  // says so itself
        // Items shown only for recent files and custom sites that are not there.
        if (name.find('(') != std::string::npos && !a->isVisible()) continue;
        walk.Check(name, [&] {
            ASSERT_TRUE(a->isEnabled()) << name;
            a->trigger();
        });
    }
    for (const zb::ToolKeyRow& key : zb::ToolBarKeys()) {
        QAction* a = w.Action(QString::fromUtf8(key.key.data(), static_cast<int>(key.key.size())));
        ASSERT_TRUE(a);
        walk.Check("key " + std::string(key.key), [&] { w.ToolBar()->actionTriggered(a); });
    }

    // Every item was clicked but the hidden members of item arrays and the
    // one that says it is no longer used; the custom site's item was there.
    for (const std::string& name : items) {
        if (name.find('(') == std::string::npos && name != "MNU_Exit" && name != "MNU_Game_Printer_Setup") {
            EXPECT_TRUE(walk.walked.count(name)) << name;
        }
    }
    EXPECT_TRUE(walk.walked.count("MNU_Web_Custom(1)"));

    walk.Check("MNU_Exit", [&] { w.Action(QStringLiteral("MNU_Exit"))->trigger(); });
    EXPECT_FALSE(w.isVisible());
}

}  // namespace
}  // namespace zbtest
