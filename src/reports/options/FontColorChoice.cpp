/*
 * Converts a confirmed font into the working font of the report options and words the message for
 * a failed dialog.
 */
#include "reports/options/FontColorChoice.h"

#include <algorithm>

#include "model/Cp1252.h"
#include "model/Numeric.h"

namespace zb {

WorkingFont WorkingFontOf(const FontChoice& choice) {
    WorkingFont f;
    f.Name = choice.Name.substr(0, StoredCutAt(choice.Name, 50));
    // Rounds before limiting, so 0.4 becomes 0 and then 1.
    f.Size = static_cast<std::int16_t>(std::clamp(WholeNumber(choice.Size), 1.0, 127.0));
    f.Bold = choice.Bold;
    f.Italic = choice.Italic;
    return f;
}

MessageText ChooserFailureText(const Failure& failure) {
    return FailureText("An error has been encountered with the font/color dialog.", failure);
}

}  // namespace zb
