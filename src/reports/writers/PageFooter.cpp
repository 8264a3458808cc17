/*
 * Ends an HTML page: closes the data table, finishes the entry form where there is one, then
 * writes the credit, the bottom navigation and the closing tags, and finally closes the page file.
 * The credit comes from FooterCreditHtml, where texts from the pool and the settings are escaped
 * before they are joined to markup. GetFooterCredit gives paper a plain text and passes on the
 * same markup for HTML.
 */
#include "reports/writers/PageFooter.h"

#include "shell/HtmlText.h"
#include "model/ReportCodes.h"

namespace zb {

namespace {

constexpr std::string_view kProductText = "Zembrook 2002";

// A web address from the settings, kept to characters that cannot end an
// unquoted attribute or start markup.
std::string SafeAddress(std::string_view address) {
    // One unwanted character rejects the whole address instead of being dropped from it, as an
    // altered address would lead elsewhere. FooterCreditHtml takes the empty result as no link.
    std::string out;
    for (char c : Trim(address)) {
        if (c == ' ' || c == '>' || c == '<' || c == '"' || c == '\'' || c == '`' || c == '\t') return "";
        out += c;
    }
    return out;
}

}  // namespace

std::string GetFooterCredit(const Pool& pool, bool paperOutput, std::string_view productWebSite) {
    if (!paperOutput) return FooterCreditHtml(pool, productWebSite).Markup();
    const ReportRecord& r = pool.Report;
    // Style C prints the custom text, D the default credit and any other style nothing;
    // FooterCreditHtml has to keep the same three cases.
    const char style = r.FooterStyle.First();
    if (style == 'C') return r.CustomFooter.Trimmed();
    if (style != 'D') return "";
    const std::string product(kProductText);
    const std::string name = pool.Setup.ContactName.RTrimmed();
    if (Trim(name).empty()) return "Powered by " + product;
    return "Powered by " + name + " using " + product;
}

Html FooterCreditHtml(const Pool& pool, std::string_view productWebSite) {
    const ReportRecord& r = pool.Report;
    const char style = r.FooterStyle.First();
    if (style == 'C') return HtmlEscaped(r.CustomFooter.Trimmed());
    if (style != 'D') return {};

    Html product = HtmlEscaped(kProductText);
    const std::string site = SafeAddress(productWebSite);
    // The attribute has no quotes, so it relies on SafeAddress having refused blanks and angle
    // brackets.
    if (!site.empty()) product = "<a href=" + HtmlEscaped(site) + ">" + product + "</a>";

    const std::string name = pool.Setup.ContactName.RTrimmed();
    if (Trim(name).empty()) return "Powered by " + product;
    const std::string email = pool.Setup.ContactEmail.Trimmed();
    if (email.empty()) return "Powered by " + HtmlEscaped(name) + " using " + product;
    return "Powered by <a href=" + HtmlEscaped(MailtoAddress(email)) + ">" + HtmlEscaped(name) + "</a> using " +
           product;
}

void WriteHtmlFooter(HtmlFrame& frame, ReportCode code) {
    try {
        const Pool& pool = frame.pool();
        const ReportRecord& r = pool.Report;
        const Html credit = FooterCreditHtml(pool, frame.ProductWebSite);
        if (code != ReportCode::WebSite) frame.WriteLine("</table>");
        frame.WriteLine(frame.RuleLine());
        if (code == ReportCode::TournamentEntry) {
            // With incomplete pairings there are no picks to send, so the form is closed without
            // hidden fields, buttons or script.
            if (frame.PairingsIncomplete) {
                frame.WriteLine("</form>");
            } else {
                // The reply page shows the credit as markup: it goes in as its escaped form.
                frame.WriteLine("   <input type=hidden name=FOOTER value=\"" + HtmlEscaped(Trim(credit.Markup())) + "\">");
                frame.WriteLine("   <input type=hidden name=FOOTERSTYLE value=\"" +
                                HtmlEscaped(Trim(frame.Rules.FooterStyleRule.Markup())) + "\">");
                frame.WriteLine("<input class=\"btn\" type=\"Submit\" value=\"Submit Picks\" name=\"Submit\">");
                if (frame.EntryPickStyle == 'D')
                    frame.WriteLine("<input class=\"btn\" type=\"reset\" value=\"Reset Picks\" name=\"Reset\">");
                for (const Html& line : {Html("</form>"), Html("<script language=\"javascript\">"), Html("<!--"),
                                         Html("   window.onload = InitWindow;"), Html("// -->"), Html("</script>")})
                    frame.WriteLine(line);
            }
        }
        frame.WriteLine("<span class=\"footer\">" + credit + "</span>");
        // Links go here for locations 3 to 5 with any style but 4. Navigation may be null, which
        // also leaves them out.
        if (frame.Paged() && r.HyperlinkLocation >= 3 && r.HyperlinkLocation <= 5 && r.HyperlinkStyle != 4 &&
            frame.Navigation != nullptr)
            frame.Navigation->WriteJumpToNavigation(frame);
        const bool bracketOrSite = IsOneOf(code, {ReportCode::PickSheet, ReportCode::TournamentResults, ReportCode::PlayerPicks,
                                                     ReportCode::TournamentEntry, ReportCode::WebSite});
        // The bracket pages and the web site page end directly in the body, while the other
        // reports sit in an outer table cell that has to be closed first.
        frame.WriteLine(bracketOrSite ? Html("</body>") : Html("</td></tr></table></body>"));
        if (!r.FooterHtmlFile.IsBlank()) frame.IncludeCustomHtml("footer");
        frame.WriteLine("</html>");
    } catch (const ZbError& e) {
        frame.FooterNotWritten(e.AsFailure());
        return;
    }
    // Reached only when the page end was written; after a failure above, the page has been given
    // up and must not be closed as a finished one.
    if (auto f = frame.ClosePage()) frame.PageNotWritten(*f);
}

}  // namespace zb
