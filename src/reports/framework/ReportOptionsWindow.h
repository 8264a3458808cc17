// The report options window as the report selection dialog opens it.
#pragma once

#include <string_view>

namespace zb {

// ReportOptionsPage after a cancelled report options window.
constexpr int kReportOptionsCancelled = 99;

class ReportOptionsWindow {
public:
    virtual ~ReportOptionsWindow() = default;
    // Shown modally for report number 0-16 (origin "R": the selection
    // dialog), whose title box holds `typedTitle` (stored text); returns the
    // ReportOptionsPage it leaves, 99 when cancelled.
    virtual int ShowReportOptions(int reportNumber, std::string_view typedTitle) = 0;
};

}  // namespace zb
