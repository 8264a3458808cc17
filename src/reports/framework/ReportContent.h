// What a report writer describes once and every output renders: pages of
// heading columns and rows of cells. The HTML sink writes the page file, the
// paper sink draws the page, the export sink writes one record per row.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/HtmlText.h"
#include "model/ReportCodes.h"

namespace zb {

class PaperReport;

struct ReportColumn {
    int Field = 0;             // the field of the report's grid
    std::string Heading;       // plain text; a line feed breaks the heading line
    std::string Width;         // percent of the body width, as text
    std::string Align = "Left";  // "Left", "Center" or "Right"
    // The standings' two heading rows: " rowspan=..." and " colspan=..." texts.
    std::string Rowspan{}, Colspan{};
    // The field as the export options list it; blank when it is not exported.
    std::string ExportCaption{};
    std::string ExportTag{};
    int ExportWidth = 0;
    bool ExportQuoted = true;  // a text field (quoted, padded); else a number
};

struct ReportCell {
    std::string Text;  // plain text: escaped in HTML
    // HTML only: when set, the text is a link to this address (a page of the
    // package, a mailto: address); the address is escaped too.
    std::string Link{};
    // HTML only: when not empty, the cell shows this in place of the text
    // (the organiser's own rules, prizes or news).
    Html Markup{};
    bool LinkIndented = false;  // five blanks before the link (the standings' picks links)
};

struct ReportRow {
    std::vector<ReportCell> Cells;  // one per column, in column order
    // On paper the text runs in blocks of whole lines across the body width
    // and continues on the next page, never splitting a line.
    bool FlowingText = false;
    // The export record's values, one per export column of the page; when
    // the page has no export columns, the cells' text.
    std::vector<std::string> ExportValues;
    // A message row of the HTML page in place of rows ("No players found"):
    // one plain-text cell, 26% wide. Writers hand it to HTML output only.
    std::string Notice;
};

// How an export writes a record: all its fields on one line, or each field
// on a line of its own (the pick sheet's matchups).
enum class ExportRecordForm { OneLine, LinePerField };

// How the HTML sink opens a row: "  <tr>", "<tr>" or "   <tr>", as each
// report writes it.
enum class HtmlRowOpen { Indented, Bare, Deep };

// What a text cell shows: the trimmed text or "&nbsp;" when none, or the
// text right-trimmed with its leading blanks and nothing when empty (the
// standings).
enum class HtmlCellText { Trimmed, AsStored };

// How the HTML sink writes a cell: five blanks and an align attribute, or
// four blanks and none (the package index).
enum class HtmlCellForm { Aligned, Plain };

// One entry of a paged report's Jump-To list: the page file and its label
// (plain text).
struct PageLink {
    std::string FileName;
    std::string Text;
};

// The Jump-To list of a page: every page of the report, shared by its pages.
struct PageNavigationList {
    std::shared_ptr<const std::vector<PageLink>> Pages;
    std::size_t Current = 0;   // index of the page being written; past the end: none
    bool PlayerPicks = false;  // the styles that skip Player Picks pages leave it out
};

struct ReportPage {
    // The columns the data cells of a row take, in cell order.
    const std::vector<ReportColumn>& DataColumns() const { return CellColumns.empty() ? Columns : CellColumns; }

    ReportCode Code{};        // report code of the page head and footer
    std::string FileName;    // page file name: base name, page number from 2 on, extension
    std::vector<ReportColumn> Columns;
    std::vector<ReportColumn> SubColumns;  // the standings' second heading row
    // The widths and alignments of the data cells, one per cell, where they
    // differ from the heading columns (a column spanning sub-columns); empty:
    // the columns.
    std::vector<ReportColumn> CellColumns;
    HtmlRowOpen RowOpen = HtmlRowOpen::Indented;
    HtmlCellForm CellForm = HtmlCellForm::Aligned;
    HtmlCellText CellText = HtmlCellText::Trimmed;
    PageNavigationList Navigation;  // no pages: the page has no Jump-To list
    std::string ExportElement;  // XML element around each record ("PLAYER"); blank: none
    // Every field an export record can hold, in the order an export caption
    // is matched; fields the page does not show are among them. Empty: the
    // page's columns.
    std::vector<ReportColumn> ExportColumns;
    ExportRecordForm ExportForm = ExportRecordForm::OneLine;
};

// The output a writer hands its pages to. Every call returns false once the
// run has stopped (CancelFlag Stopped); the writer then returns at once.
class ReportSink {
public:
    virtual ~ReportSink() = default;
    // The report's output folder, cleared of its earlier pages (HTML only).
    virtual bool PrepareFolder(std::string_view pageBaseName) = 0;
    virtual bool BeginPage(const ReportPage& page) = 0;
    virtual bool Row(const ReportPage& page, const ReportRow& row) = 0;
    virtual bool EndPage(const ReportPage& page) = 0;
    // The paper frame while the run draws on paper (its hooks and layout
    // state, for writers that draw more than rows of cells); null otherwise.
    virtual PaperReport* PaperFrame() = 0;
    // A record of the export file that no page shows (one per bracket);
    // every other output passes it by.
    virtual bool Record(const ReportPage& page, const ReportRow& row) = 0;
};

}  // namespace zb
