/*
 * Checks how a 64-line bracket is cut down to a smaller field and how the teams left in it are
 * reseeded. FullBracket gives a record whose values reveal the line each team came from, so once
 * MoveSurvivorsForFieldSize has lifted teams to the top line of their blocks, ExpectTeam and
 * ExpectEmpty can tell what stands where. The ranking and placing tests build on that layout,
 * because RankTeamsBySeed and PlaceSeededTeams work on the block top lines, each half by itself.
 * Refused calls are checked by comparing the whole record before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/FieldPool.h"
#include "model/SmallerField.h"

namespace zb {
namespace {

using test::SameBytes;

// Every line holds a distinct team: name "T<i>", short name, record and seed.
PairingsRecord FullBracket() {
    PairingsRecord r;
    for (std::size_t i = 0; i < 64; ++i) {
        const std::string n = std::to_string(i);
        r.TeamName[i] = "T" + n;
        r.TeamShortName[i] = "S" + n;
        r.TeamWins[i] = n;
        r.TeamLosses[i] = std::to_string(63 - i);
        r.TeamTies[i] = std::to_string(i % 7);
        r.TeamSeed[i] = static_cast<std::int16_t>(i % 16 + 1);
    }
    // Games 1 to 60 get 16 and the last four get 2, the values the cases below use for an
    // undecided game: one past the 16 lines of a region (0 to 15) and one past the two sides of a
    // semifinal (0 and 1).
    for (std::size_t g = 0; g < 64; ++g) r.Result[g] = static_cast<std::int16_t>(g < 60 ? 16 : 2);
    return r;
}

// Games count from 1 but Result counts from 0, so game 33 is kept in Result[32].
void SetResult(PairingsRecord& r, int game, int value) { r.Result[static_cast<std::size_t>(game - 1)] = static_cast<std::int16_t>(value); }

// The whole team that line `from` of the original bracket held now stands on `line`.
void ExpectTeam(const PairingsRecord& r, int line, int from) {
    const auto i = static_cast<std::size_t>(line);
    const std::string n = std::to_string(from);
    EXPECT_EQ(r.TeamName[i].RTrimmed(), "T" + n) << "line " << line;
    EXPECT_EQ(r.TeamShortName[i].RTrimmed(), "S" + n) << "line " << line;
    EXPECT_EQ(r.TeamWins[i].RTrimmed(), n) << "line " << line;
    EXPECT_EQ(r.TeamLosses[i].RTrimmed(), std::to_string(63 - from)) << "line " << line;
    EXPECT_EQ(r.TeamTies[i].RTrimmed(), std::to_string(from % 7)) << "line " << line;
    EXPECT_EQ(r.TeamSeed[i], from % 16 + 1) << "line " << line;
}

void ExpectEmpty(const PairingsRecord& r, int line) {
    const auto i = static_cast<std::size_t>(line);
    EXPECT_TRUE(r.TeamName[i].IsBlank() && r.TeamShortName[i].IsBlank() && r.TeamWins[i].IsBlank() &&
                r.TeamLosses[i].IsBlank() && r.TeamTies[i].IsBlank())
        << "line " << line;
    EXPECT_EQ(r.TeamSeed[i], 0) << "line " << line;
}

TEST(MoveSurvivors, WinnersMoveToTheirBlocksTopLine) {
    struct Case {
        const char* what;
        int size;
        std::vector<std::pair<int, int>> results;  // game, value
        std::vector<std::pair<int, int>> lines;    // top line, original line now on it
    };
    const Case cases[] = {
        {"32: game 1 to the lower line, game 2 to the upper", 32, {{1, 1}, {2, 2}}, {{0, 1}, {2, 2}, {4, 4}}},
        {"32: region 4 last game", 32, {{32, 15}}, {{62, 63}}},
        {"16: game 33 result 3", 16, {{33, 3}}, {{0, 3}}},
        {"16: undecided and out-of-block results move nothing", 16, {{34, 16}, {35, 2}, {36, 99}},
         {{4, 4}, {8, 8}, {12, 12}}},
        {"8: region 2 second half", 8, {{52, 13}}, {{24, 29}}},
        {"4: regional finals", 4, {{57, 9}, {58, 0}, {59, 15}, {60, 16}}, {{0, 9}, {16, 16}, {32, 47}, {48, 48}}},
        {"2: game 61 = 1 takes region 2's champion", 2, {{61, 1}, {58, 5}, {62, 0}, {59, 0}}, {{0, 21}, {32, 32}}},
        {"2: region 1 and region 4 champions", 2, {{61, 0}, {57, 7}, {62, 1}, {60, 3}}, {{0, 7}, {32, 51}}},
        {"2: undecided semifinal or regional final keeps the top line", 2, {{61, 2}, {57, 7}, {62, 1}, {60, 16}},
         {{0, 0}, {32, 32}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PairingsRecord r = FullBracket();
        for (const auto& [g, v] : c.results) SetResult(r, g, v);
        const auto resultsBefore = r.Result;
        MoveSurvivorsForFieldSize(r, c.size);
        for (const auto& [line, from] : c.lines) ExpectTeam(r, line, from);
        const int block = 64 / c.size;
        for (int i = 0; i < 64; ++i) {
            if (i % block != 0) ExpectEmpty(r, i);
        }
        EXPECT_EQ(r.Result, resultsBefore);
    }
}

TEST(MoveSurvivors, NoFieldSizeChangesNothing) {
    // 64 is the full bracket and the others are no field size. Game 1 is decided for the lower
    // line, so a move made by mistake would show.
    for (int size : {64, 0, 3, 20, 128}) {
        PairingsRecord r = FullBracket();
        SetResult(r, 1, 1);
        const PairingsRecord before = r;
        MoveSurvivorsForFieldSize(r, size);
        EXPECT_TRUE(SameBytes(r, before)) << size;
    }
}

void Seed(PairingsRecord& r, const std::vector<std::pair<int, int>>& seeds) {
    for (const auto& [line, seed] : seeds) r.TeamSeed[static_cast<std::size_t>(line)] = static_cast<std::int16_t>(seed);
}

TEST(Reseed, SixteenTeamsBestAgainstWorstInEachHalf) {
    PairingsRecord r = FullBracket();
    MoveSurvivorsForFieldSize(r, 16);
    // The lines are the block tops for 16 teams. Each half gets the seeds 1 to 8 once, in a
    // different order, so a ranking across both halves would not give the list expected below.
    Seed(r, {{0, 1}, {4, 8}, {8, 4}, {12, 5}, {16, 2}, {20, 7}, {24, 3}, {28, 6},
             {32, 3}, {36, 1}, {40, 2}, {44, 4}, {48, 8}, {52, 6}, {56, 5}, {60, 7}});
    EXPECT_EQ(RankTeamsBySeed(r, 16),
              (std::vector<int>{0, 16, 24, 8, 12, 28, 20, 4, 36, 40, 32, 44, 56, 52, 60, 48}));
    // Placing overwrites the lines it reads from, so the expected teams have to be looked up in a
    // copy taken before.
    const PairingsRecord before = r;
    PlaceSeededTeams(r, 16);
    // Neighbouring slots meet, so each pair adds up to 9: 1 and 8, 2 and 7, 3 and 6, 4 and 5.
    const std::vector<int> firstHalfSeeds = {1, 8, 2, 7, 3, 6, 4, 5};
    const std::vector<int> firstHalfFrom = {0, 4, 16, 20, 24, 28, 8, 12};
    const std::vector<int> secondHalfFrom = {36, 48, 40, 60, 32, 52, 44, 56};  // seeds 1, 8, 2, 7, 3, 6, 4, 5
    for (std::size_t k = 0; k < 8; ++k) {
        const auto target = 4 * k;
        EXPECT_EQ(r.TeamSeed[target], firstHalfSeeds[k]);
        EXPECT_EQ(r.TeamName[target], before.TeamName[static_cast<std::size_t>(firstHalfFrom[k])]);
        EXPECT_EQ(r.TeamTies[target], before.TeamTies[static_cast<std::size_t>(firstHalfFrom[k])]);
        EXPECT_EQ(r.TeamName[32 + target], before.TeamName[static_cast<std::size_t>(secondHalfFrom[k])]);
        EXPECT_EQ(r.TeamSeed[32 + target], firstHalfSeeds[k]);
    }
    for (int i = 0; i < 64; ++i) {
        if (i % 4 != 0) ExpectEmpty(r, i);
    }
}

TEST(Reseed, PairingsForEveryFieldSize) {
    // Seeds equal to the reverse of each half's order, so rank k sits on the
    // k-th line from the bottom of its half.
    struct Case { int size; std::vector<int> firstHalfRanks; };
    const Case cases[] = {
        {32, {1, 16, 2, 15, 3, 14, 4, 13, 5, 12, 6, 11, 7, 10, 8, 9}},
        {8, {1, 4, 2, 3}},
        {4, {1, 2}},
    };
    for (const auto& c : cases) {
        PairingsRecord r = FullBracket();
        MoveSurvivorsForFieldSize(r, c.size);
        const int step = 64 / c.size, perHalf = c.size / 2;
        for (int h = 0; h < 2; ++h) {
            for (int j = 0; j < perHalf; ++j) {
                r.TeamSeed[static_cast<std::size_t>(32 * h + j * step)] = static_cast<std::int16_t>(perHalf - j + 50 * h);
            }
        }
        PlaceSeededTeams(r, c.size);
        for (int h = 0; h < 2; ++h) {
            for (int j = 0; j < perHalf; ++j) {
                const int rank = c.firstHalfRanks[static_cast<std::size_t>(j)];
                EXPECT_EQ(r.TeamSeed[static_cast<std::size_t>(32 * h + j * step)], rank + 50 * h)
                    << c.size << " half " << h << " slot " << j;
            }
        }
    }
}

TEST(Reseed, EqualSeedsRankTheLowerIndexFirst) {
    PairingsRecord r = FullBracket();
    MoveSurvivorsForFieldSize(r, 8);
    Seed(r, {{0, 4}, {8, 1}, {16, 1}, {24, 2}, {32, 1}, {40, 1}, {48, 1}, {56, 1}});
    EXPECT_EQ(RankTeamsBySeed(r, 8), (std::vector<int>{8, 16, 24, 0, 32, 40, 48, 56}));
}

TEST(Reseed, RefusedWithoutUsableSeeds) {
    struct Case { int size; int line; int seed; };
    // The first four cases put one bad seed (0, 100, a negative, 250) on a line that holds a team.
    // The last three have good seeds but a size that is not reseeded: 2, 64 and 20.
    const Case cases[] = {{16, 12, 0}, {16, 40, 100}, {8, 0, -3}, {4, 48, 250}, {2, 0, 1}, {64, 0, 1}, {20, 0, 1}};
    for (const auto& c : cases) {
        PairingsRecord r = FullBracket();
        if (c.size == 16 || c.size == 8 || c.size == 4) MoveSurvivorsForFieldSize(r, c.size);
        // The move leaves seed 0 on the cleared lines. Filling all 64 makes the one seed set next
        // the sole possible reason for a refusal.
        for (std::size_t i = 0; i < 64; ++i) r.TeamSeed[i] = static_cast<std::int16_t>(64 - i);  // valid seeds everywhere
        r.TeamSeed[static_cast<std::size_t>(c.line)] = static_cast<std::int16_t>(c.seed);
        const PairingsRecord before = r;
        PlaceSeededTeams(r, c.size);
        EXPECT_TRUE(SameBytes(r, before)) << c.size << " seed " << c.seed;
    }
    PairingsRecord r = FullBracket();
    r.TeamSeed[0] = 0;
    EXPECT_TRUE(RankTeamsBySeed(r, 32).empty());
}

TEST(CopyTeamToLine, ReadsTheSavedCopyAndStaysInsideTheBracket) {
    PairingsRecord live = FullBracket();
    const PairingsRecord saved = live;
    live.TeamName[5] = "Changed";
    CopyTeamToLine(live, 9, 5, saved);
    ExpectTeam(live, 9, 5);
    // Lines run from 0 to 63. Target and source are each tried one step past either end, and the
    // call must then leave the live record as it was.
    const std::pair<int, int> outside[] = {{64, 0}, {-1, 0}, {0, 64}, {0, -1}};
    for (auto [t, s] : outside) {
        const PairingsRecord before = live;
        CopyTeamToLine(live, t, s, saved);
        EXPECT_TRUE(SameBytes(live, before)) << t << " " << s;
    }
}

}  // namespace
}  // namespace zb
