#include "scoring/ClassRotation.h"

namespace zb {

namespace {

// Moves the front member of the queue to its back k times.
void Rotate(std::deque<int>& q, std::int64_t k) {
    if (q.empty()) return;
    const auto n = static_cast<std::int64_t>(q.size());
    k %= n;
    if (k <= n / 2) {
        for (std::int64_t i = 0; i < k; ++i) {
            q.push_back(q.front());
            q.pop_front();
        }
    } else {
        for (std::int64_t i = 0; i < n - k; ++i) {
            q.push_front(q.back());
            q.pop_back();
        }
    }
}

}  // namespace

void ClassRotation::Order(const std::vector<int>& ranks, int rankCount, std::int64_t extraPasses,
                          std::vector<int>& order) {
    const auto m = static_cast<int>(ranks.size());
    const auto d = static_cast<std::size_t>(rankCount);
    order.clear();
    // Larger keys ahead of each position, by a Fenwick tree over the ranks.
    fenwick_.assign(d + 1, 0);
    count_.assign(d, 0);
    arrival_.resize(static_cast<std::size_t>(m));
    for (int j = 0; j < m; ++j) {
        const int r = ranks[static_cast<std::size_t>(j)];
        int notLarger = 0;
        for (int i = r + 1; i > 0; i -= i & -i) notLarger += fenwick_[static_cast<std::size_t>(i)];
        arrival_[static_cast<std::size_t>(j)] = j - notLarger;
        for (int i = r + 1; i <= rankCount; i += i & -i) ++fenwick_[static_cast<std::size_t>(i)];
        ++count_[static_cast<std::size_t>(r)];
    }
    // Members of each class in scan order (their arrivals never decrease).
    start_.assign(d + 1, 0);
    for (std::size_t r = 0; r < d; ++r) start_[r + 1] = start_[r] + count_[r];
    bucket_.resize(static_cast<std::size_t>(m));
    next_.assign(start_.begin(), start_.end() - 1);
    for (int j = 0; j < m; ++j) {
        bucket_[static_cast<std::size_t>(next_[static_cast<std::size_t>(ranks[static_cast<std::size_t>(j)])]++)] = j;
    }

    std::int64_t larger = 0;
    auto& q = queue_;
    for (int r = rankCount - 1; r >= 0; --r) {
        const int from = start_[static_cast<std::size_t>(r)], to = start_[static_cast<std::size_t>(r) + 1];
        const std::int64_t passes = extraPasses + larger;
        larger += to - from;
        if (to - from == 1) {
            order.push_back(bucket_[static_cast<std::size_t>(from)]);
            continue;
        }
        q.clear();
        std::int64_t done = 0;
        for (int i = from; i < to;) {
            const std::int64_t when = arrival_[static_cast<std::size_t>(bucket_[static_cast<std::size_t>(i)])];
            Rotate(q, when - done);
            done = when;
            while (i < to && arrival_[static_cast<std::size_t>(bucket_[static_cast<std::size_t>(i)])] == when) {
                q.push_back(bucket_[static_cast<std::size_t>(i)]);
                ++i;
            }
        }
        Rotate(q, passes - done);
        order.insert(order.end(), q.begin(), q.end());
    }
}

}  // namespace zb
