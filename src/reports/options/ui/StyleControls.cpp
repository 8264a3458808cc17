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

bool PickCustomColor(FontColorChooser& chooser, Messages& msg, std::int32_t& custom) {
    std::int32_t color = custom;
    Failure failure;
    const ChooserOutcome outcome = [&] {
        BusyPointer busy(msg);
        return chooser.ChooseColor(color, failure);
    }();
    if (outcome == ChooserOutcome::Failed) msg.ShowInfoMessage(ChooserFailureText(failure));
    if (outcome != ChooserOutcome::Confirmed) return false;
    custom = color;
    return true;
}

bool PickWorkingFont(FontColorChooser& chooser, Messages& msg, WorkingFont& working) {
    FontChoice font{std::string(Trim(working.Name)), static_cast<double>(working.Size), working.Bold, working.Italic};
    Failure failure;
    const ChooserOutcome outcome = [&] {
        BusyPointer busy(msg);
        return chooser.ChooseFont(font, failure);
    }();
    if (outcome == ChooserOutcome::Failed) msg.ShowInfoMessage(ChooserFailureText(failure));
    if (outcome != ChooserOutcome::Confirmed) return false;
    working = WorkingFontOf(font);
    return true;
}

}  // namespace zb
