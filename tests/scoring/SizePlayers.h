// A player table of `count` players named "Player 1" ..., with no picks and
// nothing scored, and random brackets. Shared by the tests and the benchmarks.
#pragma once

#include <random>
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

// A random bracket: every game won by one of the two teams that reach it.
inline void RandomBracket(std::mt19937& rng, std::int16_t* row, int shift) {
    int winner[64];
    for (int g = 1; g <= 63; ++g) {
        int a, b;
        if (g <= 32) {
            a = 2 * g - 2;
            b = 2 * g - 1;
        } else {
            a = winner[2 * (g - 33) + 1];
            b = winner[2 * (g - 33) + 2];
        }
        winner[g] = (rng() & 1U) ? a : b;
        int v;
        if (g <= 60) v = winner[g] % 16;
        else if (g <= 62) v = winner[g] == a ? 0 : 1;
        else v = winner[g] == a ? 0 : 1;
        row[g - shift] = static_cast<std::int16_t>(v);
    }
}

}  // namespace zbtest
