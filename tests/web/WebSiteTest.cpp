// The pool web site: its files, the menu bar on every page, the home page's
// sections and their exact lines, the top players' links, escaped data and
// refused link addresses, a cancelled build, and the upload to an FTP site.
#include <gtest/gtest.h>

#include "../remote/TransferFixture.h"
#include "SiteFixture.h"
#include "remote/FtpUpload.h"
#include "support/LocalPeers.h"
#include "web/WebSite.h"

namespace zbtest {
namespace {

std::string SiteMenuBar() {
    const char* sep = "&nbsp;&nbsp;|&nbsp;&nbsp;";
    return std::string("<table border=\"0\" align=\"center\" width=\"100%\"><tr><td class=\"links\"><div align=\"center\">") +
           "<a href=\"index.html\">Home</a>" + sep + "<a href=\"tournamentrules.html\">Rules</a>" + sep +
           "<a href=\"tournamentprizes.html\">Prizes</a>" + sep + "<a href=\"tournamentnews.html\">News</a>" + sep +
           "<a href=\"reportpackage.html\">Reports</a>" + sep +
           "<a href=\"mailto:boss@example.test\">Contact Us</a></div></td></tr></table><p>";
}

std::string SiteSectionOpen(const zb::Pool& pool) {
    const zb::ReportRecord& r = pool.Report;
    return "    <p><table border=\"" + std::to_string(r.HeaderTableBorderSize) + "\" align=\"center\" width=\"80%\" cellspacing=\"" +
           std::to_string(r.CellSpacing) + "\" cellpadding=\"" + std::to_string(r.CellPadding) + "\">\r\n";
}

std::string SiteSection(const zb::Pool& pool, const std::string& heading, const std::string& body) {
    return SiteSectionOpen(pool) + "      <tr><th width=\"100%\">" + heading + "</th></tr>\r\n" +
           "      <tr><td class=\"evenrow\" width=\"100%\" align=\"Left\">" + body + "</td></tr>\r\n    </table>\r\n";
}

TEST(WebSite, BuildWritesTheSiteWithMenuHomeSectionsAndLinksThatResolve) {
    SiteHarness h;
    h.driver.BuildWebSite([] { return true; });
    ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << ::testing::PrintToString(h.Texts());
    EXPECT_EQ(h.working.captions, std::vector<std::string>{"Building Web Site"});
    EXPECT_FALSE(h.flags.BuildingWebSite);
    EXPECT_FALSE(h.flags.BuildingReportPackage);
    const fs::path site = h.Output("website");
    EXPECT_EQ(h.desktop.opened, std::vector<std::string>{"page:" + (site / "index.html").string()});
    EXPECT_FALSE(fs::exists(h.Output("reportpackage")));

    std::set<std::string> expected{"index.html", "reportpackage.html", "tournamentrules.html", "tournamentnews.html",
                                   "tournamentprizes.html", "currentstandings.html", "playerpicks.html"};
    const auto files = SiteFileNames(site);
    for (const std::string& f : expected) EXPECT_EQ(files.count(f), 1u) << f;
    EXPECT_EQ(files.count("playerpicks12.html"), 1u);
    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        const std::string page = ReadPage(site / f);
        EXPECT_EQ(std::count(page.begin(), page.end(), '\n') > 0, true);
        EXPECT_NE(page.find(SiteMenuBar()), std::string::npos) << "menu bar missing";
    }
    EXPECT_EQ(BrokenLocalLinks(site), std::vector<std::string>{});

    const std::string home = ReadPage(site / "index.html");
    EXPECT_NE(home.find("<title>Office Pool</title>"), std::string::npos);
    const std::string news = SiteSection(h.pool, "Tournament News", "Round 4 is over.");
    const std::string rules =
        SiteSection(h.pool, "Tournament Rules", "Picks close at <b>noon</b>.<br>Winner takes all.");
    const std::string prizes = SiteSection(h.pool, "Tournament Prizes", "First: a trophy");
    const std::string custom = SiteSection(h.pool, "Tournament Links",
                                           "<a href=\"https://league.example.test/a?b=1&amp;c=2\">Our league</a><br>\r\n"
                                           "Bad one<br>\r\n<a href=\"tournamentrules.html\">Rules page</a><br>\r\n");
    const zb::ReportRecord& r = h.pool.Report;
    const std::string top = SiteSectionOpen(h.pool) + "      <tr><th width=\"100%\">Top Players</th></tr>\r\n" +
                            "     <tr><td>\r\n         <table border=\"" + std::to_string(r.HeaderTableBorderSize) +
                            "\" align=\"center\" width=\"100%\" cellspacing=\"" + std::to_string(r.CellSpacing) +
                            "\" cellpadding=\"" + std::to_string(r.CellPadding) + "\">\r\n           <tr>\r\n" +
                            "           <td class=\"oddrow\" width=20%>Place</td>\r\n" +
                            "           <td class=\"oddrow\" width=60%>Player</td>\r\n" +
                            "           <td class=\"oddrow\" width=20%>Points</td>\r\n          </tr>\r\n";
    const std::size_t at[] = {home.find(news), home.find(top), home.find(rules), home.find(prizes),
                              home.find("<th width=\"100%\">Report Links</th>"), home.find(custom)};
    for (std::size_t i = 0; i < std::size(at); ++i) {
        ASSERT_NE(at[i], std::string::npos) << "section " << i << "\n" << home;
        if (i > 0) { EXPECT_LT(at[i - 1], at[i]) << "section " << i; }
    }
    EXPECT_EQ(home.find("100%%"), std::string::npos);
    // The two players who picked every result share first place with 128 points.
    EXPECT_NE(home.find("           <tr>\r\n           <td class=\"evenrow\"> 1t</td>\r\n"
                        "           <td class=\"evenrow\"><a href=\"playerpicks.html\">Player 1</a></td>\r\n"
                        "           <td class=\"evenrow\">128</td>\r\n          </tr>\r\n"),
              std::string::npos);
    EXPECT_NE(home.find("           <td class=\"evenrow\"><a href=\"playerpicks12.html\">Player 12</a></td>\r\n"),
              std::string::npos);
    EXPECT_NE(home.find("<a href=\"currentstandings.html\">"), std::string::npos);
    EXPECT_EQ(home.find("javascript:"), std::string::npos);
    EXPECT_NE(home.find("      </table></td></tr>\r\n      </table>\r\n"), std::string::npos);
}

TEST(WebSite, MenuHoldsOnlyPagesWithTextAndAContactAddress) {
    struct MenuCase {
        const char* name;
        std::function<void(zb::Pool&)> arrange;
        std::vector<std::string> captions;
        const char* first;
    };
    const MenuCase cases[] = {
        {"everything", [](zb::Pool&) {}, {"Home", "Rules", "Prizes", "News", "Reports", "Contact Us"}, "index.html"},
        {"rules in package but empty, home option 2",
         [](zb::Pool& p) {
             p.Setup.RulesText = " ";
             p.Setup.WebSiteHomePage = 2;
         },
         {"Home", "Prizes", "News", "Reports", "Contact Us"},
         "home.html"},
        {"prizes and news not in package, no contact, home option 0",
         [](zb::Pool& p) {
             p.Report.PackageMembers = "YYYYYYYYYYYYYYNNYYYYYYYYY";
             p.Setup.ContactEmail = "";
             p.Setup.WebSiteHomePage = 0;
         },
         {"Home", "Rules", "Reports"},
         "default.html"},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        zb::Pool pool = SitePool();
        c.arrange(pool);
        FakeMessagePort port;
        zb::Messages messages(port);
        const auto menu = zb::BuildSiteMenu(pool, messages, {});
        std::vector<std::string> captions;
        for (const auto& m : menu) captions.push_back(m.Caption);
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(menu.front().File, c.first);
    }
}

TEST(WebSite, WithoutPlayersTheHomePageHasNoTopPlayers) {
    SiteHarness h;
    SizePlayers(h.pool, 0);
    h.driver.BuildWebSite([] { return true; });
    ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << ::testing::PrintToString(h.Texts());
    const std::string home = ReadPage(h.Output("website") / "index.html");
    EXPECT_EQ(home.find("Top Players"), std::string::npos);
    EXPECT_NE(home.find("Report Links"), std::string::npos);
    EXPECT_EQ(BrokenLocalLinks(h.Output("website")), std::vector<std::string>{});
}

TEST(WebSite, TopPlayersOutsideThePackageStandingsAreCalculatedAndUnlinked) {
    SiteHarness h;
    // Current standings and player picks left out of the package.
    h.pool.Report.PackageMembers = "YNYYYNYYYYYYYYYYYYYYYYYYY";
    h.driver.BuildWebSite([] { return true; });
    ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << ::testing::PrintToString(h.Texts());
    EXPECT_NE(std::find(h.working.statuses.begin(), h.working.statuses.end(), "Calculating current standings"),
              h.working.statuses.end());
    const std::string home = ReadPage(h.Output("website") / "index.html");
    EXPECT_NE(home.find("           <td class=\"evenrow\">Player 12</td>\r\n"), std::string::npos) << home;
    EXPECT_EQ(home.find("playerpicks"), std::string::npos);
    EXPECT_EQ(h.pool.Report.PackageMembers.Str(), "YNYYYNYYYYYYYYYYYYYYYYYYY");
}

TEST(WebSite, DataTextIsEscapedOnTheHomePage) {
    SiteHarness h;
    h.pool.Players.PlayerIds[1] = "<img src=x onerror=alert(1)>";
    h.pool.Setup.TourneyName = "Pool <script>x()</script>";
    h.pool.Report.PickSheetTitle = "Sheet \"&\" <i>";
    h.sites.CustomSiteNames[1] = "<b>league</b>";
    h.driver.BuildWebSite([] { return true; });
    ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << ::testing::PrintToString(h.Texts());
    const std::string home = ReadPage(h.Output("website") / "index.html");
    EXPECT_EQ(home.find("<img src=x"), std::string::npos);
    EXPECT_NE(home.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos);
    EXPECT_EQ(home.find("<script>x()"), std::string::npos);
    EXPECT_NE(home.find("Sheet &quot;&amp;&quot; &lt;i&gt;</a>"), std::string::npos);
    EXPECT_NE(home.find("&lt;b&gt;league&lt;/b&gt;</a>"), std::string::npos);
}

TEST(WebSite, OnlyWebAndMailAddressesAndRelativeOnesAreLinked) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://a.test/x", "http://a.test/x"},     {"HTTPS://a.test", "HTTPS://a.test"},
        {"mailto:a@b.test", "mailto:a@b.test"},     {"pages/x.html?a=b:c", "pages/x.html?a=b:c"},
        {"  #top ", "#top"},                        {"javascript:alert(1)", ""},
        {"JavaScript:alert(1)", ""},                {"java\tscript:alert(1)", ""},
        {"data:text/html,<b>", ""},                 {"file:///etc/passwd", ""},
        {"vbscript:x", ""},                         {"\\\\server\\share", ""},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(zb::SafeSiteAddress(in), out) << in;
}

TEST(WebSite, CancelledOrDeclinedBuildOffersNothingAndOpensNothing) {
    for (const bool declined : {false, true}) {
        SCOPED_TRACE(declined);
        SiteHarness h;
        h.pool.Setup.FtpPromptMode = 2;
        h.pool.Setup.FtpForWebSite = "Y";
        h.working.cancelAtReport = 3;
        const std::string before = h.pool.Report.PackageMembers.Str();
        h.driver.BuildWebSite([declined] { return !declined; });
        EXPECT_EQ(h.working.captions.empty(), declined);
        EXPECT_TRUE(h.uploaded.empty());
        EXPECT_TRUE(h.desktop.opened.empty());
        EXPECT_FALSE(fs::exists(h.Output("website") / "index.html"));
        EXPECT_FALSE(fs::exists(h.Output("website") / "reportpackage.html"));
        EXPECT_FALSE(h.flags.BuildingWebSite);
        EXPECT_FALSE(h.flags.BuildingReportPackage);
        EXPECT_EQ(h.pool.Report.PackageMembers.Str(), before);
    }
}

// An accepted offer puts every page of the site on the FTP site, byte for
// byte, and opens the uploaded home page.
TEST(WebSite, AcceptedUploadPutsTheSiteOnTheFtpSiteAndOpensIt) {
    TransferRig rig;
    FtpPeer ftp;
    SiteHarness h;
    zb::SetupRecord& s = h.pool.Setup;
    UseFtpPeer(s, ftp, "pool");
    s.FtpPromptMode = 1;
    s.FtpForWebSite = "Y";
    s.FtpForWebReports = "N";
    s.FtpLaunchAfterUpload = "Y";
    s.FtpReportUrl = "http://pool.example.test/pool";
    h.port.answers = {zb::kAnswerYes};
    h.uploader = [&](const zb::UploadFiles& files, std::string_view caption, const zb::StoredPath& folder) {
        return zb::FtpUploadLocal(s, files, caption, folder, rig.services, h.messages, rig.folder);
    };
    h.driver.BuildWebSite([] { return true; });
    ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << ::testing::PrintToString(h.Texts());
    EXPECT_TRUE(h.Said("The web site has been created.  Would you like to FTP upload the Office Pool web site?"));
    const fs::path site = h.Output("website");
    const auto files = SiteFileNames(site);
    ASSERT_GT(files.size(), 5u);
    EXPECT_EQ(SiteFileNames(ftp.Root() / "pool"), files);
    for (const std::string& f : files) EXPECT_EQ(PeerFileText(ftp.Root() / "pool" / f), ReadPage(site / f)) << f;
    EXPECT_EQ(h.desktop.opened, std::vector<std::string>{"browser:http://pool.example.test/pool/index.html"});
}

}  // namespace
}  // namespace zbtest
