// What the tournament dialogs share: their buttons.
#pragma once

#include <QPushButton>
#include <exception>
#include <string>
#include <utility>

#include "model/Errors.h"
#include "model/EventEntry.h"

namespace zb {

// A button of a dialog's button column, named as tests and help find it.
inline QPushButton* DialogButton(QWidget* dialog, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, dialog);
    b->setObjectName(QLatin1String(name));
    return b;
}

}  // namespace zb
