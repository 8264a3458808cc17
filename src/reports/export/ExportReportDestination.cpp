/*
 * Runs one export from the options dialog to the committed file. ExportReport has to come first:
 * it fills Selection and Options and opens file_, and without an open file KeepLines drops what it
 * is given. Each report row then goes to the paper sink through Row and on to Record, which
 * settles the encoding, formats the row and adds the lines to lines_. FinishExport closes the XML
 * or adds the byte order mark, writes all kept lines and hands back the identity of the committed
 * file.
 */
#include "reports/export/ExportReportDestination.h"

#include "model/Cp1252.h"
#include "model/Text.h"

namespace zb {

void ExportReportDestination::ExportReport(ReportCode code, ReportRun& run) {
    file_.reset();
    lines_.clear();
    // Set before the first return, so that a closed options dialog or a file that was not opened
    // leaves the run marked as cancelled; it is cleared only at the end.
    run.ExportCancelled = true;
    const ExportFieldOffer offer = LoadExportFields(pool_, code, flags_.StandingsMode);
    Selection = {};
    if (!dialog_.ShowExportOptions(offer, settings_, Selection)) return;
    Options = ExportOptions::From(settings_);

    // Held locally until it is open, so file_ is non-null only for a file that can take records.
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
    // Has to follow the move into file_, as KeepLines ignores lines while there is no file.
    if (Options.Type == ExportType::Xml)
        KeepLines({"<?xml version=\"1.0\"?>", "<" + MakeTagName(Selection.ExportReportName) + ">"});
    run.ExportCancelled = false;
}

std::optional<FileIdentity> ExportReportDestination::FinishExport(bool produced) {
    if (!file_) return std::nullopt;
    // Taking the file and lines out of the members ends the run on every path below; a later
    // record finds no file_ and is dropped.
    std::unique_ptr<ExportFile> file = std::move(file_);
    std::vector<std::string> lines = std::move(lines_);
    lines_.clear();
    paper_ = nullptr;
    if (!produced || file->ReportFileCancelled) return std::nullopt;  // the file goes with it, unwritten
    if (Options.Type == ExportType::Xml) lines.push_back("</" + MakeTagName(Selection.ExportReportName) + ">");
    // The byte order mark tells a spreadsheet the file is UTF-8.
    if (Options.Utf8 && !lines.empty()) lines.front().insert(0, "\xEF\xBB\xBF");
    for (const std::string& line : lines) {
        WriteExportLine(*file, messages_, line);
        if (file->ReportFileCancelled) break;
    }
    if (!file->ReportFileCancelled) CloseExportFile(*file, messages_);
    // Nothing to hand on when the file could not be finished.
    if (file->ReportFileCancelled) {
        flags_.CancelFlag = CancelState::Stopped;
        return std::nullopt;
    }
    return file->file.Committed();
}

std::vector<std::optional<ExportReportDestination::ExportedField>> ExportReportDestination::ExportedFields(
    const ReportPage& page, const ReportRow& row) const {
    // A page with export columns of its own takes its values from ExportValues, any other from the
    // texts of its drawn cells.
    const bool own = !page.ExportColumns.empty();
    const std::vector<ReportColumn>& columns = own ? page.ExportColumns : page.Columns;
    // A row with fewer values than columns gives an empty value. The views point into `row`, so
    // the fields must not outlive it.
    auto value = [&](std::size_t i) -> std::string_view {
        if (own) return i < row.ExportValues.size() ? std::string_view(row.ExportValues[i]) : std::string_view();
        return i < row.Cells.size() ? std::string_view(row.Cells[i].Text) : std::string_view();
    };
    std::vector<std::optional<ExportedField>> fields;
    // A blank entry takes no position at all, while an unknown caption keeps one without a field.
    for (const std::string& entry : Selection.ExportFields) {
        const std::string_view caption = Trim(entry);
        if (caption.empty()) continue;
        // The first field whose caption is the entry's.
        std::optional<ExportedField>& field = fields.emplace_back();
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].ExportCaption.empty() || Trim(columns[i].ExportCaption) != caption) continue;
            field = ExportedField{&columns[i], value(i)};
            break;
        }
    }
    return fields;
}

std::vector<std::string> ExportReportDestination::RecordLines(const ReportPage& page, const ReportRow& row) const {
    auto format = [&](std::string line, const ExportedField& f) {
        const ReportColumn& c = *f.column;
        return FormatReportField(std::move(line), f.value, c.ExportQuoted, c.ExportWidth, c.ExportTag, Options);
    };

    std::vector<std::string> lines;
    const bool xml = Options.Type == ExportType::Xml && !page.ExportElement.empty();
    if (xml) lines.push_back("<" + page.ExportElement + ">");
    if (page.ExportForm == ExportRecordForm::LinePerField) {
        for (const auto& field : ExportedFields(page, row))
            if (field) lines.push_back(format("", *field));
    } else {
        std::string line;
        bool first = true;
        // With A, Q and B chosen, no column named Q, a comma delimiter and unquoted values 1 and
        // 2, the record is "1,,2".
        for (const auto& field : ExportedFields(page, row)) {
            // The delimiter comes before the match, so an unknown entry leaves an empty position.
            if (!first && Options.Delimits()) line += Options.Delimiter;
            first = false;
            if (field) line = format(std::move(line), *field);
        }
        lines.push_back(std::move(line));
    }
    if (xml) lines.push_back("</" + page.ExportElement + ">");
    return lines;
}

void ExportReportDestination::KeepLines(std::vector<std::string> lines) {
    if (!file_) return;
    for (std::string& line : lines) lines_.push_back(std::move(line));
}

void ExportReportDestination::EncodingFor(const ReportPage& page, const ReportRow& row) {
    // XML needs no switch because XmlText writes letters outside ASCII as numeric references. Once
    // a text file is UTF-8 it stays so for the run.
    if (Options.Utf8 || Options.Type == ExportType::Xml) return;
    const auto fields = ExportedFields(page, row);
    const bool holds = std::any_of(fields.begin(), fields.end(), [](const auto& f) {
        return f && StoredLetterCount(f->value) != f->value.size();
    });
    if (!holds) return;
    // Lines so far hold no reference: their bytes convert one by one.
    Options.UseUtf8();
    for (std::string& line : lines_) line = Cp1252ToUtf8(line);
}

bool ExportReportDestination::Row(const ReportPage& page, const ReportRow& row) {
    // The paper comes first; when it refuses the row, no record is kept.
    if (paper_ != nullptr && !paper_->Row(page, row)) return false;
    return Record(page, row);
}

bool ExportReportDestination::Record(const ReportPage& page, const ReportRow& row) {
    // Must run before RecordLines, which formats in the encoding that Options holds at that
    // moment.
    EncodingFor(page, row);
    KeepLines(RecordLines(page, row));
    return flags_.CancelFlag != CancelState::Stopped;
}

}  // namespace zb
