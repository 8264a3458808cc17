#include <gtest/gtest.h>

#include <set>
#include <string>

#include "reports/framework/ReportCodes.h"

using namespace zb;

// Every report number 0-16 has one row: its own title field, orientation
// and page name, and the code's text reads back to the same row.
TEST(ReportCodeTable, EveryReportNumberHasItsOwnFacts) {
    ReportRecord r{};
    std::set<std::string_view> pages;
    std::set<const void*> titles;
    for (int n = 0; n <= 16; ++n) {
        const auto info = FindReportNumber(n);
        ASSERT_TRUE(info) << n;
        EXPECT_EQ(info->ReportNumber, n);
        EXPECT_EQ(ParseReportCode(info->Code), info->Id) << n;
        EXPECT_EQ(ReportCodeText(info->Id), info->Code) << n;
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

TEST(ReportCodeTable, StandingsModeChoosesTheRowAndUnknownCodesHaveNone) {
    ReportRecord r{};
    r.CurrentStandingsPageUsage = 61;
    r.ProjectedStandingsPageUsage = 62;
    r.ConfigurableStandingsPageUsage = 63;
    r.ProjectedStandingsOrientation = "L";
    EXPECT_EQ(ReportPageUsage(r, "ST", StandingsKind::Projected), 62);
    EXPECT_EQ(ReportPageUsage(r, "ST", StandingsKind::Configurable), 63);
    EXPECT_EQ(ReportPageUsage(r, "PP", StandingsKind::Current), 100);
    EXPECT_EQ(ReportPageUsage(r, "PX", StandingsKind::Current), 100);
    const auto projected = FindReportCode("ST", StandingsKind::Projected);
    ASSERT_TRUE(projected);
    EXPECT_EQ(ReportOrientation(r, *projected, true), PaperOrientation::Landscape);
    EXPECT_EQ(ReportOrientation(r, *FindReportCode("ST"), true), PaperOrientation::Portrait);

    EXPECT_EQ(ReportPageBaseName(" ST ", StandingsKind::Configurable), "configurablestandings");
    EXPECT_EQ(ReportPageBaseName("TE", StandingsKind::Current), "");
    for (std::string_view bad : {"", "st", "XX", "ST ", "P"}) {
        EXPECT_FALSE(ParseReportCode(bad)) << bad;
        EXPECT_FALSE(IsReport(bad, ReportCode::Standings)) << bad;
    }
    EXPECT_FALSE(ReportOrientation(r, *FindReportCode(ReportCode::WebSite), true));
    EXPECT_FALSE(ReportTitle(r, *FindReportCode(ReportCode::TournamentEntry)));
    EXPECT_TRUE(IsReport("TE", {ReportCode::PickSheet, ReportCode::TournamentEntry}));
    EXPECT_TRUE(IsBracketReport("TE") && !IsBracketReport("WS") && IsTabularReport("RP") && !IsTabularReport("PS"));
    EXPECT_TRUE(IsPagedReport("PP") && !IsPagedReport("TR"));
}
