// The report commands of the running program: the report driver with its
// writers, the working dialog that runs it, the desktop that shows the
// result, the export files, and the destinations whose layers come later in
// their inert form.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ExportFileChooser.h"
#include "reports/export/ExportReportDestination.h"
#include "reports/export/ui/Export.h"
#include "reports/framework/InertDestinations.h"
#include "reports/framework/ReportDriver.h"
#include "reports/ReportCommands.h"
#include "reports/writers/ReportWriters.h"

class QWidget;

namespace zb {

class Program;

class ProgramReports : public ReportCommands {
public:
    // `window` gives the main window once it exists: the working dialog's owner.
    ProgramReports(Program& program, std::function<QWidget*()> window);

    void PrintReport() override;
    bool ReportNeedsScenarios(int standingsReport) override { return driver_.ReportNeedsScenarios(standingsReport); }
    bool CheckScenarioPrerequisites(std::string_view code, std::string_view kind, std::string_view list,
                                    std::string_view context) override {
        return driver_.CheckScenarioPrerequisites(code, kind, list, context);
    }
    // The rules, prizes or news text of the current report code ("" when
    // it could not be had; the reason was shown).
    std::optional<std::string> GetTournamentText() override;

    ReportDriver& Driver() { return driver_; }

private:
    class Desktop : public ReportDesktop {
    public:
        Desktop(Program& program, std::function<QWidget*()> window) : program_(program), window_(std::move(window)) {}
        void OpenInBrowser(std::string_view address) override;
        void OpenReportOutput(const std::string& folder) override;
        void ShowExportFile(const std::string& path) override;
        void RefreshOpenReports(std::string_view) override {}
        void RepaintMainWindow() override;

    private:
        Program& program_;
        std::function<QWidget*()> window_;
    };
    class Working : public ReportWorking {
    public:
        Working(Program& program, std::function<QWidget*()> window, WorkingTasks& tasks)
            : program_(program), window_(std::move(window)), tasks_(tasks) {}
        void StartWorkingDialog(std::string_view caption) override;

    private:
        Program& program_;
        std::function<QWidget*()> window_;
        WorkingTasks& tasks_;
    };

    Program& program_;
    ReportWriters writers_;
    ReportWriterTable table_;
    InertPaperDestination paper_;
    InertMailDestination mail_;
    InertUploadDestination upload_;
    InertReportSelection selection_;
    Desktop desktop_;
    Working working_;
    ExportDialogPort exportDialog_;
    QtExportFileDialog exportFiles_;
    ExportReportDestination exports_;
    ReportDriver driver_;
};

}  // namespace zb
