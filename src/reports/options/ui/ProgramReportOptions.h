// The report options window as the program opens it: from the Reports menu
// and its tool-bar button (all reports, General page first) and from the
// report selection dialog (one report, on the Reports page).
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "model/Errors.h"
#include "reports/framework/ReportOptionsWindow.h"
#include "shell/RunFlags.h"

class QWidget;

namespace zb {

class Program;
struct ReportOptionsOpening;

class ProgramReportOptions : public ReportOptionsWindow {
public:
    // `window` gives the owner; `scenarios` whether a scenario-based
    // standings column may be ticked (the reason was shown when not).
    ProgramReportOptions(Program& program, std::function<QWidget*()> window,
                         std::function<bool(StandingsKind)> scenarios);

    int ShowReportOptions(int reportNumber, std::string_view typedTitle) override;
    // OpenReportOptions's window; a failure to load it comes back.
    std::optional<Failure> ShowFromMenu();

private:
    int Show(const ReportOptionsOpening& opening);

    Program& program_;
    std::function<QWidget*()> window_;
    std::function<bool(StandingsKind)> scenarios_;
};

}  // namespace zb
