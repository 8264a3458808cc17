// Reports > Player Summary from the real main window, drawn on the printing
// control and shown in the preview.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QTest>
#include <memory>

#include "ReportsFixture.h"
#include "mainwindow/frame/ui/MainWindowRun.h"
#include "platform/QtMessagePort.h"
#include "reports/framework/ui/PrintingControl.h"
#include "scoring/SizePlayers.h"
#include "shell/ui/Program.h"

using namespace zb;
namespace fs = std::filesystem;

TEST(ProgramSummary, PlayerSummaryMenuItemShowsTheMatrixInThePreview) {
    const fs::path home = zbtest::MakeTempDir("home"), dir = zbtest::MakeTempDir("program");
    fs::copy_file(zbtest::ShippedData("TEMPLATE.DAT"), home / "TEMPLATE.DAT");
    QtMessagePort port;
    Program program(home, port, dir / "settings.ini", dir / "key");
    MainWindowRun run(program, nullptr);
    program.session.settings.PrefFirstTime = "N";  // no welcome or tip to click away
    program.session.settings.PrefTipOfTheDay = "N";
    run.LoadMainWindow();
    Settings& settings = program.session.settings;
    settings.PrefDisplayReportSelection = "N";
    settings.PrefReportDefault = "4";  // preview
    Pool& pool = program.session.pool;
    const char* regions[] = {"N", "E", "S", "W"};
    for (std::size_t line = 0; line < 64; ++line) {
        pool.Pairings.TeamName[line] = std::string("Team ") + regions[line / 16] + std::to_string(line % 16 + 1);
        pool.Pairings.TeamShortName[line] = std::string(regions[line / 16]) + std::to_string(line % 16 + 1);
    }
    zbtest::SizePlayers(pool, 25);
    for (std::size_t p = 1; p <= 25; ++p) {
        PickRow& picks = pool.Players.PlayerPicks[p];
        // Each player takes the upper or the lower team of every game, by turns.
        for (int g = 1; g <= 60; ++g) {
            const int round = RoundOfGame(g);
            const int block = 1 << round;
            const int first = ((g - FirstGameOfRound(round)) % (16 / block)) * block;
            picks[static_cast<std::size_t>(g)] = static_cast<std::int16_t>(first + (p % 2 ? 0 : block - 1));
        }
        picks[61] = picks[62] = picks[63] = static_cast<std::int16_t>(p % 2);
        pool.Players.PlayerTieBreakers[p] = static_cast<std::int16_t>(120 + p);
    }

    frmMain& w = run.Window();
    w.resize(1400, 900);
    w.show();
    QAction* item = w.Action("MNU_Print_Player_Summary");
    ASSERT_NE(item, nullptr);
    item->trigger();
    QElapsedTimer clock;
    clock.start();
    while (!w.PreviewShown() && clock.elapsed() < 15000) QTest::qWait(50);
    ASSERT_TRUE(w.PreviewShown());
    EXPECT_EQ(program.session.flags.CancelFlag, zb::CancelState::Finished);
    const ReportDocument& doc = w.Printing()->Surface().Document();
    EXPECT_EQ(doc.title, "Player Summary");
    // Two pages of columns (20 and 5 players), each at least one sheet.
    EXPECT_GE(doc.pages.size(), 2u);

    // Under a real display (ZB_SHOT_DIR) the screen is saved for a look.
    if (const char* shots = std::getenv("ZB_SHOT_DIR")) {
        QTest::qWait(500);
        QProcess::execute("import", {"-window", "root", QString::fromLatin1(shots) + "/player-summary.png"});
    }
}
