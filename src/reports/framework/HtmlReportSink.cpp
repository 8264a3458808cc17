#include "reports/framework/HtmlReportSink.h"

#include "reports/framework/HtmlText.h"
#include "reports/framework/ReportFolder.h"
#include "reports/writers/PageFooter.h"

namespace zb {

void AppendHtmlCellContent(std::string& out, const ReportCell& cell) {
    if (!cell.Markup.empty()) {
        out += cell.Markup;
        return;
    }
    const std::string_view text = Trim(cell.Text);
    if (text.empty()) out += "&nbsp;";
    else AppendEscapedHtml(out, text);
}

std::string HtmlCellContent(const ReportCell& cell) {
    std::string out;
    AppendHtmlCellContent(out, cell);
    return out;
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
    // Each cell's line goes straight into the page: nothing is built per cell.
    const std::vector<ReportColumn>& columns = page.DataColumns();
    const std::string_view rowClass = TrimRight(rows.RowClass);
    std::string& out = frame_.PageText();
    for (std::size_t i = 0; i < row.Cells.size(); ++i) {
        const bool known = i < columns.size();
        out += page.CellForm == HtmlCellForm::Plain ? "    <td class=\"" : "     <td class=\"";
        out += rowClass;
        out += '"';
        if (rows.HtmlRowCount == 1) out += rows.GetFirstRowWidth(known ? std::string_view(columns[i].Width) : "");
        if (page.CellForm == HtmlCellForm::Aligned) {
            out += " align=\"";
            out += Trim(known ? std::string_view(columns[i].Align) : std::string_view("Left"));
            out += '"';
        }
        out += '>';
        AppendHtmlCellContent(out, row.Cells[i]);
        out += "</td>";
        frame_.EndLine();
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
