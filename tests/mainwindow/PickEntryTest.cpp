// Pick entry on an in-memory board: clicks and their cascade, stores, locks,
// drag and drop, the game summary, the round-by-round limit, the history
// offer and the tie-breaker box.
#include <algorithm>

#include "PickEntryFixture.h"

namespace zbtest {
namespace {

using zb::PressAction;

constexpr int kA = 0;  // "Alpha", line 0
constexpr int kB = 1;  // "Bravo", line 1

TEST_F(PickEntryTest, ClickReplacesATeamAndTakesItBack) {
    // Bravo picked through rounds 2, 3 and 4.
    Set(zb::BracketView::Picks, 1) = 1;
    // Slot 0 leads from game 1 to game 33 and then to game 49, so these three picks put Bravo in
    // slot 0 of rounds 2, 3 and 4.
    Set(zb::BracketView::Picks, 33) = 1;
    Set(zb::BracketView::Picks, 49) = 1;
    Show(zb::BracketView::Picks);
    ASSERT_EQ(board.Team(4, 0), kB);

    // With the default pick style a press only highlights the team; the pick is made by the click
    // that follows.
    EXPECT_EQ(entry.LeftPress(1, kA), PressAction::Highlight);
    EXPECT_TRUE(entry.ReleaseRestoresHighlight(1, kA));
    entry.Click(1, kA);
    EXPECT_EQ(Set(zb::BracketView::Picks, 1), 0);
    // Bravo's later wins rested on winning game 1, so replacing Bravo there returns games 33 and
    // 49 to no pick instead of handing them to Alpha.
    EXPECT_EQ(Set(zb::BracketView::Picks, 33), 16);
    EXPECT_EQ(Set(zb::BracketView::Picks, 49), 16);
    EXPECT_EQ(board.Team(2, 0), kA);
    EXPECT_EQ(board.Team(3, 0), zb::kUndecided);  // Alpha goes one round only
    EXPECT_EQ(board.Team(4, 0), zb::kUndecided);
    EXPECT_EQ(board.ScreenValue(1), 0);
    EXPECT_EQ(board.ScreenValue(33), 16);
    EXPECT_TRUE(entry.PickMade);
    EXPECT_TRUE(pool.PoolChanged);

    // Clicking a team that already stands in the next round takes the pick back, and PickMade then
    // reads false.
    ClickSlot(1, kA);
    EXPECT_EQ(Set(zb::BracketView::Picks, 1), 16);
    EXPECT_EQ(board.Team(2, 0), zb::kUndecided);
    EXPECT_FALSE(entry.PickMade);
    // Nobody else's picks moved.
    EXPECT_EQ(Set(zb::BracketView::Picks, 1, 2), 16);
    EXPECT_EQ(Set(zb::BracketView::Results, 1), 16);
    EXPECT_EQ(Set(zb::BracketView::Default, 1), 16);
}

TEST_F(PickEntryTest, TakingBackAChainClearsEveryLaterRound) {
    for (int g : {1, 33, 49, 57}) Set(zb::BracketView::Picks, g) = 1;
    // Side 0 of game 61 is region 1's champion and side 0 of game 63 is the winner of game 61, so
    // Bravo is followed all the way to champion.
    Set(zb::BracketView::Picks, 61) = 0;
    Set(zb::BracketView::Picks, 63) = 0;
    pool.Players.PlayerTieBreakers[1] = 150;
    Show(zb::BracketView::Picks);
    ASSERT_EQ(board.Team(7, 0), kB);
    ClickSlot(1, kB);
    for (int g : {1, 33, 49, 57}) EXPECT_EQ(Set(zb::BracketView::Picks, g), 16) << g;
    // The side games are cleared to 2, not 16.
    EXPECT_EQ(Set(zb::BracketView::Picks, 61), 2);
    EXPECT_EQ(Set(zb::BracketView::Picks, 63), 2);
    // The tie-breaker goes with the champion: once slot (7, 0) is empty, the stored points fall
    // back to 0.
    EXPECT_EQ(pool.Players.PlayerTieBreakers[1], 0);
    for (int r = 2; r <= 7; ++r) EXPECT_EQ(board.Team(r, 0), zb::kUndecided) << r;
}

TEST_F(PickEntryTest, EachViewStoresIntoItsOwnSet) {
    for (const zb::BracketView view : {zb::BracketView::Picks, zb::BracketView::Results, zb::BracketView::Default}) {
        // Refilling drops the pick stored in the previous pass, so exactly one set can hold the
        // new value.
        FillPickPool(pool);
        Show(view);
        ClickSlot(1, 3);
        int changed = 0;
        for (const zb::BracketView other : {zb::BracketView::Picks, zb::BracketView::Results, zb::BracketView::Default}) {
            if (Set(other, 2) == 3) ++changed;
            EXPECT_EQ(Set(other, 2) == 3, other == view) << static_cast<int>(view) << " / " << static_cast<int>(other);
        }
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(Set(zb::BracketView::Picks, 2, 2), 16) << "second player, view " << static_cast<int>(view);
    }
}

TEST_F(PickEntryTest, SemifinalsAndFinalStoreTheSide) {
    Set(zb::BracketView::Picks, 57) = 3;
    Set(zb::BracketView::Picks, 58) = 5;
    Set(zb::BracketView::Picks, 59) = 7;
    Set(zb::BracketView::Picks, 60) = 9;
    Show(zb::BracketView::Picks);
    ClickSlot(5, 1);  // region 2's champion into the final
    // Round 5 slots 0 and 1 meet in game 61, slots 2 and 3 in game 62. The stored value is the
    // position within the pair: slot 1 gives 1, slot 2 gives 0.
    EXPECT_EQ(Set(zb::BracketView::Picks, 61), 1);
    EXPECT_EQ(board.Team(6, 0), 16 + 5);
    ClickSlot(5, 2);  // region 3's champion
    EXPECT_EQ(Set(zb::BracketView::Picks, 62), 0);
    EXPECT_EQ(board.Team(6, 1), 32 + 7);
    ClickSlot(6, 1);
    EXPECT_EQ(Set(zb::BracketView::Picks, 63), 1);
    EXPECT_EQ(board.Team(7, 0), 32 + 7);
    // Replacing region 2's champion by region 1's in the final.
    ClickSlot(5, 0);
    EXPECT_EQ(Set(zb::BracketView::Picks, 61), 0);
    EXPECT_EQ(board.Team(6, 0), 3);
    EXPECT_EQ(Set(zb::BracketView::Picks, 63), 1);  // the champion came from the other side
}

TEST_F(PickEntryTest, UnchampioningAFinalistClearsTheTieBreaker) {
    SetFinal(zb::BracketView::Picks);
    Set(zb::BracketView::Picks, 63) = 0;
    pool.Players.PlayerTieBreakers[1] = 150;
    Show(zb::BracketView::Picks);
    ASSERT_EQ(board.tie, "150");

    // The other finalist becomes champion; the tie-breaker stays.
    ClickSlot(6, 1);
    EXPECT_EQ(Set(zb::BracketView::Picks, 63), 1);
    EXPECT_EQ(board.Team(7, 0), 32 + 4);
    EXPECT_EQ(pool.Players.PlayerTieBreakers[1], 150);

    // A second click on the champion's finalist slot takes the title back. Now no champion is
    // left, and the points are reset both in the box and in the pool.
    ClickSlot(6, 1);
    EXPECT_EQ(Set(zb::BracketView::Picks, 63), 2);
    EXPECT_EQ(board.Team(7, 0), zb::kUndecided);
    EXPECT_EQ(board.tie, "0");
    EXPECT_EQ(pool.Players.PlayerTieBreakers[1], 0);
}

TEST_F(PickEntryTest, EveryLockShowsItsMessageAndChangesNothing) {
    for (const auto& c : kLockCases) {
        // Both pick styles are run because the lock has to stop a drag as well as a click.
        for (const bool dragDrop : {false, true}) {
            FillPickPool(pool);
            pool.Setup.*c.flag = "Y";
            // Alpha is carried through to champion so that the later click on (6, 0) has something
            // to undo; if the lock failed there, the title would disappear.
            Set(c.view, 1) = 0;
            Set(c.view, 33) = 0;
            Set(c.view, 49) = 0;
            Set(c.view, 57) = 0;
            Set(c.view, 61) = 0;
            Set(c.view, 63) = 0;
            host.settings.PrefPickStyle = dragDrop ? "1" : "0";
            Show(c.view);
            // A full copy taken after Show; the comparisons below then catch a change to any pick
            // in the three sets, not only to the slots clicked.
            const zb::Pool before = pool;
            port.boxes.clear();

            EXPECT_EQ(entry.LeftPress(1, 2), PressAction::None) << static_cast<int>(c.view);
            EXPECT_EQ(port.LastText(), c.message);
            // The message comes with the press. Checking the count right after it shows that a
            // locked press opens one box and no more.
            EXPECT_EQ(port.boxes.size(), 1u);
            EXPECT_FALSE(entry.ReleaseRestoresHighlight(1, 2));
            entry.Click(1, 2);
            EXPECT_EQ(entry.LeftPress(7, 0), PressAction::None);  // champion: no drag in either mode
            entry.Click(6, 0);
            EXPECT_EQ(board.Team(2, 1), zb::kUndecided);
            EXPECT_EQ(board.Team(7, 0), kA);
            EXPECT_FALSE(pool.PoolChanged);
            EXPECT_EQ(before.Setup.DefaultPicks, pool.Setup.DefaultPicks);
            EXPECT_EQ(before.Pairings.Result, pool.Pairings.Result);
            EXPECT_EQ(before.Players.PlayerPicks, pool.Players.PlayerPicks);
        }
    }
    // A lock binds its own view only.
    FillPickPool(pool);
    host.settings.PrefPickStyle = "0";
    // The results are locked while the picks are on show, so the click must go through without a
    // message.
    pool.Setup.LockResults = "Y";
    Show(zb::BracketView::Picks);
    port.boxes.clear();
    ClickSlot(1, 2);
    EXPECT_TRUE(port.boxes.empty());
    EXPECT_EQ(Set(zb::BracketView::Picks, 2), 2);
}

TEST_F(PickEntryTest, EmptyAndByeSlotsTakeNoEntry) {
    pool.Pairings.TeamName[5] = "BYE";
    Show(zb::BracketView::Results);
    for (int slot : {4, 5}) {
        EXPECT_EQ(entry.LeftPress(1, slot), PressAction::None) << slot;
        EXPECT_FALSE(entry.ReleaseRestoresHighlight(1, slot));
        entry.Click(1, slot);
    }
    // Round 2 slot 7 waits for the winner of game 8. A click there would fill round 3 slot 7 / 2 =
    // 3, which is checked to stay empty.
    EXPECT_EQ(entry.LeftPress(2, 7), PressAction::None);  // nobody there yet
    entry.Click(2, 7);
    EXPECT_EQ(board.Team(2, 2), zb::kUndecided);
    EXPECT_EQ(board.Team(3, 3), zb::kUndecided);
    EXPECT_EQ(Set(zb::BracketView::Results, 3), 16);
    EXPECT_FALSE(pool.PoolChanged);
    EXPECT_TRUE(port.boxes.empty());

    // A team may go on before its opponent is known.
    ClickSlot(1, 8);
    // Team 8 wins game 5 and lands in round 2 slot 4, while slot 5 is still empty. Its next win is
    // game 33 + 4 / 2 = 35.
    ClickSlot(2, 4);
    EXPECT_EQ(Set(zb::BracketView::Results, 35), 8);
}

TEST_F(PickEntryTest, FavoriteTeamCheersInTheResultsViewOnly) {
    // The setting differs from the team name in case and in a leading blank; it still has to
    // match.
    host.settings.PrefFavoriteTeam = " alpha";
    Show(zb::BracketView::Results);
    ClickSlot(1, kA);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_EQ(host.sounds, std::vector<std::string>{"DING"});
    EXPECT_EQ(port.boxes[0].icon, zb::MessageIcon::Exclamation);
    EXPECT_EQ(port.boxes[0].title, "Hooray!!");
    // The message names the round of the game just won, which is the round clicked, not the one
    // the team moves into.
    EXPECT_EQ(port.boxes[0].text, "Alpha won their First Round game!!");
    ClickSlot(2, 0);  // round 2, leading blank of the setting ignored all the same
    EXPECT_EQ(port.LastText(), "Alpha won their Second Round game!!");

    ClickSlot(1, kA);  // take-back: no cheer
    EXPECT_EQ(port.boxes.size(), 2u);
    ClickSlot(1, kB);  // another team
    EXPECT_EQ(port.boxes.size(), 2u);

    host.settings.PrefFavoriteTeamMessages = "N";
    // Alpha replaces Bravo, which is a new win, so the missing cheer is down to the message
    // setting alone.
    ClickSlot(1, kA);
    EXPECT_EQ(port.boxes.size(), 2u);

    host.settings.PrefFavoriteTeamMessages = "Y";
    Show(zb::BracketView::Picks);
    ClickSlot(1, kA);
    EXPECT_EQ(port.boxes.size(), 2u);
    EXPECT_EQ(host.sounds.size(), 2u);
}

TEST_F(PickEntryTest, GameSummaryOpensOnTheWinnersSlotOrRefuses) {
    const std::string resultsOnly = "You must be in the results screen for this option";
    const std::string rightClick = "To see the game summary, right click on the winner of this game.";
    const std::string unknown =
        "The teams for this game have not yet been determined.\n\n"
        "Once the two teams that play have been entered, this option will be available.";
    const std::string byeGame = "This game is a BYE game.\n\nThis option is not applicable for BYE games.";

    Show(zb::BracketView::Results);
    entry.OtherButtonPress(2, 5, true);
    ASSERT_EQ(host.gameInfos.size(), 1u);
    EXPECT_EQ(host.gameInfos[0], std::make_pair(1, 5));

    // Teams in the entry column have not won a game to get there, so the user is pointed to the
    // winner's slot instead.
    entry.OtherButtonPress(1, 10, true);
    EXPECT_EQ(port.LastText(), rightClick);
    for (const zb::BracketView view : {zb::BracketView::Picks, zb::BracketView::Default}) {
        // Only the host's view is switched. The same slot now gives the results-only message, so
        // the view is checked before the slot.
        host.view = view;
        entry.OtherButtonPress(1, 10, false);
        EXPECT_EQ(port.LastText(), resultsOnly) << static_cast<int>(view);
    }
    host.view = zb::BracketView::Results;
    entry.OtherButtonPress(3, 1, true);  // round 2 pair still empty
    EXPECT_EQ(port.LastText(), unknown);
    entry.OtherButtonPress(7, 0, true);
    EXPECT_EQ(port.LastText(), unknown);

    pool.Pairings.TeamName[11] = "BYE";
    entry.OtherButtonPress(2, 5, true);
    EXPECT_EQ(port.LastText(), byeGame);

    // This puts teams 0 and 32 in the final with no champion: enough for the summary of the final,
    // reported as round 6, slot 0.
    Set(zb::BracketView::Results, 57) = 0;
    Set(zb::BracketView::Results, 59) = 0;
    Set(zb::BracketView::Results, 61) = 0;
    Set(zb::BracketView::Results, 62) = 0;
    Show(zb::BracketView::Results);
    entry.OtherButtonPress(7, 0, false);  // the champion takes the right button only
    EXPECT_EQ(host.gameInfos.size(), 1u);
    entry.OtherButtonPress(7, 0, true);
    EXPECT_EQ(host.gameInfos.back(), std::make_pair(6, 0));

    // A smaller field's entry column holds teams no game produced.
    pool.Setup.PoolSize = 16;
    port.boxes.clear();
    entry.OtherButtonPress(3, 2, true);
    EXPECT_EQ(port.LastText(), rightClick);
    EXPECT_EQ(host.gameInfos.size(), 2u);
}

TEST_F(PickEntryTest, DragAcceptsExactlyTheSlotsOfItsPath) {
    host.settings.PrefPickStyle = "1";
    Show(zb::BracketView::Picks);
    ASSERT_EQ(entry.LeftPress(1, 5), PressAction::Drag);
    // The slot halves from round to round: 5, 2, 1, then 0 up to the champion. The starting slot
    // counts as part of the path, so it accepts a drop too.
    const std::vector<std::pair<int, int>> path = {{1, 5}, {2, 2}, {3, 1}, {4, 0}, {5, 0}, {6, 0}, {7, 0}};
    for (int r = 1; r <= 7; ++r) {
        for (int s = 0; s < zb::SlotsInRound(r); ++s) {
            const bool onPath = std::find(path.begin(), path.end(), std::make_pair(r, s)) != path.end();
            EXPECT_EQ(entry.AcceptsDrop(r, s), onPath) << "Round" << r << "_Team(" << s << ")";
        }
    }

    entry.Drop(3, 2);  // refused: changes nothing
    EXPECT_FALSE(pool.PoolChanged);
    // One drop over three rounds stores three games: slot 5 gives game 3, slot 2 gives game 34 and
    // slot 1 gives game 49. The refused drop before it did not end the drag.
    entry.Drop(4, 0);
    EXPECT_EQ(Set(zb::BracketView::Picks, 3), 5);
    EXPECT_EQ(Set(zb::BracketView::Picks, 34), 5);
    EXPECT_EQ(Set(zb::BracketView::Picks, 49), 5);
    for (auto [r, s] : {std::pair{2, 2}, {3, 1}, {4, 0}}) EXPECT_EQ(board.Team(r, s), 5) << r;
    EXPECT_EQ(board.Team(5, 0), zb::kUndecided);

    // Back from round 4 onto its round-2 slot.
    ASSERT_EQ(entry.LeftPress(4, 0), PressAction::Drag);
    EXPECT_TRUE(entry.AcceptsDrop(2, 2));
    EXPECT_FALSE(entry.AcceptsDrop(2, 3));
    // A backward drop keeps the pick that put the team in the target slot and clears the ones
    // after it, so game 3 stays while games 34 and 49 go.
    entry.Drop(2, 2);
    EXPECT_EQ(Set(zb::BracketView::Picks, 3), 5);
    EXPECT_EQ(Set(zb::BracketView::Picks, 34), 16);
    EXPECT_EQ(Set(zb::BracketView::Picks, 49), 16);
    EXPECT_EQ(board.Team(2, 2), 5);
    EXPECT_EQ(board.Team(3, 1), zb::kUndecided);
    EXPECT_EQ(board.Team(4, 0), zb::kUndecided);
}

TEST_F(PickEntryTest, ForwardDropRemovesTheReplacedTeamBeyondTheDrop) {
    host.settings.PrefPickStyle = "1";
    for (const bool beyondRegion : {false, true}) {
        FillPickPool(pool);
        // Team 4 in rounds 2-5; champion of the final too in the second case.
        for (int g : {3, 34, 49, 57}) Set(zb::BracketView::Picks, g) = 4;
        Set(zb::BracketView::Picks, 59) = 0;
        // Either team 4 goes on to the final and wins it, or game 61 stays open and team 32 of
        // region 3 is champion through side 1.
        Set(zb::BracketView::Picks, 61) = beyondRegion ? 0 : 2;
        Set(zb::BracketView::Picks, 62) = 0;
        Set(zb::BracketView::Picks, 63) = beyondRegion ? 0 : 1;
        Show(zb::BracketView::Picks);
        const int championBefore = board.Team(7, 0);

        // Team 5 is team 4's opponent in game 3, so the drop replaces team 4 in rounds 2 to 4.
        // Team 4's slot in round 5 lies past the drop and must be cleared as well, or it would
        // remain there without having won its way in.
        entry.LeftPress(1, 5);
        entry.Drop(4, 0);
        for (auto [r, s] : {std::pair{2, 2}, {3, 1}, {4, 0}}) EXPECT_EQ(board.Team(r, s), 5);
        EXPECT_EQ(Set(zb::BracketView::Picks, 57), 16);
        EXPECT_EQ(board.Team(5, 0), zb::kUndecided);
        if (beyondRegion) {
            EXPECT_EQ(Set(zb::BracketView::Picks, 61), 2);
            EXPECT_EQ(Set(zb::BracketView::Picks, 63), 2);
            EXPECT_EQ(board.Team(7, 0), zb::kUndecided);
        } else {
            EXPECT_EQ(Set(zb::BracketView::Picks, 63), 1);
            EXPECT_EQ(board.Team(7, 0), championBefore);
        }
    }
}

TEST_F(PickEntryTest, ChampionDragsOnlyOntoItsOwnFinalist) {
    host.settings.PrefPickStyle = "1";
    SetFinal(zb::BracketView::Picks);
    Set(zb::BracketView::Picks, 63) = 0;
    pool.Players.PlayerTieBreakers[1] = 99;
    Show(zb::BracketView::Picks);
    ASSERT_EQ(entry.LeftPress(7, 0), PressAction::Drag);
    // The title was won from side 0, so only that side's slots are on the champion's path; (6, 1)
    // holds the other finalist.
    EXPECT_TRUE(entry.AcceptsDrop(6, 0));
    EXPECT_FALSE(entry.AcceptsDrop(6, 1));
    EXPECT_TRUE(entry.AcceptsDrop(5, 0));  // where it came from
    entry.Drop(6, 1);
    entry.Drop(7, 0);  // onto itself
    EXPECT_EQ(board.Team(7, 0), 2);
    EXPECT_FALSE(pool.PoolChanged);
    // Dropping the champion on its finalist slot works like taking back the last pick: game 63 and
    // the tie-breaker are cleared, and the final keeps both teams.
    entry.Drop(6, 0);
    EXPECT_EQ(board.Team(7, 0), zb::kUndecided);
    EXPECT_EQ(Set(zb::BracketView::Picks, 63), 2);
    EXPECT_EQ(board.tie, "0");
    EXPECT_EQ(pool.Players.PlayerTieBreakers[1], 0);
    EXPECT_EQ(board.Team(6, 0), 2);  // the finalist stays
}

TEST_F(PickEntryTest, FavoriteDraggedThreeRoundsCheersThreeTimes) {
    host.settings.PrefPickStyle = "1";
    host.settings.PrefFavoriteTeam = "BRAVO";
    Show(zb::BracketView::Results);
    entry.LeftPress(1, kB);
    // The drop wins games 1, 33 and 49 in turn, and each win cheers separately in round order.
    entry.Drop(4, 0);
    EXPECT_EQ(host.sounds.size(), 3u);
    ASSERT_EQ(port.boxes.size(), 3u);
    EXPECT_EQ(port.boxes[0].text, "Bravo won their First Round game!!");
    EXPECT_EQ(port.boxes[1].text, "Bravo won their Second Round game!!");
    EXPECT_EQ(port.boxes[2].text, "Bravo won their Sweet 16 game!!");
}

TEST_F(PickEntryTest, RoundByRoundLimitInformsAndKeepsThePick) {
    const std::string beyond =
        "You have selected Round-By-Round entry (2 rounds at a time) but you have made a selection beyond this "
        "number of rounds.\r\n\r\nYou should either remove this selection or change your entry settings to "
        "accomodate entering more than the number of rounds you currently have defined.\r\n\r\nIf you are trying "
        "to move on the next round, you should do so using the Repick Pool option found under the Tools menu.";
    const std::string repick =
        "You have selected Round-By-Round entry (2 rounds at a time) so it is now time to create the Repick Pool "
        "to move on to the next round.\r\n\r\nThis option (Create RePick Pool) can be found under the Tools menu.";
    pool.Setup.RoundByRound = "Y";
    // The setting is one less than the number of rounds in the window: 1 means two rounds, as the
    // message texts say. Picks in rounds 1 and 2 therefore pass in silence, and round 3 is the
    // first beyond.
    pool.Setup.RoundsAtATime = 1;
    Show(zb::BracketView::Picks);
    ClickSlot(1, 0);
    ClickSlot(2, 0);
    EXPECT_TRUE(port.boxes.empty());
    ClickSlot(3, 0);  // a round-3 winner
    EXPECT_EQ(port.LastText(), beyond);
    // The message only informs; the pick is stored and shown all the same.
    EXPECT_EQ(Set(zb::BracketView::Picks, 49), 0);
    EXPECT_EQ(board.Team(4, 0), kA);
    port.boxes.clear();
    ClickSlot(3, 0);  // taking it back is no selection
    EXPECT_TRUE(port.boxes.empty());

    // The results: the last round-2 result completes the window.
    Show(zb::BracketView::Results);
    ClickSlot(1, 0);
    // Has to be set before the click, because the limit check refreshes the status and reads the
    // completed rounds from the pool. Two completed rounds fill the window of two.
    host.roundsCompleted = 2;
    ClickSlot(2, 0);
    EXPECT_EQ(port.LastText(), repick);
    EXPECT_GT(host.statusRefreshes, 0);
    // The same counts nothing in a 2-line pool: there only rounds beyond count.
    pool.Setup.PoolSize = 2;
    port.boxes.clear();
    const int refreshes = host.statusRefreshes;
    // Round 6 has two slots, so it is where a 2-line pool begins and lies within the window. The
    // completed rounds are not even refreshed.
    entry.CheckRoundLimit(6);
    EXPECT_EQ(host.statusRefreshes, refreshes);
    EXPECT_TRUE(port.boxes.empty());
    pool.Setup.PoolSize = 64;
    // One and a half rounds do not complete the window, so no repick message is due, while round 3
    // still lies beyond it.
    host.roundsCompleted = 1.5;
    entry.CheckRoundLimit(3);
    EXPECT_EQ(port.LastText(), beyond);
}

TEST_F(PickEntryTest, NewChampionInTheResultsOffersTheHistory) {
    pool.Template.HistoryFile = "NCAA.HIS";
    SetFinal(zb::BracketView::Results);
    Show(zb::BracketView::Results);
    port.pointer = zb::kPointerDefault;
    // One scripted Yes, used up by the first question; the second champion below gets no such
    // answer and opens no history.
    port.answers = {zb::kAnswerYes};
    ClickSlot(6, 1);
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_TRUE(port.boxes[0].question);
    EXPECT_EQ(port.boxes[0].icon, zb::MessageIcon::Question);
    EXPECT_EQ(port.boxes[0].title, "Save Tournament History");
    EXPECT_EQ(port.boxes[0].text, "Would you like to update the Tournament History file?");
    EXPECT_EQ(port.beeps, 1);
    ASSERT_EQ(host.histories.size(), 1u);
    EXPECT_EQ(host.histories[0].winner, "Team 36");
    EXPECT_EQ(host.histories[0].runnerUp, "Team 2");
    // The hourglass is on while the history opens, and the earlier pointer is back once the click
    // returns.
    EXPECT_EQ(host.histories[0].pointer, zb::kPointerHourglass);
    EXPECT_EQ(port.pointer, zb::kPointerDefault);

    // No: nothing more, and a later change of champion asks again.
    ClickSlot(6, 0);
    EXPECT_EQ(port.boxes.size(), 2u);
    EXPECT_EQ(host.histories.size(), 1u);

    // The champion as displayed asks nothing; nor does a template without history.
    board.displayedChampion = "Team 36";
    ClickSlot(6, 1);
    EXPECT_EQ(port.boxes.size(), 2u);
    pool.Template.HistoryFile = "";
    ClickSlot(6, 0);
    EXPECT_EQ(port.boxes.size(), 2u);
    // Nor the display filling the slot.
    pool.Template.HistoryFile = "NCAA.HIS";
    board.displaying = true;
    // The board raises no events, so the slot is filled and the change reported by hand, as a
    // display pass would do.
    board.SetTeam(7, 0, 2);
    entry.SlotChanged(7, 0);
    EXPECT_EQ(port.boxes.size(), 2u);
    // Never in the default picks.
    board.displaying = false;
    SetFinal(zb::BracketView::Default);
    Show(zb::BracketView::Default);
    ClickSlot(6, 1);
    EXPECT_EQ(port.boxes.size(), 2u);
}

TEST_F(PickEntryTest, TieBreakerBoxRules) {
    const std::string noChampion = "Tie breaker points cannot be entered without a winning team.";
    Show(zb::BracketView::Picks);
    // A character that is not allowed is turned away before the champion is looked at, so it opens
    // no message box.
    EXPECT_EQ(entry.TieBreakerKey('a'), zb::TieKey::Refuse);
    EXPECT_TRUE(port.boxes.empty());
    EXPECT_EQ(entry.TieBreakerKey('7'), zb::TieKey::NoChampion);
    EXPECT_EQ(port.LastText(), noChampion);
    // Backspace is an edit too and needs a champion just like a digit.
    EXPECT_EQ(entry.TieBreakerKey(zb::kBackspace), zb::TieKey::NoChampion);
    EXPECT_EQ(port.boxes.size(), 2u);

    // Games 57, 61 and 63 at 0 make Alpha the champion, which is what the box waits for.
    Set(zb::BracketView::Picks, 57) = 0;
    Set(zb::BracketView::Picks, 61) = 0;
    Set(zb::BracketView::Picks, 63) = 0;
    Show(zb::BracketView::Picks);
    port.boxes.clear();
    EXPECT_EQ(entry.TieBreakerKey('7'), zb::TieKey::Accept);
    EXPECT_EQ(entry.TieBreakerKey(zb::kBackspace), zb::TieKey::Accept);
    EXPECT_EQ(entry.TieBreakerKey('-'), zb::TieKey::Refuse);
    EXPECT_TRUE(port.boxes.empty());

    board.tie = "142";
    entry.TieBreakerChanged();
    EXPECT_EQ(pool.Players.PlayerTieBreakers[1], 142);
    EXPECT_TRUE(pool.PoolChanged);
    board.tie = "  ";
    entry.TieBreakerChanged();
    // Blank text counts as 0, and the 0 is written back into the box as well as into the pool.
    EXPECT_EQ(board.tie, "0");
    EXPECT_EQ(pool.Players.PlayerTieBreakers[1], 0);
    board.tie = "12x";  // pasted text keeps its leading number
    entry.TieBreakerChanged();
    EXPECT_EQ(pool.Players.PlayerTieBreakers[1], 12);

    // Hidden or being filled by the display: not an edit.
    pool.PoolChanged = false;
    board.tie = "55";
    // The two conditions are tried one at a time: first hidden but not displaying, then visible
    // but displaying. Either alone must keep 55 out of the pool.
    board.tieVisible = false;
    entry.TieBreakerChanged();
    board.tieVisible = true;
    board.displaying = true;
    entry.TieBreakerChanged();
    EXPECT_EQ(pool.Players.PlayerTieBreakers[1], 12);
    EXPECT_FALSE(pool.PoolChanged);

    // The results and the default picks keep theirs as entry 64.
    board.displaying = false;
    host.view = zb::BracketView::Results;
    // The box still reads 55 from above; only the view has changed, so the same text now goes to
    // index 63 of the results.
    entry.TieBreakerChanged();
    EXPECT_EQ(pool.Pairings.Result[63], 55);
    host.view = zb::BracketView::Default;
    board.tie = "61";
    entry.TieBreakerChanged();
    EXPECT_EQ(pool.Setup.DefaultPicks[63], 61);
}

TEST_F(PickEntryTest, ChangeHandlingGradesPicksAndMarksThePool) {
    Set(zb::BracketView::Results, 1) = 1;  // Bravo won game 1
    Set(zb::BracketView::Picks, 1) = 0;
    Show(zb::BracketView::Picks);
    // The pick is Alpha and the result is Bravo: a wrong pick is red. Picking Bravo turns the slot
    // black, and a pick whose game has no result yet is blue.
    EXPECT_EQ(board.TextColor(2, 0), zb::kGradeRed);  // graded by the display pass
    ClickSlot(1, kB);
    EXPECT_EQ(board.TextColor(2, 0), zb::kGradeBlack);
    ClickSlot(1, 2);  // game 2 not played
    EXPECT_EQ(board.TextColor(2, 1), zb::kGradeBlue);
    EXPECT_TRUE(pool.PoolChanged);

    // Elsewhere every slot is black, whatever it is.
    Show(zb::BracketView::Default);
    // Painted red by hand, so finding black afterwards proves that the click repainted the slot.
    board.SetTextColor(2, 0, zb::kGradeRed);
    ClickSlot(1, kA);
    EXPECT_EQ(board.TextColor(2, 0), zb::kGradeBlack);

    // The display's own filling is not an edit.
    pool.PoolChanged = false;
    board.displaying = true;
    entry.SlotChanged(2, 0);
    EXPECT_FALSE(pool.PoolChanged);
}

TEST(PickEntryGeometry, OpponentAndNextSlots) {
    // Opponents sit in pairs of an even slot and the odd one after it: 0 with 1, 6 with 7.
    EXPECT_EQ(zb::GetOpponentSlot(0), 1);
    EXPECT_EQ(zb::GetOpponentSlot(7), 6);
    EXPECT_EQ(zb::NextRoundSlot(1, 63), 31);
    EXPECT_EQ(zb::NextRoundSlot(6, 1), 0);
    // Round 5 has slots 0 to 3. Plain halving would turn slot 4 into 2, so the 0 shows that the
    // range is checked first; likewise slot 32 of round 2 gives 0 and not 16.
    EXPECT_EQ(zb::NextRoundSlot(5, 4), 0);  // outside the round
    EXPECT_EQ(zb::NextRoundSlot(2, 32), 0);
}

}  // namespace
}  // namespace zbtest
