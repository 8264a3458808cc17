// The tournament commands in the running program: the real main window with
// the program's services, Tournament > Setup to a 16-team template and to a
// custom 20, Tools > History, the champion prompt and Tournament > Rules,
// each dialog driven as the organiser would and its result checked in the
// pool and on disk. With ZB_TOUR_SHOTS set to a folder (and a real display)
// it leaves a screenshot of each step there.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <cstdlib>

#include "ModalDriver.h"
#include "TournamentFixtures.h"
#include "model/Byes.h"
#include "support/RunningProgram.h"

namespace zbtest {
namespace {

void SelectTemplate(QWidget* dialog, const char* name) {
    auto* tree = Child<QTreeWidget>(dialog, "TourneyTree");
    const auto found = tree->findItems(QLatin1String(name), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty()) << name;
    tree->setCurrentItem(found.first());
}

TEST(TournamentMenus, SetupHistoryAndRulesThroughTheMainWindow) {
    RunningProgram r([](const std::filesystem::path& dir) { WriteFile(dir / "history" / "MEN.HIS", ""); });
    const auto& folder = r.folder;
    zb::frmMain& window = r.Window();
    zb::Pool& pool = r.pool;
    ASSERT_EQ(pool.Setup.PoolSize, 64);
    Shot("01-new-pool.png");

    // A 16-team template: no pairings yet, so no question.
    WhenModal<QDialog>([](QDialog* d) {
        ASSERT_EQ(d->objectName(), "frmSetup");
        SelectTemplate(d, "NCAA Men's Basketball - 16 Teams");
        Shot("02-setup-16.png");
        Child<QPushButton>(d, "BUT_Ok")->click();
    });
    window.Action(QStringLiteral("MNU_Tournament_Setup"))->trigger();
    EXPECT_EQ(pool.Setup.TemplateCode, 3);
    EXPECT_EQ(pool.Setup.PoolSize, 16);
    EXPECT_TRUE(pool.PoolChanged);
    Shot("03-main-16.png");

    // Tools > History: a year entered reaches the template's history file.
    EXPECT_TRUE(window.Action(QStringLiteral("MNU_Tools_History"))->isVisible());
    WhenModal<QDialog>([](QDialog* d) {
        ASSERT_EQ(d->objectName(), "History");
        for (auto [box, text] : {std::pair{"TXT_Winner", "Kings"}, {"TXT_Winner_Score", "77"}, {"TXT_Coach", "Coach K"},
                                 {"TXT_Loser", "Queens"}, {"TXT_Loser_Score", "70"}, {"TXT_MVP", "Star Player"},
                                 {"TXT_MVP_Team", "Kings"}}) {
            Child<QLineEdit>(d, box)->setText(QLatin1String(text));
        }
        Shot("04-history.png");
        Child<QPushButton>(d, "BUT_Ok")->click();
    });
    window.Action(QStringLiteral("MNU_Tools_History"))->trigger();
    const std::string line = ReadFile(folder / "history" / "MEN.HIS");
    EXPECT_EQ(line.substr(0, 4), pool.Setup.Year.Str());
    EXPECT_EQ(line.substr(4, 24), "Kings               Coac");

    // The champion prompt of the results view opens the same dialog on the two finalists.
    WhenModal<QDialog>([](QDialog* d) {
        ASSERT_EQ(d->objectName(), "History");
        EXPECT_EQ(Child<QLineEdit>(d, "TXT_Loser")->text(), "Queens");
        for (auto [box, text] : {std::pair{"TXT_Year", "2001"}, {"TXT_Winner_Score", "60"}, {"TXT_Coach", "Coach Q"},
                                 {"TXT_Loser_Score", "59"}, {"TXT_MVP", "Other Star"}, {"TXT_MVP_Team", "Kings"}}) {
            Child<QLineEdit>(d, box)->setText(QLatin1String(text));
        }
        Child<QPushButton>(d, "BUT_Ok")->click();
    });
    window.ShowHistoryForChampion("Kings", "Queens");
    EXPECT_EQ(ReadFile(folder / "history" / "MEN.HIS").substr(0, 34), "2001Kings               Coach Q   ");

    // A custom field of 20 over entered pairings (a new template type): the question, then byes.
    for (int line = 0; line < 64; line += 4) pool.Pairings.TeamName[static_cast<std::size_t>(line)] = "Team " + std::to_string(line);
    std::string question;
    WhenModal<QDialog>([&](QDialog* d) {
        SelectTemplate(d, "Custom Tournament");
        auto* size = Child<QLineEdit>(d, "TXT_TourneySize");
        EXPECT_TRUE(size->isEnabled());
        size->setText(QStringLiteral("20"));
        Shot("05-setup-custom-20.png");
        AnswerMessage(QMessageBox::Yes, "06-reset-question.png", &question);
        Child<QPushButton>(d, "BUT_Ok")->click();
    });
    window.Action(QStringLiteral("MNU_Tournament_Setup"))->trigger();
    EXPECT_TRUE(question.starts_with("You have selected a new template type"));
    EXPECT_EQ(pool.Setup.TemplateCode, 1000);
    EXPECT_EQ(pool.Setup.PoolSize, 32);
    EXPECT_EQ(pool.Setup.RealTeamCount, 20);
    EXPECT_TRUE(zb::IsByeName(pool.Pairings.TeamName[2].View()));
    EXPECT_FALSE(window.Action(QStringLiteral("MNU_Tools_History"))->isVisible());  // the custom template keeps none
    Shot("07-main-custom-20.png");

    // Tournament > Rules.
    pool.PoolChanged = false;
    WhenModal<QDialog>([](QDialog* d) {
        ASSERT_EQ(d->objectName(), "frmText");
        Child<QPlainTextEdit>(d, "txtText")->setPlainText(QStringLiteral("  One bracket per player. Entries close at tip-off.  "));
        Shot("08-rules.png");
        Child<QPushButton>(d, "BUT_Ok")->click();
    });
    window.Action(QStringLiteral("MNU_Tournament_Rules"))->trigger();
    EXPECT_EQ(pool.Setup.RulesText.RTrimmed(), "One bracket per player. Entries close at tip-off.");
    EXPECT_TRUE(pool.PoolChanged);
    pool.PoolChanged = false;  // no save question on the way out
}

}  // namespace
}  // namespace zbtest
