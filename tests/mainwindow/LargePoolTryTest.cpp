// The program tried as a new user would, with a large pool, under a real X
// display: a pool file of ZB_TRYOUT_PLAYERS players opened through File >
// Open, a player deleted through the tree's menu with the question answered,
// then every command clicked. Prints how long each step kept the window
// busy; with ZB_SHOT_DIR set the screen is saved at each step, and with
// ZB_TRYOUT_PAUSE_MS the window stays up that long there. Skipped unless
// ZB_TRYOUT_PLAYERS is set.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "CommandHarness.h"
#include "model/ReportDefaults.h"
#include "reports/framework/ui/PrintIt.h"
#include "shell/ui/TaskDialog.h"
#include "support/FileDialogs.h"
#include "support/Tryout.h"

namespace zbtest {
namespace {

// Pages the program hands to the browser, caught before one starts.
class OpenedPages : public QObject {
    Q_OBJECT
public:
    OpenedPages() {
        for (const char* scheme : {"file", "http", "https"}) QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~OpenedPages() override {
        for (const char* scheme : {"file", "http", "https"}) QDesktopServices::unsetUrlHandler(scheme);
    }
    int count = 0;
public slots:
    void open(const QUrl&) { ++count; }
};

void Shot(const char* name) {
    TryoutPause();
    const char* dir = std::getenv("ZB_SHOT_DIR");
    if (!dir) return;
    QTest::qWait(300);
    QProcess::execute(QStringLiteral("import"), {"-window", "root", QString::fromLatin1(dir) + "/" + name + ".png"});
}

// Runs `click` and times it as the walk times a command.
CommandTime Timed(const std::string& name, const std::function<void()>& click, const std::function<bool()>& done) {
    StallMeter stalls;
    QElapsedTimer wall;
    wall.start();
    stalls.Start();
    click();
    while (!done() && wall.elapsed() < 60000) QTest::qWait(5);
    QApplication::processEvents();
    return {name, wall.elapsed(), stalls.Stop(), {}};
}

void PrintTable(std::vector<CommandTime> times) {
    std::sort(times.begin(), times.end(), [](const CommandTime& a, const CommandTime& b) { return a.wallMs > b.wallMs; });
    std::printf("%-36s %8s %8s  %s\n", "command", "wall ms", "stall ms", "seen");
    for (const CommandTime& t : times) {
        std::printf("%-36s %8lld %8lld  %s\n", t.name.c_str(), t.wallMs, t.stallMs, t.seen.c_str());
    }
}

TEST(LargePoolTry, OpenDeleteAndEveryCommand) {
    const char* count = std::getenv("ZB_TRYOUT_PLAYERS");
    if (!count) GTEST_SKIP() << "set ZB_TRYOUT_PLAYERS to a player count, under a real display";
    const int players = std::atoi(count);
    ASSERT_GE(players, 10);

    ProgramWalk walk(WalkPool(), true);
    zb::frmMain& w = walk.Window();
    zb::Pool& pool = walk.Program().session.pool;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Maximized as a window manager would (a bare X server has none).
    if (w.isMaximized()) w.setGeometry(w.screen()->availableGeometry());

    // The file, written by the program's own save.
    const zb::Pool start = pool;
    const std::filesystem::path file = walk.Folder() / "large.zb";
    pool = WalkPool(players);
    pool.PoolPath = file.string();
    pool.Setup.OutputFolder = (walk.Folder() / "pages").string();
    zb::ResetReportDefaults(pool.Report, pool.Setup);
    ASSERT_TRUE(walk.Run().Files().SavePoolFile(zb::SaveMode::Normal));
    pool = start;
    pool.PoolChanged = false;
    w.RefreshPoolDisplay();
    w.LoadPlayerTree();
    Shot("1-started");

    std::vector<CommandTime> steps;
    walk.Closer().answer = [&](QWidget* d) {
        if (auto* fd = qobject_cast<QFileDialog*>(d)) {
            TypeNameAndAccept(fd, file);
            return true;
        }
        return false;
    };
    steps.push_back(Timed(
        "open", [&] { w.Action(QStringLiteral("MNU_Game_Open"))->trigger(); },
        [&] {
            w.repaint();
            return pool.Players.PlayerCount == players;
        }));
    EXPECT_TRUE(walk.Port().boxes.empty()) << walk.Port().boxes.front();
    ASSERT_EQ(pool.Players.PlayerCount, players);
    EXPECT_EQ(w.Tree().PlayersRootNode()->childCount(), players);
    Shot("2-opened");

    // Player 5 of the tree: selected with a click, then Delete from its menu.
    walk.Program().session.settings.PrefDeletePlayerConfirmation = "Y";
    QTreeWidget* tree = w.PlayerTree();
    QTreeWidgetItem* node = w.Tree().PlayersRootNode()->child(4);
    const QString id = node->text(0);
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, tree->visualItemRect(node).center());
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    Shot("3-tree-menu");
    QAction* del = w.Action(QStringLiteral("TreeMenu_Players_Delete"));
    ASSERT_TRUE(del->isEnabled());
    std::string question;
    walk.Closer().answer = [&](QWidget* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        if (!box) return false;
        question = box->text().toStdString();
        box->button(QMessageBox::Yes)->click();
        return true;
    };
    steps.push_back(Timed(
        "delete", [&] { QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(del).center()); },
        [&] {
            w.repaint();
            return pool.Players.PlayerCount == players - 1;
        }));
    walk.Closer().answer = nullptr;
    EXPECT_NE(question.find("delete"), std::string::npos) << question;
    ASSERT_EQ(pool.Players.PlayerCount, players - 1);
    EXPECT_EQ(w.Tree().PlayersRootNode()->childCount(), players - 1);
    for (int i = 0; i < w.Tree().PlayersRootNode()->childCount(); i += 97) {
        EXPECT_NE(w.Tree().PlayersRootNode()->child(i)->text(0), id);
    }
    Shot("4-deleted");
    w.tvPlayerView_NodeClick(w.Tree().ResultsNode());
    Shot("5-results");
    PrintTable(steps);

    // Every command, with each report made as a web page and each long
    // task left to run to its end.
    walk.Program().session.settings.PrefDeletePlayerConfirmation = "N";
    walk.KeepOpenPool();
    OpenedPages pages;
    walk.Closer().answer = [](QWidget* d) {
        if (qobject_cast<zb::TaskDialog*>(d)) return true;
        if (auto* p = qobject_cast<zb::PrintIt*>(d)) {
            auto* web = p->findChild<QPushButton*>(QStringLiteral("BUT_Web"));
            if (!web || !web->isEnabled() || p->property("answered").toBool()) return false;
            p->setProperty("answered", true);
            QMetaObject::invokeMethod(web, "click", Qt::QueuedConnection);
            return true;
        }
        // The organiser's dialogs are taken with OK, once, so their work runs too.
        auto* ok = d->findChild<QPushButton*>(QStringLiteral("BUT_Ok"));
        if (ok && ok->isEnabled() && !d->property("answered").toBool()) {
            d->setProperty("answered", true);
            QMetaObject::invokeMethod(ok, "click", Qt::QueuedConnection);
            return true;
        }
        return false;
    };
    walk.WalkEveryCommand();
    PrintTable(walk.times);
    std::printf("pages opened: %d\n", pages.count);
    std::uintmax_t bytes = 0;
    int files = 0;
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(walk.Folder() / "pages", ec)) {
        ++files;
        bytes += f.file_size();
    }
    std::printf("pages written: %d files, %ju bytes\n", files, bytes);
}

}  // namespace
}  // namespace zbtest

#include "LargePoolTryTest.moc"
