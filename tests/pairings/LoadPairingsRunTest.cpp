// Load Pairings/Results and the game information in the running program: a
// new pool takes the field of a bracket file through the Tools menu, then
// its results, and a right click on a winner of the results shows the game.
// With ZB_TRYOUT_PAUSE_MS set the windows stay up that long at each step.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMetaObject>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "LoadSourceFixture.h"
#include "support/StartupDialogs.h"
#include "support/FileDialogs.h"
#include "mainwindow/bracket/ui/BracketCanvas.h"
#include "mainwindow/frame/ui/MainWindowRun.h"
#include "mainwindow/players/ui/PlayerTree.h"
#include "pairings/ui/GameInfo.h"
#include "pairings/ui/LoadPair.h"
#include "pairings/ui/frmMatchups.h"
#include "shell/ui/Program.h"
#include "support/Tryout.h"

namespace zbtest {
namespace {

TEST(LoadPairingsRun, NewPoolTakesAFieldAndResultsThenShowsAGame) {
    SavedPool source;
    source.FillField();
    source.pool.Setup.PlayInRegion = "0";
    source.pool.Pairings.PlayInResult = 0;
    FillSourceResults(source.pool);
    const std::filesystem::path bracket = source.Save("tourney.zbb");

    const auto dir = MakeTempDir("loadrun");
    std::filesystem::copy_file(ShippedData("TEMPLATE.DAT"), dir / "TEMPLATE.DAT");
    zb::QtMessagePort port;
    zb::Program program(dir, port, dir / "settings.ini", dir / "key");
    program.session.settings.PrefPairingsNotFromTemplate = "N";
    zb::MainWindowRun run(program, nullptr);
    zbtest::StartupDialogCloser startupDialogs;
    zb::RunStartupSteps(program.session, program.SettingsServicesOf(), run);
    zb::frmMain& window = run.Window();
    window.show();
    zb::Pool& pool = program.session.pool;
    pool.Setup.RealTeamCount = source.pool.Setup.RealTeamCount;

    // Whatever comes up modally is answered here: the file dialog, the load
    // window in the mode of this step, Verify Matchups, questions, the game.
    bool loadResults = false;
    std::vector<std::string> boxes, gameLabels;
    int loadWindows = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* fd = qobject_cast<QFileDialog*>(w)) {
            TypeNameAndAccept(fd, bracket);
        } else if (auto* lp = qobject_cast<zb::LoadPair*>(w)) {
            if (lp->property("driven").toBool()) return;
            lp->setProperty("driven", true);
            ++loadWindows;
            if (loadResults) {
                lp->findChild<QRadioButton*>(QStringLiteral("RB_Results"))->click();
            } else {
                for (const char* name : {"LoadSeeds", "LoadTeams", "LoadShortTeams", "LoadRecords", "LoadLocations", "LoadRegions"}) {
                    lp->findChild<QCheckBox*>(QLatin1String(name))->setChecked(true);
                }
            }
            TryoutPause();
            // Queued: the questions it asks need this timer again.
            QMetaObject::invokeMethod(lp->findChild<QPushButton*>(QStringLiteral("BUT_Ok")), "click", Qt::QueuedConnection);
        } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
            boxes.push_back(box->text().toStdString());
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) yes->click();
            else box->accept();
        } else if (auto* m = qobject_cast<zb::frmMatchups*>(w)) {
            boxes.push_back("Verify Matchups");
            m->findChild<QPushButton*>(QStringLiteral("BUT_Ok"))->click();
        } else if (auto* g = qobject_cast<zb::GameInfo*>(w)) {
            if (g->property("driven").toBool()) return;
            g->setProperty("driven", true);
            gameLabels.push_back(g->windowTitle().toStdString());
            for (const char* name : {"LAB_Region", "Winner", "Team1_Picked", "Team1_Seed"}) {
                gameLabels.push_back(g->findChild<QLabel*>(QLatin1String(name))->text().toStdString());
            }
            TryoutPause();
            g->findChild<QPushButton*>(QStringLiteral("BUT_OK"))->click();
        }
    });
    driver.start(30);

    window.Action(QStringLiteral("MNU_Tools_Pairings_Results"))->trigger();
    EXPECT_EQ(loadWindows, 1);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(pool.Pairings.TeamName, source.pool.Pairings.TeamName);
    EXPECT_EQ(pool.Setup.RegionName, source.pool.Setup.RegionName);
    EXPECT_TRUE(pool.PoolChanged);
    EXPECT_EQ(window.Screen().Slot(1, 0).caption, "S1 Team 0");
    TryoutPause();

    loadResults = true;
    window.Action(QStringLiteral("MNU_Tools_Pairings_Results"))->trigger();
    EXPECT_EQ(loadWindows, 2);
    ASSERT_EQ(boxes.size(), 1u);  // only the overlay question: the matchups agree
    EXPECT_EQ(boxes[0].rfind("This option will overlay any game results", 0), 0u);
    EXPECT_EQ(pool.Pairings.Result, source.pool.Pairings.Result);

    window.tvPlayerView_NodeClick(window.Tree().ResultsNode());
    ASSERT_EQ(window.CurrentView(), zb::BracketView::Results);
    TryoutPause();
    // The winner of game 33 (S1 Team 0 over S1 Team 2) sits in the round-3 column.
    QWidget* cell = window.Canvas()->Team(3, 0);
    ASSERT_TRUE(cell);
    QTest::mouseClick(cell, Qt::RightButton);
    driver.stop();
    ASSERT_EQ(gameLabels.size(), 5u);
    EXPECT_EQ(gameLabels[0], "S1 Team 0 vs. S1 Team 2");
    EXPECT_EQ(gameLabels[1], "Alpha");
    EXPECT_EQ(gameLabels[2], "S1 Team 0");
    EXPECT_EQ(gameLabels[3], "Picked by  0");
    EXPECT_EQ(gameLabels[4], "#1 seed");
    pool.PoolChanged = false;  // no save question on the way out
    window.close();
}

}  // namespace
}  // namespace zbtest
