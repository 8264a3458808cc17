/*
 * Connects the scoring rules to the shell by forwarding each request, with a beep when no sound
 * player is set.
 */
#include "setup/options/ShellScoringServices.h"

#include "shell/ScoringExamples.h"

namespace zb {

void ShellScoringServices::PlaySound(std::string_view name) {
    if (playSound_) playSound_(name);
    else msg_.Port().Beep();
}

// The zb:: prefix is needed because the member's own name hides the free function.
void ShellScoringServices::WarnUnderdogScoring() { zb::WarnUnderdogScoring(msg_, shell_); }

void ShellScoringServices::ShowScoringExamplesHelp() { zb::ShowScoringExamplesHelp(shell_); }

}  // namespace zb
