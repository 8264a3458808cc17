// The help topics: each topic number a dialog asks for and the page under
// help/ in the program folder that answers it.
#pragma once

#include <span>
#include <string_view>

namespace zb {

struct HelpTopic {
    int id;
    std::string_view page;   // file name under help/
    std::string_view title;  // as the index lists it
};

std::span<const HelpTopic> HelpTopics();

// The topic of a number, or null when the help has no page for it.
const HelpTopic* FindHelpTopic(int id);

inline constexpr std::string_view kHelpIndexPage = "index.html";
inline constexpr std::string_view kHelpOnHelpPage = "using-help.html";

}  // namespace zb
