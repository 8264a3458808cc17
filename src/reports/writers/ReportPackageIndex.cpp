/*
 * Writes the package's index page as a one-column table of links. The members come from the stored
 * flags, one 'Y' per package position, and each is linked to the first page of its report, so the
 * names built here must match those the reports use for their own files. The sink gets the page,
 * the rows and the end in that order, and a false from it stops the writing.
 */
#include "reports/writers/ReportPackageIndex.h"

#include <array>

#include "shell/HtmlText.h"
#include "reports/framework/PageNavigation.h"
#include "model/ReportCodes.h"
#include "reports/writers/EntryAddress.h"

namespace zb {

std::string PackageEntryPageAddress(const Pool& pool) {
    const SetupRecord& s = pool.Setup;
    if (s.WebDeployType.Is('A') || s.WebDeployType.Is('B')) return EntryPageShownName(pool.Report.WebExtension.Trimmed());
    return BuildEntryQueryString(pool, s.WebSendTo.Str(), std::to_string(s.WebPoolId), s.WebPlayerCopy.Is('Y'),
                                 s.WebReceiptMode.Is('F'));
}

std::vector<PackageMember> ReportPackageMembers(const ReportRecord& report) {
    std::vector<PackageMember> members;
    const std::string_view flags = report.PackageMembers.View();
    // A flag text shorter than the position count just ends the list early.
    for (int position = 1; position <= kPackagePositionCount && static_cast<std::size_t>(position) <= flags.size(); ++position) {
        if (flags[static_cast<std::size_t>(position - 1)] != 'Y') continue;
        // Every position within the loop's bound must have an entry, as the result is used without
        // a test.
        const auto info = FindPackagePosition(position);
        members.push_back({info->Id, info->StandingsMode, ReportTitle(report, *info).value_or("")});
    }
    return members;
}

void ReportPackageIndexWriter::Write(ReportContext& c) {
    try {
        const ReportRecord& r = c.pool.Report;
        c.run.ReportPageNumber = kSinglePage;
        const std::string extension = r.WebExtension.Trimmed();
        const std::string_view base = ReportFacts(ReportCode::ReportPackage).PageBaseName;
        if (!c.sink.PrepareFolder(base)) return;

        ReportPage page;
        page.Code = ReportCode::ReportPackage;
        page.FileName = std::string(base) + extension;
        page.CellForm = HtmlCellForm::Plain;
        ReportColumn column;
        column.Field = 1;
        column.Heading = "Report Name";
        column.Width = "100";
        page.Columns.push_back(column);
        if (!c.sink.BeginPage(page)) return;

        // The entry link comes before the reports and is left out on paper.
        if (!c.run.PaperOutput && c.pool.Setup.WebEntryInPackage.Is('Y')) {
            ReportRow row;
            row.Cells.push_back({"Tournament Entry", PackageEntryPageAddress(c.pool)});
            if (!c.sink.Row(page, row)) return;
        }
        for (const PackageMember& m : ReportPackageMembers(r)) {
            const std::string file = GetReportPageFileName(r, m.Code, m.StandingsMode, 1);
            // Without a page file name the report is linked by its base name and the extension,
            // the same form as this page's own file name.
            const std::string target =
                file.empty() ? std::string(ReportFacts(m.Code, m.StandingsMode).PageBaseName) + extension : file;
            ReportRow row;
            row.Cells.push_back({m.Title, target});
            if (!c.sink.Row(page, row)) return;
        }
        c.sink.EndPage(page);
    } catch (const ZbError& e) {
        c.messages.ShowInfoMessage(FailureText("An error occurred trying to print the Report Package.", e.AsFailure()));
        c.flags.CancelFlag = CancelState::Stopped;
    }
}

}  // namespace zb
