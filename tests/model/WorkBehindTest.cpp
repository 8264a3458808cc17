// Work done in order behind its owner: every piece once, in the order
// started, at most `depth` waiting; a piece that throws ends nothing but
// its own wait, which hears of it, and the work after it is still done.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "model/WorkBehind.h"

namespace {

TEST(WorkBehind, DoesEveryPieceOnceInTheOrderStartedAndNeverMoreThanItsDepthAhead) {
    std::vector<int> done;
    std::atomic<int> queued{0};
    int mostQueued = 0;
    {
        zb::WorkBehind work(4);
        for (int i = 0; i < 500; ++i) {
            const int before = ++queued;
            mostQueued = std::max(mostQueued, before);
            const std::uint64_t ticket = work.Start([&, i] {
                done.push_back(i);
                --queued;
            });
            EXPECT_EQ(ticket, static_cast<std::uint64_t>(i + 1));
            if (i % 97 == 0) {
                work.WaitFor(ticket);
                EXPECT_TRUE(work.Done(ticket));
                EXPECT_EQ(done.size(), static_cast<std::size_t>(i + 1));
            }
        }
    }
    ASSERT_EQ(done.size(), 500u);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(done[static_cast<std::size_t>(i)], i);
    // One more than the depth: the piece just started, counted before the wait for the oldest.
    EXPECT_LE(mostQueued, 5);
}

// A sleeping helper is woken for a quarter of the depth without the owner
// waiting, and for less than that by a wait or the end: no work is left
// behind whatever the owner does. The helper sleeps before the pieces are
// queued: once a wait has seen the work done, it has gone to sleep, since it
// holds the lock from the work's end until it sleeps.
TEST(WorkBehind, FewPiecesAreDoneByAWaitAndAQuarterOfTheDepthWithoutOne) {
    std::atomic<int> done{0};
    const auto waitedFor = [](const std::function<bool()>& finished) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!finished() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        return finished();
    };
    {
        zb::WorkBehind work(16);
        work.WaitFor(work.Start([&] { ++done; }));

        std::uint64_t ticket = 0;
        for (int i = 0; i < 3; ++i) ticket = work.Start([&] { ++done; });
        EXPECT_FALSE(work.Done(ticket)) << "three pieces of sixteen do not wake the helper";
        // The wait on a thread of its own: one that does not wake the helper
        // fails here, and a fourth piece then ends it.
        std::atomic<bool> waited{false};
        std::thread owner([&] {
            work.WaitFor(ticket);
            waited = true;
        });
        EXPECT_TRUE(waitedFor([&] { return waited.load(); })) << "the wait did not wake the helper";
        if (!waited) work.Start([&] { ++done; });
        owner.join();
        EXPECT_EQ(done, 4);

        for (int i = 0; i < 4; ++i) ticket = work.Start([&] { ++done; });
        EXPECT_TRUE(waitedFor([&] { return work.Done(ticket); })) << "four pieces of sixteen wake the helper";
        EXPECT_EQ(done, 8);

        work.Start([&] { ++done; });
    }
    EXPECT_EQ(done, 9) << "the end does the last piece";
}

TEST(WorkBehind, WorkThatThrowsIsToldToTheWaitThatCoversItAndTheWorkAfterItIsStillDone) {
    std::vector<int> done;
    zb::WorkBehind work(8);
    const std::uint64_t first = work.Start([&] { done.push_back(1); });
    const std::uint64_t throws = work.Start([] { throw std::runtime_error("no room for the page"); });
    const std::uint64_t after = work.Start([&] { done.push_back(3); });
    EXPECT_NO_THROW(work.WaitFor(first));
    try {
        work.WaitFor(after);
        ADD_FAILURE() << "the throw was not told";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "no room for the page");
    }
    EXPECT_TRUE(work.Done(throws));
    EXPECT_EQ(done, (std::vector<int>{1, 3}));
    // Told once; later work goes on as before.
    EXPECT_NO_THROW(work.WaitFor(after));
    const std::uint64_t later = work.Start([&] { done.push_back(4); });
    EXPECT_NO_THROW(work.WaitFor(later));
    EXPECT_EQ(done.back(), 4);

    // A throw nobody waits for ends nothing: the end still waits for the work after it.
    std::atomic<bool> last{false};
    {
        zb::WorkBehind unwaited(2);
        unwaited.Start([] { throw std::logic_error("lost"); });
        for (int i = 0; i < 3; ++i) unwaited.Start([] {});
        unwaited.Start([&] { last = true; });
    }
    EXPECT_TRUE(last);
}

}  // namespace
