// Progress and cancel of the program's long tasks. The working dialog and
// the progress form implement these; long loops call them.
#pragma once

#include <string_view>

namespace zb {

class LongTask {
public:
    virtual ~LongTask() = default;
    // The caption of the step under way.
    virtual void Status(std::string_view caption) = 0;
    // Lets a pending Cancel click through (not more often than every few
    // milliseconds) and says whether the task must stop.
    virtual bool Cancelled() = 0;
};

// The four bars of the standings progress form, top to bottom.
enum class StandingsBar { Points, Sort, TieBreakCalc, TieBreakSort };

class ProgressBars {
public:
    virtual ~ProgressBars() = default;
    virtual void SetRange(StandingsBar bar, int minimum, int maximum) = 0;
    virtual void SetValue(StandingsBar bar, int value) = 0;
};

// The generators the working dialog runs; the report and web site work
// implements them.
class WorkingTasks {
public:
    virtual ~WorkingTasks() = default;
    virtual void GenerateWebSite(LongTask& task) = 0;
    virtual void GenerateReportPackage(LongTask& task) = 0;
    virtual void CreateReport(LongTask& task) = 0;
};

// The full standings run the progress form drives; `bars` is null when no
// form shows them.
class StandingsCalculation {
public:
    virtual ~StandingsCalculation() = default;
    virtual void CalculateStandings(ProgressBars* bars) = 0;
};

}  // namespace zb
