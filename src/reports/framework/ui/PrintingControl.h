// vp: the printing control of the main window. It holds the page setup, the
// recording surface with its text measurer, the paper frame and the output
// routines, and serves them with Qt's printer, PDF writer and file dialogs.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "model/Errors.h"
#include "platform/PaperQt.h"
#include "reports/framework/PaperOutput.h"
#include "reports/framework/PaperRecorder.h"
#include "reports/framework/PaperReport.h"
#include "reports/framework/PaperReportDestination.h"
#include "shell/Session.h"

class QPrinter;

namespace zb {

class PrintingControl : public PaperDevices {
public:
    PrintingControl(Session& session, Messages& messages, ShellServices& shell, QWidget* owner = nullptr);
    ~PrintingControl() override;

    PaperRecorder& Surface() { return vp_; }
    PaperReport& Paper() { return paper_; }
    PaperOutput& Output() { return output_; }
    // The report driver's paper destination on this control.
    PaperDestination& Destination() { return destination_; }
    ShellServices& Shell() { return shell_; }
    void SetOwner(QWidget* owner) { owner_ = owner; }

    // The page setup dialog; its paper, margins and orientation become the
    // control's page setup. A failure comes back.
    std::optional<Failure> ShowPageSetup();
    // The alignment codes of the main window's alignment words (6, 7, 8).
    void SetTextAlignmentCode(int code);

    bool ShowPrintDialog() override;
    void PrintDocument(const ReportDocument& doc) override;
    FileIdentity WritePdf(const ReportDocument& doc, const StoredPath& path) override;
    ExportFileChoice ChooseSaveFile(std::string_view title, std::string_view filter,
                                   std::string_view defaultExtension) override;
    ExportFileChoice ChooseOpenFile(std::string_view title, std::string_view filter,
                                   std::string_view fileName) override;
    void RepaintMainWindow() override;

private:
    QPrinter& Printer();

    ShellServices& shell_;
    QPointer<QWidget> owner_;
    QtTextMeasurer measurer_;
    PaperRecorder vp_{measurer_};
    PaperReport paper_;
    PaperOutput output_;
    PaperReportDestination destination_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace zb
