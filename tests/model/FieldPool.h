// Small pools for the field-size, bye and pairings-status tests.
#pragma once

#include <cstdint>
#include <string>

#include "model/Bracket.h"
#include "model/RecordCodec.h"

namespace zb::test {

// A pool on a bracket of `size` lines whose results, default picks and
// players' picks are all "not played / no pick".
inline Pool NoPicksPool(int size, int players = 0) {
    Pool p;
    p.Setup.PoolSize = static_cast<std::int16_t>(size);
    p.Setup.ReportPoolSize = static_cast<std::int16_t>(size);
    p.Setup.RealTeamCount = static_cast<std::int16_t>(size);
    p.Players.PlayerCount = static_cast<std::int16_t>(players);
    p.Players.PlayerPicks.assign(static_cast<std::size_t>(players) + 1, PickRow{});
    for (int g = 1; g <= 63; ++g) {
        const auto none = static_cast<std::int16_t>(NoPickValue(g));
        p.Pairings.Result[static_cast<std::size_t>(g - 1)] = none;
        p.Setup.DefaultPicks[static_cast<std::size_t>(g - 1)] = none;
        for (auto& row : p.Players.PlayerPicks) row[static_cast<std::size_t>(g)] = none;
    }
    return p;
}

inline void Name(Pool& p, int teamIndex, const std::string& name) {
    p.Pairings.TeamName[static_cast<std::size_t>(teamIndex)] = name;
}

template <class R>
bool SameBytes(const R& a, const R& b) {
    return EncodeRecord(a) == EncodeRecord(b);
}

}  // namespace zb::test
