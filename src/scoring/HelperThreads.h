// Threads kept for the large runs of the whole program, and the one way
// work is shared with them: parts handed out in turn to whichever thread
// asks next, so a thread the machine is slow to wake leaves its share to the
// others and a run never waits for one that has not started.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zb {

// Threads kept for the large runs of the whole program: starting and ending
// threads for every run costs more than their share of a run's work. One
// run at a time has them; a run that finds them taken works alone.
class HelperThreads {
public:
    static HelperThreads& Shared();
    HelperThreads(const HelperThreads&) = delete;
    HelperThreads& operator=(const HelperThreads&) = delete;
    ~HelperThreads();

    // Offers `job` to up to `count` helpers while the caller works on it too;
    // the job hands out its own work, so a helper that wakes late finds
    // little or nothing left. Call End before the job goes away.
    bool Begin(int count, const std::function<void()>& job);

    // Waits for the helpers that took the job; no other takes it after.
    // `whileWaiting`, when given, runs on the caller every few tens of
    // milliseconds until they are done; what it throws is thrown here once
    // they are.
    void End(const std::function<void()>& whileWaiting = {});

private:
    HelperThreads() = default;

    void Serve(std::uint64_t seen);

    std::mutex run_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void()>* job_ = nullptr;
    int wanted_ = 0, taken_ = 0, running_ = 0;
    std::uint64_t generation_ = 0;
    bool stopping_ = false;
    std::vector<std::jthread> threads_;  // last: joined before the rest goes
};

// Threads a run shares its work with, the calling thread included:
// `requested` when set, else one for every `workPerThread` units of its
// `work` (with less, waking a thread costs more than it saves) as far as the
// machine has them; never more than the helpers kept allow.
int ThreadsForWork(int requested, std::int64_t work, std::int64_t workPerThread);

// Runs work(part) for parts 0..parts-1 on this thread and up to `helpers`
// helper threads; makeWorker(here) gives each thread its worker (`here`:
// the calling thread's). A worker returning false stops the handing out.
// `whileWaiting` runs on this thread now and then while it waits for the
// helpers' last parts. Returns false when stopped; a helper's failure is
// thrown here.
template <class MakeWorker>
bool ShareParts(int parts, int helpers, MakeWorker&& makeWorker, const std::function<void()>& whileWaiting = {}) {
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    const auto claim = [&](auto& worker) {
        for (int part = next++; part < parts && !stop.load(std::memory_order_relaxed); part = next++) {
            if (!worker(part)) {
                stop = true;
                return;
            }
        }
    };
    std::mutex failureMutex;
    std::exception_ptr failure;
    const std::function<void()> help = [&] {
        try {
            auto worker = makeWorker(false);
            claim(worker);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failureMutex);
            if (!failure) failure = std::current_exception();
            stop = true;
        }
    };
    HelperThreads* shared = helpers > 0 && parts > 1 ? &HelperThreads::Shared() : nullptr;
    const bool helped = shared != nullptr && shared->Begin(helpers, help);
    try {
        auto worker = makeWorker(true);
        claim(worker);
    } catch (...) {
        stop = true;
        if (helped) shared->End();
        throw;
    }
    if (helped) shared->End(whileWaiting);
    if (failure) std::rethrow_exception(failure);
    return !stop.load();
}

}  // namespace zb
