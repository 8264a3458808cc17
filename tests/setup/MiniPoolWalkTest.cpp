// Tools > Create Repick Pool in the running program after round 1: the
// wizard proposes a file beside the saved pool, Finish writes it and the
// program opens it; its standings carry every player's points so far, and
// the pool it was made from is unchanged on disk.
#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTableView>

#include "ModalDriver.h"
#include "RoundOneProgram.h"
#include "TournamentFixtures.h"
#include "mainwindow/frame/ui/MainWindowRun.h"
#include "platform/QtMessagePort.h"
#include "shell/ui/Program.h"

namespace zbtest {
namespace {

// The round-1 pool saved as Office.zb in the program folder; its path.
std::string SaveAsOffice(RoundOneProgram& r) {
    const std::string office = (r.folder / "Office.zb").string();
    r.pool.PoolPath = office;
    r.Window().Action(QStringLiteral("MNU_Game_Save"))->trigger();
    EXPECT_FALSE(r.pool.PoolChanged);
    return office;
}

TEST(MiniPoolWalk, RepickPoolAfterRoundOneOpensWithItsStandings) {
    RoundOneProgram r;
    const auto& folder = r.folder;
    zb::frmMain& window = r.Window();
    zb::Pool& pool = r.pool;
    const std::string office = SaveAsOffice(r);
    const std::string saved = ReadFile(office);
    window.MovePairingsToScreen();
    Shot("repick-01-pool-after-round-1.png");

    const std::string proposed = (folder / "Office_32.zb").string();
    WhenModal<QDialog>([&proposed](QDialog* d) {
        ASSERT_EQ(d->objectName(), "Wizard");
        EXPECT_EQ(d->windowTitle(), "Create Repick Pool");
        Shot("repick-02-wizard-general.png");
        auto* next = Child<QPushButton>(d, "BUT_Next");
        for (int page = 0; page < 6; ++page) next->click();
        EXPECT_EQ(Child<QLineEdit>(d, "TXT_MiniPoolFile")->text().toStdString(), proposed);
        EXPECT_TRUE(Child<QCheckBox>(d, "DisplayNext")->isChecked());  // "Launch MiniPool" starts as "Y"
        Shot("repick-03-wizard-finish.png");
        next->click();
    });
    window.Action(QStringLiteral("MNU_Tools_Repick_Pool"))->trigger();

    // The new pool is open: 32 lines, its players carrying round 1's points.
    EXPECT_EQ(pool.PoolPath, proposed);
    EXPECT_EQ(pool.Setup.PoolSize, 32);
    EXPECT_EQ(pool.Setup.TemplateCode, 2);
    ASSERT_EQ(pool.Players.PlayerCount, 2);
    EXPECT_EQ(pool.Players.PlayerCarriedStandardPoints[1], 32);
    EXPECT_EQ(pool.Players.PlayerCarriedStandardPoints[2], 16);
    EXPECT_EQ(ReadFile(office), saved);
    Shot("repick-04-mini-pool-open.png");

    std::vector<std::string> rows;
    WhenModal<QDialog>([&rows](QDialog* d) {
        ASSERT_EQ(d->objectName(), "Standings");
        const QAbstractItemModel* model = Child<QTableView>(d, "Standings_List")->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c) cells << model->index(r, c).data().toString().trimmed();
            rows.push_back(("|" + cells.join(QLatin1Char('|')) + "|").toStdString());
        }
        Shot("repick-05-standings.png");
        d->accept();
    });
    window.Action(QStringLiteral("MNU_Calculate_Standings"))->trigger();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0].find("|Alice|"), std::string::npos) << rows[0];
    EXPECT_NE(rows[0].find("|32|"), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find("|16|"), std::string::npos) << rows[1];
    pool.PoolChanged = false;  // no save question on the way out
}

// With "Launch" unticked the file is written, the program says so, and the
// pool it was made from stays open.
TEST(MiniPoolWalk, RepickPoolNotLaunchedLeavesThePoolOpen) {
    RoundOneProgram r;
    const std::string office = SaveAsOffice(r);

    std::string told;
    WhenModal<QDialog>([&told](QDialog* d) {
        auto* next = Child<QPushButton>(d, "BUT_Next");
        for (int page = 0; page < 6; ++page) next->click();
        Child<QCheckBox>(d, "DisplayNext")->setChecked(false);
        AnswerMessage(QMessageBox::Ok, "repick-06-created.png", &told);
        next->click();
    });
    r.Window().Action(QStringLiteral("MNU_Tools_Repick_Pool"))->trigger();

    EXPECT_EQ(told, "Your Repick Pool was created.");
    EXPECT_EQ(r.pool.PoolPath, office);
    EXPECT_EQ(r.pool.Setup.PoolSize, 64);
    EXPECT_TRUE(std::filesystem::is_regular_file(r.folder / "Office_32.zb"));
    r.pool.PoolChanged = false;
}

}  // namespace
}  // namespace zbtest
