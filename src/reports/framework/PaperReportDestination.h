// The driver's paper destination: a report run drawn on the paper document
// and handed to the preview, the printer or a PDF file. As a ReportSink it
// turns each ReportPage into the paper page head (titles and the column
// heading band), rows in the row colours with page breaks, flowing text in
// blocks of whole lines, and the footer with the credit line.
#pragma once

#include <string>
#include <string_view>

#include "model/Pool.h"
#include "reports/framework/Destinations.h"
#include "reports/framework/PaperOutput.h"
#include "reports/framework/PaperReport.h"
#include "model/ReportCodes.h"
#include "shell/RunFlags.h"

namespace zb {

class PaperReportDestination : public PaperDestination, public ReportSink {
public:
    PaperReportDestination(PaperReport& paper, PaperOutput& output, Pool& pool, RunFlags& flags);

    // PaperDestination.
    bool Available() const override { return true; }
    void SelectPdfFile(ReportRun& run) override;
    void StartPaperReport(const ReportRun& run) override;
    void NextPackageReport(const ReportRun& run) override;
    ReportSink& Sink() override { return *this; }
    void NewPageHook() override;
    void ScenarioTeams(std::string_view winner, std::string_view loser) override;
    void PaperReportAction(PaperAction action, bool cancelled) override;
    void PrintReportDocument() override { output_.PrintReportDocument(); }
    void EnterPreviewMode() override { output_.EnterPreviewMode(); }
    void CreatePdfDocument(const StoredPath& path, bool open) override;

    // ReportSink.
    bool PrepareFolder(std::string_view) override { return Going(); }
    bool BeginPage(const ReportPage& page) override;
    bool Row(const ReportPage& page, const ReportRow& row) override;
    bool EndPage(const ReportPage& page) override;
    PaperReport* PaperFrame() override { return &paper_; }
    bool Record(const ReportPage&, const ReportRow&) override { return true; }

private:
    // The heading band of the page being drawn, read by the paper headings.
    class PageColumns : public PaperWriterData {
    public:
        PaperHeadingColumn HeadingColumn(ReportCode code, int position) override;
        // The player summary's player columns follow its label column.
        std::vector<std::string> SummaryPagePlayerIds() override;
        // A page of rows draws no bracket.
        BracketColumnWidths BracketWidths(const ReportRecord& report, bool, double regionWidth) override {
            return StoredBracketWidths(report, regionWidth);
        }
        void SetupBracketGeometry(bool) override {}
        const ReportPage* page = nullptr;
    };

    bool Going() const { return flags_.CancelFlag != CancelState::Stopped; }
    void TabularRow(const ReportPage& page, const ReportRow& row);

    PaperReport& paper_;
    PaperOutput& output_;
    Pool& pool_;
    RunFlags& flags_;
    PageColumns columns_;
    // A page of this document was ended: the next page head starts a new sheet.
    bool pageEnded_ = false;
};

// The paper alignment of a column's "Left", "Center" or "Right".
PaperAlign ColumnAlignment(std::string_view align);

}  // namespace zb
