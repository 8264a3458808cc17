// How a standings run reaches the window that runs it: the progress form's
// bars, and the working dialog's chance to yield and cancel. Either may be
// absent; a run without a task can neither yield nor be cancelled.
#pragma once

#include <chrono>

#include "shell/LongTask.h"

namespace zb {

// Calls the window at most every few milliseconds of work, however often the
// loops of a run report progress, so it never costs per player.
class RunPoller {
public:
    RunPoller(ProgressBars* bars, LongTask* task) : bars_(bars), task_(task), last_(Clock::now()) {}

    void Range(StandingsBar bar, int minimum, int maximum) {
        if (bars_ != nullptr) bars_->SetRange(bar, minimum, maximum);
    }

    // Records progress; now and then shows it and polls. True when cancelled.
    bool Tick(StandingsBar bar, int value) {
        if ((bars_ == nullptr && task_ == nullptr) || (++ticks_ & 63) != 0) return false;
        if (Clock::now() - last_ < kInterval) return false;
        if (bars_ != nullptr) bars_->SetValue(bar, value);
        return PollNow();
    }

    // Shows the final value of a bar.
    void Done(StandingsBar bar, int value) {
        if (bars_ != nullptr) bars_->SetValue(bar, value);
    }

    // A poll point between the steps of a run. True when cancelled.
    bool PollNow() {
        last_ = Clock::now();
        cancelled_ = cancelled_ || (task_ != nullptr && task_->Cancelled());
        return cancelled_;
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kInterval{5};
    ProgressBars* bars_;
    LongTask* task_;
    Clock::time_point last_;
    unsigned ticks_ = 0;
    bool cancelled_ = false;
};

}  // namespace zb
