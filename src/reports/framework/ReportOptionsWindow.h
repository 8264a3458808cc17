// The report options window as the report selection dialog opens it. Its
// own work comes later; until then it says so and counts as cancelled.
#pragma once

#include "shell/CommandSeam.h"
#include "shell/Messages.h"

namespace zb {

// ReportOptionsPage after a cancelled report options window.
constexpr int kReportOptionsCancelled = 99;

class ReportOptionsWindow {
public:
    virtual ~ReportOptionsWindow() = default;
    // Shown modally for report number 0-16 (origin "R": the selection
    // dialog); returns the ReportOptionsPage it leaves, 99 when cancelled.
    virtual int ShowReportOptions(int reportNumber) = 0;
};

class InertReportOptionsWindow : public ReportOptionsWindow {
public:
    explicit InertReportOptionsWindow(Messages& messages) : messages_(messages) {}
    int ShowReportOptions(int) override {
        ShowNotAvailable(messages_);
        return kReportOptionsCancelled;
    }

private:
    Messages& messages_;
};

}  // namespace zb
