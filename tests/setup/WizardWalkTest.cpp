// Tools > Setup Wizard in the running program, as a new organiser uses it:
// every page walked with Next (one Back on the way), a name, region, round
// points and breaker chosen, Finish with "Display the pairings window when
// done" ticked; the pool and the main window follow, and the pairings dialog
// opens next. A 2nd Chance pool before any round is complete is refused.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "ModalDriver.h"
#include "TournamentFixtures.h"
#include "support/RunningProgram.h"

namespace zbtest {
namespace {

TEST(WizardWalk, NewPoolSetUpEndToEndThenThePairings) {
    RunningProgram r;
    zb::Program& program = r.program;
    zb::frmMain& window = r.Window();
    zb::Pool& pool = r.pool;
    program.session.settings.PrefDisplayPairings = "N";

    bool pairingsShown = false;
    WhenModal<QDialog>([&](QDialog* d) {
        ASSERT_EQ(d->objectName(), "Wizard");
        EXPECT_EQ(d->windowTitle(), "Setup Wizard");
        auto* next = Child<QPushButton>(d, "BUT_Next");
        Child<QLineEdit>(d, "TourneyName")->setText(QStringLiteral("Office Madness"));
        Child<QLineEdit>(d, "Contact_Name")->setText(QStringLiteral("Pat Organiser"));
        Shot("wizard-01-general.png");
        next->click();
        Child<QComboBox>(d, "TXT_Region1")->setEditText(QStringLiteral("North"));
        Child<QLineEdit>(d, "TXT_Champion")->setText(QStringLiteral("Champs"));
        Shot("wizard-02-matchups.png");
        next->click();
        EXPECT_EQ(Child<QLabel>(d, "LAB_Region1")->text(), "North:");
        Child<QLineEdit>(d, "Region1_Location")->setText(QStringLiteral("Riverside Arena"));
        Shot("wizard-03-locations.png");
        next->click();
        Shot("wizard-04-players.png");
        next->click();
        Child<QLineEdit>(d, "First_Round_Points")->setText(QStringLiteral("2"));
        Shot("wizard-05-scoring.png");
        next->click();
        Child<QPushButton>(d, "BUT_Back")->click();  // a look back at the scoring, then on again
        next->click();
        auto* first = Child<QComboBox>(d, "TieBreak1");
        Choose(first, first->count() - 1);
        Shot("wizard-06-tie-breakers.png");
        next->click();
        EXPECT_EQ(next->text(), "Finish");
        Child<QCheckBox>(d, "DisplayNext")->setChecked(true);
        Shot("wizard-07-finish.png");
        WhenModal<QDialog>([&pairingsShown](QDialog* p) {
            ASSERT_EQ(p->objectName(), "Pairings");
            pairingsShown = true;
            Shot("wizard-08-pairings.png");
            p->reject();
        });
        next->click();
    });
    window.Action(QStringLiteral("MNU_Tools_Setup_Wizard"))->trigger();

    EXPECT_TRUE(pairingsShown);
    EXPECT_EQ(pool.Setup.TourneyName.RTrimmed(), "Office Madness");
    EXPECT_EQ(pool.Setup.ContactName.RTrimmed(), "Pat Organiser");
    EXPECT_EQ(pool.Setup.RegionName[0].RTrimmed(), "North");
    EXPECT_EQ(pool.Setup.RoundName[6].RTrimmed(), "Champs");
    EXPECT_EQ(pool.Setup.StandardPoints[0], 2);
    EXPECT_EQ(pool.Setup.TieBreaker[0], 8);
    EXPECT_EQ(program.session.settings.PrefDisplayPairings.Str(), "Y");
    EXPECT_TRUE(pool.PoolChanged);
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("Office Madness"))) << window.windowTitle().toStdString();
    EXPECT_EQ(Child<QLabel>(&window, "LAB_Tourney_Champ")->text(), "Champs");
    EXPECT_FALSE(Child<QWidget>(&window, "TieBreaker")->isVisible());
    Shot("wizard-09-main.png");

    // No round is complete yet: no 2nd Chance pool.
    std::string refusal;
    AnswerMessage(QMessageBox::Ok, "wizard-10-second-chance-refused.png", &refusal);
    window.Action(QStringLiteral("MNU_Tools_2nd_Chance_Pool"))->trigger();
    EXPECT_TRUE(refusal.starts_with("A 2nd Chance Pool is only available after the completion of a full round."))
        << refusal;
    pool.PoolChanged = false;  // no save question on the way out
}

}  // namespace
}  // namespace zbtest
