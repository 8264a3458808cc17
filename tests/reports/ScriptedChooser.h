// The font and colour dialogs of the report options, answered from a script.
#pragma once

#include <cstdint>
#include <vector>

#include "reports/options/FontColorChoice.h"

namespace zbtest {

// Set the outcome, and the colour or font to return, before the code under test asks. Each call
// first records the value it was opened with, then overwrites that value only when Confirmed and
// fills the failure only when Failed. After Cancelled the caller's value is as it was.
struct ScriptedChooser : zb::FontColorChooser {
    zb::ChooserOutcome outcome = zb::ChooserOutcome::Cancelled;
    std::int32_t color = 0;
    zb::FontChoice font;
    std::vector<std::int32_t> colorStarts;
    std::vector<zb::FontChoice> fontStarts;
    zb::ChooserOutcome ChooseColor(std::int32_t& c, zb::Failure& f) override {
        colorStarts.push_back(c);
        if (outcome == zb::ChooserOutcome::Confirmed) c = color;
        if (outcome == zb::ChooserOutcome::Failed) f = {5, "Invalid procedure call"};
        return outcome;
    }
    zb::ChooserOutcome ChooseFont(zb::FontChoice& c, zb::Failure& f) override {
        fontStarts.push_back(c);
        if (outcome == zb::ChooserOutcome::Confirmed) c = font;
        if (outcome == zb::ChooserOutcome::Failed) f = {5, "Invalid procedure call"};
        return outcome;
    }
};

}  // namespace zbtest
