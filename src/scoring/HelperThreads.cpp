/*
 * Keeps one set of threads for the process and lends it to one run at a time. Begin locks run_,
 * publishes the job under mutex_ with a new generation and wakes the threads, whose Serve loops
 * take places while some are left. End closes the places, waits for running_ to reach zero and
 * unlocks run_, so each successful Begin needs one End on the same thread.
 */
#include "scoring/HelperThreads.h"

#include <algorithm>
#include <chrono>

namespace zb {

namespace {
// The most threads a run shares its work with, the calling thread included.
constexpr int kMostThreads = 16;
}  // namespace

int ThreadsForWork(int requested, std::int64_t work, std::int64_t workPerThread) {
    if (requested > 0) return std::min(requested, kMostThreads);
    // 1000 units at 300 per thread ask for 3 threads.
    const std::int64_t wanted = work / std::max<std::int64_t>(workPerThread, 1);
    if (wanted <= 1) return 1;
    // Asked once: the library reads it from a file every time.
    static const int machine = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    return static_cast<int>(std::min<std::int64_t>(wanted, std::min(machine, kMostThreads)));
}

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
    // Tells waiting threads that the job is new; each remembers the last generation it saw and so
    // takes a job at most once.
    ++generation_;
    wake_.notify_all();
    return true;
}

void HelperThreads::End(const std::function<void()>& whileWaiting) {
    std::unique_lock<std::mutex> lock(mutex_);
    // A thread that wakes from now on finds no place left and goes back to waiting.
    wanted_ = 0;
    const auto finished = [&] { return running_ == 0; };
    std::exception_ptr failure;
    while (!finished()) {
        if (!whileWaiting || failure) {
            done_.wait(lock, finished);
            break;
        }
        if (done_.wait_for(lock, std::chrono::milliseconds(40), finished)) break;
        // Helpers need the mutex to report that they are done, so it is not held during the
        // callback.
        lock.unlock();
        try {
            whileWaiting();
        } catch (...) {
            // Kept until the helpers finish, since they may still be using the caller's job.
            failure = std::current_exception();
        }
        lock.lock();
    }
    job_ = nullptr;
    lock.unlock();
    run_.unlock();
    if (failure) std::rethrow_exception(failure);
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
