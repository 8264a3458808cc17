#include "model/WorkBehind.h"

#include <utility>

namespace zb {

WorkBehind::~WorkBehind() {
    WaitFor(started_);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    helperWakes_.notify_all();
    if (helper_.joinable()) helper_.join();
}

std::uint64_t WorkBehind::Start(std::function<void()> work) {
    if (!helper_.joinable()) helper_ = std::thread([this] { Serve(); });
    std::unique_lock<std::mutex> lock(mutex_);
    if (started_ - done_ >= depth_) {
        lock.unlock();
        WaitFor(started_ - depth_ + 1);
        lock.lock();
    }
    queue_.push_back(std::move(work));
    const std::uint64_t ticket = ++started_;
    // A helper at work takes the queue as it comes; a sleeping one is woken
    // for a few pieces at once, as each waking costs the caller dearly.
    const bool wake = helperWaiting_ && !wakeSent_ && queue_.size() >= wakeBatch_;
    wakeSent_ = wakeSent_ || wake;
    lock.unlock();
    if (wake) helperWakes_.notify_one();
    return ticket;
}

void WorkBehind::RunOldest(std::unique_lock<std::mutex>& lock) {
    std::function<void()> work = std::move(queue_.front());
    queue_.pop_front();
    running_ = true;
    lock.unlock();
    work();
    lock.lock();
    running_ = false;
    ++done_;
}

void WorkBehind::WaitFor(std::uint64_t ticket) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (done_ < ticket) {
        // A sleeping helper's work is done here; one woken is left its work.
        if (!running_ && !wakeSent_) {
            RunOldest(lock);
            continue;
        }
        ownerWaiting_ = true;
        ownerWakes_.wait(lock);
        ownerWaiting_ = false;
    }
}

bool WorkBehind::Done(std::uint64_t ticket) {
    const std::lock_guard<std::mutex> lock(mutex_);
    return done_ >= ticket;
}

void WorkBehind::Serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (stopping_) return;
        if (running_ || queue_.empty()) {
            helperWaiting_ = true;
            helperWakes_.wait(lock);
            helperWaiting_ = wakeSent_ = false;
            continue;
        }
        RunOldest(lock);
        if (ownerWaiting_) ownerWakes_.notify_one();
    }
}

}  // namespace zb
