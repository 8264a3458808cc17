// The autosave after new players: the count of players added since the last
// save, driven through the main window's New Player command.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "CommandHarness.h"

namespace zbtest {
namespace {

TEST(Autosave, CountsThePlayersTheDialogAdds) {
    CommandHarness h;
    h.pool.PoolPath = "/pools/office.zb";
    h.settings.PrefAutosave = "Y";
    h.settings.PrefAutosavePlayers = "2";
    for (const char* id : {"Ann", "Bob", "Cy"}) {
        OnNextDialog([id](QWidget* w) {
            w->findChild<QLineEdit*>(QStringLiteral("PlayerID"))->setText(QString::fromLatin1(id));
            w->findChild<QPushButton*>(QStringLiteral("BUT_Ok"))->click();
        });
        h.Key("NewPlayer");
    }
    EXPECT_EQ(h.pool.Players.PlayerCount, 3);
    EXPECT_EQ(h.files.saves, 1);  // after the second player
    EXPECT_EQ(h.state.Files.PlayersSinceSave, 1);
}

}  // namespace
}  // namespace zbtest
