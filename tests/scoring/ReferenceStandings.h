// The ranking and the configurable sort written literally: a counting pass
// over every points value, a selection with swaps inside each group of equal
// totals, and bubble passes for the configurable order. Quadratic and slow;
// the fast ranking must leave exactly the same rows. Shared by the tests and
// the benchmarks.
#pragma once

#include <algorithm>
#include <array>
#include <cstdlib>

#include "scoring/Champions.h"
#include "scoring/Standings.h"
#include "scoring/StandingsSort.h"
#include "scoring/TournamentStatus.h"

namespace zbref {

// Arrays compare from their first element on, so a later key matters only when the earlier ones
// are equal.
inline std::array<float, 3> Keys(const zb::StandingsRows& r, int row) {
    const auto k = static_cast<std::size_t>(row);
    return {r.StandingsSortKey1[k], r.StandingsSortKey2[k], r.StandingsSortKey3[k]};
}

inline void SetPlace(zb::StandingsRows& r, int row, int place, bool tied) {
    r.StandingsPlaceNumbers[static_cast<std::size_t>(row)] = place;
    r.StandingsPlaceTied[static_cast<std::size_t>(row)] = tied ? 1 : 0;
}

// Exchanges two rows in every field, then numbers both by their row.
inline void SwapStandingsRows(zb::StandingsRows& r, int row, int offset) {
    const auto a = static_cast<std::size_t>(row), b = static_cast<std::size_t>(row + offset);
    // Place fields are exchanged as well, but the calls below overwrite them with the new row
    // numbers.
    r.ForEachField([&](auto& v) { std::swap(v[a], v[b]); });
    SetPlace(r, row, row, false);
    SetPlace(r, row + offset, row + offset, false);
}

// Orders rows first to first + rowsAfter by descending keys. The swaps are not stable, and that is
// part of the expected result: keys 1a, 1b, 2 become 2, 1b, 1a, because the 2 trades places with
// the first row. A stable sort would leave 1a before 1b.
inline void SortTiedGroup(zb::StandingsRows& r, int first, int rowsAfter) {
    const int last = first + rowsAfter;
    bool havePrevious = false;
    std::array<float, 3> previous{};
    int placeStart = first;
    for (int p = first; p <= last; ++p) {
        for (int q = p + 1; q <= last; ++q) {
            if (Keys(r, p) < Keys(r, q)) SwapStandingsRows(r, p, q - p);
        }
        // Row p is settled once the inner loop ends, since later swaps touch only rows after it,
        // so it can be numbered now. A row is first numbered as untied and rewritten when the next
        // one has equal keys. Keys 9, 7, 7, 5 starting at row 4 get places 4, 5 tied, 5 tied and
        // 7.
        if (!havePrevious || Keys(r, p) != previous) {
            SetPlace(r, p, p, false);
            placeStart = p;
        } else {
            SetPlace(r, p - 1, placeStart, true);
            SetPlace(r, p, placeStart, true);
        }
        previous = Keys(r, p);
        havePrevious = true;
    }
}

// A full ("G") standings run into `rows`, scoring through the engine.
inline void CalculateStandings(zb::Pool& pool, const zb::StandingsRequest& request, zb::StandingsRows& rows) {
    // Scoring writes its points into the pool's player table, and everything below reads them from
    // there, so the pool is changed as well as `rows`. The winner seeds are gathered before the
    // upsets are marked and the players scored.
    const int n = zb::UsablePlayerCount(pool.Players);
    rows.Reset(n);
    zb::GameFacts facts;
    zb::GetActualWinnerSeeds(pool, facts);
    zb::MarkResultUpsets(facts);
    zb::RunPoller poller(nullptr, nullptr);
    zb::CalculatePlayerPoints(pool, facts, zb::CountGamesDecided(pool), request, nullptr, poller, 1);  // one thread
    const auto& t = pool.Players;

    // Rows by total points: one pass over the players for every value.
    std::int32_t highest = 0;
    for (int p = 1; p <= n; ++p) highest = std::max(highest, t.PlayerTotalPoints[static_cast<std::size_t>(p)]);
    zb::TeamTally tally;
    int row = 1;
    // Players with equal totals enter in player order. That starting order matters because the
    // swaps in SortTiedGroup depend on it.
    for (std::int32_t v = highest; v >= 0; --v) {
        for (int player = 1; player <= n; ++player) {
            const auto p = static_cast<std::size_t>(player);
            if (t.PlayerTotalPoints[p] != v) continue;
            const auto k = static_cast<std::size_t>(row++);
            rows.StandingsSeedPoints[k] = t.PlayerSeedPoints[p];
            rows.StandingsUnderdogPoints[k] = t.PlayerUnderdogPoints[p];
            rows.StandingsStandardPoints[k] = t.PlayerStandardPoints[p];
            rows.StandingsTotalPoints[k] = t.PlayerTotalPoints[p];
            rows.StandingsPossibleStandardPoints[k] = t.PlayerPossibleStandardPoints[p];
            rows.StandingsPossibleSeedPoints[k] = t.PlayerPossibleSeedPoints[p];
            rows.StandingsPossibleUnderdogPoints[k] = t.PlayerPossibleUnderdogPoints[p];
            rows.StandingsPossiblePoints[k] = t.PlayerPossiblePoints[p];
            rows.StandingsPickPercentages[k] = t.PlayerPickPercentage[p];
            rows.StandingsTieBreakers[k] = t.PlayerTieBreakers[p];
            rows.StandingsCorrect[k] = t.PlayerCorrect[p];
            rows.StandingsChampions[k] = zb::GetPickedChampionName(pool, tally, player);
            rows.StandingsPlayerIndex[k] = player;
        }
    }

    // Tie-break keys from the rows.
    zb::GetTournamentStatus(pool);
    const auto& s = pool.Setup;
    const int actual = pool.Pairings.Result[63];
    for (int r = 1; r <= n; ++r) {
        const auto k = static_cast<std::size_t>(r);
        float keys[3] = {0, 0, 0};
        // When tie-breaking is off, or waits for the sixth round to be completed, the keys stay
        // zero. Every group of equal totals then shares one place.
        if (s.TieBreakersOff != 1 && (s.TieBreakTiming != 0 || pool.RoundsCompleted == 6)) {
            for (std::size_t level = 0; level < 3; ++level) {
                const auto& c = rows.StandingsCorrect[k];
                switch (s.TieBreaker[level]) {
                    // Subtracting the distance from 1000 makes a closer guess the larger key: for
                    // an actual total of 141, a guess of 137 gives 996 and one of 150 gives 991.
                    // With no total entered, everyone gets 0.
                    case 1: keys[level] = actual == 0 ? 0.0f : static_cast<float>(1000 - std::abs(actual - rows.StandingsTieBreakers[k])); break;
                    // Codes 2 to 7 run backwards through the rounds, from the final's count down
                    // to the first round's.
                    case 2: keys[level] = c[6]; break;
                    case 3: keys[level] = c[5]; break;
                    case 4: keys[level] = c[4]; break;
                    case 5: keys[level] = c[3]; break;
                    case 6: keys[level] = c[2]; break;
                    case 7: keys[level] = c[1]; break;
                    case 8: keys[level] = rows.StandingsPickPercentages[k]; break;
                    default: break;
                }
            }
        }
        rows.StandingsSortKey1[k] = keys[0];
        rows.StandingsSortKey2[k] = keys[1];
        rows.StandingsSortKey3[k] = keys[2];
    }

    // Each run of equal totals ordered by the keys, then numbered.
    const auto total = [&](int r) { return rows.StandingsTotalPoints[static_cast<std::size_t>(r)]; };
    int start = 1;
    // The loop stops before row n, so a last row with a total of its own is not numbered here. The
    // check after the loop does that, along with the single-row case.
    while (start < n) {
        int length = 1;
        while (start + length <= n && total(start + length) == total(start)) ++length;
        if (length == 1) SetPlace(rows, start, start, false);
        else SortTiedGroup(rows, start, length - 1);
        // The cap at n ends the loop when a group reaches the last row.
        start = std::min(start + length, n);
    }
    if (n == 1) SetPlace(rows, 1, 1, false);
    else if (n >= 2 && total(n) != total(n - 1)) SetPlace(rows, n, n, false);
}

// The configurable order: one bubble pass over all rows per sort level.
inline void SortStandings(zb::StandingsRows& rows, const zb::PlayerTable& players, const zb::ReportRecord& report) {
    // With no rows the loops below do nothing, so only a single row needs the early return.
    const int n = rows.Count;
    if (n == 1) return;
    for (int key = 1; key <= 3; ++key) {
        // The first level without a code ends the sort, even if a later level has one.
        if (zb::ConfigurableSortCode(report, key) == 0) return;
        for (int i = 2; i <= n; ++i) {
            // Each pass runs from the bottom up and carries a row toward position i - 1 by swaps
            // with its neighbour.
            for (int r = n; r >= i; --r) {
                if (!zb::CompareStandingsRows(rows, players, report, key, r)) continue;
                const auto a = static_cast<std::size_t>(r), b = static_cast<std::size_t>(r - 1);
                // Unlike SwapStandingsRows, this does not renumber: a row keeps its place and tied
                // mark from the ranking when it moves.
                rows.ForEachField([&](auto& v) { std::swap(v[a], v[b]); });
            }
        }
    }
}

}  // namespace zbref
