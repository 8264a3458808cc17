// Opening the tournament dialogs from the main window: the setup dialog,
// the history dialog around the history file (from the Tools menu or the
// champion prompt) and the rules, prizes and news dialog.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "setup/tournament/History.h"
#include "setup/tournament/TournamentSetup.h"
#include "setup/tournament/ui/frmText.h"
#include "shell/Session.h"

namespace zb {

struct ChampionPair {
    std::string Winner;
    std::string RunnerUp;
};

void ShowTournamentSetup(Session& session, Messages& messages, TournamentFrameWindow& window, QWidget* parent,
                         std::function<void()> help);

// Loads the history, shows the dialog (only Add, with the finalists filled
// in, for a champion) and writes the history back when it changed.
HistoryDialogEnd ShowTournamentHistory(Session& session, Messages& messages, QWidget* parent,
                                       std::function<void()> help,
                                       const std::optional<ChampionPair>& champion = std::nullopt);

void ShowTournamentText(Session& session, Messages& messages, TournamentTextKind kind, QWidget* parent,
                        frmText::Actions actions);

}  // namespace zb
