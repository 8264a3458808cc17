// Names that a path must keep exactly, each with the name the text form (or
// a wrong conversion) would make of it: joiners, a direction mark, emoji, a
// typed "?", text that reads as a reference, and an accent typed apart.
#pragma once

#include <ostream>
#include <string>

namespace zbtest {

struct HardName {
    const char* label;
    std::string name;
    std::string lookalike;  // "" when no wrong conversion differs
};

// A row of a table of names is named by its label.
inline void PrintTo(const HardName& n, std::ostream* os) { *os << n.label; }

inline const HardName kHardNames[] = {
    {"accent and Cyrillic", "\u00f3-\u041e\u0442\u0447\u0451\u0442", ""},
    {"Persian with a joiner", "\u06af\u0632\u0627\u0631\u0634\u200c\u0647\u0627",
     "\u06af\u0632\u0627\u0631\u0634?\u0647\u0627"},
    {"direction mark", "a\u200fb", "a?b"},
    {"joined emoji", "\U0001F468\u200d\U0001F469", "\U0001F468?\U0001F469"},
    {"typed question mark", "why?", ""},
    {"reference look-alike", "&#1040;", "\u0410"},
    {"accent apart", "cafe\u0301", "caf\u00e9"},
};

// How a message shows a `path` that bears the name: as it is, between
// isolating marks when the name runs right to left.
inline std::string ShownInAMessage(const HardName& n, const std::string& path) {
    const std::string label = n.label;
    const bool turns = label == "Persian with a joiner" || label == "direction mark";
    return turns ? "\u2068" + path + "\u2069" : path;
}

}  // namespace zbtest
