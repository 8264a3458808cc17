// The font and colour dialogs as the report options use them: what they are
// given and return, and how a confirmed font becomes an element's working font.
#pragma once

#include <cstdint>
#include <string>

#include "model/Errors.h"
#include "reports/options/ReportsTab.h"

namespace zb {

enum class ChooserOutcome { Confirmed, Cancelled, Failed };

struct FontChoice {
    std::string Name;
    double Size = 0;  // points, as the dialog reports it
    bool Bold = false;
    bool Italic = false;
};

// Implemented by the window's dialogs and by the tests' fake.
class FontColorChooser {
public:
    virtual ~FontColorChooser() = default;
    // `color` (red in the lowest byte) is the start value and, when confirmed, the choice.
    virtual ChooserOutcome ChooseColor(std::int32_t& color, Failure& failure) = 0;
    // Sizes 1-127 only, no effects; `font` is the start value and, when confirmed, the choice.
    virtual ChooserOutcome ChooseFont(FontChoice& font, Failure& failure) = 0;
};

// A confirmed font as the working font: the name cut to 50 characters, the
// size rounded to a whole point (a half to the even neighbour) within 1-127.
WorkingFont WorkingFontOf(const FontChoice& choice);

// The message of a dialog that failed other than by a cancel.
MessageText ChooserFailureText(const Failure& failure);

}  // namespace zb
