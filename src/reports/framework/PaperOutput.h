// Where a finished paper document goes: the printer (with the print dialog
// when the setting asks), a PDF file, a saved report document (".zbd"), and
// the preview; the save and open dialogs of these files.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "model/Errors.h"
#include "model/Pool.h"
#include "reports/framework/PaperRecorder.h"
#include "reports/framework/PaperReport.h"
#include "shell/ExportFile.h"
#include "model/Messages.h"
#include "shell/RunFlags.h"
#include "shell/Settings.h"
#include "shell/ShellServices.h"

namespace zb {

// The devices and dialogs of the Qt side.
class PaperDevices {
public:
    virtual ~PaperDevices() = default;
    // The print dialog; false when the user cancelled it.
    virtual bool ShowPrintDialog() = 0;
    // Printing and PDF writing throw ZbError on failure. The PDF as written.
    virtual void PrintDocument(const ReportDocument& doc) = 0;
    virtual FileIdentity WritePdf(const ReportDocument& doc, const StoredPath& path) = 0;
    // Save dialog: asks before overwriting, the folder must exist.
    virtual ExportFileChoice ChooseSaveFile(std::string_view title, std::string_view filter,
                                           std::string_view defaultExtension) = 0;
    // Open dialog: the file must exist.
    virtual ExportFileChoice ChooseOpenFile(std::string_view title, std::string_view filter,
                                           std::string_view fileName) = 0;
    virtual void RepaintMainWindow() = 0;
};

// The main window's side of the preview.
class PreviewHost {
public:
    virtual ~PreviewHost() = default;
    // -1 enters the preview, 0 leaves it.
    virtual void SetPreviewMode(int flag) = 0;
    // The top menus are shown (the window is not previewing).
    virtual bool MainMenusVisible() const = 0;
};

class PaperOutput {
public:
    PaperOutput(PaperRecorder& vp, PaperReport& paper, Pool& pool, const Settings& settings, RunFlags& flags,
                Messages& messages, ShellServices& shell, PaperDevices& devices);

    void SetPreviewHost(PreviewHost* host) { host_ = host; }

    // The upload offer of a finished file, as it was written: -1 when it was uploaded.
    std::function<int(const StoredPath& path, const FileIdentity& written)> OfferFtpUpload;

    StoredPath ReportFilePath;
    bool ReportFileCancelled = false;
    StoredPath OutputFilePath;

    void EnterPreviewMode();
    void PrintReportDocument();
    void CreatePdfDocument(const StoredPath& path, bool openAfter);
    void SelectPdfFile();
    void SelectReportFile();
    // The preview's Save button and the Reports menu's Open Report File.
    void SaveReportFile();
    void OpenReportFile();
    // The printing control's error event; code 5 passes silently.
    void PrinterControlError(int code, const MessageText& description);

private:
    void SelectFile(bool pdf);
    bool RefusedTarget(const StoredPath& target);

    PaperRecorder& vp_;
    PaperReport& paper_;
    Pool& pool_;
    const Settings& settings_;
    RunFlags& flags_;
    Messages& msg_;
    ShellServices& shell_;
    PaperDevices& devices_;
    PreviewHost* host_ = nullptr;
};

// A PDF made to be mailed: in a folder of this user's own under the system's
// temporary folder, removed when the object goes.
class TemporaryPdf {
public:
    TemporaryPdf();  // throws ZbError when the folder cannot be made
    ~TemporaryPdf();
    TemporaryPdf(const TemporaryPdf&) = delete;
    TemporaryPdf& operator=(const TemporaryPdf&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace zb
