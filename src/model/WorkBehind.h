// Work done in order on a thread of its own while the caller goes on (a
// report's closed pages are put on disk while the next ones are built).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace zb {

class WorkBehind {
public:
    // At most `depth` pieces of work are queued and not done.
    explicit WorkBehind(std::size_t depth) : depth_(depth == 0 ? 1 : depth), wakeBatch_((depth_ + 3) / 4) {}
    // Waits for all the work started, so that nothing it touches goes while it runs.
    ~WorkBehind();
    WorkBehind(const WorkBehind&) = delete;
    WorkBehind& operator=(const WorkBehind&) = delete;

    // Queues `work`, which must not throw, and returns its ticket. With
    // `depth` pieces queued, the oldest is waited for first.
    std::uint64_t Start(std::function<void()> work);
    // Returns once the work of `ticket` and all before it is done. Work the
    // helper has not begun is done here instead, so a busy machine never
    // makes this wait for the helper to be scheduled; one piece runs at a
    // time, in the order started.
    void WaitFor(std::uint64_t ticket);
    // Whether the work of `ticket` is done, without waiting.
    bool Done(std::uint64_t ticket);

private:
    void Serve();
    // Runs the oldest queued work with the lock held on entry and on return.
    void RunOldest(std::unique_lock<std::mutex>& lock);

    const std::size_t depth_;
    const std::size_t wakeBatch_;  // queued pieces that wake a sleeping helper
    std::mutex mutex_;
    std::condition_variable helperWakes_, ownerWakes_;
    std::deque<std::function<void()>> queue_;  // started, not begun
    bool running_ = false;                     // a piece is being done
    bool helperWaiting_ = false, ownerWaiting_ = false;
    bool wakeSent_ = false;  // the sleeping helper was woken and has not yet run
    bool stopping_ = false;
    std::uint64_t started_ = 0, done_ = 0;
    std::thread helper_;  // started with the first work
};

}  // namespace zb
