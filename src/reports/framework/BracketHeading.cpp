/*
 * Writes the upper part of an HTML bracket page: the body tag, a heading table of nine rows, a
 * rule line, and the start of the bracket table with its round names. WriteBracketHeading sets up
 * a Heading over the frame and the values, and that object writes each part in turn through Line.
 * The tournament entry form differs from the other reports: it gets input fields in place of
 * header values, and hidden inputs that repeat the tie break, scoring, comment and background
 * settings. Markup travels as Html, while plain texts pass through HtmlEscaped first.
 */
#include "reports/framework/BracketHeading.h"

#include "model/ColorTable.h"
#include "shell/HtmlText.h"
#include "model/ReportCodes.h"

namespace zb {

// Cuts at the first two line breaks only; the third line keeps whatever is left, further breaks
// included. "a\r\nb\r\nc\r\nd" gives "a", "b" and "c\r\nd". The text is trimmed as a whole, not
// line by line, and lines that do not exist stay empty.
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

constexpr char kLabelOpen[] = "    <td class=\"playerheading\" width=\"10%\" nowrap>";
constexpr char kValueOpen[] = "    <td class=\"playerdata\" width=\"20%\" nowrap>";
constexpr char kEmpty10[] = "    <td width=\"10%\" nowrap></td>";

// Built from three values; `entry` and `hosted` are worked out from them, so they must stay
// declared after `code` and `v`. The references mean that it must not outlive the frame or the
// values.
struct Heading {
    HtmlFrame& f;
    ReportCode code;
    const BracketHeadingValues& v;
    bool entry = code == ReportCode::TournamentEntry;
    // The test for a blank address keeps two empty values from counting as a match.
    bool hosted = !Trim(v.EntryAdminEmail).empty() && Trim(v.EntryAdminEmail) == Trim(v.HostedCodeWord);

    void Line(const Html& s) { f.WriteLine(s); }

    // Field 0 the player ID, 1-5 Info1-Info5.
    void Field(int k) {
        // On the entry form the player ID is never blank and the others follow their include flag;
        // elsewhere a blank label decides. The test of k comes first because field 0 has no entry
        // in the info arrays, which start at field 1.
        const bool blank = entry ? (k > 0 && v.EntryIncludeInfo[static_cast<std::size_t>(k - 1)] == 0)
                                 : Trim(k == 0 ? v.ReportLabelPlayerId : v.ReportLabelInfo[static_cast<std::size_t>(k - 1)]).empty();
        const std::string label = k == 0 ? v.ReportLabelPlayerId : v.ReportLabelInfo[static_cast<std::size_t>(k - 1)];
        const Html& input = k == 0 ? v.EntryPlayerIdInput : v.EntryInfoInput[static_cast<std::size_t>(k - 1)];
        // A blank field still writes both of its cells, which keeps the columns of the table in
        // line.
        if (blank) {
            if (hosted && k == 1) Line(kLabelOpen + Html("E-Mail Address&nbsp;</td>"));
            else if (hosted && k == 2) Line(kLabelOpen + Html("Send Picks To:&nbsp;</td>"));
            else Line(kLabelOpen + Html("&nbsp;</td>"));
            // A report leaves the value cell empty, but the entry form writes the field's input
            // even when the field is left out.
            if (!entry) {
                Line(kValueOpen + Html("</td>"));
            } else if (hosted && k == 2) {
                Line(kValueOpen);
                // The lines in <% %> are script for the web server, run when the page is
                // requested. With no address known the visitor gets a text box; otherwise the
                // address is shown and posted through a hidden input of the same name.
                Line("<% If AdminEmail = \"\" Then %>");
                Line("    <input type=TEXT name=ADMINEMAIL size=30 maxlength=50 tabindex=3 value=\"\">");
                Line("<% Else %>");
                Line("    <%=AdminEmail%><input type=HIDDEN name=ADMINEMAIL value=\"<%=AdminEmail%>\">");
                Line("<% End If %>");
                Line("    " + input + "</td>");
            } else {
                Line(kValueOpen + input + "</td>");
            }
            return;
        }
        if (hosted && k == 3) {
            Line(kLabelOpen + Html("<%=PoolIDLab%>&nbsp;</td>"));
        } else {
            Line(kLabelOpen + HtmlEscaped(Trim(label)) + "&nbsp;</td>");
        }
        if (entry && hosted && k == 3) {
            Line(kValueOpen);
            // The same choice for POOLID: a box to type in, or the known value shown and posted
            // hidden.
            Line("<% If PoolID = \"\" Then %>");
            Line("    <input type=TEXT name=POOLID size=4 maxlength=4 tabindex=4 value=\"\">");
            Line("    (Optional)");
            Line("<% Else %>");
            Line("    <%=PoolIDShow%><input type=HIDDEN name=POOLID value=\"<%=PoolID%>\">");
            Line("<% End If %>");
            Line("    " + input + "</td>");
            return;
        }
        // `input` and the link parts are markup already and go in as they are; only the header
        // texts are escaped. Link opening and closing must stay paired around the same text.
        Html value;
        if (entry) value = input;
        else if (k == 0) value = v.HeaderPlayerIdLinkOpen + HtmlEscaped(v.HeaderPlayerId) + v.HeaderPlayerIdLinkClose;
        else {
            const auto i = static_cast<std::size_t>(k - 1);
            value = v.HeaderInfo[i].empty() ? Html("&nbsp;")
                                            : v.HeaderInfoLinkOpen[i] + HtmlEscaped(v.HeaderInfo[i]) + v.HeaderInfoLinkClose[i];
        }
        Line(kValueOpen + value + "</td>");
    }

    void Comments() {
        // The entry form shows its own comments here, other reports those of the pool's setup.
        const auto lines = CutCommentLines(entry ? v.EntryCommentsBefore : f.pool().Setup.ReportComments.Str());
        // Spans three rows and the last three columns, so it may be written only in row 7, with
        // rows 8 and 9 left short for it.
        Line("    <td class=\"comments\" width=\"50%\" nowrap colspan=\"3\" rowspan=\"3\">");
        Line(HtmlEscaped(lines[0]) + "<br>");
        Line("    " + HtmlEscaped(lines[1]) + "<br>");
        Line("    " + HtmlEscaped(lines[2]) + "</td>");
    }

    void Rows() {
        const Html title = HtmlEscaped(Trim(f.run().WorkingReportTitle));
        // The first line decides: when it is blank the caption is left out, even if a later line
        // has text.
        const Html tieFlag = Trim(v.TieBreakLine[0]).empty() ? Html() : Html("Tie Breaks:");
        const Html scoreFlag = Trim(v.ScoringLine[0]).empty() ? Html() : Html("Scoring:");
        auto tie = [&](int k) {
            return "    <td class=\"tiebreak\" width=\"20%\" nowrap>" + HtmlEscaped(v.TieBreakLine[static_cast<std::size_t>(k)]) + "</td>";
        };
        auto score = [&](int k) {
            return "    <td class=\"scoring\" width=\"40%\" nowrap colspan=\"2\">" +
                   HtmlEscaped(v.ScoringLine[static_cast<std::size_t>(k)]) + "</td>";
        };
        // Every row fills six columns, counting cells that span. Row 1 has 2 for the instructions,
        // 2 for the title and 2 for the field. Rows 2 and 3 write no title because the one from
        // row 1 reaches down to them; the tourney name does the same for rows 4 to 6. Fields 0 to
        // 5 run down the right side in rows 1 to 6.
        for (int row = 1; row <= 9; ++row) {
            Line("  <tr>");
            switch (row) {
                case 1:
                case 2:
                    Line("    <td class=\"instructions\" width=\"30%\" nowrap colspan=\"2\">" +
                         HtmlEscaped(row == 1 ? v.EntryInstructions1 : v.EntryInstructions2) + "</td>");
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
                         HtmlEscaped(f.pool().Setup.TourneyName.Trimmed()) + "</td>");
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

    // A single bracket names the rounds from the first to 7 in one direction. Otherwise the names
    // run inward to round 6 and back out, without round 7. For a pool of 16 that is 3, 4, 5, 6, 5,
    // 4, 3 with widths 18, five times 12, and 18, together 96, which leaves 2 percent for the
    // region gap on each side.
    void RoundNames() {
        const SetupRecord& s = f.pool().Setup;
        const bool single = f.pool().Report.WebBracketStyle.Is('S');
        const bool regions = f.pool().Report.IncludeRegions.Is('Y');
        auto name = [&](int round) { return HtmlEscaped(s.RoundName[static_cast<std::size_t>(round - 1)].RTrimmed()); };
        // Columns by pool size: first round shown, its width, the inner width.
        struct Layout {
            int first;
            const char* outer;
            const char* inner;
            const char* singleFirst;
            const char* singleInner;
        };
        // Holds for any pool size without a case below: round 6 is the first one shown.
        Layout l{6, "96", "", "60", "40"};
        switch (s.PoolSize) {
            case 64: l = {1, "12", "8", "20", "13"}; break;
            case 32: l = {2, "13", "10", "23", "15"}; break;
            case 16: l = {3, "18", "12", "28", "18"}; break;
            case 8: l = {4, "24", "16", "31", "23"}; break;
            case 4: l = {5, "33", "30", "40", "30"}; break;
            default: break;
        }
        auto cell = [&](const char* width, const Html& text) {
            Line("    <th width=\"" + HtmlEscaped(width) + "%\" nowrap>" + text + "</th>");
        };
        const Html gap = "    <th width=\"2%\" nowrap>&nbsp;</th>";
        Line("  <tr valign=\"middle\">");
        if (regions) Line(gap);
        if (single) {
            cell(l.singleFirst, name(l.first));
            for (int r = l.first + 1; r <= 6; ++r) cell(l.singleInner, name(r));
            // Round 7 has a column only in this form.
            cell(l.singleInner, name(7));
        } else if (l.first == 6) {
            // Has a branch of its own because the one below would name round 6 twice, as first and
            // as last column.
            cell(l.outer, name(6));
        } else {
            cell(l.outer, name(l.first));
            for (int r = l.first + 1; r <= 6; ++r) cell(l.inner, name(r));
            // Starts at 5, since round 6 stands once in the middle.
            for (int r = 5; r > l.first; --r) cell(l.inner, name(r));
            cell(l.outer, name(l.first));
        }
        // A single bracket has its regions on the left only, so it gets no gap on the right.
        if (regions && !single) Line(gap);
        Line("  </tr>");
    }

    // The name is written without quotes, so it must not contain blanks; the value is trimmed and
    // escaped.
    void Hidden(std::string_view name, std::string_view value) {
        Line("   <input type=hidden name=" + HtmlEscaped(name) + " value=\"" + HtmlEscaped(Trim(value)) + "\">");
    }

    void EntryHiddenFields() {
        const ReportRecord& r = f.pool().Report;
        Hidden("TIEBREAKSFLAG", Trim(v.TieBreakLine[0]).empty() ? "" : "Tie Breaks:");
        Hidden("TIEBREAKSTYLE", f.Rules.TieBreakStyleRule.Markup());
        for (int k = 0; k < 3; ++k) Hidden("TIEBREAK" + std::to_string(k + 1), v.TieBreakLine[static_cast<std::size_t>(k)]);
        Hidden("SCORINGFLAG", Trim(v.ScoringLine[0]).empty() ? "" : "Scoring:");
        for (int k = 0; k < 3; ++k) Hidden("SCORINGTYPE" + std::to_string(k + 1), v.ScoringLine[static_cast<std::size_t>(k)]);
        Hidden("SCORINGSTYLE", f.Rules.ScoringStyleRule.Markup());
        Line(v.CommentsShown ? Html("   <input type=hidden name=COMMENTS value=\"Y\">")
                             : Html("   <input type=hidden name=COMMENTS value=\"N\">"));
        // With comments off the three fields are still written, but empty, so the form posts the
        // same set of names either way.
        const auto after = v.CommentsShown ? CutCommentLines(v.EntryCommentsAfter) : std::array<std::string, 3>{};
        for (int k = 0; k < 3; ++k) Hidden("COMMENTS" + std::to_string(k + 1), after[static_cast<std::size_t>(k)]);
        Hidden("COMMENTSSTYLE", f.Rules.CommentsStyleRule.Markup());
        const StoredPath image = r.BackgroundImage.Path();
        Hidden("BACKGROUNDIMAGE", WebImageAddress(PathBytesInText::Of(image).Bytes()));
        // The default colour is sent as an empty value instead of a colour.
        Hidden("BACKGROUNDCOLOR", NormaliseColorIndex(r.BodyBackgroundColor) == kColorDefault
                                      ? std::string()
                                      : HtmlColor(r.BodyBackgroundColor, r.BodyBackgroundCustomColor));
    }
};

}  // namespace

void WriteBracketHeading(HtmlFrame& frame, ReportCode code, const Html& bodyTag,
                         const BracketHeadingValues& values) {
    try {
        Heading h{frame, code, values};
        h.Line("    " + bodyTag);
        // The callback is optional, and runs before the heading table, ahead of the inputs that
        // Field and EntryHiddenFields write.
        if (h.entry && values.WritePickEntryForm) values.WritePickEntryForm(frame);
        h.Line("    <table border=\"0\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">");
        h.Rows();
        h.Line("</table>");
        h.Line(frame.RuleLine());
        const ReportRecord& r = frame.pool().Report;
        // This table is opened here and not closed: the output that follows belongs inside it.
        h.Line("  <table border=\"" + HtmlNumber(r.HeaderTableBorderSize) + "\" cellspacing=\"" +
               HtmlNumber(r.CellSpacing) + "\" cellpadding=\"" + HtmlNumber(r.CellPadding) + "\" width=\"100%\">");
        // Counts only for the entry form. The heading and the table opening are written all the
        // same; the round names and hidden fields are left out.
        const bool incomplete = h.entry && frame.PairingsIncomplete;
        if (!incomplete) h.RoundNames();
        if (h.entry && !incomplete) h.EntryHiddenFields();
    } catch (const ZbError& e) {
        frame.messages().ShowInfoMessage(FailureText("An error occurred writing the HTML file header.", e.AsFailure()));
        frame.flags().CancelFlag = CancelState::Stopped;
    }
}

}  // namespace zb
