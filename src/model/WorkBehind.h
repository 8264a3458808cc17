// Work done in order on a thread of its own while the caller goes on (a
// report's closed pages are put on disk while the next ones are built).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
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

    // Queues `work` and returns its ticket. A helper at work takes the queue
    // as it comes; a sleeping one is woken once a quarter of `depth` pieces
    // wait, as each waking costs the caller about as much as writing a
    // small page. With `depth` pieces queued, the oldest is waited for first
    // (what it threw is kept for WaitFor).
    std::uint64_t Start(std::function<void()> work);
    // Returns once the helper has done the work of `ticket` and all before
    // it, one piece at a time in the order started; a sleeping helper is
    // woken for it, and this waits until it is scheduled. Work that threw
    // counts as done: its exception is thrown here, once, by the first wait
    // that covers it (the work after it is still done).
    void WaitFor(std::uint64_t ticket);
    // Whether the work of `ticket` is done, without waiting.
    bool Done(std::uint64_t ticket);

private:
    void Serve();
    // With the lock held: wakes the helper if it sleeps with work queued.
    void WakeHelper();

    const std::size_t depth_;
    const std::size_t wakeBatch_;  // queued pieces that wake a sleeping helper
    std::mutex mutex_;
    std::condition_variable helperWakes_, ownerWakes_;
    std::deque<std::function<void()>> queue_;  // started, not begun
    bool stopping_ = false;
    bool helperWaiting_ = false;
    bool wakeSent_ = false;  // the sleeping helper was woken and has not yet run
    std::uint64_t started_ = 0, done_ = 0;
    std::exception_ptr thrown_;  // by the work of thrownTicket_, not yet thrown again
    std::uint64_t thrownTicket_ = 0;
    std::thread helper_;  // started with the first work
};

}  // namespace zb
