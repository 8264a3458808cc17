/*
 * Turns report pages into HTML, written through the frame. For each page BeginPage opens the file
 * and writes the head, Row adds one table row per call, and EndPage writes the footer; a false
 * result tells the caller that the run was stopped. Row makes two passes: it adds up an upper
 * bound for the whole row, then copies the pieces unchecked into that room. HtmlCellContentRoom
 * and CopyHtmlCellContent must therefore change together, since a piece written but not counted
 * would run past the buffer.
 */
#include "reports/framework/HtmlReportSink.h"

#include <algorithm>
#include <cstring>

#include "shell/HtmlText.h"
#include "reports/framework/ReportFolder.h"
#include "reports/writers/PageFooter.h"

namespace zb {

namespace {

char* CopyTo(char* out, std::string_view text) {
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (text.empty()) return out;
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// The fixed pieces of a cell's content; its room is counted from them.
constexpr std::string_view kLinkIndent = "     ";
constexpr std::string_view kLinkOpen = "<a href=\"";
constexpr std::string_view kLinkMiddle = "\">";
constexpr std::string_view kLinkClose = "</a>";
constexpr std::string_view kEmptyCell = "&nbsp;";
constexpr std::string_view kCellClose = "</td>\r\n";
// A data row's lines around its cells, each report's opening as it writes it.
constexpr std::string_view kRowOpenBare = "<tr>\r\n";
constexpr std::string_view kRowOpenDeep = "   <tr>\r\n";
constexpr std::string_view kRowOpenIndented = "  <tr>\r\n";
constexpr std::string_view kRowClose = "  </tr>\r\n";

}  // namespace

std::size_t HtmlCellContentRoom(const ReportCell& cell) {
    // The markup, or the link's pieces, or the empty cell's, with room for
    // the link and the text escaped: more than any one form needs.
    constexpr std::size_t pieces =
        std::max(kLinkIndent.size() + kLinkOpen.size() + kLinkMiddle.size() + kLinkClose.size(), kEmptyCell.size());
    // The link pieces come to 5 + 9 + 2 + 4 = 20 bytes, more than the 6 of "&nbsp;", so a cell
    // with 7 bytes of markup alone counts 27 plus the escaped room for no text.
    return cell.Markup.Markup().size() + pieces + EscapedHtmlRoom(cell.Link.size() + cell.Text.size());
}

char* CopyHtmlCellContent(char* out, const ReportCell& cell, HtmlCellText form) {
    // Markup goes in unescaped and wins over any link or text in the same cell.
    if (!cell.Markup.Empty()) return CopyTo(out, cell.Markup.Markup());
    // AsStored keeps leading blanks; inside a link they go all the same, as the text is trimmed
    // again there.
    const std::string_view text = form == HtmlCellText::AsStored ? TrimRight(cell.Text) : Trim(cell.Text);
    if (!cell.Link.empty()) {
        if (cell.LinkIndented) out = CopyTo(out, kLinkIndent);
        out = CopyTo(out, kLinkOpen);
        out = CopyEscapedHtml(out, Trim(cell.Link));
        out = CopyTo(out, kLinkMiddle);
        out = CopyEscapedHtml(out, Trim(text));
        return CopyTo(out, kLinkClose);
    }
    if (text.empty()) return form == HtmlCellText::Trimmed ? CopyTo(out, kEmptyCell) : out;
    return CopyEscapedHtml(out, text);
}

bool HtmlReportSink::PrepareFolder(std::string_view pageBaseName) {
    PrepareReportFolder(frame_.pool(), frame_.run(), frame_.flags(), frame_.messages(), pageBaseName, task_);
    return Going();
}

void HtmlReportSink::UseNavigation(const ReportPage& page) {
    navigation_.List = &page.Navigation;
    // The frame keeps a pointer to this sink's member, which points into `page`, so the page must
    // stay alive while the frame may use it. EndPage sets it again for the footer.
    frame_.Navigation = page.Navigation.Pages ? &navigation_ : nullptr;
}

bool HtmlReportSink::BeginPage(const ReportPage& page) {
    UseNavigation(page);
    frame_.OpenReportHtmlFile(page.FileName);
    if (!Going()) return false;
    frame_.WriteHtmlReportHeader(page.Code, &page);
    return Going();
}

bool HtmlReportSink::Row(const ReportPage& page, const ReportRow& row) {
    HtmlRowState& rows = frame_.Rows;
    if (!row.Notice.empty()) {
        // A notice row returns before the colours alternate: it takes the class of the row before
        // it, or one chosen by OddRow when none is set yet.
        if (rows.RowClass.empty()) rows.RowClass = rows.OddRow ? "oddrow" : "evenrow";
        frame_.WriteLine("  <tr>");
        frame_.WriteLine("<td class=\"" + HtmlEscaped(TrimRight(rows.RowClass)) + "\" width=\"26%\">" +
                         HtmlEscaped(row.Notice) + "</td>");
        frame_.WriteLine("  </tr>");
        return Going();
    }
    rows.GetRowClass();
    const std::string_view rowOpen = page.RowOpen == HtmlRowOpen::Bare   ? kRowOpenBare
                                     : page.RowOpen == HtmlRowOpen::Deep ? kRowOpenDeep
                                                                         : kRowOpenIndented;
    const std::vector<ReportColumn>& columns = page.DataColumns();
    const std::string_view rowClass = TrimRight(rows.RowClass);
    const std::size_t odd = rows.OddRow ? 1 : 0;
    // Openings outlive a page. When the class or form of odd or even rows changes, only that
    // kind's slots are emptied, and the loop below rebuilds them on use.
    if (openingClass_[odd] != rowClass || openingForm_[odd] != page.CellForm) {
        openingClass_[odd].assign(rowClass);
        openingForm_[odd] = page.CellForm;
        for (std::size_t s = odd; s < openings_.size(); s += 2) openings_[s].markup = Html();
    }
    const std::size_t n = row.Cells.size();
    // Column i uses slot 2 * i + odd, so column 3 of an odd row is slot 7. Both vectors grow
    // before the loop takes views into their strings; a later resize could leave those views
    // dangling.
    if (openings_.size() < 2 * n) openings_.resize(2 * n);
    // Each cell's opening first, then room for the whole row: the cells'
    // lines go straight into the page, with no check of its size per piece.
    const bool firstRow = rows.HtmlRowCount == 1;
    if (firstRow) firstOpenings_.resize(n);
    rowOpenings_.resize(n);
    std::size_t room = rowOpen.size() + kRowClose.size();
    for (std::size_t i = 0; i < n; ++i) {
        const bool known = i < columns.size();
        const std::string_view align = page.CellForm != HtmlCellForm::Aligned ? std::string_view()
                                       : known                              ? Trim(columns[i].Align)
                                                                            : std::string_view("Left");
        if (firstRow) {
            // The first row of a page also gives each column's width.
            const std::string_view width = Trim(known ? std::string_view(columns[i].Width) : "");
            firstOpenings_[i] = CellOpeningMarkup(page, rowClass, &width, align);
            rowOpenings_[i] = firstOpenings_[i].Markup();
        } else {
            CellOpening& o = openings_[2 * i + odd];
            // Another page may have the same class and form but other columns, so the alignment is
            // compared as well.
            if (o.markup.Empty() || o.align != align) {
                o.align.assign(align);
                o.markup = CellOpeningMarkup(page, rowClass, nullptr, align);
            }
            rowOpenings_[i] = o.markup.Markup();
        }
        room += rowOpenings_[i].size() + HtmlCellContentRoom(row.Cells[i]) + kCellClose.size();
    }
    // The room is an upper bound; Keep is given the place where the row really ended.
    char* out = CopyTo(frame_.Room(room), rowOpen);
    for (std::size_t i = 0; i < n; ++i) {
        out = CopyTo(out, rowOpenings_[i]);
        out = CopyHtmlCellContent(out, row.Cells[i], page.CellText);
        out = CopyTo(out, kCellClose);
    }
    frame_.Keep(CopyTo(out, kRowClose));
    rows.OddRow = !rows.OddRow;
    return Going();
}

Html HtmlReportSink::CellOpeningMarkup(const ReportPage& page, std::string_view rowClass,
                                      const std::string_view* width, std::string_view align) {
    Html markup = (page.CellForm == HtmlCellForm::Plain ? Html("    <td class=\"") : Html("     <td class=\"")) +
                  HtmlEscaped(rowClass) + "\"";
    // A null width leaves the attribute out, which is what lets the cached openings serve every
    // later row.
    if (width != nullptr) markup += " width=\"" + HtmlEscaped(*width) + "%\"";
    if (page.CellForm == HtmlCellForm::Aligned) markup += " align=\"" + HtmlEscaped(align) + "\"";
    markup += ">";
    return markup;
}

bool HtmlReportSink::EndPage(const ReportPage& page) {
    UseNavigation(page);
    WriteHtmlFooter(frame_, page.Code);
    return Going();
}

}  // namespace zb
