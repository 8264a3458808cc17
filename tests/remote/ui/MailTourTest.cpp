// The running program mails as an organiser would, with a fake xdg-email
// first on the PATH: File > Send, a report sent to mail, and Deploy via
// E-mail with the installer attached. With ZB_TOUR_SHOTS set and a display,
// the deploy dialog and the window after the report leave screenshots.
#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>

#include "mainwindow/frame/ui/frmMain.h"
#include "model/PlayerTable.h"
#include "setup/ModalDriver.h"
#include "support/FakeXdgEmail.h"
#include "support/Files.h"
#include "support/RunningProgram.h"

namespace zbtest {
namespace {

// Runs `act` on the next modal window named `name` once it is up.
void MailTourWhenModal(const char* name, std::function<void(QDialog*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, name, act] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (w == nullptr || !w->isVisible() || w->objectName() != QLatin1String(name)) return;
        timer->stop();
        timer->deleteLater();
        act(w);
    });
    timer->start();
}

TEST(MailTour, SendThePoolMailAReportAndDeployByEmail) {
    FakeXdgEmail fake;
    RunningProgram r([](const std::filesystem::path& folder) { WriteFile(folder / "remote" / "zbrsetup.exe", "MZ"); });
    zb::frmMain& window = r.Window();
    zb::Pool& pool = r.pool;
    zb::Settings& settings = r.program.session.settings;
    settings.PrefMailType = "2";
    settings.PrefDisplayReportSelection = "N";
    settings.PrefReportDefault = "2";
    settings.PrefAttachType = "0";
    r.LoadMailablePool();

    window.Action(QStringLiteral("MN_File_Send"))->trigger();
    window.Action(QStringLiteral("MNU_Print_Current_Standings"))->trigger();
    Shot("mail-report-sent.png");
    MailTourWhenModal("frmDeployEmail", [](QDialog* d) {
        auto* option = d->findChild<QRadioButton*>(QStringLiteral("RB_AttachRemote"));
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        Shot("mail-deploy-dialog.png");
        d->findChild<QPushButton*>(QStringLiteral("BUT_Ok"))->click();
    });
    window.Action(QStringLiteral("MNU_DeployEmail"))->trigger();

    const auto calls = fake.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(FakeXdgEmail::Shown(calls[0]), (std::vector<std::string>{"--utf8", "--attach", "mypool.zb"}));
    EXPECT_EQ(FakeXdgEmail::Shown(calls[1]),
              (std::vector<std::string>{"--utf8", "--subject", "Current Standings", "--attach", "currentstandings.html",
                                        "ann@example.org", "bob@example.org"}));
    const std::vector<std::string> deploy = FakeXdgEmail::Shown(calls[2]);
    ASSERT_GE(deploy.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(deploy.begin() + 5, deploy.end()),
              (std::vector<std::string>{"--attach", "ZBRSETUP.EXE", "--attach", "tourney.zbr", "ann@example.org",
                                        "bob@example.org"}));
    EXPECT_EQ(pool.Setup.EmailDeployMode.Str(), "A");
    EXPECT_TRUE(pool.PoolChanged);
}

}  // namespace
}  // namespace zbtest
