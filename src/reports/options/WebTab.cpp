/*
 * Moves the web page settings between the pool and a plain-value screen, and checks them before
 * they are stored. LoadWebTab fills the screen from the report record and the setup,
 * ValidateWebTab stops at the first bad box and tidies the folder in the screen itself, and
 * SaveWebTab writes the screen back. Validation has to come before saving, because saving tests
 * only the three table numbers again and stores the folder and the custom files as they stand.
 */
#include "reports/options/WebTab.h"

#include <cmath>

#include "model/ColorTable.h"
#include "model/Numeric.h"
#include "model/Text.h"
#include "reports/framework/ReportFolder.h"

namespace zb {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The finite test comes first because NaN compares false with both limits and would pass the range
// check. The range is judged on the value as typed, before it is made whole, so 100.4 is refused.
std::optional<std::string> CheckTableNumber(const std::string& typed, const char* what) {
    const auto v = ReadNumber(typed);
    if (!v || !std::isfinite(*v)) return std::string(what) + " must be numeric.";
    if (*v < 0 || *v > 100) return std::string(what) + " must be between 0 and 100.";
    return std::nullopt;
}

// Checked before saving; an unreadable value keeps the stored one.
void StoreTableNumber(const std::string& typed, std::int16_t& field) {
    // The range test guards the cast: only a value from 0 to 100 reaches the 16-bit field. With
    // "150" typed the field keeps what it had.
    if (const auto v = ReadNumber(typed); v && *v >= 0 && *v <= 100) field = static_cast<std::int16_t>(WholeNumber(*v));
}

// Keeps a list position inside its list: with 6 entries a stored 5 stays 5, while 6 or -1 gives
// the fallback.
int ListEntry(int stored, int count, int fallback) { return stored >= 0 && stored < count ? stored : fallback; }

// A blank box is accepted and means that no custom file is set. Otherwise the file type is judged
// before the fence is asked, so a wrong type is the refusal shown when both would fail.
std::optional<MessageText> CheckCustomFile(const StoredPath& typed, const char* what, const PathFence& fence) {
    if (typed.IsBlank()) return std::nullopt;
    if (!IsIncludedTextName(PathBytesMatched::Of(typed).Bytes())) {
        return "The custom HTML " + std::string(what) + " file must be an .htm, .html or .txt file.";
    }
    if (auto refused = CheckFencedPath(PathFromStored(typed), fence).refused) {
        return "The custom HTML " + std::string(what) + " file cannot be used: " + refused->description;
    }
    return std::nullopt;
}

}  // namespace

void LoadWebTab(const Pool& pool, WebScreen& s) {
    const ReportRecord& r = pool.Report;
    s.BorderSize = std::to_string(r.HeaderTableBorderSize);
    s.CellPadding = std::to_string(r.CellPadding);
    s.CellSpacing = std::to_string(r.CellSpacing);
    s.Extension = r.WebExtension.Trimmed();
    s.CondenseTeams = r.CondenseTeams.Is('Y');
    s.ReportDir = pool.Setup.OutputFolder.Path();
    s.BackImage = r.BackgroundImage.Path();
    s.HeaderFile = r.HeaderHtmlFile.Path();
    s.FooterFile = r.FooterHtmlFile.Path();
    // A stored position outside the lists shows as "Top Left" here and as "Drop-down" for the
    // style below.
    s.HyperlinkLocation = ListEntry(r.HyperlinkLocation, 6, 0);
    s.HyperlinkStyle = ListEntry(r.HyperlinkStyle, 5, 1);
    s.HyperlinkColor = {NormaliseColorIndex(r.HyperlinkColor), r.HyperlinkCustomColor};
    s.HyperlinkFont = {r.HyperlinkFontName.RTrimmed(), YNToBoolean(r.HyperlinkBold.View()),
                       YNToBoolean(r.HyperlinkItalic.View()), r.HyperlinkSize};
    s.BodyBackground = {NormaliseColorIndex(r.BodyBackgroundColor), r.BodyBackgroundCustomColor};
}

bool SaveWebTab(const WebScreen& s, Pool& pool) {
    ReportRecord& r = pool.Report;
    // Has to be worked out before the assignments below, which overwrite the stored values.
    // Loading may have replaced an out-of-range position or normalised a colour index, so this can
    // be true although nobody touched the page. A new custom colour under the same index does not
    // count.
    const bool changed = r.BodyBackgroundColor != s.BodyBackground.Index || r.HyperlinkLocation != s.HyperlinkLocation ||
                         r.HyperlinkStyle != s.HyperlinkStyle || r.HyperlinkColor != s.HyperlinkColor.Index;
    r.CondenseTeams = BooleanToYN(s.CondenseTeams);
    StoreTableNumber(s.BorderSize, r.HeaderTableBorderSize);
    StoreTableNumber(s.CellPadding, r.CellPadding);
    StoreTableNumber(s.CellSpacing, r.CellSpacing);
    r.WebExtension = std::string(Trim(s.Extension).substr(0, 5));
    r.BackgroundImage = s.BackImage;
    r.HeaderHtmlFile = s.HeaderFile;
    r.FooterHtmlFile = s.FooterFile;
    // The folder belongs to the setup, unlike the other values here, which go to the report
    // record.
    pool.Setup.OutputFolder = s.ReportDir;
    r.BodyBackgroundColor = static_cast<std::int16_t>(s.BodyBackground.Index);
    r.BodyBackgroundCustomColor = s.BodyBackground.Custom;
    r.HyperlinkLocation = static_cast<std::int16_t>(s.HyperlinkLocation);
    r.HyperlinkStyle = static_cast<std::int16_t>(s.HyperlinkStyle);
    r.HyperlinkColor = static_cast<std::int16_t>(s.HyperlinkColor.Index);
    r.HyperlinkCustomColor = s.HyperlinkColor.Custom;
    r.HyperlinkFontName = s.HyperlinkFont.Name;
    r.HyperlinkBold = BooleanToYN(s.HyperlinkFont.Bold);
    r.HyperlinkItalic = BooleanToYN(s.HyperlinkFont.Italic);
    r.HyperlinkSize = s.HyperlinkFont.Size;
    return changed;
}

void SetWebTabDefaults(WebScreen& s) {
    s.BorderSize = "1";
    s.CellPadding = "0";
    s.CellSpacing = "0";
    s.Extension = ".html";
    s.BodyBackground = {kColorDefault, PrintColor(15, 0)};
    s.CondenseTeams = false;
    s.HeaderFile = {};
    s.FooterFile = {};
    s.HyperlinkLocation = 0;
    s.HyperlinkStyle = 1;
    s.HyperlinkColor = {1, PrintColor(1, 0)};
    s.HyperlinkFont = {"Arial", false, false, 8};
}

std::optional<WebTabProblem> ValidateWebTab(WebScreen& s, const PathFence& fence) {
    // The entries refer to the screen's own strings, and their order decides which bad number is
    // reported first.
    const struct {
        const std::string& typed;
        const char* what;
        WebBox box;
    } numbers[] = {{s.BorderSize, "Header table border size", WebBox::BorderSize},
                   {s.CellPadding, "Cell padding", WebBox::CellPadding},
                   {s.CellSpacing, "Cell spacing", WebBox::CellSpacing}};
    for (const auto& n : numbers) {
        if (auto message = CheckTableNumber(n.typed, n.what)) return WebTabProblem{*message, n.box};
    }

    // A view into s.Extension, so that string must stay unchanged while the view is in use. The
    // empty test has to precede the look at its first character.
    const std::string_view extension = Trim(s.Extension);
    if (extension.empty()) return WebTabProblem{"A default extension is required.", WebBox::Extension};
    if (extension[0] != '.') {
        return WebTabProblem{"The first position of the default extension should be a period.", WebBox::Extension};
    }
    // Pages are written under this extension: only a web page's.
    if (!IsWebPageExtension(extension)) {
        return WebTabProblem{"The default extension must be one of .htm, .html, .shtml, .xhtml, .php, .asp, .aspx "
                             "or .jsp.",
                             WebBox::Extension};
    }

    // A closing separator is a byte of its own in the stored form, never
    // part of a reference.
    s.ReportDir = s.ReportDir.WithoutClosingSeparators();
    // Separators alone name no folder.
    if (s.ReportDir.IsBlank() || IsSeparator(PathBytesMatched::Of(s.ReportDir).Bytes().back()))
        return WebTabProblem{"Folder name is required.", WebBox::ReportDir};
    // The fence judges the folder after its closing separators are gone, which is the form that
    // gets saved.
    if (auto refused = CheckFencedPath(PathFromStored(s.ReportDir), fence).refused) {
        return WebTabProblem{"The destination folder cannot be used: " + refused->description, WebBox::ReportDir};
    }

    if (auto message = CheckCustomFile(s.HeaderFile, "header", fence)) return WebTabProblem{*message, WebBox::HeaderFile};
    if (auto message = CheckCustomFile(s.FooterFile, "footer", fence)) return WebTabProblem{*message, WebBox::FooterFile};
    return std::nullopt;
}

// Uses the same call as ValidateWebTab, so a browsed folder and a typed one end up in the same
// form.
StoredPath BrowsedReportFolder(const StoredPath& chosen) { return chosen.WithoutClosingSeparators(); }

}  // namespace zb
