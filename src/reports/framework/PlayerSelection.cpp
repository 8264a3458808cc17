#include "reports/framework/PlayerSelection.h"

#include <cctype>

#include "model/Text.h"

namespace zb {

int FindPlayerEntry(const std::vector<std::string>& ids, std::string_view typed) {
    if (ids.empty()) return -1;
    const std::string wanted = AsciiUpper(Trim(typed));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (AsciiUpper(Trim(ids[i])).substr(0, wanted.size()) >= wanted) return static_cast<int>(i);
    }
    return static_cast<int>(ids.size()) - 1;
}

void StorePrintFlags(PlayerTable& t, const std::vector<int>& chosen) {
    t.PlayerPrintFlags.assign(t.Length(), Text<1>("N"));
    for (const int index : chosen) {
        if (index >= 1 && static_cast<std::size_t>(index) < t.PlayerPrintFlags.size()) t.PlayerPrintFlags[static_cast<std::size_t>(index)] = "Y";
    }
}

}  // namespace zb
