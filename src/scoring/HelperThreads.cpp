#include "scoring/HelperThreads.h"

namespace zb {

HelperThreads& HelperThreads::Shared() {
    static HelperThreads helpers;
    return helpers;
}

HelperThreads::~HelperThreads() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    threads_.clear();  // joins
}

bool HelperThreads::Begin(int count, const std::function<void()>& job) {
    if (count <= 0 || !run_.try_lock()) return false;
    const std::lock_guard<std::mutex> lock(mutex_);
    try {
        // A new thread counts this job as not yet seen.
        while (static_cast<int>(threads_.size()) < count) threads_.emplace_back([this, seen = generation_] { Serve(seen); });
    } catch (...) {
        // No more threads to be had: those there share the work.
    }
    job_ = &job;
    wanted_ = count;
    taken_ = 0;
    ++generation_;
    wake_.notify_all();
    return true;
}

void HelperThreads::End() {
    std::unique_lock<std::mutex> lock(mutex_);
    wanted_ = 0;
    done_.wait(lock, [&] { return running_ == 0; });
    job_ = nullptr;
    lock.unlock();
    run_.unlock();
}

void HelperThreads::Serve(std::uint64_t seen) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
        if (taken_ >= wanted_) continue;
        ++taken_;
        ++running_;
        const std::function<void()>* job = job_;
        lock.unlock();
        (*job)();
        lock.lock();
        if (--running_ == 0) done_.notify_all();
    }
}

}  // namespace zb
