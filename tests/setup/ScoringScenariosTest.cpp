// The scoring scenarios: the presets by field size, and the window that
// previews them and copies them into the scoring controls.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTimer>
#include <QtTest/QTest>

#include "SetupFixtures.h"
#include "setup/options/ui/ScoringPanel.h"
#include "setup/wizard/ScoringScenarios.h"
#include "setup/wizard/ui/Scenario.h"
#include "support/FakeMessages.h"

namespace zbtest {
namespace {

using zb::ScoringScenario;
using Six = std::array<std::string, 6>;

// The argument is the number of rounds the field skips, and the answer's slots start at the first
// round it does play. With 2 skipped, EarlyRound counts down 4, 3, 2, 1 and fills the rest with 0,
// while MostTeams puts its single 1 at index 4 - 2 = 2, the next-to-last played round.
TEST(ScoringScenarios, PresetsByFieldSize) {
    struct Case {
        int skipped;
        Six early, most;
    } cases[] = {
        {0, {"6", "5", "4", "3", "2", "1"}, {"0", "0", "0", "0", "1", "0"}},
        {1, {"5", "4", "3", "2", "1", "0"}, {"0", "0", "0", "1", "0", "0"}},
        {2, {"4", "3", "2", "1", "0", "0"}, {"0", "0", "1", "0", "0", "0"}},
        {3, {"3", "2", "1", "0", "0", "0"}, {"0", "1", "0", "0", "0", "0"}},
        {4, {"2", "1", "0", "0", "0", "0"}, {"1", "0", "0", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zb::ScenarioPoints(ScoringScenario::EarlyRound, c.skipped), c.early) << c.skipped;
        EXPECT_EQ(zb::ScenarioPoints(ScoringScenario::MostTeams, c.skipped), c.most) << c.skipped;
        // These three presets give the same six values for each count in the table. They are not
        // cut to the field, so the window has to show only the rows that are played.
        EXPECT_EQ(zb::ScenarioPoints(ScoringScenario::Standard, c.skipped), (Six{"1", "2", "4", "8", "16", "32"}));
        EXPECT_EQ(zb::ScenarioPoints(ScoringScenario::MostGames, c.skipped), (Six{"1", "1", "1", "1", "1", "1"}));
        EXPECT_EQ(zb::ScenarioPoints(ScoringScenario::LateRound, c.skipped), (Six{"1", "2", "3", "4", "5", "6"}));
    }
    // Other counts: early round leaves the preview, most teams is all 0.
    EXPECT_FALSE(zb::ScenarioPoints(ScoringScenario::EarlyRound, 5));
    EXPECT_EQ(zb::ScenarioPoints(ScoringScenario::MostTeams, 5), (Six{"0", "0", "0", "0", "0", "0"}));
    // Current has no preset of its own, so even a full field gets no value. That is a different
    // answer from the six zeros above.
    EXPECT_FALSE(zb::ScenarioPoints(ScoringScenario::Current, 0));

    // Ok: plain whole numbers; a preview without a number leaves its box.
    EXPECT_EQ(zb::PointsForBoxes({"05", "", "x", "2.5", "-1", " 3"}, {"a", "b", "c", "d", "e", "f"}),
              (Six{"5", "b", "c", "2", "-1", "3"}));
}

// Puts a loaded scoring panel on screen with the scenario window over it. The member order
// matters: each object is built on the ones above it, and destruction runs backwards, so the
// dialog goes before the panel, services and messages it was given.
struct Window {
    FakeMessagePort port;
    zb::Messages msg{port};
    FakeScoringServices services;
    zb::ScoringPanel panel{msg, services};
    std::unique_ptr<zb::Scenario> dialog;

    explicit Window(int size) {
        zb::SetupRecord s = SetupOfSize(size);
        // The ampersand checks both kinds of text: a label must show it as it is, while a button
        // needs it doubled, since Qt takes a single one as the mark of a shortcut key.
        s.RoundName[5] = "Big & Final";
        panel.Load(s, zb::SkippedRounds(size));
        panel.show();
        // Set before the dialog is made, so a default pointer afterwards can only come from
        // opening the window.
        port.pointer = zb::kPointerHourglass;
        dialog = std::make_unique<zb::Scenario>(panel, services, msg);
        dialog->show();
    }
    // The lookup goes by object name and widget class together, so a right name on another class
    // also counts as missing. The failure names the widget.
    template <class W>
    W* Get(const char* name) {
        auto* w = dialog->findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    void Click(const char* name) { QTest::mouseClick(Get<QAbstractButton>(name), Qt::LeftButton); }
    // Hidden rows are left out, so the length of the result is the number of rounds on view.
    // isVisible is true only once the dialog itself is shown, which the constructor does.
    std::vector<std::string> ShownPreview() {
        std::vector<std::string> out;
        for (int k = 0; k < 6; ++k) {
            auto* l = Get<QLabel>(("Points(" + std::to_string(k) + ")").c_str());
            if (l->isVisible()) out.push_back(l->text().toStdString());
        }
        return out;
    }
    std::string PanelBox(const char* name) {
        return panel.findChild<QLineEdit*>(QLatin1String(name))->text().toStdString();
    }
};

TEST(ScenarioWindow, SixtyFourLinesOkWritesTheBoxes) {
    Window w(64);
    EXPECT_EQ(w.dialog->windowTitle(), "Scoring Scenarios");
    EXPECT_EQ(w.port.pointer, zb::kPointerDefault);
    EXPECT_TRUE(w.Get<QRadioButton>("Current")->isChecked());
    EXPECT_EQ(w.ShownPreview(), (std::vector<std::string>{"1", "2", "4", "8", "16", "32"}));
    EXPECT_EQ(w.Get<QLabel>("LAB_R6")->text(), "Big & Final:");
    EXPECT_EQ(w.Get<QRadioButton>("MostTeams")->text(), "Most teams to make the Big && Final");
    w.Click("MostTeams");
    EXPECT_EQ(w.ShownPreview(), (std::vector<std::string>{"0", "0", "0", "0", "1", "0"}));
    w.Click("EarlyRound");
    EXPECT_EQ(w.ShownPreview(), (std::vector<std::string>{"6", "5", "4", "3", "2", "1"}));
    w.Click("BUT_Ok");
    EXPECT_EQ(w.dialog->result(), QDialog::Accepted);
    const char* boxes[6] = {"First_Round_Points",  "Second_Round_Points", "Third_Round_Points",
                            "Fourth_Round_Points", "Fifth_Round_Points",  "Sixth_Round_Points"};
    // Box k must hold 6 - k, so 6 in the first box down to 1 in the sixth.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(w.PanelBox(boxes[k]), std::to_string(6 - k));
    // Writing the boxes must also reach the rules behind them, as these are kept apart from the
    // text on screen.
    EXPECT_EQ(w.panel.Rules().StandardPointsR(), (std::array<std::int16_t, 6>{6, 5, 4, 3, 2, 1}));
}

TEST(ScenarioWindow, SixteenLinesShowFourRowsAndCancelLeavesTheBoxes) {
    Window w(16);
    // A 16-line field skips two rounds, which leaves four rows, and the first row carries the
    // third round name.
    EXPECT_EQ(w.ShownPreview().size(), 4U);
    EXPECT_EQ(w.Get<QLabel>("LAB_R1")->text(), "Sweet 16:");
    w.Click("EarlyRound");
    EXPECT_EQ(w.ShownPreview(), (std::vector<std::string>{"4", "3", "2", "1"}));
    w.Click("MostTeams");
    EXPECT_EQ(w.ShownPreview(), (std::vector<std::string>{"0", "0", "1", "0"}));
    w.Click("MostGames");
    w.Click("BUT_Cancel");
    EXPECT_EQ(w.dialog->result(), QDialog::Rejected);
    // The boxes hold the played rounds from the first box on, so the fourth shows 1 << 3 = 8.
    // MostGames was on view at Cancel and would have left 1 there.
    EXPECT_EQ(w.PanelBox("First_Round_Points"), "1");
    EXPECT_EQ(w.PanelBox("Fourth_Round_Points"), "8");
    w.Click("BUT_Help");
    EXPECT_EQ(w.services.log.back(), "help ActiveWindow");
}

TEST(ScenarioWindow, TwoLinesOfferThreeScenarios) {
    Window w(2);
    // With one played round, EarlyRound has no preset and MostTeams would be all 0.
    for (const char* hidden : {"EarlyRound", "LateRound", "MostTeams"}) {
        EXPECT_FALSE(w.Get<QRadioButton>(hidden)->isVisible()) << hidden;
    }
    for (const char* shown : {"Current", "Standard", "MostGames"}) {
        EXPECT_TRUE(w.Get<QRadioButton>(shown)->isVisible()) << shown;
    }
    w.Click("Standard");
    EXPECT_EQ(w.ShownPreview(), (std::vector<std::string>{"1"}));
}

TEST(ScenarioWindow, OkRightAwayNormalisesAndKeepsUnreadableBoxes) {
    Window w(64);
    // The first window goes away so that the boxes can be changed before a new one is built from
    // them.
    w.dialog.reset();
    w.panel.findChild<QLineEdit*>(QStringLiteral("Second_Round_Points"))->setText(QStringLiteral("02"));
    w.panel.findChild<QLineEdit*>(QStringLiteral("Third_Round_Points"))->setText(QString());
    w.dialog = std::make_unique<zb::Scenario>(w.panel, w.services, w.msg);
    // Going to Standard and back must bring back the texts of the boxes. The second box cannot
    // show this, as Standard also has 2 there; the third can, since Standard would write 4.
    w.Click("Standard");
    w.Click("Current");
    w.Click("BUT_Ok");
    EXPECT_EQ(w.PanelBox("Second_Round_Points"), "2");
    EXPECT_EQ(w.PanelBox("Third_Round_Points"), "");
}

// The panel's Scenarios button opens the window modally.
TEST(ScenarioWindow, OpenedFromTheScoringControls) {
    FakeMessagePort port;
    zb::Messages msg{port};
    FakeScoringServices services;
    zb::ScoringPanel panel{msg, services};
    panel.Load(SetupOfSize(8), 3);
    panel.show();
    bool seen = false;
    // Must be queued before the click on BUT_Scenarios: that click does not return until the modal
    // window closes, and the timer fires inside the window's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<zb::Scenario*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this lambda, so `seen` is checked again after the click.
        ASSERT_TRUE(dialog);
        seen = true;
        dialog->findChild<QRadioButton*>(QStringLiteral("EarlyRound"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("BUT_Ok"))->click();
    });
    panel.findChild<QPushButton*>(QStringLiteral("BUT_Scenarios"))->click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(panel.Rules().Form().Standard, (Six{"3", "2", "1", "0", "0", "0"}));
    EXPECT_EQ(port.pointer, zb::kPointerDefault);
}

}  // namespace
}  // namespace zbtest
