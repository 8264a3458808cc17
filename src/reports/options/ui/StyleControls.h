// The colour list, custom-colour button and font button the report options
// pages share: each element keeps its working custom colour and font beside
// its controls until Ok.
#pragma once

#include <QString>
#include <cstdint>

#include "reports/options/FontColorChoice.h"
#include "model/Messages.h"

class QComboBox;
class QToolButton;
class QWidget;

namespace zb {

// A list of the named colours, the default and "Custom".
QComboBox* MakeColorList(QWidget* parent, const QString& name);

// Shows the font dialog (with `font`), the colour dialog (with `color`), or
// both in that order; true when the user confirmed. A dialog that failed
// other than by a cancel shows its message.
bool ChooseFontOrColor(FontColorChooser& chooser, Messages& msg, FontChoice* font, std::int32_t* color);

// Runs the colour dialog from `custom`; on a confirmed choice stores it and
// returns true. A failed dialog shows its message.
bool PickCustomColor(FontColorChooser& chooser, Messages& msg, std::int32_t& custom);

// Runs the font dialog from `font`; on a confirmed choice stores it (as a
// working font) and returns true.
bool PickWorkingFont(FontColorChooser& chooser, Messages& msg, WorkingFont& font);

}  // namespace zb
