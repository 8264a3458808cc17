// The options dialog's Matchups tab: rows by field size, the rename
// question, the multiplier check, the store and the defaults.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QString>
#include <QtTest/QTest>

#include "SetupFixtures.h"
#include "model/Bracket.h"
#include "setup/options/ui/MatchupsTab.h"
#include "support/FakeMessages.h"

namespace zbtest {
namespace {

// Each test builds a Matchups for a field size, which fills a pool, loads the tab from it and
// shows it, so the tests start with a filled tab. They then edit boxes and call Check, Store or
// Defaults, reading results from the boxes, a setup record or the recording message port. The
// number of skipped rounds links everything: a smaller field leaves out early rounds, and the
// remaining ones move up to the first rows. Members are built in declaration order, so port must
// precede msg, and msg must precede tab.
struct Matchups {
    FakeMessagePort port;
    zb::Messages msg{port};
    zb::Pool pool;
    zb::MatchupsTab tab{msg};
    int skipped;

    Matchups(int size, std::int16_t templateId = 1) : skipped(zb::SkippedRounds(size)) {
        pool.Setup = SetupOfSize(size);
        const char* regions[4] = {"East", "West", "South", "Midwest"};
        for (std::size_t r = 0; r < 4; ++r) pool.Setup.RegionName[r] = regions[r];
        // Skipped rounds get 0 and the others count up from 1. With 32 teams one round is skipped,
        // which gives 0, 1, 2, 3, 4, 5.
        for (int r = 0; r < 6; ++r) pool.Setup.SeedMultiplier[static_cast<std::size_t>(r)] = static_cast<std::int16_t>(r < skipped ? 0 : r - skipped + 1);
        for (int g = 1; g <= 63; ++g) {
            const auto none = static_cast<std::int16_t>(zb::NoPickValue(g));
            pool.Pairings.Result[static_cast<std::size_t>(g - 1)] = none;
            pool.Setup.DefaultPicks[static_cast<std::size_t>(g - 1)] = none;
        }
        pool.Template.TemplateId = templateId;
        // These names differ from the setup's own, such as "Title" and "Champ", so a test can tell
        // which source filled a box.
        pool.Template.RoundNames = {"T1", "T2", "T3", "T4", "T5", "T6", "TChamp"};
        tab.Load(pool.Setup, pool.Template, skipped);
        tab.show();
    }
    // Object names number the rows on screen, not the rounds: with 32 teams TXT_Round1 holds the
    // second round's name.
    QLineEdit* Box(const char* name) { return tab.findChild<QLineEdit*>(QLatin1String(name)); }
    QLabel* Label(const char* name) { return tab.findChild<QLabel*>(QLatin1String(name)); }
    QComboBox* Region(int r) { return tab.findChild<QComboBox*>(QStringLiteral("TXT_Region%1").arg(r)); }
};

TEST(MatchupsTab, RowsByFieldSize) {
    Matchups full(64);
    EXPECT_EQ(full.Label("LAB_R6_Name")->text(), "Round 6:");
    EXPECT_EQ(full.Box("TXT_Round6")->text(), "Title");
    EXPECT_EQ(full.Label("LAB_Champion_Name")->text(), "Champion:");
    EXPECT_EQ(full.Box("TXT_Champion")->text(), "Champ");
    EXPECT_TRUE(full.Box("Round6_SeedPlier")->isVisible());
    EXPECT_EQ(full.tab.findChild<QGroupBox*>(QStringLiteral("AssignFrame"))->title(), "Region Assignment");
    EXPECT_EQ(full.Label("Q3")->text(), "Region 3");

    Matchups m32(32);
    EXPECT_EQ(m32.Label("LAB_R1_Name")->text(), "Round 1:");
    EXPECT_EQ(m32.Box("TXT_Round1")->text(), "Round of 32");
    // Five rounds fill rows 1 to 5 and the champion moves into row 6. The champion has no
    // multiplier, so that box is hidden, and the separate champion row is not needed.
    EXPECT_EQ(m32.Label("LAB_R6_Name")->text(), "Champion:");
    EXPECT_EQ(m32.Box("TXT_Round6")->text(), "Champ");
    EXPECT_FALSE(m32.Box("Round6_SeedPlier")->isVisible());
    EXPECT_TRUE(m32.Box("Round5_SeedPlier")->isVisible());
    EXPECT_FALSE(m32.Box("TXT_Champion")->isVisible());
    zb::SetupRecord out = m32.pool.Setup;
    // Stale values go into the skipped round to prove that Store clears it instead of leaving it
    // alone.
    out.RoundName[0] = "Old";
    out.SeedMultiplier[0] = 4;
    m32.tab.Store(out, 1);
    EXPECT_TRUE(out.RoundName[0].IsBlank());
    EXPECT_EQ(out.SeedMultiplier[0], 0);
    // Store adds the skipped count to the row: row 1 goes to round index 1 and row 6, the
    // champion, to index 6.
    EXPECT_EQ(out.RoundName[1].RTrimmed(), "Round of 32");
    EXPECT_EQ(out.RoundName[6].RTrimmed(), "Champ");
    EXPECT_EQ(out.SeedMultiplier, (std::array<std::int16_t, 6>{0, 1, 2, 3, 4, 5}));

    Matchups two(2, 600);
    // Five rounds are skipped for two teams, so the final is row 1 and the champion row 2.
    EXPECT_EQ(two.Box("TXT_Round1")->text(), "Title");
    EXPECT_EQ(two.Label("LAB_R2_Name")->text(), "Champion:");
    EXPECT_FALSE(two.Box("TXT_Round3")->isVisible());
    EXPECT_FALSE(two.Box("Round2_SeedPlier")->isVisible());
    EXPECT_FALSE(two.Region(2)->isEnabled());
    EXPECT_FALSE(two.Region(4)->isEnabled());
    EXPECT_TRUE(two.Region(3)->isEnabled());
    // Template 600 changes the term from Region to Quadrant, and the stored fallback name below
    // uses the same term.
    EXPECT_EQ(two.Label("Q1")->text(), "Quadrant 1");
    // An emptied region box is stored as the term and its number.
    two.Region(2)->setEditText(QString());
    zb::SetupRecord s2 = two.pool.Setup;
    two.tab.Store(s2, 5);
    EXPECT_EQ(s2.RegionName[1].RTrimmed(), "Quadrant2");
    // The names the other tabs take: the final and the champion label.
    EXPECT_EQ(two.tab.Names()[5], "Title");
    EXPECT_EQ(two.tab.Names()[6], "Champ");
}

TEST(MatchupsTab, RenameQuestion) {
    struct Case {
        const char* teamName;  // in every line; "" none
        bool picks;
        const char* region1;
        bool asks;
        bool longText;
    } cases[] = {
        {"Ducks", false, "EAST", false, false}, {"Ducks", false, "West", true, false},
        {"Ducks", true, "North", true, true},   {"", false, "North", false, false},
        {"Bye", false, "North", true, false},
    };
    // Region 1 is loaded as "East". "EAST" differs only in case and raises no question, while
    // another name does if there are teams. Blank team names keep it silent, but "Bye" counts as a
    // name.
    for (const Case& c : cases) {
        Matchups m(64);
        for (auto& name : m.pool.Pairings.TeamName) name = c.teamName;
        // Any value other than the game's no-pick value marks it as played, and that selects the
        // longer text checked below.
        if (c.picks) m.pool.Pairings.Result[0] = 0;
        m.Region(1)->setEditText(QLatin1String(c.region1));
        // The answer is queued before Check runs. No makes Check return false, so the result is
        // the opposite of asks.
        m.port.answers = {zb::kAnswerNo};
        EXPECT_EQ(m.tab.Check(m.pool), !c.asks) << c.region1 << " " << c.teamName;
        if (!c.asks) {
            EXPECT_TRUE(m.port.boxes.empty());
            continue;
        }
        ASSERT_EQ(m.port.boxes.size(), 1U);
        EXPECT_EQ(m.port.boxes[0].title, "Matchup Confirmation");
        EXPECT_EQ(m.port.boxes[0].icon, zb::MessageIcon::Exclamation);
        EXPECT_EQ(m.port.boxes[0].text.find("AND have recorded") != std::string::npos, c.longText);
        EXPECT_NE(m.port.boxes[0].text.find("name of the region label (eg. East to EAST)"), std::string::npos);
        // Yes goes on.
        m.port.answers = {zb::kAnswerYes};
        EXPECT_TRUE(m.tab.Check(m.pool));
    }
}

TEST(MatchupsTab, MultipliersAndTyping) {
    Matchups m(64);
    QSignalSpy edits(&m.tab, &zb::MatchupsTab::edited);
    m.Box("Round3_SeedPlier")->setText(QStringLiteral("x"));
    EXPECT_FALSE(m.tab.Check(m.pool));
    EXPECT_EQ(m.port.LastText(), "Seed multiplier must be numeric.");
    // Numeric is all that is asked, so a negative or fractional multiplier passes Check.
    m.Box("Round3_SeedPlier")->setText(QStringLiteral("-1"));
    m.Box("Round4_SeedPlier")->setText(QStringLiteral("2.5"));
    EXPECT_TRUE(m.tab.Check(m.pool));
    zb::SetupRecord out = m.pool.Setup;
    m.tab.Store(out, 0);
    EXPECT_EQ(out.SeedMultiplier[2], -1);
    // The record holds whole numbers, so 2.5 becomes 2.
    EXPECT_EQ(out.SeedMultiplier[3], 2);
    // One signal for each setText above; Check and Store add none.
    EXPECT_EQ(edits.count(), 3);

    // A sixteenth character in a region box beeps and is not taken.
    QLineEdit* region = m.Region(1)->lineEdit();
    region->setFocus();
    m.Region(1)->setEditText(QStringLiteral("ABCDEFGHIJKLMNO"));
    // Read after the box is filled, so only the key press below can account for the extra beep.
    const int beeps = m.port.beeps;
    QTest::keyClick(region, Qt::Key_P);
    EXPECT_EQ(region->text(), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(m.port.beeps, beeps + 1);
    // At the limit only further characters are refused; deleting still works and leaves fourteen.
    QTest::keyClick(region, Qt::Key_Backspace);
    EXPECT_EQ(region->text(), "ABCDEFGHIJKLMN");
}

TEST(MatchupsTab, DefaultsFromTheTemplate) {
    Matchups m(16);
    m.tab.Defaults();
    // Two rounds are skipped for 16 teams, so row 1 takes the third template name, row 4 the sixth
    // and row 5 the champion. Row 6 has nothing left to show and is emptied.
    EXPECT_EQ(m.Box("TXT_Round1")->text(), "T3");
    EXPECT_EQ(m.Box("TXT_Round4")->text(), "T6");
    EXPECT_EQ(m.Box("TXT_Round5")->text(), "TChamp");
    EXPECT_EQ(m.Box("TXT_Round6")->text(), "");
    for (int k = 1; k <= 6; ++k) {
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid during the lookup. Rows 1 to 4 expect their own number and the rest 0.
        EXPECT_EQ(m.Box(QStringLiteral("Round%1_SeedPlier").arg(k).toLatin1().constData())->text(),
                  QString::number(k <= 4 ? k : 0));
    }
    EXPECT_EQ(m.Region(1)->currentText(), "East");
}

}  // namespace
}  // namespace zbtest
