/*
 * Tests how byes enter a pool and how the games they decide are written. PreFillByes puts bye
 * names on lines from the team count, and SetByeWinners gives the opponent the win in the first
 * round the pool plays, in the results, the default picks or the players' picks. That round
 * depends on the size: games 1 to 32 for 64 lines, 33 to 48 for 32, 49 to 56 for 16 and 57 to 60
 * for 8. Teams keep their places in a field of 64, so smaller pools use every second, fourth or
 * eighth line.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/Byes.h"
#include "model/FieldPool.h"

namespace zb {
namespace {

using test::Name;
using test::NoPicksPool;
using test::SameBytes;

int ResultOf(const Pool& p, int game) { return p.Pairings.Result[static_cast<std::size_t>(game - 1)]; }
int DefaultOf(const Pool& p, int game) { return p.Setup.DefaultPicks[static_cast<std::size_t>(game - 1)]; }
// Unlike the two sets above, a player's row needs no offset, as players and games both index from
// 1.
int PickOf(const Pool& p, int player, int game) {
    return p.Players.PlayerPicks[static_cast<std::size_t>(player)][static_cast<std::size_t>(game)];
}

TEST(Byes, ByeNameIgnoresCaseAndTrailingBlanksOnly) {
    struct Case { const char* name; bool bye; };
    // Stored names are padded with blanks to their full width, so blanks at the end carry no
    // meaning. A blank in front makes it an ordinary team name.
    const Case cases[] = {
        {"BYE", true}, {"Bye", true}, {"bYe                 ", true},
        {" BYE", false}, {"", false}, {"    ", false}, {"BYES", false}, {"BY", false}, {"BYE.", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsByeName(c.name), c.bye) << '"' << c.name << '"';
}

TEST(SetByeWinners, DecidesEachGameOfTheFirstPlayedRound) {
    struct Case {
        const char* what;
        int size;
        std::vector<std::pair<int, const char*>> names;  // team index, name
        int game;
        int expected;
    };
    const Case cases[] = {
        {"64 mixed-case bye on the lower line", 64, {{1, "bYe"}}, 1, 0},
        {"64 bye on the upper line", 64, {{14, "BYE"}}, 8, 15},
        {"32 region 3 bye on line 2", 32, {{34, "BYE"}}, 41, 0},
        {"32 region 3 bye on line 0", 32, {{32, "BYE"}}, 41, 2},
        {"both lines byes: the lower goes through", 32, {{32, "BYE"}, {34, "BYE"}}, 41, 2},
        {"bye preceded by a blank is a team", 64, {{1, " BYE"}}, 1, 16},
        {"blank names are places, not byes", 64, {{0, ""}, {1, ""}}, 1, 16},
        {"16 region 2 second game", 16, {{28, "Bye"}}, 52, 8},
        {"16 region 4 first game", 16, {{48, "BYE"}}, 55, 4},
        {"8 region 4 lower line", 8, {{56, "BYE"}}, 60, 0},
        {"8 region 4 upper line", 8, {{48, "BYE"}}, 60, 8},
    };
    for (const auto& c : cases) {
        Pool p = NoPicksPool(c.size, 2);
        // No game can hold 99, so finding the expected value proves that it was written, also
        // where that value is 16.
        for (int g = 1; g <= 60; ++g) p.Pairings.Result[static_cast<std::size_t>(g - 1)] = 99;  // stale values
        for (const auto& [line, name] : c.names) Name(p, line, name);
        SetByeWinners(p, kTargetAll, 0);
        EXPECT_EQ(ResultOf(p, c.game), c.expected) << c.what;
        EXPECT_EQ(DefaultOf(p, c.game), c.expected) << c.what;
        EXPECT_EQ(PickOf(p, 1, c.game), c.expected) << c.what;
        EXPECT_EQ(PickOf(p, 2, c.game), c.expected) << c.what;
    }
}

TEST(SetByeWinners, WritesOnlyTheFirstPlayedRound) {
    Pool p = NoPicksPool(16);
    // Each game holds its own number, which shows afterwards whether it was touched.
    for (int g = 1; g <= 63; ++g) p.Pairings.Result[static_cast<std::size_t>(g - 1)] = static_cast<std::int16_t>(g);
    Name(p, 4, "BYE");
    SetByeWinners(p, kTargetResults, 0);
    for (int g = 1; g <= 63; ++g) {
        int expected = g;
        if (g >= 49 && g <= 56) expected = (g == 49) ? 0 : 16;
        EXPECT_EQ(ResultOf(p, g), expected) << "game " << g;
    }
}

TEST(SetByeWinners, TargetsAndPlayers) {
    auto stalePool = [] {
        Pool p = NoPicksPool(64, 4);
        p.Pairings.Result[3 - 1] = 5;
        p.Setup.DefaultPicks[3 - 1] = 5;
        for (int pl = 1; pl <= 4; ++pl) p.Players.PlayerPicks[static_cast<std::size_t>(pl)][3] = 5;
        return p;
    };
    {
        Pool p = stalePool();
        SetByeWinners(p, kTargetResults, 0);
        EXPECT_EQ(ResultOf(p, 3), 16);
        EXPECT_EQ(DefaultOf(p, 3), 5);
        EXPECT_EQ(PickOf(p, 1, 3), 5);
    }
    {
        Pool p = stalePool();
        SetByeWinners(p, kTargetPlayers, 3);
        EXPECT_EQ(ResultOf(p, 3), 5);
        EXPECT_EQ(DefaultOf(p, 3), 5);
        for (int pl = 1; pl <= 4; ++pl) EXPECT_EQ(PickOf(p, pl, 3), pl == 3 ? 16 : 5) << "player " << pl;
    }
    {
        Pool p = stalePool();
        // The rows of the four players still exist, but with a count of 0 none of them is written.
        p.Players.PlayerCount = 0;
        SetByeWinners(p, kTargetAll, 0);
        EXPECT_EQ(ResultOf(p, 3), 16);
        EXPECT_EQ(DefaultOf(p, 3), 16);
        EXPECT_EQ(PickOf(p, 1, 3), 5);
    }
    {
        Pool p = stalePool();
        SetByeWinners(p, kTargetPlayers, 9);  // no such player
        EXPECT_EQ(PickOf(p, 1, 3), 5);
        EXPECT_EQ(PickOf(p, 4, 3), 5);
    }
}

TEST(SetByeWinners, FieldsWithoutAByeRoundAreLeftAlone) {
    // With 4 or 2 lines the play starts beyond the regional games, and 0, 20 and 128 are no
    // bracket sizes. The pool must come back unchanged even though it names a bye.
    for (int size : {4, 2, 0, 20, 128}) {
        Pool p = NoPicksPool(size, 1);
        for (int g = 1; g <= 63; ++g) p.Pairings.Result[static_cast<std::size_t>(g - 1)] = 7;
        Name(p, 1, "BYE");
        const Pool before = p;
        SetByeWinners(p, kTargetAll, 0);
        EXPECT_TRUE(SameBytes(p.Pairings, before.Pairings)) << size;
        EXPECT_TRUE(SameBytes(p.Setup, before.Setup)) << size;
        EXPECT_EQ(p.Players.PlayerPicks, before.Players.PlayerPicks) << size;
    }
}

// Returns team indexes from 0 in ascending order. Only the capital spelling is matched, which is
// the one PreFillByes writes.
std::vector<int> ByeLines(const Pool& p) {
    std::vector<int> lines;
    for (int i = 0; i < 64; ++i) {
        if (p.Pairings.TeamName[static_cast<std::size_t>(i)].RTrimmed() == "BYE") lines.push_back(i);
    }
    return lines;
}

TEST(PreFillByes, PutsByesOnLowerLinesRegionByRegion) {
    struct Case { int size, teams; std::vector<int> lines; };
    const Case cases[] = {
        {64, 33, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39, 41, 43, 45, 47,
                  49, 51, 53, 55, 57, 59, 61}},
        {64, 60, {1, 17, 33, 49}},
        {32, 20, {2, 6, 10, 18, 22, 26, 34, 38, 42, 50, 54, 58}},
        {32, 17, {2, 6, 10, 14, 18, 22, 26, 30, 34, 38, 42, 46, 50, 54, 58}},
        {16, 9, {4, 12, 20, 28, 36, 44, 52}},
        {8, 5, {8, 24, 40}},
        {8, 7, {8}},
        {4, 3, {}},
        {2, 1, {}},
        {64, 64, {}},
        {16, 20, {}},  // more teams than lines: nothing to fill
        {64, 10, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39, 41, 43, 45, 47,
                  49, 51, 53, 55, 57, 59, 61}},  // never a game of two byes
        {20, 10, {}},
    };
    for (const auto& c : cases) {
        Pool p = NoPicksPool(c.size);
        p.Setup.RealTeamCount = static_cast<std::int16_t>(c.teams);
        PreFillByes(p);
        EXPECT_EQ(ByeLines(p), c.lines) << c.size << " lines, " << c.teams << " teams";
    }
}

// Eight lines use only teams 0, 8, 16 and so on, so team 5 is outside the field and keeps its
// name. Two byes are due, and they go to the lower lines of regions 1 and 2.
TEST(PreFillByes, NeverClearsAName) {
    Pool p = NoPicksPool(8);
    p.Setup.RealTeamCount = 6;
    Name(p, 0, "Kept");
    Name(p, 5, "Off the field");
    PreFillByes(p);
    EXPECT_EQ(p.Pairings.TeamName[0].RTrimmed(), "Kept");
    EXPECT_EQ(p.Pairings.TeamName[5].RTrimmed(), "Off the field");
    EXPECT_EQ(p.Pairings.TeamName[8].Str(), "BYE                 ");
    EXPECT_EQ(ByeLines(p), (std::vector<int>{8, 24}));
}

TEST(BracketSizeForTeamCount, SmallestBracketThatHoldsTheField) {
    // A count that is itself a bracket size keeps it, one more team doubles it, and a single team
    // still gets 2 lines.
    const std::pair<int, int> cases[] = {
        {2, 2}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {16, 16}, {17, 32}, {20, 32}, {32, 32}, {33, 64}, {64, 64}, {1, 2},
    };
    for (const auto& [teams, size] : cases) EXPECT_EQ(BracketSizeForTeamCount(teams), size) << teams;
}

}  // namespace
}  // namespace zb
