// The scoring-examples help and the question that offers it when Underdog
// scoring is ticked.
#pragma once

#include "model/Messages.h"
#include "shell/ShellServices.h"

namespace zb {

inline constexpr int kScoringExamplesTopic = 36;
inline constexpr std::string_view kUnderdogScoringTitle = "Underdog Scoring";
inline constexpr std::string_view kUnderdogScoringQuestion =
    "You have selected the Underdog Scoring option.  Before proceeding to use this option it is **HIGHLY** "
    "recommended that you review the scoring examples to ensure you fully understand how this type of scoring "
    "works.  Specifically, you need to know how the program determines what an 'underdog' pick is and when it "
    "qualifies for the underdog points.\n\nWould you like to review the scoring examples?";

void ShowScoringExamplesHelp(ShellServices& shell);

// Asks whether to review the scoring examples; Yes opens them. The answer is
// left in MsgBoxAnswer.
void WarnUnderdogScoring(Messages& messages, ShellServices& shell);

}  // namespace zb
