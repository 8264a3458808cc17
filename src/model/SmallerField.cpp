/*
 * Cuts a tournament record down to a smaller field and can then pair the remaining teams afresh.
 * MoveSurvivorsForFieldSize goes first: it uses the results to bring each block's winner to the
 * block's top line and blanks the others. PlaceSeededTeams then works on those top lines alone,
 * ordered by RankTeamsBySeed. Both move teams through CopyTeamToLine and leave the results as they
 * are.
 */
#include "model/SmallerField.h"

#include <algorithm>
#include <cstddef>

#include "model/Bracket.h"
#include "model/FieldSize.h"

namespace zb {

namespace {

bool IsLine(int line) { return line >= 0 && line <= 63; }

void EmptyLine(PairingsRecord& r, std::size_t i) {
    r.TeamName[i] = "";
    r.TeamShortName[i] = "";
    r.TeamWins[i] = "";
    r.TeamLosses[i] = "";
    r.TeamTies[i] = "";
    r.TeamSeed[i] = 0;
}

// Team index of the region champion that semifinal 61 or 62 sends to the
// final, or -1 while either game is undecided.
int Finalist(const PairingsRecord& r, int semifinal) {
    // The semifinal's result is a side, 0 or 1, not a team. The side leads to a region, and the
    // result of that region's final gives the line of its champion.
    const int side = r.Result[static_cast<std::size_t>(semifinal - 1)];
    if (side != 0 && side != 1) return -1;
    const int region = RegionOfSemifinalSide(semifinal, side);
    const int regionalFinal = RegionalFinal(region);
    const int v = r.Result[static_cast<std::size_t>(regionalFinal - 1)];
    if (!IsValidPickValue(regionalFinal, v)) return -1;
    return TeamOfRegionLine(region, v);
}

}  // namespace

void CopyTeamToLine(PairingsRecord& live, int targetLine, int sourceLine, const PairingsRecord& saved) {
    // Checked while still signed: a line of -1 cast to size_t would index far outside the arrays.
    if (!IsLine(targetLine) || !IsLine(sourceLine)) return;
    const auto t = static_cast<std::size_t>(targetLine), s = static_cast<std::size_t>(sourceLine);
    live.TeamName[t] = saved.TeamName[s];
    live.TeamShortName[t] = saved.TeamShortName[s];
    live.TeamWins[t] = saved.TeamWins[s];
    live.TeamLosses[t] = saved.TeamLosses[s];
    live.TeamTies[t] = saved.TeamTies[s];
    live.TeamSeed[t] = saved.TeamSeed[s];
}

void MoveSurvivorsForFieldSize(PairingsRecord& pairings, int size) {
    const int skipped = SkippedRounds(size);
    // Must come before the division, which a size of 0 would break.
    if (skipped < 1) return;
    const int block = 64 / size;
    if (skipped <= 4) {
        // The round just completed is the last one the new field skips.
        const int round = skipped;
        const int perRegion = GamesPerRegion(round);
        int game = FirstGameOfRound(round);
        for (int region = 1; region <= 4; ++region) {
            for (int m = 0; m < perRegion; ++m, ++game) {
                const int top = m * block;
                const int v = pairings.Result[static_cast<std::size_t>(game - 1)];
                // Sources are never top lines, so reading the live record is safe.
                if (v > top && v < top + block) CopyTeamToLine(pairings, TeamOfRegionLine(region, top), TeamOfRegionLine(region, v), pairings);
            }
        }
    } else {
        const int upper = Finalist(pairings, 61), lower = Finalist(pairings, 62);
        if (upper > 0) CopyTeamToLine(pairings, 0, upper, pairings);
        if (lower > 32) CopyTeamToLine(pairings, 32, lower, pairings);
    }
    // Runs last, since the lines blanked here are the sources of the copies above.
    for (std::size_t i = 0; i < 64; ++i) {
        if (i % static_cast<std::size_t>(block) != 0) EmptyLine(pairings, i);
    }
}

std::vector<int> RankTeamsBySeed(const PairingsRecord& pairings, int size) {
    if (SkippedRounds(size) < 1) return {};
    const int step = 64 / size;
    std::vector<int> ranked;
    for (int half = 0; half < 64; half += 32) {
        std::vector<int> candidates;
        for (int i = half; i < half + 32; i += step) {
            const int seed = pairings.TeamSeed[static_cast<std::size_t>(i)];
            // An unseeded (0) or foreign seed gives no order to pair by.
            if (seed < 1 || seed > 99) return {};
            candidates.push_back(i);
        }
        std::stable_sort(candidates.begin(), candidates.end(), [&pairings](int a, int b) {
            return pairings.TeamSeed[static_cast<std::size_t>(a)] < pairings.TeamSeed[static_cast<std::size_t>(b)];
        });
        ranked.insert(ranked.end(), candidates.begin(), candidates.end());
    }
    return ranked;
}

void PlaceSeededTeams(PairingsRecord& pairings, int size) {
    if (size == 2) return;  // two finalists: nothing to pair
    const std::vector<int> ranked = RankTeamsBySeed(pairings, size);
    if (ranked.empty()) return;
    // Targets are also sources here, so the copies read from a snapshot; otherwise a team could be
    // overwritten before it was moved.
    const PairingsRecord saved = pairings;
    const int step = 64 / size;
    const int perHalf = size / 2;
    for (int h = 0; h < 2; ++h) {
        const int half = 32 * h;
        const int firstRank = perHalf * h;  // 0-based rank of the half's best team
        for (int i = 0; i < perHalf / 2; ++i) {
            const int best = ranked[static_cast<std::size_t>(firstRank + i)];
            const int worst = ranked[static_cast<std::size_t>(firstRank + perHalf - 1 - i)];
            CopyTeamToLine(pairings, half + 2 * i * step, best, saved);
            CopyTeamToLine(pairings, half + (2 * i + 1) * step, worst, saved);
        }
    }
}

}  // namespace zb
