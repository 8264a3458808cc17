// The program tried as a new user would, with a large pool, under a real X
// display: a pool file of ZB_TRYOUT_PLAYERS players opened through File >
// Open, a player deleted through the tree's menu with the question answered
// after a reader's pause, then every command clicked with its dialogs
// answered. Prints, per command, the longest time the window stood still,
// whether a progress display was drawn and the time until the window was
// free again; a command that keeps the window still over half a second with
// nothing drawn fails the try.
// With ZB_SHOT_DIR set the screen is saved at each step, with
// ZB_TRYOUT_PAUSE_MS the window stays up that long there, and
// ZB_TRYOUT_COMMANDS (names separated by commas) limits the commands
// clicked. Skipped unless ZB_TRYOUT_PLAYERS is set.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMetaObject>
#include <QObject>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "CommandTry.h"
#include "model/ReportDefaults.h"
#include "reports/framework/ui/PrintIt.h"
#include "shell/ui/TaskDialog.h"
#include "support/FakeXdgEmail.h"
#include "support/FileDialogs.h"
#include "support/LocalPeers.h"
#include "support/Tryout.h"

namespace zbtest {
namespace {

// Pages the program hands to the browser, caught before one starts.
class OpenedPages : public QObject {
    Q_OBJECT
public:
    // `shown`: where a page the browser would show is noted as a window opened.
    explicit OpenedPages(std::vector<std::string>* shown = nullptr) : shown_(shown) {
        for (const char* scheme : {"file", "http", "https"}) QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~OpenedPages() override {
        for (const char* scheme : {"file", "http", "https"}) QDesktopServices::unsetUrlHandler(scheme);
    }
    int count = 0;
public slots:
    void open(const QUrl& url) {
        ++count;
        if (shown_) shown_->push_back("browser " + url.fileName().toStdString());
    }

private:
    std::vector<std::string>* shown_;
};

// When a window last finished drawing itself: the repaint of everything
// changed in it, and the copy to the display server, is one event to the
// window, handled here so that its end can be noted.
class DrawnClock : public QObject {
public:
    DrawnClock(QWidget* window, const QElapsedTimer& clock) : window_(window), clock_(clock) {
        window_->installEventFilter(this);
    }
    ~DrawnClock() override { window_->removeEventFilter(this); }
    // In the clock's milliseconds; -1 before the window drew.
    qint64 DrawnAt() const { return drawnAt_; }
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object != window_ || event->type() != QEvent::UpdateRequest) return false;
        static_cast<QObject*>(window_)->event(event);
        drawnAt_ = clock_.elapsed();
        return true;
    }

private:
    QWidget* window_;
    const QElapsedTimer& clock_;
    qint64 drawnAt_ = -1;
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
    // Maximized and made active as a window manager would (a bare X server
    // has none).
    if (w.isMaximized()) w.setGeometry(w.screen()->availableGeometry());
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));

    // The file, written by the program's own save.
    const zb::Pool start = pool;
    const std::filesystem::path file = walk.Folder() / "large.zb";
    pool = WalkPool(players);
    pool.PoolPath = file;
    pool.Setup.OutputFolder = zb::StoredFromPath((walk.Folder() / "pages"));
    zb::ResetReportDefaults(pool.Report, pool.Setup);
    ASSERT_TRUE(walk.Run().Files().SavePoolFile(zb::SaveMode::Normal));
    pool = start;
    pool.PoolChanged = false;
    w.RefreshPoolDisplay();
    w.LoadPlayerTree();
    // The window takes its size from the display and draws it before the
    // open is timed, as it has long before a user clicks File > Open.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !w.isMaximized() || w.geometry().size() == w.screen()->availableGeometry().size(); }, 2000));
    QTest::qWait(100);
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
    // The bracket that the click showed, and the menu, are drawn before the
    // delete is timed, as they are before a user picks Delete.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::qWait(100);
    Shot("3-tree-menu");
    QAction* del = w.Action(QStringLiteral("TreeMenu_Players_Delete"));
    ASSERT_TRUE(del->isEnabled());
    // The question is answered as a user would, after reading it: the
    // window stands still twice, from the click until the question is drawn
    // and from Yes until the tree and the bracket are drawn without the
    // player, and each stretch is timed on its own. After the drawing, the
    // window still answers what the display server sent meanwhile (the
    // pointer entering it as the question went away): "settled" is when
    // that is done too.
    std::string question;
    StallMeter stalls;
    QElapsedTimer clock;
    qint64 shownAt = -1, yesAt = -1, askedStall = 0;
    walk.Closer().answer = [&](QWidget* d) {
        auto* box = qobject_cast<QMessageBox*>(d);
        if (!box) return false;
        if (shownAt < 0) {
            box->repaint();
            shownAt = clock.elapsed();
            askedStall = stalls.Stop();
            question = box->text().toStdString();
        } else if (yesAt < 0 && clock.elapsed() - shownAt >= 100) {
            stalls.Start();
            yesAt = clock.elapsed();
            box->button(QMessageBox::Yes)->click();
        }
        return true;
    };
    clock.start();
    stalls.Start();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(del).center());
    DrawnClock drawn(&w, clock);
    while (pool.Players.PlayerCount != players - 1 && clock.elapsed() < 60000) QTest::qWait(5);
    // What the delete changed is drawn once the posted updates are handled.
    QApplication::processEvents();
    const qint64 settledAt = clock.elapsed();
    const qint64 drawnAt = drawn.DrawnAt();
    const qint64 deleteStall = stalls.Stop();
    ASSERT_GE(shownAt, 0);
    ASSERT_GE(yesAt, shownAt);
    ASSERT_GE(drawnAt, yesAt);
    steps.push_back({"delete: click to question drawn", shownAt, askedStall, {}});
    steps.push_back({"delete: Yes to window drawn", drawnAt - yesAt, deleteStall, {}});
    steps.push_back({"delete: Yes to window settled", settledAt - yesAt, deleteStall, {}});
    steps.push_back({"delete: both, reading left out", shownAt + drawnAt - yesAt, std::max(askedStall, deleteStall),
                     {}});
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
    // task left to run to its end; mail goes to a stand-in xdg-email,
    // uploads to a local FTP server, pages to the browser's stand-in, and
    // the help pages and the remote kit are in the program folder.
    walk.Program().session.settings.PrefDeletePlayerConfirmation = "N";
    FakeXdgEmail mail;
    FtpPeer ftp;
    zb::SetupRecord& setup = pool.Setup;
    setup.FtpHost = ftp.Address();
    setup.FtpUser = ftp.User();
    setup.FtpPassword = ftp.Password();
    setup.FtpChunkSize = 4096;
    std::filesystem::copy(ShippedData("help"), walk.Folder() / "help", std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(walk.Folder() / "remote");
    for (const char* name : {"manifest.txt", "zbremote.exe", "ZBRSetup.EXE"}) {
        std::ofstream(walk.Folder() / "remote" / name) << (std::string(name) == "manifest.txt" ? "zbremote.exe\n" : name);
    }
    walk.KeepOpenPool();
    OpenedPages pages(&walk.Closer().shown);
    walk.Closer().answer = [](QWidget* d) {
        if (qobject_cast<zb::TaskDialog*>(d)) return true;
        if (qobject_cast<QFileDialog*>(d)) return false;
        if (auto* p = qobject_cast<zb::PrintIt*>(d)) {
            auto* web = p->findChild<QPushButton*>(QStringLiteral("BUT_Web"));
            if (!web || !web->isEnabled() || p->property("answered").toBool()) return false;
            p->setProperty("answered", true);
            QMetaObject::invokeMethod(web, "click", Qt::QueuedConnection);
            return true;
        }
        // The organiser's dialogs are taken with the button that does their
        // work, once; what they ask next is closed.
        for (const char* name : {"BUT_Ok", "butOk", "But_Ok", "BUT_Build"}) {
            auto* ok = d->findChild<QPushButton*>(QLatin1String(name));
            if (ok && ok->isEnabled() && ok->isVisible() && !d->property("answered").toBool()) {
                d->setProperty("answered", true);
                QMetaObject::invokeMethod(ok, "click", Qt::QueuedConnection);
                return true;
            }
        }
        return false;
    };
    CommandTry commands(walk);
    QElapsedTimer all;
    all.start();
    commands.WalkEveryCommand();
    commands.PrintTable();
    std::printf("walk: %lld ms\n", all.elapsed());
    std::printf("pages opened: %d, mails: %zu, FTP logins: %d\n", pages.count, mail.Calls().size(), ftp.Logins());
    std::uintmax_t bytes = 0;
    int files = 0;
    std::error_code ec;
    for (const auto& f : std::filesystem::recursive_directory_iterator(walk.Folder() / "pages", ec)) {
        if (!f.is_regular_file(ec)) continue;
        ++files;
        bytes += f.file_size(ec);
    }
    std::printf("pages written: %d files, %ju bytes\n", files, bytes);
    for (const std::string& fault : commands.Faults()) ADD_FAILURE() << "still without progress: " << fault;
}

}  // namespace
}  // namespace zbtest

#include "LargePoolTryTest.moc"
