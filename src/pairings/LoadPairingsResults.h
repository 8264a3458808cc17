// The Load Pairings/Results command around its window: the source chosen in
// an open dialog (or the file a download just fetched), the file checks
// before the window opens, and after it the round-by-round reminder, the
// closing of the source and the redraw of the bracket.
#pragma once

#include <filesystem>

#include "model/Pool.h"
#include "model/SourceFiles.h"
#include "pairings/LoadPairings.h"
#include "pairings/PairingsCommands.h"

namespace zb {

class Messages;

// What the command reaches outside the pool.
class LoadPairingsWindows {
public:
    virtual ~LoadPairingsWindows() = default;
    // The LoadPair window, modal, on the open source; what it loaded.
    virtual LoadKind ShowLoadPair(PairingsSource source) = 0;
    virtual void MovePairingsToScreen() = 0;
};

struct LoadPairingsRun {
    Pool& pool;
    SourceFiles& files;
    Messages& messages;
    ImportFileChooser& chooser;
    LoadPairingsWindows& windows;
    std::filesystem::path programFolder;
};

// The open dialog of the Tools command.
FileChooserRequest LoadPairingsChooserRequest();

// LoadPairingsResults: what was loaded (None after Cancel, a refused source
// or a failure, each with its message).
LoadKind LoadPairingsResults(PairingsSource source, LoadPairingsRun& run);

// The reminder after results were loaded into a round-by-round pool: time
// for the repick pool, or a result beyond the rounds of the entry period.
void RoundByRoundCheck(Pool& pool, Messages& messages);

}  // namespace zb
