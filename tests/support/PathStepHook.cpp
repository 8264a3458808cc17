#include "support/PathStepHook.h"

#include <cerrno>
#include <utility>

#include "shell/PathFence.h"

namespace zbtest {
namespace {

std::function<void()>& Hook() {
    static thread_local std::function<void()> hook;
    return hook;
}

}  // namespace

void SetPathStepHook(std::function<void()> hook) { Hook() = std::move(hook); }

}  // namespace zbtest

// Takes the place of the program's step (a weak definition that does nothing)
// in every test program. The program reads errno right after the step, so
// whatever the hook does to the disk leaves errno as the lookup set it.
void zb::PathStep() {
    if (!zbtest::Hook()) return;
    const int saved = errno;
    zbtest::Hook()();
    errno = saved;
}
