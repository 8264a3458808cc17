// The running program as an organiser uses its bracket tools: a new player
// through the player dialog, the results copied into his bracket from the
// tree's menu, Pick Verification listing what is missing, Fix Errors jumping
// to a flashing slot, the pick and the tie-breaker entered, and a Refresh
// that finds nothing more. With ZB_TOUR_SHOTS set and a display, each step
// leaves a screenshot.
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QToolBar>
#include <functional>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "PoolFixtures.h"
#include "mainwindow/bracket/ui/BracketCanvas.h"
#include "mainwindow/players/ui/PlayerTree.h"
#include "setup/ModalDriver.h"
#include "support/RunningProgram.h"

namespace zbtest {
namespace {

std::vector<std::string> ListLines(QListWidget* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
    return out;
}

void WaitForFlashEnd(QWidget* verify) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return verify->isEnabled(); }, 60000));
}

TEST(ClipboardVerifyTour, ResultsIntoANewPlayerThenVerifyAndFix) {
    RunningProgram r;
    zb::frmMain& window = r.Window();

    // A pool whose tournament is over; Ann picked all but one game.
    zb::Pool& pool = r.pool;
    pool = MakePool(64);
    pool.Setup.TourneyName = "Office Pool";
    pool.Setup.TieBreaker = {1, 0, 0};
    const char* regions[4] = {"East", "West", "South", "Midwest"};
    for (std::size_t r = 0; r < 4; ++r) pool.Setup.RegionName[r] = regions[r];
    PlayUpperTeams(pool, kResults, 0, 6);
    const int ann = AddPlayer(pool, "Ann");
    PlayUpperTeams(pool, kPlayer, ann, 6);
    pool.Players.PlayerPicks[1][5] = zb::kNoPickEarly;
    pool.Players.PlayerTieBreakers[1] = 150;
    window.RefreshPoolDisplay();
    window.ShowPlayerCount();
    window.LoadPlayerTree();
    window.ClearBracketDisplay();
    zb::PlayerTree& tree = window.Tree();

    // New Player "Pat".
    WhenModal<QDialog>([](QDialog* d) {
        ASSERT_EQ(d->objectName(), "PlayerA");
        Child<QLineEdit>(d, "PlayerID")->setText(QStringLiteral("Pat"));
        Shot("tour-01-new-player.png");
        Child<QPushButton>(d, "BUT_Ok")->click();
    });
    window.Action(QStringLiteral("MNU_Players_New"))->trigger();
    ASSERT_EQ(pool.Players.PlayerCount, 2);
    ASSERT_EQ(pool.Players.PlayerIds[2].RTrimmed(), "Pat");

    // Results > Copy, Pat > Paste: his bracket is the results, value for value.
    tree.ClickFromCode(tree.ResultsNode());
    window.Action(QStringLiteral("TreeMenu_Copy"))->trigger();
    tree.ClickFromCode(tree.PlayerNode(2));
    window.Action(QStringLiteral("TreeMenu_Paste"))->trigger();
    for (int g = 1; g <= 63; ++g) {
        EXPECT_EQ(pool.Players.PlayerPicks[2][static_cast<std::size_t>(g)], pool.Pairings.Result[static_cast<std::size_t>(g - 1)])
            << g;
    }
    EXPECT_EQ(pool.Players.PlayerTieBreakers[2], pool.Pairings.Result[63]);
    EXPECT_TRUE(pool.PoolChanged);
    EXPECT_EQ(window.Canvas()->Team(7, 0)->TeamIndex(), 0);  // the results' champion shows as Pat's
    Shot("tour-02-results-pasted.png");

    // Tools > Pick Verification, beside the window.
    window.Action(QStringLiteral("MNU_Tools_Pick_Verify"))->trigger();
    auto* verify = window.findChild<QDialog*>(QStringLiteral("Verify"));
    ASSERT_TRUE(verify);
    ASSERT_TRUE(verify->isVisible());
    EXPECT_FALSE(verify->isModal());
    auto* errors = Child<QListWidget>(verify, "Errors");
    Child<QPushButton>(verify, "BUT_Verify")->click();
    EXPECT_EQ(ListLines(errors),
              (std::vector<std::string>{"Ann-No pick Round1/Game5/East", "Pat-No Tie Breaker pts."}));
    Shot("tour-03-verification.png");

    // Fix Errors on Ann's line: her bracket, game 5's slot flashing.
    Child<QPushButton>(verify, "BUT_Fix")->click();
    EXPECT_EQ(window.CurrentPlayer(), 1);
    // The flash reaches its red phase on its timer: wait for the state, not for a time.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window.Canvas()->Panel(2, 4)->palette().color(QPalette::Window) == QColor(255, 0, 0); }, 60000));
    QTest::qWait(150);  // the shot lands in the second red phase
    Shot("tour-04-flash.png");
    WaitForFlashEnd(verify);

    // The missing pick: line 8 wins game 5.
    QWidget* team = window.Canvas()->Team(1, 8);
    QTest::mouseClick(team, Qt::LeftButton, {}, team->rect().center());
    EXPECT_EQ(pool.Players.PlayerPicks[1][5], 8);
    Child<QPushButton>(verify, "BUT_Verify")->click();
    EXPECT_EQ(ListLines(errors), (std::vector<std::string>{"Pat-No Tie Breaker pts."}));

    // Pat's tie-breaker: the box flashes, then takes the typing.
    Child<QPushButton>(verify, "BUT_Fix")->click();
    EXPECT_EQ(window.CurrentPlayer(), 2);
    WaitForFlashEnd(verify);
    QLineEdit* box = window.Canvas()->TieBreaker();
    EXPECT_EQ(box->selectedText(), box->text());
    QTest::keyClicks(box, QStringLiteral("145"));
    EXPECT_EQ(pool.Players.PlayerTieBreakers[2], 145);
    Child<QPushButton>(verify, "BUT_Verify")->click();
    EXPECT_EQ(ListLines(errors), (std::vector<std::string>{"No errors were found"}));
    Shot("tour-05-no-errors.png");
    Child<QPushButton>(verify, "BUT_Cancel")->click();
}

// Each way in opens the window again after Esc or the close box has closed it,
// and each way out stores the place.
TEST(ClipboardVerifyTour, VerificationOpensAgainAfterEscOrTheCloseBox) {
    RunningProgram r;
    zb::frmMain& window = r.Window();
    r.pool = MakePool(64);
    AddPlayer(r.pool, "Ann");
    window.RefreshPoolDisplay();
    window.LoadPlayerTree();
    window.show();
    QAction* menu = window.Action(QStringLiteral("MNU_Tools_Pick_Verify"));
    QAction* button = window.Action(QStringLiteral("PickVerification"));
    ASSERT_TRUE(menu && button);

    const auto openWith = [&](const std::function<void()>& open) -> QPointer<QDialog> {
        open();
        QPointer<QDialog> verify = window.findChild<QDialog*>(QStringLiteral("Verify"));
        EXPECT_TRUE(verify && verify->isVisible());
        return verify;
    };
    const auto gone = [](QPointer<QDialog>& verify) {
        return QTest::qWaitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return verify.isNull();
        });
    };

    struct Way {
        const char* name;
        std::function<void()> open;
        std::function<void(QDialog*)> close;
    };
    const std::vector<Way> ways{
        {"menu, Esc", [&] { menu->trigger(); }, [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }},
        {"tool bar, close box", [&] { window.ToolBar()->actionTriggered(button); }, [](QDialog* d) { d->close(); }},
        {"Ctrl+V, Esc",
         [&] {
             window.activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
             window.PlayerTree()->setFocus();
             QTest::keyClick(window.PlayerTree(), Qt::Key_V, Qt::ControlModifier);
         },
         [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }},
        {"menu, Close", [&] { menu->trigger(); },
         [](QDialog* d) { Child<QPushButton>(d, "BUT_Cancel")->click(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        QPointer<QDialog> verify = openWith(way.open);
        ASSERT_TRUE(verify);
        verify->move(300, 200);
        QApplication::processEvents();
        r.program.session.settings.PrefVerifyLeft = "99999";
        way.close(verify);
        ASSERT_TRUE(gone(verify));
        EXPECT_NE(r.program.session.settings.PrefVerifyLeft.Trimmed(), "99999");
    }
}

}  // namespace
}  // namespace zbtest
