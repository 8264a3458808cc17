// Test tables name the standings kinds and calculations by their letters:
// 'C' current, 'P' projected, 'A' configurable; 'G' every player, 'I' one.
#pragma once

#include <stdexcept>

#include "shell/RunFlags.h"

namespace zbtest {

inline zb::StandingsKind Kind(char letter) {
    switch (letter) {
        case 'C': return zb::StandingsKind::Current;
        case 'P': return zb::StandingsKind::Projected;
        case 'A': return zb::StandingsKind::Configurable;
    }
    throw std::invalid_argument("no standings kind for this letter");
}

inline const char* Letter(zb::StandingsKind kind) {
    return kind == zb::StandingsKind::Current ? "C" : kind == zb::StandingsKind::Projected ? "P" : "A";
}

inline zb::StandingsCalc Calc(char letter) {
    if (letter == 'G') return zb::StandingsCalc::AllPlayers;
    if (letter == 'I') return zb::StandingsCalc::OnePlayer;
    throw std::invalid_argument("no standings calculation for this letter");
}

}  // namespace zbtest
