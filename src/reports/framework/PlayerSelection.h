// The player selection of the Player Picks report: the print flags the
// report reads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/PlayerTable.h"

namespace zb {

// PlayerPrintFlags sized to the players, "Y" for the chosen player indexes.
void StorePrintFlags(PlayerTable& players, const std::vector<int>& chosen);

}  // namespace zb
