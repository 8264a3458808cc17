// A pool after round 1 for the walk-throughs and the mini pool tests: 64
// named teams seeded 1-16 down each region, every upper line winning its
// round-1 game; Alice picked every winner, Bob only those of regions 3 and 4.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "model/PlayerTable.h"
#include "model/Pool.h"
#include "model/Messages.h"

namespace zbtest {

inline void PlayRoundOneWithTwoPlayers(zb::Pool& pool, zb::Messages& messages) {
    for (std::size_t i = 0; i < 64; ++i) {
        pool.Pairings.TeamName[i] = "Team " + std::to_string(i);
        pool.Pairings.TeamSeed[i] = static_cast<std::int16_t>(i % 16 + 1);
    }
    const auto upperLine = [](int g) { return static_cast<std::int16_t>(2 * ((g - 1) % 8)); };
    for (int g = 1; g <= 32; ++g) pool.Pairings.Result[static_cast<std::size_t>(g - 1)] = upperLine(g);
    for (const std::string id : {"Alice", "Bob"}) {
        ASSERT_TRUE(zb::AddPlayerEntry(pool.Players, messages));
        const auto p = static_cast<std::size_t>(pool.Players.PlayerCount);
        pool.Players.PlayerIds[p] = id;
        pool.Players.PlayerInfo1Values[p] = id + "@example.org";
        auto& picks = pool.Players.PlayerPicks[p];
        for (int g = 1; g <= 63; ++g) picks[static_cast<std::size_t>(g)] = pool.Setup.DefaultPicks[static_cast<std::size_t>(g - 1)];
        for (int g = 1; g <= 32; ++g) {
            const bool upper = id == "Alice" || g > 16;
            picks[static_cast<std::size_t>(g)] = static_cast<std::int16_t>(upperLine(g) + (upper ? 0 : 1));
        }
    }
}

}  // namespace zbtest
