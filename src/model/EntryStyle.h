// How players enter picks in a pool: the whole bracket at once or round by
// round (a repick pool), and what an incoming player that matches, or does
// not match, an existing one does. The rules of the Entry Style dialog and
// the switch to round-by-round entry that tournament setup shares.
#pragma once

#include <string>
#include <vector>

#include "model/Pool.h"

namespace zb {

class Messages;

// "Round By Round RePick Pool" or "Fill Out Entire Bracket".
std::string GetEntryMethodName(const SetupRecord& setup);

// A round-by-round pool cannot score finishes or scenarios: those reports
// leave the report package and their columns leave the standings layouts.
void ResetOptionsForRoundByRound(ReportRecord& report);

// Asks before a pool switches to round-by-round entry; on Yes the report
// settings are fitted to it. False when the organiser said No.
bool ConfirmRoundByRoundSwitch(Pool& pool, Messages& messages);

// The rounds-at-a-time choices of a field: "1" up to the rounds it plays.
std::vector<std::string> RoundsAtATimeEntries(int poolSize);

// What the dialog shows and stores; list choices are list indexes.
struct EntryStyleForm {
    bool RoundByRound = false;
    bool Reseed = false;
    int RoundsAtATime = 0;
    int DuplicateFound = 0;
    int DuplicateNotFound = 0;
};

// The pool's values as the lists can show them: a stored rounds-at-a-time
// past the field's rounds (the field shrank) is its last entry; a choice
// outside a list is its first.
EntryStyleForm LoadEntryStyle(const SetupRecord& setup);

enum class EntryStyleEnd { Close, KeepOpen };

// Ok: the reseed rule, the question when the pool becomes round-by-round,
// then the store. `changed` is the dialog's changed mark (a click on an
// option or the reseed box); a list whose choice differs from the stored
// value sets it too, and a changed dialog marks the pool changed.
EntryStyleEnd EntryStyleOk(Pool& pool, const EntryStyleForm& form, bool changed, Messages& messages);

}  // namespace zb
