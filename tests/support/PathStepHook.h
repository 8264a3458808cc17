// Runs a test's own step after every name the program looks up while it
// resolves or walks a path, so a test can change the disk between any two.
#pragma once

#include <functional>

namespace zbtest {

// `hook` runs after every such step on this thread; empty runs nothing.
void SetPathStepHook(std::function<void()> hook);

}  // namespace zbtest
