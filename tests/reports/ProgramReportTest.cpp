#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTest>
#include <fstream>
#include <memory>

#include "ReportsFixture.h"
#include "mainwindow/frame/ui/MainWindowRun.h"
#include "platform/QtMessagePort.h"
#include "shell/HtmlText.h"
#include "model/WholeFile.h"
#include "shell/ui/Program.h"

using namespace zb;
namespace fs = std::filesystem;

namespace {

// The program with its main window, a stand-in browser (a script that
// writes down the address it was given) and the report output folder.
struct ProgramWithBrowser {
    fs::path dir = zbtest::MakeTempDir("program");
    fs::path home = zbtest::MakeTempDir("home");
    fs::path opened = dir / "opened.txt";
    QtMessagePort port;
    std::unique_ptr<Program> program;
    std::unique_ptr<MainWindowRun> run;

    ProgramWithBrowser() {
        fs::copy_file(zbtest::ShippedData("TEMPLATE.DAT"), home / "TEMPLATE.DAT");
        program = std::make_unique<Program>(home, port, dir / "settings.ini", dir / "key");
        run = std::make_unique<MainWindowRun>(*program, nullptr);
        program->session.settings.PrefFirstTime = "N";  // no welcome or tip to click away
        program->session.settings.PrefTipOfTheDay = "N";
        run->LoadMainWindow();
        const fs::path browser = dir / "browser.sh";
        std::ofstream(browser) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened.string() << "'\n";
        fs::permissions(browser, fs::perms::owner_all);
        Settings& settings = program->session.settings;
        settings.PrefBrowserType = "C";
        settings.PrefCustomBrowser = zb::StoredPathFromUtf8(browser.string());
        settings.PrefDisplayReportSelection = "N";
        program->session.pool.Setup.OutputFolder = zb::StoredFromPath((dir / "out"));
    }

    // Clicks the menu item and waits for the browser to be started.
    bool Click(const char* item, int waitMs = 10000) {
        QAction* action = run->Window().Action(QString::fromLatin1(item));
        if (action == nullptr) return false;
        action->trigger();
        QElapsedTimer clock;
        clock.start();
        // The stand-in browser makes the file before it writes the address.
        while ((!fs::exists(opened) || fs::file_size(opened) == 0) && clock.elapsed() < waitMs) QTest::qWait(50);
        return fs::exists(opened) && fs::file_size(opened) > 0;
    }
};

}  // namespace

// The organiser's path through the real windows: rules typed into the pool,
// Reports > Rules, the working dialog, and the page handed to the browser.
TEST(ProgramReport, RulesMenuItemRunsTheReportAndOpensThePageInTheBrowser) {
    ProgramWithBrowser p;
    Pool& pool = p.program->session.pool;
    pool.Setup.RulesSource = "T";
    pool.Setup.RulesText = "Picks close at noon.\r\nWinner takes all.";
    ASSERT_TRUE(p.Click("MNU_Print_Tournament_Rules")) << "the browser was not started";
    const fs::path page = p.dir / "out" / "tournamentrules.html";
    EXPECT_EQ(ReadWholeFile(p.opened).bytes, zb::FileAddress(page.string()));
    const std::string html = ReadWholeFile(page).bytes;
    EXPECT_NE(html.find("Picks close at noon.<br>Winner takes all."), std::string::npos);
    EXPECT_EQ(p.program->session.flags.CancelFlag, zb::CancelState::Finished);

    // Under a real display (ZB_SHOW_SECONDS) the window stays up to be looked at.
    if (const char* s = std::getenv("ZB_SHOW_SECONDS")) QTest::qWait(std::atoi(s) * 1000);
}

// Reports > Current Standings on a 500-player pool: the working dialog, the
// pages paged by 100, the first page to the browser.
TEST(ProgramReport, CurrentStandingsMenuItemPagesFiveHundredPlayers) {
    ProgramWithBrowser p;
    Pool& pool = p.program->session.pool;
    pool.Players.PlayerCount = 500;
    ClearPlayerArrays(pool.Players);
    for (std::size_t n = 1; n <= 500; ++n) pool.Players.PlayerIds[n] = "Player " + std::to_string(n);
    pool.Report.CurrentStandingsBreak = "Y";
    pool.Report.CurrentStandingsBreakCount = 100;
    pool.Report.CurrentStandingsShow = "C";

    ASSERT_TRUE(p.Click("MNU_Print_Current_Standings", 20000)) << "the browser was not started";
    EXPECT_EQ(ReadWholeFile(p.opened).bytes, zb::FileAddress((p.dir / "out" / "currentstandings.html").string()));
    for (const char* page : {"currentstandings.html", "currentstandings5.html"})
        EXPECT_TRUE(fs::exists(p.dir / "out" / page)) << page;
    EXPECT_FALSE(fs::exists(p.dir / "out" / "currentstandings6.html"));
    EXPECT_EQ(p.program->session.flags.CancelFlag, zb::CancelState::Finished);
}

// Reports > Pick Sheet through the real windows: the bracket page reaches the browser.
TEST(ProgramReport, PickSheetMenuItemOpensTheBracketPage) {
    ProgramWithBrowser p;
    p.program->session.pool.Pairings.TeamName[0] = "Lakeside";
    ASSERT_TRUE(p.Click("MNU_Tourney_Pick_Sheet")) << "the browser was not started";
    const fs::path page = p.dir / "out" / "tournamentpicksheet.html";
    EXPECT_EQ(ReadWholeFile(p.opened).bytes, zb::FileAddress(page.string()));
    EXPECT_NE(ReadWholeFile(page).bytes.find("Lakeside<br> "), std::string::npos);
    EXPECT_EQ(p.program->session.flags.CancelFlag, zb::CancelState::Finished);
}

// Reports > Player Scenarios, Tournament Summary and Champions Summary
// through the real windows: each page reaches the browser.
TEST(ProgramReport, ScenarioAndSummaryMenuItemsOpenTheirPages) {
    struct Case {
        const char* item;
        const char* page;
        const char* text;
    };
    const Case cases[] = {{"MNU_Print_Player_Scenarios", "playerscenarios.html", ">Doesn&#39;t matter</td>"},
                          {"MNU_Print_Tourney_Summary", "tournamentsummary.html", ">Lakeside</td>"},
                          {"MNU_Print_Champion_Summary", "championssummary.html", ">(None)</td>"}};
    for (const Case& c : cases) {
        ProgramWithBrowser p;
        Pool& pool = p.program->session.pool;
        for (std::size_t t = 0; t < 64; ++t) pool.Pairings.TeamName[t] = "Team " + std::to_string(t + 1);
        pool.Pairings.TeamName[0] = "Lakeside";
        zbtest::DecideRounds(pool, 5);  // only the final open
        pool.Players.PlayerCount = 2;
        ClearPlayerArrays(pool.Players);
        for (std::size_t n = 1; n <= 2; ++n) {
            pool.Players.PlayerIds[n] = "Player " + std::to_string(n);
            for (int g = 1; g <= 63; ++g) pool.Players.PlayerPicks[n][static_cast<std::size_t>(g)] =
                static_cast<std::int16_t>(NoPickValue(g));
        }
        ASSERT_TRUE(p.Click(c.item)) << c.item << ": the browser was not started";
        const fs::path page = p.dir / "out" / c.page;
        EXPECT_EQ(ReadWholeFile(p.opened).bytes, zb::FileAddress(page.string()));
        EXPECT_NE(ReadWholeFile(page).bytes.find(c.text), std::string::npos) << c.page;
        EXPECT_EQ(p.program->session.flags.CancelFlag, zb::CancelState::Finished) << c.item;
    }
}
