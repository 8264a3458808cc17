// The driver's export destination: the export options and the file of an
// export run (ExportReport), and the sink that writes one record per report
// row beside the paper drawing. The records are kept until the run
// completes, as a text file's encoding is known only then; the file replaces
// an older one only when the run completed, and a cancelled or failed run
// leaves no file behind.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Pool.h"
#include "reports/export/ExportFieldList.h"
#include "reports/export/ExportFormat.h"
#include "reports/framework/Destinations.h"
#include "shell/ExportFile.h"
#include "model/Messages.h"
#include "model/ReportCodes.h"
#include "shell/RunFlags.h"
#include "shell/Settings.h"

namespace zb {

// What a confirmed export options dialog leaves.
struct ExportSelection {
    std::vector<std::string> ExportFields;  // the captions chosen, in order
    std::string ExportReportName;           // the Export Object shown
};

// The export options dialog ("Export Properties").
class ExportOptionsDialog {
public:
    virtual ~ExportOptionsDialog() = default;
    // Offers the fields; a completed Ok fills `selection` and the three
    // export settings and returns true. Any other close returns false.
    virtual bool ShowExportOptions(const ExportFieldOffer& offer, Settings& settings, ExportSelection& selection) = 0;
};

class ExportReportDestination : public ExportDestination, private ReportSink {
public:
    ExportReportDestination(Pool& pool, Settings& settings, RunFlags& flags, Messages& messages,
                            ExportOptionsDialog& dialog, ExportFileDialog& files, ReportDesktop& desktop)
        : pool_(pool), settings_(settings), flags_(flags), messages_(messages), dialog_(dialog), files_(files),
          desktop_(desktop) {}

    bool Available() const override { return true; }
    void ExportReport(ReportCode code, ReportRun& run) override;
    ReportSink& Sink(ReportSink& paper) override {
        paper_ = &paper;
        return *this;
    }
    std::optional<FileIdentity> FinishExport(bool produced) override;

    // The record lines of one row, as the file gets them (without line ends)
    // in the file's encoding so far.
    std::vector<std::string> RecordLines(const ReportPage& page, const ReportRow& row) const;

    // The run's choices (set by ExportReport; tests may set them directly).
    ExportSelection Selection;
    ExportOptions Options;

private:
    bool PrepareFolder(std::string_view base) override { return paper_ == nullptr || paper_->PrepareFolder(base); }
    bool BeginPage(const ReportPage& page) override { return paper_ == nullptr || paper_->BeginPage(page); }
    bool Row(const ReportPage& page, const ReportRow& row) override;
    bool EndPage(const ReportPage& page) override { return paper_ == nullptr || paper_->EndPage(page); }
    bool Record(const ReportPage& page, const ReportRow& row) override;
    // The export draws on paper beside its records.
    PaperReport* PaperFrame() override { return paper_ == nullptr ? nullptr : paper_->PaperFrame(); }
    void KeepLines(std::vector<std::string> lines);
    // A field the row writes: its column and value.
    struct ExportedField {
        const ReportColumn* column;
        std::string_view value;
    };
    // The row's field of each entry chosen for the export, in the chosen
    // order; none for an entry no column of the page has.
    std::vector<std::optional<ExportedField>> ExportedFields(const ReportPage& page, const ReportRow& row) const;
    // Switches the file to UTF-8 before a row that holds a letter the code page lacks.
    void EncodingFor(const ReportPage& page, const ReportRow& row);

    Pool& pool_;
    Settings& settings_;
    RunFlags& flags_;
    Messages& messages_;
    ExportOptionsDialog& dialog_;
    ExportFileDialog& files_;
    ReportDesktop& desktop_;
    ReportSink* paper_ = nullptr;
    std::unique_ptr<ExportFile> file_;  // open from ExportReport to FinishExport
    std::vector<std::string> lines_;     // written when the run completes
};

}  // namespace zb
