// What the tournament dialogs share: their buttons, and what every button
// and event runs inside: the pointer put back afterwards, whatever happens,
// and a failure shown instead of thrown into the event loop.
#pragma once

#include <QPushButton>
#include <exception>
#include <string>
#include <utility>

#include "model/Errors.h"
#include "shell/EventEntry.h"

namespace zb {

// A button of a dialog's button column, named as tests and help find it.
inline QPushButton* DialogButton(QWidget* dialog, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, dialog);
    b->setObjectName(QLatin1String(name));
    return b;
}

template <class F>
void RunDialogStep(Messages& messages, const char* sentence, F&& step) {
    PointerGuard pointer(messages);
    try {
        std::forward<F>(step)();
    } catch (const std::exception& e) {
        messages.ShowInfoMessage(FailureText(sentence, FailureOf(e)));
    }
}

}  // namespace zb
