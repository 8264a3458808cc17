// What a long scoring run tells the window that runs it: the progress form's
// bars, a status line, and a chance to yield to the event loop and learn
// whether the user cancelled. The UI implements it; the logic only calls it.
#pragma once

#include <chrono>
#include <string_view>

namespace zb {

enum class ProgressBar { Points, Sort, TieBreakCalc, TieBreakSort };

class ProgressPort {
public:
    virtual ~ProgressPort() = default;

    // True while the progress form shows the standings bars.
    virtual bool ProgressShown() const = 0;
    virtual void SetProgressRange(ProgressBar bar, int minimum, int maximum) = 0;
    virtual void SetProgressValue(ProgressBar bar, int value) = 0;
    virtual void ShowStatus(std::string_view text) = 0;
    // Yields once to pending window events while a cancellable task runs and
    // answers whether it has been cancelled; false when nothing can cancel.
    virtual bool PollCancelled() = 0;
};

// Calls the port at most every few milliseconds of work, however often the
// loops of a run report progress, so the port never costs per player.
class RunPoller {
public:
    explicit RunPoller(ProgressPort* port) : port_(port), last_(Clock::now()) {}

    bool Shown() const { return port_ != nullptr && port_->ProgressShown(); }

    void Range(ProgressBar bar, int minimum, int maximum) {
        if (Shown()) port_->SetProgressRange(bar, minimum, maximum);
    }

    // Records progress; now and then shows it and polls. True when cancelled.
    bool Tick(ProgressBar bar, int value) {
        if (port_ == nullptr || (++ticks_ & 63) != 0) return false;
        if (Clock::now() - last_ < kInterval) return false;
        if (Shown()) port_->SetProgressValue(bar, value);
        return PollNow();
    }

    // Shows the final value of a bar without polling.
    void Done(ProgressBar bar, int value) {
        if (Shown()) port_->SetProgressValue(bar, value);
    }

    // A poll point between the steps of a run. True when cancelled.
    bool PollNow() {
        if (port_ == nullptr) return false;
        last_ = Clock::now();
        cancelled_ = cancelled_ || port_->PollCancelled();
        return cancelled_;
    }

    bool Cancelled() const { return cancelled_; }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kInterval{5};
    ProgressPort* port_;
    Clock::time_point last_;
    unsigned ticks_ = 0;
    bool cancelled_ = false;
};

}  // namespace zb
