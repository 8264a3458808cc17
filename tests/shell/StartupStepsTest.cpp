// Start-up and shut-down with a private program folder and settings file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "model/NewPool.h"
#include "model/ProgramFolder.h"
#include "shell/Startup.h"
#include "shell/ui/Program.h"
#include "shell/ui/Splash.h"
#include "shell/ui/StartupWindow.h"
#include "support/TestEnv.h"
#include "support/Files.h"

using zbtest::ReadFile;
using zbtest::WriteFile;

namespace fs = std::filesystem;

namespace {

constexpr auto HKCU = zb::RegistryRoot::CurrentUser;
constexpr std::string_view kSettingsKey = "Software\\Velmora Software\\Zembrook 2002\\Settings";

// Each test gets its own folder tree. The members are built in the order they stand, so dir must
// come before the paths made from it, and port before messages, which uses it. The settings file
// is only named here, not created, so a test that writes nothing starts as a first run.
struct StartupEnv {
    fs::path dir = zbtest::MakeTempDir("startup");
    fs::path home = dir / "home";
    fs::path settingsFile = dir / "config" / "zembrook.ini";
    zb::QtMessagePort port;
    zb::RunFlags flags;
    zb::Messages messages{port};

    // The port's pointer is the application's override cursor: a run that
    // ends early or loads no window leaves it set for the next test.
    ~StartupEnv() { port.SetPointer(zb::kPointerDefault); }

    // The entry checks as Main makes them, from the shipped files.
    bool Checks(std::vector<std::string> args = {}) {
        // Fills flags, with the command line among them, and copies the shipped files into home.
        // The hourglass it sets stays on until a loaded window or the destructor takes it back.
        return zb::RunMainChecks(flags, messages, args, zbtest::ShippedData(""), home);
    }
};

}  // namespace

TEST(StartupSteps, LoadSettingsSitesColoursAndOpenTheStartupPool) {
    StartupEnv env;
    ASSERT_TRUE(env.Checks({"/pools/Office.zb"}));
    ASSERT_TRUE(fs::exists(env.home / "TEMPLATE.DAT"));
    {
        // Stored by an earlier run.
        zb::SettingsRegistry port(env.settingsFile);
        // Both objects end with this block, before the program below opens the same settings file.
        zb::Registry reg(port);
        reg.WriteRegistry(HKCU, reg.ProductKeyPath, "VersionLetter", "a");
        reg.WriteRegistry(HKCU, kSettingsKey, "First Time", "N");
        reg.WriteRegistry(HKCU, kSettingsKey, "Favorite Team", "Blue Devils");
        reg.WriteRegistry(HKCU, kSettingsKey, "PlayerMax", "3000");
        reg.WriteRegistry(HKCU, kSettingsKey, "Product Web Site", "https://zb.example");
    }
    // The temporary stream is closed at the end of this statement, so the line is on disk before
    // the start-up steps read it.
    std::ofstream(env.home / "WEBSITES.DAT") << "League Office|https://league.example/\n";

    zb::Program program(env.home, env.port, env.settingsFile, env.dir / "config" / "secret.key");
    // The program has a session of its own, so what the checks stored in env.flags must be copied
    // over or the command line would be lost.
    program.session.flags = env.flags;
    zb::StartupWindow window(program);
    bool stepsRan = false;
    // The steps don't run here but when the splash's timer fires. The lambda holds program and
    // window by reference, so both must outlive the splash.
    zb::Splash splash([&] {
        stepsRan = true;
        zb::RunStartupSteps(program.session, program.SettingsServicesOf(), window);
    });
    // The window has to know the splash before the steps run, since it closes the splash when it
    // takes over.
    window.SetSplash(&splash);
    splash.show();
    EXPECT_EQ(env.port.Pointer(), zb::kPointerHourglass);
    EXPECT_FALSE(window.isVisible());

    // Emits the timer's signal by hand instead of waiting out its interval. The steps run inside
    // this call, so stepsRan can be tested on the next line.
    QMetaObject::invokeMethod(splash.findChild<QTimer*>("STart_Timer"), "timeout");
    ASSERT_TRUE(stepsRan);
    const zb::Session& s = program.session;
    // The current folder belongs to the whole process and has now moved to home.
    EXPECT_EQ(fs::current_path(), env.home);
    EXPECT_EQ(s.settings.PrefFavoriteTeam.Trimmed(), "Blue Devils");
    EXPECT_EQ(s.settings.PrefFirstTime.Str(), "N");
    EXPECT_EQ(s.pool.Players.PlayerCapacity, 3000);
    EXPECT_EQ(s.settings.PrefProductWebSite, "https://zb.example");
    // One custom site, from the single line written to WEBSITES.DAT above.
    EXPECT_EQ(s.sites.CustomSiteCount, 1);
    // No colours were stored, so the standard table must be in place.
    EXPECT_EQ(s.colors.HtmlColorTable[0].View(), zb::StandardColorTables().HtmlColorTable[0].View());
    EXPECT_EQ(s.flags.CommandLine, "/pools/Office.zb");
    // The window took over: shown, the splash closed, the pool open, the pointer back.
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(splash.isVisible());
    // The command line is kept in the flags, yet the pool open at this point is the untitled one
    // with template code 1, and loading it must not count as a change.
    EXPECT_EQ(s.pool.PoolPath, zb::kUntitledPoolPath);
    EXPECT_EQ(s.pool.Setup.TemplateCode, 1);
    EXPECT_FALSE(s.pool.PoolChanged);
    EXPECT_EQ(s.flags.StartupPhase, zb::StartupStage::Running);
    EXPECT_EQ(env.port.Pointer(), zb::kPointerDefault);

    // Shut-down writes every setting and the custom web sites.
    program.session.settings.PrefToolBar = "N";
    // With the count at 0 the old League Office line must go from the file too, which the last
    // check sees as an empty file.
    program.session.sites.CustomSiteCount = 0;
    // Closing the window does the writing before it returns, so the results can be read straight
    // away through a new registry on the same file.
    window.close();
    zb::SettingsRegistry port(env.settingsFile);
    zb::Registry reg(port);
    EXPECT_EQ(reg.ReadRegistry(HKCU, kSettingsKey, "Tool Bar"), "N");
    EXPECT_EQ(reg.ReadRegistry(HKCU, kSettingsKey, "Carry Over Players", "<none>"), "N");
    EXPECT_EQ(reg.ReadRegistry(HKCU, kSettingsKey, "PlayerMax"), "3000");
    EXPECT_EQ(ReadFile(env.home / "WEBSITES.DAT"), "");
}

// Nothing is stored before the steps run, so each setting comes from its default.
TEST(StartupSteps, AFirstRunLoadsDefaultsAndWritesTheMarkerOnlyAfterAMigration) {
    StartupEnv env;
    ASSERT_TRUE(env.Checks());
    zb::Program program(env.home, env.port, env.settingsFile, env.dir / "config" / "secret.key");
    // Counts the load instead of building a window, which keeps the steps apart from anything the
    // real window would do.
    struct NoWindow : zb::MainWindowLoader {
        int loads = 0;
        void LoadMainWindow() override { ++loads; }
    } window;
    zb::RunStartupSteps(program.session, program.SettingsServicesOf(), window);
    EXPECT_EQ(window.loads, 1);
    EXPECT_EQ(program.session.settings.PrefFirstTime.Str(), "Y");  // the welcome dialog's first run
    EXPECT_EQ(program.session.settings.PrefProductWebSite, "");
    EXPECT_FALSE(fs::exists(env.settingsFile));  // nothing carried over, nothing written yet
    EXPECT_TRUE(fs::exists(env.home / "WEBSITES.DAT"));
}

TEST(StartupSteps, AFailingStepIsShownAndTheProgramEnds) {
    StartupEnv env;
    ASSERT_TRUE(env.Checks());
    env.messages.SetMousePointer(zb::kPointerDefault);  // the checks' hourglass, which the program sets again
    // Both variables must be set already, because a std::string can't be made from the null that
    // getenv gives for a missing one. The values are copied since setenv may invalidate the
    // returned pointer.
    const std::string oldHome = std::getenv("ZEMBROOK_HOME");
    const std::string oldConfig = std::getenv("XDG_CONFIG_HOME");
    ::setenv("ZEMBROOK_HOME", env.home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (env.dir / "config").c_str(), 1);
    // Lets the start-up get as far as loading the window and fails there.
    struct FailingWindow : zb::MainWindowLoader {
        void LoadMainWindow() override { throw std::runtime_error("no window"); }
    };
    QStringList shown;
    QTimer closer;
    // The message box blocks RunStartup in an event loop of its own, so it has to be closed from a
    // timer. Each tick looks for an open box, notes its text and closes it; ticks without a box do
    // nothing.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->close();
        }
    });
    closer.start(20);
    // Without the guard the failure escapes into the event loop and the
    // program never ends; the timer below ends such a run.
    QTimer::singleShot(10000, [] { QCoreApplication::exit(0); });
    // The second argument replaces the real main window with the failing one.
    const int status = zb::RunStartup(*qApp, [](zb::Program&, QWidget*) { return std::make_unique<FailingWindow>(); });
    closer.stop();
    ::setenv("ZEMBROOK_HOME", oldHome.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
    EXPECT_EQ(status, 1);
    // Exactly one box: the failure must be reported, and not a second time on the way out.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("An unexpected error has occurred.")) << shown[0].toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(StartupSteps, WithoutTheTemplateTheProgramEndsTouchingNoSetting) {
    // Main as the program runs it: its program folder and settings from the
    // environment, and no shipped files beside this test program.
    const fs::path dir = zbtest::MakeTempDir("no-template");
    const std::string oldHome = std::getenv("ZEMBROOK_HOME");
    const std::string oldConfig = std::getenv("XDG_CONFIG_HOME");
    ::setenv("ZEMBROOK_HOME", (dir / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    QString shown;
    // A zero timer fires as soon as an event loop runs, which here is the one of the message box.
    // A failed ASSERT leaves only this lambda, not the test.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->windowTitle() + "|" + box->text();
        box->close();
    });
    const int status = zb::RunStartup(*qApp);
    ::setenv("ZEMBROOK_HOME", oldHome.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
    EXPECT_NE(status, 0);
    EXPECT_EQ(shown.toStdString(),
              "Zembrook Message|The templates definition file was not found so the program cannot continue.\r\n\r\n"
              "Please re-install Zembrook.");
    // The program must end before it opens its settings, so even their folder isn't made.
    EXPECT_FALSE(fs::exists(dir / "config"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
