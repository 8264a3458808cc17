// The text style pages of the report options: General (title, sub-title,
// horizontal line, bracket styles), Header 1, Header 2, Body and Footer.
// Their controls are mirrored here as plain values: every coloured element
// keeps its list index and working custom colour, every font element its
// working font, so loading, the check, Defaults and saving need no widget.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "model/Records.h"
#include "model/Template.h"
#include "reports/options/ReportsTab.h"

namespace zb {

enum class StyleTab { General, Header1, Header2, Body, Footer };

// The coloured elements of these pages.
enum StyleColorId {
    kTitleColor, kSubTitleColor, kLineColor,
    kAsOfTitleColor, kPlayerHeadingColor, kPlayerDataColor,
    kTieBreakColor, kScoringColor, kCommentsColor,
    kHeadingForeColor, kHeadingBackColor, kDataOddForeColor, kDataOddBackColor, kDataEvenForeColor, kDataEvenBackColor,
    kFooterColor,
    kStyleColors
};

// The font elements of these pages.
enum StyleFontId {
    kTitleFont, kSubTitleFont,
    kAsOfTitleFont, kPlayerHeadingFont, kPlayerDataFont,
    kTieBreakFont, kScoringFont, kCommentsFont,
    kHeadingFont, kDataFont,
    kFooterFont,
    kStyleFonts
};

struct StyleScreen {
    std::array<WorkingColor, kStyleColors> Colors{};
    std::array<WorkingFont, kStyleFonts> Fonts{};
    // General
    bool LineOn = false;
    std::string LineSize;   // as typed
    int PaperBracket = 1;   // 0 "Single Sided", 1 "Dual Sided"
    int WebBracket = 1;
    bool IncludeRegions = false;
    // Body: 0 "Left Justify", 1 "Right Justify", 2 "Center"
    int HeadingAlign = 0;
    // Footer: 'D', 'N' or 'C'
    char FooterStyle = 'D';
    std::string CustomFooter;
};

// The page each element lives on.
StyleTab TabOfColor(int color);
StyleTab TabOfFont(int font);

// Record to the page's part of the screen.
void LoadStyleTab(StyleTab tab, const ReportRecord& record, StyleScreen& screen);
// The page's part of the screen to the record; true when a colour index, a
// bracket style or the heading alignment differed from the stored one.
bool SaveStyleTab(StyleTab tab, const StyleScreen& screen, ReportRecord& record);
// The Defaults button on that page; bracket styles and regions come from the template.
void SetStyleTabDefaults(StyleTab tab, StyleScreen& screen, const TemplateRecord& templ);
// The page's check: the message of a refused value (only General checks anything).
std::optional<std::string> ValidateStyleTab(StyleTab tab, const StyleScreen& screen);

// The preview samples. A text colour shows the custom colour for "Custom"
// and the table value otherwise ("Default" is black).
std::int32_t PreviewTextColor(const WorkingColor& color);
// The page background of the web samples: "Default" shows white.
std::int32_t PreviewPageBackground(const WorkingColor& background);
// A back colour: "Default" follows the page background on a web sample and
// stays white on a paper sample.
std::int32_t PreviewBackColor(const WorkingColor& color, bool web, std::int32_t pageBackground);

// The family a sample is drawn in: the usual office families by the metric-
// compatible Liberation family the setup installs; others as named.
std::string PreviewFontFamily(std::string_view name);
// What draws where a named family is not installed.
inline constexpr const char* kPreviewFallbackFamily = "Liberation Sans";

inline constexpr const char* kBracketStyleEntries[2] = {"Single Sided", "Dual Sided"};
inline constexpr const char* kHeadingAlignEntries[3] = {"Left Justify", "Right Justify", "Center"};

}  // namespace zb
