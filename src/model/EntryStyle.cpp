/*
 * Applies the choice between whole-bracket and round-by-round entry to a pool. LoadEntryStyle
 * turns the stored setup into list indexes that are in range, and EntryStyleOk checks the edited
 * form and writes it back. A switch to round-by-round also asks the user and, on Yes, alters the
 * pool's report settings before the setup is stored.
 */
#include "model/EntryStyle.h"

#include <algorithm>

#include "model/FieldSize.h"
#include "model/ReportFieldLayouts.h"
#include "model/Messages.h"
#include "model/ReportCodes.h"

namespace zb {

namespace {

constexpr const char* kRoundByRoundQuestion =
    "You have selected to switch your tournament to a Round-By-Round Repick Pool.  By doing this, certain "
    "features will not be available such as:\n\nChampions Summary\nTournament Scenarios\nPlayer "
    "Scenarios\n\nContinue and switch the entry method anyway?";
constexpr const char* kReseedRefusal = "You can only select Reseed Pairings when picking 1 round at a time.";

// The current, projected and configurable standings, and their best and
// worst finish and root-for columns.
constexpr int kStandingsReports[] = {2, 3, 4};
constexpr int kFirstFinishField = 21;
constexpr int kLastFinishField = 25;

// Valid indexes run from 0 to entries - 1: with 3 entries a stored 2 stays, while 3 or -1 becomes
// 0.
int ListChoice(int stored, int entries) { return stored >= 0 && stored < entries ? stored : 0; }

}  // namespace

std::string GetEntryMethodName(const SetupRecord& setup) {
    return setup.RoundByRound.Is('Y') ? "Round By Round RePick Pool" : "Fill Out Entire Bracket";
}

void ResetOptionsForRoundByRound(ReportRecord& report) {
    for (int position = 1; position <= kPackagePositionCount; ++position) {
        // Positions count from 1 and the member bytes from 0, so position 1 is byte 0. Positions
        // that round-by-round allows keep their setting.
        if (!FindPackagePosition(position)->RoundByRound) report.PackageMembers.bytes[static_cast<std::size_t>(position - 1)] = 'N';
    }
    for (int number : kStandingsReports) {
        for (int field = kFirstFinishField; field <= kLastFinishField; ++field) {
            if (ReportFieldPosition(report, number, field) > 0) {
                RemoveReportField(report, number, std::to_string(field));
            }
        }
    }
}

bool ConfirmRoundByRoundSwitch(Pool& pool, Messages& messages) {
    messages.Port().Beep();
    // Any answer but Yes returns before the report settings are touched.
    if (messages.AskYesNo(kRoundByRoundQuestion, MessageIcon::Question, "Entry Settings") != kAnswerYes) {
        return false;
    }
    ResetOptionsForRoundByRound(pool.Report);
    return true;
}

std::vector<std::string> RoundsAtATimeEntries(int poolSize) {
    const int skipped = SkippedRounds(poolSize);
    std::vector<std::string> entries;
    // A size that is no bracket size plays no known rounds; one entry keeps the list usable.
    const int rounds = skipped < 0 ? 1 : 6 - skipped;
    for (int k = 1; k <= rounds; ++k) entries.push_back(std::to_string(k));
    return entries;
}

EntryStyleForm LoadEntryStyle(const SetupRecord& setup) {
    EntryStyleForm f;
    f.RoundByRound = setup.RoundByRound.Is('Y');
    f.Reseed = setup.AutoReseed.Is('Y');
    const int entries = static_cast<int>(RoundsAtATimeEntries(setup.PoolSize).size());
    // The stored value is an index, one less than the rounds it means: with 4 entries a stored 5
    // becomes 3, shown as "4".
    f.RoundsAtATime = std::clamp<int>(setup.RoundsAtATime, 0, entries - 1);
    f.DuplicateFound = ListChoice(setup.DuplicateFoundAction, 3);
    f.DuplicateNotFound = ListChoice(setup.DuplicateNotFoundAction, 3);
    return f;
}

EntryStyleEnd EntryStyleOk(Pool& pool, const EntryStyleForm& form, bool changed, Messages& messages) {
    SetupRecord& s = pool.Setup;
    // An index above 0 means two or more rounds at a time. This refusal comes before the question,
    // so a refused form has not yet altered the reports.
    if (form.RoundByRound && form.Reseed && form.RoundsAtATime > 0) {
        messages.ShowInfoMessage(kReseedRefusal);
        return EntryStyleEnd::KeepOpen;
    }
    // Asked only when the pool goes from whole-bracket to round-by-round; a pool already
    // round-by-round is stored without the question.
    if (!s.RoundByRound.Is('Y') && form.RoundByRound && !ConfirmRoundByRoundSwitch(pool, messages)) {
        return EntryStyleEnd::KeepOpen;
    }
    s.RoundByRound = form.RoundByRound ? "Y" : "N";
    s.AutoReseed = form.Reseed ? "Y" : "N";
    // Captures the parameter by reference, so one differing list value is enough to mark the pool
    // changed below.
    auto store = [&changed](std::int16_t& field, int value) {
        if (field != value) changed = true;
        field = static_cast<std::int16_t>(value);
    };
    store(s.RoundsAtATime, form.RoundsAtATime);
    store(s.DuplicateFoundAction, form.DuplicateFound);
    store(s.DuplicateNotFoundAction, form.DuplicateNotFound);
    if (changed) pool.PoolChanged = true;
    return EntryStyleEnd::Close;
}

}  // namespace zb
