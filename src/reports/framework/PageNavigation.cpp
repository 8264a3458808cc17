#include "reports/framework/PageNavigation.h"

#include "reports/framework/HtmlText.h"
#include "reports/framework/ReportCodes.h"

namespace zb {

namespace {

bool IsPagedCode(std::string_view code) {
    for (std::string_view c : {"PL", "PX", "BF", "ST", "F4", "PP"})
        if (code == c) return true;
    return false;
}

bool DropDown(int style) { return style == 1 || style == 3; }

}  // namespace

std::string GetReportPageFileName(const ReportRecord& report, std::string_view code, StandingsKind standingsMode, int page) {
    if (!IsPagedCode(code)) return "";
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
        if (code != "F4") text += " - " + std::string(Trim(rangeValue(false, n)));
        links.push_back({GetReportPageFileName(report, code, standingsMode, n), std::move(text)});
    }
    return links;
}

std::vector<std::string> JumpToLines(const ReportRecord& report, const PageNavigationList& list) {
    std::vector<std::string> out;
    const int style = report.HyperlinkStyle;
    if (style < 0 || style > 3 || !list.Pages) return out;
    if (list.PlayerPicks && (style == 2 || style == 3)) return out;

    const int location = report.HyperlinkLocation;
    const std::string align = location == 0 || location == 3   ? "Left"
                              : location == 1 || location == 4 ? "Center"
                                                               : "Right";
    const bool dropDown = DropDown(style);
    if (dropDown) {
        for (std::string_view line :
             {"<script language=JavaScript>", "<!--", "", "function gotodropdownURL(){",
              "    var URL = document.dropdown.PageID.options[document.dropdown.PageID.selectedIndex].value;",
              "  if (URL != '') {", "    window.location.href = URL;", "     }", "   return;", "}", "", "// -->",
              "</script>", "", "<style type=text/css>", "<!--", "SELECT {FONT-SIZE: xx-small}", "-->", "</style>"})
            out.emplace_back(line);
    }
    out.push_back("<p align=\"" + align + "\"><span class=\"links\">");
    if (dropDown) {
        out.emplace_back("<form name=\"dropdown\">");
        out.emplace_back("Jump To:");
        out.emplace_back("<select NAME=\"PageID\" ONCHANGE=\"gotodropdownURL();\">");
    }
    const std::vector<PageLink>& pages = *list.Pages;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string file = EscapeHtml(pages[i].FileName);
        const std::string text = EscapeHtml(pages[i].Text);
        const bool current = i == list.Current;
        if (dropDown) {
            out.push_back((current ? "<option selected Value=\"" : "<option Value=\"") + file + "\">" + text +
                          "</option>");
        } else {
            if (i > 0) out.emplace_back("&nbsp;|&nbsp;");
            out.push_back(current ? text : "<a href=" + file + ">" + text + "</a>");
        }
    }
    if (dropDown) out.emplace_back("</select></form>");
    out.emplace_back("</span></p>");
    return out;
}

void JumpToNavigation::WriteJumpToNavigation(HtmlFrame& frame) {
    if (List == nullptr) return;
    for (const std::string& line : JumpToLines(frame.pool().Report, *List)) frame.WriteLine(line);
}

}  // namespace zb
