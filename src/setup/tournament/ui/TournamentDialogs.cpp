/*
 * Opens each tournament dialog as a local object and blocks in exec until it closes. For the
 * history, EditTournamentHistory supplies the table and calls back to show the dialog on it.
 */
#include "setup/tournament/ui/TournamentDialogs.h"

#include "setup/tournament/ui/History.h"
#include "setup/tournament/ui/frmSetup.h"

namespace zb {

void ShowTournamentSetup(Session& session, Messages& messages, TournamentFrameWindow& window, QWidget* parent,
                         std::function<void()> help) {
    frmSetup dialog(session, messages, window, std::move(help), parent);
    dialog.exec();
}

HistoryDialogEnd ShowTournamentHistory(Session& session, Messages& messages, QWidget* parent,
                                       std::function<void()> help, const std::optional<ChampionPair>& champion) {
    return EditTournamentHistory(session.pool, session.ProgramFolder, messages, [&](TournamentHistory& table) {
        // The finalists go in after construction, which clears the boxes. The print request is
        // turned into the return value here, while the dialog that holds it still exists.
        History dialog(table, session.pool, messages, help, parent);
        if (champion) dialog.PrepareForChampion(champion->Winner, champion->RunnerUp);
        dialog.exec();
        return dialog.PrintRequested() ? HistoryDialogEnd::PrintRequested : HistoryDialogEnd::Closed;
    });
}

void ShowTournamentText(Session& session, Messages& messages, TournamentTextKind kind, QWidget* parent,
                        frmText::Actions actions) {
    frmText dialog(session.pool, kind, messages, std::move(actions), parent);
    dialog.exec();
}

}  // namespace zb
