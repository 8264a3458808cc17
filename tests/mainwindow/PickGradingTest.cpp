// The grading of a player's picks: result, carry-forward of wrong picks,
// the semifinal and champion rules and the 2-line field.
#include "PickEntryFixture.h"

namespace zbtest {
namespace {

using zb::GradeOutcome;

class PickGradingTest : public ::testing::Test {
protected:
    PickGradingTest() : grading(pool, board) { FillPickPool(pool); }

    void Result(int game, int value) { pool.Pairings.Result[static_cast<std::size_t>(game - 1)] = static_cast<std::int16_t>(value); }

    zb::Pool pool;
    MemoryBoard board;
    zb::PickGrading grading;
};

TEST_F(PickGradingTest, RegionRoundsByResultAndCarryForward) {
    // Round-2 slot 0 (game 1), round-3 slot 0 (game 33) picking line 0, with
    // the round-2 slot's colour as the earlier grading left it.
    struct Case {
        int result1, result33;
        int round2Colour;
        bool carry;
        GradeOutcome game1, game33;
    };
    const int red = zb::kGradeRed, black = zb::kGradeBlack, blue = zb::kGradeBlue;
    const Case cases[] = {
        {0, 16, black, false, GradeOutcome::Winner, GradeOutcome::Undecided},
        {1, 16, red, false, GradeOutcome::Loser, GradeOutcome::Undecided},
        {1, 16, red, true, GradeOutcome::Loser, GradeOutcome::Loser},  // out already
        {16, 16, blue, true, GradeOutcome::Undecided, GradeOutcome::Undecided},
        {1, 0, red, true, GradeOutcome::Loser, GradeOutcome::Winner},  // a played game: its result alone
        {0, 2, black, true, GradeOutcome::Winner, GradeOutcome::Loser},
    };
    board.SetScreenValue(1, 0);
    board.SetScreenValue(33, 0);
    for (const auto& c : cases) {
        Result(1, c.result1);
        Result(33, c.result33);
        board.SetTextColor(2, 0, c.round2Colour);
        EXPECT_EQ(grading.GradeRound2Pick(0, c.carry), c.game1) << c.result1 << "/" << c.result33 << " carry " << c.carry;
        EXPECT_EQ(grading.GradeRound3Pick(0, c.carry), c.game33) << c.result1 << "/" << c.result33 << " carry " << c.carry;
    }
    // Carry-forward never applies to round 2 itself.
    Result(1, 16);
    EXPECT_EQ(grading.GradeRound2Pick(0, true), GradeOutcome::Undecided);
}

TEST_F(PickGradingTest, CarryForwardReadsTheSlotTheTeamCameFrom) {
    // Region 3, line 13: round-3 slot 11 (from round-2 slot 22), round-4
    // slot 5 (from round-3 slot 11), round-5 slot 2 (from round-4 slot 5).
    struct Case {
        int round, slot, game, sourceRound, sourceSlot;
    };
    const Case cases[] = {
        {3, 11, 44, 2, 22},
        {4, 5, 54, 3, 11},
        {5, 2, 59, 4, 5},
        {6, 1, 62, 5, 3},  // side 1 of semifinal 62: region 4's champion
    };
    for (const auto& c : cases) {
        board.SetScreenValue(c.game, c.round == 6 ? 1 : 13);
        board.SetTextColor(c.sourceRound, c.sourceSlot, zb::kGradeRed);
        EXPECT_EQ(grading.Grade(c.round, c.slot, true), GradeOutcome::Loser) << "round " << c.round;
        EXPECT_EQ(grading.Grade(c.round, c.slot, false), GradeOutcome::Undecided) << "round " << c.round;
        board.SetTextColor(c.sourceRound, c.sourceSlot, zb::kGradeBlue);
        EXPECT_EQ(grading.Grade(c.round, c.slot, true), GradeOutcome::Undecided) << "round " << c.round;
    }
}

TEST_F(PickGradingTest, SemifinalNeedsTheRightSideAndTheRightRegionalChampion) {
    // Semifinal 61: region 1 (side 0) against region 2 (side 1).
    struct Case {
        int pickSide, pickedRegionWinner;
        int result61, actualRegionWinner;
        GradeOutcome outcome;
        bool verdict;
    };
    const Case cases[] = {
        {0, 4, 0, 4, GradeOutcome::Winner, true},
        {0, 4, 0, 7, GradeOutcome::Loser, false},  // side won with another team
        {0, 4, 1, 4, GradeOutcome::Loser, false},
        {1, 9, 1, 9, GradeOutcome::Winner, true},
        {1, 9, 0, 9, GradeOutcome::Loser, false},
        {1, 9, 2, 9, GradeOutcome::Undecided, false},
    };
    for (const auto& c : cases) {
        const int regionFinal = 57 + c.pickSide;
        board.SetScreenValue(61, c.pickSide);
        board.SetScreenValue(regionFinal, c.pickedRegionWinner);
        Result(61, c.result61);
        Result(regionFinal, c.actualRegionWinner);
        grading.UpperFinalistCorrect = true;
        EXPECT_EQ(grading.GradeRound6Pick(0, false), c.outcome) << c.pickSide << " " << c.result61;
        EXPECT_EQ(grading.UpperFinalistCorrect, c.verdict);
    }
    // The lower semifinal keeps its own verdict and reads regions 3 and 4.
    board.SetScreenValue(62, 1);
    board.SetScreenValue(60, 3);
    Result(62, 1);
    Result(60, 3);
    EXPECT_EQ(grading.GradeRound6Pick(1, false), GradeOutcome::Winner);
    EXPECT_TRUE(grading.LowerFinalistCorrect);
}

TEST_F(PickGradingTest, ChampionFollowsTheFinalistVerdictExceptInATwoLineField) {
    struct Case {
        int poolSize, pick, result;
        bool upperRight, lowerRight;
        GradeOutcome outcome;
    };
    const Case cases[] = {
        {64, 0, 0, true, false, GradeOutcome::Winner},
        {64, 0, 0, false, true, GradeOutcome::Loser},  // side won, semifinal pick wrong
        {64, 1, 1, false, true, GradeOutcome::Winner},
        {64, 1, 0, true, true, GradeOutcome::Loser},
        {2, 0, 0, false, false, GradeOutcome::Winner},  // the side alone decides
        {2, 1, 0, false, false, GradeOutcome::Loser},
    };
    for (const auto& c : cases) {
        pool.Setup.PoolSize = static_cast<std::int16_t>(c.poolSize);
        board.SetScreenValue(63, c.pick);
        Result(63, c.result);
        grading.UpperFinalistCorrect = c.upperRight;
        grading.LowerFinalistCorrect = c.lowerRight;
        EXPECT_EQ(grading.GradeChampionPick(false), c.outcome) << c.poolSize << " " << c.pick << " " << c.result;
    }
    // Final not played: red only through a red finalist with carry-forward on.
    pool.Setup.PoolSize = 64;
    Result(63, 2);
    board.SetScreenValue(63, 1);
    board.SetTextColor(6, 1, zb::kGradeRed);
    EXPECT_EQ(grading.GradeChampionPick(true), GradeOutcome::Loser);
    EXPECT_EQ(grading.GradeChampionPick(false), GradeOutcome::Undecided);
    for (int colour : {zb::kGradeBlack, zb::kGradeBlue}) {
        board.SetTextColor(6, 1, colour);
        EXPECT_EQ(grading.GradeChampionPick(true), GradeOutcome::Undecided);
    }
}

TEST_F(PickGradingTest, ColoursOfTheVerdicts) {
    EXPECT_EQ(zb::GradeColor(GradeOutcome::Winner), 0x000000);
    EXPECT_EQ(zb::GradeColor(GradeOutcome::Loser), 0x0000FF);  // red 255
    EXPECT_EQ(zb::GradeColor(GradeOutcome::Undecided), 0xFF0000);  // blue 255
}

// A whole displayed bracket, graded in display order: carry-forward runs
// from round 2 to the champion.
TEST_F(PickEntryTest, DisplayGradingCarriesAWrongPickToTheChampion) {
    host.settings.PrefCarryForwardWrongPicks = "Y";
    // The player rides line 0 all the way; it lost its first game.
    for (int g : {1, 33, 49, 57}) Set(zb::BracketView::Picks, g) = 0;
    Set(zb::BracketView::Picks, 61) = 0;
    Set(zb::BracketView::Picks, 63) = 0;
    Set(zb::BracketView::Results, 1) = 1;
    Show(zb::BracketView::Picks);
    for (int r = 2; r <= 7; ++r) EXPECT_EQ(board.TextColor(r, 0), zb::kGradeRed) << "round " << r;

    host.settings.PrefCarryForwardWrongPicks = "N";
    Show(zb::BracketView::Picks);
    EXPECT_EQ(board.TextColor(2, 0), zb::kGradeRed);
    for (int r = 3; r <= 7; ++r) EXPECT_EQ(board.TextColor(r, 0), zb::kGradeBlue) << "round " << r;

    Show(zb::BracketView::Results);
    for (int r = 2; r <= 7; ++r) EXPECT_EQ(board.TextColor(r, 0), zb::kGradeBlack) << "round " << r;
}

}  // namespace
}  // namespace zbtest
