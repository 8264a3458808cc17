// The report settings a new pool starts with: titles, paging, the field grids
// of every tabular report, text styles, colours and the paper geometry.
#pragma once

#include "model/Records.h"

namespace zb {

// The caption that marks a player field as not in use.
constexpr const char* kNotUsedCaption = "(Not used)";

// Stores the new-pool values into `report`. The grids follow the player-field
// captions and tie-breaker codes of `setup`, which must hold their new-pool
// values already. The template's fields (IncludeRegions and the bracket
// styles), the reserved fields and the widths of rows no report shows are
// left as they are.
void ResetReportDefaults(ReportRecord& report, const SetupRecord& setup);

}  // namespace zb
