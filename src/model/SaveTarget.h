// Whether a save may write its file at a path: the same check for every
// pool file the program writes.
#pragma once

#include <filesystem>
#include <string>

#include "model/Messages.h"

namespace zb {

enum class SaveTarget {
    Absent,    // nothing there yet
    Existing,  // a regular file that may be replaced
    Refused,   // read-only, not a regular file, or the lookup failed (shown)
};

// `shown` is the path as messages show it.
SaveTarget CheckSaveTarget(const std::filesystem::path& path, const MessageText& shown, Messages& messages);

}  // namespace zb
