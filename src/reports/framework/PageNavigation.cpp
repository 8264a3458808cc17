#include "reports/framework/PageNavigation.h"

#include "reports/framework/HtmlText.h"
#include "reports/framework/ReportCodes.h"

namespace zb {

namespace {

bool DropDown(int style) { return style == 1 || style == 3; }

}  // namespace

std::string GetReportPageFileName(const ReportRecord& report, std::string_view code, StandingsKind standingsMode, int page) {
    if (!IsPagedReport(code)) return "";
    const auto info = FindReportCode(code, standingsMode);
    if (!info) return "";
    std::string name(info->PageBaseName);
    if (page >= 2) name += std::to_string(page);
    return name + report.WebExtension.Trimmed();
}

int ReportPageCount(int rows, int perPage, bool firstPlacesOnly) {
    if (firstPlacesOnly || perPage < 1 || rows <= 0) return 1;
    return (rows + perPage - 1) / perPage;
}

std::vector<PageLink> PagedReportLinks(const ReportRecord& report, std::string_view code, StandingsKind standingsMode,
                                       int pageCount, const std::function<std::string(bool first, int page)>& rangeValue) {
    std::vector<PageLink> links;
    links.reserve(pageCount > 0 ? static_cast<std::size_t>(pageCount) : 0);
    for (int n = 1; n <= pageCount; ++n) {
        std::string text(Trim(rangeValue(true, n)));
        if (!IsReport(code, ReportCode::TournamentScenarios)) text += " - " + std::string(Trim(rangeValue(false, n)));
        links.push_back({GetReportPageFileName(report, code, standingsMode, n), std::move(text)});
    }
    return links;
}

namespace {

// The block's lines, each built in place: `out.Line()` gives the text to
// append a new line's pieces to, `out.EndLine()` ends it. The list of a page
// names every page, so a report of many pages writes many of these: nothing
// is built apart and copied.
template <class Out>
void EmitJumpTo(const ReportRecord& report, const PageNavigationList& list, Out& out) {
    const int style = report.HyperlinkStyle;
    if (style < 0 || style > 3 || !list.Pages) return;
    if (list.PlayerPicks && (style == 2 || style == 3)) return;
    const auto line = [&out](std::string_view text) {
        out.Line() += text;
        out.EndLine();
    };

    const int location = report.HyperlinkLocation;
    const std::string_view align = location == 0 || location == 3   ? "Left"
                                   : location == 1 || location == 4 ? "Center"
                                                                    : "Right";
    const bool dropDown = DropDown(style);
    if (dropDown) {
        for (std::string_view text :
             {"<script language=JavaScript>", "<!--", "", "function gotodropdownURL(){",
              "    var URL = document.dropdown.PageID.options[document.dropdown.PageID.selectedIndex].value;",
              "  if (URL != '') {", "    window.location.href = URL;", "     }", "   return;", "}", "", "// -->",
              "</script>", "", "<style type=text/css>", "<!--", "SELECT {FONT-SIZE: xx-small}", "-->", "</style>"})
            line(text);
    }
    {
        std::string& text = out.Line();
        text += "<p align=\"";
        text += align;
        text += "\"><span class=\"links\">";
        out.EndLine();
    }
    if (dropDown) {
        line("<form name=\"dropdown\">");
        line("Jump To:");
        line("<select NAME=\"PageID\" ONCHANGE=\"gotodropdownURL();\">");
    }
    const std::vector<PageLink>& pages = *list.Pages;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const bool current = i == list.Current;
        if (dropDown) {
            std::string& text = out.Line();
            text += current ? "<option selected Value=\"" : "<option Value=\"";
            AppendEscapedHtml(text, pages[i].FileName);
            text += "\">";
            AppendEscapedHtml(text, pages[i].Text);
            text += "</option>";
            out.EndLine();
            continue;
        }
        if (i > 0) line("&nbsp;|&nbsp;");
        std::string& text = out.Line();
        if (current) {
            AppendEscapedHtml(text, pages[i].Text);
        } else {
            text += "<a href=";
            AppendEscapedHtml(text, pages[i].FileName);
            text += '>';
            AppendEscapedHtml(text, pages[i].Text);
            text += "</a>";
        }
        out.EndLine();
    }
    if (dropDown) line("</select></form>");
    line("</span></p>");
}

struct LineList {
    std::vector<std::string> lines;
    std::string& Line() { return lines.emplace_back(); }
    void EndLine() {}
};

// Pieces of a line go into the page as they come; the list escapes every
// page name and label it writes.
struct PageLines {
    HtmlFrame& frame;
    std::string text{};
    std::string& Line() {
        text.clear();
        return text;
    }
    void EndLine() {
        frame.WriteLine(UncheckedMarkup(std::move(text)));
    }
};

}  // namespace

std::vector<std::string> JumpToLines(const ReportRecord& report, const PageNavigationList& list) {
    LineList out;
    EmitJumpTo(report, list, out);
    return std::move(out.lines);
}

void JumpToNavigation::WriteJumpToNavigation(HtmlFrame& frame) {
    if (List == nullptr) return;
    PageLines out{frame};
    EmitJumpTo(frame.pool().Report, *List, out);
}

}  // namespace zb
