// The font and colour dialogs of the report options on Qt's own dialogs.
#pragma once

#include "reports/options/FontColorChoice.h"
#include "model/Messages.h"

class QWidget;

namespace zb {

class QtFontColorChooser : public FontColorChooser {
public:
    QtFontColorChooser(QWidget* parent, Messages& messages) : parent_(parent), msg_(messages) {}
    ChooserOutcome ChooseColor(std::int32_t& color, Failure& failure) override;
    ChooserOutcome ChooseFont(FontChoice& font, Failure& failure) override;

private:
    QWidget* parent_;
    Messages& msg_;
};

}  // namespace zb
