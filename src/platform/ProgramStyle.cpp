#include "platform/ProgramStyle.h"

#include <QApplication>
#include <QGuiApplication>
#include <QThreadPool>

namespace zb {

QIcon IconCachingStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
    // An option can carry a direction or a state that changes the picture.
    if (option) return QProxyStyle::standardIcon(icon, option, widget);
    const Key key{static_cast<int>(icon), QGuiApplication::isRightToLeft(), QIcon::themeName()};
    auto it = icons_.find(key);
    if (it == icons_.end()) it = icons_.emplace(key, QProxyStyle::standardIcon(icon, nullptr, widget)).first;
    return it->second;
}

void SetUpProgramPainting() {
    if (!dynamic_cast<IconCachingStyle*>(QApplication::style())) QApplication::setStyle(new IconCachingStyle);
    // Qt 6.4's raster engine hands every fill of more than 96 rows (a scroll
    // bar, a frame's side, a tool bar's gradient) to the global thread pool,
    // one task per 64 rows, and waits for them: waking eight threads for a
    // one-pixel line costs more than drawing it, and a scroll bar took over
    // a millisecond. One pooled thread keeps that to a single hand-off; the
    // program runs no work of its own on that pool.
    if (QThreadPool::globalInstance()->maxThreadCount() > 1) QThreadPool::globalInstance()->setMaxThreadCount(1);
}

}  // namespace zb
