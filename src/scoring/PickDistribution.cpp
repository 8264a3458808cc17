/*
 * Counts how many players picked each team to win in each round, then ranks the teams by name or
 * by one round's counts. Sorting only reads the finished table and returns team numbers, so the
 * caller looks names and counts up by them.
 */
#include "scoring/PickDistribution.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <string>

#include "model/Bracket.h"
#include "model/Cp1252.h"
#include "model/Text.h"

namespace zb {

void CalculatePickDistribution(const Pool& pool, PickDistribution& d) {
    d = PickDistribution{};
    for (std::size_t t = 1; t <= 64; ++t) d.DistributionTeamNames[t] = pool.Pairings.TeamName[t - 1];

    const PlayerTable& players = pool.Players;
    // Row 0 belongs to no player, so a table of 101 rows serves at most 100.
    const int count = std::clamp<int>(players.PlayerCount, 0, static_cast<int>(players.PlayerPicks.size()) - 1);
    for (int p = 1; p <= count; ++p) {
        const std::int16_t* row = players.PlayerPicks[static_cast<std::size_t>(p)].data();
        for (int g = 1; g <= kGames; ++g) {
            int team = kUndecided;
            if (g < 63) {
                team = WinnerTeamIndex(row, g, 0);
            } else if (const int side = row[63]; side == 0 || side == 1) {
                // The final counts the team its semifinal side names, and
                // nobody when that semifinal has no pick.
                team = WinnerTeamIndex(row, 61 + side, 0);
            }
            if (team >= 0 && team < kUndecided)
                ++d.RoundPickCounts[static_cast<std::size_t>(RoundOfGame(g))][static_cast<std::size_t>(team + 1)];
        }
    }
}

std::array<int, 64> SortTournamentSummary(const PickDistribution& d, int code) {
    std::array<int, 64> order{};
    std::iota(order.begin(), order.end(), 1);
    // Any other code leaves the teams in number order.
    if (code < 1 || code > 14) return order;

    // Names upper-cased letter by letter, as every list of names sorts.
    std::array<std::u32string, 65> names;
    for (std::size_t t = 1; t <= 64; ++t) {
        // Built once per team, so the comparisons need no conversion.
        names[t] = StoredUpperKey(d.DistributionTeamNames[t].View());
    }
    auto name = [&names](int t) -> const std::u32string& { return names[static_cast<std::size_t>(t)]; };
    if (code <= 2) {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            // Descending swaps the operands instead of reversing the result, so equal names stay
            // in team order.
            return code == 1 ? name(a) < name(b) : name(b) < name(a);
        });
        return order;
    }
    // Codes 3 and 4 select round 1, 13 and 14 round 6; the odd one of each pair sorts ascending.
    const auto& counts = d.RoundPickCounts[static_cast<std::size_t>((code - 1) / 2)];
    const bool ascending = code % 2 == 1;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const std::int32_t ca = counts[static_cast<std::size_t>(a)], cb = counts[static_cast<std::size_t>(b)];
        if (ca != cb) return ascending ? ca < cb : ca > cb;
        // Equal counts run by ascending name in both directions.
        return name(a) < name(b);
    });
    return order;
}

}  // namespace zb
