// The running program as an organiser deploys by network and by disk: the
// Remote menu's Deploy via Network switched on for a folder as the share, a
// player's pick file taken in, and Deploy via Disk into another folder.
// With ZB_TOUR_SHOTS set and a display, each step leaves a screenshot.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>

#include "mainwindow/frame/ui/frmMain.h"
#include "remote/NetworkFixtures.h"
#include "setup/ModalDriver.h"
#include "support/RunningProgram.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;

// Runs `act` on the next modal window named `name` once it is up.
void NetTourWhenModal(const char* name, std::function<void(QDialog*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, name, act] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (w == nullptr || !w->isVisible()) return;
        if (w->objectName() != QLatin1String(name) && !w->inherits(name)) return;
        timer->stop();
        timer->deleteLater();
        act(w);
    });
    timer->start();
}

TEST(NetworkTour, SwitchOnTakeInAPickFileAndDeployByDisk) {
    RunningProgram r([](const fs::path& dir) { NetMakeKit(dir); });
    zb::frmMain& window = r.Window();
    const fs::path work = MakeTempDir("nettour");
    const fs::path share = work / "share";
    fs::create_directory(share);
    r.pool = NetPool();
    r.pool.PoolPath = work / "office.zb";
    NetWriteSavedPool(work / "office.zb");
    window.RefreshPoolDisplay();
    window.LoadPlayerTree();

    NetTourWhenModal("Network", [&](QDialog* d) {
        Shot("net-01-off.png");
        NetTourWhenModal("Browser", [&](QDialog* b) {
            Child<QLineEdit>(b, "PathName")->setText(QString::fromStdString(share.string()));
            Shot("net-02-folder.png");
            Child<QPushButton>(b, "BUT_Ok")->click();
        });
        Child<QCheckBox>(d, "UseNetworker")->click();
        auto* start = d->findChild<QTimer*>(QStringLiteral("StartNetwork"));
        ASSERT_TRUE(start);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !start->isActive(); }));
        // A player's entry arrives while the dialog is open.
        NetWriteFile(share / "PICK7f3a.zbp", NetPickBytes({}));
        Child<QPushButton>(d, "BUT_Refresh")->click();
        Child<QPushButton>(d, "BUT_All")->click();
        Shot("net-03-list.png");
        Child<QPushButton>(d, "BUT_Process")->click();
        auto* list = Child<QListWidget>(d, "NetworkList");
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text().mid(21, 8), "Complete");
        Shot("net-04-processed.png");
        Child<QPushButton>(d, "BUT_Close")->click();
    });
    window.Action(QStringLiteral("MNU_DeployNetworker"))->trigger();

    EXPECT_EQ(r.pool.Setup.NetworkDeploy.Str(), "Y");
    EXPECT_EQ(zbtest::BytesOf(r.pool.Setup.NetworkFolder.Path()), share.string() + "/");
    for (const char* name : {"network.dat", "zbremote.exe", "zbrun.so"}) EXPECT_TRUE(fs::exists(share / name)) << name;
    EXPECT_EQ(r.pool.Players.PlayerCount, 1);
    EXPECT_EQ(NetReadFile(share / "PICK7f3a.zbp")[55], 'C');
    EXPECT_TRUE(r.pool.PoolChanged);
    Shot("net-05-main-window.png");

    // Deploy via Disk into a folder of its own.
    const fs::path disk = work / "disk";
    fs::create_directory(disk);
    NetTourWhenModal("QFileDialog", [&](QDialog* d) {
        auto* chooser = qobject_cast<QFileDialog*>(d);
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->windowTitle(), "Select the destination for the Pick Disk files:");
        // A folder chooser accepted with nothing selected returns its current folder.
        chooser->setDirectory(QString::fromStdString(disk.string()));
        d->accept();  // through QDialog, where accept is public
    });
    window.Action(QStringLiteral("MNU_DeployPickDisk"))->trigger();
    EXPECT_TRUE(fs::exists(disk / "tourney.dat"));
    EXPECT_EQ(NetReadFile(disk / "zbrsetup.exe"), "installer");
}

}  // namespace
}  // namespace zbtest
