/*
 * Carries the recorder's document to the printer, a PDF or a report file, and brings a saved
 * report file back into the preview. The file dialogs leave their result in ReportFilePath and
 * ReportFileCancelled, which the saving step reads afterwards. Exceptions from printing, writing
 * and loading are caught here and shown as messages; a PDF that is refused or fails also sets the
 * run's cancel flag to Stopped. The temporary PDF at the end stands apart: it prepares a per-user
 * folder and deletes its file when destroyed.
 */
#include "reports/framework/PaperOutput.h"

#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

#include "model/Text.h"
#include "reports/framework/ReportFolder.h"
#include "model/EventEntry.h"
#include "model/ProgramFolder.h"
#include "model/SaveTarget.h"

namespace zb {

namespace {
// Captions and patterns alternate between the bars, one pair for each file type offered.
constexpr std::string_view kReportFilter = "Report Files (*.zbd)|*.zbd|All Files (*.*)|*.*";
constexpr std::string_view kPdfFilter = "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*";
}  // namespace

PaperOutput::PaperOutput(PaperRecorder& vp, PaperReport& paper, Pool& pool, const Settings& settings,
                         RunFlags& flags, Messages& messages, ShellServices& shell, PaperDevices& devices)
    : vp_(vp), paper_(paper), pool_(pool), settings_(settings), flags_(flags), msg_(messages), shell_(shell),
      devices_(devices) {}

void PaperOutput::EnterPreviewMode() {
    if (host_) host_->SetPreviewMode(-1);
}

void PaperOutput::PrinterControlError(int code, const MessageText& description) {
    if (code == kPaperIgnorable) return;
    msg_.ShowErrorMessage("An error occurred with the printer control.\n\nError: " + description);
}

void PaperOutput::PrintReportDocument() {
    // The lambda limits the NormalPointer to the time the dialog is up, so it is gone before
    // printing starts. A cancelled dialog still has to restore the printer orientation.
    if (settings_.PrefDisplayPrinterSetup.Is('Y') && ![this] {
            NormalPointer normal(msg_);
            return devices_.ShowPrintDialog();
        }()) {
        paper_.RestorePrinterOrientation();
        return;
    }
    try {
        devices_.PrintDocument(vp_.Document());
    } catch (const std::exception& e) {
        // PrinterControlError drops kPaperIgnorable without a word, so a print that failed with
        // that very number goes in one higher: 5 is passed as 6 and the user gets the message.
        const Failure f = FailureOf(e);
        PrinterControlError(f.number == kPaperIgnorable ? kPaperIgnorable + 1 : f.number, f.description);
    }
    // Outside the try block, so the orientation is restored after a reported failure as well as
    // after success.
    paper_.RestorePrinterOrientation();
}

void PaperOutput::CreatePdfDocument(const StoredPath& path, bool openAfter) {
    try {
        const StoredPath& target = path;
        if (RefusedTarget(target)) {
            flags_.CancelFlag = CancelState::Stopped;
            return;
        }
        // The identity of the file as written goes to the upload offer together with its path.
        const FileIdentity written = devices_.WritePdf(vp_.Document(), target);
        paper_.RestorePrinterOrientation();
        // With no upload handler set this is 0, the same as not uploaded, and only openAfter
        // decides what follows.
        const int uploaded = OfferFtpUpload ? OfferFtpUpload(target, written) : 0;
        // The browser takes precedence over the local file. After an upload with the launch
        // setting off, openAfter still opens the PDF.
        if (uploaded == -1 && pool_.Setup.FtpLaunchAfterUpload.Is('Y')) {
            shell_.OpenInBrowser(UploadedAddress(pool_.Setup, ReportFilePath));
        } else if (openAfter) {
            shell_.ShellOpenDocument(PathFromStored(target), 1, DocumentKind::Pdf);
        }
    } catch (const std::exception& e) {
        msg_.ShowErrorMessage(FailureText("An error occurred trying to create the PDF document.", FailureOf(e)));
        flags_.CancelFlag = CancelState::Stopped;
    }
}

// The save dialogs take no read-only result: such a file, or one that is no
// file, is refused with the pool save's message before anything is written.
bool PaperOutput::RefusedTarget(const StoredPath& target) {
    return CheckSaveTarget(PathFromStored(target).string(), PathText(target), msg_) == SaveTarget::Refused;
}

// Only ever sets ReportFileCancelled to true; a chosen file does not clear it, so the caller has
// to reset it beforehand, as SaveReportFile does. A failed dialog counts as cancelled once its
// message has been shown. ReportFilePath changes only when a file was chosen, and for a PDF
// OutputFilePath gets the same path.
void PaperOutput::SelectFile(bool pdf) {
    const ExportFileChoice choice = [&] {
        NormalPointer normal(msg_);
        return pdf ? devices_.ChooseSaveFile("Save PDF File As", kPdfFilter, ".pdf")
                   : devices_.ChooseSaveFile("Save Report As", kReportFilter, ".zbd");
    }();
    switch (choice.kind) {
        case ExportFileChoice::Cancelled:
            ReportFileCancelled = true;
            return;
        case ExportFileChoice::Failed:
            msg_.ShowErrorMessage(FailureText("An error occurred trying to select file.", choice.failure));
            ReportFileCancelled = true;
            return;
        case ExportFileChoice::Chosen:
            ReportFilePath = choice.path;
            if (pdf) OutputFilePath = choice.path;
            return;
    }
}

void PaperOutput::SelectPdfFile() { SelectFile(true); }
void PaperOutput::SelectReportFile() { SelectFile(false); }

void PaperOutput::SaveReportFile() {
    BusyPointer busy(msg_);
    ReportFileCancelled = false;
    SelectReportFile();
    if (ReportFileCancelled) return;
    try {
        devices_.RepaintMainWindow();
        const StoredPath& target = ReportFilePath;
        // The refusal has already been shown to the user. Unlike CreatePdfDocument, this leaves
        // the cancel flag alone.
        if (RefusedTarget(target)) return;
        SaveReportDocument(vp_.Document(), PathFromStored(target));
    } catch (const std::exception& e) {
        msg_.ShowErrorMessage(FailureText("An error occurred trying to save the report.", FailureOf(e)));
    }
}

void PaperOutput::OpenReportFile() {
    BusyPointer busy(msg_);
    const ExportFileChoice choice = [&] {
        NormalPointer normal(msg_);
        return devices_.ChooseOpenFile("Open Report File", kReportFilter, "*.zbd");
    }();
    if (choice.kind == ExportFileChoice::Cancelled) return;
    if (choice.kind == ExportFileChoice::Failed) {
        msg_.ShowInfoMessage(FailureText("An error has been encountered with the Open Report File dialog.", choice.failure));
        return;
    }
    try {
        devices_.RepaintMainWindow();
        // Loaded into a local first, so a file that cannot be read throws before the recorder's
        // present document is touched.
        ReportDocument doc = LoadReportDocument(PathFromStored(choice.path));
        vp_.LoadDocument(std::move(doc));
        // Visible menus mean the window is not previewing yet; otherwise the new document is
        // loaded without entering the mode again.
        if (host_ && host_->MainMenusVisible()) EnterPreviewMode();
    } catch (const std::exception& e) {
        msg_.ShowErrorMessage(FailureText("An error has occurred trying to open the report file.", FailureOf(e)));
    }
}

// Prepares the folder and the path only; the PDF itself is written by whoever uses Path(). If a
// step throws, the destructor does not run, so nothing is removed.
TemporaryPdf::TemporaryPdf() {
    std::error_code ec;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path(ec) / ("zembrook-" + std::to_string(::getuid()));
    if (ec) throw ZbError(ErrorNumber::PathNotFound, ec.message());
    // A folder left by an earlier run is not an error here, which is why its owner and type are
    // checked next.
    std::filesystem::create_directory(folder, ec);
    if (ec) throw ZbError(ErrorNumber::PathFileAccess, ec.message());
    // A folder of that name that is not this user's own (or a link) is not ours to write in.
    struct stat st {};
    // lstat looks at the name itself and does not follow a link, so a link fails the S_ISDIR test
    // even when it leads to a folder.
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        throw ZbError(ErrorNumber::PermissionDenied, "The temporary folder " + PathText(folder) + " is not the user's own.");
    }
    // Has to come after the ownership check, since this call would follow a link. Replacing the
    // mode also takes away group and other access that an existing folder may have had.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
    if (ec) throw ZbError(ErrorNumber::PermissionDenied, ec.message());
    path_ = folder / "report.pdf";
}

// The error_code form keeps a failed removal from throwing out of the destructor, and a PDF that
// was never written is no error. The folder stays for the next use.
TemporaryPdf::~TemporaryPdf() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
}

}  // namespace zb
