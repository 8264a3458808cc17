/*
 * Moves the report style settings between a ReportRecord and the plain values of a StyleScreen,
 * one tab at a time. Two tables tie each colour and font to its record fields, its tab and its
 * default, so that loading, saving and resetting loop over rows; the settings outside the tables
 * are handled in a switch on the tab. A tab has to be loaded or given its defaults before it is
 * saved, because saving writes that tab's screen values over the record. ValidateStyleTab belongs
 * before saving, which reports no error for a bad line size. The preview functions at the end turn
 * screen values into colours and a font family, and change nothing.
 */
#include "reports/options/StyleTabs.h"

#include <cctype>
#include <cmath>

#include "model/ColorTable.h"
#include "model/Numeric.h"
#include "model/Messages.h"

namespace zb {

namespace {

using R = ReportRecord;

struct ColorFields {
    std::int16_t R::*index;
    std::int32_t R::*custom;
    StyleTab tab;
    // A colour list index, not a colour value; PrintColor turns it into one.
    int defaultIndex;
};

struct FontFields {
    Text<50> R::*name;
    Text<1> R::*bold;
    Text<1> R::*italic;
    std::int16_t R::*size;
    StyleTab tab;
    WorkingFont defaults;
};

using T = StyleTab;

// The position of a row is also its index in StyleScreen::Colors, so row 9 is HeadingForeColor,
// with default 15. Reordering rows changes what every such index means. Raising kStyleColors
// without adding a row still compiles, but leaves a row of null member pointers.
const std::array<ColorFields, kStyleColors> kColorFields = {{
    {&R::TitleColor, &R::TitleCustomColor, T::General, 9},
    {&R::SubTitleColor, &R::SubTitleCustomColor, T::General, 1},
    {&R::LineColor, &R::LineCustomColor, T::General, 1},
    {&R::AsOfTitleColor, &R::AsOfTitleCustomColor, T::Header1, 1},
    {&R::PlayerHeadingColor, &R::PlayerHeadingCustomColor, T::Header1, 1},
    {&R::PlayerDataColor, &R::PlayerDataCustomColor, T::Header1, 1},
    {&R::TieBreakColor, &R::TieBreakCustomColor, T::Header2, 1},
    {&R::ScoringColor, &R::ScoringCustomColor, T::Header2, 1},
    {&R::CommentsColor, &R::CommentsCustomColor, T::Header2, 1},
    {&R::HeadingForeColor, &R::HeadingForeCustomColor, T::Body, 15},
    {&R::HeadingBackColor, &R::HeadingBackCustomColor, T::Body, 9},
    {&R::DataOddForeColor, &R::DataOddForeCustomColor, T::Body, 1},
    {&R::DataOddBackColor, &R::DataOddBackCustomColor, T::Body, 13},
    {&R::DataEvenForeColor, &R::DataEvenForeCustomColor, T::Body, 1},
    {&R::DataEvenBackColor, &R::DataEvenBackCustomColor, T::Body, 15},
    {&R::FooterColor, &R::FooterCustomColor, T::Footer, 9},
}};

// Row order matters as in the colour table: row 4 is the player data font in StyleScreen::Fonts.
// The braces at the end of a row give name, bold, italic and size.
const std::array<FontFields, kStyleFonts> kFontFields = {{
    {&R::TitleFontName, &R::TitleBold, &R::TitleItalic, &R::TitleSize, T::General, {"Arial", true, true, 18}},
    {&R::SubTitleFontName, &R::SubTitleBold, &R::SubTitleItalic, &R::SubTitleSize, T::General,
     {"Arial", true, false, 12}},
    {&R::AsOfTitleFontName, &R::AsOfTitleBold, &R::AsOfTitleItalic, &R::AsOfTitleSize, T::Header1,
     {"Arial", false, true, 10}},
    {&R::PlayerHeadingFontName, &R::PlayerHeadingBold, &R::PlayerHeadingItalic, &R::PlayerHeadingSize, T::Header1,
     {"Arial", false, false, 10}},
    // A new pool starts the player data at 10 points; the Defaults button gives 8.
    {&R::PlayerDataFontName, &R::PlayerDataBold, &R::PlayerDataItalic, &R::PlayerDataSize, T::Header1,
     {"Arial", false, false, 8}},
    {&R::TieBreakFontName, &R::TieBreakBold, &R::TieBreakItalic, &R::TieBreakSize, T::Header2,
     {"Arial", false, false, 8}},
    {&R::ScoringFontName, &R::ScoringBold, &R::ScoringItalic, &R::ScoringSize, T::Header2,
     {"Arial", false, false, 8}},
    {&R::CommentsFontName, &R::CommentsBold, &R::CommentsItalic, &R::CommentsSize, T::Header2,
     {"Arial", false, false, 8}},
    {&R::HeadingFontName, &R::HeadingBold, &R::HeadingItalic, &R::HeadingSize, T::Body, {"Arial", false, false, 8}},
    {&R::DataFontName, &R::DataBold, &R::DataItalic, &R::DataSize, T::Body, {"Arial", false, false, 8}},
    {&R::FooterFontName, &R::FooterBold, &R::FooterItalic, &R::FooterSize, T::Footer, {"Arial", false, true, 10}},
}};

// A bracket style as its list entry: "S" single sided, anything else dual.
int BracketEntry(std::string_view stored) { return Trim(stored) == "S" ? 0 : 1; }

// Whether the chosen entry changes the stored style. A blank stored style
// shows as dual sided and is kept unmarked when that entry stays chosen.
bool BracketChanged(std::string_view stored, int entry) {
    return entry == 0 ? Trim(stored) != "S" : Trim(stored) == "S";
}

}  // namespace

// The argument is a row position in the table and is not range checked, so it must lie between 0
// and kStyleColors - 1.
StyleTab TabOfColor(int color) { return kColorFields[static_cast<std::size_t>(color)].tab; }
StyleTab TabOfFont(int font) { return kFontFields[static_cast<std::size_t>(font)].tab; }

// Fills only the parts of the screen that belong to the tab; values of other tabs stay as they
// were.
void LoadStyleTab(StyleTab tab, const ReportRecord& r, StyleScreen& s) {
    for (std::size_t i = 0; i < kColorFields.size(); ++i) {
        const ColorFields& f = kColorFields[i];
        if (f.tab != tab) continue;
        s.Colors[i] = {NormaliseColorIndex(r.*f.index), r.*f.custom};
    }
    for (std::size_t i = 0; i < kFontFields.size(); ++i) {
        const FontFields& f = kFontFields[i];
        if (f.tab != tab) continue;
        s.Fonts[i] = {(r.*f.name).RTrimmed(), YNToBoolean((r.*f.bold).View()), YNToBoolean((r.*f.italic).View()),
                      r.*f.size};
    }
    switch (tab) {
        case T::General:
            s.PaperBracket = BracketEntry(r.PaperBracketStyle.View());
            s.WebBracket = BracketEntry(r.WebBracketStyle.View());
            s.LineSize = std::to_string(r.LineSize);
            s.IncludeRegions = r.IncludeRegions.Is('Y');
            s.LineOn = r.LineOn.Is('Y');
            break;
        case T::Body:
            // A stored value outside 0 to 2 shows as 0. With 3 stored, saving the untouched screen
            // writes 0 and reports a change.
            s.HeadingAlign = r.HeadingAlign >= 0 && r.HeadingAlign <= 2 ? r.HeadingAlign : 0;
            break;
        case T::Footer:
            // Any stored style other than D or N, blank included, shows as C.
            s.FooterStyle = r.FooterStyle.Is('D') ? 'D' : r.FooterStyle.Is('N') ? 'N' : 'C';
            s.CustomFooter = r.CustomFooter.Trimmed();
            break;
        // The remaining tabs consist of table colours and fonts alone.
        default:
            break;
    }
}

// Writes the tab back to the record. The result is true only for a differing colour index, bracket
// style or heading alignment; custom colours, fonts and the other settings are written without
// affecting it.
bool SaveStyleTab(StyleTab tab, const StyleScreen& s, ReportRecord& r) {
    bool changed = false;
    for (std::size_t i = 0; i < kColorFields.size(); ++i) {
        const ColorFields& f = kColorFields[i];
        if (f.tab != tab) continue;
        const auto index = static_cast<std::int16_t>(s.Colors[i].Index);
        // Compared before the assignment below overwrites the stored index. The screen was loaded
        // with the normalised index, so a stored one that normalising altered counts as a change.
        if (r.*f.index != index) changed = true;
        r.*f.index = index;
        r.*f.custom = s.Colors[i].Custom;
    }
    for (std::size_t i = 0; i < kFontFields.size(); ++i) {
        const FontFields& f = kFontFields[i];
        if (f.tab != tab) continue;
        r.*f.name = s.Fonts[i].Name;
        r.*f.bold = BooleanToYN(s.Fonts[i].Bold);
        r.*f.italic = BooleanToYN(s.Fonts[i].Italic);
        r.*f.size = s.Fonts[i].Size;
    }
    switch (tab) {
        case T::General: {
            // Both comparisons must come before the assignments. A blank stored style with entry 1
            // chosen compares as unchanged, yet is then written as D.
            if (BracketChanged(r.PaperBracketStyle.View(), s.PaperBracket)) changed = true;
            if (BracketChanged(r.WebBracketStyle.View(), s.WebBracket)) changed = true;
            r.PaperBracketStyle = s.PaperBracket == 1 ? "D" : "S";
            r.WebBracketStyle = s.WebBracket == 1 ? "D" : "S";
            // Checked before saving; an unreadable size keeps the stored one.
            if (const auto v = ReadNumber(s.LineSize); v && *v >= 0 && *v <= 100) {
                // The 0 to 100 limit also keeps the cast within 16 bits.
                r.LineSize = static_cast<std::int16_t>(WholeNumber(*v));
            }
            r.IncludeRegions = BooleanToYN(s.IncludeRegions);
            r.LineOn = BooleanToYN(s.LineOn);
            break;
        }
        case T::Body:
            if (r.HeadingAlign != s.HeadingAlign) changed = true;
            r.HeadingAlign = static_cast<std::int16_t>(s.HeadingAlign);
            break;
        case T::Footer:
            r.FooterStyle = std::string(1, s.FooterStyle == 'D' || s.FooterStyle == 'N' ? s.FooterStyle : 'C');
            r.CustomFooter = std::string(Trim(s.CustomFooter));
            break;
        default:
            break;
    }
    return changed;
}

// Changes the screen only; the record follows when the tab is saved.
void SetStyleTabDefaults(StyleTab tab, StyleScreen& s, const TemplateRecord& templ) {
    for (std::size_t i = 0; i < kColorFields.size(); ++i) {
        const ColorFields& f = kColorFields[i];
        if (f.tab != tab) continue;
        // The custom colour is set to the printed colour of the default index, so no earlier
        // custom choice lingers.
        s.Colors[i] = {f.defaultIndex, PrintColor(f.defaultIndex, 0)};
    }
    for (std::size_t i = 0; i < kFontFields.size(); ++i) {
        if (kFontFields[i].tab == tab) s.Fonts[i] = kFontFields[i].defaults;
    }
    switch (tab) {
        case T::General:
            s.LineOn = true;
            s.LineSize = "2";
            // The bracket styles and the regions setting come from the template, not from fixed
            // values; a blank template style gives dual sided.
            s.PaperBracket = BracketEntry(templ.PaperBracketStyle);
            s.WebBracket = BracketEntry(templ.WebBracketStyle);
            s.IncludeRegions = Trim(templ.IncludeRegions) == "Y";
            break;
        case T::Body:
            s.HeadingAlign = 2;
            break;
        case T::Footer:
            s.FooterStyle = 'D';
            s.CustomFooter.clear();
            break;
        default:
            break;
    }
}

// Returns the message to show, or nothing when the tab passes. Only the General tab has a typed
// number to check.
std::optional<std::string> ValidateStyleTab(StyleTab tab, const StyleScreen& s) {
    if (tab != T::General) return std::nullopt;
    // The size is checked whether the line is switched on or not.
    const auto v = ReadNumber(s.LineSize);
    // The finite test matters because a NaN compares false with both limits and would pass the
    // range check below.
    if (!v || !std::isfinite(*v)) return "Line size must be numeric.";
    if (*v < 0 || *v > 100) return "Line size must be between 0 and 100.";
    return std::nullopt;
}

std::int32_t PreviewTextColor(const WorkingColor& c) { return PrintColor(c.Index, c.Custom); }

// The default entry has no colour of its own as a background, so index 15 stands in for it.
std::int32_t PreviewPageBackground(const WorkingColor& c) {
    return NormaliseColorIndex(c.Index) == kColorDefault ? PrintColor(15, 0) : PrintColor(c.Index, c.Custom);
}

// With the default entry, a web preview lets the page background show through, while paper uses
// index 15. Pass the result of PreviewPageBackground as the last argument.
std::int32_t PreviewBackColor(const WorkingColor& c, bool web, std::int32_t pageBackground) {
    if (NormaliseColorIndex(c.Index) != kColorDefault) return PrintColor(c.Index, c.Custom);
    return web ? pageBackground : PrintColor(15, 0);
}

// Whole names are compared, ignoring case and outer blanks, so "ARIAL" gives Liberation Sans while
// "Arial Black" comes back unchanged. The Liberation families share the character widths of Arial,
// Times New Roman and Courier New, which keeps previewed line lengths close.
std::string PreviewFontFamily(std::string_view name) {
    const std::string_view n = Trim(name);
    const std::string lower = AsciiLower(n);
    if (lower == "arial" || lower == "helvetica" || lower == "ms sans serif") return "Liberation Sans";
    if (lower == "arial narrow") return "Liberation Sans Narrow";
    if (lower == "times new roman" || lower == "times" || lower == "ms serif") return "Liberation Serif";
    if (lower == "courier new" || lower == "courier") return "Liberation Mono";
    return std::string(n);
}

}  // namespace zb
