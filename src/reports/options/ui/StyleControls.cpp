#include "reports/options/ui/StyleControls.h"

#include <QComboBox>

#include "model/ColorTable.h"
#include "platform/StoredText.h"

namespace zb {

QComboBox* MakeColorList(QWidget* parent, const QString& name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    for (const std::string_view color : kColorNames) list->addItem(FromStored(color));
    return list;
}

bool PickCustomColor(FontColorChooser& chooser, Messages& msg, std::int32_t& custom) {
    msg.SetMousePointer(kPointerHourglass);
    std::int32_t color = custom;
    Failure failure;
    const ChooserOutcome outcome = chooser.ChooseColor(color, failure);
    msg.SetMousePointer(kPointerDefault);
    if (outcome == ChooserOutcome::Failed) msg.ShowInfoMessage(ChooserFailureText(failure));
    if (outcome != ChooserOutcome::Confirmed) return false;
    custom = color;
    return true;
}

bool PickWorkingFont(FontColorChooser& chooser, Messages& msg, WorkingFont& working) {
    msg.SetMousePointer(kPointerHourglass);
    FontChoice font{std::string(Trim(working.Name)), static_cast<double>(working.Size), working.Bold, working.Italic};
    Failure failure;
    const ChooserOutcome outcome = chooser.ChooseFont(font, failure);
    msg.SetMousePointer(kPointerDefault);
    if (outcome == ChooserOutcome::Failed) msg.ShowInfoMessage(ChooserFailureText(failure));
    if (outcome != ChooserOutcome::Confirmed) return false;
    working = WorkingFontOf(font);
    return true;
}

}  // namespace zb
