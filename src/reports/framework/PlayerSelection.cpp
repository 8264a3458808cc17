/*
 * Rebuilds the per-player print flags from a list of chosen indexes.
 */
#include "reports/framework/PlayerSelection.h"

#include "model/Text.h"

namespace zb {

void StorePrintFlags(PlayerTable& t, const std::vector<int>& chosen) {
    t.PlayerPrintFlags.assign(t.Length(), Text<1>("N"));
    // Slot 0 stays "N"; indexes outside the table are skipped.
    for (const int index : chosen) {
        if (index >= 1 && static_cast<std::size_t>(index) < t.PlayerPrintFlags.size()) t.PlayerPrintFlags[static_cast<std::size_t>(index)] = "Y";
    }
}

}  // namespace zb
