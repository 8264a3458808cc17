// Small rules of the main window that need no widget: the splitter limits,
// numbers read from setting texts, the printing control's alignment codes
// and the sound routine.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/ShellCommands.h"
#include "model/Records.h"
#include "model/Messages.h"

namespace zb {

constexpr double kTreeMinimum = 1750;    // smallest tree width and distance from the right edge
constexpr double kDragMargin = 500;      // nearest the drag bar comes to either edge
constexpr double kWindowMinimum = 3000;  // smallest window width

// The splitter position x for a window of that width, both in twips: first
// raised to the smallest tree width, then kept the same distance from the
// right edge (so a narrow window wins over the tree).
double ClampSplitter(double x, double windowWidth);

// The number at the start of a text, as settings store them ("12abc" is 12;
// no number is 0).
long ValOf(std::string_view text);

// The printing control's alignment code of "Left", "Center" or "Right".
std::optional<int> PrinterAlignmentCode(std::string_view word);

// Where a window goes when it is centred over the main window: half the
// difference of the sizes from the main window's edge, pulled back so that it
// ends inside the screen's width and height (never limited at the left or top).
struct WindowSpot {
    int left = 0, top = 0, width = 0, height = 0;
};
WindowSpot CenterOverMainWindow(const WindowSpot& main, const WindowSpot& dialog, int screenWidth, int screenHeight);

// Plays the named sound from the sound folder to its end, beeping when it
// cannot be played; the pointer shows the hourglass meanwhile.
void PlaySound(std::string_view name, Messages& messages, ShellCommands& services);

}  // namespace zb
