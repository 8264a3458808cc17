#include "shell/ScoringExamples.h"

namespace zb {

void ShowScoringExamplesHelp(ShellServices& shell) {
    shell.HelpContextId = kScoringExamplesTopic;
    shell.ShowHelp(HelpCommand::Topic);
}

void WarnUnderdogScoring(Messages& messages, ShellServices& shell) {
    if (messages.AskYesNo(kUnderdogScoringQuestion, MessageIcon::Exclamation, kUnderdogScoringTitle) == kAnswerYes) {
        ShowScoringExamplesHelp(shell);
    }
}

}  // namespace zb
