/*
 * Checks two questions asked of a pool: how far its team names are filled in, and whether picks or
 * results were entered in its early rounds. Both depend on the bracket size, because a smaller
 * field uses only some of the 64 lines and only the later games. Each table row starts from a
 * fresh NoPicksPool, changes a little and compares the answer.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/FieldPool.h"
#include "model/PairingsStatus.h"

namespace zb {
namespace {

using test::Name;
using test::NoPicksPool;

// A field of n teams sits on every (64 / n)th line, so step 2 names a 32-line field and step 8 an
// 8-line one.
void NameLines(Pool& p, int step, const std::string& name) {
    for (int i = 0; i < 64; i += step) Name(p, i, name);
}

TEST(PairingsStatus, ExaminesOnlyTheFieldsLines) {
    struct Case {
        const char* what;
        int size;
        std::function<void(Pool&)> fill;
        PairingsStatus expected;
    };
    // Names on lines outside the field neither help nor harm. Byes count as names once the field
    // is full, but with blanks and no team they give NoneButByes; case and outer blanks do not
    // matter.
    const Case cases[] = {
        {"empty pool", 64, [](Pool&) {}, PairingsStatus::None},
        {"64 all named", 64, [](Pool& p) { NameLines(p, 1, "Team"); }, PairingsStatus::All},
        {"64 one missing", 64, [](Pool& p) { NameLines(p, 1, "Team"); Name(p, 37, ""); }, PairingsStatus::Some},
        {"32 even lines named, odd blank", 32, [](Pool& p) { NameLines(p, 2, "Team"); }, PairingsStatus::All},
        {"32 only odd lines named", 32, [](Pool& p) { for (int i = 1; i < 64; i += 2) Name(p, i, "Team"); }, PairingsStatus::None},
        {"32 odd lines cannot fill a gap", 32,
         [](Pool& p) { NameLines(p, 1, "Team"); Name(p, 6, ""); }, PairingsStatus::Some},
        {"16 every fourth line", 16, [](Pool& p) { NameLines(p, 4, "T"); Name(p, 5, ""); }, PairingsStatus::All},
        {"8 every eighth line", 8, [](Pool& p) { NameLines(p, 8, "T"); }, PairingsStatus::All},
        {"4 lines 0 16 32 48", 4, [](Pool& p) { Name(p, 0, "A"); Name(p, 16, "B"); Name(p, 32, "C"); }, PairingsStatus::Some},
        {"2 lines 0 and 32", 2, [](Pool& p) { Name(p, 0, "A"); Name(p, 32, "B"); Name(p, 16, ""); }, PairingsStatus::All},
        {"every examined line a bye", 8, [](Pool& p) { NameLines(p, 8, "BYE"); }, PairingsStatus::All},
        {"byes and blanks", 64, [](Pool& p) { Name(p, 1, "bye"); Name(p, 3, " Bye "); }, PairingsStatus::NoneButByes},
        {"byes, blanks and a team", 64, [](Pool& p) { Name(p, 1, "BYE"); Name(p, 2, "Team"); }, PairingsStatus::Some},
        {"blank-only names are no names", 2, [](Pool& p) { Name(p, 0, "    "); Name(p, 32, "B"); }, PairingsStatus::Some},
    };
    for (const auto& c : cases) {
        Pool p = NoPicksPool(c.size);
        c.fill(p);
        EXPECT_EQ(GetPairingsStatus(p), c.expected) << c.what;
    }
}

TEST(PicksOrResultsEntered, LooksAtTheFirstTwoRoundsOfEveryPickSet) {
    enum Set { Results, Defaults, Player };
    struct Case {
        const char* what;
        int size;
        Set set;
        int game;
        int value;
        bool expected;
    };
    // A smaller field starts at a later game: 32 lines at 33, 16 at 49, 8 at 57, 4 at 61. So game
    // 50 is third round for 64 lines but second for 32. Game 63 alone counts for 2 lines, not for
    // 4.
    const Case cases[] = {
        {"64 player picked only game 40", 64, Player, 40, 8, true},
        {"64 result in round 1", 64, Results, 5, 9, true},
        {"64 round 3 is not examined", 64, Results, 50, 0, false},
        {"32 second-round default pick", 32, Defaults, 50, 0, true},
        {"32 round-1 garbage is skipped", 32, Results, 1, 0, false},
        {"16 regional final", 16, Player, 58, 4, true},
        {"8 first round", 8, Defaults, 60, 0, true},
        {"8 semifinal", 8, Results, 62, 1, true},
        {"8 final not examined", 8, Results, 63, 0, false},
        {"4 semifinal", 4, Player, 61, 1, true},
        {"4 final only", 4, Results, 63, 0, false},
        {"2 final", 2, Defaults, 63, 1, true},
        {"no bracket size", 20, Results, 1, 0, false},
    };
    for (const auto& c : cases) {
        Pool p = NoPicksPool(c.size, 3);
        const auto g = static_cast<std::size_t>(c.game);
        const auto v = static_cast<std::int16_t>(c.value);
        if (c.set == Results) p.Pairings.Result[g - 1] = v;
        if (c.set == Defaults) p.Setup.DefaultPicks[g - 1] = v;
        // Player picks are indexed by the game number itself, results and default picks by game -
        // 1.
        if (c.set == Player) p.Players.PlayerPicks[3][g] = v;
        EXPECT_EQ(PicksOrResultsEntered(p), c.expected) << c.what;
    }
    EXPECT_FALSE(PicksOrResultsEntered(NoPicksPool(64, 2)));
}

TEST(PicksOrResultsEntered, ByeWinnersAreNoEnteredPicks) {
    Pool p = NoPicksPool(32);
    Name(p, 2, "BYE");
    p.Pairings.Result[33 - 1] = 0;  // the automatic winner over the bye on line-in-region 2
    EXPECT_FALSE(PicksOrResultsEntered(p));
    p.Pairings.Result[34 - 1] = 4;  // a real pick in a game without a bye
    EXPECT_TRUE(PicksOrResultsEntered(p));
}

TEST(PicksOrResultsEntered, PlayerCountBeyondTheColumnsIsSafe) {
    Pool p = NoPicksPool(64, 1);
    p.Players.PlayerCount = 500;  // columns not grown: nothing past them is read
    EXPECT_FALSE(PicksOrResultsEntered(p));
}

}  // namespace
}  // namespace zb
