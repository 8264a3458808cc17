#include "reports/writers/ReportPackageIndex.h"

#include <array>

#include "shell/HtmlText.h"
#include "reports/framework/PageNavigation.h"
#include "reports/framework/ReportCodes.h"
#include "reports/writers/EntryAddress.h"

namespace zb {

std::string PackageEntryPageAddress(const Pool& pool) {
    const SetupRecord& s = pool.Setup;
    if (s.WebDeployType.Is('A') || s.WebDeployType.Is('B')) return "tournamententry" + pool.Report.WebExtension.Trimmed();
    return BuildEntryQueryString(pool, s.WebSendTo.Str(), std::to_string(s.WebPoolId), s.WebPlayerCopy.Is('Y'),
                                 s.WebReceiptMode.Is('F'));
}

namespace {
constexpr StandingsKind C = StandingsKind::Current, P = StandingsKind::Projected, A = StandingsKind::Configurable;
}  // namespace

const std::array<PackagePosition, 16> kPackagePositions{{{"PS", C}, {"ST", C}, {"ST", P}, {"ST", A}, {"PL", C},
                                                         {"PP", C}, {"TR", C}, {"SU", C}, {"F4", C}, {"TH", C},
                                                         {"TS", C}, {"PX", C}, {"BF", C}, {"RU", C}, {"PZ", C},
                                                         {"NW", C}}};

std::vector<PackageMember> ReportPackageMembers(const ReportRecord& report) {
    std::vector<PackageMember> members;
    const std::string_view flags = report.PackageMembers.View();
    for (std::size_t i = 0; i < kPackagePositions.size() && i < flags.size(); ++i) {
        if (flags[i] != 'Y') continue;
        const auto info = FindReportCode(kPackagePositions[i].Code, kPackagePositions[i].Mode);
        members.push_back({std::string(kPackagePositions[i].Code), kPackagePositions[i].Mode, ReportTitle(report, *info).value_or("")});
    }
    return members;
}

void ReportPackageIndexWriter::Write(ReportContext& c) {
    try {
        const ReportRecord& r = c.pool.Report;
        c.run.ReportPageNumber = kSinglePage;
        const std::string extension = r.WebExtension.Trimmed();
        if (!c.sink.PrepareFolder("reportpackage")) return;

        ReportPage page;
        page.Code = "RP";
        page.FileName = "reportpackage" + extension;
        page.CellForm = HtmlCellForm::Plain;
        ReportColumn column;
        column.Field = 1;
        column.Heading = "Report Name";
        column.Width = "100";
        page.Columns.push_back(column);
        if (!c.sink.BeginPage(page)) return;

        if (!c.run.PaperOutput && c.pool.Setup.WebEntryInPackage.Is('Y')) {
            ReportRow row;
            row.Cells.push_back({"Tournament Entry", PackageEntryPageAddress(c.pool)});
            if (!c.sink.Row(page, row)) return;
        }
        for (const PackageMember& m : ReportPackageMembers(r)) {
            const std::string file = GetReportPageFileName(r, m.Code, m.StandingsMode, 1);
            const auto info = FindReportCode(m.Code, m.StandingsMode);
            const std::string target = file.empty() ? std::string(info->PageBaseName) + extension : file;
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
