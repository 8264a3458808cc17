// A row's name in ctest made from the words that name its case: each word
// capitalised and joined, letters and digits only, as gtest wants it.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace zbtest {

inline std::string CaseName(std::string_view words) {
    std::string name;
    bool up = true;
    for (const char c : words) {
        if (c == '\'') continue;  // "Manager's" is one word
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            up = true;
            continue;
        }
        name += up ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        up = false;
    }
    return name;
}

}  // namespace zbtest
