// The web pick imports the main window starts: the import window over it
// with the running program's duplicate dialog and player tree, and the
// maker's site's window that can lead to it.
#pragma once

#include <string>

#include "model/StoredPath.h"
#include "remote/WebPickImport.h"

namespace zb {

struct IncomingPlayerState;
class Program;
class frmMain;

// The window over the main window, modally, for a source of `mode`, with the
// running program's duplicate dialog, player tree, warnings and help. The
// e-mail mode takes no path; the others read `importPath`, so
// a file fetched by another command can be handed straight to it.
void ShowWebPickImport(Program& program, frmMain& window, IncomingPlayerState& incoming, WebImportMode mode,
                       const StoredPath& importPath);

// Remote, Load Web Picks, the maker's site: the pool's web deployment
// checks, the window, then the web pick import of the downloaded file or
// the answer's message. `importPath` receives the downloaded file's path.
void LoadHostedWebEntries(Program& program, frmMain& window, IncomingPlayerState& incoming, StoredPath& importPath);

}  // namespace zb
