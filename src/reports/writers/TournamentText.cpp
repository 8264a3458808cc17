/*
 * Maps a report code to the matching fields of the pool setup, fetches the text they point to and
 * writes it as a page with one cell. FieldsOf is the common gate: for a code it does not know, the
 * text is empty and the writer does nothing. Source 'T' selects the typed text, and any other
 * value leads to the file, read through the fence. The writer fetches the plain text first and
 * then has it turned into markup, so the cell carries both forms.
 */
#include "reports/writers/TournamentText.h"

#include <cctype>

#include "shell/HtmlText.h"
#include "model/ReportCodes.h"
#include "reports/framework/TextFiles.h"
#include "shell/PoolTrust.h"
#include "model/Text.h"

namespace zb {

namespace {

// The last three members are references into the setup record, so a TextFields must not outlive
// the pool it was made from.
struct TextFields {
    std::string_view Word;
    const Text<1>& Source;
    const Text<1000>& Typed;
    const PathField<250>& File;
};

std::optional<TextFields> FieldsOf(const SetupRecord& s, ReportCode code) {
    if (code == ReportCode::TournamentRules) return TextFields{"Rules", s.RulesSource, s.RulesText, s.RulesFile};
    if (code == ReportCode::TournamentPrizes) return TextFields{"Prizes", s.PrizesSource, s.PrizesText, s.PrizesFile};
    if (code == ReportCode::TournamentNews) return TextFields{"News", s.NewsSource, s.NewsText, s.NewsFile};
    return std::nullopt;
}

// Any code other than rules and prizes falls through to news, so the caller must have checked the
// code with FieldsOf first.
PathSetting TypedTextSetting(ReportCode code) {
    return code == ReportCode::TournamentRules    ? PathSetting::RulesText
           : code == ReportCode::TournamentPrizes ? PathSetting::PrizesText
                                                          : PathSetting::NewsText;
}

}  // namespace

std::string GetTournamentText(const Pool& pool, ReportCode code, Messages& messages, const PathFence& fence) {
    const auto f = FieldsOf(pool.Setup, code);
    if (!f) return "";
    if (f->Source.Is('T')) return f->Typed.Str();
    const std::string word(f->Word);
    const PathSetting setting = code == ReportCode::TournamentRules   ? PathSetting::RulesFile
                                : code == ReportCode::TournamentPrizes ? PathSetting::PrizesFile
                                               : PathSetting::NewsFile;
    const std::string path = PathBytesInText::Of(f->File.Path());
    // An empty path counts as a missing file without a read being tried, so the user gets the
    // not-found message rather than a read failure.
    const TextFileRead read = path.empty() ? TextFileRead{{}, std::nullopt, true} : ReadConfirmedFile(pool, setting, fence);
    if (read.missing) {
        messages.ShowInfoMessage("Your Tournament " + word + " file could not be found.\n\n" + path +
                                 "\n\nThe report will not be displayed.");
        return "";
    }
    if (read.failure) {
        messages.ShowInfoMessage(FailureText(
            "An error occurred trying to retrieve the information from the Tournament " + word + " file.",
            *read.failure));
        return "";
    }
    return read.bytes;
}

Html TournamentTextHtml(const Pool& pool, ReportCode code, std::string_view text) {
    const auto f = FieldsOf(pool.Setup, code);
    // Who set the text is asked only for a typed one; a file went through ReadConfirmedFile when
    // it was fetched. The order of the tests also keeps an unknown code from reaching
    // TypedTextSetting.
    const bool setByThisUser = !f || !f->Source.Is('T') || TypedTextSetByUser(pool, TypedTextSetting(code));
    return HtmlLines(OrganiserHtml(text, setByThisUser));
}

void TournamentTextWriter::Write(ReportContext& c) {
    const ReportCode code = c.flags.CurrentReportCode;
    const auto f = FieldsOf(c.pool.Setup, code);
    if (!f) return;
    const ReportCodeInfo& info = ReportFacts(code);
    const std::string word(f->Word);
    try {
        c.run.ReportPageNumber = kSinglePage;
        const std::string base(info.PageBaseName);
        if (!c.sink.PrepareFolder(base)) return;

        ReportPage page;
        page.Code = code;
        page.FileName = base + c.pool.Report.WebExtension.Trimmed();
        ReportColumn column;
        column.Field = 1;
        column.Heading = word;
        column.Width = "100";
        column.Align = "Left";
        column.ExportCaption = word;
        column.ExportTag = AsciiUpper(word);
        column.ExportWidth = 1000;
        page.Columns.push_back(column);
        page.ExportElement = word;

        if (!c.sink.BeginPage(page) || c.Cancelled()) return;

        const std::string found = GetTournamentText(c.pool, code, c.messages, c.run.Fence);
        const std::string text = found + "\r\n";
        ReportRow row;
        row.FlowingText = true;
        // A text that could not be had shows as an empty cell.
        ReportCell cell{text};
        // The test is on `found` because `text` always ends in a line break and so is never empty.
        cell.Markup = found.empty() ? Html("&nbsp;") : TournamentTextHtml(c.pool, code, text);
        row.Cells.push_back(std::move(cell));
        if (!c.sink.Row(page, row)) return;
        c.sink.EndPage(page);
    } catch (const ZbError& e) {
        c.messages.ShowInfoMessage(
            FailureText("An error occurred trying to print the Tournament " + word + ".", e.AsFailure()));
        c.flags.CancelFlag = CancelState::Stopped;
    }
}

}  // namespace zb
