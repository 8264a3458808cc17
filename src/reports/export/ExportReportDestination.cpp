#include "reports/export/ExportReportDestination.h"

#include "model/Text.h"

namespace zb {

void ExportReportDestination::ExportReport(ReportCode code, ReportRun& run) {
    file_.reset();
    run.ExportCancelled = true;
    const ExportFieldOffer offer = LoadExportFields(pool_, code, flags_.StandingsMode);
    Selection = {};
    if (!dialog_.ShowExportOptions(offer, settings_, Selection)) return;
    Options = ExportOptions::From(settings_);

    auto file = std::make_unique<ExportFile>();
    run.ReportFileCancelled = false;
    SelectExportFile(*file, files_, messages_, ExportExtension(Options.Type));
    desktop_.RepaintMainWindow();
    if (!file->ReportFileCancelled) OpenExportFile(*file, messages_);
    if (file->ReportFileCancelled) {
        run.ReportFileCancelled = true;
        return;
    }
    run.ReportFilePath = file->ReportFilePath;
    run.OutputFilePath = file->OutputFilePath;
    file_ = std::move(file);
    if (Options.Type == ExportType::Xml) {
        if (!WriteLines({"<?xml version=\"1.0\"?>", "<" + MakeTagName(Selection.ExportReportName) + ">"})) {
            file_.reset();
            return;
        }
    }
    run.ExportCancelled = false;
}

void ExportReportDestination::FinishExport(bool produced) {
    if (!file_) return;
    std::unique_ptr<ExportFile> file = std::move(file_);
    paper_ = nullptr;
    if (!produced || file->ReportFileCancelled) return;  // the file goes with it, unwritten
    if (Options.Type == ExportType::Xml) {
        WriteExportLine(*file, messages_, "</" + MakeTagName(Selection.ExportReportName) + ">");
    }
    if (!file->ReportFileCancelled) CloseExportFile(*file, messages_);
    // Nothing to hand on when the file could not be finished.
    if (file->ReportFileCancelled) flags_.CancelFlag = CancelState::Stopped;
}

std::vector<std::string> ExportReportDestination::RecordLines(const ReportPage& page, const ReportRow& row) const {
    const bool own = !page.ExportColumns.empty();
    const std::vector<ReportColumn>& columns = own ? page.ExportColumns : page.Columns;
    auto value = [&](std::size_t i) -> std::string_view {
        if (own) return i < row.ExportValues.size() ? std::string_view(row.ExportValues[i]) : std::string_view();
        return i < row.Cells.size() ? std::string_view(row.Cells[i].Text) : std::string_view();
    };
    // The first field whose caption is the entry's.
    auto match = [&](std::string_view caption) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (!columns[i].ExportCaption.empty() && Trim(columns[i].ExportCaption) == caption) return i;
        }
        return std::nullopt;
    };
    auto format = [&](std::string line, std::size_t i) {
        const ReportColumn& c = columns[i];
        return FormatReportField(std::move(line), value(i), c.ExportQuoted, c.ExportWidth, c.ExportTag, Options);
    };

    std::vector<std::string> lines;
    const bool xml = Options.Type == ExportType::Xml && !page.ExportElement.empty();
    if (xml) lines.push_back("<" + page.ExportElement + ">");
    if (page.ExportForm == ExportRecordForm::LinePerField) {
        for (const std::string& entry : Selection.ExportFields) {
            const std::string_view caption = Trim(entry);
            if (caption.empty()) continue;
            if (auto i = match(caption)) lines.push_back(format("", *i));
        }
    } else {
        std::string line;
        bool first = true;
        for (const std::string& entry : Selection.ExportFields) {
            const std::string_view caption = Trim(entry);
            if (caption.empty()) continue;
            // The delimiter comes before the match, so an unknown entry leaves an empty position.
            if (!first && Options.Delimits()) line += Options.Delimiter;
            first = false;
            if (auto i = match(caption)) line = format(std::move(line), *i);
        }
        lines.push_back(std::move(line));
    }
    if (xml) lines.push_back("</" + page.ExportElement + ">");
    return lines;
}

bool ExportReportDestination::WriteLines(const std::vector<std::string>& lines) {
    if (!file_ || file_->ReportFileCancelled) return flags_.CancelFlag != CancelState::Stopped;
    for (const std::string& line : lines) {
        WriteExportLine(*file_, messages_, line);
        if (file_->ReportFileCancelled) {
            flags_.CancelFlag = CancelState::Stopped;
            return false;
        }
    }
    return flags_.CancelFlag != CancelState::Stopped;
}

bool ExportReportDestination::Row(const ReportPage& page, const ReportRow& row) {
    if (paper_ != nullptr && !paper_->Row(page, row)) return false;
    return WriteLines(RecordLines(page, row));
}

bool ExportReportDestination::Record(const ReportPage& page, const ReportRow& row) {
    return WriteLines(RecordLines(page, row));
}

}  // namespace zb
