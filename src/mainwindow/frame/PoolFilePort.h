// The pool-file routines as the main window calls them: a new pool, loading
// and saving the pool at Pool.PoolPath, Save As and the start-up pool. Each
// shows its own messages and, outside the start-up, refreshes the window
// through PoolWindow as a new pool or a load does. A normal save restarts
// the count of players since the last save; Save As, when it saved, also
// puts the file at the top of the recent files.
#pragma once

#include <string>
#include <string_view>

#include "shell/PoolFile.h"

namespace zb {

struct StartupOutcome {
    StartupFileState status = StartupFileState::Fine;
    std::filesystem::path path;  // the name tried
};

class PoolFilePort {
public:
    virtual ~PoolFilePort() = default;
    // Resets the open pool to a new untitled one.
    virtual void NewPool() = 0;
    // Loads the pool file at Pool.PoolPath. A file that cannot be opened or
    // read is reported, and a new untitled pool takes the old one's place.
    virtual LoadResult LoadPoolFile() = 0;
    // Saves the open pool to Pool.PoolPath; false after a failure and its message.
    virtual bool SavePoolFile(SaveMode mode) = 0;
    // Asks for a file name and saves the pool there.
    virtual SaveAsResult SaveFileAs() = 0;
    // Opens the pool named on the command line or in the settings, else a
    // new pool; the window is refreshed by the caller afterwards.
    virtual StartupOutcome OpenStartupFile(const std::filesystem::path& commandLine) = 0;
};

}  // namespace zb
