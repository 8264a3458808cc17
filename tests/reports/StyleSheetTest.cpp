/*
 * Pins the exact text of the report style sheets, from single CSS values up to the order of rules
 * on a page. A report record and a report code go through WriteStyleSheet to give a set of rules,
 * and PageStyleRules picks and orders the ones that page carries. Both steps depend on the code,
 * so the tests run them under several codes. The last test covers the state that alternates table
 * row classes.
 */
#include <gtest/gtest.h>

#include "ReportsFixture.h"
#include "model/ColorTable.h"
#include "reports/framework/StyleSheet.h"

using namespace zb;

TEST(StyleSheet, FontSizesColoursAndFamilies) {
    // The tested sizes from -3 to 7 share the 10px floor. 18 gives 23px, where a plain 4/3 scaling
    // would round to 24px, so that formula cannot replace the mapping.
    const std::pair<int, const char*> sizes[] = {{0, "10px"}, {-3, "10px"}, {7, "10px"}, {8, "11px"},
                                                 {10, "13px"}, {12, "16px"}, {18, "23px"}, {2, "10px"}};
    for (const auto& [points, px] : sizes) EXPECT_EQ(GetCssFontSize(points), px) << points;

    EXPECT_EQ(HtmlColor(kColorCustom, 255), "#FF0000");
    EXPECT_EQ(HtmlColor(kColorCustom, 0), "#000000");
    EXPECT_EQ(HtmlColor(kColorCustom, 0x0A0B0C), "#0C0B0A");  // red in the lowest byte
    EXPECT_EQ(QuoteFontName("Times New Roman"), "'Times New Roman'");
    EXPECT_EQ(QuoteFontName("Arial"), "Arial");
    EXPECT_EQ(GetCssAlignment(2), "Center");
    EXPECT_EQ(GetCssAlignment(7), "");
}

TEST(StyleSheet, RuleTextsFollowTheReportRecord) {
    Pool pool = zbtest::ReportPool();
    ReportRecord& r = pool.Report;
    r.TitleFontName = "Times New Roman";
    r.TitleSize = 18;
    r.TitleBold = "Y";
    r.TitleItalic = "N";
    r.TitleColor = kColorDefault;
    // No alignment matches 9, so the heading rule keeps the property with an empty value, as the
    // title's COLOR does for kColorDefault.
    r.HeadingAlign = 9;
    r.HeadingForeColor = 12;  // Red
    r.HeadingBackColor = kColorCustom;
    r.HeadingBackCustomColor = 0x00FF00;  // green
    r.DataOddForeColor = 2;   // Blue
    r.DataEvenForeColor = 5;  // Green
    r.DataEvenBackColor = 15; // White
    r.WrongPickColor = 12;

    r.WrongPickStrikeOut = "N";
    StyleRules s = WriteStyleSheet(r, zb::ReportCode::Standings);
    EXPECT_EQ(s.TitleStyleRule, ".title {FONT-SIZE: 23px;COLOR: ;FONT-FAMILY: 'Times New Roman';FONT-WEIGHT: bold;"
                                "FONT-STYLE: normal;TEXT-ALIGN: center;}");
    // "COLOR:" also ends "BACKGROUND-COLOR:", so this search proves the text colour only because
    // the background holds a different value. Keep the two distinct when changing the record.
    EXPECT_NE(s.HeadingStyleRule.Markup().find("COLOR: #FF0000;"), std::string::npos);
    EXPECT_NE(s.HeadingStyleRule.Markup().find(";TEXT-ALIGN: ;BACKGROUND-COLOR: #00FF00;}"), std::string::npos);
    // Without strike-out the rule ends in a semicolon; with it, the text ends in "line-through}"
    // with none.
    EXPECT_TRUE(s.OddWrongPickStyleRule.Markup().ends_with(";}"));
    EXPECT_NE(s.EvenRowStyleRule.Markup().find("COLOR: #008000;"), std::string::npos);
    EXPECT_TRUE(s.ButtonStyleRule.Empty());

    r.WrongPickStrikeOut = "Y";
    s = WriteStyleSheet(r, zb::ReportCode::PlayerPicks);
    EXPECT_NE(s.EvenWrongPickStyleRule.Markup().find(";BACKGROUND-COLOR: #FFFFFF;TEXT-DECORATION: line-through}"),
              std::string::npos);
    // Bracket reports write their even rows in the odd rows' text colour.
    EXPECT_NE(s.EvenRowStyleRule.Markup().find("COLOR: #0000FF;"), std::string::npos);
    EXPECT_EQ(s.ButtonStyleRule, ".btn {COLOR: #FF0000;BACKGROUND-COLOR: #00FF00;}");
}

TEST(StyleSheet, EachPageCarriesItsRulesInOrder) {
    const ReportRecord r = zbtest::ReportPool().Report;
    const StyleRules s = WriteStyleSheet(r, zb::ReportCode::PlayerPicks);
    // Cuts each rule at its first space, so ".title {FONT-SIZE..." becomes ".title ". Comparing
    // the joined string catches a missing, extra or reordered rule.
    auto selectors = [&](zb::ReportCode code) {
        std::string out;
        for (const Html& rule : PageStyleRules(WriteStyleSheet(r, code), code))
            out += rule.Markup().substr(0, rule.Markup().find(' ')) + " ";
        return out;
    };
    EXPECT_EQ(selectors(zb::ReportCode::TournamentRules), ".title .subtitle .asoftitle TH .oddrow .evenrow .footer .links ");
    EXPECT_EQ(selectors(zb::ReportCode::TournamentEntry), ".title .subtitle .asoftitle TH .oddrow .evenrow .footer .links .instructions "
                               ".tiebreak .scoring .comments .playerheading .playerdata .btn ");
    EXPECT_EQ(selectors(zb::ReportCode::PlayerPicks), ".title .subtitle .asoftitle TH .oddrow .evenrow .footer .links .instructions "
                               ".tiebreak .scoring .comments .playerheading .playerdata .oddcorrectpick "
                               ".oddwrongpick .oddnotplayed .evencorrectpick .evenwrongpick .evennotplayed ");
}

TEST(StyleSheet, RowClassesAlternateAndWidthsGoOnTheFirstRowOnly) {
    HtmlRowState rows;
    rows.GetRowClass();
    EXPECT_EQ(rows.RowClass, "oddrow");
    EXPECT_EQ(rows.GetFirstRowWidth(" 26 "), " width=\"26%\"");
    // The caller flips OddRow itself; RowClass is a stored string, so GetRowClass has to run again
    // before it is read.
    rows.OddRow = !rows.OddRow;
    rows.GetRowClass();
    EXPECT_EQ(rows.RowClass, "evenrow");
    EXPECT_EQ(rows.GetFirstRowWidth("26"), "");
}
