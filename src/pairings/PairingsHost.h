// What the pairings dialog asks of the rest of the program: help, the
// favourite-team sound, the main window's bracket, and the download of the
// template's pairings with the Load Pairings/Results window that reads it.
#pragma once

#include <string_view>

#include "model/EventEntry.h"
#include "model/Messages.h"

namespace zb {

class PairingsHost {
public:
    virtual ~PairingsHost() = default;

    // The help topic numbered helpContextId ("Sensative").
    virtual void ShowHelp(int helpContextId) = 0;
    // Plays a sound by name ("DING"), or beeps.
    virtual void PlaySound(std::string_view name) = 0;
    // The main window forgets a copied bracket and redraws its bracket from the pool.
    virtual void ForgetCopiedBracket() = 0;
    virtual void MovePairingsToScreen() = 0;

    // Fetches the template's bracket file for the pool's season; false when
    // the download failed or was cancelled (after its own message).
    virtual bool DownloadTemplateFile() = 0;
    // The Load Pairings/Results window on the downloaded file; true when it
    // loaded something into the pool without a failed file step.
    virtual bool LoadDownloadedPairings() = 0;
};

// The template download under the hourglass, the status bar "Ready" after;
// the pointer is back as it was on return, whatever happened.
inline bool DownloadTemplateUnderHourglass(PairingsHost& host, Messages& messages) {
    BusyPointer busy(messages);
    const bool downloaded = host.DownloadTemplateFile();
    messages.SetStatusReady();
    return downloaded;
}

}  // namespace zb
