// The program as its user runs it, its folders found through the user's
// environment as main() finds them: a first run, then a run with a pool on
// the command line that writes a page. Everything it writes lies under the
// user's home. It writes to $HOME, so it is skipped unless ZB_USER_RUN is set
// (scripts/test-unprivileged sets it, with a home of its own).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QObject>
#include <QStandardPaths>
#include <QString>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "mainwindow/frame/ui/MainWindowRun.h"
#include "model/OutputFolder.h"
#include "platform/ProgramPaths.h"
#include "platform/QtMessagePort.h"
#include "platform/SecretStore.h"
#include "platform/SettingsRegistry.h"
#include "shell/PoolFile.h"
#include "shell/ui/Program.h"
#include "support/Files.h"
#include "support/TestEnv.h"

namespace zb {
namespace {

namespace fs = std::filesystem;

// The test process's own folders set aside while it lives.
class UsersEnvironment {
public:
    UsersEnvironment() : cwd_(fs::current_path()) {
        for (const char* name : kNames) {
            const char* v = std::getenv(name);
            saved_.push_back(v ? v : "");
            ::unsetenv(name);
        }
        QStandardPaths::setTestModeEnabled(false);
    }
    ~UsersEnvironment() {
        for (std::size_t i = 0; i < saved_.size(); ++i) ::setenv(kNames[i], saved_[i].c_str(), 1);
        QStandardPaths::setTestModeEnabled(true);
        fs::current_path(cwd_);
    }
    UsersEnvironment(const UsersEnvironment&) = delete;
    UsersEnvironment& operator=(const UsersEnvironment&) = delete;

private:
    static constexpr const char* kNames[] = {"ZEMBROOK_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
    fs::path cwd_;
    std::vector<std::string> saved_;
};

// Closes every dialog that asks something and notes it: the welcome of a
// first run, the tip of the day of the next, and anything else that comes up.
class DialogsShown {
public:
    DialogsShown() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // The working window shows a command's progress and closes itself.
            if (!d || d->objectName() == QLatin1String("frmWorking")) return;
            auto* box = qobject_cast<QMessageBox*>(d);
            seen.push_back(box ? box->text().toStdString() : d->objectName().toStdString());
            d->reject();
        });
        timer_.start();
    }
    std::vector<std::string> seen;

private:
    QTimer timer_;
};

bool Within(const fs::path& p, const fs::path& folder) {
    const fs::path rel = fs::weakly_canonical(p).lexically_relative(fs::weakly_canonical(folder));
    return !rel.empty() && *rel.begin() != "..";
}

// One run of the program: the start-up's checks and steps, then `work`,
// then the window closed as the user closes it; `expected` are the dialogs
// the start-up shows.
void RunProgram(const std::vector<std::string>& args, DialogsShown& dialogs, const std::vector<std::string>& expected,
                const std::function<void(Program&, MainWindowRun&)>& work) {
    QtMessagePort port;
    Messages messages(port);
    RunFlags flags;
    const fs::path folder = ProgramFolderPath();
    ASSERT_TRUE(RunMainChecks(flags, messages, args, zbtest::ShippedData(""), folder));
    Program program(folder, port);
    program.session.flags = flags;
    MainWindowRun run(program, nullptr);
    RunStartupSteps(program.session, program.SettingsServicesOf(), run);
    work(program, run);
    EXPECT_TRUE(run.Window().close());
    EXPECT_EQ(dialogs.seen, expected);
    dialogs.seen.clear();
}

TEST(UserRun, TheProgramKeepsItsFolderSettingsAndPagesUnderTheUsersHome) {
    if (!std::getenv("ZB_USER_RUN")) GTEST_SKIP() << "writes under $HOME: set ZB_USER_RUN, with a home of its own";
    const char* homeVariable = std::getenv("HOME");
    ASSERT_TRUE(homeVariable && *homeVariable);
    const fs::path home = homeVariable;
    UsersEnvironment environment;
    DialogsShown dialogs;
    const fs::path poolFile = home / "pools" / "Office Pool.zb";
    fs::create_directories(poolFile.parent_path());

    // The first run: the program folder made and seeded, a pool saved.
    RunProgram({}, dialogs, {"Welcome"}, [&](Program& program, MainWindowRun& run) {
        Pool& pool = program.session.pool;
        pool.Setup.TourneyName = "Office Pool";
        pool.Setup.OutputFolder = TournamentOutputFolder(program.session.ProgramFolder, "Office Pool");
        pool.PoolPath = poolFile;
        EXPECT_TRUE(run.Files().SavePoolFile(SaveMode::Normal));
    });
    EXPECT_TRUE(Within(ProgramFolderPath(), home)) << ProgramFolderPath();
    EXPECT_TRUE(fs::exists(ProgramFolderPath() / "TEMPLATE.DAT"));

    // The next run opens the pool named on the command line and writes a page,
    // which the stand-in browser is handed.
    const fs::path opened = home / "opened.txt";
    const fs::path browser = home / "browser.sh";
    zbtest::WriteFile(browser, "#!/bin/sh\nprintf '%s' \"$1\" > '" + opened.string() + "'\n");
    fs::permissions(browser, fs::perms::owner_all);
    RunProgram({poolFile.string()}, dialogs, {"Tips"}, [&](Program& program, MainWindowRun& run) {
        Pool& pool = program.session.pool;
        EXPECT_EQ(pool.PoolPath, poolFile);
        EXPECT_EQ(pool.Setup.TourneyName.RTrimmed(), "Office Pool");
        Settings& settings = program.session.settings;
        settings.PrefBrowserType = "C";
        settings.PrefCustomBrowser = zb::StoredPathFromUtf8(browser.string());
        settings.PrefDisplayReportSelection = "N";
        pool.Setup.RulesSource = "T";
        pool.Setup.RulesText = "Picks close at noon.";
        run.Window().Action(QStringLiteral("MNU_Print_Tournament_Rules"))->trigger();
        for (int i = 0; i < 600 && (!fs::exists(opened) || fs::file_size(opened) == 0); ++i) QTest::qWait(50);
        pool.PoolChanged = false;
    });
    const fs::path page = zb::PathFromStored(TournamentOutputFolder(ProgramFolderPath(), "Office Pool")) / "tournamentrules.html";
    EXPECT_TRUE(Within(page, home)) << page;
    EXPECT_NE(zbtest::ReadFile(page).find("Picks close at noon."), std::string::npos) << page;
    EXPECT_FALSE(zbtest::ReadFile(opened).empty()) << "the browser was not handed the page";

    // The settings, written as the program ended, hold what this run chose.
    const fs::path settingsFile = DefaultSettingsPath();
    EXPECT_TRUE(Within(settingsFile, home)) << settingsFile;
    EXPECT_TRUE(Within(DefaultKeyPath(), home)) << DefaultKeyPath();
    EXPECT_NE(zbtest::ReadFile(settingsFile).find(browser.string()), std::string::npos) << settingsFile;
}

}  // namespace
}  // namespace zb
