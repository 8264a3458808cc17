// The tip of the day, the welcome and the about box.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <sys/utsname.h>

#include "mainwindow/DialogProbe.h"
#include "shell/ui/About.h"
#include "shell/ui/Tips.h"
#include "shell/ui/Welcome.h"
#include "support/FakeMessages.h"
#include "support/Files.h"
#include "support/TestEnv.h"

using zbtest::Click;
using zbtest::Get;

namespace zb {
namespace {

// Drives the tips, welcome and about dialogs through their child widgets, found by object name,
// with a fake message port collecting what they report. The fixture gives each tips test its own
// folder, settings and help counter. A tips test first puts TIPS.DAT in the folder, or leaves it
// out, then calls Open, whose fixed random number makes the first tip predictable. The port is
// declared before the messages built on it, since members are initialised in that order.
struct TipsDialog : ::testing::Test {
    std::filesystem::path home = zbtest::MakeTempDir("home");
    zbtest::FakeMessagePort port;
    Messages messages{port};
    Settings settings;
    int helps = 0;

    std::unique_ptr<Tips> Open(double random = 0.0) {
        return std::make_unique<Tips>(nullptr, settings, home, messages, [this] { ++helps; },
                                      [random] { return random; });
    }
    static std::string Shown(Tips& t) { return Get<QLabel>(t, "LAB_Tips")->text().toStdString(); }
};

TEST_F(TipsDialog, ThreeTipsWrapBothWaysAndAmpersandsShowAsTyped) {
    zbtest::WriteFile(home / "TIPS.DAT", "Save & print\r\nsecond\r\nthird\r\n");
    // 0.0 picks the first of the three tips, so Prev has to wrap to the third and Next has to wrap
    // back.
    auto tips = Open(0.0);
    EXPECT_EQ(Shown(*tips), "Save & print");
    // Plain text keeps Qt from guessing that a tip holding markup is rich text.
    EXPECT_EQ(Get<QLabel>(*tips, "LAB_Tips")->textFormat(), Qt::PlainText);
    Click(*tips, "BUT_Prev");
    EXPECT_EQ(Shown(*tips), "third");
    Click(*tips, "BUT_Next");
    EXPECT_EQ(Shown(*tips), "Save & print");
    Click(*tips, "BUT_Next");
    EXPECT_EQ(Shown(*tips), "second");
    EXPECT_EQ(std::string(Trim(port.status[0])), "Ready");
}

TEST_F(TipsDialog, OneTipCycles) {
    zbtest::WriteFile(home / "TIPS.DAT", "only\r\n");
    // A random number near 1 must still land on the only tip there is.
    auto tips = Open(0.9);
    Click(*tips, "BUT_Next");
    EXPECT_EQ(Shown(*tips), "only");
    Click(*tips, "BUT_Prev");
    EXPECT_EQ(Shown(*tips), "only");
}

TEST_F(TipsDialog, UnreadableFileShowsTheFailureWithPagingOff) {
    // No TIPS.DAT was written, so the open fails with error 53 and its text takes the place of a
    // tip.
    auto tips = Open();
    EXPECT_EQ(Shown(*tips), "The tips file (TIPS.DAT) could not be read.\n\nError: 53/File not found");
    EXPECT_FALSE(Get<QPushButton>(*tips, "BUT_Next")->isEnabled());
    EXPECT_FALSE(Get<QPushButton>(*tips, "BUT_Prev")->isEnabled());
    Click(*tips, "BUT_Help");
    EXPECT_EQ(helps, 1);
    // OK stores the tick even when no tip could be read; nobody touched the box, so it is Y.
    Click(*tips, "BUT_Ok");
    EXPECT_EQ(settings.PrefTipOfTheDay.RTrimmed(), "Y");
}

TEST_F(TipsDialog, UntickingStoresNoEvenWhenClosedByTheTitleBar) {
    zbtest::WriteFile(home / "TIPS.DAT", "a\r\n");
    auto tips = Open();
    QCheckBox* show = Get<QCheckBox>(*tips, "TipsShow");
    EXPECT_TRUE(show->isChecked());
    show->setChecked(false);
    // QDialog turns a close into a reject only while it is visible, so it is shown first.
    tips->show();
    tips->close();
    EXPECT_EQ(settings.PrefTipOfTheDay.RTrimmed(), "N");
    settings.PrefTipOfTheDay = "N";
    auto again = Open();
    EXPECT_FALSE(Get<QCheckBox>(*again, "TipsShow")->isChecked());
}

TEST(WelcomeDialog, GreetsPlaysItsSoundOnceAndOffersTheWizard) {
    zbtest::FakeMessagePort port;
    Messages messages(port);
    int sounds = 0;
    Welcome welcome(nullptr, messages, [&] { ++sounds; });
    EXPECT_EQ(Get<QLabel>(welcome, "Greeting1")->text().toStdString(), "Welcome to Zembrook 2002!");
    EXPECT_NE(Get<QLabel>(welcome, "Greeting2")->text().indexOf("Setup Wizard"), -1);
    welcome.show();
    // The sound comes from a timer after the dialog is shown, so the wait has to run the event
    // loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sounds != 0; }));
    auto* tada = welcome.findChild<QTimer*>(QStringLiteral("TaDa"));
    ASSERT_TRUE(tada);
    EXPECT_FALSE(tada->isActive());  // not started again
    // Gives a second sound the chance to arrive before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(sounds, 1);
    Click(welcome, "BUT_SetupWizard");
    EXPECT_TRUE(welcome.SetupWizardChosen());
    EXPECT_EQ(welcome.result(), QDialog::Accepted);

    // A new dialog, because the first already holds the wizard answer.
    Welcome second(nullptr, messages, [] {});
    Click(second, "BUT_Continue");
    EXPECT_FALSE(second.SetupWizardChosen());
}

TEST(AboutDialog, ShowsTheVersionAndTheRunningSystem) {
    zbtest::FakeMessagePort port;
    Messages messages(port);
    int homePages = 0;
    const auto home = zbtest::MakeTempDir("home");
    About about(nullptr, messages, {{"Program folder", home}}, [&] { ++homePages; });
    EXPECT_EQ(about.windowTitle().toStdString(), "About Zembrook");
    EXPECT_EQ(Get<QLabel>(about, "AboutTitle")->text().toStdString(), "Zembrook");
    EXPECT_EQ(Get<QLabel>(about, "Version")->text().toStdString(), "Version 2002a");
    about.show();
    // A QLabel has no clicked signal, so a press and release are sent to the picture itself.
    QTest::mouseClick(Get<QLabel>(about, "Image1"), Qt::LeftButton);
    EXPECT_EQ(homePages, 1);

    Click(about, "BUT_SysInfo");
    const std::string info = Get<QPlainTextEdit>(about, "SysInfo")->toPlainText().toStdString();
    // The expected release is asked of the machine running the test, so no value is fixed here.
    struct utsname u {};
    ASSERT_EQ(::uname(&u), 0);
    EXPECT_NE(info.find(u.release), std::string::npos) << info;
    EXPECT_NE(info.find(qVersion()), std::string::npos) << info;
    EXPECT_NE(info.find(home.string()), std::string::npos) << info;
    EXPECT_NE(info.find("Distribution"), std::string::npos);
    EXPECT_NE(info.find("Processor"), std::string::npos);
}

}  // namespace
}  // namespace zb
