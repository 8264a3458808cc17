// The scoring controls on screen: rows and captions by field size, typing,
// the enabling and refusals driven by clicks, the hidden seed-basis switch,
// the Examples button, and the wizard's page.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QString>
#include <QtTest/QTest>

#include "platform/StoredBoxes.h"
#include "SetupFixtures.h"
#include "setup/options/ui/ScoringPanel.h"
#include "setup/wizard/ui/WizardScoringPage.h"
#include "support/FakeMessages.h"

namespace zbtest {
namespace {

// Drives the scoring controls as a user would, with clicks and keystrokes on widgets found by
// object name, and reads back their text, visibility, enabling and focus. The Panel fixture loads
// a setup record into a shown panel and records messages and service calls through fakes. Edits
// reach a setup record only when Store is called, while the edited signal reports changes before
// that. The last test covers the wizard page, which is filled directly instead of through the
// fixture.
const char* const kStandard[6] = {"First_Round_Points",  "Second_Round_Points", "Third_Round_Points",
                                  "Fourth_Round_Points", "Fifth_Round_Points",  "Sixth_Round_Points"};
// In both tables the index is the row on screen, not the round of the tournament: in a 16-team
// field row 0 is the Sweet 16, although its box is named after the first round.
const char* const kUnderdog[6] = {"Underdog_First_Round_Points",  "Underdog_Second_Round_Points",
                                  "Underdog_Third_Round_Points",  "Underdog_Fourth_Round_Points",
                                  "Underdog_Fifth_Round_Points",  "Underdog_Sixth_Round_Points"};

// The members depend on their order: msg refers to port, and panel to msg and services, so each
// must be built before its user.
struct Panel {
    FakeMessagePort port;
    zb::Messages msg{port};
    FakeScoringServices services;
    zb::ScoringPanel panel{msg, services};
    zb::SetupRecord setup;

    // The adjustment runs before Load, so the panel opens on the changed record as it would on a
    // stored one. A lambda passed here cannot capture, since it must convert to a plain function
    // pointer.
    explicit Panel(int size, void (*adjust)(zb::SetupRecord&) = nullptr) : setup(SetupOfSize(size)) {
        if (adjust) adjust(setup);
        panel.Load(setup, zb::SkippedRounds(size));
        panel.show();
    }
    // A wrong name or type is reported by name, but the null pointer is still returned, so callers
    // must ask for a widget that exists.
    template <class W>
    W* Get(const char* name) {
        auto* w = panel.findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QLineEdit* Box(const char* name) { return Get<QLineEdit>(name); }
    // Focus checks need the window in front.
    void Activate() {
        panel.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    }
    // QAbstractButton is the common base, so one helper serves check boxes, option buttons and
    // push buttons.
    void Click(const char* name) { QTest::mouseClick(Get<QAbstractButton>(name), Qt::LeftButton); }
    void Type(const char* box, const char* keys) {
        QLineEdit* b = Box(box);
        // Real key events pass through the box's input filter and length limit, which setText
        // would skip. Delete clears the selected text first, so typing "" leaves the box empty.
        b->setFocus();
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, QLatin1String(keys));
    }
    void Choose(const char* list, int index) {
        auto* combo = Get<QComboBox>(list);
        // Setting the index from code does not emit activated, which Qt sends only for a user's
        // choice, so the next line emits it by hand.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
};

TEST(ScoringPanel, RowsAndCaptionsByFieldSize) {
    Panel p16(16);
    for (int k = 0; k < 6; ++k) {
        // A field of 16 plays four rounds, so rows 0 to 3 show and the last two are hidden.
        const bool shown = k < 4;
        EXPECT_EQ(p16.Box(kStandard[k])->isVisible(), shown) << k;
        EXPECT_EQ(p16.Box(kUnderdog[k])->isVisible(), shown) << k;
        // The two-character limit holds for hidden boxes too.
        EXPECT_EQ(zb::TypingLimitOf(p16.Box(kStandard[k])), 2);
    }
    EXPECT_EQ(p16.Get<QLabel>("LAB_R1")->text(), "Sweet 16:");
    EXPECT_EQ(p16.Get<QLabel>("LAB_R4U")->text(), "Title:");
    EXPECT_FALSE(p16.Get<QLabel>("LAB_R5")->isVisible());
    EXPECT_EQ(p16.Box(kStandard[0])->text(), "1");
    EXPECT_EQ(p16.Box(kStandard[4])->text(), "0");

    Panel p2(2);
    EXPECT_TRUE(p2.Box(kStandard[0])->isVisible());
    EXPECT_FALSE(p2.Box(kStandard[1])->isVisible());
    EXPECT_EQ(p2.Get<QLabel>("LAB_R1")->text(), "Title:");
    EXPECT_EQ(p2.Get<QComboBox>("SeedScoringType")->count(), 5);
    EXPECT_EQ(p2.Get<QComboBox>("SeedScoringType")->itemText(4), "Seed# + Pts/Round");

    // Ok on a 16-line pool stores rounds 1 and 2 as 0.
    p16.Type(kStandard[0], "5");
    zb::SetupRecord out = p16.setup;
    // Nonzero values are planted so that the zeros below must have been written by Store.
    out.StandardPoints[0] = out.StandardPoints[1] = 3;
    p16.panel.Store(out, 2);
    // With 2 rounds skipped, row k goes to slot k + 2: the typed 5 lands in slot 2, and 2, 4 and 8
    // follow in slots 3 to 5.
    EXPECT_EQ(out.StandardPoints, (std::array<std::int16_t, 6>{0, 0, 5, 2, 4, 8}));
    EXPECT_EQ(out.UnderdogPoints[0], 0);
    EXPECT_EQ(out.UnderdogPoints[1], 0);

    // New round names recaption the rows.
    zb::RoundNames names = zb::RoundNamesOf(p16.setup);
    // Names are indexed by tournament round, so index 2 is the first row of a 16-team field.
    names[2] = "Regional Semis";
    p16.panel.SetRoundNames(names);
    EXPECT_EQ(p16.Get<QLabel>("LAB_R1")->text(), "Regional Semis:");
    EXPECT_EQ(p16.Get<QLabel>("LAB_R1U")->text(), "Regional Semis:");
}

TEST(ScoringPanel, BoxesTakeDigitsOnly) {
    Panel p(64);
    QSignalSpy edits(&p.panel, &zb::ScoringPanel::edited);
    // Of these keys only the 7 gets through, and the rules' working copy follows at once.
    p.Type(kStandard[2], "a-7.x");
    EXPECT_EQ(p.Box(kStandard[2])->text(), "7");
    EXPECT_EQ(p.panel.Rules().StandardPointsR()[2], 7);
    // The keys are added after the 7, and two characters are the limit: the 1 fits, the 2 and 3
    // are dropped.
    QTest::keyClicks(p.Box(kStandard[2]), QStringLiteral("123"));
    EXPECT_EQ(p.Box(kStandard[2])->text(), "71");
    EXPECT_GE(edits.count(), 2);
}

TEST(ScoringPanel, EnablingFollowsTheClicks) {
    Panel p(64, [](zb::SetupRecord& s) { s.StandardScoring = "N"; s.SeedScoring = "N"; s.SeedScoringType = 3; });
    // Standard off, Seed off, formula 3 stored: standard boxes disabled on opening.
    EXPECT_FALSE(p.Box(kStandard[0])->isEnabled());
    EXPECT_FALSE(p.Get<QPushButton>("BUT_Scenarios")->isEnabled());
    EXPECT_FALSE(p.Get<QComboBox>("SeedScoringType")->isEnabled());

    // Formula 3 uses the points per round, so switching Seed on opens the standard boxes although
    // Standard scoring is still off.
    p.Click("SeedScoring");
    EXPECT_TRUE(p.Get<QComboBox>("SeedScoringType")->isEnabled());
    EXPECT_TRUE(p.Box(kStandard[0])->isEnabled());
    p.Choose("SeedScoringType", 4);
    EXPECT_TRUE(p.Get<QPushButton>("BUT_Scenarios")->isEnabled());
    // Formula 0 does not use the round points, so with Standard off nothing needs the boxes or the
    // scenarios button.
    p.Choose("SeedScoringType", 0);
    EXPECT_FALSE(p.Box(kStandard[5])->isEnabled());
    EXPECT_FALSE(p.Get<QPushButton>("BUT_Scenarios")->isEnabled());
    p.Choose("SeedScoringType", 3);
    EXPECT_TRUE(p.Box(kStandard[5])->isEnabled());
    p.Click("SeedScoring");
    EXPECT_FALSE(p.Box(kStandard[5])->isEnabled());

    // Underdog: option buttons with the box; the boxes with Round Points.
    EXPECT_FALSE(p.Get<QRadioButton>("UnderdogRoundScoring")->isEnabled());
    p.Click("UnderdogScoring");
    EXPECT_TRUE(p.Get<QRadioButton>("UnderdogSeedScoring")->isEnabled());
    EXPECT_TRUE(p.Box(kUnderdog[0])->isEnabled());
    p.Click("UnderdogSeedScoring");
    EXPECT_TRUE(p.Get<QRadioButton>("UnderdogSeedScoring")->isChecked());
    EXPECT_FALSE(p.Box(kUnderdog[0])->isEnabled());
    p.Click("UnderdogRoundScoring");
    EXPECT_TRUE(p.Box(kUnderdog[0])->isEnabled());
    // Enabling never shows a hidden row.
    Panel small(8);
    small.Click("UnderdogScoring");
    EXPECT_FALSE(small.Box(kUnderdog[5])->isVisible());
}

TEST(ScoringPanel, UntickingUnderdogWithABadBoxIsRefused) {
    // Underdog is on from the start, so the first click below unticks it.
    Panel p(64, [](zb::SetupRecord& s) { s.UnderdogScoring = "Y"; });
    EXPECT_TRUE(p.services.log.empty());  // loading asks nothing
    p.Activate();
    QSignalSpy edits(&p.panel, &zb::ScoringPanel::edited);
    p.Type(kUnderdog[1], "");
    // The click has already cleared the box when the points are checked, so the refusal has to
    // tick it again.
    p.Click("UnderdogScoring");
    EXPECT_EQ(p.port.LastText(), "Points must be numeric.");
    EXPECT_TRUE(p.Get<QCheckBox>("UnderdogScoring")->isChecked());
    EXPECT_TRUE(p.Box(kUnderdog[1])->hasFocus());
    EXPECT_TRUE(p.services.log.empty());  // no review question
    EXPECT_EQ(edits.count(), 2);          // the emptied box, and ticking it again

    // Seed Difference with the bad box goes back to Round Points.
    p.Click("UnderdogSeedScoring");
    EXPECT_EQ(p.port.boxes.size(), 2U);
    EXPECT_TRUE(p.Get<QRadioButton>("UnderdogRoundScoring")->isChecked());
    EXPECT_TRUE(p.Box(kUnderdog[1])->isEnabled());

    p.Type(kUnderdog[1], "3");
    // With a readable number the untick goes through, and only the next click, which ticks it,
    // asks the review question: the log holds one entry.
    p.Click("UnderdogScoring");
    EXPECT_FALSE(p.Get<QCheckBox>("UnderdogScoring")->isChecked());
    p.Click("UnderdogScoring");
    EXPECT_EQ(p.services.log, (std::vector<std::string>{"warn underdog"}));
    p.Click("BUT_Examples");
    EXPECT_EQ(p.services.log.back(), "examples");
}

TEST(ScoringPanel, CheckFocusesTheWrongControl) {
    Panel p(64);
    p.Activate();
    p.Box(kStandard[3])->setText(QStringLiteral("4x"));  // typing cannot, a program can
    EXPECT_FALSE(p.panel.Check());
    EXPECT_EQ(p.port.LastText(), "Points must be numeric.");
    EXPECT_TRUE(p.Box(kStandard[3])->hasFocus());
    // The bad text is selected as well as focused, so the next keystroke replaces it.
    EXPECT_EQ(p.Box(kStandard[3])->selectedText(), "4x");
    p.Type(kStandard[3], "8");
    // This unticks the only scoring type in use, so Check now refuses for a different reason,
    // until Seed is ticked.
    p.Click("StandardScoring");
    EXPECT_FALSE(p.panel.Check());
    EXPECT_EQ(p.port.LastText(), "A scoring type must be selected.");
    EXPECT_TRUE(p.Get<QCheckBox>("StandardScoring")->hasFocus());
    p.Click("SeedScoring");
    EXPECT_TRUE(p.panel.Check());
}

TEST(ScoringPanel, HiddenSeedBasisSwitchIsKeptUntilStored) {
    Panel p(64, [](zb::SetupRecord& s) { s.UnderdogScoring = "Y"; s.UnderdogMode = "R"; });
    // A right click on Seed Difference while Round Points is chosen does nothing.
    QTest::mouseClick(p.Get<QRadioButton>("UnderdogSeedScoring"), Qt::RightButton);
    EXPECT_TRUE(p.port.boxes.empty());
    EXPECT_TRUE(p.Get<QRadioButton>("UnderdogRoundScoring")->isChecked());

    p.Click("UnderdogSeedScoring");
    // Created after the click that chose Seed Difference, so that change is not counted.
    QSignalSpy edits(&p.panel, &zb::ScoringPanel::edited);
    p.port.answers = {zb::kAnswerCancel};
    // A press without a release is enough to open the question. Cancel leaves everything unmarked.
    QTest::mousePress(p.Get<QRadioButton>("UnderdogSeedScoring"), Qt::RightButton);
    EXPECT_EQ(p.port.boxes.size(), 1U);
    EXPECT_EQ(edits.count(), 0);
    p.port.answers = {zb::kAnswerYes};
    QTest::mousePress(p.Get<QRadioButton>("UnderdogSeedScoring"), Qt::RightButton);
    EXPECT_EQ(edits.count(), 1);
    EXPECT_EQ(p.services.log.back(), "sound DING");
    EXPECT_EQ(p.setup.SeedBasis.Str(), "P");  // nothing written yet

    zb::SetupRecord out = p.setup;
    // Store returns true because the accepted answer changes the stored basis from P to G.
    EXPECT_TRUE(p.panel.Store(out, 0));
    EXPECT_EQ(out.SeedBasis.Str(), "G");
    EXPECT_EQ(out.UnderdogMode.Str(), "S");
}

TEST(ScoringPanel, DefaultsMarkAChange) {
    Panel p(32, [](zb::SetupRecord& s) { s.UnderdogScoring = "Y"; s.SeedScoring = "Y"; s.SeedScoringType = 2; });
    QSignalSpy edits(&p.panel, &zb::ScoringPanel::edited);
    p.panel.Defaults();
    // Defaults changes many controls but signals a single edit.
    EXPECT_EQ(edits.count(), 1);
    // A field of 32 has five rows, so the fifth holds the last real value, 16 and 5, and the
    // hidden sixth holds 0.
    EXPECT_EQ(p.Box(kStandard[4])->text(), "16");
    EXPECT_EQ(p.Box(kUnderdog[4])->text(), "5");
    EXPECT_EQ(p.Box(kStandard[5])->text(), "0");
    EXPECT_FALSE(p.Get<QCheckBox>("UnderdogScoring")->isChecked());
    EXPECT_FALSE(p.Get<QComboBox>("SeedScoringType")->isEnabled());
    EXPECT_EQ(p.Get<QComboBox>("SeedScoringType")->currentIndex(), 0);
    EXPECT_TRUE(p.Get<QPushButton>("BUT_Scenarios")->isEnabled());
}

TEST(WizardScoringPage, MarksNothingAndHidesScenariosForMiniPools) {
    FakeMessagePort port;
    zb::Messages msg{port};
    FakeScoringServices services;
    zb::WizardScoringPage page(msg, services);
    zb::SetupRecord s = SetupOfSize(64);
    page.Fill(s, 2, true);
    // isVisible is false for children of an unshown page, so without this the check on the button
    // would prove nothing.
    page.show();
    auto* scenarios = page.findChild<QPushButton*>(QStringLiteral("BUT_Scenarios"));
    ASSERT_TRUE(scenarios);
    EXPECT_FALSE(scenarios->isVisible());
    // A mini pool after two rounds shows rounds 3-6.
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("LAB_R1"))->text(), "Sweet 16:");
    // Found by row name: with two rounds skipped, the third row stands for round 5.
    auto* box = page.findChild<QLineEdit*>(QStringLiteral("Underdog_Third_Round_Points"));
    box->setText(QString());
    EXPECT_FALSE(page.ValidateUnderdogScores());
    EXPECT_EQ(port.LastText(), "Points must be numeric.");
    // Filling the shown page again for an ordinary pool must bring the button back.
    page.Fill(s, 0, false);
    EXPECT_TRUE(scenarios->isVisible());
}

}  // namespace
}  // namespace zbtest
