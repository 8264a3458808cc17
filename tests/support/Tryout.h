// Tests that walk the program as a user would can be watched: with
// ZB_TRYOUT_PAUSE_MS set (under a real display) each step stays up that long.
#pragma once

#include <QTest>
#include <cstdlib>

namespace zbtest {

inline void TryoutPause() {
    if (const char* ms = std::getenv("ZB_TRYOUT_PAUSE_MS")) QTest::qWait(std::atoi(ms));
}

}  // namespace zbtest
