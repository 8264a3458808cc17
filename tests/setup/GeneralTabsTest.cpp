// The options dialog's General and Locations tabs: what they show, the year
// check, the men's/women's switch and the stored locations.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QString>
#include <QtTest/QTest>

#include "platform/StoredBoxes.h"
#include "SetupFixtures.h"
#include "model/Bracket.h"
#include "model/Template.h"
#include "setup/options/ui/GeneralTabs.h"
#include "support/FakeMessages.h"
#include "support/TestEnv.h"

namespace zbtest {
namespace {

// The tests build a tab over a message port that records instead of asking, find its boxes by
// object name, change them and read back the boxes, the pool and the recorded messages. General
// prepares a pool and its tab for the General tests, and a test may alter the pool before calling
// Load. After that it types and calls Check, Store or Defaults on the tab. The Locations test
// needs only a setup record, so it builds its own tab. The year below is handed in as the current
// year, so no expected text depends on the clock.
constexpr int kYear = 2026;

// Members are built in declaration order: msg takes port and tab takes msg, so port must stay
// first and tab after msg.
struct General {
    FakeMessagePort port;
    zb::Messages msg{port};
    zb::Pool pool;
    zb::GeneralTab tab{msg};

    explicit General(std::int16_t templateCode, bool named = true) {
        pool.Setup = SetupOfSize(64);
        pool.Setup.TemplateCode = templateCode;
        pool.Setup.RealTeamCount = 64;
        pool.Setup.PlayInRegion = "0";
        // The definition is loaded for the code set above, so the template in the pool agrees with
        // its setup from the start.
        zb::LoadTemplateDefinition(pool, pool.Setup.TemplateCode, ShippedData(""), msg);
        for (std::size_t i = 0; i < 64; ++i) pool.Pairings.TeamName[i] = named ? "Team " + std::to_string(i) : "";
        // Games count from 1 and the arrays from 0. The no-pick value is computed from the game
        // number, so each slot needs its own value and a shared constant would not do.
        for (int g = 1; g <= 63; ++g) {
            const auto none = static_cast<std::int16_t>(zb::NoPickValue(g));
            pool.Pairings.Result[static_cast<std::size_t>(g - 1)] = none;
            pool.Setup.DefaultPicks[static_cast<std::size_t>(g - 1)] = none;
        }
    }
    // Kept out of the constructor so that a test can change the pool first. The tab must be shown,
    // because Qt reports a child of a hidden window as not visible.
    void Load() {
        tab.Load(pool, kYear);
        tab.show();
    }
    // The name must match both the object name and the widget type W. A miss is reported with the
    // name by EXPECT_TRUE, since ASSERT_TRUE cannot be used in a function that returns a value.
    template <class W>
    W* Get(const char* name) {
        auto* w = tab.findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
};

TEST(GeneralTab, ShowsThePool) {
    General g(1);
    // A name of spaces counts as none and is replaced by one made from the year passed to Load.
    // The pool's own year, 2025, stays in its box and does not enter the name.
    g.pool.Setup.TourneyName = "   ";
    g.pool.Setup.Year = "2025";
    g.pool.Setup.ContactEmail = "pool@example.org  ";
    g.Load();
    EXPECT_EQ(g.Get<QLineEdit>("TourneyName")->text(), "2026 Tournament");
    EXPECT_EQ(g.Get<QLineEdit>("Game_Year")->text(), "2025");
    EXPECT_EQ(g.Get<QLineEdit>("Contact_Email")->text(), "pool@example.org");
    EXPECT_TRUE(g.Get<QComboBox>("CB_TourneyType")->isVisible());
    EXPECT_TRUE(g.Get<QComboBox>("CB_TourneyType")->isEnabled());
    EXPECT_FALSE(g.Get<QLabel>("LAB_TourneyType")->isVisible());
    EXPECT_EQ(g.Get<QLabel>("LAB_TourneySize")->text(), "64 Teams");
    EXPECT_EQ(g.Get<QLabel>("LAB_EntryStyle")->text(), "Fill Out Entire Bracket");
    EXPECT_FALSE(g.Get<QLabel>("LAB_NFLNote")->isVisible());

    // Another template shows its name; a repick pool after played games cannot switch.
    General hockey(600);
    // Set after the constructor's 64, so the size label below must come from this count.
    hockey.pool.Setup.RealTeamCount = 16;
    hockey.pool.Setup.RoundByRound = "Y";
    hockey.Load();
    EXPECT_FALSE(hockey.Get<QComboBox>("CB_TourneyType")->isVisible());
    EXPECT_EQ(hockey.Get<QLabel>("LAB_TourneyType")->text(), "NHL Playoffs");
    EXPECT_EQ(hockey.Get<QLabel>("LAB_TourneySize")->text(), "16 Teams");
    EXPECT_EQ(hockey.Get<QLabel>("LAB_EntryStyle")->text(), "Round By Round RePick Pool");

    General repick(51);
    repick.pool.Setup.PriorGamesPlayed = 8;
    repick.Load();
    // Index 1 stands for template 51, the same pairing that the switch test further down uses in
    // the other direction.
    EXPECT_EQ(repick.Get<QComboBox>("CB_TourneyType")->currentIndex(), 1);
    EXPECT_FALSE(repick.Get<QComboBox>("CB_TourneyType")->isEnabled());

    // The note beside the year, and a 65-team field.
    zb::Pool p;
    // LoadGeneral is called directly here, as the form's values can be checked without a widget.
    p.Setup.TemplateCode = 510;
    p.Setup.PlayInRegion = "2";
    p.Template.PlayIn = "Y";
    zb::PairingsStatus status{};
    const zb::GeneralForm f = zb::LoadGeneral(p, kYear, status);
    EXPECT_TRUE(f.YearNoteShown);
    EXPECT_EQ(f.SizeLabel, "65 Teams");
    // The template still says "Y" for a play-in, yet with region "0" the label is the plain 48.
    // Both settings are therefore needed for the extra team.
    p.Setup.PlayInRegion = "0";
    p.Setup.RealTeamCount = 48;
    p.Setup.TemplateCode = 551;
    EXPECT_FALSE(zb::LoadGeneral(p, kYear, status).YearNoteShown);
    EXPECT_EQ(zb::LoadGeneral(p, kYear, status).SizeLabel, "48 Teams");
}

TEST(GeneralTab, YearCheck) {
    // A year passes when the whole text reads as a number, so a sign or a fraction is accepted.
    // The letter o in "2o26" and an empty box are not.
    struct Case {
        const char* year;
        bool passes;
    } cases[] = {{"ab", false}, {"", false}, {"2026", true}, {"-1", true}, {"20.5", true}, {"2o26", false}};
    for (const Case& c : cases) {
        General g(1);
        g.Load();
        // A widget has focus only while its window is active, so the hasFocus check below would
        // fail without this wait.
        g.tab.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&g.tab));
        g.Get<QLineEdit>("Game_Year")->setText(QLatin1String(c.year));
        // Starting from the hourglass shows that a failed Check itself puts the default pointer
        // back before the user sees the message.
        g.port.pointer = zb::kPointerHourglass;
        EXPECT_EQ(g.tab.Check(), c.passes) << c.year;
        if (c.passes) {
            EXPECT_TRUE(g.port.boxes.empty()) << c.year;
            continue;
        }
        EXPECT_EQ(g.port.LastText(), "The current year is invalid.");
        EXPECT_EQ(g.port.pointer, zb::kPointerDefault);
        EXPECT_TRUE(g.Get<QLineEdit>("Game_Year")->hasFocus());
        // The rejected text is selected in full, so the next keystroke replaces it.
        EXPECT_EQ(g.Get<QLineEdit>("Game_Year")->selectedText(), QLatin1String(c.year));
    }
}

TEST(GeneralTab, StoreAndDefaults) {
    General g(1);
    g.Load();
    // Created after Load, so signals from filling the boxes are not counted and the two edits
    // below give exactly 2.
    QSignalSpy edits(&g.tab, &zb::GeneralTab::edited);
    g.Get<QLineEdit>("TourneyName")->setText(QStringLiteral("  "));
    g.Get<QLineEdit>("Contact_Name")->setText(QStringLiteral("Pat"));
    EXPECT_EQ(edits.count(), 2);
    int captions = 0;
    // The lambda holds captions by reference, so captions must outlive the context. The switch
    // test passes nullptr in this place, so the callback is optional.
    const zb::GeneralStoreContext context{ShippedData(""), &g.msg, nullptr, [&] { ++captions; }};
    // Store returns false when the tournament type stays as it was and true when it was switched.
    EXPECT_FALSE(g.tab.Store(g.pool, kYear, context));
    EXPECT_EQ(g.pool.Setup.TourneyName.RTrimmed(), "2026 Tournament");
    EXPECT_EQ(g.pool.Setup.ContactName.RTrimmed(), "Pat");
    EXPECT_EQ(g.pool.Setup.TemplateCode, 1);
    EXPECT_EQ(captions, 1);

    g.tab.Defaults(kYear);
    EXPECT_EQ(g.Get<QLineEdit>("Contact_Name")->text(), "");
    EXPECT_EQ(g.Get<QLineEdit>("Game_Year")->text(), "2026");
    EXPECT_EQ(g.Get<QLineEdit>("TourneyName")->text(), "2026 Tournament");
    // Only a lower bound, because setText signals just for boxes whose text really changes.
    EXPECT_GT(edits.count(), 2);
}

TEST(GeneralTab, MensToWomensResetsThePairings) {
    // Blank names are the second run: with no teams to lose, the switch goes through without a
    // message.
    for (bool named : {true, false}) {
        General g(1, named);
        g.Load();
        g.Get<QComboBox>("CB_TourneyType")->setCurrentIndex(1);
        const zb::GeneralStoreContext context{ShippedData(""), &g.msg, nullptr, nullptr};
        EXPECT_TRUE(g.tab.Store(g.pool, kYear, context));
        EXPECT_EQ(g.pool.Setup.TemplateCode, 51);
        // The id belongs to the loaded definition, so this shows that the template was loaded
        // again and not just the code changed.
        EXPECT_EQ(g.pool.Template.TemplateId, 51);
        EXPECT_TRUE(g.pool.Pairings.TeamName[0].IsBlank());
        if (named) {
            // ASSERT stops the test here if no box was recorded, before its text is read.
            ASSERT_EQ(g.port.boxes.size(), 1U);
            EXPECT_EQ(g.port.LastText(), zb::kTypeSwitchMessage);
        } else {
            EXPECT_TRUE(g.port.boxes.empty()) << g.port.LastText();
        }
    }
}

TEST(LocationsTab, BoxesBoundByRegionNumber) {
    zb::SetupRecord s = SetupOfSize(64);
    const char* regions[4] = {"East", "West", "South", "Midwest"};
    for (std::size_t r = 0; r < 4; ++r) s.RegionName[r] = regions[r];
    // Locations are kept in the order region 1, 3, 4, 2; dates 1, 2, 3, 4.
    s.RegionLocation = {zb::Text<25>("Boston"), zb::Text<25>("Atlanta"), zb::Text<25>("Chicago"), zb::Text<25>("Denver")};
    s.RegionDate = {zb::Text<20>("Mar 20"), zb::Text<20>("Mar 21"), zb::Text<20>("Mar 22"), zb::Text<20>("Mar 23")};
    zbtest::FakeMessagePort port;
    zb::Messages messages(port);
    zb::LocationsTab tab(messages);
    tab.Load(s);
    const auto text = [&](const char* name) { return tab.findChild<QLineEdit*>(QLatin1String(name))->text().toStdString(); };
    EXPECT_EQ(tab.findChild<QLabel*>(QStringLiteral("LAB_Region2"))->text(), "West:");
    // Region 2 takes its location from the last slot, Denver, but its date from the second slot,
    // Mar 21. Region 3 takes the second location slot, Atlanta.
    EXPECT_EQ(text("Region2_Location"), "Denver");
    EXPECT_EQ(text("Region3_Location"), "Atlanta");
    EXPECT_EQ(text("Region2_Date"), "Mar 21");

    QSignalSpy edits(&tab, &zb::LocationsTab::edited);
    tab.findChild<QLineEdit*>(QStringLiteral("F4_Date"))->setText(QStringLiteral("April 6"));
    tab.findChild<QLineEdit*>(QStringLiteral("Region4_Location"))->setText(QStringLiteral("Houston"));
    EXPECT_EQ(edits.count(), 2);
    zb::SetupRecord out = s;
    tab.Store(out);
    EXPECT_EQ(out.FinalsDate.RTrimmed(), "April 6");
    // Storing uses the same order as loading: region 4 goes to slot 2 and replaces Chicago, while
    // region 2's Denver stays in slot 3.
    EXPECT_EQ(out.RegionLocation[2].RTrimmed(), "Houston");
    EXPECT_EQ(out.RegionLocation[3].RTrimmed(), "Denver");
    // The typing limits equal the widths of the record's fields, Text<25> and Text<20>, so typed
    // text fits when it is stored.
    EXPECT_EQ(zb::TypingLimitOf(tab.findChild<QLineEdit*>(QStringLiteral("Region1_Location"))), 25);
    EXPECT_EQ(zb::TypingLimitOf(tab.findChild<QLineEdit*>(QStringLiteral("Region1_Date"))), 20);

    // The labels follow new names at once, without another Load; the colon is added by the tab.
    tab.SetRegionNames({"North", "West", "South", "Midwest"});
    EXPECT_EQ(tab.findChild<QLabel*>(QStringLiteral("LAB_Region1"))->text(), "North:");
}

}  // namespace
}  // namespace zbtest
