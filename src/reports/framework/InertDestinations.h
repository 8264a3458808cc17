// The paper destination in a form that produces nothing: the program's
// reports fall back on it while no preview window is open. It counts as not
// available, so the driver never starts a run on it.
#pragma once

#include <string>
#include <string_view>

#include "reports/framework/Destinations.h"

namespace zb {

class InertPaperDestination : public PaperDestination, private ReportSink {
public:
    bool Available() const override { return false; }
    void SelectPdfFile(ReportRun& run) override { run.ReportFileCancelled = true; }
    void StartPaperReport(const ReportRun&) override {}
    ReportSink& Sink() override { return *this; }
    void NewPageHook() override {}
    void ScenarioTeams(std::string_view, std::string_view) override {}
    void NextPackageReport(const ReportRun&) override {}
    void PaperReportAction(PaperAction, bool) override {}
    void PrintReportDocument() override {}
    void EnterPreviewMode() override {}
    void CreatePdfDocument(const StoredPath&, bool) override {}

private:
    bool PrepareFolder(std::string_view) override { return false; }
    bool BeginPage(const ReportPage&) override { return false; }
    bool Row(const ReportPage&, const ReportRow&) override { return false; }
    PaperReport* PaperFrame() override { return nullptr; }
    bool Record(const ReportPage&, const ReportRow&) override { return true; }
    bool EndPage(const ReportPage&) override { return false; }
};

}  // namespace zb
