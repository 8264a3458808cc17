// The Internet Status window runs a transfer off the window's thread: its
// Cancel button stops a reply under way, a refused FTP step shows the
// server's answer in the Extended Error Message window, and (as a try, with
// ZB_TRYOUT_TRANSFER set) the event loop keeps turning during a 10 MB upload.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QObject>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "../TransferFixture.h"
#include "model/Records.h"
#include "remote/FtpUpload.h"
#include "model/Pool.h"
#include "remote/ui/frmFTP.h"
#include "remote/ui/frmInet.h"
#include "remote/ui/frmWebSite.h"
#include "support/StallMeter.h"

namespace zbtest {
namespace {

// Acts on the modal window of class `name` once it shows.
void WhenWindowShows(const char* name, std::function<bool(QWidget*)> act) {
    // The window opens later, inside a call that blocks the test, so a timer set up beforehand has
    // to find it. The timer has no parent and lives until act returns true. Whatever act captures
    // by reference must live as long.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, name, act = std::move(act)] {
        QWidget* w = QApplication::activeModalWidget();
        // The name is compared with the window's object name. act runs only on a match, and by
        // returning false it asks to be called again at the next tick, 5 ms later.
        if (w && w->objectName() == QLatin1String(name) && act(w)) {
            timer->stop();
            // The timer is inside its own signal here, so it is deleted later from the event loop
            // and not on the spot.
            timer->deleteLater();
        }
    });
    timer->start();
}

struct WindowRig : TransferRig {
    // messages is declared before windows and so is ready when windows takes it. Setting
    // statusWindow makes transfers run through this rig show the real status window.
    WindowRig() : windows([] { return nullptr; }, messages) { services.statusWindow = &windows; }
    FakeMessagePort port;
    zb::Messages messages{port};
    zb::QtInternetWindows windows;
};

TEST(InternetStatusWindow, CancelStopsAReplyUnderWay) {
    WindowRig rig;
    HttpPeer peer;
    rig.services.maker.WebHost = peer.Address();
    peer.Script({{200, BinaryBytes(400000), {}, "auto", 0, 30, 2048}});
    QString statusAfterCancel;
    WhenWindowShows("frmInet", [&](QWidget* w) {
        auto* status = w->findChild<QLabel*>(QStringLiteral("InetStatus"));
        // Waiting for this text makes sure the reply is already being received, so the cancel does
        // not land during the connection.
        if (status->text() != QLatin1String("Retrieving...")) return false;
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
        // Read straight after the click: the new text and the disabled button must appear at once,
        // before the transfer has really ended.
        statusAfterCancel = status->text();
        EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("Cancel"))->isEnabled());
        return true;
    });
    zb::InternetRequest r;
    r.Mode = 3;
    r.Caption = "Downloading";
    r.RemotePath = "/download/big.dat";
    // Exec returns only when the transfer is over, and a cancelled one gives code 9997. The user
    // asked for it, so no message box follows and the pointer is back to normal.
    EXPECT_EQ(rig.Exec(r), "<ZBRC=9997>");
    EXPECT_EQ(statusAfterCancel, "Cancelling...please wait.");
    EXPECT_TRUE(rig.port.boxes.empty());
    EXPECT_EQ(rig.port.Pointer(), zb::kPointerDefault);
}

TEST(InternetStatusWindow, ARefusedStepShowsTheServersAnswer) {
    WindowRig rig;
    FtpPeer ftp;
    zb::SetupRecord setup;
    setup.FtpHost = ftp.Address();
    setup.FtpUser = ftp.User();
    // The user name is right and the password wrong, so the server refuses at login, before any
    // file is sent.
    setup.FtpPassword = "not the password";
    setup.FtpTransferMode = "A";
    const std::string file = rig.File("a.htm", "<html></html>");
    QString shown;
    WhenWindowShows("frmInetError", [&](QWidget* w) {
        // The text is copied out before Close is clicked, because the window may be gone by the
        // time the upload returns.
        shown = w->findChild<QPlainTextEdit*>(QStringLiteral("txtInetError"))->toPlainText();
        EXPECT_TRUE(w->findChild<QPlainTextEdit*>(QStringLiteral("txtInetError"))->isReadOnly());
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Close")), Qt::LeftButton);
        return true;
    });
    EXPECT_FALSE(zb::FtpUploadLocal(setup, FilesMatching(file), "Uploading", {}, rig.services, rig.messages, rig.folder));
    // 530 is the FTP reply code for a login that was not accepted. The window must show the
    // server's own line, code included.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("530"))) << shown.toStdString();
    ASSERT_EQ(rig.port.boxes.size(), 1u);
    // rfind with position 0 can match only at the start, so this checks that the text begins with
    // error 67 and leaves the rest open.
    EXPECT_EQ(rig.port.boxes[0].text.rfind("Error: 67\r\n\r\n", 0), 0u);
}

TEST(InternetStatusWindow, AFileNameInTheStatusShowsAsTheFileSystemWritesIt) {
    FakeMessagePort port;
    zb::Messages messages(port);
    zb::frmInet window(nullptr, messages, nullptr);
    // The two bytes c3 ab are one letter in UTF-8. Read as Latin-1 they would appear as two
    // characters, and the comparison below would fail.
    window.ShowStatus("Uploading zo\xc3\xab page.htm", "Overall Progress (Uploading file 1 of 1)");
    // Lets updates waiting in the event loop reach the label before it is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("InetStatus"))->text(),
              QString::fromUtf8("Uploading zo\xc3\xab page.htm"));
}

TEST(InternetStatusWindow, TryTheEventLoopKeepsTurningDuringATenMegabyteUpload) {
    if (!std::getenv("ZB_TRYOUT_TRANSFER")) GTEST_SKIP() << "set ZB_TRYOUT_TRANSFER to run the upload try";
    WindowRig rig;
    FtpPeer ftp;
    zb::SetupRecord setup;
    setup.FtpHost = ftp.Address();
    setup.FtpUser = ftp.User();
    setup.FtpPassword = ftp.Password();
    for (const char* mode : {"A", "C"}) {
        setup.FtpTransferMode = mode;
        setup.FtpChunkSize = 4096;
        // 10 << 20 is 10,485,760 bytes. The mode is part of the name, so each pass uploads a file
        // of its own.
        const std::string file = rig.File(std::string("ten-") + mode + ".bin", BinaryBytes(10 << 20, 4));
        QWidget window;
        window.resize(400, 300);
        window.show();
        StallMeter stalls;
        // The meter runs only around the upload, so making the file and showing the window do not
        // count towards the longest stall.
        stalls.Start();
        EXPECT_TRUE(zb::FtpUploadLocal(setup, FilesMatching(file), "Uploading", {}, rig.services, rig.messages, rig.folder));
        const qint64 longest = stalls.Stop();
        std::printf("10 MB upload (%s): event loop stalled at most %lld ms\n", mode, longest);
        // A transfer that blocked the window's thread would show up here as one long stall; 100 ms
        // is the most allowed.
        EXPECT_LE(longest, 100);
    }
}

// As a user would see them under a real display: the FTP Manager, the Build
// Web Site dialog and the status window during an upload, saved as pictures
// in ZB_SHOT_DIR.
TEST(InternetStatusWindow, TryTheWindowsAsAUserSeesThem) {
    const char* dir = std::getenv("ZB_SHOT_DIR");
    if (!dir) GTEST_SKIP() << "set ZB_SHOT_DIR, under a real display";
    const QString folder = QString::fromLocal8Bit(dir) + "/";
    WindowRig rig;
    zb::Pool pool;
    pool.Setup.FtpHost = "ftp.example.org";
    pool.Setup.FtpUser = "organiser";
    pool.Setup.FtpPassword = "secret";
    pool.Setup.FtpTransferMode = "C";
    pool.Setup.FtpChunkSize = 4096;
    pool.Setup.FtpLaunchAfterUpload = "N";
    pool.Setup.FtpReportUrl = "http://example.org/pool";
    pool.Setup.WebSitePageUsage = 75;
    {
        // The inner block ends the two dialogs before the upload starts, and frees the name ftp
        // for the server below.
        zb::frmFTP ftp(pool, rig.messages, {});
        ftp.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ftp));
        // An exposed window may not have painted everything yet, so a short wait comes before the
        // picture is taken.
        QTest::qWait(200);
        ftp.grab().save(folder + "ftp-manager.png");
        zb::frmWebSite site(pool, rig.messages, {});
        site.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&site));
        QTest::qWait(200);
        site.grab().save(folder + "build-web-site.png");
    }
    FtpPeer ftp;
    zb::SetupRecord setup;
    setup.FtpHost = ftp.Address();
    setup.FtpUser = ftp.User();
    setup.FtpPassword = ftp.Password();
    setup.FtpTransferMode = "C";
    setup.FtpChunkSize = 1024;
    // Two files of 3,145,728 bytes each, sent with a chunk size of 1024, give the status window
    // time to be caught partway.
    rig.File("many/a.htm", BinaryBytes(3 << 20, 1));
    rig.File("many/b.pdf", BinaryBytes(3 << 20, 2));
    bool shot = false;
    WhenWindowShows("frmInet", [&](QWidget* w) {
        auto* bar = w->findChild<QProgressBar*>(QStringLiteral("InetOverall"));
        // At 0 the picture would show an empty bar, so the callback waits for the overall progress
        // to move.
        if (bar->value() <= 0) return false;
        w->grab().save(folder + "internet-status.png");
        shot = true;
        return true;
    });
    // The pattern covers both files in the folder, so the overall bar spans more than one file.
    EXPECT_TRUE(zb::FtpUploadLocal(setup, FilesMatching((rig.folder / "many" / "*").string()), "Uploading Web Site", {}, rig.services,
                                   rig.messages, rig.folder));
    // The upload can succeed without the callback ever seeing progress; this makes a picture that
    // was not taken a failure.
    EXPECT_TRUE(shot);
}

}  // namespace
}  // namespace zbtest
