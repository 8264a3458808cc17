#include "reports/framework/BracketHeading.h"

#include "model/ColorTable.h"
#include "reports/framework/HtmlText.h"
#include "reports/framework/ReportCodes.h"

namespace zb {

std::array<std::string, 3> CutCommentLines(std::string_view text) {
    std::array<std::string, 3> lines;
    std::string_view rest = Trim(text);
    for (std::size_t k = 0; k < 2; ++k) {
        const auto br = rest.find("\r\n");
        if (br == std::string_view::npos) {
            lines[k] = std::string(rest);
            return lines;
        }
        lines[k] = std::string(rest.substr(0, br));
        rest = rest.substr(br + 2);
    }
    lines[2] = std::string(rest);
    return lines;
}

namespace {

constexpr std::string_view kLabelOpen = "    <td class=\"playerheading\" width=\"10%\" nowrap>";
constexpr std::string_view kValueOpen = "    <td class=\"playerdata\" width=\"20%\" nowrap>";
constexpr std::string_view kEmpty10 = "    <td width=\"10%\" nowrap></td>";

struct Heading {
    HtmlFrame& f;
    std::string_view code;
    const BracketHeadingValues& v;
    bool entry = IsReport(code, ReportCode::TournamentEntry);
    bool hosted = !Trim(v.EntryAdminEmail).empty() && Trim(v.EntryAdminEmail) == Trim(v.HostedCodeWord);

    // The bracket heading escapes every value it takes from the pool itself.
    void Line(std::string_view s) { f.WriteLine(UncheckedMarkup(std::string(s))); }
    void Line(const std::string& s) { Line(std::string_view(s)); }
    template <std::size_t N>
    void Line(const char (&s)[N]) { f.WriteLine(s); }
    void Line(const Html& s) { f.WriteLine(s); }

    // Field 0 the player ID, 1-5 Info1-Info5.
    void Field(int k) {
        const bool blank = entry ? (k > 0 && v.EntryIncludeInfo[static_cast<std::size_t>(k - 1)] == 0)
                                 : Trim(k == 0 ? v.ReportLabelPlayerId : v.ReportLabelInfo[static_cast<std::size_t>(k - 1)]).empty();
        const std::string label = k == 0 ? v.ReportLabelPlayerId : v.ReportLabelInfo[static_cast<std::size_t>(k - 1)];
        const std::string input = k == 0 ? v.EntryPlayerIdInput : v.EntryInfoInput[static_cast<std::size_t>(k - 1)];
        if (blank) {
            if (hosted && k == 1) Line(std::string(kLabelOpen) + "E-Mail Address&nbsp;</td>");
            else if (hosted && k == 2) Line(std::string(kLabelOpen) + "Send Picks To:&nbsp;</td>");
            else Line(std::string(kLabelOpen) + "&nbsp;</td>");
            if (!entry) {
                Line(std::string(kValueOpen) + "</td>");
            } else if (hosted && k == 2) {
                Line(kValueOpen);
                for (std::string_view l : {"<% If AdminEmail = \"\" Then %>",
                                           "    <input type=TEXT name=ADMINEMAIL size=30 maxlength=50 tabindex=3 value=\"\">",
                                           "<% Else %>",
                                           "    <%=AdminEmail%><input type=HIDDEN name=ADMINEMAIL value=\"<%=AdminEmail%>\">",
                                           "<% End If %>"})
                    Line(l);
                Line("    " + input + "</td>");
            } else {
                Line(std::string(kValueOpen) + input + "</td>");
            }
            return;
        }
        if (hosted && k == 3) {
            Line(std::string(kLabelOpen) + "<%=PoolIDLab%>&nbsp;</td>");
        } else {
            Line(std::string(kLabelOpen) + EscapeHtml(Trim(label)) + "&nbsp;</td>");
        }
        if (entry && hosted && k == 3) {
            Line(kValueOpen);
            for (std::string_view l : {"<% If PoolID = \"\" Then %>",
                                       "    <input type=TEXT name=POOLID size=4 maxlength=4 tabindex=4 value=\"\">",
                                       "    (Optional)", "<% Else %>",
                                       "    <%=PoolIDShow%><input type=HIDDEN name=POOLID value=\"<%=PoolID%>\">",
                                       "<% End If %>"})
                Line(l);
            Line("    " + input + "</td>");
            return;
        }
        std::string value;
        if (entry) value = input;
        else if (k == 0) value = v.HeaderPlayerIdLinkOpen + EscapeHtml(v.HeaderPlayerId) + v.HeaderPlayerIdLinkClose;
        else {
            const auto i = static_cast<std::size_t>(k - 1);
            value = v.HeaderInfo[i].empty() ? std::string("&nbsp;")
                                            : v.HeaderInfoLinkOpen[i] + EscapeHtml(v.HeaderInfo[i]) + v.HeaderInfoLinkClose[i];
        }
        Line(std::string(kValueOpen) + value + "</td>");
    }

    void Comments() {
        const auto lines = CutCommentLines(entry ? v.EntryCommentsBefore : f.pool().Setup.ReportComments.Str());
        Line("    <td class=\"comments\" width=\"50%\" nowrap colspan=\"3\" rowspan=\"3\">");
        Line(EscapeHtml(lines[0]) + "<br>");
        Line("    " + EscapeHtml(lines[1]) + "<br>");
        Line("    " + EscapeHtml(lines[2]) + "</td>");
    }

    void Rows() {
        const std::string title = EscapeHtml(Trim(f.run().WorkingReportTitle));
        const std::string tieFlag = Trim(v.TieBreakLine[0]).empty() ? "" : "Tie Breaks:";
        const std::string scoreFlag = Trim(v.ScoringLine[0]).empty() ? "" : "Scoring:";
        auto tie = [&](int k) {
            return "    <td class=\"tiebreak\" width=\"20%\" nowrap>" + EscapeHtml(v.TieBreakLine[static_cast<std::size_t>(k)]) + "</td>";
        };
        auto score = [&](int k) {
            return "    <td class=\"scoring\" width=\"40%\" nowrap colspan=\"2\">" +
                   EscapeHtml(v.ScoringLine[static_cast<std::size_t>(k)]) + "</td>";
        };
        for (int row = 1; row <= 9; ++row) {
            Line("  <tr>");
            switch (row) {
                case 1:
                case 2:
                    Line("    <td class=\"instructions\" width=\"30%\" nowrap colspan=\"2\">" +
                         EscapeHtml(row == 1 ? v.EntryInstructions1 : v.EntryInstructions2) + "</td>");
                    if (row == 1) Line("    <td class=\"title\" width=\"40%\" rowspan=\"3\" nowrap colspan=\"2\">" + title + "</td>");
                    Field(row - 1);
                    break;
                case 3:
                    Line(kEmpty10);
                    Line("    <td width=\"20%\" nowrap></td>");
                    Field(2);
                    break;
                case 4:
                    Line("    <td class=\"tiebreak\" width=\"10%\" nowrap>" + tieFlag + "</td>");
                    Line(tie(0));
                    Line("    <td class=\"subtitle\" width=\"40%\" nowrap rowspan=\"3\" colspan=\"2\">" +
                         EscapeHtml(f.pool().Setup.TourneyName.Trimmed()) + "</td>");
                    Field(3);
                    break;
                case 5:
                case 6:
                    Line(kEmpty10);
                    Line(tie(row - 4));
                    Field(row - 1);
                    break;
                case 7:
                    Line("    <td class=\"scoring\" width=\"10%\" nowrap>" + scoreFlag + "</td>");
                    Line(score(0));
                    if (v.CommentsShown) Comments();
                    break;
                default:
                    Line(kEmpty10);
                    Line(score(row - 7));
                    break;
            }
            Line("  </tr>");
        }
    }

    void RoundNames() {
        const SetupRecord& s = f.pool().Setup;
        const bool single = f.pool().Report.WebBracketStyle.Is('S');
        const bool regions = f.pool().Report.IncludeRegions.Is('Y');
        auto name = [&](int round) { return EscapeHtml(s.RoundName[static_cast<std::size_t>(round - 1)].RTrimmed()); };
        // Columns by pool size: first round shown, its width, the inner width.
        struct Layout {
            int first;
            const char* outer;
            const char* inner;
            const char* singleFirst;
            const char* singleInner;
        };
        Layout l{6, "96", "", "60", "40"};
        switch (s.PoolSize) {
            case 64: l = {1, "12", "8", "20", "13"}; break;
            case 32: l = {2, "13", "10", "23", "15"}; break;
            case 16: l = {3, "18", "12", "28", "18"}; break;
            case 8: l = {4, "24", "16", "31", "23"}; break;
            case 4: l = {5, "33", "30", "40", "30"}; break;
            default: break;
        }
        auto cell = [&](const char* width, const std::string& text) {
            Line(std::string("    <th width=\"") + width + "%\" nowrap>" + text + "</th>");
        };
        const std::string gap = "    <th width=\"2%\" nowrap>&nbsp;</th>";
        Line("  <tr valign=\"middle\">");
        if (regions) Line(gap);
        if (single) {
            cell(l.singleFirst, name(l.first));
            for (int r = l.first + 1; r <= 6; ++r) cell(l.singleInner, name(r));
            cell(l.singleInner, name(7));
        } else if (l.first == 6) {
            cell(l.outer, name(6));
        } else {
            cell(l.outer, name(l.first));
            for (int r = l.first + 1; r <= 6; ++r) cell(l.inner, name(r));
            for (int r = 5; r > l.first; --r) cell(l.inner, name(r));
            cell(l.outer, name(l.first));
        }
        if (regions && !single) Line(gap);
        Line("  </tr>");
    }

    void Hidden(std::string_view name, std::string_view value) {
        Line("   <input type=hidden name=" + std::string(name) + " value=\"" + EscapeHtml(Trim(value)) + "\">");
    }

    void EntryHiddenFields() {
        const ReportRecord& r = f.pool().Report;
        Hidden("TIEBREAKSFLAG", Trim(v.TieBreakLine[0]).empty() ? "" : "Tie Breaks:");
        Hidden("TIEBREAKSTYLE", f.Rules.TieBreakStyleRule);
        for (int k = 0; k < 3; ++k) Hidden("TIEBREAK" + std::to_string(k + 1), v.TieBreakLine[static_cast<std::size_t>(k)]);
        Hidden("SCORINGFLAG", Trim(v.ScoringLine[0]).empty() ? "" : "Scoring:");
        for (int k = 0; k < 3; ++k) Hidden("SCORINGTYPE" + std::to_string(k + 1), v.ScoringLine[static_cast<std::size_t>(k)]);
        Hidden("SCORINGSTYLE", f.Rules.ScoringStyleRule);
        Line(std::string("   <input type=hidden name=COMMENTS value=\"") + (v.CommentsShown ? "Y" : "N") + "\">");
        const auto after = v.CommentsShown ? CutCommentLines(v.EntryCommentsAfter) : std::array<std::string, 3>{};
        for (int k = 0; k < 3; ++k) Hidden("COMMENTS" + std::to_string(k + 1), after[static_cast<std::size_t>(k)]);
        Hidden("COMMENTSSTYLE", f.Rules.CommentsStyleRule);
        Hidden("BACKGROUNDIMAGE", WebImageAddress(r.BackgroundImage.Trimmed()));
        Hidden("BACKGROUNDCOLOR", NormaliseColorIndex(r.BodyBackgroundColor) == kColorDefault
                                      ? std::string()
                                      : HtmlColor(r.BodyBackgroundColor, r.BodyBackgroundCustomColor));
    }
};

}  // namespace

void WriteBracketHeading(HtmlFrame& frame, std::string_view code, const Html& bodyTag,
                         const BracketHeadingValues& values) {
    try {
        Heading h{frame, code, values};
        h.Line("    " + bodyTag);
        if (h.entry && values.WritePickEntryForm) values.WritePickEntryForm(frame);
        h.Line("    <table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">");
        h.Rows();
        h.Line("</table>");
        h.Line(frame.RuleLine());
        const ReportRecord& r = frame.pool().Report;
        h.Line("  <table border=\"" + std::to_string(r.HeaderTableBorderSize) + "\" cellspacing=\"" +
               std::to_string(r.CellSpacing) + "\" cellpadding=\"" + std::to_string(r.CellPadding) + "\" width=\"100%\">");
        const bool incomplete = h.entry && frame.PairingsIncomplete;
        if (!incomplete) h.RoundNames();
        if (h.entry && !incomplete) h.EntryHiddenFields();
    } catch (const ZbError& e) {
        frame.messages().ShowInfoMessage(FailureText("An error occurred writing the HTML file header.", e.AsFailure()));
        frame.flags().CancelFlag = CancelState::Stopped;
    }
}

}  // namespace zb
