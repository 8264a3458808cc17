// The report commands of the running program: the report driver with its
// writers, the working dialog that runs it, the desktop that shows the
// result, the paper destination of the main window's printing control, the
// export files, and the destinations whose layers come later in their inert
// form.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ExportFileChooser.h"
#include "reports/export/ExportReportDestination.h"
#include "reports/export/ui/Export.h"
#include "remote/ui/ProgramMail.h"
#include "reports/framework/InertDestinations.h"
#include "reports/framework/ReportDriver.h"
#include "reports/framework/ReportOptionsWindow.h"
#include "reports/options/ui/ProgramReportOptions.h"
#include "shell/ReportCommands.h"
#include "web/ReportWriters.h"
#include "model/ReportCodes.h"
#include "web/UploadOffer.h"

class QWidget;

namespace zb {

class Program;

class ProgramReports : public ReportCommands {
public:
    // `window` gives the main window once it exists: the working dialog's
    // owner; `paper` its printing control's destination (null before it exists).
    ProgramReports(Program& program, std::function<QWidget*()> window,
                   std::function<PaperDestination*()> paper = {});

    void PrintReport() override;
    void RunReportPackage() override;
    // Build Web Site: the web site dialog, then the build (see ReportDriver::BuildWebSite).
    void BuildWebSite();
    // The main window's refresh of its open report windows after a run.
    std::function<void()> RefreshOpenReports;
    bool ReportNeedsScenarios(int standingsReport) override { return driver_.ReportNeedsScenarios(standingsReport); }
    bool CheckScenarioPrerequisites(ReportCode code, StandingsKind kind, std::string_view list,
                                    ScenarioAsker asker) override {
        return driver_.CheckScenarioPrerequisites(code, kind, list, asker);
    }
    // The rules, prizes or news text of the current report code ("" when
    // it could not be had; the reason was shown).
    std::optional<std::string> GetTournamentText() override;
    // PrtPicks: the players whose picks the Player Picks report prints, left
    // in the player table's print flags; true once Ok confirmed a choice.
    bool SelectPlayersToPrint() override;
    // ShowPageSetup: the page orientation window.
    void ShowPageOrientation() override;
    // OpenReportOptions: the report options window for all reports.
    std::optional<Failure> ShowReportOptions() override { return options_.ShowFromMenu(); }

    // The upload offer of a saved PDF file of the report just made.
    int OfferPdfUpload(const StoredPath& path, const FileIdentity& written) override;
    // Publishes files to the pool's FTP site (the transfer engine).
    bool FtpUploadLocal(const UploadFiles& files, std::string_view caption, const StoredPath& remoteFolder);

    ReportDriver& Driver() { return driver_; }
    // The entry page's writer, whose settings the web deployment sets.
    EntryPageWriter& EntryPage() { return writers_.entryPage; }

private:
    class Desktop : public ReportDesktop {
    public:
        Desktop(Program& program, std::function<QWidget*()> window) : program_(program), window_(std::move(window)) {}
        void OpenInBrowser(std::string_view address) override;
        void OpenPageInBrowser(const StoredPath& page) override;
        void OpenReportOutput(const StoredPath& folder) override;
        void ShowExportFile(const StoredPath& path) override;
        void RefreshOpenReports(ReportCode) override {
            if (refresh_ && *refresh_) (*refresh_)();
        }
        void RepaintMainWindow() override;
        const std::function<void()>* refresh_ = nullptr;

    private:
        Program& program_;
        std::function<QWidget*()> window_;
    };
    // The report selection dialog, shown when its setting asks for it.
    class Selection : public ReportSelection {
    public:
        Selection(ProgramReports& owner) : owner_(owner) {}
        bool Available() const override { return true; }
        void Show(ReportRun& run, RunFlags& flags) override;

    private:
        ProgramReports& owner_;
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

    // The printing control's destination once the main window has one.
    class WindowPaper : public PaperDestination {
    public:
        explicit WindowPaper(std::function<PaperDestination*()> find) : find_(std::move(find)) {}
        bool Available() const override { return Target() != &inert_; }
        void SelectPdfFile(ReportRun& run) override { Target()->SelectPdfFile(run); }
        void StartPaperReport(const ReportRun& run) override { Target()->StartPaperReport(run); }
        void NextPackageReport(const ReportRun& run) override { Target()->NextPackageReport(run); }
        ReportSink& Sink() override { return Target()->Sink(); }
        void NewPageHook() override { Target()->NewPageHook(); }
        void ScenarioTeams(std::string_view w, std::string_view l) override { Target()->ScenarioTeams(w, l); }
        void PaperReportAction(PaperAction a, bool cancelled) override { Target()->PaperReportAction(a, cancelled); }
        void PrintReportDocument() override { Target()->PrintReportDocument(); }
        void EnterPreviewMode() override { Target()->EnterPreviewMode(); }
        void CreatePdfDocument(const StoredPath& path, bool open) override { Target()->CreatePdfDocument(path, open); }

    private:
        PaperDestination* Target() const {
            PaperDestination* d = find_ ? find_() : nullptr;
            return d != nullptr ? d : &inert_;
        }
        std::function<PaperDestination*()> find_;
        mutable InertPaperDestination inert_;
    };

    Program& program_;
    ReportWriters writers_;
    ReportWriterTable table_;
    WindowPaper paper_;
    ProgramReportMail mail_;
    FtpUploadDestination upload_;
    Selection selection_;
    ProgramReportOptions options_;
    Desktop desktop_;
    std::function<QWidget*()> window_;
    Working working_;
    ExportDialogPort exportDialog_;
    QtExportFileDialog exportFiles_;
    ExportReportDestination exports_;
    PoolTrust trust_;
    ReportDriver driver_;
};

}  // namespace zb
