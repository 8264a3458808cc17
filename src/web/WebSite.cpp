/*
 * Writes the home page of a pool's web site and builds the menu of its pages.
 * WebHomePageWriter::Write opens the page through the report's HtmlFrame, then adds the sections
 * switched on in the setup in a fixed order: news, top players, rules, prizes, report links and
 * custom links. The HomePage helper wraps each section in a table of its own. The leaders come
 * from the standings data in the report context, which is calculated here when the package does
 * not hold the current standings. A stop or an error after the header discards the page.
 */
#include "web/WebSite.h"

#include <algorithm>
#include <exception>

#include "reports/framework/HtmlFrame.h"
#include "reports/framework/ReportPackage.h"
#include "shell/HtmlText.h"
#include "reports/writers/PageFooter.h"
#include "reports/writers/ReportPackageIndex.h"
#include "reports/writers/TournamentText.h"
#include "model/ReportCodes.h"

namespace zb {

namespace {

bool Member(const Pool& pool, ReportCode code, StandingsKind mode = StandingsKind::Current) {
    return PackageHolds(pool.Report, code, mode);
}

bool Blank(std::string_view text) { return Trim(text).empty(); }

class HomePage {
public:
    // The table settings are turned into markup once, so every section of the page gets the same
    // border, spacing, padding and width.
    HomePage(HtmlFrame& frame, const ReportRecord& r, int usage)
        : frame_(frame),
          border_(HtmlNumber(r.HeaderTableBorderSize)),
          spacing_(HtmlNumber(r.CellSpacing)),
          padding_(HtmlNumber(r.CellPadding)),
          usage_(HtmlNumber(usage)) {}

    void Line(int indent, const Html& markup) { frame_.WriteLine(Indent(indent) + markup); }
    void Open() {
        Line(4, "<p><table border=\"" + border_ + "\" align=\"center\" width=\"" + usage_ + "%\" cellspacing=\"" +
                    spacing_ + "\" cellpadding=\"" + padding_ + "\">");
    }
    void Heading(std::string_view heading) { Line(6, "<tr><th width=\"100%\">" + HtmlEscaped(heading) + "</th></tr>"); }
    void Body(const Html& content) { Line(6, "<tr><td class=\"evenrow\" width=\"100%\" align=\"Left\">" + content + "</td></tr>"); }
    void End() { Line(4, "</table>"); }
    void Section(std::string_view heading, const Html& content) {
        Open();
        Heading(heading);
        Body(content);
        End();
    }
    Html InnerTable() const {
        return "<table border=\"" + border_ + "\" align=\"center\" width=\"100%\" cellspacing=\"" + spacing_ +
               "\" cellpadding=\"" + padding_ + "\">";
    }

private:
    static Html Indent(int count) {
        static constexpr char kBlanks[] = "            ";
        // `count` must not exceed the length of kBlanks, since the view is made without a bounds
        // check; the deepest indent in use is 11.
        return HtmlEscaped(std::string_view(kBlanks, static_cast<std::size_t>(count)));
    }
    HtmlFrame& frame_;
    Html border_, spacing_, padding_, usage_;
};

std::string TournamentTextOf(ReportContext& c, ReportCode code) {
    return GetTournamentText(c.pool, code, c.messages, c.run.Fence);
}

// False when the run was cancelled while the standings were calculated.
bool WriteTopPlayers(ReportContext& c, HomePage& page, const std::string& extension) {
    if (!Member(c.pool, ReportCode::Standings)) {
        // The package did not run the current standings: the leaders come from a run of our own.
        if (c.task != nullptr)
            c.task->Status("Calculating current standings");
        else
            c.messages.SetStatusPanel(1, "Calculating current standings");
        // The request is read from the flags, so they must be set before the call. They keep these
        // values afterwards.
        c.flags.StandingsMode = StandingsKind::Current;
        c.flags.StandingsCalcMode = StandingsCalc::AllPlayers;
        c.flags.ScoreOnlyPlayer = 0;
        // A failed calculation ends like a cancelled one: the caller discards the page.
        if (!CalculateStandings(c.pool, c.data.standings, StandingsRequest::From(c.flags), nullptr, c.task) ||
            c.Cancelled())
            return false;
    }
    const LeadersList& l = c.data.standings.Leaders;
    // Names become links only when the package holds the player picks; otherwise they stay plain
    // text.
    const bool links = Member(c.pool, ReportCode::PlayerPicks);
    page.Open();
    page.Heading("Top Players");
    page.Line(5, "<tr><td>");
    page.Line(9, page.InnerTable());
    page.Line(11, "<tr>");
    page.Line(11, "<td class=\"oddrow\" width=20%>Place</td>");
    page.Line(11, "<td class=\"oddrow\" width=60%>Player</td>");
    page.Line(11, "<td class=\"oddrow\" width=20%>Points</td>");
    page.Line(10, "</tr>");
    for (int i = 1; i <= l.LeaderCount; ++i) {
        // The leader arrays are read from index 1 to LeaderCount.
        const auto k = static_cast<std::size_t>(i);
        const std::string id(l.LeaderIds[k].RTrimmed());
        page.Line(11, "<tr>");
        page.Line(11, "<td class=\"evenrow\">" + HtmlEscaped(l.LeaderPlaces[k].RTrimmed()) + "</td>");
        // The text in LeaderTieCounts completes the name of the picks page: with "3" and an
        // extension of ".htm" the link ends in "3.htm".
        const std::string picks =
            std::string(ReportFacts(ReportCode::PlayerPicks).PageBaseName) + l.LeaderTieCounts[k].Trimmed() + extension;
        const Html player = links ? HtmlLink(picks, HtmlEscaped(id)) : HtmlEscaped(id);
        page.Line(11, "<td class=\"evenrow\">" + player + "</td>");
        page.Line(11, "<td class=\"evenrow\">" + HtmlNumber(l.LeaderTotals[k]) + "</td>");
        page.Line(10, "</tr>");
    }
    // Closes the inner table together with the row and cell around it; the next line closes the
    // outer table, in place of End.
    page.Line(6, "</table></td></tr>");
    page.Line(6, "</table>");
    return true;
}

Html ReportLinks(const Pool& pool, const std::string& extension) {
    const SetupRecord& s = pool.Setup;
    Html links;
    // The entry page is not among the package members, so its link is added separately and comes
    // first.
    if (s.WebEntryInPackage.Is('Y')) {
        links += HtmlLink(PackageEntryPageAddress(pool), "Tournament Entry") + "<br>";
    }
    for (const PackageMember& m : ReportPackageMembers(pool.Report)) {
        // The page name depends on the standings mode as well as the code, so members that share a
        // code can still lead to different pages.
        links += HtmlLink(std::string(ReportFacts(m.Code, m.StandingsMode).PageBaseName) + extension, HtmlEscaped(Trim(m.Title))) + "<br>";
    }
    return links;
}

Html CustomLinks(const CustomSites* sites) {
    Html links;
    if (sites == nullptr) return links;
    // The stored count is capped at kMaxCustomSites, which keeps the index, counted from 1, within
    // that limit.
    const int count = std::min(sites->CustomSiteCount, kMaxCustomSites);
    for (int i = 1; i <= count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const std::string name(sites->CustomSiteNames[k].RTrimmed());
        const std::string address = SafeSiteAddress(sites->CustomSiteUrls[k].RTrimmed());
        // An address a page must not carry leaves the name as plain text.
        links += (address.empty() ? HtmlEscaped(name) : HtmlLink(address, HtmlEscaped(name))) + "<br>\r\n";
    }
    return links;
}

}  // namespace

std::vector<SiteMenuEntry> BuildSiteMenu(const Pool& pool, Messages& messages, const PathFence& fence) {
    const std::string extension = pool.Report.WebExtension.Trimmed();
    std::vector<SiteMenuEntry> menu;
    menu.push_back({"Home", HomePageName(pool.Setup) + extension});
    const struct {
        ReportCode code;
        const char* caption;
    } texts[] = {{ReportCode::TournamentRules, "Rules"},
                 {ReportCode::TournamentPrizes, "Prizes"},
                 {ReportCode::TournamentNews, "News"}};
    for (const auto& t : texts) {
        // A text page gets a menu entry only when the package holds it and its text is not blank.
        // Membership is tested first, so the text of a page outside the package is not fetched.
        if (Member(pool, t.code) && !Blank(GetTournamentText(pool, t.code, messages, fence)))
            menu.push_back({t.caption, std::string(ReportFacts(t.code).PageBaseName) + extension});
    }
    menu.push_back({"Reports", std::string(ReportFacts(ReportCode::ReportPackage).PageBaseName) + extension});
    const std::string email = pool.Setup.ContactEmail.Trimmed();
    if (!email.empty()) menu.push_back({"Contact Us", MailtoAddress(email)});
    return menu;
}

std::string SafeSiteAddress(std::string_view address) {
    const std::string_view a = Trim(address);
    if (a.empty()) return "";
    for (char ch : a) {
        // Compared as unsigned, because where char is signed an accented letter would be negative
        // and count as a control character.
        const auto u = static_cast<unsigned char>(ch);
        if (u < 0x20 || u == 0x7f || ch == '\\') return "";
    }
    const std::string scheme = PageAddressScheme(a);
    // An address without a scheme passes, so links within the site work. Another scheme, such as
    // ftp, gives an empty result, which CustomLinks takes as the sign to print the name alone.
    if (scheme.empty() || scheme == "http" || scheme == "https" || scheme == "mailto") return std::string(a);
    return "";
}

void WebHomePageWriter::Write(ReportContext& c) {
    if (c.html == nullptr) return;
    HtmlFrame& frame = *c.html;
    try {
        const Pool& pool = c.pool;
        const SetupRecord& s = pool.Setup;
        const std::string extension = pool.Report.WebExtension.Trimmed();
        const std::string home = HomePageName(s);
        c.run.ReportPageNumber = kSinglePage;
        // Up to the check after opening, a stop just returns; from the header on, each early exit
        // discards the page first.
        if (!c.sink.PrepareFolder(home)) return;
        frame.OpenReportHtmlFile(home + extension);
        if (c.flags.CancelFlag == CancelState::Stopped) return;
        frame.WriteHtmlReportHeader(ReportCode::WebSite);
        if (c.flags.CancelFlag == CancelState::Stopped) {
            frame.DiscardPage();
            return;
        }

        HomePage page(frame, pool.Report, s.WebSitePageUsage);
        if (s.WebSiteNews.Is('Y')) {
            const std::string news = TournamentTextOf(c, ReportCode::TournamentNews);
            // A text that is switched on but blank leaves no empty section behind.
            if (!Blank(news)) page.Section("Tournament News", TournamentTextHtml(pool, ReportCode::TournamentNews, news));
        }
        // Without players there is nothing to rank, so the standings are not calculated either.
        if (s.WebSiteTopPlayers.Is('Y') && pool.Players.PlayerCount > 0) {
            if (!WriteTopPlayers(c, page, extension)) {
                frame.DiscardPage();
                return;
            }
        }
        if (s.WebSiteRules.Is('Y')) {
            const std::string rules = TournamentTextOf(c, ReportCode::TournamentRules);
            if (!Blank(rules)) page.Section("Tournament Rules", TournamentTextHtml(pool, ReportCode::TournamentRules, rules));
        }
        if (s.WebSitePrizes.Is('Y')) {
            const std::string prizes = TournamentTextOf(c, ReportCode::TournamentPrizes);
            if (!Blank(prizes)) page.Section("Tournament Prizes", TournamentTextHtml(pool, ReportCode::TournamentPrizes, prizes));
        }
        if (s.WebSiteReportLinks.Is('Y')) page.Section("Report Links", ReportLinks(pool, extension));
        // `Sites` may be null; the section then appears with its heading and an empty body.
        if (s.WebSiteCustomLinks.Is('Y')) page.Section("Tournament Links", CustomLinks(Sites));
        WriteHtmlFooter(frame, ReportCode::WebSite);
    } catch (const std::exception& e) {
        frame.DiscardPage();
        c.messages.ShowInfoMessage(FailureText("An error occurred trying to create the web site.", FailureOf(e)));
        // Besides showing the message, the error sets the stop flag, so code that tests the flag
        // sees the run as stopped.
        c.flags.CancelFlag = CancelState::Stopped;
    }
}

}  // namespace zb
