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

// Pool setup: the rounds a smaller field skips, whatever the tournament's
// state. A mini pool: the rounds complete, refused while a round is in
// progress, before the field's own first round is complete and once the
// champion is known. Refreshes the pool's tournament status.
WizardLaunch PrepareWizardLaunch(Pool& pool, bool miniPool, bool repick);

}  // namespace zb
