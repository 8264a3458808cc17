#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <fstream>

#include "ReportsFixture.h"
#include "mainwindow/frame/ui/MainWindowRun.h"
#include "platform/QtMessagePort.h"
#include "shell/WholeFile.h"
#include "shell/ui/Program.h"

using namespace zb;
namespace fs = std::filesystem;

// The organiser's path through the real windows: rules typed into the pool,
// Reports > Rules, the working dialog, and the page handed to the browser
// (a stand-in script that writes down the address it was given).
TEST(ProgramReport, RulesMenuItemRunsTheReportAndOpensThePageInTheBrowser) {
    const fs::path dir = zbtest::MakeTempDir("program");
    const fs::path home = zbtest::MakeTempDir("home");
    fs::copy_file(zbtest::ShippedData("TEMPLATE.DAT"), home / "TEMPLATE.DAT");
    QtMessagePort port;
    Program program(home, port, dir / "settings.ini", dir / "key");
    MainWindowRun run(program, nullptr);
    run.LoadMainWindow();

    const fs::path opened = dir / "opened.txt";
    const fs::path browser = dir / "browser.sh";
    std::ofstream(browser) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened.string() << "'\n";
    fs::permissions(browser, fs::perms::owner_all);
    Settings& settings = program.session.settings;
    settings.PrefBrowserType = "C";
    settings.PrefCustomBrowser = browser.string();
    settings.PrefDisplayReportSelection = "N";

    Pool& pool = program.session.pool;
    pool.Setup.RulesSource = "T";
    pool.Setup.RulesText = "Picks close at noon.\r\nWinner takes all.";
    pool.Setup.OutputFolder = (dir / "out").string();

    QAction* rules = run.Window().Action(QStringLiteral("MNU_Print_Tournament_Rules"));
    ASSERT_TRUE(rules);
    rules->trigger();

    QElapsedTimer clock;
    clock.start();
    while (!fs::exists(opened) && clock.elapsed() < 10000) QTest::qWait(50);
    const fs::path page = dir / "out" / "tournamentrules.html";
    ASSERT_TRUE(fs::exists(opened)) << "the browser was not started";
    EXPECT_EQ(ReadWholeFile(opened).bytes, page.string());
    const std::string html = ReadWholeFile(page).bytes;
    EXPECT_NE(html.find("Picks close at noon.<br>Winner takes all."), std::string::npos);
    EXPECT_EQ(program.session.flags.CancelFlag, 'W');

    // Under a real display (ZB_SHOW_SECONDS) the window stays up to be looked at.
    if (const char* s = std::getenv("ZB_SHOW_SECONDS")) QTest::qWait(std::atoi(s) * 1000);
}

// Reports > Pick Sheet through the real windows: the bracket page reaches the browser.
TEST(ProgramReport, PickSheetMenuItemOpensTheBracketPage) {
    const fs::path dir = zbtest::MakeTempDir("program");
    const fs::path home = zbtest::MakeTempDir("home");
    fs::copy_file(zbtest::ShippedData("TEMPLATE.DAT"), home / "TEMPLATE.DAT");
    QtMessagePort port;
    Program program(home, port, dir / "settings.ini", dir / "key");
    MainWindowRun run(program, nullptr);
    run.LoadMainWindow();

    const fs::path opened = dir / "opened.txt";
    const fs::path browser = dir / "browser.sh";
    std::ofstream(browser) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened.string() << "'\n";
    fs::permissions(browser, fs::perms::owner_all);
    Settings& settings = program.session.settings;
    settings.PrefBrowserType = "C";
    settings.PrefCustomBrowser = browser.string();
    settings.PrefDisplayReportSelection = "N";
    Pool& pool = program.session.pool;
    pool.Setup.OutputFolder = (dir / "out").string();
    pool.Pairings.TeamName[0] = "Lakeside";

    QAction* sheet = run.Window().Action(QStringLiteral("MNU_Tourney_Pick_Sheet"));
    ASSERT_TRUE(sheet);
    sheet->trigger();
    QElapsedTimer clock;
    clock.start();
    while (!fs::exists(opened) && clock.elapsed() < 10000) QTest::qWait(50);
    const fs::path page = dir / "out" / "tournamentpicksheet.html";
    ASSERT_TRUE(fs::exists(opened)) << "the browser was not started";
    EXPECT_EQ(ReadWholeFile(opened).bytes, page.string());
    EXPECT_NE(ReadWholeFile(page).bytes.find("Lakeside<br> "), std::string::npos);
    EXPECT_EQ(program.session.flags.CancelFlag, 'W');
}
