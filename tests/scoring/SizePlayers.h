// Sizes every column of a pool's player table by hand (the table's own
// resizing belongs to the pool model): count players named "Player 1" ...,
// with no picks and nothing scored. Shared by the tests and the benchmarks.
#pragma once

#include <string>

#include "model/Bracket.h"
#include "model/Pool.h"

namespace zbtest {

inline void SizePlayers(zb::Pool& pool, int count) {
    auto& t = pool.Players;
    t.PlayerCount = static_cast<std::int16_t>(count);
    const auto n = static_cast<std::size_t>(count) + 1;
    zb::PickRow none{};
    for (int g = 1; g <= 63; ++g) none[static_cast<std::size_t>(g)] = static_cast<std::int16_t>(zb::NoPickValue(g));
    t.PlayerSeedPoints.assign(n, 0);
    t.PlayerUnderdogPoints.assign(n, 0);
    t.PlayerStandardPoints.assign(n, 0);
    t.PlayerTotalPoints.assign(n, 0);
    t.PlayerPossibleStandardPoints.assign(n, 0);
    t.PlayerPossibleSeedPoints.assign(n, 0);
    t.PlayerPossibleUnderdogPoints.assign(n, 0);
    t.PlayerPossiblePoints.assign(n, 0);
    t.PlayerCorrect.assign(n, {});
    t.PlayerPickPercentage.assign(n, 0);
    t.PlayerIds.assign(n, {});
    for (std::size_t p = 1; p < n; ++p) t.PlayerIds[p] = "Player " + std::to_string(p);
    t.PlayerRouteMailFlags.assign(n, {});
    t.PlayerInfo1Values.assign(n, {});
    t.PlayerInfo2Values.assign(n, {});
    t.PlayerInfo3Values.assign(n, {});
    t.PlayerInfo4Flags.assign(n, {});
    t.PlayerInfo5Flags.assign(n, {});
    t.PlayerPicks.assign(n, none);
    t.PlayerTieBreakers.assign(n, 0);
    t.PlayerStandardAdjust.assign(n, 0);
    t.PlayerSeedAdjust.assign(n, 0);
    t.PlayerUnderdogAdjust.assign(n, 0);
    t.PlayerCarriedStandardPoints.assign(n, 0);
    t.PlayerCarriedSeedPoints.assign(n, 0);
    t.PlayerCarriedUnderdogPoints.assign(n, 0);
    t.PlayerCarriedCorrect.assign(n, {});
}

}  // namespace zbtest
