// The scoring controls' services in the running program: the shell's help
// and messages, and the main window's sound routine.
#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "setup/options/ScoringRules.h"
#include "shell/ShellServices.h"

namespace zb {

class ShellScoringServices : public ScoringServices {
public:
    ShellScoringServices(Messages& messages, ShellServices& shell, std::function<void(std::string_view)> playSound)
        : msg_(messages), shell_(shell), playSound_(std::move(playSound)) {}

    void PlaySound(std::string_view name) override;
    void WarnUnderdogScoring() override;
    void ShowScoringExamplesHelp() override;
    void ShowHelp(HelpCommand command) override { shell_.ShowHelp(command); }

private:
    Messages& msg_;
    ShellServices& shell_;
    std::function<void(std::string_view)> playSound_;
};

}  // namespace zb
