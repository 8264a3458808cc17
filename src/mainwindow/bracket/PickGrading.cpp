#include "mainwindow/bracket/PickGrading.h"

#include "mainwindow/bracket/BracketLayout.h"
#include "model/Bracket.h"

namespace zb {

namespace {

// Slots per region in rounds 2-5 (8, 4, 2, 1).
int SlotsPerRegion(int round) { return SlotsInRound(round) / 4; }

}  // namespace

int GradeColor(GradeOutcome outcome) {
    switch (outcome) {
        case GradeOutcome::Winner: return kGradeBlack;
        case GradeOutcome::Loser: return kGradeRed;
        default: return kGradeBlue;
    }
}

int PickGrading::Result(int game) const { return pool_.Pairings.Result[static_cast<std::size_t>(game - 1)]; }

// Rounds 2-5: the result alone, then the team's colour in the column before
// (a team already out cannot reach this game).
GradeOutcome PickGrading::GradeRegionPick(int round, int slot, bool carryForward) const {
    if (round < 2 || round > 5 || slot < 0 || slot >= 4 * SlotsPerRegion(round)) return GradeOutcome::Undecided;
    const int game = FirstGameOfRound(round - 1) + slot;
    const int v = board_.ScreenValue(game);
    const int r = Result(game);
    if (v == r) return GradeOutcome::Winner;
    if (r >= 0 && r < kNoPickEarly) return GradeOutcome::Loser;
    if (round >= 3 && carryForward && v >= 0 && v <= 15) {
        const int before = round - 1;
        const int source = SlotsPerRegion(before) * (slot / SlotsPerRegion(round)) + v / (16 / SlotsPerRegion(before));
        if (IsRed(before, source)) return GradeOutcome::Loser;
    }
    return GradeOutcome::Undecided;
}

GradeOutcome PickGrading::GradeRound2Pick(int slot, bool carryForward) const { return GradeRegionPick(2, slot, carryForward); }
GradeOutcome PickGrading::GradeRound3Pick(int slot, bool carryForward) const { return GradeRegionPick(3, slot, carryForward); }
GradeOutcome PickGrading::GradeRound4Pick(int slot, bool carryForward) const { return GradeRegionPick(4, slot, carryForward); }
GradeOutcome PickGrading::GradeRound5Pick(int slot, bool carryForward) const { return GradeRegionPick(5, slot, carryForward); }

// A semifinal pick is right only when the picked side won and the team sent
// there is the team that really won that region.
GradeOutcome PickGrading::GradeRound6Pick(int slot, bool carryForward) {
    if (slot < 0 || slot > 1) return GradeOutcome::Undecided;
    bool& verdict = slot == 0 ? UpperFinalistCorrect : LowerFinalistCorrect;
    verdict = false;
    const int game = 61 + slot;
    const int v = board_.ScreenValue(game);
    const int r = Result(game);
    GradeOutcome outcome = GradeOutcome::Undecided;
    if (r == 0 || r == 1) {
        outcome = GradeOutcome::Loser;
        const int regionFinal = FeedingGame(game, r);
        if (v == r && board_.ScreenValue(regionFinal) == Result(regionFinal)) {
            outcome = GradeOutcome::Winner;
            verdict = true;
        }
    }
    if (outcome == GradeOutcome::Undecided && carryForward && (v == 0 || v == 1) && IsRed(5, 2 * slot + v)) {
        outcome = GradeOutcome::Loser;
    }
    return outcome;
}

GradeOutcome PickGrading::GradeChampionPick(bool carryForward) const {
    const int v = board_.ScreenValue(63);
    const int r = Result(63);
    if (r != 0 && r != 1) {
        // Final not played (a value outside the coding reads the same).
        if (carryForward && (v == 0 || v == 1) && IsRed(6, v)) return GradeOutcome::Loser;
        return GradeOutcome::Undecided;
    }
    // In a 2-team field the final's slots are the entry column: the side alone decides.
    const bool finalistRight = (r == 0 ? UpperFinalistCorrect : LowerFinalistCorrect) || pool_.Setup.PoolSize == 2;
    return v == r && finalistRight ? GradeOutcome::Winner : GradeOutcome::Loser;
}

GradeOutcome PickGrading::Grade(int round, int slot, bool carryForward) {
    switch (round) {
        case 2: return GradeRound2Pick(slot, carryForward);
        case 3: return GradeRound3Pick(slot, carryForward);
        case 4: return GradeRound4Pick(slot, carryForward);
        case 5: return GradeRound5Pick(slot, carryForward);
        case 6: return GradeRound6Pick(slot, carryForward);
        case 7: return GradeChampionPick(carryForward);
        default: return GradeOutcome::Undecided;
    }
}

}  // namespace zb
