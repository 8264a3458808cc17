// The Web page of the report options: table border, padding and spacing,
// the page extension, background, condensed bracket rows, the destination
// folder, the background image address, custom header and footer files and
// the navigation links. Mirrored here as plain values like the style pages.
#pragma once

#include <optional>
#include <string>

#include "model/Pool.h"
#include "model/StoredPath.h"
#include "reports/options/ReportsTab.h"
#include "shell/PathFence.h"

namespace zb {

struct WebScreen {
    // As typed.
    std::string BorderSize, CellPadding, CellSpacing, Extension;
    StoredPath ReportDir, BackImage, HeaderFile, FooterFile;
    bool CondenseTeams = false;
    int HyperlinkLocation = 0;  // kHyperlinkLocations
    int HyperlinkStyle = 1;     // kHyperlinkStyles
    WorkingColor HyperlinkColor;
    WorkingColor BodyBackground;
    WorkingFont HyperlinkFont;
};

inline constexpr const char* kHyperlinkLocations[6] = {"Top Left",    "Top Center",    "Top Right",
                                                       "Bottom Left", "Bottom Center", "Bottom Right"};
inline constexpr const char* kHyperlinkStyles[5] = {"Hyperlink", "Drop-down", "Hyperlink-No PP", "Drop-down-No PP",
                                                    "None"};

// The boxes a refusal points at.
enum class WebBox { BorderSize, CellPadding, CellSpacing, Extension, ReportDir, HeaderFile, FooterFile };

struct WebTabProblem {
    MessageText message;
    WebBox box;
};

void LoadWebTab(const Pool& pool, WebScreen& screen);
// True when the background, a hyperlink list or the hyperlink colour index
// differed from the stored one.
bool SaveWebTab(const WebScreen& screen, Pool& pool);
// Leaves the folder and the background image address as they are.
void SetWebTabDefaults(WebScreen& screen);
// The first refusal, in the order of the boxes. A valid folder loses its
// trailing separators here (`screen.ReportDir` changes). The folder and the
// custom files are fenced: a pool may come from someone else.
std::optional<WebTabProblem> ValidateWebTab(WebScreen& screen, const PathFence& fence);

// A folder from the folder browser: trimmed, without one trailing separator.
StoredPath BrowsedReportFolder(const StoredPath& chosen);

}  // namespace zb
