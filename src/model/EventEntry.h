// The boundary between the event loop and the program's work. Every entry
// from Qt (a menu item, a tool-bar key, a tree click, a dialog button, a
// timer) runs its work through RunEntry: what the work throws stops there and
// is shown in the failure shape, and the mouse pointer is put back as it was
// before, whichever way the work ended.
#pragma once

#include <functional>
#include <string_view>

#include "model/Messages.h"

namespace zb {

// Puts back, when it goes out of scope, the pointer shown when it was made.
class PointerGuard {
public:
    explicit PointerGuard(Messages& messages) : messages_(messages), saved_(messages.MousePointer()) {}
    ~PointerGuard() {
        if (messages_.MousePointer() != saved_) messages_.SetMousePointer(saved_);
    }
    PointerGuard(const PointerGuard&) = delete;
    PointerGuard& operator=(const PointerGuard&) = delete;

protected:
    // The pointer to show while the scope lives.
    void Show(int pointer) {
        if (messages_.MousePointer() != pointer) messages_.SetMousePointer(pointer);
    }

private:
    Messages& messages_;
    int saved_;
};

// The hourglass while it lives (long work), then the pointer from before.
class BusyPointer : public PointerGuard {
public:
    explicit BusyPointer(Messages& messages, int pointer = kPointerHourglass) : PointerGuard(messages) {
        Show(pointer);
    }
};

// The normal pointer while it lives (a message, dialog or chooser is up), then
// the pointer from before.
class NormalPointer : public PointerGuard {
public:
    explicit NormalPointer(Messages& messages) : PointerGuard(messages) { Show(kPointerDefault); }
};

inline constexpr std::string_view kUnexpectedFailureText = "An unexpected error has occurred.";

// Runs the work; false when it threw, after the failure was shown.
bool RunEntry(Messages& messages, const std::function<void()>& work) noexcept;

// The same, with a window's own caption above the failure in place of the
// common one.
bool RunEntry(Messages& messages, std::string_view caption, const std::function<void()>& work) noexcept;

}  // namespace zb
