/*
 * Works out the sorted order one key class at a time, largest key first. Order groups the
 * positions by key with a counting sort and hands them to OrderGrouped, which finds how many
 * larger keys stand ahead of each position and then replays each class as a rotating queue. The
 * member vectors are working storage reused from call to call, so one object cannot serve two
 * threads at once.
 */
#include "scoring/ClassRotation.h"

#include <algorithm>
#include <array>

namespace zb {

namespace {

// Moves the front member of the queue to its back k times.
void Rotate(std::deque<int>& q, std::int64_t k) {
    // Also keeps the modulo below from dividing by zero.
    if (q.empty()) return;
    const auto n = static_cast<std::int64_t>(q.size());
    k %= n;
    // Turns whichever way is shorter: with 10 members and k = 8, two moves from back to front give
    // the same queue as eight from front to back.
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

// The same on a queue of a few members held in an array.
void Rotate(int* q, std::size_t size, std::int64_t k) {
    if (size == 0) return;
    k %= static_cast<std::int64_t>(size);
    std::rotate(q, q + k, q + size);
}

// Few positions: one bit each says whether a larger key holds it.
constexpr int kMaskPositions = 64;

// Set bits of x, without a library call on processors that lack the instruction.
int CountBits(std::uint64_t x) {
    // Adds the bits up in pairs, then in fours, then in bytes; the multiplication sums the eight
    // bytes into the top one, where a total of up to 64 fits.
    x -= (x >> 1) & 0x5555555555555555ULL;
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
}

}  // namespace

void ClassRotation::Order(const std::vector<int>& ranks, int rankCount, std::int64_t extraPasses,
                          std::vector<int>& order) {
    const auto m = static_cast<int>(ranks.size());
    const auto d = static_cast<std::size_t>(rankCount);
    // Members of each class in scan order (their arrivals never decrease).
    count_.assign(d, 0);
    for (int j = 0; j < m; ++j) ++count_[static_cast<std::size_t>(ranks[static_cast<std::size_t>(j)])];
    start_.assign(d + 1, 0);
    // Ranks {1, 0, 1} give counts {1, 2}, starts {0, 1, 3} and the bucket {1, 0, 2}.
    for (std::size_t r = 0; r < d; ++r) start_[r + 1] = start_[r] + count_[r];
    bucket_.resize(static_cast<std::size_t>(m));
    // The write cursors are a copy, because OrderGrouped still needs the starts unchanged.
    next_.assign(start_.begin(), start_.end() - 1);
    for (int j = 0; j < m; ++j) {
        bucket_[static_cast<std::size_t>(next_[static_cast<std::size_t>(ranks[static_cast<std::size_t>(j)])]++)] = j;
    }
    // Both vectors are passed by reference, so OrderGrouped must not use bucket_ or start_ as its
    // own working storage.
    OrderGrouped(bucket_, start_, extraPasses, order);
}

void ClassRotation::OrderGrouped(const std::vector<int>& bucket, const std::vector<int>& start,
                                 std::int64_t extraPasses, std::vector<int>& order) {
    const auto m = static_cast<int>(bucket.size());
    const int rankCount = static_cast<int>(start.size()) - 1;
    const auto d = static_cast<std::size_t>(rankCount);
    order.clear();
    // Larger keys ahead of each position: for a few positions by a mask of
    // the larger classes' positions, else by a Fenwick tree over the ranks.
    arrival_.resize(static_cast<std::size_t>(m));
    if (m <= kMaskPositions) {
        std::uint64_t larger = 0;
        for (std::size_t r = d; r-- > 0;) {
            std::uint64_t members = 0;
            for (int i = start[r]; i < start[r + 1]; ++i) {
                const int j = bucket[static_cast<std::size_t>(i)];
                const std::uint64_t bit = std::uint64_t{1} << j;
                // bit - 1 selects the positions before j. The class's own members join `larger`
                // only after its loop, so equal keys are not counted. For ranks {1, 0, 1},
                // position 1 sees the mask 101 cut down to 001, one larger key ahead.
                arrival_[static_cast<std::size_t>(j)] = CountBits(larger & (bit - 1));
                members |= bit;
            }
            larger |= members;
        }
    } else {
        rankOf_.resize(static_cast<std::size_t>(m));
        for (std::size_t r = 0; r < d; ++r) {
            for (int i = start[r]; i < start[r + 1]; ++i) rankOf_[static_cast<std::size_t>(bucket[static_cast<std::size_t>(i)])] = static_cast<int>(r);
        }
        fenwick_.assign(d + 1, 0);
        for (int j = 0; j < m; ++j) {
            const int r = rankOf_[static_cast<std::size_t>(j)];
            int notLarger = 0;
            // Sums the earlier positions whose rank is at most r; the rest of the j earlier
            // positions hold larger keys. The tree counts from 1, so rank r sits at entry r + 1.
            for (int i = r + 1; i > 0; i -= i & -i) notLarger += fenwick_[static_cast<std::size_t>(i)];
            arrival_[static_cast<std::size_t>(j)] = j - notLarger;
            for (int i = r + 1; i <= rankCount; i += i & -i) ++fenwick_[static_cast<std::size_t>(i)];
        }
    }

    std::int64_t larger = 0;
    auto& q = queue_;
    std::array<int, kMaskPositions> small{};
    for (int r = rankCount - 1; r >= 0; --r) {
        const int from = start[static_cast<std::size_t>(r)], to = start[static_cast<std::size_t>(r) + 1];
        // Taken before the class adds its own size, so only strictly larger keys count.
        // extraPasses must not be negative, or the last rotation could get a negative step.
        const std::int64_t passes = extraPasses + larger;
        larger += to - from;
        if (to - from == 1) {
            order.push_back(bucket[static_cast<std::size_t>(from)]);
            continue;
        }
        if (to - from <= kMaskPositions) {
            std::size_t size = 0;
            std::int64_t done = 0;
            for (int i = from; i < to; ++i) {
                const int j = bucket[static_cast<std::size_t>(i)];
                const std::int64_t when = arrival_[static_cast<std::size_t>(j)];
                // The members already queued make the passes that ran since the last arrival
                // before the new one joins at the back.
                if (when != done) Rotate(small.data(), size, when - done);
                done = when;
                small[size++] = j;
            }
            // For ranks {0, 0, 1} without extra passes, positions 0 and 1 both arrive at 0 and one
            // pass remains, so the queue 0, 1 becomes 1, 0 and the whole order is 2, 1, 0.
            Rotate(small.data(), size, passes - done);
            order.insert(order.end(), small.begin(), small.begin() + static_cast<std::ptrdiff_t>(size));
            continue;
        }
        q.clear();
        std::int64_t done = 0;
        for (int i = from; i < to;) {
            const std::int64_t when = arrival_[static_cast<std::size_t>(bucket[static_cast<std::size_t>(i)])];
            Rotate(q, when - done);
            done = when;
            // Members with the same arrival join together, with no rotation between them.
            while (i < to && arrival_[static_cast<std::size_t>(bucket[static_cast<std::size_t>(i)])] == when) {
                q.push_back(bucket[static_cast<std::size_t>(i)]);
                ++i;
            }
        }
        Rotate(q, passes - done);
        order.insert(order.end(), q.begin(), q.end());
    }
}

}  // namespace zb
