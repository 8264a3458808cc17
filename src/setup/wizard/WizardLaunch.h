// What the main window checks before it opens the setup wizard: the rounds
// the wizard's field skips, and for a 2nd Chance or Repick pool whether the
// tournament is at a point where one can be made.
#pragma once

#include <optional>
#include <string>

#include "model/Pool.h"

namespace zb {

// The setup wizard sets up the open pool, or prepares a 2nd Chance or Repick pool from it.
enum class WizardMode { Setup, MiniPool };

struct WizardLaunch {
    int Skipped = 0;                     // rounds of the 64-line bracket the field does not play
    std::optional<std::string> Refusal;  // the information text when the wizard must not open
};

// Decides how the wizard opens. For setting up the pool it counts the rounds
// the field does not play. For a mini pool it counts the finished rounds and
// refuses a mid-round tournament, one whose first played round is not over
// yet, and one that already has a champion. The tournament status is
// recalculated first.
WizardLaunch PrepareWizardLaunch(Pool& pool, bool miniPool, bool repick);

}  // namespace zb
