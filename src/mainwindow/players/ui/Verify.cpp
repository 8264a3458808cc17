/*
 * Checks the picks of the players in the pool, lists what is wrong and leads the user to the
 * chosen game. RunVerification fills lines_ and the Errors list row for row; FixErrors turns the
 * selected row back into a player, sets the shared MainWindowState and selects that player's node
 * in the tree. The tree's PlayerTableChanged signal empties both lists again. The window marks
 * itself open in the shared state when built, and Unload clears that mark and stores the window's
 * place.
 */
#include "mainwindow/players/ui/Verify.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "shell/ui/Twips.h"
#include "mainwindow/frame/MainWindowState.h"
#include "mainwindow/players/ui/PlayerTree.h"
#include "platform/StoredText.h"
#include "model/EventEntry.h"
#include "shell/Session.h"
#include "shell/ShellCommands.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

namespace {

// A place in twips as the five characters of its setting.
std::string PlaceText(int px, int dpi) {
    // The limits are the smallest and largest whole numbers that fit five characters. At 96 dpi a
    // pixel is 15 twips, so 100 px gives "1500", while -700 px would be -10500 and is stored as
    // "-9999".
    const long twips = std::clamp(std::lround(PxToTwips(px, dpi)), -9999L, 99999L);
    return std::to_string(twips);
}

}  // namespace

Verify::Verify(Session& session, MainWindowState& state, Messages& messages, PlayerTree& tree, ShellCommands& shell,
               QWidget* parent)
    : QDialog(parent), session_(session), state_(state), msg_(messages), tree_(tree), shell_(shell) {
    setObjectName(QStringLiteral("Verify"));
    setWindowTitle(QStringLiteral("Pick Verification"));
    setModal(false);
    // The window deletes itself once closed, so it must be created with new, and a pointer to it
    // is dead after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    BUT_Verify = new QPushButton(QStringLiteral("Verify..."), this);
    BUT_Verify->setObjectName(QStringLiteral("BUT_Verify"));
    BUT_Verify->setDefault(true);
    BUT_Fix = new QPushButton(QStringLiteral("Fix Errors..."), this);
    BUT_Fix->setObjectName(QStringLiteral("BUT_Fix"));
    BUT_Cancel = new QPushButton(QStringLiteral("&Close"), this);
    BUT_Cancel->setObjectName(QStringLiteral("BUT_Cancel"));
    BUT_Help = new QPushButton(QStringLiteral("&Help"), this);
    BUT_Help->setObjectName(QStringLiteral("BUT_Help"));
    Frame1 = new QGroupBox(QStringLiteral("Validation Errors:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Errors = new QListWidget(Frame1);
    Errors->setObjectName(QStringLiteral("Errors"));
    Errors->setMinimumSize(380, 260);
    (new QVBoxLayout(Frame1))->addWidget(Errors);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {BUT_Verify, BUT_Fix, BUT_Cancel, BUT_Help}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Frame1, 1);
    layout->addLayout(buttons);

    ConnectEntry(BUT_Verify, &QPushButton::clicked, this, msg_, [this] { RunVerification(); });
    ConnectEntry(BUT_Fix, &QPushButton::clicked, this, msg_, [this] { FixErrors(); });
    ConnectEntry(Errors, &QListWidget::itemDoubleClicked, this, msg_, [this] {
        if (BUT_Fix->isEnabled()) FixErrors();
    });
    connect(BUT_Cancel, &QPushButton::clicked, this, &QDialog::close);
    ConnectEntry(BUT_Help, &QPushButton::clicked, this, msg_,
                 [this] { shell_.ShowHelp(HelpCommand::ActiveWindow, 0); });
    ConnectEntry(&tree_, &PlayerTree::PlayerTableChanged, this, msg_, [this] { ClearErrors(); });

    // Load.
    state_.VerifyOpen = true;
    BUT_Fix->setEnabled(false);
}

void Verify::RunVerification() {
    BusyPointer busy(msg_);
    // Both lists are emptied before the check runs, so if it throws, no row from the last run
    // stays behind.
    Errors->clear();
    lines_.clear();
    VerifyRun run = RunPickVerification(session_.pool, msg_, capacity_);
    lines_ = std::move(run.lines);
    if (!lines_.empty()) {
        for (const VerifyLine& line : lines_) Errors->addItem(FromStored(line.text));
        Errors->setEnabled(true);
        BUT_Fix->setEnabled(true);
        // Selects the first error, so Fix Errors has a row to work on at once.
        Errors->setCurrentRow(0);
    } else {
        // This row has no entry in lines_, so FixErrors would turn it down by its range check even
        // if it were selected.
        Errors->addItem(QStringLiteral("No errors were found"));
        Errors->setEnabled(false);
        BUT_Fix->setEnabled(false);
    }
    BUT_Verify->setText(QStringLiteral("&Refresh"));
}

void Verify::FixErrors() {
    const int row = Errors->currentRow();
    // The current row is -1 when nothing is selected.
    if (row < 0 || static_cast<std::size_t>(row) >= lines_.size()) return;
    // A reference into lines_: it must not be used after ClearErrors.
    const VerifyLine& line = lines_[static_cast<std::size_t>(row)];
    // The stored line is matched against the pool as it is now; 0 means the player was not found.
    // The player also needs a node in the tree, since the bracket is shown by selecting it.
    const int player = VerifiedPlayer(session_.pool, line);
    if (player == 0 || !tree_.PlayerNode(player)) {
        msg_.ShowInfoMessage((line.playerId.empty() ? std::string("That player") : line.playerId) +
                             " is no longer in the pool.  Click Refresh to check the picks again.");
        ClearErrors();
        return;
    }
    msg_.SetMousePointer(kPointerHourglass);
    setEnabled(false);  // until the flash ends
    // The state is filled in before the node is selected, because selecting it is what brings up
    // the bracket, which then finds the player, the game and the Verifying mode in place. Neither
    // the pointer nor this window is restored here; that is left to the code that ends the flash.
    state_.CurrentPlayer = player;
    state_.VerifyGameCode = line.code;
    state_.CurrentView = BracketView::Picks;
    state_.BracketViewMode = BracketViewState::Verifying;
    tree_.SelectPlayerNode(player);
}

void Verify::ClearErrors() {
    Errors->clear();
    lines_.clear();
    BUT_Fix->setEnabled(false);
}

void Verify::done(int result) {
    // Runs before the base class hides the window, so the place is read while it is still on
    // screen.
    Unload();
    QDialog::done(result);
}

// A close event on a hidden window does not pass through done().
void Verify::closeEvent(QCloseEvent* event) {
    Unload();
    QDialog::closeEvent(event);
}

void Verify::Unload() {
    // Closing a visible window comes here twice: closeEvent calls this, then QDialog::closeEvent
    // rejects the dialog and so passes through done(). The second call must not store the place
    // again.
    if (unloaded_) return;
    unloaded_ = true;
    state_.VerifyOpen = false;
    // The frame's corner, title bar included, is the point that move() takes, so the place can be
    // handed back to it without an offset.
    const QPoint place = frameGeometry().topLeft();
    session_.settings.PrefVerifyLeft = PlaceText(place.x(), logicalDpiX());
    session_.settings.PrefVerifyTop = PlaceText(place.y(), logicalDpiY());
}

}  // namespace zb
