#include "reports/framework/PageNavigation.h"

#include <cstring>

#include "shell/HtmlText.h"
#include "model/ReportCodes.h"

namespace zb {

namespace {

bool DropDown(int style) { return style == 1 || style == 3; }

}  // namespace

std::string GetReportPageFileName(const ReportRecord& report, ReportCode code, StandingsKind standingsMode, int page) {
    if (!IsPagedReport(code)) return "";
    std::string name(ReportFacts(code, standingsMode).PageBaseName);
    if (page >= 2) name += std::to_string(page);
    return name + report.WebExtension.Trimmed();
}

int ReportPageCount(int rows, int perPage, bool firstPlacesOnly) {
    if (firstPlacesOnly || perPage < 1 || rows <= 0) return 1;
    return (rows + perPage - 1) / perPage;
}

std::vector<PageLink> PagedReportLinks(const ReportRecord& report, ReportCode code, StandingsKind standingsMode,
                                       int pageCount, const std::function<std::string(bool first, int page)>& rangeValue) {
    std::vector<PageLink> links;
    links.reserve(pageCount > 0 ? static_cast<std::size_t>(pageCount) : 0);
    for (int n = 1; n <= pageCount; ++n) {
        std::string text(Trim(rangeValue(true, n)));
        if (code != ReportCode::TournamentScenarios) text += " - " + std::string(Trim(rangeValue(false, n)));
        links.push_back({GetReportPageFileName(report, code, standingsMode, n), std::move(text)});
    }
    return links;
}

namespace {

// The block's lines, each built in place: `out.Append` takes the program's
// literals and markup, `out.AppendEscaped` the page names and labels,
// `out.EndLine()` ends a line. The list of a page names every page, so a
// report of many pages writes many of these: nothing is built apart and
// copied but the entries (below).
//
// Entry i of the list: a drop-down option, else a link (the current page's
// label alone) after the separator line.
template <class Out>
void EmitEntry(const std::vector<PageLink>& pages, std::size_t i, bool current, bool dropDown, Out& out) {
    if (dropDown) {
        if (current) out.Append("<option selected Value=\"");
        else out.Append("<option Value=\"");
        out.AppendEscaped(pages[i].FileName);
        out.Append("\">");
        out.AppendEscaped(pages[i].Text);
        out.Append("</option>");
        out.EndLine();
        return;
    }
    if (i > 0) {
        out.Append("&nbsp;|&nbsp;");
        out.EndLine();
    }
    if (current) {
        out.AppendEscaped(pages[i].Text);
    } else {
        out.Append("<a href=");
        out.AppendEscaped(pages[i].FileName);
        out.Append(">");
        out.AppendEscaped(pages[i].Text);
        out.Append("</a>");
    }
    out.EndLine();
}

// The whole block; `entries(pages, dropDown)` writes the entries.
template <class Out, class Entries>
void EmitJumpTo(const ReportRecord& report, const PageNavigationList& list, Out& out, Entries&& entries) {
    const int style = report.HyperlinkStyle;
    if (style < 0 || style > 3 || !list.Pages) return;
    if (list.PlayerPicks && (style == 2 || style == 3)) return;
    const auto line = [&out]<std::size_t N>(const char (&text)[N]) {
        out.Append(text);
        out.EndLine();
    };

    const int location = report.HyperlinkLocation;
    const bool dropDown = DropDown(style);
    if (dropDown) {
        line("<script language=JavaScript>");
        line("<!--");
        line("");
        line("function gotodropdownURL(){");
        line("    var URL = document.dropdown.PageID.options[document.dropdown.PageID.selectedIndex].value;");
        line("  if (URL != '') {");
        line("    window.location.href = URL;");
        line("     }");
        line("   return;");
        line("}");
        line("");
        line("// -->");
        line("</script>");
        line("");
        line("<style type=text/css>");
        line("<!--");
        line("SELECT {FONT-SIZE: xx-small}");
        line("-->");
        line("</style>");
    }
    if (location == 0 || location == 3)
        line("<p align=\"Left\"><span class=\"links\">");
    else if (location == 1 || location == 4)
        line("<p align=\"Center\"><span class=\"links\">");
    else
        line("<p align=\"Right\"><span class=\"links\">");
    if (dropDown) {
        line("<form name=\"dropdown\">");
        line("Jump To:");
        line("<select NAME=\"PageID\" ONCHANGE=\"gotodropdownURL();\">");
    }
    entries(*list.Pages, dropDown);
    if (dropDown) line("</select></form>");
    line("</span></p>");
}

// The lines as strings, for the lists that are not written into a page.
struct LineList {
    std::vector<std::string> lines{std::string()};
    template <std::size_t N>
    void Append(const char (&literal)[N]) {
        lines.back().append(literal, N - 1);
    }
    void AppendEscaped(std::string_view text) { AppendEscapedHtml(lines.back(), text); }
    void EndLine() { lines.emplace_back(); }
};

// Markup built once, for the entries every page of a list repeats.
struct MarkupOut {
    Html markup;
    template <std::size_t N>
    void Append(const char (&literal)[N]) {
        markup += literal;
    }
    void AppendEscaped(std::string_view text) { markup += HtmlEscaped(text); }
    void EndLine() { markup += "\r\n"; }
};

}  // namespace

std::vector<std::string> JumpToLines(const ReportRecord& report, const PageNavigationList& list) {
    LineList out;
    EmitJumpTo(report, list, out, [&](const std::vector<PageLink>& pages, bool dropDown) {
        for (std::size_t i = 0; i < pages.size(); ++i) EmitEntry(pages, i, i == list.Current, dropDown, out);
    });
    out.lines.pop_back();  // the line EndLine opened last
    return std::move(out.lines);
}

void JumpToNavigation::WriteJumpToNavigation(HtmlFrame& frame) {
    if (List == nullptr) return;
    const PageNavigationList& list = *List;
    EmitJumpTo(frame.pool().Report, list, frame, [&](const std::vector<PageLink>& pages, bool dropDown) {
        // Every page of a report repeats the same entries but its own: they
        // are escaped once for the list, and a page copies the run of them
        // before its own entry and the run after it.
        if (entriesOf_ != list.Pages || entriesDropDown_ != dropDown) {
            entries_.clear();
            entryEnds_.clear();
            entryEnds_.reserve(pages.size());
            for (std::size_t i = 0; i < pages.size(); ++i) {
                MarkupOut entry;
                EmitEntry(pages, i, false, dropDown, entry);
                entries_ += entry.markup.Markup();
                entryEnds_.push_back(entries_.size());
            }
            entriesOf_ = list.Pages;
            entriesDropDown_ = dropDown;
        }
        const auto copy = [&frame](std::string_view run) {
            if (run.empty()) return;
            char* out = frame.Room(run.size());
            std::memcpy(out, run.data(), run.size());
            frame.Keep(out + run.size());
        };
        const std::string_view all = entries_;
        if (list.Current >= pages.size()) {
            copy(all);
            return;
        }
        const std::size_t begin = list.Current == 0 ? 0 : entryEnds_[list.Current - 1];
        copy(all.substr(0, begin));
        EmitEntry(pages, list.Current, true, dropDown, frame);
        copy(all.substr(entryEnds_[list.Current]));
    });
}

}  // namespace zb
