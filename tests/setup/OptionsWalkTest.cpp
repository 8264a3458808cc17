// Tournament > Options in the running program, as an organiser uses it: the
// round-1 points, the first tie breaker, a region name and the champion
// label changed and kept with Ok; the main window follows at once (champion
// caption, tie-breaker box), the standings window shows the new points, and
// the pool saved and opened again holds every change.
#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>

#include "ModalDriver.h"
#include "RoundOneProgram.h"
#include "TournamentFixtures.h"
#include "mainwindow/frame/ui/MainWindowRun.h"
#include "platform/QtMessagePort.h"
#include "shell/ui/Program.h"
#include "support/FileDialogs.h"

namespace zbtest {
namespace {

// The standings window's rows, each row's cells joined by "|".
std::vector<std::string> ShowStandings(zb::frmMain& window, const char* shot) {
    std::vector<std::string> rows;
    WhenModal<QDialog>([&rows, shot](QDialog* d) {
        EXPECT_EQ(d->objectName(), "Standings");
        const QAbstractItemModel* model = Child<QTableView>(d, "Standings_List")->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c) cells << model->index(r, c).data().toString().trimmed();
            rows.push_back(cells.join(QLatin1Char('|')).toStdString());
        }
        Shot(shot);
        d->accept();
    });
    window.Action(QStringLiteral("MNU_Calculate_Standings"))->trigger();
    return rows;
}

bool RowHas(const std::string& row, const std::string& id, const std::string& points) {
    return row.find(id) != std::string::npos && ("|" + row + "|").find("|" + points + "|") != std::string::npos;
}

TEST(OptionsWalk, ScoringTieBreakerAndRegionReachTheWindowStandingsAndFile) {
    RoundOneProgram r;
    const auto& folder = r.folder;
    zb::frmMain& window = r.Window();
    zb::Pool& pool = r.pool;
    pool.Setup.StandardPoints[0] = 1;
    pool.Setup.TieBreaker = {1, 0, 0};
    window.MovePairingsToScreen();
    auto* tieBox = Child<QWidget>(&window, "TieBreaker");
    auto* champion = Child<QLabel>(&window, "LAB_Tourney_Champ");
    ASSERT_TRUE(tieBox && champion);
    EXPECT_TRUE(tieBox->isVisible());

    const auto before = ShowStandings(window, "walk-01-standings-before.png");
    ASSERT_EQ(before.size(), 2u);
    EXPECT_TRUE(RowHas(before[0], "Alice", "32")) << before[0];
    EXPECT_TRUE(RowHas(before[1], "Bob", "16")) << before[1];

    std::string question;
    WhenModal<QDialog>([&question](QDialog* d) {
        ASSERT_EQ(d->objectName(), "Setup");
        auto* strip = Child<QTabWidget>(d, "SetupStrip");
        strip->setCurrentIndex(1);
        Child<QLineEdit>(d, "First_Round_Points")->setText(QStringLiteral("3"));
        Shot("walk-02-scoring.png");
        strip->setCurrentIndex(2);
        auto* first = Child<QComboBox>(d, "TieBreak1");
        Choose(first, first->count() - 1);  // "Pick Percentage"
        Shot("walk-03-tie-breaker.png");
        strip->setCurrentIndex(4);
        Child<QComboBox>(d, "TXT_Region1")->setEditText(QStringLiteral("North"));
        Child<QLineEdit>(d, "TXT_Champion")->setText(QStringLiteral("Title Winner"));
        Shot("walk-04-matchups.png");
        // Teams are entered, so the rename is confirmed on leaving the tab.
        AnswerMessage(QMessageBox::Yes, "walk-05-rename-question.png", &question);
        Child<QPushButton>(d, "BUT_Ok")->click();
    });
    window.Action(QStringLiteral("MNU_Tournament_Options"))->trigger();
    EXPECT_TRUE(question.starts_with("You have changed the matchup information")) << question;
    EXPECT_TRUE(pool.PoolChanged);
    EXPECT_EQ(pool.Setup.StandardPoints[0], 3);
    EXPECT_EQ(pool.Setup.TieBreaker[0], 8);
    EXPECT_EQ(pool.Setup.RegionName[0].RTrimmed(), "North");
    // After Ok: the champion caption and the bracket (its tie-breaker box) follow.
    EXPECT_EQ(champion->text(), "Title Winner");
    EXPECT_FALSE(tieBox->isVisible());
    Shot("walk-06-main-after-ok.png");

    const auto after = ShowStandings(window, "walk-07-standings-after.png");
    ASSERT_EQ(after.size(), 2u);
    EXPECT_TRUE(RowHas(after[0], "Alice", "96")) << after[0];
    EXPECT_TRUE(RowHas(after[1], "Bob", "48")) << after[1];

    // Saved, a new pool, then the file opened again through File > Open.
    const std::string path = (folder / "walk.zb").string();
    pool.PoolPath = path;
    window.Action(QStringLiteral("MNU_Game_Save"))->trigger();
    ASSERT_FALSE(pool.PoolChanged);
    window.Action(QStringLiteral("MNU_Game_New"))->trigger();
    ASSERT_EQ(pool.Players.PlayerCount, 0);
    WhenModal<QFileDialog>([&path](QFileDialog* d) {
        zbtest::TypeNameAndAccept(d, path);
    });
    window.Action(QStringLiteral("MNU_Game_Open"))->trigger();
    EXPECT_EQ(pool.PoolPath, path);
    EXPECT_EQ(pool.Setup.StandardPoints[0], 3);
    EXPECT_EQ(pool.Setup.TieBreaker[0], 8);
    EXPECT_EQ(pool.Setup.RegionName[0].RTrimmed(), "North");
    EXPECT_EQ(pool.Setup.RoundName[6].RTrimmed(), "Title Winner");
    EXPECT_EQ(champion->text(), "Title Winner");
    EXPECT_FALSE(tieBox->isVisible());
    const auto reopened = ShowStandings(window, "walk-08-standings-reopened.png");
    EXPECT_EQ(reopened, after);
    pool.PoolChanged = false;  // no save question on the way out
}

}  // namespace
}  // namespace zbtest
