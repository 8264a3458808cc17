// The player selection of the Player Picks report: the search in the sorted
// list of IDs and the print flags the report reads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/PlayerTable.h"

namespace zb {

// The entry the search moves to: the first whose ID (trimmed, upper case)
// begins with something not less than the typed text; the last entry when
// none does; -1 for an empty list.
int FindPlayerEntry(const std::vector<std::string>& sortedIds, std::string_view typed);

// PlayerPrintFlags sized to the players, "Y" for the chosen player indexes.
void StorePrintFlags(PlayerTable& players, const std::vector<int>& chosen);

}  // namespace zb
