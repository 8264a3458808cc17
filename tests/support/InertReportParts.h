// The report destinations in a form that produces nothing, for tests and
// benchmarks that need some of them real and the rest out of the way. They
// count as not available, so the driver never starts a run on one.
#pragma once

#include <string>
#include <string_view>

#include "reports/framework/Destinations.h"
#include "reports/framework/InertDestinations.h"

namespace zb {

class InertExportDestination : public ExportDestination {
public:
    bool Available() const override { return false; }
    void ExportReport(ReportCode, ReportRun& run) override { run.ExportCancelled = true; }
    ReportSink& Sink(ReportSink& paper) override { return paper; }
    std::optional<FileIdentity> FinishExport(bool) override { return std::nullopt; }
};

class InertMailDestination : public MailDestination {
public:
    // A test that mails the run's pages itself makes the run a mail run.
    bool available = false;
    bool Available() const override { return available; }
    void SendMail(MailMode, std::string_view) override {}
};

class InertUploadDestination : public UploadDestination {
public:
    int OfferFtpUpload(const ReportRun&) override { return 0; }
    bool MayOffer(const ReportRun&) const override { return false; }
};

class InertReportSelection : public ReportSelection {
public:
    bool Available() const override { return false; }
    void Show(ReportRun&, RunFlags& flags) override { flags.CancelFlag = CancelState::Stopped; }
};

class InertReportDesktop : public ReportDesktop {
public:
    void OpenInBrowser(std::string_view) override {}
    void OpenPageInBrowser(const zb::StoredPath&) override {}
    void OpenReportOutput(const StoredPath&) override {}
    void ShowExportFile(const StoredPath&) override {}
    void RefreshOpenReports(ReportCode) override {}
    void RepaintMainWindow() override {}
};

// Runs nothing: no working dialog, so no report.
class InertReportWorking : public ReportWorking {
public:
    void StartWorkingDialog(std::string_view) override {}
};

}  // namespace zb
