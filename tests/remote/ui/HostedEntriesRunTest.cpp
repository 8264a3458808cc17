// Remote > Load Web Picks > the maker's site in the running program against a
// local stand-in for the maker's server: the account's status, the entries
// downloaded into the chosen data file and imported into the pool.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "../WebPickFixtures.h"
#include "mainwindow/frame/ui/frmMain.h"
#include "remote/MakerServer.h"
#include "remote/ui/HostedEntriesWindow.h"
#include "remote/ui/WebIn.h"
#include "setup/ModalDriver.h"
#include "support/FileDialogs.h"
#include "support/HostedService.h"
#include "support/LocalPeers.h"
#include "support/RunningProgram.h"

namespace zbtest {
namespace {

// Clicks later, from the event loop, and marks the window busy until the
// click has returned, so a nested window's loop does not click it again.
void HostedRunClickLater(QWidget* w, const char* button) {
    // The mark is set before the click is posted, so a driver tick that falls in between already
    // sees it.
    w->setProperty("busy", true);
    // The click may close and destroy the window. The QPointer then turns null and the mark is not
    // written to a dead object.
    QPointer<QWidget> guard(w);
    auto* b = w->findChild<QPushButton*>(QLatin1String(button));
    // A zero timer lets the driver's handler return before the click opens a nested modal loop.
    // With w as the context object, the posted click is dropped if the window is destroyed first.
    QTimer::singleShot(0, w, [guard, b] {
        b->click();
        if (guard) guard->setProperty("busy", false);
    });
}

TEST(HostedEntriesRun, StatusThenDownloadImportsTheEntries) {
    RunningProgram r;
    zb::frmMain& window = r.Window();
    zb::Pool& pool = r.pool;
    HttpPeer peer;
    UseHostedService(r, peer);
    // The header and three entry lines form the body of the download. The same string is later
    // compared with the saved file, and its three ids with the players in the pool.
    std::string data = zb::WriteWebPickHeader(webpicktest::HeaderFor(64));
    for (const char* id : {"Ann", "Bob", "Cy"}) data += zb::WriteWebEntryLine(webpicktest::UpperEntry(id));
    // The fields are the entry count 3, the last entry's date, 3 used and 497 remaining; <ZBRC=0>
    // at the end reports success.
    peer.Route("Action=CheckStatus", {200, "3^{^{Mar 14, 2002^{^{3^{^{497^^^^<ZBRC=0>"});
    peer.Route("Action=DownloadEntries", {200, data + "<ZBRC=0>"});
    const auto folder = MakeTempDir("hostedrun");

    std::vector<std::string> boxes;
    QTimer driver;
    // Each tick acts on whichever modal window is on top, so one handler serves the whole chain:
    // service window, save dialog, question, import window and warning.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (w == nullptr || !w->isVisible() || w->property("busy").toBool()) return;
        // A property never set reads as 0, so a newly opened window starts at step 0 without any
        // setup.
        const int step = w->property("step").toInt();
        if (w->objectName() == QLatin1String("HostedEntriesWindow")) {
            if (step == 0) {
                w->findChild<QLineEdit*>(QStringLiteral("TXT_Password"))->setText("pw1234");
                HostedRunClickLater(w, "cmdCheckStatus");
            } else if (step == 1) {
                // The status reply may not be in yet. Returning here leaves the step at 1, so the
                // next tick looks again, and the download is asked for only once the count shows
                // 3.
                if (w->findChild<QLabel*>(QStringLiteral("LAB_Count"))->text() != "3") return;
                Shot("hosted-01-status.png");
                HostedRunClickLater(w, "cmdDownload");
            } else {
                return;
            }
            // The step moves on as soon as the click is posted, while the busy mark holds off
            // further ticks until that click has returned.
            w->setProperty("step", step + 1);
        } else if (auto* fd = qobject_cast<QFileDialog*>(w)) {
            EXPECT_EQ(fd->windowTitle(), "Save Entries As");
            TypeNameAndAccept(fd, folder / "entries.zbw");
        } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
            boxes.push_back(box->text().toStdString());
            // Yes is pressed where the box offers it, which leads on to the import. A box without
            // it is accepted so that it cannot hold up the run, and its text stays recorded for
            // the count below.
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) yes->click();
            else box->accept();
        } else if (w->objectName() == QLatin1String("WebIn")) {
            if (step > 2) return;
            // Three visits in order: analyse, import, then leave by But_Cancel, whose spelling
            // differs in case from the other two. findChild matches names exactly.
            HostedRunClickLater(w, step == 0 ? "BUT_Analyze" : step == 1 ? "BUT_Import" : "But_Cancel");
            w->setProperty("step", step + 1);
        } else if (w->objectName() == QLatin1String("Warning")) {
            w->findChild<QPushButton*>(QStringLiteral("But_Ok"))->click();
        }
    });
    driver.start(30);
    // The modal windows run their loops inside trigger(), so the driver has to be started
    // beforehand and the results can be checked right after.
    window.Action(QStringLiteral("MNU_Load_Web_Site"))->trigger();
    driver.stop();

    EXPECT_EQ(webpicktest::PlayerIdsOf(pool), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    // The saved file must begin with the header and entry lines byte for byte.
    EXPECT_TRUE(ReadFile(folder / "entries.zbw").starts_with(data));
    ASSERT_EQ(boxes.size(), 1u) << boxes.back();
    EXPECT_EQ(boxes[0], "Your entries have been downloaded.  Would you like to load them now?");
    const auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // Request 0 was the status check, so the download is request 1. Its whole body is compared,
    // which fixes the order of the fields as well as their values.
    EXPECT_EQ(requests[1].body, "zbv=1&Version=2002&Action=DownloadEntries&Email=ann@example.org&TemplateID=3"
                                "&PoolID=0&Password=pw1234");
    // The password typed in the window stays with the pool.
    EXPECT_EQ(pool.Setup.WebAccountPassword.RTrimmed(), "pw1234");
    Shot("hosted-02-imported.png");
    // With the driver stopped nothing would answer a box, so the changed mark is cleared before
    // the window is closed.
    pool.PoolChanged = false;
    window.close();
}

}  // namespace
}  // namespace zbtest
