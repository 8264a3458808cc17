/*
 * Builds the named-colour list and runs the font and colour dialogs for the options pages. Both
 * Pick functions hand ChooseFontOrColor a local copy and write the caller's value only after a
 * confirmed choice, so a cancel or a failure leaves the working style as it was.
 */
#include "reports/options/ui/StyleControls.h"

#include <QComboBox>

#include "model/ColorTable.h"
#include "platform/StoredText.h"
#include "model/EventEntry.h"

namespace zb {

QComboBox* MakeColorList(QWidget* parent, const QString& name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    for (const std::string_view color : kColorNames) list->addItem(FromStored(color));
    return list;
}

bool ChooseFontOrColor(FontColorChooser& chooser, Messages& msg, FontChoice* font, std::int32_t* color) {
    Failure failure;
    ChooserOutcome outcome = ChooserOutcome::Confirmed;
    {
        // The inner block ends the busy pointer before a failure message can appear.
        BusyPointer busy(msg);
        if (font) outcome = chooser.ChooseFont(*font, failure);
        // Starting from Confirmed lets a call without a font reach the colour dialog, while a
        // cancelled or failed font dialog skips it.
        if (color && outcome == ChooserOutcome::Confirmed) outcome = chooser.ChooseColor(*color, failure);
    }
    // A cancel is no failure: it says nothing.
    if (outcome == ChooserOutcome::Failed) msg.ShowInfoMessage(ChooserFailureText(failure));
    return outcome == ChooserOutcome::Confirmed;
}

bool PickCustomColor(FontColorChooser& chooser, Messages& msg, std::int32_t& custom) {
    std::int32_t color = custom;
    if (!ChooseFontOrColor(chooser, msg, nullptr, &color)) return false;
    custom = color;
    return true;
}

bool PickWorkingFont(FontColorChooser& chooser, Messages& msg, WorkingFont& working) {
    FontChoice font{std::string(Trim(working.Name)), static_cast<double>(working.Size), working.Bold, working.Italic};
    if (!ChooseFontOrColor(chooser, msg, &font, nullptr)) return false;
    working = WorkingFontOf(font);
    return true;
}

}  // namespace zb
