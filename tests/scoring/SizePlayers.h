// A player table of `count` players named "Player 1" ..., with no picks and
// nothing scored. Shared by the tests and the benchmarks.
#pragma once

#include <string>

#include "model/Bracket.h"
#include "model/PlayerTable.h"
#include "model/Pool.h"

namespace zbtest {

inline void SizePlayers(zb::Pool& pool, int count) {
    auto& t = pool.Players;
    t.PlayerCount = static_cast<std::int16_t>(count);
    zb::ClearPlayerArrays(t);
    zb::PickRow none{};
    for (int g = 1; g <= 63; ++g) none[static_cast<std::size_t>(g)] = static_cast<std::int16_t>(zb::NoPickValue(g));
    for (std::size_t p = 1; p < t.Length(); ++p) {
        t.PlayerIds[p] = "Player " + std::to_string(p);
        t.PlayerPicks[p] = none;
    }
}

}  // namespace zbtest
