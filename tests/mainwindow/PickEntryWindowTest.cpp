// Pick entry through the real bracket picture of the main window on the
// offscreen platform: QTest clicks, drags, right clicks and typing on the
// slot labels and the tie-breaker box, checked in the pool and on screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QFrame>
#include <QLineEdit>
#include <QPalette>
#include <QString>
#include <QTest>
#include <algorithm>
#include <set>
#include <utility>

#include "PickEntryFixture.h"
#include "WindowHarness.h"
#include "mainwindow/bracket/ui/BracketCanvas.h"

namespace zbtest {
namespace {

using zb::SlotLabel;

// Drives the main window's bracket with mouse and key events and checks the outcome both in the
// harness's pool and in what the slot labels show. The fixture prepares a pool, a test adjusts it,
// and Show hands it to the window; from then on the gestures act on h.pool, while the fixture's
// own pool can serve as the picture before the gesture. A change to the fixture's pool after Show
// needs another Show to count. Slot s of round r+1 shows the winner of game s+1 of round r, so one
// pick is checked as a game number and as a slot one round later.
const QColor kButtonFace(192, 192, 192);

// Holds a loaded harness and a 64-line pool with two players. Baker is the one on screen; Carter
// is there to prove that another player's picks stay put. The constructor opens nothing, so a test
// can still change picks, results and setup before it calls Show.
class PickEntryWindow : public ::testing::Test {
protected:
    PickEntryWindow() {
        h.Load();
        pool = MakePool(64);
        pool.Setup.TieBreaker = {1, 0, 0};
        pool.Setup.RoundName[0] = "First Round";
        pool.Setup.RoundName[1] = "Second Round";
        player = AddPlayer(pool, "Baker");
        AddPlayer(pool, "Carter");
    }

    // Opens the pool in a view, as the view commands do.
    void Show(zb::BracketView view) {
        h.Open(pool);
        // View and player have to be in the state before the redraw, which draws the bracket for
        // them.
        h.state.CurrentView = view;
        h.state.CurrentPlayer = player;
        h.window->RedrawBracketView();
        // Cleared last, after opening and drawing, so a true value later on comes from the test's
        // own gestures.
        h.pool.PoolChanged = false;
    }

    // Finds a label by its object name, for example Round2_Team(0); rounds count from 1 and slots
    // from 0. ASSERT macros need a void function, so a missing name is reported with EXPECT here.
    SlotLabel* Slot(int round, int j) const {
        auto* l = h.window->findChild<SlotLabel*>(QStringLiteral("Round%1_Team(%2)").arg(round).arg(j));
        EXPECT_TRUE(l) << "Round" << round << "_Team(" << j << ")";
        return l;
    }
    QLineEdit* TieBox() const { return h.window->findChild<QLineEdit*>(QStringLiteral("TieBreaker")); }

    void Click(int round, int j) {
        SlotLabel* l = Slot(round, j);
        QTest::mouseClick(l, Qt::LeftButton, {}, l->rect().center());
    }
    // Press and Release exist apart from Click so that a test can look at colours or the pointer
    // while the button is still down.
    void Press(int round, int j) {
        SlotLabel* l = Slot(round, j);
        QTest::mousePress(l, Qt::LeftButton, {}, l->rect().center());
    }
    void RightClick(int round, int j) {
        SlotLabel* l = Slot(round, j);
        QTest::mouseClick(l, Qt::RightButton, {}, l->rect().center());
    }
    void MoveOver(int round, int j) {
        SlotLabel* l = Slot(round, j);
        QTest::mouseMove(l, l->rect().center());
    }
    void Release(int round, int j) {
        SlotLabel* l = Slot(round, j);
        QTest::mouseRelease(l, Qt::LeftButton, {}, l->rect().center());
    }
    // Both ends are {round, slot} pairs. The press goes to the source label, the move and the
    // release to the target label.
    void Drag(std::pair<int, int> from, std::pair<int, int> to) {
        Press(from.first, from.second);
        MoveOver(to.first, to.second);
        Release(to.first, to.second);
    }

    // Picks are indexed by the game number itself. An open game holds 16, or 2 for the final,
    // where the pick is a side and not a line.
    int Pick(int game) const {
        return h.pool.Players.PlayerPicks[static_cast<std::size_t>(player)][static_cast<std::size_t>(game)];
    }
    // Results start at index 0 for game 1, unlike the picks above, hence the minus one.
    int Result(int game) const { return h.pool.Pairings.Result[static_cast<std::size_t>(game - 1)]; }
    // Gives the line number of the team on the slot, or kUndecided when the slot is empty.
    int Shown(int round, int j) const { return Slot(round, j)->TeamIndex(); }
    std::string Caption(int round, int j) const { return Slot(round, j)->text().toStdString(); }
    QColor Ink(int round, int j) const { return Slot(round, j)->palette().color(QPalette::WindowText); }
    // With no override cursor set it returns BitmapCursor, which matches neither of the two drag
    // shapes, so a missing drag fails the comparison instead of reading a null cursor.
    static Qt::CursorShape DragPointer() {
        return QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::BitmapCursor;
    }

    WindowHarness h;
    zb::Pool pool;
    int player = 0;
};

constexpr int kLineA = 0;  // line 0
constexpr int kLineB = 1;  // line 1

TEST_F(PickEntryWindow, ClickReplacesThePickedTeamAndASecondClickTakesItBack) {
    SetWinner(pool, kPlayer, player, 1, kLineB);
    SetWinner(pool, kPlayer, player, 33, kLineB);
    SetWinner(pool, kPlayer, player, 49, kLineB);
    Show(zb::BracketView::Picks);
    ASSERT_EQ(Shown(4, 0), kLineB);

    // The press highlights the slot, the release puts it back.
    Press(1, kLineA);
    auto* panel = h.window->findChild<QFrame*>(QStringLiteral("Round1_Teampnl(0)"));
    // While pressed, the slot is inverted: black panel with the letters in the button colour.
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(Ink(1, kLineA), kButtonFace);
    Release(1, kLineA);
    EXPECT_EQ(panel->palette().color(QPalette::Window), kButtonFace);
    EXPECT_EQ(Ink(1, kLineA), QColor(Qt::black));

    EXPECT_EQ(Pick(1), 0);
    EXPECT_EQ(Pick(33), 16);
    EXPECT_EQ(Pick(49), 16);
    EXPECT_EQ(Shown(2, 0), kLineA);
    EXPECT_EQ(Caption(2, 0), TeamNameOf(kLineA));
    EXPECT_EQ(Shown(3, 0), zb::kUndecided);
    EXPECT_EQ(Caption(3, 0), "");
    EXPECT_EQ(Shown(4, 0), zb::kUndecided);
    EXPECT_EQ(Ink(2, 0), QColor(Qt::blue));  // not played yet
    EXPECT_TRUE(h.pool.PoolChanged);
    // Nobody else's picks and no results moved.
    EXPECT_EQ(h.pool.Players.PlayerPicks[static_cast<std::size_t>(player + 1)][1], 16);
    EXPECT_EQ(Result(1), 16);

    Click(1, kLineA);
    EXPECT_EQ(Pick(1), 16);
    EXPECT_EQ(Shown(2, 0), zb::kUndecided);
    EXPECT_EQ(Caption(2, 0), "");
    EXPECT_TRUE(h.port.boxes.empty());
}

TEST_F(PickEntryWindow, UnchampioningAFinalistClearsTheTieBreaker) {
    PlayUpperTeams(pool, kPlayer, player, 5);  // finalists lines 0 and 32, no champion
    pool.Players.PlayerTieBreakers[static_cast<std::size_t>(player)] = 150;
    Show(zb::BracketView::Picks);
    ASSERT_EQ(Shown(6, 1), 32);
    EXPECT_EQ(TieBox()->text(), "150");

    Click(6, 1);
    EXPECT_EQ(Pick(63), 1);
    EXPECT_EQ(Shown(7, 0), 32);
    EXPECT_EQ(Caption(7, 0), TeamNameOf(32));
    EXPECT_EQ(h.pool.Players.PlayerTieBreakers[static_cast<std::size_t>(player)], 150);

    Click(6, 1);
    EXPECT_EQ(Pick(63), 2);
    EXPECT_EQ(Shown(7, 0), zb::kUndecided);
    // Without a champion the points have no meaning, so box and pool both drop to 0.
    EXPECT_EQ(TieBox()->text(), "0");
    EXPECT_EQ(h.pool.Players.PlayerTieBreakers[static_cast<std::size_t>(player)], 0);
}

TEST_F(PickEntryWindow, EveryLockShowsItsMessageAndChangesNothing) {
    PlayUpperTeams(pool, kResults, 0, 1);
    PlayUpperTeams(pool, kDefaults, 0, 1);
    PlayUpperTeams(pool, kPlayer, player, 1);
    for (const LockCase& c : kLockCases) {
        // Style "0" picks by clicking and "1" by dragging; a lock has to hold in both.
        for (const char* style : {"0", "1"}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.view)) + " pick style " + style);
            h.settings.PrefPickStyle = style;
            h.port.boxes.clear();
            pool.Setup.*c.flag = "Y";
            Show(c.view);
            // Resets the fixture's copy for the next case. The opened pool keeps its lock, which
            // the gestures below run into.
            pool.Setup.*c.flag = "N";

            Click(1, 1);  // a click, and a drag of a decided team
            Drag({2, 0}, {3, 0});
            ASSERT_FALSE(h.port.boxes.empty());
            for (const auto& box : h.port.boxes) EXPECT_EQ(box.text, c.message);
            EXPECT_EQ(h.pool.Players.PlayerPicks, pool.Players.PlayerPicks);
            EXPECT_EQ(h.pool.Pairings.Result, pool.Pairings.Result);
            EXPECT_EQ(h.pool.Setup.DefaultPicks, pool.Setup.DefaultPicks);
            EXPECT_FALSE(h.pool.PoolChanged);
            EXPECT_EQ(Shown(2, 0), kLineA);
            EXPECT_EQ(Shown(3, 0), zb::kUndecided);
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        }
    }
}

TEST_F(PickEntryWindow, DragAcceptsItsPathAndDropsForwardAndBack) {
    h.settings.PrefPickStyle = "1";
    Show(zb::BracketView::Picks);
    const std::set<std::pair<int, int>> path = {{1, 5}, {2, 2}, {3, 1}, {4, 0}, {5, 0}, {6, 0}, {7, 0}};

    Press(1, 5);
    // One press is held over the whole bracket, so each slot of the seven rounds is tested for its
    // pointer within a single drag.
    for (int r = 1; r <= 7; ++r) {
        for (int s = 0; s < zb::SlotsInRound(r); ++s) {
            MoveOver(r, s);
            EXPECT_EQ(DragPointer(), path.count({r, s}) ? Qt::DragMoveCursor : Qt::ForbiddenCursor)
                << "Round" << r << "_Team(" << s << ")";
        }
    }
    Release(3, 2);  // off the path: changes nothing
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(h.pool.PoolChanged);
    EXPECT_EQ(Shown(2, 2), zb::kUndecided);
    Drag({1, 5}, {1, 5});  // back onto itself
    EXPECT_FALSE(h.pool.PoolChanged);

    // A drop three rounds ahead fills the games in between: 3, 34 and 49. Slot 0 of round 5 stays
    // empty because it belongs to game 57, beyond the drop.
    Drag({1, 5}, {4, 0});
    EXPECT_EQ(Pick(3), 5);
    EXPECT_EQ(Pick(34), 5);
    EXPECT_EQ(Pick(49), 5);
    for (auto [r, s] : {std::pair{2, 2}, {3, 1}, {4, 0}}) {
        EXPECT_EQ(Shown(r, s), 5) << r;
        EXPECT_EQ(Caption(r, s), TeamNameOf(5)) << r;
    }
    EXPECT_EQ(Shown(5, 0), zb::kUndecided);
    EXPECT_TRUE(h.pool.PoolChanged);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Back from round 4 onto its round-2 slot: rounds 3 and 4 are cleared.
    Drag({4, 0}, {2, 2});
    // Game 3 keeps its pick because it is the game that fills the slot dropped on; the games after
    // it open again.
    EXPECT_EQ(Pick(3), 5);
    EXPECT_EQ(Pick(34), 16);
    EXPECT_EQ(Pick(49), 16);
    EXPECT_EQ(Shown(2, 2), 5);
    EXPECT_EQ(Shown(3, 1), zb::kUndecided);
    EXPECT_EQ(Shown(4, 0), zb::kUndecided);
    EXPECT_TRUE(h.port.boxes.empty());
}

// Leaves the pick style at the harness's setting. The press must not set a drag pointer, and the
// pick arrives with the release.
TEST_F(PickEntryWindow, ClickingInClickModeStartsNoDrag) {
    Show(zb::BracketView::Picks);
    Press(1, 5);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    Release(1, 5);
    EXPECT_EQ(Pick(3), 5);
}

TEST_F(PickEntryWindow, RoundByRoundPickBeyondTheWindowInformsAndKeepsThePick) {
    pool.Setup.RoundByRound = "Y";
    // The setting is one less than the number of rounds, so 1 gives the "2 rounds at a time" of
    // the message.
    pool.Setup.RoundsAtATime = 1;  // two rounds at a time
    Show(zb::BracketView::Picks);
    Click(1, kLineA);
    Click(2, 0);
    EXPECT_TRUE(h.port.boxes.empty());
    // Picks game 49, the first game of round 3 and so one round past the window. The message
    // informs but refuses nothing: the pick is stored and shown.
    Click(3, 0);
    EXPECT_EQ(h.port.LastText(),
              "You have selected Round-By-Round entry (2 rounds at a time) but you have made a selection beyond this "
              "number of rounds.\r\n\r\nYou should either remove this selection or change your entry settings to "
              "accomodate entering more than the number of rounds you currently have defined.\r\n\r\nIf you are "
              "trying to move on the next round, you should do so using the Repick Pool option found under the "
              "Tools menu.");
    EXPECT_EQ(Pick(49), 0);
    EXPECT_EQ(Shown(4, 0), kLineA);
}

TEST_F(PickEntryWindow, ResultsCompletingTheRoundWindowAskForTheRepickPool) {
    pool.Setup.RoundByRound = "Y";
    pool.Setup.RoundsAtATime = 0;  // one round at a time
    PlayUpperTeams(pool, kResults, 0, 1);
    pool.Pairings.Result[31] = 16;  // game 32 still open
    Show(zb::BracketView::Results);
    Click(1, 62);
    EXPECT_GT(h.services.statusRefreshes, 0);
    EXPECT_DOUBLE_EQ(h.pool.RoundsCompleted, 1);
    EXPECT_EQ(h.port.LastText(),
              "You have selected Round-By-Round entry (1 rounds at a time) so it is now time to create the Repick "
              "Pool to move on to the next round.\r\n\r\nThis option (Create RePick Pool) can be found under the "
              "Tools menu.");
}

TEST_F(PickEntryWindow, FavoriteTeamWinningAResultCheers) {
    h.settings.PrefFavoriteTeam = TeamNameOf(kLineA);
    // The slash is needed because the sound's file name is appended directly.
    h.services.soundDir = ShippedData("sounds").string() + "/";
    Show(zb::BracketView::Results);
    Click(1, kLineA);
    ASSERT_EQ(h.port.boxes.size(), 1u);
    EXPECT_EQ(h.port.boxes[0].title, "Hooray!!");
    // "First Round" comes from RoundName[0], set in the fixture.
    EXPECT_EQ(h.port.boxes[0].text, TeamNameOf(kLineA) + " won their First Round game!!");
    ASSERT_EQ(h.services.played.size(), 1u);
    EXPECT_EQ(h.services.played[0], h.services.soundDir + "DING.wav");

    // The same click on the same slot, now in the picks view, must leave the box count where it
    // was.
    h.state.CurrentView = zb::BracketView::Picks;
    h.window->RedrawBracketView();
    Click(1, kLineA);
    EXPECT_EQ(h.port.boxes.size(), 1u);  // a pick is no win
}

TEST_F(PickEntryWindow, RightClickOpensTheGameSummaryOfAResult) {
    PlayUpperTeams(pool, kResults, 0, 1);
    Show(zb::BracketView::Results);
    RightClick(2, 0);
    EXPECT_EQ(h.services.gameInfos, 1);
    // Slot 0 of round 2 was filled by the first game of round 1, so the summary is asked for round
    // 1, slot 0.
    EXPECT_EQ(h.state.GameInfoRound, 1);  // the game that slot decided
    EXPECT_EQ(h.state.GameInfoSlot, 0);
    RightClick(1, 1);  // the loser's slot
    EXPECT_EQ(h.port.LastText(), "To see the game summary, right click on the winner of this game.");
    RightClick(4, 0);  // teams not known yet
    EXPECT_EQ(h.port.LastText(),
              "The teams for this game have not yet been determined.\n\n"
              "Once the two teams that play have been entered, this option will be available.");
    EXPECT_EQ(h.services.gameInfos, 1);
    EXPECT_FALSE(h.pool.PoolChanged);

    h.state.CurrentView = zb::BracketView::Picks;
    h.window->RedrawBracketView();
    // Emptied so that the text checked next can only come from this right click.
    h.port.boxes.clear();
    RightClick(2, 0);
    EXPECT_EQ(h.port.LastText(), "You must be in the results screen for this option");
}

TEST_F(PickEntryWindow, NewChampionInTheResultsOffersTheHistory) {
    pool.Template.HistoryFile = "HISTORY.HIS";
    PlayUpperTeams(pool, kResults, 0, 5);
    Show(zb::BracketView::Results);
    // The answer has to be queued before the click, because the question comes up while the click
    // is handled.
    h.port.answers = {zb::kAnswerYes};
    Click(6, 1);
    ASSERT_EQ(h.port.boxes.size(), 1u);
    EXPECT_EQ(h.port.boxes[0].text, "Would you like to update the Tournament History file?");
    ASSERT_EQ(h.services.histories.size(), 1u);
    EXPECT_EQ(h.services.histories[0].first, TeamNameOf(32));
    EXPECT_EQ(h.services.histories[0].second, TeamNameOf(0));
    EXPECT_EQ(Result(63), 1);
}

TEST_F(PickEntryWindow, TieBreakerBoxTakesDigitsOnlyWithAChampion) {
    Show(zb::BracketView::Picks);
    QLineEdit* box = TieBox();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_7);
    EXPECT_EQ(h.port.LastText(), "Tie breaker points cannot be entered without a winning team.");
    EXPECT_EQ(box->text(), "0");
    // The refused key leaves the 0 selected, so the next digit typed replaces it.
    EXPECT_EQ(box->selectedText(), "0");
    EXPECT_EQ(h.pool.Players.PlayerTieBreakers[static_cast<std::size_t>(player)], 0);

    // Six rounds include the final, so after the second Show there is a champion and digits are
    // accepted. The box pointer stays in use across that Show.
    PlayUpperTeams(pool, kPlayer, player, 6);
    Show(zb::BracketView::Picks);
    h.port.boxes.clear();
    box->selectAll();
    QTest::keyClicks(box, "1x42");  // the letter is refused
    EXPECT_EQ(box->text(), "142");
    // The pool follows the box with each key; no Enter or change of focus is needed.
    EXPECT_EQ(h.pool.Players.PlayerTieBreakers[static_cast<std::size_t>(player)], 142);
    EXPECT_TRUE(h.pool.PoolChanged);
    QTest::keyClick(box, Qt::Key_5);  // three characters at most
    EXPECT_EQ(box->text(), "142");
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(h.pool.Players.PlayerTieBreakers[static_cast<std::size_t>(player)], 14);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);  // an empty box reads 0
    EXPECT_EQ(box->text(), "0");
    EXPECT_EQ(h.pool.Players.PlayerTieBreakers[static_cast<std::size_t>(player)], 0);
    EXPECT_TRUE(h.port.boxes.empty());
}

}  // namespace
}  // namespace zbtest
