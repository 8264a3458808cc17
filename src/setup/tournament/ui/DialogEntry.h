// What the tournament dialogs share: their buttons, and the hourglass for the
// work (the default pointer again afterwards, whatever happens).
#pragma once

#include <QPushButton>
#include <exception>
#include <string>
#include <utility>

#include "model/Errors.h"
#include "shell/Messages.h"

namespace zb {

class HourglassScope {
public:
    explicit HourglassScope(Messages& messages) : messages_(messages) { messages_.SetMousePointer(kPointerHourglass); }
    ~HourglassScope() { messages_.SetMousePointer(kPointerDefault); }
    HourglassScope(const HourglassScope&) = delete;
    HourglassScope& operator=(const HourglassScope&) = delete;

private:
    Messages& messages_;
};

// A button of a dialog's button column, named as tests and help find it.
inline QPushButton* DialogButton(QWidget* dialog, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, dialog);
    b->setObjectName(QLatin1String(name));
    return b;
}

}  // namespace zb
