// How a player's picks stand against the results, slot by slot: black for a
// pick that won its game, red for one that lost it, blue while undecided.
#pragma once

#include <string>
#include <string_view>

#include "model/Pool.h"

namespace zb {

// Colour numbers (red + 256 x green + 65536 x blue) of the slot text.
constexpr int kGradeBlack = 0x000000;
constexpr int kGradeRed = 0x0000FF;
constexpr int kGradeBlue = 0xFF0000;

// The bracket on screen as pick entry and grading see it. Rounds 1-7, slots
// as on the canvas (Round7 slot 0 is the champion); a slot holds a team
// index 0-63, or 64 when it is empty. Screen values are the coded values
// of games 1-63 as the bracket shows them.
class PickBoard {
public:
    virtual ~PickBoard() = default;

    virtual int Team(int round, int slot) const = 0;
    // Puts a team (or 64) into a slot; the caption follows the team.
    virtual void SetTeam(int round, int slot, int team) = 0;
    virtual int TextColor(int round, int slot) const = 0;
    virtual void SetTextColor(int round, int slot, int color) = 0;

    virtual int ScreenValue(int game) const = 0;
    virtual void SetScreenValue(int game, int value) = 0;

    virtual std::string TieBreakerText() const = 0;
    virtual void SetTieBreakerText(std::string_view text) = 0;
    virtual bool TieBreakerVisible() const = 0;

    // True while the display fills the slots, so the filling is no edit.
    virtual bool DisplayInProgress() const = 0;
    // The champion's caption as the display last showed it in Results or Default.
    virtual std::string DisplayedChampion() const = 0;
};

enum class GradeOutcome { Undecided, Winner, Loser };

int GradeColor(GradeOutcome outcome);

// The grading of one displayed player bracket. Later columns read the text
// colours of earlier ones (carry-forward) and the champion reads the
// semifinal verdicts, so grade column by column, earlier rounds first.
class PickGrading {
public:
    PickGrading(const Pool& pool, const PickBoard& board) : pool_(pool), board_(board) {}

    GradeOutcome GradeRound2Pick(int slot, bool carryForward) const;
    GradeOutcome GradeRound3Pick(int slot, bool carryForward) const;
    GradeOutcome GradeRound4Pick(int slot, bool carryForward) const;
    GradeOutcome GradeRound5Pick(int slot, bool carryForward) const;
    GradeOutcome GradeRound6Pick(int slot, bool carryForward);
    GradeOutcome GradeChampionPick(bool carryForward) const;

    // The slot of round 2-7 by its column's routine.
    GradeOutcome Grade(int round, int slot, bool carryForward);

    // Left by the round-6 grading for the champion's: did this player's
    // finalist from the upper (game 61) or lower (game 62) semifinal win?
    bool UpperFinalistCorrect = false;
    bool LowerFinalistCorrect = false;

private:
    GradeOutcome GradeRegionPick(int round, int slot, bool carryForward) const;
    int Result(int game) const;
    bool IsRed(int round, int slot) const { return board_.TextColor(round, slot) == kGradeRed; }

    const Pool& pool_;
    const PickBoard& board_;
};

}  // namespace zb
