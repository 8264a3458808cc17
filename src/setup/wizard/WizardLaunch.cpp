/*
 * Works out the skipped rounds for the wizard and, for a mini pool, whether one may be made now.
 * Setup mode derives the rounds from the pool size and returns at once; mini pool mode derives
 * them from the completed rounds and may add a refusal text.
 */
#include "setup/wizard/WizardLaunch.h"

#include <cmath>

#include "model/FieldSize.h"
#include "scoring/TournamentStatus.h"
#include "setup/SetupRows.h"
#include "setup/wizard/MiniPoolSettings.h"

namespace zb {

WizardLaunch PrepareWizardLaunch(Pool& pool, bool miniPool, bool repick) {
    WizardLaunch launch;
    if (!miniPool) {
        launch.Skipped = ClampSkipped(SkippedRounds(pool.Setup.PoolSize));
        return launch;
    }
    const std::string kind = MiniPoolKindName(repick);
    GetTournamentStatus(pool);
    const double done = pool.RoundsCompleted;
    const double whole = std::floor(done);
    // With 1.5 rounds done, whole is 1 and RoundName[1], the second round, is named.
    if (done < 5 && done != whole) {
        // Round whole + 1 is being played (round 1 also before any result).
        launch.Refusal = "A " + kind + " Pool is only available after the completion of a full round.\n\nCurrently, " +
                         pool.Setup.RoundName[static_cast<std::size_t>(whole)].RTrimmed() + " is in-progress.";
    } else if (done == 0) {
        launch.Refusal = "A " + kind + " Pool is only available after the completion of a full round.\n\nCurrently, " +
                         pool.Setup.RoundName[0].RTrimmed() + " is in-progress.";
    } else if (done >= 6) {
        launch.Refusal = "A " + kind +
                         " Pool is no longer available because a tournament champion has already been selected.";
    } else if (done == whole && pool.Setup.PoolSize < (128 >> static_cast<int>(whole))) {
        // The rounds complete are rounds the field skipped: its own round is still to come.
        launch.Refusal = "You can create another " + kind + " Pool after the completion of the next round.";
    }
    // Skipped is set even when there is a refusal.
    launch.Skipped = ClampSkipped(static_cast<int>(whole));
    return launch;
}

}  // namespace zb
