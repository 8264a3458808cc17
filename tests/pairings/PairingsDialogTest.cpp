// The Tournament Pairings dialog on the offscreen platform: the rows a field
// shows, the focus moves of typing, region switching, the bye boxes, the
// warnings, the play-in rows and what Ok, Cancel and the validation's
// answers leave in the pool.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QListWidget>
#include <QRect>
#include <QString>
#include <QTest>
#include <QWidget>
#include <fstream>

#include "PairingsFixtures.h"
#include "model/Byes.h"
#include "pairings/ui/Pairings.h"
#include "platform/StoredBoxes.h"
#include "platform/StoredText.h"
#include "support/FakeMessages.h"
#include "support/TestEnv.h"

namespace zbtest {
namespace {

// A shown, active dialog on a session that holds `pool`.
struct PairingsForm {
    explicit PairingsForm(const zb::Pool& pool) : session(ProgramFolder()), messages(port) {
        session.pool = pool;
        Open();
    }
    void Open() {
        d = std::make_unique<zb::Pairings>(session, messages, host);
        d->show();
        QApplication::setActiveWindow(d.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
    }
    template <class W = QLineEdit>
    W* Get(const QString& name) const {
        auto* w = d->findChild<W*>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    QLineEdit* Row(const char* column, int row) const {
        return Get(QStringLiteral("%1(%2)").arg(QLatin1String(column)).arg(row));
    }
    void Type(const char* column, int row, const char* text) {
        QLineEdit* box = Row(column, row);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromUtf8(text));
    }
    void Region(int n) { Get<QRadioButton>(QStringLiteral("But_Region%1").arg(n))->click(); }
    void Click(const char* name) { Get<QAbstractButton>(QLatin1String(name))->click(); }
    bool Open_() const { return d->isVisible(); }

    zb::Session session;
    FakeMessagePort port;
    zb::Messages messages;
    RecordingPairingsHost host;
    std::unique_ptr<zb::Pairings> d;
};

QWidget* Focused() { return QApplication::focusWidget(); }

TEST(PairingsDialog, ThirtyTwoLinePoolShowsItsRowsAndTypingMovesOn) {
    zb::Pool pool = MakeField(32, 32);
    pool.Setup.IncludeTies = "N";
    PairingsForm t(pool);
    EXPECT_EQ(t.d->windowTitle().toStdString(), "Tournament Pairings");
    EXPECT_EQ(t.Get<QGroupBox>(QStringLiteral("RegionFrame"))->title().toStdString(), "Quadrant:");
    for (int row = 0; row < 16; ++row) {
        EXPECT_EQ(t.Row("Round1_Team", row)->isVisible(), row % 2 == 0) << row;
        EXPECT_EQ(t.Row("Round1_Seed", row)->isVisible(), row % 2 == 0) << row;
        EXPECT_FALSE(t.Get<QCheckBox>(QStringLiteral("ByeBox(%1)").arg(row))->isVisible());
    }
    EXPECT_FALSE(t.Row("Round1_Team", 16)->isVisible());  // no play-in game in this template
    EXPECT_FALSE(t.Row("Round1_Ties", 0)->isVisible());
    EXPECT_EQ(t.Row("Round1_Team", 2)->text().toStdString(), "Team 3");
    EXPECT_EQ(t.Row("Round1_Seed", 2)->text().toStdString(), "3");

    t.Type("Round1_Losses", 12, "12");
    EXPECT_EQ(Focused(), t.Row("Round1_Seed", 14));
    t.Type("Round1_Losses", 14, "12");
    EXPECT_EQ(Focused(), t.Row("Round1_Losses", 14));

    // The whole row by typing alone: seed, name (by Tab), short name, record.
    t.Type("Round1_Seed", 4, "11");
    EXPECT_EQ(Focused(), t.Row("Round1_Team", 4));
    t.Type("TXT_ShortName", 4, "abc");
    EXPECT_EQ(Focused(), t.Row("Round1_Wins", 4));
    QTest::keyClicks(Focused(), QStringLiteral("2x0"));
    EXPECT_EQ(t.Row("Round1_Wins", 4)->text().toStdString(), "20");
    EXPECT_EQ(Focused(), t.Row("Round1_Losses", 4));
    EXPECT_GE(t.port.beeps, 1);
}

TEST(PairingsDialog, FocusRulesWithTiesAndSmallFields) {
    zb::Pool pool = MakeField(64, 64);
    pool.Setup.IncludeTies = "Y";
    PairingsForm t(pool);
    t.Type("Round1_Losses", 3, "10");
    EXPECT_EQ(Focused(), t.Row("Round1_Ties", 3));
    t.Type("Round1_Ties", 3, "01");
    EXPECT_EQ(Focused(), t.Row("Round1_Seed", 4));
    t.Type("Round1_Ties", 15, "01");
    EXPECT_EQ(Focused(), t.Row("Round1_Ties", 15));

    // Without records the short name leads to the next row.
    t.Click("Use_Team_Records");
    EXPECT_FALSE(t.Row("Round1_Wins", 0)->isVisible());
    EXPECT_FALSE(t.Get<QCheckBox>(QStringLiteral("Use_Ties"))->isEnabled());
    t.Type("TXT_ShortName", 0, "QQQ");
    EXPECT_EQ(Focused(), t.Row("Round1_Seed", 1));

    // A two-line field: regions 1 and 3 with row 0 alone; the focus stays.
    PairingsForm two(MakeField(2, 2));
    EXPECT_FALSE(two.Get<QRadioButton>(QStringLiteral("But_Region2"))->isVisible());
    EXPECT_FALSE(two.Get<QRadioButton>(QStringLiteral("But_Region4"))->isVisible());
    two.Region(3);
    EXPECT_EQ(two.Row("Round1_Team", 0)->text().toStdString(), "Team 33");
    EXPECT_FALSE(two.Row("Round1_Team", 1)->isVisible());
    two.Type("Round1_Losses", 0, "12");
    EXPECT_EQ(Focused(), two.Row("Round1_Losses", 0));
}

TEST(PairingsDialog, OkStoresEditsAndMarksThePoolOnlyAfterAnEdit) {
    zb::Pool pool = MakeField(64, 62);
    pool.Pairings.TeamName[1] = "BYE";
    pool.Pairings.TeamName[17] = "BYE";
    AddPlayer(pool);

    // Ok without an edit: written back, redrawn, not marked changed.
    {
        PairingsForm t(pool);
        EXPECT_TRUE(t.Get<QCheckBox>(QStringLiteral("ByeBox(1)"))->isChecked());
        EXPECT_FALSE(t.Row("Round1_Team", 1)->isEnabled());
        t.Click("BUT_Ok");
        EXPECT_FALSE(t.d->isVisible());
        EXPECT_FALSE(t.session.pool.PoolChanged);
        EXPECT_EQ(t.host.log, (std::vector<std::string>{"MovePairingsToScreen"}));
        EXPECT_TRUE(t.port.boxes.empty()) << t.port.LastText();
    }

    // Move the region-1 bye from line 2 to line 4 (typed in lower case),
    // clear a seed and rename a team in region 2.
    PairingsForm t(pool);
    t.Click("ByeBox(1)");
    EXPECT_TRUE(t.Row("Round1_Team", 1)->isEnabled());
    EXPECT_TRUE(t.Row("Round1_Team", 1)->text().isEmpty());
    t.Type("Round1_Team", 1, "Lakeview A&M");
    t.Type("Round1_Team", 3, "bye");
    t.Row("Round1_Seed", 0)->clear();
    t.Region(2);
    EXPECT_EQ(t.Row("Round1_Team", 1)->text().toStdString(), "BYE");
    t.Type("Round1_Team", 0, "Nineteen Characters!");
    EXPECT_TRUE(t.session.pool.PairingsDirty);
    t.Click("BUT_Ok");
    ASSERT_FALSE(t.d->isVisible()) << t.port.LastText();

    const zb::Pool& p = t.session.pool;
    EXPECT_TRUE(p.PoolChanged);
    EXPECT_FALSE(p.PairingsDirty);
    EXPECT_EQ(t.host.log, (std::vector<std::string>{"ForgetCopiedBracket", "MovePairingsToScreen"}));
    EXPECT_EQ(p.Pairings.TeamName[1].RTrimmed(), "Lakeview A&M");
    EXPECT_EQ(p.Pairings.TeamName[3].RTrimmed(), "BYE");
    EXPECT_EQ(p.Pairings.TeamName[16].Str(), "Nineteen Characters ");
    EXPECT_EQ(p.Pairings.TeamSeed[0], 0);
    EXPECT_EQ(p.Pairings.TeamSeed[16], 1);
    // Play had not started: the games against the byes are preset everywhere.
    EXPECT_EQ(p.Pairings.Result[0], 16);
    EXPECT_EQ(p.Pairings.Result[1], 2);
    EXPECT_EQ(p.Pairings.Result[8], 0);
    EXPECT_EQ(p.Setup.DefaultPicks[1], 2);
    EXPECT_EQ(p.Players.PlayerPicks[1][2], 2);
    EXPECT_TRUE(p.Setup.UseTeamRecords.Is('Y'));
    EXPECT_TRUE(p.Setup.IncludeTies.Is('N'));
    EXPECT_TRUE(p.Setup.SelectFromTeamList.Is('N'));

    // The next opening shows the blank seed blank and the bye checked.
    PairingsForm again(p);
    EXPECT_TRUE(again.Row("Round1_Seed", 0)->text().isEmpty());
    EXPECT_TRUE(again.Get<QCheckBox>(QStringLiteral("ByeBox(3)"))->isChecked());
}

TEST(PairingsDialog, ByeChangesAfterPlayStartedAreRefusedAndNothingIsStored) {
    zb::Pool pool = MakeField(64, 62);
    pool.Pairings.TeamName[1] = "BYE";
    pool.Pairings.TeamName[17] = "BYE";
    pool.Pairings.Result[2] = 4;  // game 3 (lines 5-6) played
    PairingsForm t(pool);
    ASSERT_EQ(t.port.boxes.size(), 1u);
    EXPECT_EQ(t.port.boxes[0].text.rfind("You are about to edit the pairings information although you already have "
                                         "recorded game results and/or have player/default picks entered into the "
                                         "pool.\r\n\r\n",
                                         0),
              0u);
    t.Click("ByeBox(1)");
    t.Type("Round1_Team", 1, "Newcomer");
    t.Click("ByeBox(2)");
    t.Type("Round1_Team", 4, "Renamed");
    t.Click("BUT_Ok");
    EXPECT_TRUE(t.d->isVisible());
    EXPECT_EQ(t.port.LastText().rfind("You have modified the settings of 2 BYE games", 0), 0u);
    EXPECT_TRUE(t.session.pool.Pairings.TeamName == pool.Pairings.TeamName);
    EXPECT_FALSE(t.session.pool.PoolChanged);
    EXPECT_TRUE(t.host.log.empty());

    // Renaming teams that are not byes is allowed, and no bye game is preset.
    t.Click("ByeBox(1)");
    t.Click("ByeBox(2)");
    t.Type("Round1_Team", 2, "Team 3");
    t.Click("BUT_Ok");
    ASSERT_FALSE(t.d->isVisible()) << t.port.LastText();
    EXPECT_EQ(t.session.pool.Pairings.TeamName[4].RTrimmed(), "Renamed");
    EXPECT_EQ(t.session.pool.Pairings.Result[0], 16);
    EXPECT_EQ(t.session.pool.Pairings.Result[2], 4);
}

TEST(PairingsDialog, CustomPoolQuestionAnswers) {
    zb::Pool pool = MakeField(16, 13);
    pool.Pairings.TeamName[4] = "BYE";
    pool.Pairings.TeamName[20] = "BYE";
    struct Case {
        int answer;
        bool open;
        int realTeams;
        bool stored;
    };
    for (const Case& c : {Case{zb::kAnswerYes, false, 14, true}, Case{zb::kAnswerNo, true, 13, false},
                          Case{zb::kAnswerCancel, false, 13, false}}) {
        PairingsForm t(pool);
        t.Type("Round1_Team", 0, "Renamed");
        t.port.answers = {c.answer};
        t.Click("BUT_Ok");
        EXPECT_EQ(t.d->isVisible(), c.open) << c.answer;
        EXPECT_EQ(t.port.boxes.back().title, "Pairings Error");
        EXPECT_EQ(t.session.pool.Setup.RealTeamCount, c.realTeams);
        EXPECT_EQ(t.session.pool.Pairings.TeamName[0].RTrimmed() == "Renamed", c.stored) << c.answer;
        EXPECT_EQ(t.session.pool.PoolChanged, c.stored);
    }
}

TEST(PairingsDialog, CancelAndEscapeDiscardEverything) {
    zb::Pool pool = MakeField(64, 64);
    for (const char* how : {"button", "escape"}) {
        PairingsForm t(pool);
        t.Type("Round1_Team", 0, "Somebody");
        t.Region(3);
        t.Type("Round1_Seed", 5, "9");
        EXPECT_TRUE(t.session.pool.PairingsDirty);
        if (std::string(how) == "button") {
            t.Click("But_Cancel");
        } else {
            QTest::keyClick(t.Row("Round1_Seed", 5), Qt::Key_Escape);
        }
        EXPECT_FALSE(t.d->isVisible()) << how;
        EXPECT_FALSE(t.session.pool.PairingsDirty);
        EXPECT_TRUE(t.session.pool.Pairings.TeamName == pool.Pairings.TeamName);
        EXPECT_TRUE(t.session.pool.Pairings.TeamSeed == pool.Pairings.TeamSeed);
        EXPECT_TRUE(t.host.log.empty());
    }
}

TEST(PairingsDialog, WarningsOfTheBoxes) {
    zb::Pool pool = MakeField(64, 64);
    PairingsForm t(pool);
    t.session.settings.PrefFavoriteTeam = "Stars";
    t.session.settings.PrefFavoriteTeamMessages = "Y";

    // The ampersand warning comes once per run; the character stays.
    t.Type("Round1_Team", 0, "A&M");
    t.Type("Round1_Team", 1, "R&D");
    ASSERT_EQ(t.port.boxes.size(), 1u);
    EXPECT_EQ(t.port.boxes[0].text.rfind("Zembrook does not recommend using ampersands(&) in team names", 0), 0u);
    EXPECT_EQ(t.Row("Round1_Team", 0)->text().toStdString(), "A&M");

    // The favourite team: letter case counts; once per edit, when the box is left.
    t.port.boxes.clear();
    t.Type("Round1_Team", 2, "stars");
    t.Row("Round1_Seed", 3)->setFocus();
    EXPECT_TRUE(t.port.boxes.empty());
    t.Type("Round1_Team", 2, "Stars");
    t.Row("Round1_Seed", 3)->setFocus();
    t.Row("Round1_Team", 2)->setFocus();
    t.Row("Round1_Seed", 3)->setFocus();
    ASSERT_EQ(t.port.boxes.size(), 1u);
    EXPECT_EQ(t.port.boxes[0].title, "Hooray!!");
    EXPECT_EQ(t.port.boxes[0].text, "Stars made the tournament!!");
    EXPECT_EQ(t.host.log, (std::vector<std::string>{"Sound DING"}));

    // Short names: abc and ABC in one region warn twice when the region is left.
    t.port.boxes.clear();
    t.Type("TXT_ShortName", 4, "abc");
    t.Type("TXT_ShortName", 9, "ABC");
    t.Region(2);
    ASSERT_EQ(t.port.boxes.size(), 2u);
    EXPECT_EQ(t.port.boxes[0].text.rfind("A team with the same short name as abc was found.", 0), 0u);
    EXPECT_EQ(t.port.boxes[1].text.rfind("A team with the same short name as ABC was found.", 0), 0u);

    // A second dialog of the same run does not warn about "&" again.
    t.port.boxes.clear();
    t.Click("But_Cancel");
    t.Open();
    t.Type("Round1_Team", 0, "&");
    EXPECT_TRUE(t.port.boxes.empty());
}

TEST(PairingsDialog, PlayInRowsLabelAndStorage) {
    zb::Pool pool = MakeField(64, 64);
    pool.Template.PlayIn = "Y";
    pool.Setup.PlayInRegion = "2";
    PairingsForm t(pool);
    EXPECT_EQ(t.Get<QLabel>(QStringLiteral("LabelFor6465andByes"))->text().toStdString(), "64/65");
    auto* use65 = t.Get<QCheckBox>(QStringLiteral("Use65Teams"));
    EXPECT_TRUE(use65->isChecked());
    EXPECT_FALSE(use65->isEnabled());  // the game is in region 2
    EXPECT_FALSE(t.Row("Round1_Team", 16)->isEnabled());
    EXPECT_TRUE(t.Row("Round1_Team", 1)->isEnabled());

    t.Region(2);
    EXPECT_TRUE(use65->isEnabled());
    EXPECT_FALSE(t.Row("Round1_Team", 1)->isEnabled());
    EXPECT_FALSE(t.Get<QCheckBox>(QStringLiteral("ByeBox(1)"))->isEnabled());
    EXPECT_EQ(t.Row("Round1_Team", 1)->text().toStdString(), "64/65 Winner");
    t.Type("Round1_Team", 16, "Alabama State");
    t.Type("Round1_Team", 17, "Albany");
    EXPECT_EQ(t.Row("Round1_Team", 1)->text().toStdString(), "Alab/Alba");
    EXPECT_EQ(t.Row("TXT_ShortName", 1)->text().toStdString(), "16?");
    EXPECT_EQ(t.Row("Round1_Wins", 1)->text().toStdString(), "??");
    t.Type("TXT_ShortName", 16, "ALS");
    t.Type("TXT_ShortName", 17, "ALB");
    EXPECT_EQ(t.Row("Round1_Team", 1)->text().toStdString(), "ALS/ALB");
    // Row 15 leads on to the play-in rows.
    t.Type("Round1_Losses", 15, "10");
    EXPECT_EQ(Focused(), t.Row("Round1_Team", 16));

    auto* result = t.Get<QComboBox>(QStringLiteral("Game6465Results"));
    result->setCurrentIndex(2);
    emit result->activated(2);
    EXPECT_EQ(t.Row("Round1_Team", 1)->text().toStdString(), "Albany");
    t.Click("BUT_Ok");
    ASSERT_FALSE(t.d->isVisible()) << t.port.LastText();
    const auto& p = t.session.pool;
    EXPECT_TRUE(p.Setup.PlayInRegion.Is('2'));
    EXPECT_EQ(p.Pairings.PlayInResult, 65);
    EXPECT_EQ(p.Pairings.PlayIn64Name.RTrimmed(), "Alabama State");
    EXPECT_EQ(p.Pairings.PlayIn65ShortName.Str(), "ALB");
    EXPECT_EQ(p.Pairings.TeamName[17].RTrimmed(), "Albany");
    EXPECT_EQ(p.Pairings.TeamShortName[17].Str(), "ALB");

    // Switching the game off gives row 1 back its line; on in region 4 moves it.
    PairingsForm m(p);
    m.Region(2);
    m.Click("Use65Teams");
    EXPECT_TRUE(m.Row("Round1_Team", 1)->isEnabled());
    EXPECT_EQ(m.Row("Round1_Team", 1)->text().toStdString(), "Albany");
    m.Type("Round1_Team", 1, "Team 18");
    m.Region(4);
    m.Click("Use65Teams");
    m.Get<QComboBox>(QStringLiteral("Game6465Results"))->setCurrentIndex(0);
    emit m.Get<QComboBox>(QStringLiteral("Game6465Results"))->activated(0);
    m.Click("BUT_Ok");
    ASSERT_FALSE(m.d->isVisible()) << m.port.LastText();
    EXPECT_TRUE(m.session.pool.Setup.PlayInRegion.Is('4'));
    EXPECT_EQ(m.session.pool.Pairings.TeamName[17].RTrimmed(), "Team 18");
    EXPECT_EQ(m.session.pool.Pairings.TeamName[49].RTrimmed(), "ALS/ALB");
}

// The connector runs from between the play-in pair up beside row 1, which
// the game's winner takes; without a play-in game it is hidden.
TEST(PairingsDialog, PlayInConnectorJoinsThePairToRowOne) {
    zb::Pool pool = MakeField(64, 64);
    pool.Template.PlayIn = "Y";
    PairingsForm t(pool);
    auto* h = t.Get<QFrame>(QStringLiteral("Line6465H"));
    auto* v = t.Get<QFrame>(QStringLiteral("Line6465V"));
    ASSERT_TRUE(h && v);
    ASSERT_TRUE(h->isVisible() && v->isVisible());
    const auto box = [&t](const char* column, int row) { return t.Row(column, row)->geometry(); };
    const QRect hr = h->geometry(), vr = v->geometry();
    const QRect r64 = box("Round1_Team", 16), r65 = box("Round1_Team", 17), r1 = box("Round1_Team", 1);
    const int pairMiddle = (r64.center().y() + r65.center().y()) / 2;
    EXPECT_NEAR(hr.center().y(), pairMiddle, 4);
    EXPECT_GT(hr.left(), box("Round1_Ties", 16).right());  // right of the pair's boxes
    EXPECT_NEAR(hr.right(), vr.center().x(), 3);              // meets the vertical line
    EXPECT_LE(vr.top(), r1.bottom());                          // reaches row 1
    EXPECT_GE(vr.top(), r1.top() - 4);
    EXPECT_NEAR(vr.bottom(), hr.center().y(), 6);              // and ends at the horizontal line
    EXPECT_GT(vr.left(), t.Get<QCheckBox>(QStringLiteral("Use65Teams"))->geometry().left());

    zb::Pool plain = MakeField(64, 64);
    PairingsForm n(plain);
    EXPECT_FALSE(n.Get<QFrame>(QStringLiteral("Line6465H"))->isVisible());
    EXPECT_FALSE(n.Get<QFrame>(QStringLiteral("Line6465V"))->isVisible());
}

TEST(PairingsDialog, WithoutPlayInTemplateOkKeepsThePlayInFields) {
    zb::Pool pool = MakeField(64, 64);
    pool.Pairings.PlayIn64Name = "Kept";
    pool.Pairings.PlayInResult = 64;
    PairingsForm t(pool);
    EXPECT_FALSE(t.Get<QCheckBox>(QStringLiteral("Use65Teams"))->isVisible());
    EXPECT_FALSE(t.Row("Round1_Team", 17)->isVisible());
    t.Click("BUT_Ok");
    EXPECT_TRUE(t.session.pool.Pairings.PlayIn64Name == pool.Pairings.PlayIn64Name);
    EXPECT_EQ(t.session.pool.Pairings.PlayInResult, 64);
    EXPECT_TRUE(t.session.pool.Setup.PlayInRegion.Is('0'));
}

TEST(PairingsDialog, TeamListHelpAndDownload) {
    std::filesystem::create_directories(ProgramFolder() / "teams");
    std::ofstream(ProgramFolder() / "teams" / "hoops.txt") << "Albany\nAlabama State\nStars\nZion\n";
    zb::Pool pool = MakeField(64, 64);
    pool.Template.TeamsFile = "hoops.txt";
    pool.Template.PairingsDownload = "Y";
    pool.Setup.SelectFromTeamList = "Y";
    PairingsForm t(pool);
    auto* list = t.Get<QListWidget>(QStringLiteral("TeamList"));
    EXPECT_TRUE(t.Get<QCheckBox>(QStringLiteral("SelectTeamsFromList"))->isChecked());
    t.Type("Round1_Team", 3, "st");
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentItem()->text().toStdString(), "Stars");
    QTest::keyClick(t.Row("Round1_Team", 3), Qt::Key_Down);
    QTest::keyClick(t.Row("Round1_Team", 3), Qt::Key_Return);
    EXPECT_EQ(t.Row("Round1_Team", 3)->text().toStdString(), "Zion");
    EXPECT_EQ(Focused(), t.Row("TXT_ShortName", 3));
    EXPECT_FALSE(list->isVisible());

    t.Click("Help");
    EXPECT_EQ(t.host.log.back(), "Help 94");

    // A failed download loads nothing; the edits stay and the pointer is back.
    t.Click("BUT_Download");
    EXPECT_EQ(t.host.log.back(), "Download");
    EXPECT_EQ(t.port.pointer, zb::kPointerDefault);
    EXPECT_EQ(t.Row("Round1_Team", 3)->text().toStdString(), "Zion");
    EXPECT_TRUE(t.d->isVisible());

    // Without the template's file the box is hidden and Enter keeps the typed name.
    zb::Pool missing = pool;
    missing.Template.TeamsFile = "gone.txt";
    PairingsForm m(missing);
    EXPECT_EQ(m.port.boxes.at(0).text.rfind("The file of teams could not be found.", 0), 0u);
    EXPECT_FALSE(m.Get<QCheckBox>(QStringLiteral("SelectTeamsFromList"))->isVisible());
    m.Type("Round1_Team", 0, "typed");
    QTest::keyClick(m.Row("Round1_Team", 0), Qt::Key_Return);
    EXPECT_EQ(m.Row("Round1_Team", 0)->text().toStdString(), "typed");
    EXPECT_TRUE(m.d->isVisible());
}

// A team's name takes 20 places, its short name 3 and its record 2 a column,
// a letter outside the code page its whole reference: what fits is stored as typed, one place more
// is refused on Ok and on leaving the region, and nothing is cut.
TEST(PairingsDialog, NamesCountThePlacesTheyAreStoredIn) {
    const std::string places = "; a letter outside the Western European alphabet takes 6 to 10.";
    const std::string team = "&#927;" + std::string(14, 'a');  // "Ο" and 14 letters: 20 places
    const struct {
        const char* column;
        std::string typed;
        std::string refusal;  // "" when it is stored
    } cases[] = {
        {"Round1_Team", team, ""},
        {"Round1_Team", team + "a", "Team Name is too long: 21 places, at most 20" + places},
        {"TXT_ShortName", "OLY", ""},
        // No short name holds such a letter: six places at least.
        {"TXT_ShortName", "&#927;", "Short Name is too long: 6 places, at most 3" + places},
        {"Round1_Wins", "12", ""},
        {"Round1_Wins", "&#927;", "Wins is too long: 6 places, at most 2" + places},
        {"Round1_Losses", "&#927;", "Losses is too long: 6 places, at most 2" + places},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        zb::Pool pool = MakeField(64, 64);
        const zb::Pool before = pool;
        PairingsForm t(pool);
        t.Row(c.column, 0)->setText(zb::FromStored(c.typed));
        t.Click("BUT_Ok");
        if (c.refusal.empty()) {
            EXPECT_FALSE(t.Open_());
            const zb::PairingsRecord& p = t.session.pool.Pairings;
            const std::string_view column = c.column;
            const std::string stored(column == "Round1_Team"     ? p.TeamName[0].RTrimmed()
                                     : column == "Round1_Wins" ? p.TeamWins[0].RTrimmed()
                                                               : p.TeamShortName[0].RTrimmed());
            EXPECT_EQ(stored, c.typed);
            continue;
        }
        EXPECT_EQ(t.port.LastText(), c.refusal);
        EXPECT_TRUE(t.Open_());
        EXPECT_EQ(t.session.pool.Pairings.TeamName[0], before.Pairings.TeamName[0]);
        EXPECT_EQ(t.session.pool.Pairings.TeamShortName[0], before.Pairings.TeamShortName[0]);
        EXPECT_EQ(t.session.pool.Pairings.TeamWins[0], before.Pairings.TeamWins[0]);
        EXPECT_EQ(t.session.pool.Pairings.TeamLosses[0], before.Pairings.TeamLosses[0]);
        // Leaving the region is refused the same way; the region stays on show.
        const auto shown = t.port.boxes.size();
        t.Region(2);
        EXPECT_EQ(t.port.boxes.size(), shown + 1);
        EXPECT_EQ(t.port.LastText(), c.refusal);
        EXPECT_TRUE(t.Get<QRadioButton>(QStringLiteral("But_Region1"))->isChecked());
        EXPECT_EQ(zb::ToStored(t.Row(c.column, 0)->text()), c.typed);
    }
}

// A team's name takes 20 places where its box takes 19 letters as typed: a
// name of the whole room, as a loaded bracket or template stores it, shows
// whole, and Ok without an edit keeps every stored name byte for byte, in
// every region. An edit is held to the box's 19 letters.
TEST(PairingsDialog, OkWithoutAnEditKeepsNamesOfTheWholeRoom) {
    zb::Pool pool = MakeField(64, 64);
    for (std::size_t i = 0; i < 64; ++i) {
        std::string name = "Northwestern Cascade";
        if (i > 0) name.replace(18, 2, (i < 10 ? "0" : "") + std::to_string(i));
        pool.Pairings.TeamName[i] = name;
    }
    pool.Pairings.TeamName[5] = "&#927;" + std::string(14, 'a');  // 15 letters in 20 places
    const zb::Pool before = pool;
    {
        PairingsForm t(pool);
        EXPECT_EQ(t.Row("Round1_Team", 0)->text(), QStringLiteral("Northwestern Cascade"));
        for (int region : {2, 3, 4, 1}) t.Region(region);
        t.Click("BUT_Ok");
        ASSERT_FALSE(t.Open_()) << t.port.LastText();
        EXPECT_EQ(t.session.pool.Pairings.TeamName, before.Pairings.TeamName);
    }
    PairingsForm t(pool);
    QLineEdit* box = t.Row("Round1_Team", 0);
    box->setFocus();
    box->end(false);
    QTest::keyClicks(box, QStringLiteral("s"));
    EXPECT_EQ(box->text(), QStringLiteral("Northwestern Cascade"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("xy"));
    EXPECT_EQ(box->text(), QStringLiteral("Northwestern Cascad"));

    // So with every box of the dialog whose letters are fewer than its
    // field's places: a value of the whole room set into it stays whole.
    int limited = 0;
    for (QLineEdit* each : t.d->findChildren<QLineEdit*>()) {
        const std::optional<zb::StoredBoxRoom> room = zb::StoredRoomOf(each);
        if (!room || static_cast<std::size_t>(zb::TypingLimitOf(each)) >= room->room) continue;
        ++limited;
        const QString full(static_cast<qsizetype>(room->room), QLatin1Char('8'));
        each->setText(full);
        EXPECT_EQ(each->text(), full) << each->objectName().toStdString();
    }
    EXPECT_GT(limited, 0);
}

}  // namespace
}  // namespace zbtest
