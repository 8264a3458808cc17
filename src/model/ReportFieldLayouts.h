// Taking a field off a report's stored column layout, as other parts of the
// program do when the field no longer exists (a player information field
// given up, the finish columns of a repick pool).
#pragma once

#include <cstdint>
#include <string_view>

#include "model/Records.h"

namespace zb {

// The column position of field `fieldId` (1-based) in the layout of report
// `reportNumber` (counted from 1 in the report order); 0 when the field is
// not on it or the report keeps no layout.
std::int16_t ReportFieldPosition(const ReportRecord& report, int reportNumber, int fieldId);

// The field leaves the layout: its position and width become 0, its width
// goes to the lowest-numbered field left on the report and the later
// columns close up. Reports without a layout, and ids that are not numbers
// of the layout's fields, change nothing.
void RemoveReportField(ReportRecord& report, int reportNumber, std::string_view fieldId);

}  // namespace zb
