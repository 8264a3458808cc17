#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include "scoring/HelperThreads.h"

namespace zb {
namespace {

// Waits for `done` as long as a very slow machine could need, no longer.
template <class Done>
bool WaitFor(Done&& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::yield();
    }
    return true;
}

// Two parts, one for the caller and one for a helper: the helper's part lasts
// until the caller has run its waiting work three times, which it can only
// do while it waits for that part.
struct SlowHelperPart {
    std::atomic<bool> helperStarted{false};
    std::atomic<int> waits{0};
    bool helperSawWaits = false;

    bool Run(const std::function<void()>& whileWaiting) {
        return ShareParts(
            2, 1,
            [&](bool here) {
                return [&, here](int) {
                    if (here) return WaitFor([&] { return helperStarted.load(); });
                    helperStarted = true;
                    helperSawWaits = WaitFor([&] { return waits.load() >= 3; });
                    return true;
                };
            },
            whileWaiting);
    }
};

TEST(HelperThreads, TheCallerWorksWhileItWaitsForTheHelpers) {
    SlowHelperPart run;
    EXPECT_TRUE(run.Run([&] { ++run.waits; }));
    EXPECT_TRUE(run.helperStarted);
    EXPECT_TRUE(run.helperSawWaits);

    // A failure of the waiting work comes out once the helper is done, and
    // the helpers are free for the next run.
    SlowHelperPart failing;
    EXPECT_THROW(failing.Run([&] {
        if (++failing.waits >= 3) throw std::runtime_error("poll");
    }),
                 std::runtime_error);
    EXPECT_TRUE(failing.helperSawWaits);
    SlowHelperPart again;
    EXPECT_TRUE(again.Run([&] { ++again.waits; }));
    EXPECT_TRUE(again.helperSawWaits);
}

// The one count rule of standings and best finish alike.
TEST(HelperThreads, ThreadsForTheWork) {
    EXPECT_EQ(ThreadsForWork(3, 0, 100), 3);       // asked for
    EXPECT_EQ(ThreadsForWork(1, 1'000'000, 100), 1);
    EXPECT_EQ(ThreadsForWork(500, 0, 100), 16);    // never past the most kept
    EXPECT_EQ(ThreadsForWork(0, 0, 100), 1);
    EXPECT_EQ(ThreadsForWork(0, 199, 100), 1);     // too little for a second
    const int machine = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    EXPECT_EQ(ThreadsForWork(0, 300, 100), std::min(3, machine));
    EXPECT_EQ(ThreadsForWork(0, 1'000'000'000'000, 100), std::min(16, machine));
}

}  // namespace
}  // namespace zb
