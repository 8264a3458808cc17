// The running program over the pool after round 1 with Alice and Bob.
#pragma once

#include "RoundOnePool.h"
#include "support/RunningProgram.h"

namespace zbtest {

struct RoundOneProgram : RunningProgram {
    RoundOneProgram() {
        program.session.settings.PrefStandingsCalculationStatus = "N";
        PlayRoundOneWithTwoPlayers(pool, program.messages);
    }
};

}  // namespace zbtest
