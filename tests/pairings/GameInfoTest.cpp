// The game information dialog: who is listed under which team, the round and
// region captions, the seeds and the score boxes, on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QTest>

#include "PairingsFixtures.h"
#include "pairings/GameInfoRules.h"
#include "pairings/ui/GameInfo.h"
#include "support/FakeMessages.h"

namespace zbtest {
namespace {

// Region 1's first games played: game 1 won by line 0, game 2 by line 2.
zb::Pool PlayedField() {
    zb::Pool pool = MakeField(64, 64);
    pool.Pairings.Result[0] = 0;
    pool.Pairings.Result[1] = 2;
    return pool;
}

// The column is the game number itself, unlike Result, which is one lower: the pick for game 33
// goes to column 33, while that game's result is Result[32].
void Pick(zb::Pool& pool, int player, int game, int value) {
    pool.Players.PlayerPicks[static_cast<std::size_t>(player)][static_cast<std::size_t>(game)] =
        static_cast<std::int16_t>(value);
}

TEST(GameInfoRules, PickerListsFollowThePicks) {
    zb::Pool pool = PlayedField();
    const int a = AddPlayer(pool, "Avery");   // line 0 through game 1 and game 33
    const int b = AddPlayer(pool, "Blake");   // line 1 in game 1, so out before game 33
    const int c = AddPlayer(pool, "Casey");   // line 2 wins game 33 though line 3 won his game 2
    const int d = AddPlayer(pool, "Dana");    // no pick
    Pick(pool, a, 1, 0);
    Pick(pool, a, 33, 0);
    Pick(pool, b, 1, 1);
    Pick(pool, b, 33, 1);
    Pick(pool, c, 2, 3);
    Pick(pool, c, 33, 2);
    (void)d;

    std::vector<std::string> one, two;
    zb::ListGamePickers(pool, 1, one, two);
    // Names come back padded to 50 characters (5 letters and 45 blanks here), which is why the
    // later checks trim them first.
    EXPECT_EQ(one, std::vector<std::string>({std::string("Avery") + std::string(45, ' ')}));
    EXPECT_EQ(two.size(), 1u);
    // The same two vectors go in again still holding game 1's names; sizes of 1 afterwards show
    // that they are emptied before they are filled.
    zb::ListGamePickers(pool, 33, one, two);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(zb::Trim(one[0]), "Avery");
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(zb::Trim(two[0]), "Casey");  // picked the other team: listed under it

    const zb::GameInfoFacts f = zb::ReadGameInfo(pool, 2, 0);
    EXPECT_EQ(f.Game, 33);
    EXPECT_EQ(f.GameSlot, 32);
    EXPECT_EQ(zb::Trim(f.Team1Text), "Team 1");
    EXPECT_EQ(zb::Trim(f.Team2Text), "Team 3");
    EXPECT_EQ(f.Team1SeedText, "1");
    EXPECT_EQ(f.Team2SeedText, "3");
    EXPECT_EQ(f.WinnerText, "");
    EXPECT_EQ(f.RegionText, "East");
}

TEST(GameInfoRules, SemifinalsAndTheFinalFollowTheSidesThatGotThere) {
    zb::Pool pool = MakeField(64, 64);
    // Every region game won by the upper team; region 2 wins semifinal 61,
    // region 3 semifinal 62, and region 3 the final.
    auto& r = pool.Pairings.Result;
    for (int g = 1; g <= 60; ++g) r[static_cast<std::size_t>(g - 1)] = 0;
    // From game 61 on the value is a side, 0 or 1, and no longer a line. Side 1 of game 61 is
    // region 2, side 0 of game 62 is region 3, and side 1 of game 63 is the winner of game 62,
    // again region 3.
    r[60] = 1;
    r[61] = 0;
    r[62] = 1;
    pool.Setup.RoundName[5] = "Championship";
    const zb::GameInfoFacts final = zb::ReadGameInfo(pool, 6, 0);
    // The final's caption is built from the regions that won the semifinals, so it changes with
    // Result[60] and Result[61].
    EXPECT_EQ(final.RegionText, "West/South");
    EXPECT_EQ(zb::Trim(final.Team1Text), "Team 17");
    EXPECT_EQ(zb::Trim(final.Team2Text), "Team 33");
    EXPECT_EQ(zb::Trim(final.WinnerText), "Team 33");
    EXPECT_EQ(final.RoundText, "Championship");
    EXPECT_EQ(final.GameSlot, 62);
    const zb::GameInfoFacts semi = zb::ReadGameInfo(pool, 5, 1);
    EXPECT_EQ(semi.Game, 62);
    EXPECT_EQ(semi.RegionText, "South/Midwest");
    EXPECT_EQ(zb::Trim(semi.WinnerText), "Team 33");

    // Final pickers: the side, the semifinal and the regional final must all hold.
    const int a = AddPlayer(pool, "A");
    const int b = AddPlayer(pool, "B");
    const int c = AddPlayer(pool, "C");
    for (int p : {a, b, c}) {
        for (int g = 1; g <= 60; ++g) Pick(pool, p, g, 0);
    }
    Pick(pool, a, 61, 1);
    Pick(pool, a, 63, 0);  // region 2's team, as it happened
    Pick(pool, b, 61, 0);
    Pick(pool, b, 63, 0);  // region 1's team, out in the semifinal
    Pick(pool, c, 62, 0);
    Pick(pool, c, 63, 1);
    std::vector<std::string> one, two;
    zb::ListGamePickers(pool, 63, one, two);
    EXPECT_EQ(one.size(), 1u);
    EXPECT_EQ(two.size(), 1u);
    // C has no pick for game 61 and is counted on neither side; A's pick of side 1 fills the
    // second list.
    zb::ListGamePickers(pool, 61, one, two);
    EXPECT_EQ(one.size(), 1u);  // B picked region 1 to win the semifinal
    EXPECT_EQ(two.size(), 1u);
}

TEST(GameInfoRules, ScoresAreStoredOnlyWhenBothAreNumeric) {
    zb::Pool pool = MakeField(64, 64);
    // The return value is 0 when the scores are stored, and here 2 for the second score being the
    // bad one. Both are checked before either is written, so the valid "7" is not stored alone.
    EXPECT_EQ(zb::SaveGameScores(pool, 4, "7", "abc", true), 2);
    EXPECT_TRUE(pool.Pairings.Team1Score[4].IsBlank());
    EXPECT_FALSE(pool.PoolChanged);
    EXPECT_EQ(zb::SaveGameScores(pool, 4, "7", "-3", true), 0);
    EXPECT_EQ(pool.Pairings.Team1Score[4].Str(), "7  ");
    EXPECT_EQ(pool.Pairings.Team2Score[4].Str(), "-3 ");
    EXPECT_TRUE(pool.PoolChanged);
    pool.PoolChanged = false;
    // An empty score is accepted and stored as blanks. The last argument decides whether the pool
    // is marked as changed; the scores are written even when it is false.
    EXPECT_EQ(zb::SaveGameScores(pool, 4, "", "2.5", false), 0);
    EXPECT_EQ(pool.Pairings.Team1Score[4].Str(), "   ");
    EXPECT_FALSE(pool.PoolChanged);
    EXPECT_EQ(zb::PickedByText(3), "Picked by  3");
}

// Member order matters: `messages` is built on `port`, so `port` must be declared before it, and
// `d` comes last so that the window is destroyed while both still exist. The help callback holds
// `this`, so a Dialog must stay where it was built.
struct Dialog {
    Dialog(zb::Pool& pool, int round, int index) : messages(port) {
        d = std::make_unique<zb::GameInfo>(pool, messages, round, index, [this] { ++helps; });
        d->show();
        QApplication::setActiveWindow(d.get());
        // Keyboard focus exists only in an active window, so typing and the focusWidget() check
        // have to wait for this.
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
    }
    // ASSERT_TRUE cannot be used in a function that returns a value, so a missing child is
    // reported by name and the null pointer is passed on.
    template <class W = QLabel>
    W* Get(const char* name) const {
        auto* w = d->findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    std::string Text(const char* name) const { return Get(name)->text().toStdString(); }
    std::vector<std::string> Items(const char* name) const {
        std::vector<std::string> out;
        auto* list = Get<QListWidget>(name);
        for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().trimmed().toStdString());
        return out;
    }
    // Selecting first makes the keys replace what is there: 9 typed over "55" gives "9", not
    // "559". Real key presses also emit textEdited, which setText would not.
    void Type(const char* box, const char* text) {
        auto* b = Get<QLineEdit>(box);
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, QString::fromLatin1(text));
    }
    void Ok() { Get<QPushButton>("BUT_OK")->click(); }

    FakeMessagePort port;
    zb::Messages messages;
    int helps = 0;
    std::unique_ptr<zb::GameInfo> d;
};

TEST(GameInfoDialog, ShowsTheGameAndItsPickers) {
    zb::Pool pool = PlayedField();
    pool.Pairings.TeamName[0] = "A&M";
    // Index 2 is Team 3; a seed of 0 is shown as no number at all, "# seed".
    pool.Pairings.TeamSeed[2] = 0;
    pool.Template.ScoreLabel = "Points";
    pool.Setup.RoundName[1] = "Second Round";
    const int zed = AddPlayer(pool, "Zed");
    const int amy = AddPlayer(pool, "Amy");
    // A character reference in a stored name is shown as the letter it stands for, here U+0418.
    const int ivan = AddPlayer(pool, "&#1048;van");
    // The underscore (0x5F) lies between "Z" (0x5A) and "a" (0x61), so its place after Zed shows
    // that names are compared in upper case.
    const int under = AddPlayer(pool, "_under");
    const int emile = AddPlayer(pool, "\xE9mile");
    for (const int p : {zed, amy, ivan, under, emile}) Pick(pool, p, 33, 0);
    Dialog t(pool, 2, 0);
    EXPECT_EQ(t.d->windowTitle().toStdString(), "A&M vs. Team 3");
    EXPECT_EQ(t.Text("Team1_Name"), "A&M");
    EXPECT_EQ(t.Get<QGroupBox>("Frame_Team1")->title().toStdString(), "Players who picked A&&M");  // shows one "&"
    EXPECT_EQ(t.Text("LAB_Assignment"), "Quadrant:");
    EXPECT_EQ(t.Text("LAB_Region"), "East");
    EXPECT_EQ(t.Text("LAB_Round"), "Second Round");
    EXPECT_EQ(t.Text("LAB_ScoreLabel"), "Points:");
    EXPECT_EQ(t.Text("Winner"), "Not yet played");
    EXPECT_EQ(t.Text("Team1_Seed"), "#1 seed");
    EXPECT_EQ(t.Text("Team2_Seed"), "# seed");
    EXPECT_EQ(t.Text("Team1_Picked"), "Picked by  5");
    EXPECT_EQ(t.Text("Team2_Picked"), "Picked by  0");
    // Sorted as every list of players: by letters, upper-cased.
    EXPECT_EQ(t.Items("Team1_List"), std::vector<std::string>({"Amy", "Zed", "_under", "\u00e9mile", "\u0418van"}));
    // An empty side gets a "None" row in its list, which the count label beside it does not
    // include.
    EXPECT_EQ(t.Items("Team2_List"), std::vector<std::string>({"None"}));

    // Ok without an edit leaves the pool as it was.
    t.Ok();
    EXPECT_FALSE(t.d->isVisible());
    EXPECT_FALSE(pool.PoolChanged);
}

TEST(GameInfoDialog, AScoreThatIsNotNumericKeepsTheDialogOpenAndStoresNothing) {
    zb::Pool pool = PlayedField();
    Dialog t(pool, 1, 0);
    t.Type("TXT_Team1Score", "7");
    t.Type("TXT_Team2Score", "abc");
    t.Ok();
    EXPECT_EQ(t.port.LastText(), "Team score must be numeric.");
    EXPECT_TRUE(t.d->isVisible());
    EXPECT_TRUE(t.d->ScoreInvalid());
    // The focus returns to the box at fault with its text selected, so the next keys replace it.
    EXPECT_EQ(QApplication::focusWidget(), t.Get<QLineEdit>("TXT_Team2Score"));
    EXPECT_EQ(t.Get<QLineEdit>("TXT_Team2Score")->selectedText().toStdString(), "abc");
    EXPECT_TRUE(pool.Pairings.Team1Score[0].IsBlank());
    EXPECT_FALSE(pool.PoolChanged);

    t.Type("TXT_Team2Score", "-3");
    t.Ok();
    EXPECT_FALSE(t.d->isVisible());
    EXPECT_EQ(pool.Pairings.Team1Score[0].Str(), "7  ");
    EXPECT_EQ(pool.Pairings.Team2Score[0].Str(), "-3 ");
    EXPECT_TRUE(pool.PoolChanged);
    // Closing only hides the dialog, which `t` still owns, so its labels can be read after Ok.
    EXPECT_EQ(t.Text("Winner"), "Team 1");
}

TEST(GameInfoDialog, CancelStoresNothing) {
    zb::Pool pool = PlayedField();
    pool.Pairings.Team1Score[0] = "55";
    Dialog t(pool, 1, 0);
    EXPECT_EQ(t.Get<QLineEdit>("TXT_Team1Score")->text().toStdString(), "55");
    t.Type("TXT_Team1Score", "9");
    // Help must leave the dialog open, since Cancel is still to be clicked after it.
    t.Get<QPushButton>("BUT_Help")->click();
    EXPECT_EQ(t.helps, 1);
    t.Get<QPushButton>("BUT_Cancel")->click();
    EXPECT_EQ(pool.Pairings.Team1Score[0].Trimmed(), "55");
    EXPECT_FALSE(pool.PoolChanged);
}

}  // namespace
}  // namespace zbtest
