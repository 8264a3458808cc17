// The few lines that describe the pool's tie-breakers and scoring on the
// bracket reports.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/Pool.h"
#include "model/ReportCodes.h"

namespace zb {

using DescriptionLines = std::array<std::string, 3>;

// Lines 1-3 from the three tie-break codes, when the report shows them.
DescriptionLines DescribeTieBreakers(const Pool& pool, ReportCode code);
// One line per scoring kind that is on, when the report shows them.
DescriptionLines DescribeScoringOptions(const Pool& pool, ReportCode code);
// "Standard by Round (R1=1, R2=2, ...)" for 'S', the underdog points otherwise.
std::string DescribeRoundScoring(const SetupRecord& setup, char kind);

}  // namespace zb
