/*
 * Checks that the facts kept about reports agree whichever way they are looked up: by two-letter
 * text, by report number, by position in the report package, or by code and standings kind. The
 * loops go out through one lookup and come back through another, so a row filed under the wrong
 * key shows up as a mismatch. Sets catch two rows that share a text, a page name or a title field.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "reports/framework/ReportRun.h"
#include "model/ReportCodes.h"

using namespace zb;

namespace {

// Written out by hand, so a code left out here is silently skipped by the loops over this list.
// Standings appears once although it has several kinds, and those loops look it up without naming
// a kind.
constexpr ReportCode kAllCodes[] = {
    ReportCode::PickSheet,          ReportCode::Standings,           ReportCode::PlayerListing,
    ReportCode::PlayerPicks,        ReportCode::TournamentResults,   ReportCode::ChampionsSummary,
    ReportCode::TournamentScenarios, ReportCode::TournamentHistory,  ReportCode::TournamentSummary,
    ReportCode::PlayerSummary,      ReportCode::PlayerScenarios,     ReportCode::TournamentRules,
    ReportCode::TournamentPrizes,   ReportCode::TournamentNews,      ReportCode::ReportPackage,
    ReportCode::TournamentEntry,    ReportCode::WebSite,
};

}  // namespace

// Every code writes two letters of its own that read back to the same code.
TEST(ReportCodeTable, EveryCodeReadsBackFromItsText) {
    std::set<std::string_view> texts;
    for (ReportCode code : kAllCodes) {
        const std::string_view text = ReportCodeText(code);
        EXPECT_EQ(text.size(), 2u);
        EXPECT_TRUE(texts.insert(text).second) << text;
        EXPECT_EQ(ParseReportCode(text), code) << text;
        EXPECT_EQ(ReportFacts(code).Id, code) << text;
    }
    // Wrong case, padding, one letter and three letters must all be refused as they stand.
    for (std::string_view bad : {"", "st", "XX", "ST ", " ST", "P", "PSX"}) EXPECT_FALSE(ParseReportCode(bad)) << bad;
}

// Every report number 0-16 has one row: its own title field, orientation
// and page name.
TEST(ReportCodeTable, EveryReportNumberHasItsOwnFacts) {
    ReportRecord r{};
    std::set<std::string_view> pages;
    // Holds addresses, not title texts: two report numbers that led to the same field of the
    // record would insert the same pointer twice.
    std::set<const void*> titles;
    for (int n = 0; n <= 16; ++n) {
        const auto info = FindReportNumber(n);
        ASSERT_TRUE(info) << n;
        EXPECT_EQ(info->ReportNumber, n);
        // The way back needs the standings kind as well, because one Standings code covers several
        // report numbers.
        EXPECT_EQ(ReportFacts(info->Id, info->StandingsMode).ReportNumber, n);
        EXPECT_TRUE(pages.insert(info->PageBaseName).second) << info->PageBaseName;
        Text<25>* title = ReportTitleField(r, n);
        ASSERT_NE(title, nullptr) << n;
        EXPECT_TRUE(titles.insert(title).second) << n;
        EXPECT_TRUE(ReportOrientation(r, *info, true).has_value()) << n;
    }
    EXPECT_FALSE(FindReportNumber(-1));
    EXPECT_FALSE(FindReportNumber(17));
    EXPECT_EQ(ReportTitleField(r, 17), nullptr);
}

// The package's member flags hold reports 0-15 in report-number order; the
// package itself, the entry page and the web site are no members.
TEST(ReportCodeTable, PackagePositionsFollowTheMemberFlags) {
    // Positions count from 1 and report numbers from 0, so position 3 must give report number 2.
    for (int position = 1; position <= kPackagePositionCount; ++position) {
        const auto info = FindPackagePosition(position);
        ASSERT_TRUE(info) << position;
        EXPECT_EQ(info->ReportNumber, position - 1);
        EXPECT_EQ(ReportFacts(info->Id, info->StandingsMode).PackagePosition, position);
    }
    EXPECT_EQ(FindPackagePosition(3)->StandingsMode, StandingsKind::Projected);
    EXPECT_EQ(FindPackagePosition(4)->StandingsMode, StandingsKind::Configurable);
    // Position 0 is what a report outside the package carries, so looking it up must find no row.
    EXPECT_FALSE(FindPackagePosition(0));
    EXPECT_FALSE(FindPackagePosition(17));
    for (ReportCode code : {ReportCode::ReportPackage, ReportCode::TournamentEntry, ReportCode::WebSite})
        EXPECT_EQ(ReportFacts(code).PackagePosition, 0) << ReportCodeText(code);

    // Collecting the exceptions and comparing whole sets fails both when a report loses the flag
    // and when one wrongly gains it.
    std::set<ReportCode> notRoundByRound;
    for (ReportCode code : kAllCodes)
        if (!ReportFacts(code).RoundByRound) notRoundByRound.insert(code);
    EXPECT_EQ(notRoundByRound, (std::set<ReportCode>{ReportCode::ChampionsSummary, ReportCode::TournamentScenarios,
                                                      ReportCode::PlayerScenarios}));
}

// The three usages differ, so reading the wrong field gives a wrong number instead of passing by
// chance.
TEST(ReportCodeTable, StandingsModeChoosesTheRow) {
    ReportRecord r{};
    r.CurrentStandingsPageUsage = 61;
    r.ProjectedStandingsPageUsage = 62;
    r.ConfigurableStandingsPageUsage = 63;
    r.ProjectedStandingsOrientation = "L";
    EXPECT_EQ(ReportPageUsage(r, ReportCode::Standings, StandingsKind::Projected), 62);
    EXPECT_EQ(ReportPageUsage(r, ReportCode::Standings, StandingsKind::Configurable), 63);
    // Nothing above sets a usage for these two reports, yet both answer 100.
    EXPECT_EQ(ReportPageUsage(r, ReportCode::PlayerPicks, StandingsKind::Current), 100);
    EXPECT_EQ(ReportPageUsage(r, ReportCode::PlayerSummary, StandingsKind::Current), 100);
    EXPECT_EQ(ReportOrientation(r, ReportFacts(ReportCode::Standings, StandingsKind::Projected), true),
              PaperOrientation::Landscape);
    // With no kind named, the "L" typed for the projected standings must not leak into this row.
    EXPECT_EQ(ReportOrientation(r, ReportFacts(ReportCode::Standings), true), PaperOrientation::Portrait);

    EXPECT_EQ(ReportPageBaseName(ReportCode::Standings, StandingsKind::Configurable), "configurablestandings");
    EXPECT_EQ(ReportPageBaseName(ReportCode::TournamentEntry, StandingsKind::Current), "");
    // A report may have no orientation or no title at all, so callers have to test the result
    // before using it.
    EXPECT_FALSE(ReportOrientation(r, ReportFacts(ReportCode::WebSite), true));
    EXPECT_FALSE(ReportTitle(r, ReportFacts(ReportCode::TournamentEntry)));
    EXPECT_TRUE(IsOneOf(ReportCode::TournamentEntry, {ReportCode::PickSheet, ReportCode::TournamentEntry}));
    EXPECT_FALSE(IsOneOf(ReportCode::WebSite, {ReportCode::PickSheet, ReportCode::TournamentEntry}));
    EXPECT_TRUE(IsBracketReport(ReportCode::TournamentEntry) && !IsBracketReport(ReportCode::WebSite) &&
                IsTabularReport(ReportCode::ReportPackage) && !IsTabularReport(ReportCode::PickSheet));
    EXPECT_TRUE(IsPagedReport(ReportCode::PlayerPicks) && !IsPagedReport(ReportCode::TournamentResults));
}
