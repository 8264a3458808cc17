/*
 * Computes a SHA-256 digest on a helper thread while the owner works on. Start hands over a view
 * of the bytes, Serve hashes them, and Wait collects the result, or hashes them itself if the
 * helper has not begun. The mutex guards the state, the view and the result, and one condition
 * variable carries the signals both ways.
 */
#include "model/DigestBehind.h"

namespace zb {

DigestBehind::~DigestBehind() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (helper_.joinable()) helper_.join();
}

void DigestBehind::Start(std::string_view bytes) {
    // Without this, a helper still hashing the old bytes would overwrite Asked with Done and pass
    // off the old digest as the new.
    if (Pending()) Wait();
    if (!helper_.joinable()) helper_ = std::thread([this] { Serve(); });
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        bytes_ = bytes;
        state_ = State::Asked;
    }
    pending_ = true;
    changed_.notify_all();
}

Sha256Digest DigestBehind::Wait() {
    pending_ = false;
    std::unique_lock<std::mutex> lock(mutex_);
    if (state_ == State::Idle) return result_;
    if (state_ == State::Asked) {
        // Not begun: taken here.
        state_ = State::Idle;
        const std::string_view bytes = bytes_;
        lock.unlock();
        return Sha256Of(bytes);
    }
    changed_.wait(lock, [this] { return state_ == State::Done; });
    state_ = State::Idle;
    return result_;
}

void DigestBehind::Serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || state_ == State::Asked; });
        // Tested before the request, so a digest asked for but not begun is dropped at
        // destruction.
        if (stopping_) return;
        state_ = State::Taking;
        const std::string_view bytes = bytes_;
        lock.unlock();
        const Sha256Digest digest = Sha256Of(bytes);
        lock.lock();
        result_ = digest;
        state_ = State::Done;
        changed_.notify_all();
    }
}

}  // namespace zb
