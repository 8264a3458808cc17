#include "model/EventEntry.h"

#include <exception>

#include "model/Errors.h"

namespace zb {

bool RunEntry(Messages& messages, const std::function<void()>& work) noexcept {
    return RunEntry(messages, kUnexpectedFailureText, work);
}

bool RunEntry(Messages& messages, std::string_view caption, const std::function<void()>& work) noexcept {
    Failure failure;
    {
        PointerGuard pointer(messages);
        try {
            work();
            return true;
        } catch (const std::exception& e) {
            failure = FailureOf(e);
        } catch (...) {
            failure = {static_cast<int>(ErrorNumber::Internal), DescribeError(ErrorNumber::Internal)};
        }
    }
    // Shown with the pointer back, so the box is not read under an hourglass.
    try {
        messages.ShowErrorMessage(FailureText(std::string(caption), failure));
    } catch (...) {
        // Nothing more can be told: the window goes on.
    }
    return false;
}

}  // namespace zb
