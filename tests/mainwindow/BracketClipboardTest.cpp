// Copy, Cut/Clear and Paste of whole brackets between the results, the
// default picks and players, with the locks and the reset by field size.
#include <gtest/gtest.h>

#include "PoolFixtures.h"
#include "mainwindow/bracket/BracketClipboard.h"
#include "model/Bracket.h"
#include "support/FakeMessages.h"

namespace zbtest {
namespace {

// Bundles what the bracket copy, cut and paste functions work on: a pool of the given field size,
// the window state that names the current view and holds the copy buffer, and messages that end in
// a fake port, so a test can read the text of a refusal.
struct Clipboard {
    explicit Clipboard(int size) : pool(MakePool(size)), messages(port) {}
    // Copy, cut and paste take no target argument; they act on the view and player set here, so
    // this has to be called first whenever the target changes.
    void View(zb::BracketView view, int player = 0) {
        state.CurrentView = view;
        state.CurrentPlayer = player;
    }
    zb::Pool pool;
    zb::MainWindowState state;
    FakeMessagePort port;
    // Must stay below port: members are built in the order of declaration, and messages is built
    // from port.
    zb::Messages messages;
};

TEST(BracketClipboard, ResultsCopiedIntoAPlayerAreEqualValueForValue) {
    Clipboard c(64);
    PlayUpperTeams(c.pool, kResults, 0, 6);
    c.pool.Pairings.Result[63] = 141;
    c.pool.Pairings.Team1Score[0] = "70";
    const int p = AddPlayer(c.pool, "Robin");
    c.View(zb::BracketView::Results);
    ASSERT_TRUE(zb::CopyBracket(c.pool, c.state));
    EXPECT_EQ(c.state.CopySourceName.Trimmed(), "Results");
    EXPECT_FALSE(c.pool.PoolChanged);

    c.View(zb::BracketView::Picks, p);
    ASSERT_TRUE(zb::PasteBracket(c.pool, c.state, c.messages));
    // The two tables are offset by one: game 1 is entry 1 of the player's picks but entry 0 of the
    // results. The tie breaker is entry 63 of the results and sits in a table of its own for
    // players.
    for (int g = 1; g <= 63; ++g) {
        EXPECT_EQ(c.pool.Players.PlayerPicks[static_cast<std::size_t>(p)][static_cast<std::size_t>(g)],
                  c.pool.Pairings.Result[static_cast<std::size_t>(g - 1)])
            << g;
    }
    EXPECT_EQ(c.pool.Players.PlayerTieBreakers[static_cast<std::size_t>(p)], 141);
    EXPECT_EQ(c.pool.Pairings.Team1Score[0].Trimmed(), "70");  // only a paste into the results blanks scores
    EXPECT_TRUE(c.pool.PoolChanged);

    // The player's bracket into the default picks; the player keeps his own.
    ASSERT_TRUE(zb::CopyBracket(c.pool, c.state));
    EXPECT_EQ(c.state.CopySourceName.Trimmed(), "Robin");
    c.View(zb::BracketView::Default);
    ASSERT_TRUE(zb::PasteBracket(c.pool, c.state, c.messages));
    // The whole arrays are compared, so the 141 in entry 63 must have come through both copies as
    // well.
    EXPECT_EQ(c.pool.Setup.DefaultPicks, c.pool.Pairings.Result);
}

TEST(BracketClipboard, CutClearOfThirtyTwoLineResultsFollowsTheFieldSize) {
    Clipboard c(32);
    c.pool.Pairings.TeamName[2] = "BYE";  // line 3 enters game 33 against line 1
    for (int g = 33; g <= 63; ++g) {
        c.pool.Pairings.Result[static_cast<std::size_t>(g - 1)] = static_cast<std::int16_t>(g <= 60 ? 0 : 1);
    }
    c.pool.Pairings.Result[63] = 120;
    for (std::size_t i = 0; i < 63; ++i) {
        c.pool.Pairings.Team1Score[i] = "1";
        c.pool.Pairings.Team2Score[i] = "2";
    }
    const auto before = c.pool.Pairings.Result;
    c.View(zb::BracketView::Results);
    ASSERT_TRUE(zb::CutClearBracket(c.pool, c.state, c.messages));
    const auto& r = c.pool.Pairings.Result;
    // With 32 lines play starts at game 33, so the values of games 1 to 32 are outside the
    // clearing and must stay.
    for (int g = 1; g <= 32; ++g) EXPECT_EQ(r[static_cast<std::size_t>(g - 1)], before[static_cast<std::size_t>(g - 1)]) << g;
    EXPECT_EQ(r[32], 0);  // game 33: its bye's opponent
    for (int g = 34; g <= 48; ++g) EXPECT_EQ(r[static_cast<std::size_t>(g - 1)], 16) << g;
    for (int g = 49; g <= 60; ++g) EXPECT_EQ(r[static_cast<std::size_t>(g - 1)], 16) << g;
    for (int g = 61; g <= 63; ++g) EXPECT_EQ(r[static_cast<std::size_t>(g - 1)], 2) << g;
    EXPECT_EQ(r[63], 0);
    EXPECT_EQ(c.pool.Pairings.Team1Score[31].Trimmed(), "1");
    for (std::size_t i = 32; i < 63; ++i) {
        EXPECT_TRUE(c.pool.Pairings.Team1Score[i].IsBlank() && c.pool.Pairings.Team2Score[i].IsBlank()) << i;
    }
    EXPECT_TRUE(c.pool.PoolChanged);
    // What was cut waits in the buffer.
    EXPECT_TRUE(c.state.BracketCopied);
    // The buffer counts from 1 like the games: entry 40 is game 40 with its old 0, entry 64 the
    // old tie breaker.
    EXPECT_EQ(c.state.CopyBuffer[40], 0);
    EXPECT_EQ(c.state.CopyBuffer[64], 120);
}

TEST(BracketClipboard, TwoLinePoolClearsOnlyTheFinal) {
    Clipboard c(2);
    c.pool.Setup.DefaultPicks[62] = 1;
    c.pool.Setup.DefaultPicks[63] = 99;
    const auto before = c.pool.Setup.DefaultPicks;
    c.View(zb::BracketView::Default);
    ASSERT_TRUE(zb::CutClearBracket(c.pool, c.state, c.messages));
    // Two lines play just the final, game 63 in entry 62. It goes to 2 for no pick, the tie
    // breaker to 0, and entries 0 to 61 stay.
    for (std::size_t i = 0; i < 62; ++i) EXPECT_EQ(c.pool.Setup.DefaultPicks[i], before[i]) << i;
    EXPECT_EQ(c.pool.Setup.DefaultPicks[62], 2);
    EXPECT_EQ(c.pool.Setup.DefaultPicks[63], 0);
}

TEST(BracketClipboard, ALockedViewRefusesButCutStillCopies) {
    Clipboard c(64);
    PlayUpperTeams(c.pool, kResults, 0, 2);
    c.pool.Setup.LockResults = "Y";
    const auto before = c.pool.Pairings.Result;
    c.View(zb::BracketView::Results);
    // The copy is taken even though the clearing is refused, so false here does not mean that the
    // buffer is unchanged.
    EXPECT_FALSE(zb::CutClearBracket(c.pool, c.state, c.messages));
    EXPECT_EQ(c.port.LastText(),
              "The Results grid is locked.  To clear the results, you must unlock the grid first.\n\nYou can do this by "
              "going to the Tournament menu and unselect the Lock Results option.");
    EXPECT_EQ(c.pool.Pairings.Result, before);
    EXPECT_FALSE(c.pool.PoolChanged);
    EXPECT_TRUE(c.state.BracketCopied);
    EXPECT_EQ(c.state.CopySourceName.Trimmed(), "Results");

    c.pool.Setup.LockPlayers = "Y";
    const int p = AddPlayer(c.pool, "Kim");
    c.View(zb::BracketView::Picks, p);
    // The buffer still holds the results copied above, so this refusal comes from the lock and not
    // from an empty buffer.
    EXPECT_FALSE(zb::PasteBracket(c.pool, c.state, c.messages));
    EXPECT_EQ(c.port.LastText(),
              "The Players grid is locked.  To paste the player picks, you must unlock the grid first.\n\nYou can do "
              "this by going to the Tournament menu and unselect the Lock Players option.");
}

TEST(BracketClipboard, PasteIntoTheResultsBlanksEveryScoreAndRepairsForeignValues) {
    Clipboard c(64);
    c.pool.Pairings.Team1Score[62] = "80";
    c.state.BracketCopied = true;
    for (int g = 1; g <= 63; ++g) c.state.CopyBuffer[static_cast<std::size_t>(g)] = static_cast<std::int16_t>(zb::NoPickValue(g));
    c.state.CopyBuffer[1] = 0;
    c.state.CopyBuffer[2] = 500;  // outside the coding
    c.state.CopyBuffer[64] = 77;
    c.View(zb::BracketView::Results);
    ASSERT_TRUE(zb::PasteBracket(c.pool, c.state, c.messages));
    EXPECT_EQ(c.pool.Pairings.Result[0], 0);
    // 500 is no line of a region, so game 2 is stored as empty, 16, instead of the raw value.
    EXPECT_EQ(c.pool.Pairings.Result[1], 16);
    EXPECT_EQ(c.pool.Pairings.Result[63], 77);
    EXPECT_TRUE(c.pool.Pairings.Team1Score[62].IsBlank());

    // Nothing copied, or a view without a bracket: nothing happens.
    c.state.BracketCopied = false;
    c.pool.PoolChanged = false;
    EXPECT_FALSE(zb::PasteBracket(c.pool, c.state, c.messages));
    c.View(zb::BracketView::WebSites);
    EXPECT_FALSE(zb::CopyBracket(c.pool, c.state));
    EXPECT_FALSE(c.pool.PoolChanged);
}

}  // namespace
}  // namespace zbtest
