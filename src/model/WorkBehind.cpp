/*
 * Runs queued functions one after another on a single helper thread, with one mutex guarding the
 * queue, the counters and the flags. A ticket is the value of `started_` after queueing, and since
 * work finishes in that order, `done_ >= ticket` is the whole test for completion. Work runs with
 * the lock released, so the owner can go on queueing meanwhile.
 */
#include "model/WorkBehind.h"

#include <utility>

namespace zb {

WorkBehind::~WorkBehind() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Fewer than `wakeBatch_` pieces may be queued with the helper asleep; without this wake
        // the wait below would never end.
        WakeHelper();
        ownerWakes_.wait(lock, [this] { return done_ == started_; });
        stopping_ = true;
    }
    helperWakes_.notify_one();
    if (helper_.joinable()) helper_.join();
}

void WorkBehind::WakeHelper() {
    if (!helperWaiting_ || wakeSent_ || queue_.empty()) return;
    wakeSent_ = true;
    helperWakes_.notify_one();
}

std::uint64_t WorkBehind::Start(std::function<void()> work) {
    // `helper_` is read without the lock, so calls to Start must come from one thread.
    if (!helper_.joinable()) helper_ = std::thread([this] { Serve(); });
    std::unique_lock<std::mutex> lock(mutex_);
    if (started_ - done_ >= depth_) {
        WakeHelper();
        ownerWakes_.wait(lock, [this] { return started_ - done_ < depth_; });
    }
    queue_.push_back(std::move(work));
    const std::uint64_t ticket = ++started_;
    if (queue_.size() >= wakeBatch_) WakeHelper();
    return ticket;
}

void WorkBehind::WaitFor(std::uint64_t ticket) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (done_ < ticket) WakeHelper();
    ownerWakes_.wait(lock, [&] { return done_ >= ticket; });
    if (thrown_ && thrownTicket_ <= ticket) std::rethrow_exception(std::exchange(thrown_, nullptr));
}

bool WorkBehind::Done(std::uint64_t ticket) {
    const std::lock_guard<std::mutex> lock(mutex_);
    return done_ >= ticket;
}

void WorkBehind::Serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (queue_.empty()) {
            if (stopping_) return;
            helperWaiting_ = true;
            helperWakes_.wait(lock);
            helperWaiting_ = wakeSent_ = false;
            continue;
        }
        std::function<void()> work = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        std::exception_ptr thrown;
        try {
            work();
        } catch (...) {
            thrown = std::current_exception();
        }
        // Its captures go before the owner hears the work is done.
        work = nullptr;
        lock.lock();
        ++done_;
        // While one exception is kept, later ones are dropped.
        if (thrown && !thrown_) {
            thrown_ = std::move(thrown);
            thrownTicket_ = done_;
        }
        ownerWakes_.notify_one();
    }
}

}  // namespace zb
