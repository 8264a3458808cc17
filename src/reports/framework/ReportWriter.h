// A report writer and what it gets from the driver: the pool, the run, the
// results of the calculation the report needed, and the sink its pages go to.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "model/Pool.h"
#include "reports/framework/ReportContent.h"
#include "reports/framework/ReportRun.h"
#include "scoring/BestFinish.h"
#include "scoring/PickDistribution.h"
#include "scoring/Scenarios.h"
#include "scoring/Standings.h"
#include "shell/LongTask.h"
#include "model/Messages.h"
#include "model/ReportCodes.h"
#include "shell/RunFlags.h"
#include "shell/Settings.h"

namespace zb {

// What the calculations of a run leave for the writers.
struct ReportData {
    Standings standings;
    BestFinish finish;
    TournamentScenarios scenarios;
    PickDistribution distribution;
};

struct ReportContext {
    Pool& pool;
    ReportRun& run;
    RunFlags& flags;
    Messages& messages;
    const Settings& settings;
    ReportData& data;
    ReportSink& sink;
    LongTask* task = nullptr;  // the working dialog, while it runs the report
    std::int32_t scenarioCount = 0;  // of the best-finish calculation the run made (2, 8, 128, 32768)
    // The HTML page frame, for writers that write their own page body lines
    // (the bracket reports); null on paper.
    class HtmlFrame* html = nullptr;

    // Lets a pending Cancel through while the working dialog runs; true when
    // the run must stop.
    bool Cancelled() {
        if (task != nullptr && flags.WorkingDialogActive) task->Cancelled();
        return flags.CancelFlag == CancelState::Stopped;
    }
};

class ReportWriter {
public:
    virtual ~ReportWriter() = default;
    // Writes the report of flags.CurrentReportCode; on failure shows its
    // message and sets CancelFlag Stopped.
    virtual void Write(ReportContext& context) = 0;
};

// The writer of each report code.
class ReportWriterTable {
public:
    void Add(ReportCode code, ReportWriter& writer) { writers_[code] = &writer; }
    ReportWriter* Find(ReportCode code) const {
        auto it = writers_.find(code);
        return it == writers_.end() ? nullptr : it->second;
    }

private:
    std::map<ReportCode, ReportWriter*> writers_;
};

}  // namespace zb
