// Pick rows for report and scoring tests: a whole bracket of upper teams and
// a champion picked through the final, its semifinal and its regional final.
#pragma once

#include "model/Bracket.h"
#include "model/PlayerTable.h"

namespace zbtest {

// Every game picked for the upper team: in round a the lines that are
// multiples of 2^a win; the semifinals and the final go to side 0.
inline void PickAllUpper(zb::PickRow& row) {
    for (int g = 1; g <= 63; ++g) {
        const int a = zb::RoundOfGame(g);
        const int first = zb::FirstGameOfRound(a);
        row[static_cast<std::size_t>(g)] =
            static_cast<std::int16_t>(a <= 4 ? ((g - first) % (8 >> (a - 1))) << a : 0);
    }
}

// Line `line` of region `region` (1-4) picked to win its regional final, its
// semifinal and the final.
inline void PickChampion(zb::PickRow& row, int region, int line) {
    row[static_cast<std::size_t>(56 + region)] = static_cast<std::int16_t>(line);
    row[region <= 2 ? 61 : 62] = static_cast<std::int16_t>((region - 1) % 2);
    row[63] = static_cast<std::int16_t>(region <= 2 ? 0 : 1);
}

}  // namespace zbtest
