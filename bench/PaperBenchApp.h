// What the paper benchmarks share: a Qt application on the offscreen
// platform for text measurement, and a message port that shows nothing.
#pragma once

#include <QGuiApplication>
#include <cstdlib>

#include "SilentPort.h"

namespace zbbench {

inline QGuiApplication& App() {
    static int argc = 1;
    static char name[] = "paper_bench";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(argc, argv);
    return app;
}
}  // namespace zbbench
