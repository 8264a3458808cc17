/*
 * Tests the numbering of a 63-game bracket: which game feeds which, which lines a game covers, and
 * how a stored pick value turns into a team from 0 to 63, with 64 for no team. Many tests start
 * from FreshPool and decide only the games they need. Results and default picks are stored from
 * slot 0 for game 1, while a player's row is indexed by the game number itself, so the offsets
 * differ from line to line. The cleaning of pick sets is checked twice, by hand-written cases and
 * against a plain second implementation on random sets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "model/Bracket.h"

namespace zb {
namespace {

Pool FreshPool() {
    Pool p;
    p.Setup.PoolSize = 64;
    // Slot g holds game g + 1, so the no-pick value is asked for with the game number and not with
    // the slot.
    for (int g = 0; g < 63; ++g) {
        p.Pairings.Result[g] = static_cast<std::int16_t>(NoPickValue(g + 1));
        p.Setup.DefaultPicks[g] = static_cast<std::int16_t>(NoPickValue(g + 1));
    }
    return p;
}

// The region sums agree with the game tree: a region's champion comes out of
// its regional final into its side of its semifinal, and its lines run from
// its first line on.
TEST(BracketRegions, RegionSumsFollowTheGameTree) {
    for (int region = 1; region <= 4; ++region) {
        SCOPED_TRACE(region);
        const int final = RegionalFinal(region);
        EXPECT_EQ(RegionGames(region).back(), final);
        EXPECT_EQ(RegionOfGame(final), region);
        EXPECT_EQ(NextGame(final), SemifinalOfRegion(region));
        EXPECT_EQ(FeedingGame(SemifinalOfRegion(region), SemifinalSideOfRegion(region)), final);
        EXPECT_EQ(RegionOfSemifinalSide(SemifinalOfRegion(region), SemifinalSideOfRegion(region)), region);
        // Teams count from 0 and lines from 1, hence the 1 added.
        EXPECT_EQ(TeamOfRegionLine(region, 0) + 1, FirstLineOfRegion(region));
    }
}

// The code selects how the value is read. Codes 1 to 4 are the regions, so value 15 with code 4 is
// 48 + 15 = 63. Codes 8 to 10 take a side, 0 or 1, and follow the stored results back to a
// regional winner.
TEST(Bracket, GetTeamIndexCodes) {
    Pool p = FreshPool();
    p.Pairings.Result[57 - 1] = 3;
    p.Pairings.Result[58 - 1] = 5;
    p.Pairings.Result[61 - 1] = 1;
    struct Case { int value, code, expected; };
    const Case cases[] = {
        {16, 1, 64}, {16, 4, 64}, {16, 8, 64}, {16, 13, 64},
        {2, 1, 2}, {2, 8, 64}, {15, 4, 63}, {0, 3, 32},
        {0, 10, 21},  // final's upper side: game 61 picked region 2, its winner 5 + 16
        {0, 8, 3}, {1, 8, 21},
        {1, 9, 64},   // region 4 undecided
        {17, 1, 64}, {-1, 2, 64}, {5, 8, 64},  // foreign values never index anywhere
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetTeamIndex(p, c.value, c.code), c.expected) << "value " << c.value << " code " << c.code;
    }
    p.Pairings.Result[61 - 1] = 0;
    EXPECT_EQ(GetTeamIndex(p, 0, 10), 3);
}

// The same kind of question is answered from a player's picks with code 6 and from the default
// picks with code 12. The two sets hold different lines, 7 and 9, so reading the wrong one would
// show in the sum.
TEST(Bracket, PlayerAndDefaultCodesReadTheirOwnSet) {
    Pool p = FreshPool();
    p.Players.PlayerCount = 1;
    // Players count from 1 and row 0 belongs to nobody, so one player needs two rows.
    p.Players.PlayerPicks.assign(2, PickRow{});
    p.Players.PlayerPicks[1][59] = 7;
    p.Setup.DefaultPicks[60 - 1] = 9;
    EXPECT_EQ(GetTeamIndex(p, 0, 6, 1), 7 + 32);
    EXPECT_EQ(GetTeamIndex(p, 1, 12), 9 + 48);
    EXPECT_EQ(GetTeamIndex(p, 0, 6, 5), 64);  // no such player
}

// A game accepts only the lines that can reach it. Game 35 is the third of round 2 in its region,
// each such game covers four lines, and so it takes 8 to 11. Game 61 takes a side, 0 or 1. Games
// 61 to 63 belong to no region, which reads as 0.
TEST(Bracket, GameValidityAndWinners) {
    EXPECT_TRUE(IsValidPickValue(1, 1));
    EXPECT_FALSE(IsValidPickValue(1, 2));
    EXPECT_TRUE(IsValidPickValue(35, 8));
    EXPECT_TRUE(IsValidPickValue(35, 11));
    EXPECT_FALSE(IsValidPickValue(35, 12));
    EXPECT_TRUE(IsValidPickValue(57, 15));
    EXPECT_FALSE(IsValidPickValue(61, 2));
    EXPECT_EQ(RegionOfGame(9), 2);
    EXPECT_EQ(RegionOfGame(44), 3);
    EXPECT_EQ(RegionOfGame(56), 4);
    EXPECT_EQ(RegionOfGame(61), 0);
    // The row is indexed by game number, and 16 marks a game without a pick.
    PickRow row{};
    row.fill(16);
    row[20] = 6;  // game 20: region 3, line-in-region 6 (lines 6/7)
    EXPECT_EQ(WinnerTeamIndex(row.data(), 20, 0), 38);
    row[21] = 3;  // outside game 21's block
    EXPECT_EQ(WinnerTeamIndex(row.data(), 21, 0), 64);
}

// A pick set of one player as a file may hold it: each case stores a few
// games over an empty set; `after` lists the games that must be no pick
// afterwards, all others keep their value.
TEST(Bracket, CleanPickSetMakesTheSetABracket) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> games;  // game, stored value
        // Each game is listed once, because the length of this list is also the expected return
        // value.
        std::vector<int> cleared;
    } const cases[] = {
        {"consistent path to the title", {{1, 0}, {33, 0}, {49, 0}, {57, 0}, {61, 0}, {63, 0}}, {}},
        {"values outside each game's coding", {{3, 2}, {5, -1}, {40, 999}, {60, 17}, {63, -5}}, {3, 5, 40, 60, 63}},
        {"no pick in the feeding game contradicts nothing", {{33, 3}, {49, 5}, {61, 1}}, {}},
        {"both sides of game 1 picked", {{1, 0}, {33, 1}}, {33}},
        {"the eliminated team carried on to the title", {{1, 0}, {33, 1}, {49, 1}, {57, 1}, {61, 0}, {63, 0}},
         {33, 49, 57, 61, 63}},
        {"the winner of game 1 later beyond the cleared pick", {{1, 0}, {33, 1}, {49, 0}}, {33, 49}},
        {"the other side of the path stays", {{1, 0}, {33, 1}, {3, 4}, {34, 4}, {49, 4}}, {33}},
        {"a region final beside its semifinal", {{56, 14}, {60, 13}, {62, 1}, {63, 1}}, {60, 62, 63}},
        {"a bad regional final keeps the other semifinal side", {{56, 12}, {60, 12}, {57, 20}, {61, 0}, {62, 1}},
         {57, 61}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<std::int16_t, kGames> picks{};
        for (int g = 1; g <= kGames; ++g) picks[static_cast<std::size_t>(g - 1)] = static_cast<std::int16_t>(NoPickValue(g));
        for (auto [g, v] : c.games) picks[static_cast<std::size_t>(g - 1)] = static_cast<std::int16_t>(v);
        // The copy is taken before cleaning, which changes the set in place.
        const auto stored = picks;
        EXPECT_EQ(CleanPickSet(picks), static_cast<int>(c.cleared.size()));
        for (int g = 1; g <= kGames; ++g) {
            const bool cleared = std::find(c.cleared.begin(), c.cleared.end(), g) != c.cleared.end();
            const auto i = static_cast<std::size_t>(g - 1);
            EXPECT_EQ(picks[i], cleared ? NoPickValue(g) : stored[i]) << "game " << g;
        }
        EXPECT_EQ(CleanPickSet(picks), 0);  // a clean set stays as it is
    }
}

// The check game by game, as the rule reads: the quick pass that spares
// sound sets must leave every set as this does.
int CleanSetLiteral(std::array<std::int16_t, kGames>& picks) {
    const auto at = [&picks](int game) -> std::int16_t& { return picks[static_cast<std::size_t>(game - 1)]; };
    const auto inBlock = [](int game, int value) {
        if (game >= 61) return value == 0 || value == 1;
        const int round = RoundOfGame(game);
        const int width = 1 << round;
        const int m = (game - FirstGameOfRound(round)) % (8 >> (round - 1));
        return value >= m * width && value < m * width + width;
    };
    std::array<bool, kGames + 1> cleared{};
    int changed = 0;
    // Games must be visited in ascending order: a feeding game has the lower number, so whether it
    // was cleared is settled before the game it feeds is judged.
    for (int g = 1; g <= kGames; ++g) {
        const int v = at(g);
        // An open game is skipped before the block test, which would otherwise count it as a
        // change.
        if (v == NoPickValue(g)) continue;
        bool bad = !inBlock(g, v);
        if (!bad && g > 32) {
            // Game 33 gives 1, game 49 gives 33 and game 63 gives 61; the lower side is the next
            // game.
            const int upper = 2 * g - 65;
            const int feeding = g <= 60 ? (inBlock(upper, v) ? upper : upper + 1) : upper + v;
            // A feeding game cleared in this pass and one that was open from the start both read
            // as no pick now. Only the first invalidates this game, so the flag is needed to tell
            // them apart.
            bad = cleared[static_cast<std::size_t>(feeding)] ||
                  (g <= 60 && at(feeding) != NoPickValue(feeding) && at(feeding) != v);
        }
        if (!bad) continue;
        at(g) = static_cast<std::int16_t>(NoPickValue(g));
        cleared[static_cast<std::size_t>(g)] = true;
        ++changed;
    }
    return changed;
}

// Compares count and contents of both cleanings. The fixed seed repeats the same sets on each run,
// so a reported set number can be found again.
TEST(Bracket, CleanPickSetMatchesTheLiteralCheckOnRandomSets) {
    std::mt19937 rng(5);
    for (int iter = 0; iter < 3000; ++iter) {
        // A sound bracket, partly unpicked, with a few values changed at random.
        std::array<std::int16_t, kGames> picks{};
        // Holds teams 0 to 63 by game number, so that each later game can be given the two actual
        // winners before it.
        std::array<int, kGames + 1> winner{};
        for (int g = 1; g <= kGames; ++g) {
            // Game 1 is played by teams 0 and 1, game 32 by 62 and 63. From 33 on the teams are
            // the winners of the two feeding games, for example 33 and 34 for game 49.
            const int a = g <= 32 ? 2 * g - 2 : winner[static_cast<std::size_t>(2 * (g - 33) + 1)];
            const int b = g <= 32 ? 2 * g - 1 : winner[static_cast<std::size_t>(2 * (g - 33) + 2)];
            winner[static_cast<std::size_t>(g)] = rng() % 2 ? a : b;
            const int w = winner[static_cast<std::size_t>(g)];
            // The stored value is the line within the region, team 38 becoming 6, and from game 61
            // on the side the winner came from.
            picks[static_cast<std::size_t>(g - 1)] = static_cast<std::int16_t>(g <= 60 ? w % 16 : (w == a ? 0 : 1));
        }
        for (int g = 1; g <= kGames; ++g) {
            if (rng() % 8 == 0) picks[static_cast<std::size_t>(g - 1)] = static_cast<std::int16_t>(NoPickValue(g));
        }
        // Every fourth set gets no foreign value, so sound sets are compared as well as damaged
        // ones.
        const int changes = iter % 4 == 0 ? 0 : static_cast<int>(rng() % 4);
        for (int k = 0; k < changes; ++k) {
            // The values run from -2 to 19, which mixes fitting lines, the open value 16 and
            // numbers outside the coding.
            picks[rng() % kGames] = static_cast<std::int16_t>(static_cast<int>(rng() % 22) - 2);
        }
        auto literal = picks;
        const int expected = CleanSetLiteral(literal);
        EXPECT_EQ(CleanPickSet(picks), expected) << "set " << iter;
        EXPECT_EQ(picks, literal) << "set " << iter;
    }
}

// Names are trimmed on both sides before they are joined. If one of the two is blank, the caption
// falls back to the game number.
TEST(Bracket, Captions) {
    EXPECT_EQ(GetGameCaption(12, "Alpha   ", "     "), "Game12");
    EXPECT_EQ(GetGameCaption(12, " Alpha ", "Beta"), "Alpha vs Beta");
    EXPECT_EQ(GetResultCaption(3, "Alpha  ", " Beta"), "Alpha/Beta");
    EXPECT_EQ(GetResultCaption(3, "", "Beta"), "Result3");

    Pool p = FreshPool();
    p.Pairings.TeamName[0] = "North";
    p.Pairings.TeamName[17] = "South";
    // The two values are read in different regions: 0 gives team 0, and 1 gives team 16 + 1 = 17.
    // In the next check 16 gives no team, so the numbered caption appears.
    EXPECT_EQ(GetGameResultCaption(p, 61, 5, 0, 1), "North/South");
    EXPECT_EQ(GetGameResultCaption(p, 61, 5, 0, 16), "Result61");
    EXPECT_EQ(GetTeamName(p, 64), "");
    // A team name comes back at its full width of 20 characters, padded with blanks.
    EXPECT_EQ(GetTeamName(p, 0), "North" + std::string(15, ' '));
}

TEST(Bracket, PlayInLabel) {
    Pool p = FreshPool();
    EXPECT_EQ(GetPlayInWinnerLabel(p), "64/65 Winner");
    p.Pairings.PlayIn64Name = "Riverton";
    p.Pairings.PlayIn65Name = "Oakdale";
    p.Pairings.PlayIn64ShortName = "RIV";
    // With one short name missing, both sides use the first four letters of their full names.
    EXPECT_EQ(GetPlayInWinnerLabel(p), "Rive/Oakd");
    p.Pairings.PlayIn65ShortName = "OAK";
    EXPECT_EQ(GetPlayInWinnerLabel(p), "RIV/OAK");
    // One missing team brings the general label back, even though the other team still has both
    // names.
    p.Pairings.PlayIn65Name = "";
    p.Pairings.PlayIn65ShortName = "";
    EXPECT_EQ(GetPlayInWinnerLabel(p), "64/65 Winner");
}

TEST(Bracket, ByeLines) {
    Pool p = FreshPool();
    p.Setup.PoolSize = 32;
    p.Pairings.TeamName[0] = "BYE   ";
    EXPECT_FALSE(IsByeLine(p, 2));
    EXPECT_TRUE(IsByeLine(p, 3));
    EXPECT_TRUE(IsByeLine(p, 1));
    p.Pairings.TeamName[0] = "BYES";
    EXPECT_FALSE(IsByeLine(p, 3));
    // The pool file marks a bye in any letter case, as the automatic bye
    // winners do, so scoring never pays a game whose winner was written for it.
    p.Pairings.TeamName[0] = "Bye";
    EXPECT_TRUE(IsByeLine(p, 1));
    p.Pairings.TeamName[0] = " BYE";
    EXPECT_FALSE(IsByeLine(p, 1));

    p.Setup.PoolSize = 64;
    p.Pairings.TeamName[9] = "BYE";
    EXPECT_TRUE(IsByeLine(p, 9));
    EXPECT_TRUE(IsByeLine(p, 10));
    EXPECT_FALSE(IsByeLine(p, 11));
    EXPECT_EQ(ClassifyPickValue(p, 8, 1), PickClass::Bye);
    EXPECT_EQ(ClassifyPickValue(p, 10, 1), PickClass::Pick);
    EXPECT_EQ(ClassifyPickValue(p, 16, 1), PickClass::NoPick);

    p.Setup.PoolSize = 4;
    EXPECT_FALSE(IsByeLine(p, 10));
    p.Setup.PoolSize = 16;
    p.Pairings.TeamName[4] = "BYE";
    EXPECT_TRUE(IsByeLine(p, 1));
    EXPECT_FALSE(IsByeLine(p, 2));
}

TEST(Bracket, SetGameValueTargets) {
    Pool p = FreshPool();
    p.Players.PlayerCount = 2;
    p.Players.PlayerPicks.assign(3, PickRow{});
    SetGameValue(p, kTargetAll, 0, 5, 1);
    // The same game 5 sits in slot 4 of the results and defaults but in slot 5 of a player's row.
    EXPECT_EQ(p.Pairings.Result[4], 1);
    EXPECT_EQ(p.Setup.DefaultPicks[4], 1);
    EXPECT_EQ(p.Players.PlayerPicks[1][5], 1);
    EXPECT_EQ(p.Players.PlayerPicks[2][5], 1);
    SetGameValue(p, kTargetPlayers, 2, 6, 0);
    EXPECT_EQ(p.Players.PlayerPicks[1][6], 0);
    EXPECT_EQ(p.Players.PlayerPicks[2][6], 0);
    SetGameValue(p, kTargetResults, 0, 7, 0);
    EXPECT_EQ(p.Setup.DefaultPicks[6], 16);
    EXPECT_EQ(p.Pairings.Result[6], 0);
    // The value 1 would fit games 61 to 63, yet they stay untouched here, as do 0 and 64, which
    // are no games.
    for (int g : {61, 62, 63, 0, 64}) {
        const Pool before = p;
        SetGameValue(p, kTargetAll, 0, g, 1);
        EXPECT_EQ(p.Pairings.Result, before.Pairings.Result) << g;
        EXPECT_EQ(p.Players.PlayerPicks, before.Players.PlayerPicks) << g;
    }
}

}  // namespace
}  // namespace zb

// The game each side of a later game comes from, and the side a pick came through.
TEST(Bracket, FeedingGames) {
    struct Case {
        int game, upper;
    };
    // An upper game of 0 means that nothing feeds the game: round 1 has no games before it, and 64
    // is no game.
    for (const Case c : {Case{1, 0}, Case{32, 0}, Case{33, 1}, Case{48, 31}, Case{49, 33}, Case{57, 49}, Case{60, 55},
                         Case{61, 57}, Case{62, 59}, Case{63, 61}, Case{64, 0}}) {
        EXPECT_EQ(zb::FeedingGame(c.game, 0), c.upper) << c.game;
        EXPECT_EQ(zb::FeedingGame(c.game, 1), c.upper == 0 ? 0 : c.upper + 1) << c.game;
        EXPECT_EQ(zb::FeedingGame(static_cast<std::size_t>(c.game), 0), static_cast<std::size_t>(c.upper)) << c.game;
    }
    struct PickCase {
        int game, value, from;
    };
    for (const PickCase c : {PickCase{34, 4, 3}, PickCase{34, 7, 4}, PickCase{49, 3, 33}, PickCase{49, 4, 34},
                             PickCase{60, 8, 56}, PickCase{61, 0, 57}, PickCase{61, 1, 58}, PickCase{63, 1, 62},
                             PickCase{33, 16, 2}, PickCase{20, 3, 0}}) {
        EXPECT_EQ(zb::FeedingGameOfPick(c.game, c.value), c.from) << c.game << " " << c.value;
    }
    EXPECT_EQ(zb::FirstGameOfRound(1), 1);
    for (int round = 2; round <= 6; ++round) EXPECT_EQ(zb::FirstGameOfRound(round), zb::LastGameOfRound(round - 1) + 1);
    EXPECT_EQ(zb::FirstGameOfRound(7), 0);
}

// Games of each round: a round's games run from its first to its last game,
// and the rounds together hold the 63 games.
TEST(Bracket, GamesInRound) {
    int total = 0;
    for (const auto& [round, count] : {std::pair{-1, 0}, {0, 0}, {1, 32}, {2, 16}, {3, 8}, {4, 4}, {5, 2}, {6, 1}, {7, 0}}) {
        EXPECT_EQ(zb::GamesInRound(round), count) << round;
        if (count == 0) continue;
        EXPECT_EQ(zb::LastGameOfRound(round) - zb::FirstGameOfRound(round) + 1, count) << round;
        total += count;
    }
    EXPECT_EQ(total, zb::kGames);
    // Rounds 5 and 6 are played between regions, so the split into four ends at round 4.
    for (int round = 1; round <= 4; ++round) EXPECT_EQ(zb::GamesInRound(round), 4 * zb::GamesPerRegion(round)) << round;
}


// The per-region and next-game rules that importing, loading pairings and the
// entry page all walk the bracket with.
TEST(Bracket, RegionGamesAndTheGameAfter) {
    using zb::RegionGames;
    // The games are listed round by round, eight, four, two and one, with the regional final last.
    // Region 3 lies 16, 8, 4 and 2 games further on in the respective rounds.
    EXPECT_EQ(RegionGames(1), (std::array<int, 15>{1, 2, 3, 4, 5, 6, 7, 8, 33, 34, 35, 36, 49, 50, 57}));
    EXPECT_EQ(RegionGames(3), (std::array<int, 15>{17, 18, 19, 20, 21, 22, 23, 24, 41, 42, 43, 44, 53, 54, 59}));
    std::vector<int> seen;
    for (int region = 1; region <= 4; ++region) {
        for (const int g : RegionGames(region)) {
            EXPECT_EQ(zb::RegionOfGame(g), region) << g;
            seen.push_back(g);
        }
    }
    std::sort(seen.begin(), seen.end());
    // The size is asserted because the loop below indexes the list. Sixty sorted entries equal to
    // 1 to 60 prove that no game is missing or shared between regions.
    ASSERT_EQ(seen.size(), 60u);
    for (int g = 1; g <= 60; ++g) EXPECT_EQ(seen[static_cast<std::size_t>(g - 1)], g);

    for (const auto& [round, count] : {std::pair{0, 0}, {1, 8}, {2, 4}, {3, 2}, {4, 1}, {5, 0}})
        EXPECT_EQ(zb::GamesPerRegion(round), count) << round;

    // The expected values follow 33 + (game - 1) / 2 for games 1 to 62, so 56 gives 33 + 27 = 60.
    // The final has no game after it, and numbers outside the bracket give 0 as well.
    for (const auto& [game, next] : {std::pair{1, 33}, {2, 33}, {32, 48}, {33, 49}, {56, 60}, {57, 61}, {60, 62},
                                     {61, 63}, {62, 63}, {63, 0}, {0, 0}, {64, 0}})
        EXPECT_EQ(zb::NextGame(game), next) << game;
    // The game after is the one fed from that side.
    for (int g = 1; g <= 62; ++g) EXPECT_EQ(zb::FeedingGame(zb::NextGame(g), (g - 1) % 2), g) << g;

    for (const auto& [game, line] : {std::pair{1, 0}, {2, 2}, {9, 0}, {16, 14}, {34, 4}, {50, 8}, {57, 0}, {61, 0}})
        EXPECT_EQ(zb::FirstLineOfGame(game), line) << game;
}

// Regions 1 and 2 meet in one semifinal, 3 and 4 in the other. A map may swap the regions of a
// pair or the pairs themselves, but not split a pair, repeat a region or name region 0.
TEST(Bracket, OnlyMapsThatKeepSemifinalPairsTogether) {
    using Map = std::array<int, 4>;
    for (const Map m : {Map{1, 2, 3, 4}, Map{2, 1, 4, 3}, Map{3, 4, 1, 2}, Map{4, 3, 2, 1}})
        EXPECT_TRUE(zb::KeepsSemifinalPairs(m)) << m[0] << m[1] << m[2] << m[3];
    for (const Map m : {Map{1, 3, 2, 4}, Map{1, 4, 3, 2}, Map{1, 1, 3, 4}, Map{1, 2, 3, 3}, Map{0, 2, 3, 4}})
        EXPECT_FALSE(zb::KeepsSemifinalPairs(m)) << m[0] << m[1] << m[2] << m[3];
}
