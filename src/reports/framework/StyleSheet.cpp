/*
 * Turns the fonts, sizes, alignment and colours kept in a report record into the CSS rules of a
 * report page. WriteStyleSheet builds the rule texts and PageStyleRules then picks the ones that a
 * page of the given report carries. Both take a report code and need the same one, because the
 * button rule is filled for bracket reports alone. Separately from the rules, HtmlRowState follows
 * the row count and the row class while a writer puts out data rows.
 */
#include "reports/framework/StyleSheet.h"

#include <cmath>

#include "model/ColorTable.h"
#include "model/ReportCodes.h"

namespace zb {

std::string GetCssFontSize(int points) {
    // 10 points give 12.5, which goes to the even 12 and ends as 13px; 14 points give 17.5, which
    // goes to 18 and ends as 19px.
    long px = std::lrint(static_cast<double>(points) * 1.25);  // default rounding mode: halves to even
    // The floor comes before the added 1, so the smallest result is 10px: 4 points give 5, are
    // lifted to 9 and end as 10px. A zero or negative size ends there too.
    if (px <= 9) px = 9;
    return std::to_string(px + 1) + "px";
}

// The flag must be exactly "Y"; a blank or a lower-case "y" counts as off, here and in
// GetFontStyle.
std::string GetFontWeight(std::string_view flag) { return flag == "Y" ? "bold" : "normal"; }
std::string GetFontStyle(std::string_view flag) { return flag == "Y" ? "italic" : "normal"; }

std::string GetCssAlignment(int code) {
    switch (code) {
        case 0: return "Left";
        case 1: return "Right";
        case 2: return "Center";
        default: return "";
    }
}

namespace {

// Trimmed so that padding around the colour text does not get into the rule.
std::string Colour(std::int16_t index, std::int32_t custom) { return std::string(Trim(HtmlColor(index, custom))); }

// The texts are references into the report record, so a Font must not outlive the record it was
// made from; the size is a copy.
struct Font {
    const Text<50>& name;
    const Text<1>& bold;
    const Text<1>& italic;
    std::int16_t size;
};

// Every value goes through the style sheet's escaping: the pool's text can
// end neither the rule nor the style block.
Html Rule(const Html& opening, const Font& f, const std::string& colour, const Html& ending) {
    // The opening must end in "FONT-SIZE: ", because the size is appended to it directly, and the
    // ending must start with its own semicolon and close the brace. A 10 point title starts as
    // ".title {FONT-SIZE: 13px;COLOR: ".
    return opening + CssValue(GetCssFontSize(f.size)) + ";COLOR: " + CssValue(colour) +
           ";FONT-FAMILY: " + CssFontFamily(f.name.View()) + ";FONT-WEIGHT: " + CssValue(GetFontWeight(f.bold.View())) +
           ";FONT-STYLE: " + CssValue(GetFontStyle(f.italic.View())) + ending;
}

}  // namespace

StyleRules WriteStyleSheet(const ReportRecord& r, ReportCode code) {
    const Font title{r.TitleFontName, r.TitleBold, r.TitleItalic, r.TitleSize};
    const Font subtitle{r.SubTitleFontName, r.SubTitleBold, r.SubTitleItalic, r.SubTitleSize};
    const Font asof{r.AsOfTitleFontName, r.AsOfTitleBold, r.AsOfTitleItalic, r.AsOfTitleSize};
    const Font heading{r.HeadingFontName, r.HeadingBold, r.HeadingItalic, r.HeadingSize};
    // The data font serves eight rules: the odd and even rows and the six pick rules, so a pick
    // cell differs from its row in colour and strike-out but not in lettering.
    const Font data{r.DataFontName, r.DataBold, r.DataItalic, r.DataSize};
    const Font footer{r.FooterFontName, r.FooterBold, r.FooterItalic, r.FooterSize};
    const Font instructions{r.InstructionsFontName, r.InstructionsBold, r.InstructionsItalic, r.InstructionsSize};
    const Font tiebreak{r.TieBreakFontName, r.TieBreakBold, r.TieBreakItalic, r.TieBreakSize};
    const Font scoring{r.ScoringFontName, r.ScoringBold, r.ScoringItalic, r.ScoringSize};
    const Font comments{r.CommentsFontName, r.CommentsBold, r.CommentsItalic, r.CommentsSize};
    const Font playerHeading{r.PlayerHeadingFontName, r.PlayerHeadingBold, r.PlayerHeadingItalic,
                             r.PlayerHeadingSize};
    const Font playerData{r.PlayerDataFontName, r.PlayerDataBold, r.PlayerDataItalic, r.PlayerDataSize};
    const Font links{r.HyperlinkFontName, r.HyperlinkBold, r.HyperlinkItalic, r.HyperlinkSize};

    // Heading, row and pick colours are resolved once up front because several rules share them:
    // the heading pair also colours the button, and the row backgrounds also lie behind the picks.
    const std::string headFore = Colour(r.HeadingForeColor, r.HeadingForeCustomColor);
    const std::string headBack = Colour(r.HeadingBackColor, r.HeadingBackCustomColor);
    const std::string oddFore = Colour(r.DataOddForeColor, r.DataOddForeCustomColor);
    const std::string oddBack = Colour(r.DataOddBackColor, r.DataOddBackCustomColor);
    // On bracket reports the even rows take the odd rows' text colour, so the record's even text
    // colour has no effect there; the even background still applies.
    const std::string evenFore = IsBracketReport(code) ? oddFore : Colour(r.DataEvenForeColor, r.DataEvenForeCustomColor);
    const std::string evenBack = Colour(r.DataEvenBackColor, r.DataEvenBackCustomColor);
    const std::string wrong = Colour(r.WrongPickColor, r.WrongPickCustomColor);
    const std::string correct = Colour(r.CorrectPickColor, r.CorrectPickCustomColor);
    const std::string notPlayed = Colour(r.NotPlayedColor, r.NotPlayedCustomColor);
    // When the flag is not "Y" this stays empty, and the wrong pick rule simply closes after its
    // background.
    const Html strike = r.WrongPickStrikeOut.Is('Y') ? Html("TEXT-DECORATION: line-through") : Html();

    StyleRules s;
    s.TitleStyleRule = Rule(".title {FONT-SIZE: ", title, Colour(r.TitleColor, r.TitleCustomColor),
                            ";TEXT-ALIGN: center;}");
    s.SubTitleStyleRule = Rule(".subtitle {FONT-SIZE: ", subtitle, Colour(r.SubTitleColor, r.SubTitleCustomColor),
                               ";TEXT-ALIGN: center;}");
    s.AsOfTitleStyleRule = Rule(".asoftitle {FONT-SIZE: ", asof, Colour(r.AsOfTitleColor, r.AsOfTitleCustomColor), ";}");
    // This rule addresses the TH element itself, so heading cells need no class. Its alignment
    // comes from the record, while the other rules that set one have it fixed.
    s.HeadingStyleRule = Rule("TH {FONT-SIZE: ", heading, headFore,
                              ";TEXT-ALIGN: " + CssValue(GetCssAlignment(r.HeadingAlign)) + ";BACKGROUND-COLOR: " + CssValue(headBack) + ";}");
    s.FooterStyleRule = Rule(".footer {FONT-SIZE: ", footer, Colour(r.FooterColor, r.FooterCustomColor),
                             ";TEXT-ALIGN: left;}");
    s.InstructionsStyleRule = Rule(".instructions {FONT-SIZE: ", instructions,
                                   Colour(r.InstructionsColor, r.InstructionsCustomColor), ";TEXT-ALIGN: left;}");
    s.TieBreakStyleRule = Rule(".tiebreak {FONT-SIZE: ", tiebreak, Colour(r.TieBreakColor, r.TieBreakCustomColor),
                               ";TEXT-ALIGN: left;}");
    s.ScoringStyleRule = Rule(".scoring {FONT-SIZE: ", scoring, Colour(r.ScoringColor, r.ScoringCustomColor),
                              ";TEXT-ALIGN: left;}");
    s.CommentsStyleRule = Rule(".comments {FONT-SIZE: ", comments, Colour(r.CommentsColor, r.CommentsCustomColor),
                               ";TEXT-ALIGN: left;BORDER-STYLE: solid;BORDER-WIDTH: 1;BORDER-COLOR: #000000;}");
    s.PlayerHeadingStyleRule = Rule(".playerheading {FONT-SIZE: ", playerHeading,
                                    Colour(r.PlayerHeadingColor, r.PlayerHeadingCustomColor), ";TEXT-ALIGN: right;}");
    s.PlayerDataStyleRule = Rule(".playerdata {FONT-SIZE: ", playerData,
                                 Colour(r.PlayerDataColor, r.PlayerDataCustomColor), ";TEXT-ALIGN: left;}");
    s.LinksStyleRule = Rule(".links {FONT-SIZE: ", links, Colour(r.HyperlinkColor, r.HyperlinkCustomColor), ";}");
    s.OddRowStyleRule = Rule(".oddrow {FONT-SIZE: ", data, oddFore, ";BACKGROUND-COLOR: " + CssValue(oddBack) + ";}");
    s.EvenRowStyleRule = Rule(".evenrow {FONT-SIZE: ", data, evenFore, ";BACKGROUND-COLOR: " + CssValue(evenBack) + ";}");
    // The pick's outcome sets the text colour and the row sets the background, so the striping
    // runs on behind the picks. The first pass writes .oddwrongpick and its fellows, the second
    // the .even ones.
    for (const bool odd : {true, false}) {
        const Html prefix = odd ? Html(".odd") : Html(".even");
        // Ends with a semicolon so that the strike-out declaration can follow it directly.
        const Html back = ";BACKGROUND-COLOR: " + CssValue(odd ? oddBack : evenBack) + ";";
        (odd ? s.OddWrongPickStyleRule : s.EvenWrongPickStyleRule) =
            Rule(prefix + "wrongpick {FONT-SIZE: ", data, wrong, back + strike + "}");
        (odd ? s.OddCorrectPickStyleRule : s.EvenCorrectPickStyleRule) =
            Rule(prefix + "correctpick {FONT-SIZE: ", data, correct, back + "}");
        (odd ? s.OddNotPlayedStyleRule : s.EvenNotPlayedStyleRule) =
            Rule(prefix + "notplayed {FONT-SIZE: ", data, notPlayed, back + "}");
    }
    // For other reports the button rule stays an empty Html, so it must not be printed there.
    if (IsBracketReport(code))
        s.ButtonStyleRule = ".btn {COLOR: " + CssValue(headFore) + ";BACKGROUND-COLOR: " + CssValue(headBack) + ";}";
    return s;
}

std::vector<Html> PageStyleRules(const StyleRules& s, ReportCode code) {
    // These eight go on a page of whatever report; the blocks below append to them.
    std::vector<Html> out{s.TitleStyleRule,  s.SubTitleStyleRule, s.AsOfTitleStyleRule, s.HeadingStyleRule,
                                 s.OddRowStyleRule, s.EvenRowStyleRule,  s.FooterStyleRule,    s.LinksStyleRule};
    if (IsBracketReport(code)) {
        for (const Html* r : {&s.InstructionsStyleRule, &s.TieBreakStyleRule, &s.ScoringStyleRule,
                                     &s.CommentsStyleRule, &s.PlayerHeadingStyleRule, &s.PlayerDataStyleRule})
            out.push_back(*r);
        // Tested inside the bracket branch, where WriteStyleSheet has filled the button rule.
        if (code == ReportCode::TournamentEntry) out.push_back(s.ButtonStyleRule);
    }
    // Tested apart from the bracket branch, so the pick rules follow whatever that branch has
    // added.
    if (code == ReportCode::PlayerPicks) {
        for (const Html* r : {&s.OddCorrectPickStyleRule, &s.OddWrongPickStyleRule, &s.OddNotPlayedStyleRule,
                                     &s.EvenCorrectPickStyleRule, &s.EvenWrongPickStyleRule, &s.EvenNotPlayedStyleRule})
            out.push_back(*r);
    }
    return out;
}

// Call it before GetFirstRowWidth for the same row, since the count reaches 1 here. OddRow is read
// but not flipped; a writer that forgets to flip it gives the next row the same class.
void HtmlRowState::GetRowClass() {
    ++HtmlRowCount;
    RowClass = OddRow ? "oddrow" : "evenrow";
}

Html HtmlRowState::GetFirstRowWidth(std::string_view width) const {
    // Empty before the first row is counted and again from the second on. A width of " 25 " on the
    // first row gives width="25%".
    if (HtmlRowCount != 1) return {};
    return " width=\"" + HtmlEscaped(Trim(width)) + "%\"";
}

}  // namespace zb
