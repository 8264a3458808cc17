// The pairings dialog in the running program: a new pool, the field typed
// through the Tournament menu's Pairings item, the bracket redrawn, the pool
// saved and opened again. With ZB_TRYOUT_PAUSE_MS set the windows stay up
// that long at each step, for a look at them on a real display.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "mainwindow/frame/ui/MainWindowRun.h"
#include "pairings/ui/Pairings.h"
#include "shell/ui/Program.h"
#include "support/StartupDialogs.h"
#include "support/TestEnv.h"
#include "support/Tryout.h"

namespace zbtest {
namespace {

// Object names carry the row in brackets, so column Round1_Team and row 16 look up
// "Round1_Team(16)". The result is null when the dialog has no such box, so a caller has to check
// it before use or be sure of the name.
QLineEdit* Row(QWidget* d, const char* column, int row) {
    return d->findChild<QLineEdit*>(QStringLiteral("%1(%2)").arg(QLatin1String(column)).arg(row));
}

// Replaces what a box holds through key events, so the dialog's own handlers see the entry as they
// would a user's. Selecting everything first makes the first key overwrite the old text instead of
// adding to it. A missing box ends this helper only; the calling lambda goes on with its next
// line.
void Type(QWidget* d, const char* column, int row, const QString& text) {
    QLineEdit* box = Row(d, column, row);
    ASSERT_TRUE(box) << column << row;
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// W can be any widget class with a click() method, such as the check boxes and push buttons used
// below. As in Type, a failed lookup returns from here and not from the caller.
template <class W>
void Click(QWidget* d, const QString& name) {
    auto* w = d->findChild<W*>(name);
    ASSERT_TRUE(w) << name.toStdString();
    w->click();
}

TEST(PairingsWindow, NewUserTypesTheFieldSavesAndReopens) {
    const auto dir = MakeTempDir("field");
    std::filesystem::copy_file(ShippedData("TEMPLATE.DAT"), dir / "TEMPLATE.DAT");
    zb::QtMessagePort port;
    zb::Program program(dir, port, dir / "settings.ini", dir / "key");
    zb::MainWindowRun run(program, nullptr);
    zbtest::StartupDialogCloser startupDialogs;
    zb::RunStartupSteps(program.session, program.SettingsServicesOf(), run);
    zb::frmMain& window = run.Window();
    window.show();
    // Held by reference, so the checks after saving, clearing and reopening read the session's
    // live pool and not a copy taken at the start.
    zb::Pool& pool = program.session.pool;
    // A field of 63 teams and a play-in game, as the setup would leave it.
    ASSERT_TRUE(pool.Template.PlayIn == "Y");
    pool.Setup.RealTeamCount = 63;

    // Any message box would stop the run: note its text and close it.
    std::vector<std::string> boxes;
    // A modal box runs an event loop of its own, in which this timer keeps firing, so a message
    // box raised inside trigger() is closed within about 20 ms. The cast lets only message boxes
    // through; the pairings dialog is left open.
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes.push_back(box->text().toStdString());
            box->reject();
        }
    });
    watchdog.start(20);

    // An ASSERT inside the lambda leaves just the lambda, and the lambda may not run as planned if
    // no dialog opens. This flag tells the test body that the typing got to its end.
    bool driven = false;
    // Queued before the menu item is triggered, because trigger() does not return until the modal
    // dialog is closed. The zero timer then fires in the dialog's event loop, while the locals
    // captured by reference are still alive.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<zb::Pairings*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        // Seeds run downwards from 16: row 0 gets 16, row 2 gets 14 and row 15 gets 1. Rows 1 and
        // 3 are left untyped, since the play-in pair and the bye are to fill them.
        for (int row = 0; row < 16; ++row) {
            if (row == 1 || row == 3) continue;
            Type(d, "Round1_Seed", row, QString::number(16 - row));
            Type(d, "Round1_Team", row, QStringLiteral("East %1").arg(row));
        }
        Type(d, "TXT_ShortName", 0, QStringLiteral("EA0"));
        Type(d, "Round1_Wins", 0, QStringLiteral("25"));
        Type(d, "Round1_Losses", 0, QStringLiteral("4"));
        // Ticking this box is what should put "BYE" in row 3. Use65Teams brings in the play-in
        // pair, typed in rows 16 and 17; their short names ALS and ALB come back joined as
        // "ALS/ALB" in row 1.
        Click<QCheckBox>(d, QStringLiteral("ByeBox(3)"));
        Click<QCheckBox>(d, QStringLiteral("Use65Teams"));
        Type(d, "Round1_Team", 16, QStringLiteral("Alabama State"));
        Type(d, "TXT_ShortName", 16, QStringLiteral("ALS"));
        Type(d, "Round1_Team", 17, QStringLiteral("Albany"));
        Type(d, "TXT_ShortName", 17, QStringLiteral("ALB"));
        TryoutPause();
        // Closes the dialog, which lets trigger() below return.
        Click<QPushButton>(d, QStringLiteral("BUT_Ok"));
        driven = true;
    });
    window.Action(QStringLiteral("MNU_Enter_Pairings"))->trigger();
    ASSERT_TRUE(driven);
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    TryoutPause();

    // Also a reference: the same screen is read again after the pool is reopened, to see that it
    // was redrawn.
    const zb::BracketScreen& screen = window.Screen();
    EXPECT_EQ(screen.Slot(1, 0).caption, "East 0");
    EXPECT_EQ(screen.Slot(1, 1).caption, "ALS/ALB");
    EXPECT_EQ(screen.Slot(1, 3).caption, "BYE");
    EXPECT_EQ(screen.Slot(1, 15).caption, "East 15");
    EXPECT_TRUE(pool.PoolChanged);

    const std::string path = (dir / "field.zb").string();
    // The path is set beforehand so that the save has a file to write to. Nothing in this test
    // would answer a file dialog, and the watchdog closes message boxes only.
    pool.PoolPath = path;
    window.Frame().SavePool();
    EXPECT_FALSE(pool.PoolChanged);
    window.Frame().NewPoolCommand();
    // The blank name shows that the old field is gone from memory, so the values checked after
    // reopening must come from the file.
    EXPECT_TRUE(pool.Pairings.TeamName[0].IsBlank());
    window.Frame().OpenStartupPool(path);
    // Stops here if the pool did not open, as every check below would then fail for that one
    // reason.
    ASSERT_EQ(pool.PoolPath, path);
    EXPECT_EQ(pool.Pairings.TeamName[0].RTrimmed(), "East 0");
    EXPECT_EQ(pool.Pairings.TeamSeed[0], 16);
    EXPECT_EQ(pool.Pairings.TeamShortName[0].Str(), "EA0");
    EXPECT_EQ(pool.Pairings.TeamWins[0].Str(), "25");
    // The losses come back as two characters, so the typed "4" carries a closing blank while "25"
    // fills the field. Str() keeps that blank; the names are compared through RTrimmed(), which
    // drops it.
    EXPECT_EQ(pool.Pairings.TeamLosses[0].Str(), "4 ");
    EXPECT_EQ(pool.Pairings.TeamName[3].RTrimmed(), "BYE");
    EXPECT_EQ(pool.Pairings.TeamName[1].RTrimmed(), "ALS/ALB");
    EXPECT_TRUE(pool.Setup.PlayInRegion.Is('1'));
    EXPECT_EQ(pool.Pairings.PlayIn65Name.RTrimmed(), "Albany");
    EXPECT_EQ(pool.Pairings.Result[1], 2);  // the bye's game is preset
    EXPECT_EQ(screen.Slot(1, 2).caption, "East 2");

    // The dialog shows it all again.
    QTimer::singleShot(0, [&] {
        // Runs inside the second trigger() below, as the typing did in the first. Row 15 should
        // show seed 1, from 16 - 15.
        auto* d = QApplication::activeModalWidget();
        ASSERT_TRUE(d);
        EXPECT_EQ(Row(d, "Round1_Team", 1)->text().toStdString(), "ALS/ALB");
        EXPECT_EQ(Row(d, "Round1_Team", 17)->text().toStdString(), "Albany");
        EXPECT_TRUE(d->findChild<QCheckBox*>(QStringLiteral("ByeBox(3)"))->isChecked());
        EXPECT_EQ(Row(d, "Round1_Seed", 15)->text().toStdString(), "1");
        TryoutPause();
        Click<QPushButton>(d, QStringLiteral("But_Cancel"));
    });
    window.Action(QStringLiteral("MNU_Enter_Pairings"))->trigger();
    // Opening the dialog and cancelling it must not mark the freshly opened pool as changed.
    EXPECT_FALSE(pool.PoolChanged);
    window.close();
}

}  // namespace
}  // namespace zbtest
