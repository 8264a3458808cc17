// The digest of one piece of bytes at a time, taken on a thread of its own
// while the caller goes on (a report's next page is built meanwhile).
#pragma once

#include <condition_variable>
#include <mutex>
#include <string_view>
#include <thread>

#include "model/Sha256.h"

namespace zb {

class DigestBehind {
public:
    DigestBehind() = default;
    ~DigestBehind();
    DigestBehind(const DigestBehind&) = delete;
    DigestBehind& operator=(const DigestBehind&) = delete;

    // Starts the digest of `bytes`, which stay as they are until Wait()
    // returns. One at a time: a digest started and not waited for is
    // waited for (and dropped) first.
    void Start(std::string_view bytes);
    // The digest of the bytes last started. A digest the helper has not yet
    // begun is taken here instead, so a busy machine never makes this wait
    // for the helper to be scheduled.
    Sha256Digest Wait();
    // Whether a digest was started and not yet waited for.
    bool Pending() const { return pending_; }

private:
    enum class State { Idle, Asked, Taking, Done };
    void Serve();

    std::mutex mutex_;
    std::condition_variable changed_;
    bool pending_ = false;  // the owner's own: Start sets it, Wait clears it
    State state_ = State::Idle;
    bool stopping_ = false;
    std::string_view bytes_;
    Sha256Digest result_{};
    std::thread helper_;  // started with the first digest
};

}  // namespace zb
