// The order in which two exchange sorts of the standings leave rows with equal
// keys, computed without running them.
//
// Both the tie-break selection sort (the current row swaps with every later
// row that has a larger key) and the descending bubble sort (a row swaps
// upward over every row whose key is not larger) move the members of one key
// class only in one way: the first member that no larger key precedes jumps
// behind the other such members. So a class behaves as a queue that rotates
// by one on every pass and takes in a member once as many passes have run as
// there were larger keys ahead of it. After the passes that concern the class
// (one per larger key, plus the extra full passes a bubble sort makes over a
// block that starts below the first row) the queue is the class's order.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

namespace zb {

class ClassRotation {
public:
    // `ranks` lists the keys (dense ranks 0..rankCount-1, larger ranks first
    // in the result) of positions 0..m-1 in the order the sort scans them.
    // `order` receives the positions from first to last in the sorted result:
    // classes by descending rank, each in its queue order.
    void Order(const std::vector<int>& ranks, int rankCount, std::int64_t extraPasses, std::vector<int>& order);

    // The same for positions already grouped by key: `bucket` lists them
    // class by class from the smallest key up, each class in scan order;
    // class r takes bucket[start[r]] up to bucket[start[r + 1]].
    void OrderGrouped(const std::vector<int>& bucket, const std::vector<int>& start, std::int64_t extraPasses,
                      std::vector<int>& order);

private:
    std::vector<int> fenwick_, count_, start_, next_, bucket_, rankOf_;
    std::vector<std::int64_t> arrival_;
    std::deque<int> queue_;
};

}  // namespace zb
