// Copy, Cut/Clear and Paste of a whole bracket (the results, the default
// picks or one player's picks) through the main window's copy buffer. All
// three share one pick coding, so a copy goes value for value either way.
#pragma once

#include <optional>
#include <string_view>

#include "mainwindow/frame/MainWindowState.h"
#include "model/Pool.h"

namespace zb {

class Messages;

// The bracket a view shows; none for Clear and WebSites.
std::optional<BracketView> BracketViewOf(BracketView currentView);

// Copies the current view's 64 values and its source name; false when the
// view has no bracket (or no player is shown).
bool CopyBracket(const Pool& pool, MainWindowState& state);
// Copies, then resets the view's bracket to unplayed by the field's size
// (the results also lose their scores); true when it changed the pool.
bool CutClearBracket(Pool& pool, MainWindowState& state, Messages& messages);
// Writes the buffer into the view's bracket (the results lose every score);
// true when it changed the pool.
bool PasteBracket(Pool& pool, const MainWindowState& state, Messages& messages);

}  // namespace zb
