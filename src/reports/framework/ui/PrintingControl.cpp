/*
 * Gives the paper output routines their Qt side: the page setup, print and file dialogs, and one
 * QPrinter. That printer is made on first use and kept, so what the user picks in page setup or
 * the print dialog still holds when a document is printed. Page setup takes the orientation from
 * the recorder into the dialog and, once accepted, writes paper, margins and orientation back to
 * it. PDF files are written from the document alone, without that printer.
 */
#include "reports/framework/ui/PrintingControl.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/Shell.h"
#include "platform/StoredText.h"
#include "model/ProgramFolder.h"

namespace zb {

// Members are built in the header's order: vp_ comes before paper_ and output_, which are handed
// it here. output_ also receives *this while printer_ is not yet built, so its constructor must
// not call back into the control.
PrintingControl::PrintingControl(Session& session, Messages& messages, ShellServices& shell, QWidget* owner)
    : shell_(shell), owner_(owner), paper_(vp_, session.pool, session.settings, session.flags, messages),
      output_(vp_, paper_, session.pool, session.settings, session.flags, messages, shell, *this),
      destination_(paper_, output_, session.pool, session.flags) {
    vp_.OnError = [this](int code, const std::string& description) { output_.PrinterControlError(code, description); };
}

// Defined here because deleting the QPrinter needs its complete type, which the header only
// forward-declares.
PrintingControl::~PrintingControl() = default;

QPrinter& PrintingControl::Printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageSize(QPageSize(QPageSize::Letter));
        printer_->setPageMargins(QMarginsF(72, 72, 72, 72), QPageLayout::Point);
    }
    return *printer_;
}

std::optional<Failure> PrintingControl::ShowPageSetup() {
    try {
        QPrinter& printer = Printer();
        printer.setPageOrientation(vp_.Orientation() == PaperOrientation::Landscape ? QPageLayout::Landscape
                                                                                    : QPageLayout::Portrait);
        QPageSetupDialog dialog(&printer, owner_);
        dialog.setObjectName(QStringLiteral("PageSetup"));
        // Cancel gives the same empty result as success and leaves the recorder's setup as it was.
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        const QPageLayout layout = printer.pageLayout();
        const QSizeF size = layout.pageSize().size(QPageSize::Point);
        const QMarginsF margins = layout.margins(QPageLayout::Point);
        PageSetup setup;
        // Points become twentieths of a point: Letter, 612 by 792, is stored as 12240 by 15840,
        // and a 72-point margin as 1440. The shorter side is the width even for landscape, which
        // only the orientation field records.
        setup.width = std::min(size.width(), size.height()) * 20;
        setup.height = std::max(size.width(), size.height()) * 20;
        setup.marginLeft = margins.left() * 20;
        setup.marginTop = margins.top() * 20;
        setup.marginRight = margins.right() * 20;
        setup.marginBottom = margins.bottom() * 20;
        setup.orientation =
            layout.orientation() == QPageLayout::Landscape ? PaperOrientation::Landscape : PaperOrientation::Portrait;
        vp_.SetSetup(setup);
        return std::nullopt;
    } catch (const std::exception& e) {
        return FailureOf(e);
    }
}

// A code other than these three leaves the alignment unchanged.
void PrintingControl::SetTextAlignmentCode(int code) {
    if (code == 6) vp_.SetTextAlign(PaperAlign::Left);
    if (code == 7) vp_.SetTextAlign(PaperAlign::Center);
    if (code == 8) vp_.SetTextAlign(PaperAlign::Right);
}

bool PrintingControl::ShowPrintDialog() {
    QPrintDialog dialog(&Printer(), owner_);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    return dialog.exec() == QDialog::Accepted;
}

void PrintingControl::PrintDocument(const ReportDocument& doc) { PrintPaperDocument(doc, Printer()); }

FileIdentity PrintingControl::WritePdf(const ReportDocument& doc, const StoredPath& path) {
    return WritePdfFile(doc, FromStoredPath(path));
}

ExportFileChoice PrintingControl::ChooseSaveFile(std::string_view title, std::string_view filter,
                                                std::string_view defaultExtension) {
    ExportFileChoice choice;
    const bool pdf = defaultExtension == ".pdf" || defaultExtension == "pdf";
    const StoredPath chosen =
        ShowSaveFileDialog(owner_, filter, title, {}, 1, pdf ? FileFolderKind::Pdf : FileFolderKind::PrintFile);
    if (chosen.empty()) return choice;
    std::filesystem::path path = PathFromStored(chosen);
    // A typed name that already has an extension is kept; "standings" with ".pdf" becomes
    // "standings.pdf".
    if (!path.has_extension()) path += std::string(defaultExtension);
    choice.kind = ExportFileChoice::Chosen;
    choice.path = StoredFromPath(path);
    return choice;
}

ExportFileChoice PrintingControl::ChooseOpenFile(std::string_view title, std::string_view filter,
                                                std::string_view /*fileName*/) {
    ExportFileChoice choice;
    const StoredPath chosen = ShowOpenFileDialog(owner_, filter, title, {}, FileFolderKind::PrintFile);
    if (chosen.empty()) return choice;
    choice.kind = ExportFileChoice::Chosen;
    choice.path = chosen;
    return choice;
}

void PrintingControl::RepaintMainWindow() {
    // owner_ is a QPointer, so it turns null once the window is destroyed.
    if (owner_) owner_->update();
}

}  // namespace zb
