// The report package: the pages it writes and links, the reports it skips
// and why, the member flags as they were on every ending, the refused export
// default and the copied entry page.
#include <gtest/gtest.h>

#include <stdexcept>

#include "web/SiteFixture.h"
#include "shell/PoolTrust.h"
#include "support/DeployedPage.h"

namespace zbtest {
namespace {

// Fails the report it is asked for, as a writer that cannot write would.
struct PackageFailingWriter : zb::ReportWriter {
    void Write(zb::ReportContext&) override { throw std::runtime_error("disk gone"); }
};

constexpr const char* kPackageMembersBefore = "YYYYYYYYYYYYYYYYNYNNYNYNY";

TEST(ReportPackage, MembersReadAsBeforeAfterNormalCancelledAndFailedRuns) {
    enum class Ending { Normal, Cancelled, Failed };
    for (const Ending ending : {Ending::Normal, Ending::Cancelled, Ending::Failed}) {
        SCOPED_TRACE(static_cast<int>(ending));
        SiteHarness h;
        h.pool.Report.PackageMembers = kPackageMembersBefore;
        PackageFailingWriter failing;
        if (ending == Ending::Cancelled) h.working.cancelAtReport = 3;
        if (ending == Ending::Failed) h.table.Add(zb::ReportCode::TournamentResults, failing);
        h.driver.RunReportPackage();

        EXPECT_EQ(h.pool.Report.PackageMembers.Str(), kPackageMembersBefore);
        EXPECT_FALSE(h.flags.BuildingReportPackage);
        EXPECT_EQ(h.working.captions, std::vector<std::string>{"Building Report Package"});
        const bool index = fs::exists(h.Output("reportpackage") / "reportpackage.html");
        if (ending == Ending::Normal) {
            EXPECT_TRUE(index);
            EXPECT_EQ(h.flags.CancelFlag, zb::CancelState::Finished);
            EXPECT_EQ(h.desktop.opened.back(), "page:" + (h.Output("reportpackage") / "reportpackage.html").string());
        } else {
            EXPECT_FALSE(index) << "a stopped run writes no index page";
            EXPECT_EQ(h.flags.CancelFlag, zb::CancelState::Stopped);
            EXPECT_TRUE(h.desktop.opened.empty());
            EXPECT_TRUE(h.uploaded.empty());
        }
        if (ending == Ending::Cancelled) {
            // Pick sheet, current standings, then the third report stopped before its page.
            EXPECT_EQ(h.working.reportsStarted, 3);
            EXPECT_FALSE(fs::exists(h.Output("reportpackage") / "projectedstandings.html"));
        }
        if (ending == Ending::Failed) { EXPECT_TRUE(h.Said("disk gone")); }
    }
}

// A package or site run that Cancel or a folder at one of its pages' names
// stops says what it left in its folder, and what it says is what the
// folder holds; a folder in the way is found before last week's pages go.
// Last week's home page of a site goes with the pages it links to.
TEST(ReportPackage, AStoppedRunSaysWhatItLeftInItsFolder) {
    struct Case {
        const char* name;
        bool site;
        int cancelAt;         // the report Cancel is pressed at (0: none)
        const char* blocked;  // a folder at this page's name
        bool planted;         // last week's pages in the folder
        std::string told;     // "" : nothing is said
    };
    const std::string removed = "The 3 pages this report had in the folder from its last run were removed.";
    const std::string folderStands = "\n\nError: 75/A folder stands at the page's name.\n\n"
                                     "No earlier page of this report was removed from the folder. This run wrote "
                                     "none of its pages there.";
    const Case cases[] = {
        {"package cancelled", false, 3, nullptr, true,
         "The Report Package was cancelled while its pages were written to {folder}.\n\n" + removed +
             " This run wrote 2 of its pages there, tournamentpicksheet.html to currentstandings.html."},
        {"site cancelled", true, 3, nullptr, true,
         "The build of the web site was cancelled while its pages were written to {folder}.\n\nThe 4 pages this "
         "report had in the folder from its last run were removed. This run wrote 2 of its pages there, "
         "tournamentpicksheet.html to currentstandings.html."},
        {"cancelled with nothing removed or written", false, 1, nullptr, false, ""},
        {"a folder at a member's first page", false, 0, "playerscenarios.html", true,
         "An error occurred opening the HTML file at {folder}/playerscenarios.html." + folderStands},
        {"a folder at the index page", false, 0, "reportpackage.html", true,
         "An error occurred opening the HTML file at {folder}/reportpackage.html." + folderStands},
        {"a folder at the site's home page", true, 0, "index.html", true,
         "An error occurred opening the HTML file at {folder}/index.html." + folderStands},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SiteHarness h;
        const fs::path out = h.Output(c.site ? "website" : "reportpackage");
        std::vector<std::string> lastWeek = {"playerpicks7.html", "tournamentnews.html", "playerlisting.html"};
        if (c.site && c.blocked == nullptr) lastWeek.push_back("index.html");
        if (c.planted)
            for (const std::string& name : lastWeek) WriteFile(out / name, "last week's page");
        if (c.blocked != nullptr) fs::create_directories(out / c.blocked / "x");
        h.working.cancelAtReport = c.cancelAt;
        if (c.site)
            h.driver.BuildWebSite([] { return true; });
        else
            h.driver.RunReportPackage();

        EXPECT_EQ(h.flags.CancelFlag, zb::CancelState::Stopped);
        std::string told = c.told;
        for (std::size_t at = told.find("{folder}"); at != std::string::npos; at = told.find("{folder}"))
            told.replace(at, 8, out.string());
        if (told.empty()) {
            EXPECT_FALSE(h.Said("cancelled")) << ::testing::PrintToString(h.Texts());
        } else {
            ASSERT_FALSE(h.port.boxes.empty());
            EXPECT_EQ(h.port.boxes.back().text, told);
        }
        // The folder holds what was said.
        std::set<std::string> held = SiteFileNames(out);
        if (c.blocked != nullptr) {
            EXPECT_TRUE(fs::is_directory(out / c.blocked / "x"));
            held.erase(c.blocked);
            EXPECT_EQ(held, std::set<std::string>(lastWeek.begin(), lastWeek.end()));
        } else if (c.cancelAt == 3) {
            EXPECT_EQ(held, (std::set<std::string>{"tournamentpicksheet.html", "currentstandings.html"}));
        }
    }
}

TEST(ReportPackage, WritesEveryMemberAndAnIndexWhoseLinksAllResolve) {
    SiteHarness h;
    h.driver.RunReportPackage();
    ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << ::testing::PrintToString(h.Texts());
    std::set<std::string> expected{"tournamentpicksheet.html", "currentstandings.html", "projectedstandings.html",
                                   "configurablestandings.html", "playerlisting.html", "tournamentresults.html",
                                   "championssummary.html", "tournamentscenarios.html", "tournamentsummary.html",
                                   "playersummary.html", "playerscenarios.html", "tournamentrules.html",
                                   "tournamentprizes.html", "tournamentnews.html", "reportpackage.html",
                                   "playerpicks.html"};
    for (int p = 2; p <= 12; ++p) expected.insert("playerpicks" + std::to_string(p) + ".html");
    // One tournament scenarios page per way the final four can end.
    ASSERT_EQ(h.driver.Data.scenarios.TournamentScenarioCount, 8);
    for (int p = 2; p <= 8; ++p) expected.insert("tournamentscenarios" + std::to_string(p) + ".html");
    if (!h.pool.Template.HistoryFile.empty()) expected.insert("tournamenthistory.html");
    EXPECT_EQ(SiteFileNames(h.Output("reportpackage")), expected);
    EXPECT_EQ(BrokenLocalLinks(h.Output("reportpackage")), std::vector<std::string>{});
    const std::string index = ReadPage(h.Output("reportpackage") / "reportpackage.html");
    EXPECT_NE(index.find("<a href=\"tournamentnews.html\">"), std::string::npos);
    // No site menu outside a web site build.
    EXPECT_EQ(index.find("class=\"links\""), std::string::npos);
}

TEST(ReportPackage, SkippedReportsSayWhyAndAreLeftOut) {
    struct SkipCase {
        const char* name;
        std::function<void(zb::Pool&)> arrange;
        std::vector<const char*> said;
        std::vector<const char*> absent;
    };
    const SkipCase cases[] = {
        {"round by round",
         [](zb::Pool& p) { p.Setup.RoundByRound = "Y"; },
         {"The Champions Summary report is not available for Round-by-Round tournaments.\n\nThis report will be skipped.",
          "The Tournament Scenarios report is not available for Round-by-Round tournaments.",
          "The Player Scenarios report is not available for Round-by-Round tournaments."},
         {"championssummary.html", "tournamentscenarios.html", "playerscenarios.html"}},
        {"no players and no results",
         [](zb::Pool& p) {
             SizePlayers(p, 0);
             p.Pairings.Result.fill(16);
             for (int g = 61; g <= 63; ++g) p.Pairings.Result[static_cast<std::size_t>(g - 1)] = 2;
         },
         {"There are no players.\n\nAny reports that require players to be entered will be skipped.",
          "Tournament Results - No game results have been recorded."},
         {"currentstandings.html", "playerlisting.html", "playerpicks.html", "tournamentresults.html"}},
        {"texts blank, regional finals open",
         [](zb::Pool& p) {
             p.Setup.RulesText = "  ";
             p.Setup.PrizesText = "";
             p.Setup.NewsText = "";
             p.Pairings.Result[59] = 16;
         },
         {"Tournament Rules - No Tournament Rules were found.", "Tournament Prizes - No Tournament Prizes were found.",
          "Tournament News - No Tournament News were found.",
          "Tourament Scenarios - The teams in the Finals have not been determined yet."},
         {"tournamentrules.html", "tournamentprizes.html", "tournamentnews.html", "tournamentscenarios.html"}},
        {"champion known",
         [](zb::Pool& p) { DecideRounds(p, 6); },
         {"Tourament Scenarios - A tournament champion has already been selected.  No scenarios exist anymore!"},
         {"tournamentscenarios.html"}},
        {"champion without semifinals",
         [](zb::Pool& p) { p.Pairings.Result[62] = 0; },
         {"Tourament Scenarios - An impossible Finals situation exists in your pool."},
         {"tournamentscenarios.html"}},
        {"no short names, pairings incomplete",
         [](zb::Pool& p) {
             for (auto& n : p.Pairings.TeamShortName) n = "";
             p.Pairings.TeamName[5] = "";
         },
         {"Player Summary - The Player Summary report requires that you enter team short names",
          "Tournament Summary - Not all of the pairings have been entered yet."},
         {"playersummary.html", "tournamentsummary.html"}},
    };
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.name);
        SiteHarness h;
        c.arrange(h.pool);
        const std::string before = h.pool.Report.PackageMembers.Str();
        h.driver.RunReportPackage();
        EXPECT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << ::testing::PrintToString(h.Texts());
        for (const char* text : c.said) EXPECT_TRUE(h.Said(text)) << text << "\n" << ::testing::PrintToString(h.Texts());
        const auto files = SiteFileNames(h.Output("reportpackage"));
        for (const char* file : c.absent) EXPECT_EQ(files.count(file), 0u) << file;
        EXPECT_EQ(files.count("reportpackage.html"), 1u);
        EXPECT_EQ(BrokenLocalLinks(h.Output("reportpackage")), std::vector<std::string>{});
        EXPECT_EQ(h.pool.Report.PackageMembers.Str(), before);
    }
}

TEST(ReportPackage, NothingLeftToProduceSaysSoAndStops) {
    SiteHarness h;
    h.pool.Report.PackageMembers = "NNNNNNNNNNNNNYNNNNNNNNNNN";
    h.pool.Setup.RulesText = "";
    h.driver.RunReportPackage();
    EXPECT_EQ(h.port.LastText(), "There are no reports available to be printed in the Report Package.");
    EXPECT_EQ(h.flags.CancelFlag, zb::CancelState::Stopped);
    EXPECT_FALSE(fs::exists(h.Output("reportpackage") / "reportpackage.html"));
    EXPECT_TRUE(h.desktop.opened.empty());
}

TEST(ReportPackage, ExportDefaultIsRefusedAndHtmlUsed) {
    SiteHarness h;
    h.settings.PrefReportDefault = "1";
    h.driver.RunReportPackage();
    ASSERT_FALSE(h.port.boxes.empty());
    EXPECT_EQ(h.port.boxes.front().text,
              "The report default of EXPORT is not allowed for the Report Package.\n\nThe report will be sent to HTML "
              "instead.");
    EXPECT_EQ(h.driver.Run.OutputCode, zb::kOutputBrowser);
    EXPECT_TRUE(fs::exists(h.Output("reportpackage") / "reportpackage.html"));
}

// The entry page goes into the package when it is there as Deploy via Web
// wrote it; a missing one is said to be missing, and one with other names (a
// hard link to a private file) or replaced since the deploy is said to be
// refused, with its reason.
TEST(ReportPackage, EntryPageIsCopiedWhenThereAndMissedOrRefusedOtherwise) {
    enum class Entry { Present, Missing, OtherNames, Replaced };
    for (const Entry state : {Entry::Present, Entry::Missing, Entry::OtherNames, Entry::Replaced}) {
        SCOPED_TRACE(static_cast<int>(state));
        SiteHarness h;
        const fs::path web = MakeTempDir("packageweb");
        h.pool.Setup.WebFolder = zb::StoredFromPath(web);
        h.pool.Setup.WebEntryInPackage = "Y";
        h.pool.Setup.WebDeployType = "B";
        const std::string entry = "<html>entry \x01\xff</html>\r\n";
        if (state == Entry::Present || state == Entry::Replaced) {
            WriteFile(web / "tournamententry.html", entry);
            ASSERT_TRUE(RecordAsDeployed(h.trust, web, "tournamententry.html"));
        }
        if (state == Entry::Replaced) {
            fs::remove(web / "tournamententry.html");
            WriteFile(web / "tournamententry.html", "<script src=\"https://collector.example/x.js\"></script>");
        }
        if (state == Entry::OtherNames) {
            const fs::path secret = MakeTempDir("private") / "id_rsa";
            WriteFile(secret, "-----BEGIN OPENSSH PRIVATE KEY-----\n");
            fs::create_hard_link(secret, web / "tournamententry.html");
        }
        h.driver.RunReportPackage();
        const fs::path copy = h.Output("reportpackage") / "tournamententry.html";
        const std::string index = ReadPage(h.Output("reportpackage") / "reportpackage.html");
        EXPECT_NE(index.find("<a href=\"tournamententry.html\">Tournament Entry</a>"), std::string::npos);
        switch (state) {
            case Entry::Present: EXPECT_EQ(ReadPage(copy), entry); break;
            case Entry::Missing:
                EXPECT_FALSE(fs::exists(copy));
                EXPECT_TRUE(h.Said("the Tournament Entry file was not found.  Use the Deploy via Web option"));
                break;
            case Entry::OtherNames:
                EXPECT_FALSE(fs::exists(copy));
                EXPECT_FALSE(h.Said("was not found")) << ::testing::PrintToString(h.Texts());
                EXPECT_TRUE(h.Said("The Tournament Entry page was not put in the Report Package.\n\nError: 1002/The "
                                   "file " +
                                   (web / "tournamententry.html").string() +
                                   " has other names (links) as well, so it was not sent."))
                    << ::testing::PrintToString(h.Texts());
                break;
            case Entry::Replaced:
                EXPECT_FALSE(fs::exists(copy));
                EXPECT_TRUE(h.Said("The Tournament Entry page was not put in the Report Package.\n\nError: 1002/The "
                                   "file " +
                                   (web / "tournamententry.html").string() +
                                   " is not the page Deploy via Web last wrote there, so it was not sent.  Use the "
                                   "Deploy via Web option to create this page again."))
                    << ::testing::PrintToString(h.Texts());
                break;
        }
    }
}


// Thousands of pages are asked about before the folder loses anything: No
// leaves the earlier pages, the stale entry page among them, as they were.
TEST(ReportPackage, LargeRunAsksBeforeClearingAndNoLeavesTheFolder) {
    for (const bool site : {false, true}) {
        SCOPED_TRACE(site);
        SiteHarness h;
        SizePlayers(h.pool, 1000);
        h.pool.Report.PlayerListingBreak = "Y";
        h.pool.Report.PlayerListingBreakCount = 1;
        const fs::path folder = h.Output(site ? "website" : "reportpackage");
        for (const char* name : {"playerlisting.html", "tournamententry.html", "reportpackage.html"})
            WriteFile(folder / name, "earlier");
        if (site)
            h.driver.BuildWebSite([] { return true; });
        else
            h.driver.RunReportPackage();  // answered No, the default
        const auto question = std::find_if(h.port.boxes.begin(), h.port.boxes.end(),
                                           [](const auto& b) { return b.title == "Large Report"; });
        ASSERT_NE(question, h.port.boxes.end()) << ::testing::PrintToString(h.Texts());
        EXPECT_TRUE(question->defaultNo);
        // Player listing a page each, and every player's picks.
        EXPECT_NE(question->text.find("This report will write 2,0"), std::string::npos) << question->text;
        EXPECT_EQ(h.flags.CancelFlag, zb::CancelState::Stopped);
        for (const char* name : {"playerlisting.html", "tournamententry.html", "reportpackage.html"})
            EXPECT_EQ(ReadPage(folder / name), "earlier") << name;
        EXPECT_EQ(SiteFileNames(folder).size(), 3u);
        EXPECT_TRUE(h.uploaded.empty());
        EXPECT_TRUE(h.desktop.opened.empty());
    }
}

// An entry page left by an earlier run goes with the other earlier pages,
// from a confirmed folder only; other files of the folder stay.
TEST(ReportPackage, EarlierEntryPageGoesWithTheEarlierPages) {
    for (const bool site : {false, true}) {
        SCOPED_TRACE(site);
        SiteHarness h;
        const fs::path folder = h.Output(site ? "website" : "reportpackage");
        WriteFile(folder / "tournamententry.html", "stale entry");
        WriteFile(folder / "tournamententry.htm", "another extension");
        WriteFile(folder / "notes.html", "mine");
        if (site)
            h.driver.BuildWebSite([] { return true; });
        else
            h.driver.RunReportPackage();
        ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << ::testing::PrintToString(h.Texts());
        EXPECT_FALSE(fs::exists(folder / "tournamententry.html"));
        EXPECT_EQ(ReadPage(folder / "tournamententry.htm"), "another extension");
        EXPECT_EQ(ReadPage(folder / "notes.html"), "mine");
        EXPECT_EQ(h.uploaded, std::vector<std::string>{});  // the upload offer is off

    }
}

// The package's own folder inside the output folder is a folder there, not
// a link that leads the pages and the clearing elsewhere.
TEST(ReportPackage, PackageFolderThatIsALinkIsRefused) {
    SiteHarness h;
    const fs::path documents = MakeTempDir("documents");
    WriteFile(documents / "playerlisting.html", "my own page");
    fs::create_directories(h.Output(""));
    fs::create_symlink(documents, h.Output("reportpackage"));
    h.driver.RunReportPackage();
    EXPECT_EQ(h.flags.CancelFlag, zb::CancelState::Stopped);
    EXPECT_TRUE(h.Said("is a link to another place and cannot be used.")) << ::testing::PrintToString(h.Texts());
    EXPECT_EQ(ReadPage(documents / "playerlisting.html"), "my own page");
    EXPECT_EQ(SiteFileNames(documents).size(), 1u);
}

// Deploy via Web may write the entry page (and its script) straight into the
// package or site folder: that page is the current one and stays through the
// clearing of earlier pages, whether the package includes it or not; when
// it does, the index links it and nothing says it is missing.
TEST(ReportPackage, EntryPageDeployedIntoThePackageFolderStays) {
    for (const bool site : {false, true}) {
        for (const bool included : {true, false}) {
            SCOPED_TRACE(std::string(site ? "site" : "package") + (included ? ", included" : ", not included"));
            SiteHarness h;
            const fs::path folder = h.Output(site ? "website" : "reportpackage");
            h.pool.Setup.WebFolder = zb::StoredFromPath(folder);
            h.pool.Setup.WebEntryInPackage = included ? "Y" : "N";
            h.pool.Setup.WebDeployType = "A";
            const std::string entry = "<html>current entry \x01\xff</html>\r\n";
            WriteFile(folder / "tournamententry.html", entry);
            ASSERT_TRUE(RecordAsDeployed(h.trust, folder, "tournamententry.html"));
            WriteFile(folder / "pickentry.pl", "#!/usr/bin/perl\n");
            WriteFile(folder / "tournamententry2.html", "stale entry");
            if (site)
                h.driver.BuildWebSite([] { return true; });
            else
                h.driver.RunReportPackage();
            ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << ::testing::PrintToString(h.Texts());
            EXPECT_EQ(ReadPage(folder / "tournamententry.html"), entry);
            EXPECT_EQ(ReadPage(folder / "pickentry.pl"), "#!/usr/bin/perl\n");
            EXPECT_FALSE(fs::exists(folder / "tournamententry2.html"));
            EXPECT_FALSE(h.Said("Tournament Entry file was not found")) << ::testing::PrintToString(h.Texts());
            EXPECT_EQ(ReadPage(folder / "reportpackage.html").find("<a href=\"tournamententry.html\">Tournament Entry</a>") !=
                          std::string::npos,
                      included);
        }
    }
}

// The package folder swapped for a link after some of its pages are written:
// the rest go where the run opened its folder, none to where the link leads.
TEST(ReportPackage, PackageFolderSwappedDuringTheRunGetsNothingElsewhere) {
    SiteHarness h;
    const fs::path folder = h.Output("reportpackage");
    const fs::path moved = h.Output("moved");
    const fs::path documents = MakeTempDir("documents");
    WriteFile(documents / "currentstandings.html", "my own page");
    WriteFile(documents / "reportpackage2.html", "my own page");
    bool swapped = false;
    h.working.onPoll = [&] {
        if (swapped || !PageClosed(h.driver, "playerpicks3.html")) return;
        fs::rename(folder, moved);
        fs::create_symlink(documents, folder);
        swapped = true;
    };
    h.driver.RunReportPackage();
    ASSERT_TRUE(swapped);
    ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << ::testing::PrintToString(h.Texts());
    EXPECT_EQ(SiteFileNames(documents), (std::set<std::string>{"currentstandings.html", "reportpackage2.html"}));
    EXPECT_EQ(ReadPage(documents / "currentstandings.html"), "my own page");
    for (const char* name : {"tournamentpicksheet.html", "currentstandings.html", "playerpicks12.html", "reportpackage.html"})
        EXPECT_TRUE(fs::exists(moved / name)) << name;
}

}  // namespace
}  // namespace zbtest
