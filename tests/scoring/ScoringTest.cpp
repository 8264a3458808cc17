#include <gtest/gtest.h>

#include <numeric>
#include <span>
#include <string>
#include <vector>

#include "LiteralScoring.h"
#include "RandomPools.h"
#include "ScoringFixture.h"
#include "model/Bracket.h"
#include "scoring/Champions.h"
#include "scoring/GameFacts.h"
#include "scoring/PlayerScoring.h"
#include "scoring/TournamentStatus.h"
#include "support/StandingsLetters.h"

namespace zb {
namespace {

using namespace zbtest;

// Scores every player (or one) the way a standings run does; returns the
// per-game points of mode "I".
GamePoints ScoreAll(Pool& pool, char mode = 'C', char calc = 'G', int only = 0) {
    StandingsRequest req;
    req.StandingsMode = zbtest::Kind(mode);
    req.StandingsCalcMode = zbtest::Calc(calc);
    req.ScoreOnlyPlayer = only;
    GameFacts facts;
    GetActualWinnerSeeds(pool, facts);
    MarkResultUpsets(facts);
    GamePoints perGame;
    RunPoller poller(nullptr, nullptr);
    EXPECT_TRUE(CalculatePlayerPoints(pool, facts, CountGamesDecided(pool), req, &perGame, poller));
    return perGame;
}

struct Totals {
    int standard, seed, underdog, total;
};
Totals Current(const Pool& p, int player) {
    const auto i = static_cast<std::size_t>(player);
    const auto& t = p.Players;
    return {t.PlayerStandardPoints[i], t.PlayerSeedPoints[i], t.PlayerUnderdogPoints[i], t.PlayerTotalPoints[i]};
}
Totals Possible(const Pool& p, int player) {
    const auto i = static_cast<std::size_t>(player);
    const auto& t = p.Players;
    return {t.PlayerPossibleStandardPoints[i], t.PlayerPossibleSeedPoints[i], t.PlayerPossibleUnderdogPoints[i],
            t.PlayerPossiblePoints[i]};
}
std::ostream& operator<<(std::ostream& os, const Totals& t) {
    return os << t.standard << "/" << t.seed << "/" << t.underdog << "/" << t.total;
}
bool operator==(const Totals& a, const Totals& b) {
    return a.standard == b.standard && a.seed == b.seed && a.underdog == b.underdog && a.total == b.total;
}

// Region 1: seed 16 beat seed 1 in game 1, seed 8 won game 2, and the 16
// beat the 8 in game 33. The player had the 16 twice and the 9 in game 2.
Pool UpsetExample() {
    Pool p = MakePool();
    SizePlayers(p, 1);
    SetResult(p, 1, 1);
    SetResult(p, 2, 2);
    SetResult(p, 33, 1);
    SetPick(p, 1, 1, 1);
    SetPick(p, 1, 2, 3);
    SetPick(p, 1, 33, 1);
    return p;
}

TEST(GameFacts, UpsetMarksOfResultsAndPicks) {
    Pool p = MakePool();
    SizePlayers(p, 1);
    GameFacts f;
    // Nothing decided: round 1 marks wherever seeds differ, later rounds by seed ranges.
    GetActualWinnerSeeds(p, f);
    MarkResultUpsets(f);
    EXPECT_EQ(f.GameUpsetMark[1], kUpsetLower);
    EXPECT_EQ(f.ActualWinnerSeed[1], kNoSeed);
    EXPECT_EQ(f.GameUpsetMark[33], kUpsetEither);
    EXPECT_EQ(f.UpperUpsetDiff[33], 16 - 8);
    EXPECT_EQ(f.LowerUpsetDiff[33], 9 - 1);

    SetResult(p, 1, 1);
    GetActualWinnerSeeds(p, f);
    MarkResultUpsets(f);
    EXPECT_EQ(f.GameUpsetMark[1], kUpsetLower);
    EXPECT_EQ(f.LowerUpsetDiff[1], 15);
    EXPECT_EQ(f.GameHighSeed[1], 16);
    EXPECT_EQ(f.GameLowSeed[1], 16);
    EXPECT_EQ(f.GameUpsetMark[2], kUpsetLower);
    EXPECT_EQ(f.LowerUpsetDiff[2], 1);
    EXPECT_EQ(f.GameHighSeed[2], 9);
    EXPECT_EQ(f.GameLowSeed[2], 8);
    EXPECT_EQ(f.GameUpsetMark[33], kUpsetUpper);
    EXPECT_EQ(f.UpperUpsetDiff[33], 8);

    SetPick(p, 1, 1, 1);
    SetPick(p, 1, 2, 2);
    SetPick(p, 1, 33, 1);
    PlayerScorer s(p, f);
    s.BeginPlayer(p.Players.PlayerPicks[1]);
    s.GetPlayerPickedSeeds();
    s.MarkPickedUpsets();
    EXPECT_EQ(s.Work().PickUpsetMark[1], kUpsetLower);
    EXPECT_EQ(s.Work().PickSeedDiff[1], 15);
    EXPECT_EQ(s.Work().PickUpsetMark[2], kNoUpset);
    EXPECT_EQ(s.Work().PickUpsetMark[33], kUpsetUpper);
    EXPECT_EQ(s.Work().PickSeedDiff[33], 8);
    EXPECT_EQ(s.Work().PickUpsetMark[5], kNoUpset);  // no pick
}

TEST(GameFacts, EqualSeedsAndSemifinalSides) {
    Pool p = MakePool();
    p.Pairings.TeamSeed[0] = p.Pairings.TeamSeed[1] = 5;
    GameFacts f;
    GetActualWinnerSeeds(p, f);
    EXPECT_EQ(f.GameUpsetMark[1], kNoUpset);
    SetResult(p, 1, 1);
    GetActualWinnerSeeds(p, f);
    EXPECT_EQ(f.GameUpsetMark[1], kNoUpset);
    SizePlayers(p, 1);
    for (int line : {0, 1}) {
        SetPick(p, 1, 1, line);
        PlayerScorer s(p, f);
        s.BeginPlayer(p.Players.PlayerPicks[1]);
        s.GetPlayerPickedSeeds();
        s.MarkPickedUpsets();
        EXPECT_EQ(s.Work().PickUpsetMark[1], kNoUpset) << line;
    }

    // Later rounds: the lower side's strongest seed equal to the upper side's
    // winner cannot upset it.
    Pool q = MakePool();
    q.Pairings.TeamSeed[0] = 9;
    SetResult(q, 1, 0);
    GetActualWinnerSeeds(q, f);
    MarkResultUpsets(f);
    EXPECT_EQ(f.GameUpsetMark[33], kUpsetUpper);
    EXPECT_EQ(f.UpperUpsetDiff[33], 1);

    SetResult(p, 57, 0);   // region 1: seed 5 (line 0 after the change)
    SetResult(p, 58, 2);   // region 2: seed 8
    SetResult(p, 61, 1);   // the lower side, region 2, won
    SetResult(p, 63, 0);
    GetActualWinnerSeeds(p, f);
    MarkResultUpsets(f);
    EXPECT_EQ(f.ActualWinnerSeed[61], 8);
    EXPECT_EQ(f.ActualWinnerSeed[63], 8);
    EXPECT_EQ(f.GameUpsetMark[61], kUpsetLower);
    EXPECT_EQ(f.LowerUpsetDiff[61], 3);
}

TEST(GameFacts, GamesDecided) {
    struct Case {
        const char* what;
        int size, real, prior, expected;
        void (*results)(Pool&);
    };
    const Case cases[] = {
        {"60 teams, first round complete", 64, 60, 0, 28,
         [](Pool& p) { for (int g = 1; g <= 32; ++g) SetResult(p, g, 2 * ((g - 1) % 8)); }},
        {"60 teams, only the byes", 64, 60, 0, 0,
         [](Pool& p) { for (int g = 1; g <= 4; ++g) SetResult(p, g, 2 * ((g - 1) % 8)); }},
        {"fresh 32-line pool", 32, 32, 0, 0, [](Pool& p) { PresetSkippedRounds(p, false); }},
        {"16 lines after 48 earlier games", 16, 16, 48, 49,
         [](Pool& p) { PresetSkippedRounds(p, false); SetResult(p, 49, 0); }},
        {"team count below the field never goes negative", 64, 0, 0, 0, [](Pool&) {}},
    };
    for (const auto& c : cases) {
        Pool p = MakePool(c.size);
        p.Setup.RealTeamCount = static_cast<std::int16_t>(c.real);
        p.Setup.PriorGamesPlayed = static_cast<std::int16_t>(c.prior);
        c.results(p);
        EXPECT_EQ(CountGamesDecided(p), c.expected) << c.what;
    }
}

// A bracket from outside that contradicts itself is cleaned before it is
// stored; scored then, it never earns more than its consistent part, while
// the raw bracket would have been paid for both sides of a game. Results
// outside their game's lines are not decided and pay nothing.
TEST(Scoring, ContradictingPicksScoreOnlyTheirConsistentPart) {
    Pool p = MakePool();
    SizePlayers(p, 1);
    WinResults(p, 1, 3);  // line 1 (seed 16) wins its first three games
    WinResults(p, 2 * 16 + 2, 1);
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> picks;  // game, value
        std::vector<std::pair<int, int>> consistent;
    } const cases[] = {
        {"both sides of game 1, the loser carried on", {{1, 0}, {33, 1}, {49, 1}}, {{1, 0}}},
        {"the winner picked out of a game it was not in", {{1, 1}, {33, 1}, {49, 5}}, {{1, 1}, {33, 1}}},
        {"a value outside game 1's lines", {{1, 9}, {33, 1}, {18, 4}}, {{18, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto fill = [&p](const std::vector<std::pair<int, int>>& picks) {
            for (int g = 1; g <= kGames; ++g) SetPick(p, 1, g, NoPickValue(g));
            for (auto [g, v] : picks) SetPick(p, 1, g, v);
        };
        fill(c.consistent);
        ScoreAll(p);
        const int consistent = p.Players.PlayerTotalPoints[1];
        const int consistentPossible = p.Players.PlayerPossiblePoints[1];

        fill(c.picks);
        ScoreAll(p);
        const int raw = p.Players.PlayerTotalPoints[1];
        auto& row = p.Players.PlayerPicks[1];
        CleanPickSet(std::span<std::int16_t, kGames>(row.data() + 1, kGames));
        ScoreAll(p);
        EXPECT_EQ(p.Players.PlayerTotalPoints[1], consistent);
        EXPECT_EQ(p.Players.PlayerPossiblePoints[1], consistentPossible);
        EXPECT_LE(p.Players.PlayerTotalPoints[1], raw);
    }
    // The first case shows the fault the cleaning prevents: paid for game 33.
    {
        for (int g = 1; g <= kGames; ++g) SetPick(p, 1, g, NoPickValue(g));
        SetPick(p, 1, 1, 0);
        SetPick(p, 1, 33, 1);
        ScoreAll(p);
        EXPECT_EQ(p.Players.PlayerTotalPoints[1], 2);
    }

    // A result outside game 1's lines is not a decided game.
    Pool q = MakePool();
    SizePlayers(q, 1);
    SetResult(q, 1, 9);
    SetPick(q, 1, 1, 9);
    EXPECT_EQ(CountGamesDecided(q), 0);
    ScoreAll(q);
    EXPECT_EQ(q.Players.PlayerTotalPoints[1], 0);
}

TEST(Scoring, WorkedExampleOfUnderdogModes) {
    struct Case {
        char mode, basis;
        int underdog;
    };
    for (const Case c : {Case{'R', 'G', 3}, Case{'S', 'G', 23}, Case{'S', 'P', 22}}) {
        Pool p = UpsetExample();
        p.Setup.SeedScoring = "Y";
        p.Setup.SeedScoringType = 1;
        p.Setup.UnderdogScoring = "Y";
        p.Setup.UnderdogMode = std::string(1, c.mode);
        p.Setup.SeedBasis = std::string(1, c.basis);
        for (std::size_t r = 0; r < 6; ++r) {
            p.Setup.SeedMultiplier[r] = static_cast<std::int16_t>(r + 1);
            p.Setup.UnderdogPoints[r] = static_cast<std::int16_t>(r + 1);
        }
        ScoreAll(p);
        EXPECT_EQ(Current(p, 1), (Totals{3, 48, c.underdog, 51 + c.underdog})) << c.mode << c.basis;
        EXPECT_EQ(p.Players.PlayerCorrect[1][1], 1);
        EXPECT_EQ(p.Players.PlayerCorrect[1][2], 1);

        p.Players.PlayerStandardAdjust[1] = -5;  // floors the kind at 0, not -2
        ScoreAll(p);
        EXPECT_EQ(Current(p, 1), (Totals{0, 48, c.underdog, 48 + c.underdog}));
    }
}

TEST(Scoring, EveryOptionCombination) {
    // On UpsetExample: correct picks of seed 16 in rounds 1 and 2 (underdog
    // marks "2" by 15 and "1" by 8, own pairing 7). Multipliers 3, 5, ...;
    // standard points 1, 2, 4 ...; the player also has the 16 alive in game 49.
    struct Case {
        const char* what;
        const char* std;
        const char* seed;
        int seedType;
        const char* underdog;
        char mode, basis;
        int adjust[3], carried[3];
        Totals current, possible;
        bool unseeded;  // the picked team's line has no seed
    };
    const Case cases[] = {
        {"nothing on: adjustments and carry only", "N", "N", 0, "N", 'R', 'P', {5, -3, 2}, {0, 0, 1},
         {5, 0, 3, 8}, {5, 0, 3, 8}, false},
        {"standard", "Y", "N", 0, "N", 'R', 'P', {}, {}, {3, 0, 0, 3}, {7, 0, 0, 7}, false},
        {"seed#", "N", "Y", 0, "N", 'R', 'P', {}, {}, {0, 32, 0, 32}, {0, 48, 0, 48}, false},
        {"seed# x round#", "N", "Y", 1, "N", 'R', 'P', {}, {}, {0, 128, 0, 128}, {0, 240, 0, 240}, false},
        {"seed# + round#", "N", "Y", 2, "N", 'R', 'P', {}, {}, {0, 40, 0, 40}, {0, 63, 0, 63}, false},
        {"seed# x pts/round", "N", "Y", 3, "N", 'R', 'P', {}, {}, {0, 48, 0, 48}, {0, 112, 0, 112}, false},
        {"seed# + pts/round", "N", "Y", 4, "N", 'R', 'P', {}, {}, {0, 35, 0, 35}, {0, 55, 0, 55}, false},
        {"unknown seed method", "N", "Y", 7, "N", 'R', 'P', {}, {}, {0, 0, 0, 0}, {0, 0, 0, 0}, false},
        {"underdog by round", "N", "N", 0, "Y", 'R', 'G', {}, {}, {0, 0, 3, 3}, {0, 0, 3, 3}, false},
        {"underdog by actual difference", "N", "N", 0, "Y", 'S', 'G', {}, {}, {0, 0, 23, 23}, {0, 0, 23, 23}, false},
        {"underdog by own difference", "N", "N", 0, "Y", 'S', 'P', {}, {}, {0, 0, 22, 22}, {0, 0, 22, 22}, false},
        {"a negative adjustment floors only its kind", "Y", "Y", 1, "Y", 'R', 'G', {-5, 0, 0}, {0, 0, 0},
         {0, 128, 3, 131}, {2, 240, 3, 245}, false},
        {"carried points add to both", "Y", "N", 0, "N", 'R', 'G', {-4, 0, 0}, {10, 6, 0},
         {9, 6, 0, 15}, {13, 6, 0, 19}, false},
        // Seed 999 against seed 1 looks like a 998-seed upset; it is none.
        {"an unseeded pick is no underdog pick, by round", "N", "N", 0, "Y", 'R', 'G', {}, {},
         {0, 0, 0, 0}, {0, 0, 0, 0}, true},
        {"an unseeded pick is no underdog pick, by own difference", "N", "Y", 0, "Y", 'S', 'P', {}, {},
         {0, 0, 0, 0}, {0, 0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        Pool p = UpsetExample();
        SetPick(p, 1, 49, 1);
        if (c.unseeded) p.Pairings.TeamSeed[1] = 0;
        p.Setup.StandardScoring = c.std;
        p.Setup.SeedScoring = c.seed;
        p.Setup.SeedScoringType = static_cast<std::int16_t>(c.seedType);
        p.Setup.UnderdogScoring = c.underdog;
        p.Setup.UnderdogMode = std::string(1, c.mode);
        p.Setup.SeedBasis = std::string(1, c.basis);
        for (std::size_t r = 0; r < 6; ++r) {
            p.Setup.SeedMultiplier[r] = static_cast<std::int16_t>(3 + 2 * r);
            p.Setup.UnderdogPoints[r] = static_cast<std::int16_t>(r + 1);
        }
        auto& t = p.Players;
        t.PlayerStandardAdjust[1] = c.adjust[0];
        t.PlayerSeedAdjust[1] = c.adjust[1];
        t.PlayerUnderdogAdjust[1] = c.adjust[2];
        t.PlayerCarriedStandardPoints[1] = c.carried[0];
        t.PlayerCarriedSeedPoints[1] = c.carried[1];
        t.PlayerCarriedUnderdogPoints[1] = c.carried[2];
        ScoreAll(p);
        EXPECT_EQ(Current(p, 1), c.current) << c.what;
        EXPECT_EQ(Possible(p, 1), c.possible) << c.what;
    }
}

TEST(Scoring, HugeAdjustmentsSaturateInsteadOfWrapping) {
    Pool p = UpsetExample();
    p.Players.PlayerStandardAdjust[1] = 2'000'000'000;
    p.Players.PlayerCarriedStandardPoints[1] = 2'000'000'000;
    p.Players.PlayerSeedAdjust[1] = 2'000'000'000;
    ScoreAll(p);
    EXPECT_EQ(p.Players.PlayerStandardPoints[1], 2147483647);
    EXPECT_EQ(p.Players.PlayerTotalPoints[1], 2147483647);
}

TEST(Scoring, AlivePicksAndPossiblePoints) {
    // Team A (region 1, line 0) picked to win everything; it has won games 1 and 33.
    Pool p = MakePool();
    SizePlayers(p, 1);
    PickToWin(p, 1, 0, 6);
    WinResults(p, 0, 2);
    WinResults(p, 2, 1);  // its opponent in game 33
    ScoreAll(p);
    EXPECT_EQ(Current(p, 1), (Totals{3, 0, 0, 3}));
    EXPECT_EQ(Possible(p, 1), (Totals{63, 0, 0, 63}));
    EXPECT_EQ(p.Players.PlayerCorrect[1][6], 2);
    EXPECT_FLOAT_EQ(p.Players.PlayerPickPercentage[1], 2.0f / 3.0f);  // a live champion is no correct pick

    SetResult(p, 49, 4);  // A lost game 49
    ScoreAll(p);
    EXPECT_EQ(Possible(p, 1), (Totals{3, 0, 0, 3}));
    EXPECT_EQ(p.Players.PlayerCorrect[1][6], 0);

    // A pick for an unplayed game naming a line the game cannot hold is dead.
    Pool q = MakePool();
    SizePlayers(q, 1);
    SetPick(q, 1, 1, 0);
    SetPick(q, 1, 33, 7);  // lines 0-3 play game 33
    ScoreAll(q);
    EXPECT_EQ(Possible(q, 1), (Totals{1, 0, 0, 1}));

    // A correct pick whose feeding picks are both dead keeps its points but
    // loses its possible points.
    Pool r = MakePool();
    SizePlayers(r, 1);
    WinResults(r, 0, 2);
    WinResults(r, 2, 1);
    SetPick(r, 1, 1, 1);
    SetPick(r, 1, 2, 3);
    SetPick(r, 1, 33, 0);
    ScoreAll(r);
    EXPECT_EQ(Current(r, 1), (Totals{2, 0, 0, 2}));
    EXPECT_EQ(Possible(r, 1), (Totals{0, 0, 0, 0}));
}

TEST(Scoring, ChampionStatusAndTheSideChain) {
    Pool p = MakePool();
    SizePlayers(p, 2);
    PickToWin(p, 1, 0, 6);
    PickToWin(p, 2, 0, 6);
    SetPick(p, 2, 57, 3);  // wrong region winner, same side picks as player 1
    WinResults(p, 0, 6);
    ScoreAll(p);
    EXPECT_EQ(p.Players.PlayerCorrect[1][5], 1);
    EXPECT_EQ(p.Players.PlayerCorrect[1][6], 1);
    EXPECT_EQ(p.Players.PlayerStandardPoints[1], 63);
    // Correct sides in 61 and 63, but the chain never reaches them.
    EXPECT_EQ(p.Players.PlayerCorrect[2][5], 0);
    EXPECT_EQ(p.Players.PlayerCorrect[2][6], 0);
    EXPECT_EQ(p.Players.PlayerStandardPoints[2], 1 + 2 + 4);
    EXPECT_EQ(p.Players.PlayerPossiblePoints[2], 7);
}

TEST(Scoring, ByeGamesGiveNothingButKeepTheTeamAlive) {
    Pool p = MakePool();
    p.Setup.RealTeamCount = 63;
    p.Pairings.TeamName[1] = "BYE";
    SizePlayers(p, 1);
    SetResult(p, 1, 0);  // the bye result
    SetPick(p, 1, 1, 0);
    SetPick(p, 1, 33, 0);
    ScoreAll(p);
    EXPECT_EQ(Current(p, 1), (Totals{0, 0, 0, 0}));
    EXPECT_EQ(p.Players.PlayerCorrect[1][1], 0);
    EXPECT_EQ(Possible(p, 1), (Totals{2, 0, 0, 2}));  // game 33 only
}

TEST(Scoring, SmallerFieldsUseCarriedCounts) {
    // 32 lines: round 1 is preset, a matching pick is neither points nor a count.
    Pool p = MakePool(32);
    SizePlayers(p, 1);
    PresetSkippedRounds(p, true);
    p.Setup.StandardPoints[0] = 0;
    p.Players.PlayerCarriedCorrect[1][1] = 17;
    ScoreAll(p);
    EXPECT_EQ(Current(p, 1), (Totals{0, 0, 0, 0}));
    EXPECT_EQ(p.Players.PlayerCorrect[1][1], 17);
    EXPECT_EQ(p.Players.PlayerPickPercentage[1], 0.0f);  // nothing decided yet

    // 16 lines of a repick pool: rounds 1-2 carried, game 49 won.
    Pool q = MakePool(16);
    SizePlayers(q, 1);
    PresetSkippedRounds(q, true);
    q.Setup.StandardPoints[0] = q.Setup.StandardPoints[1] = 0;
    q.Setup.PriorGamesPlayed = 48;
    SetResult(q, 49, 0);
    SetPick(q, 1, 49, 0);
    q.Players.PlayerCarriedCorrect[1][1] = 20;
    q.Players.PlayerCarriedCorrect[1][2] = 9;
    q.Players.PlayerCarriedStandardPoints[1] = 10;
    ScoreAll(q);
    EXPECT_EQ(Current(q, 1), (Totals{14, 0, 0, 14}));
    EXPECT_EQ(q.Players.PlayerCorrect[1][1], 20);
    EXPECT_EQ(q.Players.PlayerCorrect[1][2], 9);
    EXPECT_EQ(q.Players.PlayerCorrect[1][3], 1);
    EXPECT_FLOAT_EQ(q.Players.PlayerPickPercentage[1], 30.0f / 49.0f);
}

TEST(Scoring, ProjectedModeAndSinglePlayer) {
    Pool p = MakePool();
    SizePlayers(p, 2);
    PickToWin(p, 1, 0, 6);
    PickToWin(p, 2, 0, 1);
    WinResults(p, 0, 1);
    ScoreAll(p, 'P');
    EXPECT_EQ(p.Players.PlayerTotalPoints[1], 63);
    EXPECT_EQ(p.Players.PlayerPossiblePoints[1], 1);
    EXPECT_EQ(p.Players.PlayerStandardPoints[1], 1);  // kinds stay current

    // Mode "I" scores one player, with per-game points, and leaves the others.
    p.Players.PlayerTotalPoints[2] = 99;
    p.Setup.SeedScoring = "Y";
    GamePoints perGame = ScoreAll(p, 'C', 'I', 1);
    EXPECT_EQ(p.Players.PlayerTotalPoints[1], 1 + 1);
    EXPECT_EQ(p.Players.PlayerTotalPoints[2], 99);
    EXPECT_EQ(perGame.GameStandardPoints[1], 1);
    EXPECT_EQ(perGame.GameSeedPoints[1], 1);
    EXPECT_EQ(perGame.GameStandardPoints[33], 0);

    // With standard scoring off the game gave no standard points.
    p.Setup.StandardScoring = "N";
    perGame = ScoreAll(p, 'C', 'I', 1);
    EXPECT_EQ(perGame.GameStandardPoints[1], 0);
}

TEST(Scoring, ForeignValuesScoreAsNoPick) {
    Pool p = MakePool();
    SizePlayers(p, 1);
    SetResult(p, 1, 0);
    SetResult(p, 2, -7);    // not a result
    SetResult(p, 61, 9);
    p.Pairings.Result[63] = 150;
    for (int g = 1; g <= 63; ++g) SetPick(p, 1, g, g % 2 ? 99 : -1);
    SetPick(p, 1, 2, -7);   // equal to the foreign result, still nothing
    p.Setup.RealTeamCount = 64;
    ScoreAll(p);
    EXPECT_EQ(Current(p, 1), (Totals{0, 0, 0, 0}));
    EXPECT_EQ(Possible(p, 1), (Totals{0, 0, 0, 0}));
    EXPECT_EQ(CountGamesDecided(p), 1);

    // Carried counts beyond the decided games keep the percentage at 1.
    Pool q = MakePool(32);
    SizePlayers(q, 1);
    PresetSkippedRounds(q, true);
    SetResult(q, 33, 0);
    q.Players.PlayerCarriedCorrect[1][1] = 500;
    ScoreAll(q);
    EXPECT_EQ(q.Players.PlayerPickPercentage[1], 1.0f);
}

TEST(Scoring, MissingSemifinalPickIsNoUnderdogInTheFinal) {
    Pool p = MakePool();
    SizePlayers(p, 1);
    p.Setup.UnderdogScoring = "Y";
    p.Setup.UnderdogMode = "S";
    p.Setup.SeedBasis = "P";
    // Region 3's 3-seed (line 10) champion, no pick for semifinal 61.
    const int team = 32 + 10;
    PickToWin(p, 1, team, 6);
    WinResults(p, team, 6);
    WinResults(p, 0, 5);  // region 1's 1-seed reached the final
    GameFacts f;
    GetActualWinnerSeeds(p, f);
    MarkResultUpsets(f);
    PlayerScorer s(p, f);
    s.BeginPlayer(p.Players.PlayerPicks[1]);
    s.GetPlayerPickedSeeds();
    s.MarkPickedUpsets();
    EXPECT_EQ(s.Work().PickedSeed[61], 0);
    EXPECT_EQ(s.Work().PickedSeed[63], 3);
    EXPECT_EQ(s.Work().PickUpsetMark[63], kNoUpset);
    ScoreAll(p);
    EXPECT_EQ(p.Players.PlayerCorrect[1][6], 1);
}

// Every field size, byes, broken brackets, foreign values and every option:
// the masks and tables score as the literal calculation does.
TEST(Scoring, MatchesTheLiteralScoringOnRandomPools) {
    std::mt19937 rng(1215);
    for (int i = 0; i < 300; ++i) {
        Pool pool = RandomPool(rng, 12);
        GameFacts facts;
        GetActualWinnerSeeds(pool, facts);
        MarkResultUpsets(facts);
        const int decided = CountGamesDecided(pool);
        PlayerScorer scorer(pool, facts);
        for (int p = 1; p <= 12; ++p) {
            for (const StandingsKind mode : {StandingsKind::Current, StandingsKind::Projected}) {
                EXPECT_EQ(scorer.Score(pool, p, decided, mode), zbref::LiteralScore(pool, facts, p, decided, mode))
                    << "pool " << i << " player " << p;
            }
        }
    }
}

// Every seed method, with points that tell the rounds apart, at every stage
// of results: the current and possible seed points, and the per-game points
// of mode "I", are what the literal scoring adds up from the rule.
TEST(Scoring, EverySeedMethodScoresAsTheLiteralScoring) {
    struct Case {
        int type;
        int seed5Round3;  // what a right pick of a 5 seed pays in round 3
    };
    // Multipliers 2, 3, 5, 7, 11, 13 and points 1, 2, 4, 8, 16, 32 by round.
    const Case cases[] = {{0, 5}, {1, 5 * 5}, {2, 5 + 5}, {3, 5 * 4}, {4, 5 + 4}};
    std::mt19937 rng(75);
    for (const Case& c : cases) {
        for (int i = 0; i < 60; ++i) {
            Pool pool = RandomPool(rng, 12);
            auto& s = pool.Setup;
            s.StandardScoring = "Y";
            s.SeedScoring = "Y";
            s.SeedScoringType = static_cast<std::int16_t>(c.type);
            s.StandardPoints = {1, 2, 4, 8, 16, 32};
            s.SeedMultiplier = {2, 3, 5, 7, 11, 13};
            const PointRules rules(s);
            ASSERT_EQ(rules.SeedPoints(5, 3), c.seed5Round3) << "method " << c.type;
            ASSERT_EQ(rules.SeedPoints(kNoSeed, 3), 0) << "method " << c.type;
            GameFacts facts;
            GetActualWinnerSeeds(pool, facts);
            MarkResultUpsets(facts);
            const int decided = CountGamesDecided(pool);
            PlayerScorer scorer(pool, facts);
            GamePoints perGame;
            for (int p = 1; p <= 12; ++p) {
                const std::string what = "method " + std::to_string(c.type) + " pool " + std::to_string(i) + " player " + std::to_string(p);
                for (const StandingsKind mode : {StandingsKind::Current, StandingsKind::Projected}) {
                    scorer.SetGamePoints(mode == StandingsKind::Current ? &perGame : nullptr);
                    const PlayerScore literal = zbref::LiteralScore(pool, facts, p, decided, mode);
                    EXPECT_EQ(scorer.Score(pool, p, decided, mode), literal) << what;
                    if (mode != StandingsKind::Current) continue;
                    const auto pi = static_cast<std::size_t>(p);
                    std::int64_t seed = std::int64_t{pool.Players.PlayerSeedAdjust[pi]} + pool.Players.PlayerCarriedSeedPoints[pi];
                    for (std::size_t g = 1; g <= 63; ++g) seed += perGame.GameSeedPoints[g];
                    EXPECT_EQ(Clamp32(seed), literal.SeedPoints) << what;
                }
            }
        }
    }
}

TEST(TournamentStatus, CaptionsAndRoundsCompleted) {
    struct Case {
        const char* what;
        int size, real;
        void (*results)(Pool&);
        const char* caption;
        double rounds;
    };
    const Case cases[] = {
        {"byes only", 64, 60, [](Pool& p) { for (int g = 1; g <= 4; ++g) SetResult(p, g, 2 * (g - 1)); },
         " (Tournament Not Started)", 0},
        {"byes and one game", 64, 60, [](Pool& p) { for (int g = 1; g <= 5; ++g) SetResult(p, g, 2 * (g - 1)); },
         " (First Round In-Progress)", 0.5},
        {"round one complete", 64, 64, [](Pool& p) { DecideRounds(p, 1); }, " (First Round Complete)", 1},
        {"fresh 32-line pool", 32, 32, [](Pool& p) { PresetSkippedRounds(p, false); }, " (First Round Complete)", 1},
        {"32 lines with byes, second round complete", 32, 30,
         [](Pool& p) { PresetSkippedRounds(p, false); DecideRounds(p, 2, 2); }, " (Second Round Complete)", 2},
        {"32 lines after one game", 32, 32, [](Pool& p) { PresetSkippedRounds(p, false); SetResult(p, 33, 0); },
         " (First Round Complete/Second Round In-Progress)", 1.5},
        {"round three under way", 64, 64,
         [](Pool& p) { DecideRounds(p, 2); SetResult(p, 49, 0); },
         " (Second Round Complete/Sweet 16 In-Progress)", 2.5},
        {"semifinals done", 64, 64, [](Pool& p) { DecideRounds(p, 5); },
         " (Final Four Complete)", 5},
        {"champion known", 64, 64, [](Pool& p) { DecideRounds(p, 6); },
         " (Final Results)", 6},
    };
    for (const auto& c : cases) {
        Pool p = MakePool(c.size);
        p.Setup.RealTeamCount = static_cast<std::int16_t>(c.real);
        c.results(p);
        EXPECT_EQ(GetTournamentStatus(p), c.caption) << c.what;
        EXPECT_EQ(p.RoundsCompleted, c.rounds) << c.what;
    }
    Pool blank = MakePool(32);
    blank.Setup.RoundName[0] = "";
    PresetSkippedRounds(blank, false);
    EXPECT_EQ(GetTournamentStatus(blank), " ( Complete)");
}

TEST(TournamentStatus, CurrentRound) {
    Pool p = MakePool(16);
    EXPECT_EQ(GetCurrentRound(p), 6);
    p.Setup.RoundByRound = "Y";
    p.Setup.RoundsAtATime = 1;
    EXPECT_EQ(GetCurrentRound(p), 4);
    p.Setup.RoundsAtATime = 40;  // no round past the final
    EXPECT_EQ(GetCurrentRound(p), 6);
    p.Setup.PoolSize = 12;
    EXPECT_EQ(GetCurrentRound(p), 0);
}

TEST(Champions, LookupsAndCounts) {
    Pool p = MakePool();
    SizePlayers(p, 4);
    PickToWin(p, 1, 20, 6);       // region 2, line 4
    PickToWin(p, 2, 20, 6);
    PickToWin(p, 3, 50, 6);
    SetPick(p, 3, 62, 2);         // final pick without its semifinal pick
    TeamTally tally;
    EXPECT_EQ(GetPickedChampionName(p, tally, 1).RTrimmed(), "Team 21");
    EXPECT_EQ(GetPickedChampionName(p, tally, 2).RTrimmed(), "Team 21");
    EXPECT_TRUE(GetPickedChampionName(p, tally, 3).IsBlank());
    EXPECT_EQ(GetPickedChampionName(p, tally, 4).RTrimmed(), "none");
    EXPECT_EQ(tally.TeamPickCounts[21], 2);
    SetPick(p, 3, 62, 1);
    SetPick(p, 3, 60, 16);        // the region final has no pick
    EXPECT_TRUE(GetPickedChampionName(p, tally, 3).IsBlank());
    EXPECT_TRUE(TallyTeamAt(p, tally, 5, 0).IsBlank());
    EXPECT_TRUE(TallyTeamAt(p, tally, 1, 16).IsBlank());
    EXPECT_EQ(std::accumulate(tally.TeamPickCounts.begin(), tally.TeamPickCounts.end(), 0), 2);

    Text<20> name("keep");
    FetchTeamName(p, 65, name);
    EXPECT_EQ(name.RTrimmed(), "keep");
    FetchTeamName(p, 64, name);
    EXPECT_EQ(name.RTrimmed(), "Team 64");
}

}  // namespace
}  // namespace zb
