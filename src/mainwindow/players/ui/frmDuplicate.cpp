/*
 * Asks the user about one incoming player and returns the answer through the caller's
 * duplicateNewId field. Load reads that field to tell which of two questions to ask, sets up the
 * texts and choices for it, and then blanks the field. Try Again, Add/Update and Skip end in
 * Finish, which stores the chosen standing action in the pool's setup, writes the answer and
 * closes the dialog. The caller must have the incoming player in the pool's record buffer, because
 * the ID shown comes from there.
 */
#include "mainwindow/players/ui/frmDuplicate.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "model/PlayerRules.h"
#include "platform/QtMessagePort.h"
#include "platform/StoredBoxes.h"
#include "platform/StoredText.h"

namespace zb {

// Pool and hand-over field are kept by reference and written when a button is pressed, so both
// must outlive the dialog.
frmDuplicate::frmDuplicate(Pool& pool, Text<50>& duplicateNewId, Messages& messages, HelpHook showHelp,
                           QWidget* parent)
    : QDialog(parent), pool_(pool), duplicateNewId_(duplicateNewId), msg_(messages), showHelp_(std::move(showHelp)) {
    setObjectName("frmDuplicate");
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    LAB_Message = new QLabel(this);
    LAB_Message->setObjectName("LAB_Message");
    LAB_Message->setTextFormat(Qt::PlainText);
    LAB_Message->setWordWrap(true);
    LAB_Message->setMinimumWidth(420);

    Label1 = new QLabel("New Name:", this);
    Label1->setObjectName("Label1");
    txt_NewPlayerID = new QLineEdit(this);
    txt_NewPlayerID->setObjectName("txt_NewPlayerID");
    SetStoredRoom(txt_NewPlayerID, pool_.Setup.PlayerIdLabel.View(), kPlayerIdLimit);
    txt_NewPlayerID->installEventFilter(this);
    Label1->setBuddy(txt_NewPlayerID);

    LAB_Action = new QLabel(this);
    LAB_Action->setObjectName("LAB_Action");
    lstAction = new QComboBox(this);
    lstAction->setObjectName("lstAction");
    LAB_Action->setBuddy(lstAction);

    BUT_TryAgain = new QPushButton("Try Again", this);
    BUT_TryAgain->setObjectName("BUT_TryAgain");
    BUT_TryAgain->setDefault(true);
    BUT_AddUpdate = new QPushButton(this);
    BUT_AddUpdate->setObjectName("BUT_AddUpdate");
    BUT_Skip = new QPushButton("&Skip", this);
    BUT_Skip->setObjectName("BUT_Skip");
    BUT_Help = new QPushButton("&Help", this);
    BUT_Help->setObjectName("BUT_Help");

    auto* fields = new QGridLayout;
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(txt_NewPlayerID, 0, 1);
    fields->addWidget(LAB_Action, 1, 0);
    fields->addWidget(lstAction, 1, 1);
    fields->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BUT_TryAgain);
    buttons->addWidget(BUT_AddUpdate);
    buttons->addWidget(BUT_Skip);
    buttons->addStretch(1);
    buttons->addWidget(BUT_Help);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LAB_Message);
    layout->addSpacing(8);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // Ties the window to the size its contents ask for: it grows with the wrapped message, and the
    // user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BUT_TryAgain, &QPushButton::clicked, this, [this] {
        // An ID the pool cannot hold whole would come back cut, as another
        // player's or the same duplicate again.
        if (!StoredBoxFits(txt_NewPlayerID, msg_)) return;
        Finish(TrimRight(ToStored(txt_NewPlayerID->text())));
    });
    // One answer serves both questions; only the button's caption changes, to Update for a
    // duplicate and Add New for a player not found.
    connect(BUT_AddUpdate, &QPushButton::clicked, this, [this] { Finish("ADD/UPDATE"); });
    connect(BUT_Skip, &QPushButton::clicked, this, [this] { Finish(""); });
    // Help leaves the question open: it neither stores the action nor writes an answer.
    connect(BUT_Help, &QPushButton::clicked, this, [this] {
        if (showHelp_) showHelp_(HelpCommand::ActiveWindow);
    });

    Load();
}

void frmDuplicate::Load() {
    // A filled field means that the ID is taken, a blank one that it was not found. This must be
    // read before the field is blanked at the end, and is kept in forDuplicate_ because the field
    // cannot tell afterwards.
    const bool duplicate = !duplicateNewId_.IsBlank();
    forDuplicate_ = duplicate;

    const QString id = FromStored(pool_.Players.RecordBuffer.PlayerId.RTrimmed());
    const QString label = FromStoredTrimmed(pool_.Setup.PlayerIdLabel);
    const QString found = duplicate ? QStringLiteral("There is already") : QStringLiteral("There is not");

    if (duplicate) {
        setWindowTitle("Duplicate Found");
        LAB_Message->setText(found + " a player on file with the " + label + " of: \n\n" + id +
                             "\n\nPlease enter a different " + label + " such as: \n\n" +
                             FromStored(DuplicateIdSuggestion(pool_.Players.RecordBuffer.PlayerId.View())) +
                             "\n\nand select Try Again.  You may also select Skip to skip this player entirely or "
                             "Update to update the existing player.");
        BUT_AddUpdate->setText("&Update");
        lstAction->addItems({"Always Warn", "Always Skip", "Always Update"});
        // The order of the entries is the stored number: 0 warns, 1 skips, 2 updates. The other
        // list uses the same numbers, with 2 meaning add new, so the entries must not be
        // reordered.
        lstAction->setCurrentIndex(pool_.Setup.DuplicateFoundAction);
        LAB_Action->setText("Duplicate Action:");
        // Starts from the incoming ID, so a small change is enough for another try.
        txt_NewPlayerID->setText(FromStored(duplicateNewId_.Trimmed()));
    } else {
        setWindowTitle("Duplicate Not Found");
        LAB_Message->setText(found + " a player on file with the " + label + " of: \n\n" + id +
                             "\n\nPlease enter a different " + label +
                             " to try and match with and then select Try Again.  You may also select Skip to skip "
                             "this player entirely or Add New to add a brand new player.");
        BUT_AddUpdate->setText("&Add New");
        lstAction->addItems({"Always Warn", "Always Skip", "Always Add New"});
        lstAction->setCurrentIndex(pool_.Setup.DuplicateNotFoundAction);
        LAB_Action->setText("No Duplicate Action:");
        txt_NewPlayerID->clear();
    }
    // Closing the window without a button answers Skip.
    duplicateNewId_ = std::string_view();
}

// Saves the action for the question that was asked and leaves the other one alone. It runs for
// Skip as well as for the other answers, but not when the window is closed without a button.
void frmDuplicate::StoreDuplicateAction() {
    // A stored value outside the list shows no selection and is kept.
    const int chosen = lstAction->currentIndex();
    if (chosen < 0) return;
    std::int16_t& setting =
        forDuplicate_ ? pool_.Setup.DuplicateFoundAction : pool_.Setup.DuplicateNotFoundAction;
    // The pool is marked as changed only by a real difference: with 0 stored, choosing Always Skip
    // stores 1 and sets the mark, while leaving Always Warn does neither.
    if (setting != chosen) {
        setting = static_cast<std::int16_t>(chosen);
        pool_.PoolChanged = true;
    }
}

// Each answer ends in accept(), so the dialog's result code does not tell them apart; the
// hand-over field does. handOver may view a temporary string of the click handler and must not be
// kept beyond this call.
void frmDuplicate::Finish(std::string_view handOver) {
    StoreDuplicateAction();
    duplicateNewId_ = handOver;
    accept();
}

bool frmDuplicate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txt_NewPlayerID && event->type() == QEvent::FocusIn) {
        // After the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, txt_NewPlayerID, [box = txt_NewPlayerID] { SelectAllText(box); });
    }
    // The focus event is watched, not consumed, so the box still handles it.
    return QDialog::eventFilter(watched, event);
}

void QtDuplicateDialog::ShowDuplicateDialog(Pool& pool, Text<50>& duplicateNewId) {
    frmDuplicate dialog(pool, duplicateNewId, messages_, showHelp_, parent_);
    // The result of exec() is not needed: the answer is in duplicateNewId, which stays blank if
    // the window was simply closed.
    dialog.exec();
}

}  // namespace zb
