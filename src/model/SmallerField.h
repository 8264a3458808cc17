// A smaller field built from a running tournament (second-chance and repick
// pools): the survivors move onto the top lines of their blocks and, for
// templates that reseed, are re-paired best against worst in each half.
#pragma once

#include <vector>

#include "model/Records.h"

namespace zb {

// Shrinks the field to `size` lines (32, 16, 8, 4 or 2; other sizes are
// ignored): in each block the team that won its way out per the results
// moves to the top line and the rest are blanked. Without a result the top
// line stays as it is.
void MoveSurvivorsForFieldSize(PairingsRecord& pairings, int size);

// Team indexes of the field's top lines ordered by rank: ranks 1 to size / 2
// from the first half (indexes 0-31), the rest from the second, each half by
// seed with the lower index first on equal seeds. Empty when size is no
// field size or a field seed lies outside 1-99.
std::vector<int> RankTeamsBySeed(const PairingsRecord& pairings, int size);

// Re-pairs the field by seed: in each half best against worst. Changes
// nothing when the field cannot be ranked.
void PlaceSeededTeams(PairingsRecord& pairings, int size);

// Copies the six fields of a team from a line of the saved record onto a
// line of the live one; lines outside 0-63 are ignored.
void CopyTeamToLine(PairingsRecord& live, int targetLine, int sourceLine, const PairingsRecord& saved);

}  // namespace zb
