// Text boxes of the setup dialogs select their whole text when they get the
// focus; an event filter passes its events here.
#pragma once

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

#include "platform/QtMessagePort.h"

namespace zb {

// After the focus has settled, so a mouse click does not undo the selection.
inline void SelectTextOnFocus(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusIn) return;
    if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, [box] { SelectAllText(box); });
}

}  // namespace zb
