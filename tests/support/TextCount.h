// Counting the places a piece of text occurs in a page or a file.
#pragma once

#include <cstddef>
#include <string>

namespace zbtest {

// How often `what` occurs in `s`, overlapping occurrences included.
inline std::size_t Count(const std::string& s, const std::string& what) {
    std::size_t n = 0;
    for (auto at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

}  // namespace zbtest
