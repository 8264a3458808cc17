// The options dialog's Player information tab, and taking a given-up field
// out of the report layouts.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QString>
#include <QtTest/QTest>

#include "SetupFixtures.h"
#include "model/ReportFieldLayouts.h"
#include "setup/options/ui/PlayersTab.h"
#include "support/FakeMessages.h"

namespace zbtest {
namespace {

// Checks how a player information field that is given up disappears from the stored report
// layouts. The first test calls the removal directly on a report record; the others use the
// Players fixture, which loads a tab from a setup record, edits its boxes by object name and
// stores into the setup and report records. Store trims and saves the labels, takes an emptied
// field out of the reports and informs the user through the fake message port, whose recorded
// boxes the tests read.
TEST(RemoveReportField, LayoutClosesUpAndKeepsItsWidth) {
    zb::ReportRecord r;
    r.CurrentStandingsFieldOrder[0] = 1, r.CurrentStandingsFieldWidth[0] = 10;
    r.CurrentStandingsFieldOrder[1] = 3, r.CurrentStandingsFieldWidth[1] = 60;
    r.CurrentStandingsFieldOrder[15] = 2, r.CurrentStandingsFieldWidth[15] = 30;
    // An id is one more than its array index, so id 16 sits at index 15, and its order value 2 is
    // its position.
    EXPECT_EQ(zb::ReportFieldPosition(r, 2, 16), 2);
    zb::RemoveReportField(r, 2, "16");
    EXPECT_EQ(r.CurrentStandingsFieldOrder[15], 0);
    EXPECT_EQ(r.CurrentStandingsFieldWidth[15], 0);
    // The 30 freed by id 16 goes to the column at position 1: 10 + 30 = 40. The column behind the
    // gap moves from position 3 to 2.
    EXPECT_EQ(r.CurrentStandingsFieldWidth[0], 40);
    EXPECT_EQ(r.CurrentStandingsFieldOrder[0], 1);
    EXPECT_EQ(r.CurrentStandingsFieldOrder[1], 2);

    // No layout, or an id that is no field of it: nothing changes.
    const zb::ReportRecord before = r;
    zb::RemoveReportField(r, 1, "2");
    zb::RemoveReportField(r, 2, "x");
    zb::RemoveReportField(r, 5, "9");
    // Ids count from 1, so "0" must be turned away before it becomes index -1.
    zb::RemoveReportField(r, 2, "0");
    EXPECT_TRUE(r.CurrentStandingsFieldOrder == before.CurrentStandingsFieldOrder &&
                r.CurrentStandingsFieldWidth == before.CurrentStandingsFieldWidth);
}

struct Players {
    FakeMessagePort port;
    // Members are built in declaration order: the port must exist before msg refers to it, and msg
    // before the tab does.
    zb::Messages msg{port};
    zb::PlayersTab tab{msg};
    zb::SetupRecord setup = SetupOfSize(64);
    zb::ReportRecord report;

    Players() {
        setup.PlayerIdLabel = "Name";
        setup.PlayerInfoLabel = {zb::Text<15>("Phone Number"), zb::Text<15>("Fax Number"), zb::Text<15>("E-Mail")};
        // The tab's fields 4 and 5 come from these two flag labels; "(Not used)" marks a free
        // slot.
        setup.PlayerFlagLabel = {zb::Text<15>("(Not used)"), zb::Text<15>("(Not used)")};
        setup.RouteUsing = 3;
        // With every field switched on at the start, a 0 after Store can only come from the
        // removal.
        report.PickSheetFieldOn.fill(1);
        report.PlayerPicksFieldOn.fill(1);
        // Fax Number (info 2): on the current standings (id 17) and the
        // player listing (id 3); not on the projected standings.
        report.CurrentStandingsFieldOrder[0] = 1, report.CurrentStandingsFieldWidth[0] = 50;
        report.CurrentStandingsFieldOrder[16] = 2, report.CurrentStandingsFieldWidth[16] = 50;
        report.PlayerListingFieldOrder[0] = 1, report.PlayerListingFieldWidth[0] = 70;
        report.PlayerListingFieldOrder[2] = 2, report.PlayerListingFieldWidth[2] = 30;
        report.ProjectedStandingsFieldOrder[0] = 1, report.ProjectedStandingsFieldWidth[0] = 100;
        tab.Load(setup);
        tab.show();
    }
    QLineEdit* Box(const char* name) { return tab.findChild<QLineEdit*>(QLatin1String(name)); }
};

TEST(PlayersTab, GivingUpAFieldLeavesTheReports) {
    Players p;
    EXPECT_EQ(p.Box("TXT_PlayerInfo4")->text(), "(Not used)");
    EXPECT_EQ(p.tab.findChild<QComboBox*>(QStringLiteral("RouteUsing"))->currentText(), "PlayerInfo3");
    // The spy starts after Load, so it counts just the four text changes below.
    QSignalSpy edits(&p.tab, &zb::PlayersTab::edited);
    p.Box("TXT_PlayerInfo2")->setText(QString());
    // This slot was already "(Not used)", so emptying it removes nothing and brings no message.
    p.Box("TXT_PlayerInfo5")->setText(QString());
    // A renamed field is neither removed nor added: its spaces are trimmed and no box opens.
    p.Box("TXT_PlayerInfo1")->setText(QStringLiteral("  Cell Phone "));
    p.Box("TXT_PlayerInfo4")->setText(QStringLiteral("Paid?"));
    EXPECT_EQ(edits.count(), 4);
    const zb::ReportRecord before = p.report;
    // False although labels changed; the e-mail field choice is still 3.
    EXPECT_FALSE(p.tab.Store(p.setup, p.report));
    ASSERT_EQ(p.port.boxes.size(), 2U);
    EXPECT_EQ(p.port.boxes[0].text,
              "You have removed Fax Number from the player information.  This field will no longer be displayed on "
              "the reports.");
    EXPECT_EQ(p.port.boxes[1].text,
              "You have added Paid? to the player information.\n\nYou can include this new field on reports by going to "
              "the Report Options window (Reports tab).");
    EXPECT_EQ(p.setup.PlayerInfoLabel[1].RTrimmed(), "(Not used)");
    EXPECT_EQ(p.setup.PlayerInfoLabel[0].RTrimmed(), "Cell Phone");
    EXPECT_EQ(p.setup.PlayerFlagLabel[0].RTrimmed(), "Paid?");
    EXPECT_EQ(p.setup.PlayerFlagLabel[1].RTrimmed(), "(Not used)");
    // Here the index is the information number itself, so info 2 clears index 2 while info 1 keeps
    // its 1.
    EXPECT_EQ(p.report.PickSheetFieldOn[2], 0);
    EXPECT_EQ(p.report.PlayerPicksFieldOn[2], 0);
    EXPECT_EQ(p.report.PickSheetFieldOn[1], 1);
    EXPECT_EQ(p.report.CurrentStandingsFieldOrder[16], 0);
    // The freed width goes to the remaining column: 50 + 50 here, 70 + 30 in the player listing.
    EXPECT_EQ(p.report.CurrentStandingsFieldWidth[0], 100);
    EXPECT_EQ(p.report.PlayerListingFieldOrder[2], 0);
    EXPECT_EQ(p.report.PlayerListingFieldWidth[0], 100);
    EXPECT_EQ(p.report.ProjectedStandingsFieldOrder, before.ProjectedStandingsFieldOrder);
    EXPECT_EQ(p.report.ProjectedStandingsFieldWidth, before.ProjectedStandingsFieldWidth);

    // Only another e-mail field: a list change the dialog marks.
    p.tab.Load(p.setup);
    p.tab.findChild<QComboBox*>(QStringLiteral("RouteUsing"))->setCurrentIndex(1);
    // Drops the two earlier messages, so the check below sees only what the second Store opens.
    p.port.boxes.clear();
    EXPECT_TRUE(p.tab.Store(p.setup, p.report));
    EXPECT_EQ(p.setup.RouteUsing, 1);
    EXPECT_TRUE(p.port.boxes.empty());
}

TEST(PlayersTab, PlayerIdIsRequiredAndDefaults) {
    Players p;
    // A widget reports focus only in the active window, so the focus check below depends on this
    // wait.
    p.tab.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p.tab));
    // Spaces alone count as an empty Player ID.
    p.Box("TXT_PlayerID")->setText(QStringLiteral("   "));
    EXPECT_FALSE(p.tab.Check());
    EXPECT_EQ(p.port.LastText(), "Player ID is required.");
    EXPECT_TRUE(p.Box("TXT_PlayerID")->hasFocus());
    p.tab.Defaults();
    EXPECT_TRUE(p.tab.Check());
    EXPECT_EQ(p.Box("TXT_PlayerID")->text(), "Name Last,First");
    EXPECT_EQ(p.Box("TXT_PlayerInfo2")->text(), "Fax Number");
    EXPECT_EQ(p.Box("TXT_PlayerInfo5")->text(), "(Not used)");
    // The list index equals the stored number, as storing index 1 as 1 shows above.
    EXPECT_EQ(p.tab.findChild<QComboBox*>(QStringLiteral("RouteUsing"))->currentIndex(), 3);
    EXPECT_EQ(p.tab.findChild<QComboBox*>(QStringLiteral("PlayerInfo4Default"))->currentText(), "No");
}

}  // namespace
}  // namespace zbtest
