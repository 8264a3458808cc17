#include "reports/framework/HtmlReportSink.h"

#include "shell/HtmlText.h"
#include "reports/framework/ReportFolder.h"
#include "reports/writers/PageFooter.h"

namespace zb {

void AppendHtmlCellContent(HtmlFrame& frame, const ReportCell& cell, HtmlCellText form) {
    if (!cell.Markup.Empty()) {
        frame.Append(cell.Markup);
        return;
    }
    const std::string_view text = form == HtmlCellText::AsStored ? TrimRight(cell.Text) : Trim(cell.Text);
    if (!cell.Link.empty()) {
        if (cell.LinkIndented) frame.Append("     ");
        frame.Append("<a href=\"");
        frame.AppendEscaped(Trim(cell.Link));
        frame.Append("\">");
        frame.AppendEscaped(Trim(text));
        frame.Append("</a>");
    } else if (text.empty()) {
        if (form == HtmlCellText::Trimmed) frame.Append("&nbsp;");
    } else {
        frame.AppendEscaped(text);
    }
}

bool HtmlReportSink::PrepareFolder(std::string_view pageBaseName) {
    PrepareReportFolder(frame_.pool(), frame_.run(), frame_.flags(), frame_.messages(), pageBaseName, task_);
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
        frame_.WriteLine("<td class=\"" + HtmlEscaped(TrimRight(rows.RowClass)) + "\" width=\"26%\">" +
                         HtmlEscaped(row.Notice) + "</td>");
        frame_.WriteLine("  </tr>");
        return Going();
    }
    rows.GetRowClass();
    frame_.WriteLine(page.RowOpen == HtmlRowOpen::Bare   ? Html("<tr>")
                     : page.RowOpen == HtmlRowOpen::Deep ? Html("   <tr>")
                                                         : Html("  <tr>"));
    // Each cell's line goes straight into the page: nothing is built per cell.
    const std::vector<ReportColumn>& columns = page.DataColumns();
    const std::string_view rowClass = TrimRight(rows.RowClass);
    const std::size_t odd = rows.OddRow ? 1 : 0;
    if (openingClass_[odd] != rowClass || openingForm_[odd] != page.CellForm) {
        openingClass_[odd].assign(rowClass);
        openingForm_[odd] = page.CellForm;
        for (std::size_t s = odd; s < openings_.size(); s += 2) openings_[s].markup = Html();
    }
    if (openings_.size() < 2 * row.Cells.size()) openings_.resize(2 * row.Cells.size());
    for (std::size_t i = 0; i < row.Cells.size(); ++i) {
        if (rows.HtmlRowCount != 1) {
            const std::string_view align = page.CellForm != HtmlCellForm::Aligned ? std::string_view()
                                           : i < columns.size()                ? Trim(columns[i].Align)
                                                                                : std::string_view("Left");
            CellOpening& o = openings_[2 * i + odd];
            if (o.markup.Empty() || o.align != align) MakeCellOpening(o, page, rowClass, align);
            frame_.Append(o.markup);
        } else {
            // The first row of a page also gives each column's width.
            const bool known = i < columns.size();
            if (page.CellForm == HtmlCellForm::Plain) frame_.Append("    <td class=\"");
            else frame_.Append("     <td class=\"");
            frame_.AppendEscaped(rowClass);
            frame_.Append("\" width=\"");
            frame_.AppendEscaped(Trim(known ? std::string_view(columns[i].Width) : ""));
            frame_.Append("%\"");
            if (page.CellForm == HtmlCellForm::Aligned) {
                frame_.Append(" align=\"");
                frame_.AppendEscaped(Trim(known ? std::string_view(columns[i].Align) : std::string_view("Left")));
                frame_.Append("\"");
            }
            frame_.Append(">");
        }
        AppendHtmlCellContent(frame_, row.Cells[i], page.CellText);
        frame_.Append("</td>");
        frame_.EndLine();
    }
    frame_.WriteLine("  </tr>");
    rows.OddRow = !rows.OddRow;
    return Going();
}

void HtmlReportSink::MakeCellOpening(CellOpening& o, const ReportPage& page, std::string_view rowClass,
                                     std::string_view align) {
    o.align.assign(align);
    o.markup = (page.CellForm == HtmlCellForm::Plain ? Html("    <td class=\"") : Html("     <td class=\"")) +
               HtmlEscaped(rowClass) + "\"";
    if (page.CellForm == HtmlCellForm::Aligned) o.markup += " align=\"" + HtmlEscaped(align) + "\"";
    o.markup += ">";
}

bool HtmlReportSink::EndPage(const ReportPage& page) {
    UseNavigation(page);
    WriteHtmlFooter(frame_, page.Code);
    return Going();
}

}  // namespace zb
