// The Options dialog as a whole: the opening tab and help, checks when a tab
// is left and on Ok, the store order with a switch of the tournament type,
// and the change mark.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <QtTest/QTest>

#include "SetupFixtures.h"
#include "model/Bracket.h"
#include "model/Template.h"
#include "setup/options/ui/Setup.h"
#include "support/FakeMessages.h"
#include "support/TestEnv.h"

namespace zbtest {
namespace {

// Each test fills this rig's pool, may adjust it, then calls Open and works the dialog through its
// controls, found by object name. Leaving a tab runs its checks and passes its values on to the
// other tabs; Ok stores into the pool and calls AfterStore, which the rig counts. Messages are
// read back from port, and PoolChanged tells whether the store found an edit. Open must come
// before Get, Strip or Click, since dialog is null until then.
struct Options {
    FakeMessagePort port;
    zb::Messages msg{port};
    FakeScoringServices scoring;
    zb::Pool pool;
    std::vector<int> helpTopics;
    int afterStore = 0;
    // Declared last so that it is destroyed first, while the pool, messages and scoring it was
    // given still exist.
    std::unique_ptr<zb::Setup> dialog;

    explicit Options(int size = 64) {
        pool.Setup = SetupOfSize(size);
        pool.Setup.TemplateCode = 1;
        pool.Setup.PlayerIdLabel = "Name";
        pool.Setup.Year = "2026";
        const char* regions[4] = {"East", "West", "South", "Midwest"};
        for (std::size_t r = 0; r < 4; ++r) pool.Setup.RegionName[r] = regions[r];
        zb::LoadTemplateDefinition(pool, pool.Setup.TemplateCode, ShippedData(""), msg);
        // Every game starts undecided, in the results and in the default picks. The value for "no
        // pick" depends on the game, so it is asked for each time.
        for (int g = 1; g <= 63; ++g) {
            const auto none = static_cast<std::int16_t>(zb::NoPickValue(g));
            pool.Pairings.Result[static_cast<std::size_t>(g - 1)] = none;
            pool.Setup.DefaultPicks[static_cast<std::size_t>(g - 1)] = none;
        }
        // Deliberately at odds with the empty results: a dialog that worked the status out again
        // would lose the 3.5.
        pool.RoundsCompleted = 3.5;
    }
    void Open(char page = 'A') {
        zb::OptionsServices s;
        s.Scoring = &scoring;
        s.ShowHelpTopic = [this](int t) { helpTopics.push_back(t); };
        s.General = {ShippedData(""), &msg, nullptr, nullptr};
        s.AfterStore = [this] { ++afterStore; };
        s.CurrentYear = 2026;
        dialog = std::make_unique<zb::Setup>(pool, msg, std::move(s), page);
        dialog->show();
    }
    template <class W>
    W* Get(const char* name) {
        auto* w = dialog->findChild<W*>(QLatin1String(name));
        // Reports a missing control by its name, which a null pointer alone would not tell.
        EXPECT_TRUE(w) << name;
        return w;
    }
    QTabWidget* Strip() { return Get<QTabWidget>("SetupStrip"); }
    void Click(const char* name) { Get<QPushButton>(name)->click(); }
};

TEST(OptionsDialog, OpeningTabAndHelpFollowTheCaller) {
    Options o;
    o.Open('P');
    EXPECT_EQ(o.dialog->windowTitle(), "Options");
    EXPECT_EQ(o.Strip()->currentIndex(), 5);
    EXPECT_EQ(o.Strip()->tabText(2), " Tie Breaker ");
    EXPECT_EQ(o.dialog->property("HelpContextId").toInt(), 48);
    o.Click("BU_Help");
    // The Help button passes on the same number that the dialog carries as its HelpContextId for
    // the open tab.
    EXPECT_EQ(o.helpTopics, (std::vector<int>{48}));

    Options a;
    a.Open('A');
    EXPECT_EQ(a.Strip()->currentIndex(), 0);
    EXPECT_EQ(a.dialog->HelpContext(), 13);
    a.Strip()->setCurrentIndex(3);
    EXPECT_EQ(a.dialog->HelpContext(), 45);
    // The Reset button belongs to particular tabs: hidden on tab 3, shown on tab 1.
    EXPECT_FALSE(a.Get<QPushButton>("BUT_Reset")->isVisible());
    a.Strip()->setCurrentIndex(1);
    EXPECT_TRUE(a.Get<QPushButton>("BUT_Reset")->isVisible());
    EXPECT_EQ(a.pool.RoundsCompleted, 3.5);  // the tournament status stays the pool's
}

TEST(OptionsDialog, RefusedCheckKeepsTheTabAndStoresNothing) {
    Options o;
    o.Open();
    o.Get<QLineEdit>("Game_Year")->setText(QStringLiteral("ab"));
    // The check runs as the tab is left and puts the strip back on tab 0.
    o.Strip()->setCurrentIndex(2);
    EXPECT_EQ(o.Strip()->currentIndex(), 0);
    EXPECT_EQ(o.port.LastText(), "The current year is invalid.");
    o.Click("BUT_Ok");
    // 0 is also the value of QDialog::Rejected, so only the visibility check below proves that the
    // dialog is still open.
    EXPECT_EQ(o.dialog->result(), 0);
    EXPECT_TRUE(o.dialog->isVisible());
    EXPECT_EQ(o.pool.Setup.Year.RTrimmed(), "2026");
    EXPECT_FALSE(o.pool.PoolChanged);
    o.Click("BUT_Cancel");
    EXPECT_EQ(o.dialog->result(), QDialog::Rejected);
    EXPECT_EQ(o.pool.Setup.Year.RTrimmed(), "2026");
}

TEST(OptionsDialog, OkMarksThePoolOnlyAfterAnEdit) {
    Options o;
    o.Open();
    // A copy, not a reference, so it keeps the values from before Ok.
    const zb::SetupRecord before = o.pool.Setup;
    o.Click("BUT_Ok");
    EXPECT_EQ(o.dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(o.pool.PoolChanged);
    // The callback runs even when nothing was edited; only the change mark depends on an edit.
    EXPECT_EQ(o.afterStore, 1);
    EXPECT_EQ(o.pool.Setup.StandardPoints, before.StandardPoints);
    EXPECT_EQ(o.pool.Setup.TieBreaker, before.TieBreaker);

    Options e;
    e.Open();
    e.Strip()->setCurrentIndex(3);
    e.Get<QLineEdit>("F4_Date")->setText(QStringLiteral("April 6"));
    e.Click("BUT_Ok");
    EXPECT_TRUE(e.pool.PoolChanged);
    EXPECT_EQ(e.pool.Setup.FinalsDate.RTrimmed(), "April 6");

    // A list choice alone marks the pool through the store's comparison.
    Options t;
    t.Open();
    t.Strip()->setCurrentIndex(2);
    auto* timing = t.Get<QComboBox>("BreakType");
    timing->setCurrentIndex(1);
    // Setting the index from code does not send activated, which Qt keeps for a user's choice, so
    // the test sends it itself.
    emit timing->activated(1);
    t.Click("BUT_Ok");
    EXPECT_TRUE(t.pool.PoolChanged);
    EXPECT_EQ(t.pool.Setup.TieBreakTiming, 1);
}

TEST(OptionsDialog, MatchupNamesReachTheOtherTabsWhenTheTabIsLeft) {
    Options o(16);
    o.Open();
    o.Strip()->setCurrentIndex(4);
    // With 16 lines the fourth round is the final. Two rounds are skipped, so it is round 6 of the
    // full bracket and is stored in RoundName[5].
    o.Get<QLineEdit>("TXT_Round4")->setText(QStringLiteral("Big Final"));
    o.Get<QComboBox>("TXT_Region1")->setEditText(QStringLiteral("North"));
    o.Strip()->setCurrentIndex(1);
    EXPECT_EQ(o.Strip()->currentIndex(), 1);
    EXPECT_EQ(o.Get<QLabel>("LAB_R4")->text(), "Big Final:");
    EXPECT_EQ(o.Get<QComboBox>("TieBreak1")->currentText(), "Total Pts in Big Final Game");
    EXPECT_EQ(o.Get<QLabel>("LAB_Region1")->text(), "North:");
    o.Click("BUT_Ok");
    EXPECT_EQ(o.pool.Setup.RoundName[5].RTrimmed(), "Big Final");
    EXPECT_EQ(o.pool.Setup.RegionName[0].RTrimmed(), "North");
    EXPECT_TRUE(o.pool.PoolChanged);
}

TEST(OptionsDialog, TypeSwitchKeepsTheDialogsScoringAndNames) {
    Options o;
    // Team names are filled in so that their clearing by the type switch can be seen.
    for (auto& name : o.pool.Pairings.TeamName) name = "Team";
    o.Open();
    o.Get<QComboBox>("CB_TourneyType")->setCurrentIndex(1);
    o.Strip()->setCurrentIndex(1);
    o.Get<QLineEdit>("Sixth_Round_Points")->setText(QStringLiteral("50"));
    o.Strip()->setCurrentIndex(2);
    o.Get<QComboBox>("TieBreak2")->setCurrentIndex(8);
    emit o.Get<QComboBox>("TieBreak2")->activated(8);
    o.Click("BUT_Ok");
    EXPECT_EQ(o.pool.Setup.TemplateCode, 51);
    EXPECT_TRUE(o.pool.Pairings.TeamName[0].IsBlank());
    EXPECT_EQ(o.port.LastText(), zb::kTypeSwitchMessage);
    // The 50 typed before Ok must outlast the template loaded for the new type, so the dialog's
    // scoring has to be stored after that load.
    EXPECT_EQ(o.pool.Setup.StandardPoints[5], 50);
    // Only the middle tie breaker was chosen in the dialog; the other two keep their values
    // through the switch.
    EXPECT_EQ(o.pool.Setup.TieBreaker, (std::array<std::int16_t, 3>{1, 8, 0}));
    EXPECT_EQ(o.pool.Setup.RoundName[5].RTrimmed(), "Title");
    // This is the name the rig set before opening, so region names survive the switch while team
    // names do not.
    EXPECT_EQ(o.pool.Setup.RegionName[3].RTrimmed(), "Midwest");
    EXPECT_TRUE(o.pool.PoolChanged);
}

}  // namespace
}  // namespace zbtest
