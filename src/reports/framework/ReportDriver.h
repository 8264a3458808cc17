// The report driver: every report code runs through it. It picks the
// destination, takes title and orientation from the report record, runs the
// calculation the report needs and the report's writer under the working
// dialog, and hands the result on.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/Pool.h"
#include "reports/framework/Destinations.h"
#include "model/ReportCodes.h"
#include "reports/framework/ReportRun.h"
#include "reports/framework/ReportWriter.h"
#include "shell/LongTask.h"
#include "model/Messages.h"
#include "shell/RunFlags.h"
#include "shell/PoolTrust.h"
#include "shell/Settings.h"

namespace zb {

struct ReportDestinations {
    PaperDestination& paper;
    ExportDestination& exports;
    MailDestination& mail;
    UploadDestination& upload;
    ReportSelection& selection;
    ReportDesktop& desktop;
    ReportWorking& working;
};

// Today as "MM/DD/YYYY".
std::string TodayText();

class ReportDriver : public WorkingTasks {
public:
    ReportDriver(Pool& pool, RunFlags& flags, const Settings& settings, Messages& messages,
                 const ReportWriterTable& writers, ReportDestinations destinations)
        : pool_(pool), flags_(flags), settings_(settings), messages_(messages), writers_(writers),
          to_(destinations) {}

    // The interactive entry: CurrentReportCode (and StandingsMode) are set.
    void PrintReport();
    // Produces the report of CurrentReportCode with PaperOutput and
    // WorkingReportTitle as set; ends with CancelFlag Finished or Stopped.
    void CreateReport(LongTask* task);

    bool CheckScenarioPrerequisites(ReportCode code, StandingsKind kind, std::string_view list,
                                    ScenarioAsker asker);
    bool ReportNeedsScenarios(int standingsReport) const;

    // The Report Package command: the package as one report run.
    void RunReportPackage();
    // Build Web Site after its dialog: `showDialog` stores the site options
    // and says whether to build. Builds under the working dialog, offers the
    // upload and opens the result.
    void BuildWebSite(const std::function<bool()>& showDialog);

    // The working dialog's tasks (also run without it: `task` null).
    void GenerateWebSite(LongTask& task) override { GenerateWebSite(&task); }
    void GenerateReportPackage(LongTask& task) override { GenerateReportPackage(&task); }
    void GenerateWebSite(LongTask* task);
    void GenerateReportPackage(LongTask* task);
    void CreateReport(LongTask& task) override { CreateReport(&task); }

    ReportRun Run;
    ReportData Data;
    std::int32_t ScenarioCount = 0;
    std::function<std::string()> Today = TodayText;
    std::string ProductWebSite;
    // The user's record of confirmed pool paths; without it a pool whose
    // paths were not confirmed runs no report.
    PoolTrust* Trust = nullptr;

private:
    void PrintReportSteps();
    void PackageSteps(LongTask* task);
    // Why a marked package report cannot be made in this pool; none when it can.
    std::optional<std::string> PackageSkipReason(ReportCode code, bool players);
    // Runs one package report: code, mode, title and orientation set first.
    bool PackageReport(LongTask* task, ReportCode code, StandingsKind mode, const std::string& title);
    void OpenBuiltSite();
    // The destination cannot be served yet: the message, and false.
    bool DestinationReady();
    void HandOn();
    bool UploadTaken();
    // What the run's pages are written for: the digest only where they can be sent.
    OutputUse PagesUse() const;
    std::string UploadedAddress(const StoredPath& path) const;
    void TellCancelledPages(const std::string& what);
    bool CheckPoint(LongTask* task);
    void RunWriter(ReportWriter& writer, ReportSink& sink, LongTask* task);
    void RunStandings(ReportWriter& writer, ReportSink& sink, LongTask* task);
    void RunTournamentScenarios(ReportWriter& writer, ReportSink& sink, LongTask* task);
    void ShowStatus(LongTask* task, std::string_view caption);

    Pool& pool_;
    RunFlags& flags_;
    const Settings& settings_;
    Messages& messages_;
    const ReportWriterTable& writers_;
    ReportDestinations to_;
    // The frame of the HTML page being written, for the scenario lines.
    class HtmlFrame* frame_ = nullptr;
};

}  // namespace zb
