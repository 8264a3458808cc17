// What the main window's own tools hand over to: the player dialog, the
// bracket copy buffer, pick verification, the custom web sites and the
// import of players from another pool.
#pragma once

#include "shell/CommandSeam.h"

namespace zb {

// Where the pick verification window opens: centred over the main window, or
// at a stored place in twips.
struct WindowPlacement {
    bool centred = true;
    long left = 0;
    long top = 0;
};

enum class PlayerDialogMode { Add, Update };

class MainWindowTools : public CommandSeam {
public:
    virtual void ShowPlayerDialog(PlayerDialogMode mode) = 0;
    // Bracket copy, cut and paste of the tree's menu.
    virtual void CopyBracket() = 0;
    virtual void CutClearBracket() = 0;
    virtual void PasteBracket() = 0;
    virtual void ShowPickVerification(const WindowPlacement& placement) = 0;
    // The flash of the game chosen in pick verification, after its Fix Errors.
    virtual void StartVerificationFlash() = 0;
    virtual void NewCustomWebSite() = 0;
    virtual void UpdateCustomWebSite() = 0;
    virtual void DeleteCustomWebSite() = 0;
    // Asks for the pool file and opens the Import window on its players.
    virtual void ImportFromPool() = 0;
};

}  // namespace zb
