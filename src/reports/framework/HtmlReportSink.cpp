#include "reports/framework/HtmlReportSink.h"

#include "reports/framework/HtmlText.h"
#include "reports/framework/ReportFolder.h"
#include "reports/writers/PageFooter.h"

namespace zb {

std::string HtmlCellContent(const ReportCell& cell) {
    if (!cell.Markup.empty()) return cell.Markup;
    const std::string_view text = Trim(cell.Text);
    return text.empty() ? std::string("&nbsp;") : EscapeHtml(text);
}

bool HtmlReportSink::PrepareFolder(std::string_view pageBaseName) {
    PrepareReportFolder(frame_.pool(), frame_.run(), frame_.flags(), frame_.messages(), pageBaseName);
    return Going();
}

void HtmlReportSink::UseNavigation(const ReportPage& page) {
    navigation_.List = &page.Navigation;
    frame_.Navigation = page.Navigation.Pages ? &navigation_ : nullptr;
}

bool HtmlReportSink::BeginPage(const ReportPage& page) {
    UseNavigation(page);
    frame_.OpenReportHtmlFile(page.FileName);
    if (!Going()) return false;
    frame_.run().HtmlFilePath = page.FileName;
    frame_.WriteHtmlReportHeader(page.Code, &page);
    return Going();
}

bool HtmlReportSink::Row(const ReportPage& page, const ReportRow& row) {
    HtmlRowState& rows = frame_.Rows;
    if (!row.Notice.empty()) {
        if (rows.RowClass.empty()) rows.RowClass = rows.OddRow ? "oddrow" : "evenrow";
        frame_.WriteLine("  <tr>");
        frame_.WriteLine("<td class=\"" + std::string(TrimRight(rows.RowClass)) + "\" width=\"26%\">" +
                         EscapeHtml(row.Notice) + "</td>");
        frame_.WriteLine("  </tr>");
        return Going();
    }
    rows.GetRowClass();
    frame_.WriteLine(page.RowOpen == HtmlRowOpen::Bare ? "<tr>" : "  <tr>");
    const std::vector<ReportColumn>& columns = page.DataColumns();
    for (std::size_t i = 0; i < row.Cells.size(); ++i) {
        const std::string width = i < columns.size() ? columns[i].Width : std::string();
        const std::string align = i < columns.size() ? columns[i].Align : std::string("Left");
        std::string cell = page.CellForm == HtmlCellForm::Plain ? "    <td class=\"" : "     <td class=\"";
        cell += std::string(TrimRight(rows.RowClass)) + "\"" + rows.GetFirstRowWidth(width);
        if (page.CellForm == HtmlCellForm::Aligned) cell += " align=\"" + std::string(Trim(align)) + "\"";
        frame_.WriteLine(cell + ">" + HtmlCellContent(row.Cells[i]) + "</td>");
    }
    frame_.WriteLine("  </tr>");
    rows.OddRow = !rows.OddRow;
    return Going();
}

bool HtmlReportSink::EndPage(const ReportPage& page) {
    UseNavigation(page);
    WriteHtmlFooter(frame_, page.Code);
    return Going();
}

}  // namespace zb
