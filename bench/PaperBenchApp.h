// What the paper benchmarks share: a Qt application on the offscreen
// platform for text measurement, and a message port that shows nothing.
#pragma once

#include <QGuiApplication>
#include <cstdlib>

#include "shell/Messages.h"

namespace zbbench {

inline QGuiApplication& App() {
    static int argc = 1;
    static char name[] = "paper_bench";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(argc, argv);
    return app;
}

class SilentPort : public zb::MessagePort {
public:
    void ShowBox(zb::MessageIcon, std::string_view, std::string_view) override {}
    int Ask(zb::MessageIcon, std::string_view, std::string_view, bool) override { return zb::kAnswerNo; }
    void Beep() override {}
    void SetPointer(int) override {}
    int Pointer() const override { return 0; }
    void SetStatusPanel(int, std::string_view) override {}
};

}  // namespace zbbench
