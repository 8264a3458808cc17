#include "model/PairingsStatus.h"

#include <cstddef>

#include "model/Bracket.h"
#include "model/Byes.h"
#include "model/FieldSize.h"
#include "model/Text.h"

namespace zb {

PairingsStatus GetPairingsStatus(const Pool& pool) {
    const int size = pool.Setup.PoolSize;
    // The field's team lines are the top line of every block of 64 / size lines.
    const int step = size > 63 ? 1 : size > 31 ? 2 : size > 15 ? 4 : size > 7 ? 8 : size > 3 ? 16 : 32;
    bool allNamed = true, teamSeen = false, byeSeen = false;
    for (int i = 0; i < 64; i += step) {
        const auto name = Trim(pool.Pairings.TeamName[static_cast<std::size_t>(i)].View());
        if (name.empty()) {
            allNamed = false;
        } else if (IsByeName(name)) {
            byeSeen = true;
        } else {
            teamSeen = true;
        }
    }
    if (allNamed) return PairingsStatus::All;
    if (teamSeen) return PairingsStatus::Some;
    if (byeSeen) return PairingsStatus::NoneButByes;
    return PairingsStatus::None;
}

namespace {

// Whether one pick set (game g at pickAt(g)) holds an entered pick in the
// field's first played round or anything in the round after it.
template <class PickAt>
bool SetHasPicks(const Pool& pool, int firstRound, PickAt pickAt) {
    for (int g = FirstGameOfRound(firstRound); g <= LastGameOfRound(firstRound); ++g) {
        const int v = pickAt(g);
        if (firstRound <= 4) {
            // A bye winner is set automatically and is no entered pick.
            if (ClassifyPickValue(pool, v, RegionOfGame(g)) == PickClass::Pick) return true;
        } else if (v != kNoPickLate) {
            return true;
        }
    }
    if (firstRound > 4) return false;
    for (int g = FirstGameOfRound(firstRound + 1); g <= LastGameOfRound(firstRound + 1); ++g) {
        if (pickAt(g) != NoPickValue(g)) return true;
    }
    return false;
}

}  // namespace

bool PicksOrResultsEntered(const Pool& pool) {
    const int skipped = SkippedRounds(pool.Setup.PoolSize);
    if (skipped < 0) return false;
    const int firstRound = skipped + 1;
    const auto at = [](const auto& row) { return [&row](int g) { return static_cast<int>(row[static_cast<std::size_t>(g - 1)]); }; };
    if (SetHasPicks(pool, firstRound, at(pool.Pairings.Result))) return true;
    if (SetHasPicks(pool, firstRound, at(pool.Setup.DefaultPicks))) return true;
    const auto& picks = pool.Players.PlayerPicks;
    for (int p = 1; p <= pool.Players.PlayerCount && static_cast<std::size_t>(p) < picks.size(); ++p) {
        const auto& row = picks[static_cast<std::size_t>(p)];
        if (SetHasPicks(pool, firstRound, [&row](int g) { return static_cast<int>(row[static_cast<std::size_t>(g)]); })) return true;
    }
    return false;
}

}  // namespace zb
