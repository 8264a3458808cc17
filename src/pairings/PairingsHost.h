// What the pairings dialog asks of the rest of the program: help, the
// favourite-team sound, the main window's bracket, and the download of the
// template's pairings with the Load Pairings/Results window that reads it.
// Without a program behind it the download says plainly that it is not
// available and loads nothing.
#pragma once

#include <string_view>

#include "shell/CommandSeam.h"
#include "shell/EventEntry.h"
#include "shell/Messages.h"

namespace zb {

class PairingsHost {
public:
    virtual ~PairingsHost() = default;

    // The help topic numbered helpContextId ("Sensative").
    virtual void ShowHelp(int /*helpContextId*/) {}
    // Plays a sound by name ("DING"), or beeps.
    virtual void PlaySound(std::string_view /*name*/) {}
    // The main window forgets a copied bracket and redraws its bracket from the pool.
    virtual void ForgetCopiedBracket() {}
    virtual void MovePairingsToScreen() {}

    // Fetches the template's bracket file for the pool's season; false when
    // the download failed or was cancelled (after its own message).
    virtual bool DownloadTemplateFile(Messages& messages) {
        ShowNotAvailable(messages);
        return false;
    }
    // The Load Pairings/Results window on the downloaded file; true when it
    // loaded something into the pool without a failed file step.
    virtual bool LoadDownloadedPairings() { return false; }
};

// The template download under the hourglass, the status bar "Ready" after;
// the pointer is back as it was on return, whatever happened.
inline bool DownloadTemplateUnderHourglass(PairingsHost& host, Messages& messages) {
    BusyPointer busy(messages);
    const bool downloaded = host.DownloadTemplateFile(messages);
    messages.SetStatusReady();
    return downloaded;
}

}  // namespace zb
