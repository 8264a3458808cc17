/*
 * Public adds one to a long through Pick and returns an int.
 */
namespace zb {

static long Pick(long n) { return n + 1; }

namespace {

struct Holder {
    int Shared(int n) const { return n; }
};

}  // namespace

int Public(long n) { return static_cast<int>(Pick(n)); }

}  // namespace zb
