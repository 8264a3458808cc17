// The scoring rules as every scorer applies them: what a right pick of each
// round is worth, which rounds pay, where byes are tested, the underdog bonus
// of each game, how totals saturate and what the tie-break keys are. The
// player scorer and the scenario engine both read them from here, so a rule
// changes in one place.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "model/Bracket.h"
#include "model/Records.h"
#include "scoring/GameFacts.h"

namespace zb {

// Totals are 32-bit; adjustments and carried points are too, so a sum can
// exceed the range. It saturates instead of wrapping, and never goes below 0.
inline std::int32_t Clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::int32_t>::max()));
}

// A player's total from his three kinds, each already with its adjustment
// and carried points: every kind floored at 0, the sum saturated.
inline std::int32_t TotalOfKinds(std::int64_t standard, std::int64_t seed, std::int64_t underdog) {
    return Clamp32(std::int64_t{Clamp32(standard)} + Clamp32(seed) + Clamp32(underdog));
}

// The underdog bonus of an upper (0) or lower (1) underdog pick of one game:
// fixed points plus a multiple of the player's own seed difference.
struct UnderdogPay {
    std::array<std::int32_t, 2> Fixed{}, ByDiff{};
};

// Whether right picks of `round` pay and count in a field of `poolSize`: the
// rounds a smaller field skips hold preset results and never score.
bool RoundPays(int round, int poolSize);

struct PointRules {
    explicit PointRules(const SetupRecord& setup);

    // Points by round 1..6.
    std::array<std::int32_t, 7> Standard{}, SeedMul{}, SeedAdd{}, UnderdogByRound{};
    std::array<bool, 7> PaidRound{};  // the field's size lets the round pay
    std::array<bool, 7> ByeRound{};   // a bye result is tested in the round
    std::array<bool, 7> Skipped{};    // a round the field skips: its counts are carried
    bool Underdog = false, ByRound = false, PlayerBasis = false;

    // Every seed method is seed x mul + add for its round; no seed, no points.
    // The one seed rule: the scorer's tables and its pay of single picks, and
    // the scenario engine, all take their seed points from here.
    std::int32_t SeedPoints(int seed, int round) const {
        const auto r = static_cast<std::size_t>(round);
        return (seed != kNoSeed) * (seed * SeedMul[r] + SeedAdd[r]);
    }

    // What an underdog pick of `game` is worth, by side, given the game's
    // upset mark: the bonus is paid only when the game was, or can still be,
    // an upset from that side.
    UnderdogPay UnderdogPayOf(int game, const GameFacts& facts) const;
};

// True when a right pick of a decided game is an underdog pick of the upper
// (or lower) side of a first-round game. A pick without a seed (kNoSeed: an
// unseeded line, the play-in line, no team) is never one.
struct PickUpset {
    int Upper, Lower;
};
inline PickUpset FirstRoundPickUpset(int picked, int upperSeed, int lowerSeed) {
    // Recognised by seed: the upper side first, so equal seeds never upset.
    const int seeded = picked != kNoSeed;
    const int upper = seeded & (picked == upperSeed) & (upperSeed > lowerSeed);
    const int lower = seeded & (picked != upperSeed) & (picked == lowerSeed) & (lowerSeed > upperSeed);
    return {upper, lower};
}
// Later rounds: the underdog must beat the team the player sent in from the
// other side. A final side without a semifinal pick (seed 0) sent nobody.
inline PickUpset LaterRoundPickUpset(int picked, int upperSeed, int lowerSeed) {
    const int valid = (picked != kNoSeed) & (upperSeed != 0) & (lowerSeed != 0);
    return {valid & (lowerSeed < upperSeed) & (picked == upperSeed), valid & (upperSeed < lowerSeed) & (picked == lowerSeed)};
}

// Whether the tie-breakers order equal totals now.
inline bool TieBreakersApply(const SetupRecord& s, double roundsCompleted) {
    return s.TieBreakersOff != 1 && (s.TieBreakTiming != 0 || roundsCompleted == 6);
}

// The final's total points the players guessed at, 0 while unknown.
inline int ActualTieBreakTotal(const Pool& pool) {
    return pool.Pairings.Result[static_cast<std::size_t>(kGames)];
}

// Tie-break codes: 1 the guess of the final's total, 2-7 right picks of
// rounds 6 down to 1 (2 the champion status), 8 the pick percentage.
constexpr int kTieBreakGuess = 1;
constexpr int kTieBreakPickPercentage = 8;
// Round whose right picks code `code` keys on, 0 for any other code.
inline int TieBreakRound(int code) { return code >= 2 && code <= 7 ? 8 - code : 0; }
// Key of a guess: higher for a closer guess, exact for any stored guess.
inline std::int32_t TieBreakGuessKey(int actualTotal, int guess) {
    return actualTotal == 0 ? 0 : 1000 - std::abs(actualTotal - guess);
}

}  // namespace zb
