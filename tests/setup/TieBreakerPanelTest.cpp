// The tie-breaker controls on screen: the lists of a field, choices refused
// and set back, the switch, and what the panel stores.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QString>
#include <QtTest/QTest>

#include "SetupFixtures.h"
#include "setup/options/ui/TieBreakerPanel.h"
#include "support/FakeMessages.h"

namespace zbtest {
namespace {

// Loads a panel with a field size, three stored breaker codes and the template's default code,
// then shows it. Tests reach the lists by object name and read the messages from the port.
struct BreakerPanel {
    FakeMessagePort port;
    zb::Messages msg{port};
    zb::TieBreakerPanel panel{msg};

    BreakerPanel(int size, std::array<std::int16_t, 3> codes, std::int16_t templateCode) {
        zb::SetupRecord s = SetupOfSize(size);
        s.TieBreaker = codes;
        // Differs from the first timing entry, so the tests can tell a loaded timing from the
        // default one.
        s.TieBreakTiming = 1;
        panel.Load(s, zb::SkippedRounds(size), templateCode);
        panel.show();
    }
    QComboBox* List(const char* name) { return panel.findChild<QComboBox*>(QLatin1String(name)); }
    // The organiser picks an entry from the drop-down list.
    void Choose(const char* name, int index) {
        QComboBox* list = List(name);
        // Qt sends activated only when a user picks an entry, not for setCurrentIndex, so the
        // signal is emitted by hand.
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
};

TEST(TieBreakerPanel, ChoicesAndStoredCodes) {
    BreakerPanel p(2, {8, 0, 0}, 1);
    QComboBox* first = p.List("TieBreak1");
    // A 2-line field skips five rounds and has 9 - 5 = 4 entries, so the stored code 8 appears at
    // index 3.
    ASSERT_EQ(first->count(), 4);
    EXPECT_EQ(first->itemText(3), "Pick Percentage");
    EXPECT_EQ(first->currentIndex(), 3);
    EXPECT_EQ(p.List("BreakType")->currentText(), "During Tournament");

    p.Choose("TieBreak2", 3);
    EXPECT_EQ(p.port.LastText(), "Tie Breaker #2 cannot be the same as Tie Breaker #1.");
    EXPECT_EQ(p.List("TieBreak2")->currentIndex(), 0);
    // The second list is filled before the third, since a third breaker is refused while the
    // second is "None".
    p.Choose("TieBreak2", 2);
    p.Choose("TieBreak3", 1);
    EXPECT_EQ(p.port.boxes.size(), 1U);

    zb::SetupRecord out = SetupOfSize(2);
    // Store reports a change because the record still has 1, 0, 0. Index 3 goes back to code 8; 2
    // and 1 are the same as index and as code.
    EXPECT_TRUE(p.panel.Store(out, 5));
    EXPECT_EQ(out.TieBreaker, (std::array<std::int16_t, 3>{8, 2, 1}));
    EXPECT_EQ(out.TieBreakTiming, 1);
    EXPECT_EQ(out.TieBreakersOff, 0);
}

TEST(TieBreakerPanel, SwitchClearsAndRestoresTheFirstBreaker) {
    BreakerPanel p(16, {2, 3, 4}, 8);
    QSignalSpy edits(&p.panel, &zb::TieBreakerPanel::edited);
    auto* breakTies = p.panel.findChild<QCheckBox*>(QStringLiteral("BreakTies"));
    breakTies->click();
    // Clearing three lists still counts as one edit.
    EXPECT_EQ(edits.count(), 1);
    EXPECT_TRUE(p.port.boxes.empty());
    for (const char* name : {"TieBreak1", "TieBreak2", "TieBreak3", "BreakType"}) {
        EXPECT_FALSE(p.List(name)->isEnabled()) << name;
    }
    EXPECT_EQ(p.List("TieBreak2")->currentIndex(), 0);
    // With the switch off, an empty first list passes the check.
    EXPECT_TRUE(p.panel.Check());

    breakTies->click();
    // Code 8 less the two skipped rounds gives index 6.
    EXPECT_EQ(p.List("TieBreak1")->currentIndex(), 6);  // "Pick Percentage" of a 16-line pool
    EXPECT_EQ(p.List("TieBreak1")->currentText(), "Pick Percentage");

    p.Choose("TieBreak1", 0);
    // hasFocus is true only in the active window, so the panel is activated before Check moves the
    // focus to the empty list.
    p.panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.panel));
    EXPECT_FALSE(p.panel.Check());
    EXPECT_EQ(p.port.LastText(), "You must select a tie breaker.");
    EXPECT_TRUE(p.List("TieBreak1")->hasFocus());

    p.Choose("TieBreak1", 4);
    p.Choose("TieBreak2", 1);
    // New names rebuild the entry texts, but the chosen positions must stay.
    zb::RoundNames names = zb::RoundNamesOf(SetupOfSize(16));
    names[5] = "Championship";
    p.panel.SetRoundNames(names);
    EXPECT_EQ(p.List("TieBreak2")->currentText(), "Total Pts in Championship Game");
    EXPECT_EQ(p.List("TieBreak1")->currentIndex(), 4);

    p.panel.Defaults();
    EXPECT_EQ(p.List("TieBreak1")->currentIndex(), 6);
    EXPECT_EQ(p.List("TieBreak2")->currentIndex(), 0);
    EXPECT_EQ(p.List("BreakType")->currentIndex(), 0);
}

}  // namespace
}  // namespace zbtest
