/*
 * These small rules for the main window keep no state, and none of them calls another. They work
 * on plain numbers and texts, except the sound routine, which goes through the messages and shell
 * services it is given.
 */
#include "mainwindow/frame/FrameRoutines.h"

#include <optional>

#include "model/Text.h"
#include "model/EventEntry.h"

namespace zb {

// The right-hand limit comes last, so it wins: at width 3000 an x of 500 is raised to 1750, then
// lowered to 1250.
double ClampSplitter(double x, double windowWidth) {
    if (x < kTreeMinimum) x = kTreeMinimum;
    if (x > windowWidth - kTreeMinimum) x = windowWidth - kTreeMinimum;
    return x;
}

long ValOf(std::string_view text) {
    text = TrimLeft(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // The test runs before the multiplication, so "12345678901" stops at 123456789 and the
        // remaining digits are dropped.
        if (value > 100000000L) break;  // far beyond any setting; keeps the sum in range
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

std::optional<int> PrinterAlignmentCode(std::string_view word) {
    word = Trim(word);
    if (word == "Left") return 6;
    if (word == "Center") return 7;
    if (word == "Right") return 8;
    return std::nullopt;
}

void PlaySound(std::string_view name, Messages& messages, ShellCommands& services) {
    // A busy pointer of another kind stays as it is.
    std::optional<BusyPointer> busy;
    // The optional keeps the hourglass alive until the function returns, so it covers the beep as
    // well.
    if (messages.MousePointer() == kPointerDefault) busy.emplace(messages);
    if (!services.PlayWaveFile(services.SoundFile(name))) messages.Port().Beep();
}

WindowSpot CenterOverMainWindow(const WindowSpot& main, const WindowSpot& dialog, int screenWidth, int screenHeight) {
    WindowSpot spot = dialog;
    spot.left = main.left + (main.width - dialog.width) / 2;
    spot.top = main.top + (main.height - dialog.height) / 2;
    if (spot.left + dialog.width > screenWidth) spot.left = screenWidth - dialog.width;
    if (spot.top + dialog.height > screenHeight) spot.top = screenHeight - dialog.height;
    return spot;
}

}  // namespace zb
