// The shell's dialogs in the running program: the welcome and the tip at
// start-up, the preferences applied to the main window, and the organiser
// opening a pool now and at the next start.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QColor>
#include <QImage>
#include <QObject>
#include <QPalette>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QWidget>

#include "mainwindow/DialogProbe.h"
#include "mainwindow/bracket/ui/BracketCanvas.h"
#include "mainwindow/frame/ui/MainWindowRun.h"
#include "support/Files.h"
#include "support/RunningProgram.h"
#include "support/StartupDialogs.h"
#include "support/TestEnv.h"
#include "support/StoredPathBytes.h"

using zbtest::Click;
using zbtest::Get;

namespace zb {
namespace {

// Runs `answer` on the modal dialog of that name once it is up.
void AnswerShellDialog(const char* name, std::function<void(QWidget&)> answer) {
    // The timer has no parent and outlives this call, because the dialog it waits for is opened
    // later by the caller. Call this before the action that opens the dialog: a modal dialog
    // blocks there, and only its event loop lets the timer fire.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, name, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        // With no modal dialog up, or another one, the timer keeps ticking and looks again 5 ms
        // later.
        if (!modal || modal->objectName() != QLatin1String(name)) return;
        // Stopped before answering, since an answer that runs an event loop of its own would
        // otherwise be called again. deleteLater keeps the timer, and the lambda holding `answer`,
        // alive until this slot has returned.
        timer->stop();
        timer->deleteLater();
        answer(*modal);
    });
    timer->start();
}

TEST(ShellProgram, WelcomeOnTheFirstRunOnlyThenTheTipAtStartup) {
    const auto dir = zbtest::MakeTempDir("restart");
    std::filesystem::copy_file(zbtest::ShippedData("TEMPLATE.DAT"), dir / "TEMPLATE.DAT");
    std::filesystem::copy_file(zbtest::ShippedData("TIPS.DAT"), dir / "TIPS.DAT");
    const auto cwd = std::filesystem::current_path();
    // Each call builds and tears down a whole program on the same folder, so the second start
    // finds what the first one left in it.
    auto run = [&] {
        // Declared first, so it is in place before the start-up steps open a dialog and goes last.
        zbtest::StartupDialogCloser startupDialogs;
        QtMessagePort port;
        Program program(dir, port, dir / "settings.ini", dir / "key");
        MainWindowRun window(program, nullptr);
        RunStartupSteps(program.session, program.SettingsServicesOf(), window);
        EXPECT_TRUE(window.Window().close());
        return startupDialogs.closed;
    };
    EXPECT_EQ(run(), std::vector<std::string>{"Welcome"});
    EXPECT_EQ(run(), std::vector<std::string>{"Tips"});
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow.
    std::filesystem::current_path(cwd);
}

TEST(ShellProgram, PreferencesOkSetsTheBarsTheirMarksAndTheBackground) {
    zbtest::RunningProgram p;
    frmMain& window = p.Window();
    // A child widget counts as visible only when its window is shown; without this the checks for
    // hidden bars would pass whatever the preferences did.
    window.show();
    ASSERT_TRUE(window.ToolBar()->isVisible());
    // The colour is a decimal number with red in the lowest byte: 255 is red 255, green 0, blue 0,
    // the QColor(255, 0, 0) expected below.
    p.program.session.settings.PrefBackgroundColor = "255";
    AnswerShellDialog("Prefs", [](QWidget& prefs) {
        Get<QCheckBox>(prefs, "Tool_Bar")->setChecked(false);
        Get<QCheckBox>(prefs, "Status_Bar")->setChecked(false);
        Get<QRadioButton>(prefs, "RB_GridColor")->setChecked(true);
        Click(prefs, "BUT_Ok");
    });
    window.Action("MNU_View_Preferences")->trigger();
    EXPECT_FALSE(window.ToolBar()->isVisible());
    EXPECT_FALSE(window.statusBar()->isVisible());
    // The menu marks must follow the bars even though the change came from the dialog and not from
    // the menu.
    EXPECT_FALSE(window.Action("MNU_View_Toolbar")->isChecked());
    EXPECT_FALSE(window.Action("MNU_View_StatusBar")->isChecked());
    EXPECT_EQ(window.BracketPane()->viewport()->palette().color(QPalette::Window), QColor(255, 0, 0));

    AnswerShellDialog("Prefs", [](QWidget& prefs) {
        // Ticked and then cancelled: the bar has to stay hidden and the stored preference has to
        // stay N.
        Get<QCheckBox>(prefs, "Tool_Bar")->setChecked(true);
        Click(prefs, "BUT_Cancel");
    });
    window.Action("MNU_View_Preferences")->trigger();
    EXPECT_FALSE(window.ToolBar()->isVisible());
    EXPECT_EQ(p.program.session.settings.PrefToolBar.RTrimmed(), "N");
}

TEST(ShellProgram, TheCustomPointerGoesOnTheTeamLabels) {
    zbtest::RunningProgram p;
    Settings& s = p.program.session.settings;
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    const auto icon = p.folder / "hand.png";
    // The pointer is loaded by path, so a real picture has to be on disk.
    ASSERT_TRUE(picture.save(QString::fromStdString(icon.string())));
    s.PrefPointer = "99";
    s.PrefMouseIcon = zb::StoredPathFromUtf8((p.folder / "gone.png").string());
    p.Window().Seams().shell.ApplyTeamCursor();
    EXPECT_FALSE(p.Window().Canvas()->TeamCursor());  // a file that is gone changes nothing

    s.PrefMouseIcon = zb::StoredPathFromUtf8(icon.string());
    p.Window().Seams().shell.ApplyTeamCursor();
    ASSERT_TRUE(p.Window().Canvas()->TeamCursor());
    p.Window().show();
    for (int round : {1, 7}) {
        SlotLabel* label = p.Window().Canvas()->Team(round, 0);
        QTest::mouseMove(label, QPoint(3, 3));
        // BitmapCursor is the shape Qt reports for a cursor made from a picture, which tells it
        // from the standard shapes.
        EXPECT_EQ(label->cursor().shape(), Qt::BitmapCursor) << round;
    }
}

TEST(ShellProgram, OrganizerRunOpensThePoolAndItsStartupMarkOpensItNextTime) {
    zbtest::RunningProgram p;
    const auto poolPath = p.folder / "march.zb";
    p.pool.Setup.TourneyName = "March Madness";
    p.pool.PoolPath = poolPath;
    ASSERT_TRUE(p.run.Files().SavePoolFile(SaveMode::Normal));
    // The pool in memory gets another name and path once the file is saved, so finding March
    // Madness again proves that the file was loaded.
    p.pool.Setup.TourneyName = "Another";
    p.pool.PoolPath = "Untitled.zb";
    p.pool.PoolChanged = false;
    // The first line becomes the top item of the tree and the second the pool beneath it, which is
    // why the test takes child 0 of item 0.
    zbtest::WriteFile(p.folder / "FOLDERS.DAT", "HXOffice\r\nDmarch.zb\r\n");

    AnswerShellDialog("PoolOrg", [](QWidget& org) {
        auto* tree = Get<QTreeWidget>(org, "TV_Folders");
        QTreeWidgetItem* pool = tree->topLevelItem(0)->child(0);
        // The list file holds only the file name; the tournament name shown after it matches the
        // one in the saved pool.
        EXPECT_EQ(pool->text(0).toStdString(), "march.zb - March Madness");
        tree->setCurrentItem(pool);
        // setCurrentItem does not emit itemClicked, so the click is signalled by hand.
        emit tree->itemClicked(pool, 0);
        Click(org, "BUT_Startup");
        // Queued before Run is clicked, because a question would block inside that click; the
        // timer then fires in the question's own event loop. When no box is up, nothing is
        // clicked.
        QTimer::singleShot(0, [] {
            // "Save changes?"
            if (QWidget* box = QApplication::activeModalWidget()) {
                for (auto* b : box->findChildren<QAbstractButton*>()) {
                    // Matches part of the caption, as a button's text may carry an ampersand for
                    // its shortcut key.
                    if (b->text().contains("Yes")) b->click();
                }
            }
        });
        Click(org, "BUT_Run");
    });
    p.Window().Action("MNU_Tools_Pool_Organizer")->trigger();
    EXPECT_EQ(p.pool.PoolPath, poolPath);
    EXPECT_EQ(p.pool.Setup.TourneyName.RTrimmed(), "March Madness");
    EXPECT_EQ(p.program.session.settings.PrefRecentFile[1], zb::StoredPathFromUtf8(poolPath.string()));
    // The mark holds the bare file name, not the full path, so the start below is made with the
    // program folder as the current one.
    EXPECT_EQ(zbtest::BytesOf(p.program.session.settings.PrefStartupFile), "march.zb");

    // The next start, in the program folder, opens the marked pool.
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(p.folder);
    // Overwritten again, so the last check passes only if the start-up file was really read.
    p.pool.Setup.TourneyName = "Another";
    p.run.Files().OpenStartupFile("");
    std::filesystem::current_path(cwd);
    EXPECT_EQ(p.pool.Setup.TourneyName.RTrimmed(), "March Madness");
}

}  // namespace
}  // namespace zb
