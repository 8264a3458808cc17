// The destinations and windows the report driver hands work to: paper,
// preview and PDF through the printing control, export files, mail, upload,
// the selection dialog, the desktop and the working dialog. Each is a pure
// interface.
#pragma once

#include <string>
#include <string_view>

#include "reports/framework/MailMode.h"
#include "reports/framework/ReportContent.h"
#include "reports/framework/ReportRun.h"
#include "model/ReportCodes.h"
#include "shell/RunFlags.h"

namespace zb {

// Print, preview and PDF: the paper document.
class PaperDestination {
public:
    virtual ~PaperDestination() = default;
    virtual bool Available() const = 0;
    // The "Save PDF" dialog: sets ReportFilePath, or ReportFileCancelled true.
    virtual void SelectPdfFile(ReportRun& run) = 0;
    // Remembers the page orientation and starts the document.
    virtual void StartPaperReport(const ReportRun& run) = 0;
    // The sink the writers draw on.
    virtual ReportSink& Sink() = 0;
    // A new page between the sections of a report (tournament scenarios).
    virtual void NewPageHook() = 0;
    // The scenario of the page about to be drawn (tournament scenarios).
    virtual void ScenarioTeams(std::string_view winner, std::string_view loser) = 0;
    // The next report of a package on the same document: its title and
    // orientation from `run`, on a new page once a page was ended.
    virtual void NextPackageReport(const ReportRun& run) = 0;
    // "CLOSE": ends the document, or discards it when the run was cancelled.
    virtual void PaperReportAction(PaperAction action, bool cancelled) = 0;
    virtual void PrintReportDocument() = 0;
    virtual void EnterPreviewMode() = 0;
    virtual void CreatePdfDocument(const StoredPath& path, bool open) = 0;
};

// Export files, written beside the paper drawing.
class ExportDestination {
public:
    virtual ~ExportDestination() = default;
    virtual bool Available() const = 0;
    // The export options dialog and the file: sets ExportCancelled and ReportFilePath.
    virtual void ExportReport(ReportCode code, ReportRun& run) = 0;
    // The sink that writes the records and passes each page on to `paper`.
    virtual ReportSink& Sink(ReportSink& paper) = 0;
    // The XML root's end when the run produced records, then the file
    // closed: the file as written, none when it was not.
    virtual std::optional<FileIdentity> FinishExport(bool produced) = 0;
};

class MailDestination {
public:
    virtual ~MailDestination() = default;
    virtual bool Available() const = 0;
    virtual void SendMail(MailMode mode, std::string_view recipient) = 0;
};

class UploadDestination {
public:
    virtual ~UploadDestination() = default;
    // -1 when the file was uploaded, 0 when not.
    virtual int OfferFtpUpload(const ReportRun& run) = 0;
    // Whether OfferFtpUpload can offer this run's output at all, asked
    // before the run writes it.
    virtual bool MayOffer(const ReportRun& run) const = 0;
};

// The report selection dialog.
class ReportSelection {
public:
    virtual ~ReportSelection() = default;
    virtual bool Available() const = 0;
    // Leaves OutputCode, WorkingReportTitle and CancelFlag.
    virtual void Show(ReportRun& run, RunFlags& flags) = 0;
};

// The desktop and the main window.
class ReportDesktop {
public:
    virtual ~ReportDesktop() = default;
    virtual void OpenInBrowser(std::string_view address) = 0;
    // A page written on this computer.
    virtual void OpenPageInBrowser(const StoredPath& page) = 0;
    // The output folder in the file manager.
    virtual void OpenReportOutput(const StoredPath& folder) = 0;
    // A finished export file in the organiser's text editor.
    virtual void ShowExportFile(const StoredPath& path) = 0;
    virtual void RefreshOpenReports(ReportCode code) = 0;
    virtual void RepaintMainWindow() = 0;
};

// Runs CreateReport under the modal working dialog.
class ReportWorking {
public:
    virtual ~ReportWorking() = default;
    virtual void StartWorkingDialog(std::string_view caption) = 0;
};

}  // namespace zb
