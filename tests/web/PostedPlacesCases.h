// Values posted into a 50-place field and whether each fits: the one table
// by which both entry scripts' place counting is run.
#pragma once

#include <string>
#include <vector>

namespace zbtest {

struct PostedPlacesCase {
    const char* name;
    std::string value;
    bool accepted;
};

// How a browser posts letters from a Windows-1252 page: "&#1040;" per letter
// the page lacks. Each counts the places the pool stores it in.
inline std::vector<PostedPlacesCase> PostedPlacesCases() {
    const auto repeat = [](const std::string& part, int times) {
        std::string out;
        for (int k = 0; k < times; ++k) out += part;
        return out;
    };
    return {
        {"7 Cyrillic letters: 49 places", repeat("&#1040;", 7), true},
        {"8 Cyrillic letters: 56 places", repeat("&#1040;", 8), false},
        {"7 letters and a blank: 50 places", repeat("&#1040;", 7) + " ", true},
        {"hexadecimal, stored as &#20013;: 6 fit", repeat("&#x4E2D;", 6), true},
        {"hexadecimal: 7 do not", repeat("&#x4E2D;", 7), false},
        {"a Polish letter takes 6", std::string(44, 'a') + "&#x141;", true},
        {"and one more place is too many", std::string(45, 'a') + "&#321;", false},
        {"a letter beyond the basic plane takes 9", std::string(41, 'a') + "&#128512;", true},
        {"and one more place is too many", std::string(42, 'a') + "&#128512;", false},
        {"a letter from U+F4240 takes 10", std::string(40, 'a') + "&#x10FFFD;", true},
        {"and one more place is too many", std::string(41, 'a') + "&#1000000;", false},
        // A reference of a letter the page holds is stored as that letter.
        {"50 references of A", repeat("&#65;", 50), true},
        {"51 references of A", repeat("&#x41;", 51), false},
        // A stray "&#" is no reference: its bytes count.
        {"stray &# making 51 bytes", std::string(47, 'a') + "&#;x", false},
        {"stray &# making 50 bytes", std::string(46, 'a') + "&#;x", true},
        {"unfinished reference making 51 bytes", std::string(45, 'a') + "&#1040", false},
        // Joiners are letters of their words: 7 places as &#8205;.
        {"a joiner takes 7", std::string(43, 'a') + "&#x200D;", true},
        {"and one more place is too many", std::string(44, 'a') + "&#8204;", false},
        // The controls of writing direction and noncharacters are kept as posted.
        {"a right-to-left override as posted: 8 places", std::string(42, 'a') + "&#x202E;", true},
        {"and not the 7 of its decimal form", std::string(43, 'a') + "&#x202E;", false},
        {"a noncharacter as posted: 9 places", std::string(41, 'a') + "&#x0FFFE;", true},
        {"and not the 8 of its decimal form", std::string(42, 'a') + "&#x0FFFE;", false},
        {"a left-to-right mark as posted: 8 places", std::string(42, 'a') + "&#x200E;", true},
        {"and not the 7 of its decimal form", std::string(43, 'a') + "&#x200E;", false},
    };
}

}  // namespace zbtest
