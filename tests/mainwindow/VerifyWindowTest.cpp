// The Pick Verification window beside the main window: a run and its
// Refresh, Fix Errors with the flash of the faulty slot, a list that the
// player table's changes empty, and the place kept on close.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QPalette>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

#include "CommandHarness.h"
#include "mainwindow/bracket/ui/BracketCanvas.h"
#include "shell/ui/Twips.h"
#include "mainwindow/bracket/ui/VerificationFlash.h"
#include "mainwindow/players/ui/Verify.h"

namespace zbtest {
namespace {

// Drives the pick check window against a two-player pool in which the second player has two
// faults, and checks the list, the jump to a fault, the flash and the close. VerifyHarness ties
// window and flash into a loop: Fix Errors shows the player, which starts the flash through the
// services, and the end of the flash enables the window again. FlashWatch records the colours of a
// widget and has to be built before the event loop runs on, or the first change is lost. Where a
// change must go unnoticed by the window, a test writes straight into the pool.
const QColor kRed(255, 0, 0);

struct VerifyHarness : CommandHarness {
    VerifyHarness() {
        zb::Pool p = MakePool(64);
        p.Setup.TieBreaker = {1, 0, 0};
        p.Setup.RegionName[0] = "East";
        for (const char* id : {"Ann", "Bob"}) {
            const int n = AddFullPlayer(p, id);
            PlayUpperTeams(p, kPlayer, n, 6);
            p.Players.PlayerTieBreakers[static_cast<std::size_t>(n)] = 150;
        }
        // Bob misses game 5 and his tie-breaker.
        p.Players.PlayerPicks[2][5] = zb::kNoPickEarly;
        // A tie-breaker of 0 counts as not given. Together with the missing pick Bob has two
        // faults, while Ann with her 150 has none.
        p.Players.PlayerTieBreakers[2] = 0;
        Open(p);
        window->resize(1400, 900);
        window->show();
        flash = std::make_unique<zb::VerificationFlash>(*window->Canvas(), state, messages);
        // The main window is the parent and deletes this one, unless closing it has done so
        // before; hence the plain new, and a QPointer that turns null by itself.
        verify = new zb::Verify(session, state, messages, Tree(), services, window.get());
        // With services.flash set, the fake starts the real flash instead of logging "Flash";
        // onEnd then undoes the disabling that Fix Errors leaves in force while the flash runs.
        flash->onEnd = [this] { verify->setEnabled(true); };
        services.flash = [this] { flash->Start(); };
        verify->show();
    }
    template <class W>
    W* Get(const char* name) {
        auto* w = verify->findChild<W*>(QLatin1String(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QListWidget* Errors() { return Get<QListWidget>("Errors"); }
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (int i = 0; i < Errors()->count(); ++i) out.push_back(Errors()->item(i)->text().toStdString());
        return out;
    }

    // As a member of the derived struct it is destroyed before the main window in the base, whose
    // canvas it was given.
    std::unique_ptr<zb::VerificationFlash> flash;
    QPointer<zb::Verify> verify;
};

// The colours a widget shows in `role` from now until the flash ends, each
// change once, however late the test gets to look.
class FlashWatch : public QObject {
public:
    // The resting colour goes in first, so a single flash reads grey, red, grey.
    FlashWatch(QWidget* w, QPalette::ColorRole role) : w_(w), role_(role), seen_{w->palette().color(role)} {
        w_->installEventFilter(this);
    }
    std::vector<QColor> UntilTheEnd(VerifyHarness& h) {
        // qWaitFor runs the event loop, without which neither the timer nor the palette events
        // would arrive. The 60 seconds are a limit for slow machines, not the expected time.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !h.flash->Running(); }, 60000)) << "the flash did not end";
        w_->removeEventFilter(this);
        return seen_;
    }
    bool eventFilter(QObject*, QEvent* e) override {
        // A palette change may leave the watched role as it was, so the colour is compared with
        // the last one kept. Returning false lets the widget handle the event as usual.
        if (e->type() == QEvent::PaletteChange && w_->palette().color(role_) != seen_.back())
            seen_.push_back(w_->palette().color(role_));
        return false;
    }

private:
    QWidget* w_;
    QPalette::ColorRole role_;
    std::vector<QColor> seen_;
};

TEST(VerifyWindow, RunListsTheFaultsAndRefreshDropsTheFixedOnes) {
    VerifyHarness h;
    EXPECT_TRUE(h.state.VerifyOpen);
    EXPECT_EQ(h.verify->windowTitle(), "Pick Verification");
    EXPECT_EQ(h.Get<QGroupBox>("Frame1")->title(), "Validation Errors:");
    EXPECT_FALSE(h.Get<QPushButton>("BUT_Fix")->isEnabled());
    EXPECT_EQ(h.Errors()->count(), 0);

    h.Get<QPushButton>("BUT_Verify")->click();
    EXPECT_EQ(h.Lines(), (std::vector<std::string>{"Bob-No pick Round1/Game5/East", "Bob-No Tie Breaker pts."}));
    // The run selects the first fault itself, so Fix Errors works without a click in the list.
    EXPECT_EQ(h.Errors()->currentRow(), 0);
    EXPECT_TRUE(h.Get<QPushButton>("BUT_Fix")->isEnabled());
    EXPECT_EQ(h.Get<QPushButton>("BUT_Verify")->text(), "&Refresh");

    // The value 0 counts as a pick, unlike kNoPickEarly, and 141 is a tie-breaker other than 0, so
    // the second run finds nothing.
    h.pool.Players.PlayerPicks[2][5] = 0;
    h.pool.Players.PlayerTieBreakers[2] = 141;
    h.Get<QPushButton>("BUT_Verify")->click();
    // The message takes up a row of the list, so a count of 1 does not by itself mean a fault; the
    // disabled list and button tell the two apart.
    EXPECT_EQ(h.Lines(), (std::vector<std::string>{"No errors were found"}));
    EXPECT_FALSE(h.Errors()->isEnabled());
    EXPECT_FALSE(h.Get<QPushButton>("BUT_Fix")->isEnabled());
    EXPECT_EQ(h.port.pointer, zb::kPointerDefault);
}

TEST(VerifyWindow, FixErrorsShowsThePlayerAndFlashesTheSlotThreeTimes) {
    VerifyHarness h;
    h.Get<QPushButton>("BUT_Verify")->click();
    h.Get<QPushButton>("BUT_Fix")->click();  // line 1: game 5

    EXPECT_EQ(h.state.CurrentView, zb::BracketView::Picks);
    EXPECT_EQ(h.state.CurrentPlayer, 2);
    EXPECT_EQ(h.Widget()->currentItem(), h.Node("P2"));
    EXPECT_EQ(h.state.BracketViewMode, zb::BracketViewState::Verifying);
    EXPECT_EQ(h.flash->AutoFix()->interval(), 300);
    EXPECT_FALSE(h.verify->isEnabled());
    QFrame* panel = h.window->Canvas()->Panel(2, 4);  // Round2_Teampnl(4), where game 5's winner goes
    const QColor grey = panel->palette().color(QPalette::Window);
    // The test has not run the event loop since the click, so the panel still has its resting
    // colour and the watch sees the first step.
    FlashWatch panelFlash(panel, QPalette::Window);
    QTest::qWait(30);
    EXPECT_EQ(h.port.pointer, zb::kPointerHourglass);
    // Six changes make three flashes: red at changes 1, 3 and 5, grey at 2, 4 and 6. With the
    // resting colour in front that is seven entries.
    EXPECT_EQ(panelFlash.UntilTheEnd(h), (std::vector<QColor>{grey, kRed, grey, kRed, grey, kRed, grey}));
    EXPECT_EQ(h.state.BracketViewMode, zb::BracketViewState::Normal);
    EXPECT_TRUE(h.verify->isEnabled());
    EXPECT_EQ(h.port.pointer, zb::kPointerDefault);

    // The tie-breaker line: a full new flash of the box, then its text selected.
    h.Errors()->setCurrentRow(1);
    // The signal is emitted by hand in place of a mouse double click, and starts a flash as the
    // button does.
    emit h.Errors()->itemDoubleClicked(h.Errors()->item(1));
    EXPECT_EQ(h.state.VerifyGameCode, "62");
    QLineEdit* box = h.window->Canvas()->TieBreaker();
    const QColor white = box->palette().color(QPalette::Base);
    FlashWatch boxFlash(box, QPalette::Base);
    EXPECT_EQ(boxFlash.UntilTheEnd(h), (std::vector<QColor>{white, kRed, white, kRed, white, kRed, white}));
    EXPECT_EQ(box->selectedText(), box->text());
    EXPECT_TRUE(h.verify->isEnabled());
}

TEST(VerifyWindow, ACodeWithoutASlotFlashesNothingButEndsAllTheSame) {
    VerifyHarness h;
    // These three lines set by hand what Fix Errors would leave behind, but with a code that fits
    // no slot; selecting the player's node then starts the flash.
    h.state.VerifyGameCode = "99";
    h.state.BracketViewMode = zb::BracketViewState::Verifying;
    h.verify->setEnabled(false);
    int steps = 0;
    QObject::connect(h.flash->AutoFix(), &QTimer::timeout, [&steps] { ++steps; });
    h.Tree().SelectPlayerNode(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !h.flash->Running(); }, 60000)) << "the flash did not end";
    EXPECT_EQ(steps, 7);  // six flash steps with nothing to show, then the end
    EXPECT_TRUE(h.verify->isEnabled());
    EXPECT_EQ(h.state.BracketViewMode, zb::BracketViewState::Normal);
}

TEST(VerifyWindow, APlayerTableChangeEmptiesTheListAndAStaleLineSelectsNobody) {
    VerifyHarness h;
    h.settings.PrefDeletePlayerConfirmation = "N";
    h.Get<QPushButton>("BUT_Verify")->click();
    ASSERT_EQ(h.Errors()->count(), 2);
    h.Click(h.Node("P1"));
    h.Menu("MNU_Players_Delete");  // Ann goes; Bob is player 1 now
    ASSERT_EQ(h.pool.Players.PlayerCount, 1);
    EXPECT_EQ(h.Errors()->count(), 0);
    EXPECT_FALSE(h.Get<QPushButton>("BUT_Fix")->isEnabled());

    // Bob's lines again, then Bob renamed behind the list's back and a new player in his number.
    h.Get<QPushButton>("BUT_Verify")->click();
    // This is the window's own Lines(), which keeps a player number with the text. Bob's is 1 now
    // that Ann's place has closed up.
    ASSERT_EQ(h.verify->Lines().at(0).player, 1);
    // Written straight into the pool, so the window gets no notice: its line still says Bob, but
    // number 1 is Cy.
    h.pool.Players.PlayerIds[1] = "Cy";
    // Emptied so that the text read below can come only from the Fix Errors click.
    h.port.boxes.clear();
    h.Get<QPushButton>("BUT_Fix")->click();
    EXPECT_EQ(h.LastText(), "Bob is no longer in the pool.  Click Refresh to check the picks again.");
    EXPECT_EQ(h.state.BracketViewMode, zb::BracketViewState::Normal);
    EXPECT_TRUE(h.verify->isEnabled());
    EXPECT_FALSE(h.flash->Running());
    EXPECT_EQ(h.Errors()->count(), 0);
}

TEST(VerifyWindow, CloseKeepsThePlaceInTwips) {
    VerifyHarness h;
    h.verify->move(700, 40);
    QApplication::processEvents();
    // Read before Cancel, because the window no longer exists afterwards.
    const QPoint at = h.verify->frameGeometry().topLeft();
    h.Get<QPushButton>("BUT_Cancel")->click();
    // A deferred delete waits for the event loop; sending it by hand makes the window go now, so
    // that the QPointer below is null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(h.state.VerifyOpen);
    EXPECT_EQ(h.settings.PrefVerifyLeft.Trimmed(),
              std::to_string(std::lround(zb::PxToTwips(at.x(), h.window->logicalDpiX()))));
    // A twip is 1/1440 inch, so at 96 dpi a pixel is 15 twips and 700 pixels give 10500, a value
    // of five characters.
    EXPECT_EQ(h.settings.PrefVerifyLeft.Trimmed().size(), 5u);  // 10000 twips or more
    EXPECT_EQ(h.settings.PrefVerifyTop.Trimmed(),
              std::to_string(std::lround(zb::PxToTwips(at.y(), h.window->logicalDpiY()))));
    EXPECT_TRUE(h.verify.isNull());  // the window is gone, not hidden
}

}  // namespace
}  // namespace zbtest
