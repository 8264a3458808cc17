// The Internet Status window runs a transfer off the window's thread: its
// Cancel button stops a reply under way, a refused FTP step shows the
// server's answer in the Extended Error Message window, and (as a try, with
// ZB_TRYOUT_TRANSFER set) the event loop keeps turning during a 10 MB upload.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "../TransferFixture.h"
#include "model/Records.h"
#include "remote/FtpUpload.h"
#include "remote/ui/frmInet.h"
#include "support/StallMeter.h"

namespace zbtest {
namespace {

// Acts on the modal window of class `name` once it shows.
void WhenWindowShows(const char* name, std::function<bool(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, name, act = std::move(act)] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->objectName() == QLatin1String(name) && act(w)) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

struct WindowRig : TransferRig {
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
        if (status->text() != QLatin1String("Retrieving...")) return false;
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
        statusAfterCancel = status->text();
        EXPECT_FALSE(w->findChild<QPushButton*>(QStringLiteral("Cancel"))->isEnabled());
        return true;
    });
    zb::InternetRequest r;
    r.Mode = 3;
    r.Caption = "Downloading";
    r.RemotePath = "/download/big.dat";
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
    setup.FtpPassword = "not the password";
    setup.FtpTransferMode = "A";
    const std::string file = rig.File("a.htm", "<html></html>");
    QString shown;
    WhenWindowShows("frmInetError", [&](QWidget* w) {
        shown = w->findChild<QPlainTextEdit*>(QStringLiteral("txtInetError"))->toPlainText();
        EXPECT_TRUE(w->findChild<QPlainTextEdit*>(QStringLiteral("txtInetError"))->isReadOnly());
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Close")), Qt::LeftButton);
        return true;
    });
    EXPECT_FALSE(zb::FtpUploadLocal(setup, file, "Uploading", "", rig.services, rig.messages, rig.folder));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("530"))) << shown.toStdString();
    ASSERT_EQ(rig.port.boxes.size(), 1u);
    EXPECT_EQ(rig.port.boxes[0].text.rfind("Error: 67\r\n\r\n", 0), 0u);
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
        const std::string file = rig.File(std::string("ten-") + mode + ".bin", BinaryBytes(10 << 20, 4));
        QWidget window;
        window.resize(400, 300);
        window.show();
        StallMeter stalls;
        stalls.Start();
        EXPECT_TRUE(zb::FtpUploadLocal(setup, file, "Uploading", "", rig.services, rig.messages, rig.folder));
        const qint64 longest = stalls.Stop();
        std::printf("10 MB upload (%s): event loop stalled at most %lld ms\n", mode, longest);
        EXPECT_LE(longest, 100);
    }
}

}  // namespace
}  // namespace zbtest
