// The embedded style sheet of every HTML report page, built from the text
// styles and colours of the report record, and the odd/even row classes the
// writers share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/Records.h"
#include "shell/HtmlText.h"
#include "model/ReportCodes.h"

namespace zb {

// Points to a CSS pixel size: p x 1.25 rounded half to even, at least 9, plus 1.
std::string GetCssFontSize(int points);
std::string GetFontWeight(std::string_view flag);
std::string GetFontStyle(std::string_view flag);
// 0 "Left", 1 "Right", 2 "Center", else "".
std::string GetCssAlignment(int code);

// Each rule built from the program's literals and values escaped for a
// style sheet.
struct StyleRules {
    Html TitleStyleRule, SubTitleStyleRule, AsOfTitleStyleRule, HeadingStyleRule, FooterStyleRule,
        InstructionsStyleRule, TieBreakStyleRule, ScoringStyleRule, CommentsStyleRule, PlayerHeadingStyleRule,
        PlayerDataStyleRule, LinksStyleRule, OddRowStyleRule, EvenRowStyleRule, ButtonStyleRule,
        OddWrongPickStyleRule, OddCorrectPickStyleRule, OddNotPlayedStyleRule, EvenWrongPickStyleRule,
        EvenCorrectPickStyleRule, EvenNotPlayedStyleRule;
};

// Every rule text for a page of the report `code`.
StyleRules WriteStyleSheet(const ReportRecord& report, ReportCode code);

// The rules a page of `code` carries, in the order the head prints them
// (the entry page's own rules come first and are not among these).
std::vector<Html> PageStyleRules(const StyleRules& rules, ReportCode code);

// Odd and even rows of one page: the head starts them, every writer classes
// each data row and flips OddRow after it.
struct HtmlRowState {
    bool OddRow = true;
    std::string RowClass;
    int HtmlRowCount = 0;

    // Counts the row and sets RowClass.
    void GetRowClass();
    // " width=\"W%\"" on the first counted row of a page only.
    Html GetFirstRowWidth(std::string_view width) const;
};

}  // namespace zb
