/*
 * Carries one load from the choice of source to the redrawn bracket, on the pool, files and
 * messages lent through LoadPairingsRun. The source path is stored first, then LoadPairingsFile
 * works on it, and the window opens only if that step left ErrorFlag clear. The source is closed
 * before the bracket is redrawn. RoundByRoundCheck runs between, while the source is still open,
 * and only after results went into a round-by-round pool.
 */
#include "pairings/LoadPairingsResults.h"

#include "model/Errors.h"
#include "model/FieldSize.h"
#include "scoring/TournamentStatus.h"
#include "model/EventEntry.h"
#include "model/Messages.h"
#include "model/ProgramFolder.h"

namespace zb {

FileChooserRequest LoadPairingsChooserRequest() {
    FileChooserRequest r;
    r.Title = "Load Pairings/Results";
    r.Filter = "Tourney Brackets (*.zbb)|*.zbb|Pool Files (*.zb)|*.zb|All Files (*.*)|*.*";
    r.InitialFileName = "*.zbb";
    return r;
}

LoadKind LoadPairingsResults(PairingsSource source, LoadPairingsRun& run) {
    Messages& messages = run.messages;
    BusyPointer busy(messages);
    if (source != PairingsSource::Menu) {
        // Both download sources read the same fixed file in the program folder, so no dialog is
        // shown for them.
        run.files.PairingsSourcePath = StoredFromPath(run.programFolder / "tempftp.dat");
    } else {
        const FileChooserResult chosen = [&] {
            // Lives only as long as the lambda: the chooser runs under the normal pointer, and the
            // busy one applies again for the load.
            NormalPointer normal(messages);
            return run.chooser.ChooseImportFile(LoadPairingsChooserRequest());
        }();
        if (chosen.outcome == FileChooserResult::Outcome::Cancelled) return LoadKind::None;
        if (chosen.outcome == FileChooserResult::Outcome::Failed || chosen.Paths.empty()) {
            messages.ShowInfoMessage(
                FailureText("An error has been encountered with the Load Pairings/Results dialog.", chosen.failure));
            return LoadKind::None;
        }
        run.files.PairingsSourcePath = chosen.Paths.front();
    }
    LoadKind loaded = LoadKind::None;
    try {
        LoadPairingsFile(run.pool, run.files, messages);
        if (run.files.ErrorFlag) return LoadKind::None;
        // The inner try exists to close the source when the window or the check throws; the
        // rethrow then lets the outer handler show the message.
        try {
            loaded = run.windows.ShowLoadPair(source);
            if (loaded == LoadKind::Results && run.pool.Setup.RoundByRound.Is('Y')) RoundByRoundCheck(run.pool, messages);
        } catch (...) {
            ClosePairingsFile(run.files, messages);
            throw;
        }
        ClosePairingsFile(run.files, messages);
        run.windows.MovePairingsToScreen();
    } catch (const std::exception& e) {
        messages.ShowInfoMessage(
            FailureText("An error has been encountered trying to load the pairings file.", FailureOf(e)));
    }
    // A throw before the window returns leaves this None; a throw after it still reports the kind
    // already loaded.
    return loaded;
}

void RoundByRoundCheck(Pool& pool, Messages& messages) {
    const int atATime = pool.Setup.RoundsAtATime;
    const std::string n = std::to_string(atATime + 1);
    // The last round of the entry period, counted as in a 64-line field.
    const int skipped = SkippedRounds(pool.Setup.PoolSize);
    // With RoundsAtATime 1 the message says 2 rounds; a skipped count of 0 makes last 2, and a
    // count of 1 makes it 3.
    const double last = atATime + (skipped < 0 ? 0 : skipped + 1);
    // Must come before the comparisons, which use RoundsCompleted as this call leaves it.
    GetTournamentStatus(pool);
    if (pool.RoundsCompleted == last && pool.Setup.PoolSize != 2) {
        messages.ShowInfoMessage("You have selected Round-By-Round entry (" + n +
                                 " rounds at a time) so it is now time to create the Repick Pool to move on to the "
                                 "next round.\r\n\r\nThis option (Create RePick Pool) can be found under the Tools menu.");
    } else if (pool.RoundsCompleted > last) {
        messages.ShowInfoMessage(
            "You have selected Round-By-Round entry (" + n +
            " rounds at a time) but you have made a selection beyond this number of rounds.\r\n\r\nYou should either "
            "remove this selection or change your entry settings to accomodate entering more than the number of "
            "rounds you currently have defined.\r\n\r\nIf you are trying to move on the next round, you should do so "
            "using the Repick Pool option found under the Tools menu.");
    }
}

}  // namespace zb
