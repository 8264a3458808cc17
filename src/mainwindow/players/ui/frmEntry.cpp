/*
 * Lets the user set how brackets are filled in and what happens to duplicate players. Load copies
 * the pool's setup into the controls, OptionChosen keeps the repick controls in step with the
 * chosen entry style, and Form reads the controls back into an EntryStyleForm. Ok passes that form
 * to EntryStyleOk together with changed_, and the answer decides whether the dialog closes. Until
 * then the choices stay in the controls, so Cancel has nothing to undo.
 */
#include "mainwindow/players/ui/frmEntry.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/EventEntry.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

namespace {

// Builds a named list owned by parent. The position of an entry is the number that Load sets and
// Form reads, so the order of the entries carries meaning.
QComboBox* List(QWidget* parent, const char* name, const QStringList& entries) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->addItems(entries);
    return list;
}

}  // namespace

frmEntry::frmEntry(Pool& pool, Messages& messages, std::function<void()> showHelp, QWidget* parent)
    : QDialog(parent), pool_(pool), msg_(messages), showHelp_(std::move(showHelp)) {
    setObjectName(QStringLiteral("frmEntry"));
    setWindowTitle(QStringLiteral("Entry Style"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Frame_Entry = new QGroupBox(QStringLiteral("Entry Settings"), this);
    Frame_Entry->setObjectName(QStringLiteral("Frame_Entry"));
    rbStandardBracket = new QRadioButton(QStringLiteral("Fill Out The Entire Bracket"), Frame_Entry);
    rbStandardBracket->setObjectName(QStringLiteral("rbStandardBracket"));
    rbRoundByRound = new QRadioButton(QStringLiteral("Round By Round RePick Pools"), Frame_Entry);
    rbRoundByRound->setObjectName(QStringLiteral("rbRoundByRound"));
    cbReSeed = new QCheckBox(QStringLiteral("Auto ReSeed Pairings (NFL/NHL)"), Frame_Entry);
    cbReSeed->setObjectName(QStringLiteral("cbReSeed"));
    // Left empty here because its entries depend on the pool size; Load adds them.
    lstRoundsAtATime = List(Frame_Entry, "lstRoundsAtATime", {});
    auto* rounds = new QHBoxLayout;
    rounds->addWidget(new QLabel(QStringLiteral("Pick"), Frame_Entry));
    rounds->addWidget(lstRoundsAtATime);
    rounds->addWidget(new QLabel(QStringLiteral("Rounds At A Time"), Frame_Entry));
    rounds->addStretch(1);
    auto* repick = new QVBoxLayout;
    // The left margin sets the two repick controls in beneath the Round By Round option they
    // belong to.
    repick->setContentsMargins(24, 0, 0, 0);
    repick->addWidget(cbReSeed);
    repick->addLayout(rounds);
    auto* entry = new QVBoxLayout(Frame_Entry);
    entry->addWidget(rbStandardBracket);
    entry->addWidget(rbRoundByRound);
    entry->addLayout(repick);

    Frame_Duplicates = new QGroupBox(QStringLiteral("Duplicate Player Settings"), this);
    Frame_Duplicates->setObjectName(QStringLiteral("Frame_Duplicates"));
    lstDuplicatePlayer = List(Frame_Duplicates, "lstDuplicatePlayer", {"Always Warn", "Always Skip", "Always Update"});
    lstNoDuplicatePlayer =
        List(Frame_Duplicates, "lstNoDuplicatePlayer", {"Always Warn", "Always Skip", "Always Add New"});
    auto* duplicates = new QFormLayout(Frame_Duplicates);
    duplicates->addRow(QStringLiteral("If Duplicate Player Found:"), lstDuplicatePlayer);
    duplicates->addRow(QStringLiteral("If Duplicate Player Not Found:"), lstNoDuplicatePlayer);

    BUT_Ok = new QPushButton(QStringLiteral("&Ok"), this);
    BUT_Ok->setObjectName(QStringLiteral("BUT_Ok"));
    BUT_Ok->setDefault(true);
    BUT_Cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    BUT_Cancel->setObjectName(QStringLiteral("BUT_Cancel"));
    BUT_Help = new QPushButton(QStringLiteral("&Help"), this);
    BUT_Help->setObjectName(QStringLiteral("BUT_Help"));
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {BUT_Ok, BUT_Cancel, BUT_Help}) buttons->addWidget(b);
    buttons->addStretch(1);

    auto* frames = new QVBoxLayout;
    frames->addWidget(Frame_Entry);
    frames->addWidget(Frame_Duplicates);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(frames, 1);
    layout->addLayout(buttons);

    for (QRadioButton* option : {rbStandardBracket, rbRoundByRound}) {
        // Listens to clicked, which setChecked does not emit, so filling in the form from code
        // does not run OptionChosen.
        ConnectEntry(option, &QRadioButton::clicked, this, msg_, [this] { OptionChosen(); });
    }
    ConnectEntry(cbReSeed, &QCheckBox::clicked, this, msg_, [this] {
        // changed_ follows the two options and this box. The three lists do not set it; their
        // choices reach EntryStyleOk through the form alone.
        if (!loading_) changed_ = true;
    });
    ConnectEntry(BUT_Ok, &QPushButton::clicked, this, msg_, [this] { Ok(); });
    connect(BUT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectEntry(BUT_Help, &QPushButton::clicked, this, msg_, [this] {
        if (showHelp_) showHelp_();
    });

    Load();
}

void frmEntry::Load() {
    // While this is set, the click handlers do not count a change as the user's.
    loading_ = true;
    const EntryStyleForm f = LoadEntryStyle(pool_.Setup);
    (f.RoundByRound ? rbRoundByRound : rbStandardBracket)->setChecked(true);
    // Load sets the enabled state itself, since OptionChosen does not run for a choice made in
    // code.
    cbReSeed->setEnabled(f.RoundByRound);
    lstRoundsAtATime->setEnabled(f.RoundByRound);
    cbReSeed->setChecked(f.Reseed);
    for (const std::string& entry : RoundsAtATimeEntries(pool_.Setup.PoolSize)) {
        lstRoundsAtATime->addItem(QString::fromStdString(entry));
    }
    // Must come after the entries are added: an index set on an empty list does not take and
    // leaves nothing selected.
    lstRoundsAtATime->setCurrentIndex(f.RoundsAtATime);
    lstDuplicatePlayer->setCurrentIndex(f.DuplicateFound);
    lstNoDuplicatePlayer->setCurrentIndex(f.DuplicateNotFound);
    loading_ = false;
    // The dialog is ready, so the pointer goes back to normal whatever the caller had set.
    msg_.SetMousePointer(kPointerDefault);
}

// Reseeding belongs to round by round entry only, so the standard bracket clears the box as well
// as disabling it. Going back to round by round enables it but does not restore the tick, whereas
// the number of rounds keeps its choice. A click on the option already chosen also counts as a
// change.
void frmEntry::OptionChosen() {
    const bool roundByRound = rbRoundByRound->isChecked();
    if (!roundByRound) cbReSeed->setChecked(false);
    cbReSeed->setEnabled(roundByRound);
    lstRoundsAtATime->setEnabled(roundByRound);
    if (!loading_) changed_ = true;
}

EntryStyleForm frmEntry::Form() const {
    EntryStyleForm f;
    f.RoundByRound = rbRoundByRound->isChecked();
    f.Reseed = cbReSeed->isChecked();
    // A list with nothing selected reports -1, which becomes 0, the first entry. For the two
    // duplicate lists that is Always Warn, so a form never carries a negative choice.
    f.RoundsAtATime = std::max(lstRoundsAtATime->currentIndex(), 0);
    f.DuplicateFound = std::max(lstDuplicatePlayer->currentIndex(), 0);
    f.DuplicateNotFound = std::max(lstNoDuplicatePlayer->currentIndex(), 0);
    return f;
}

// Closes the dialog only when EntryStyleOk answers Close. With another answer it stays open with
// the user's choices still in the controls, and Ok can be pressed again.
void frmEntry::Ok() {
    // Held for the whole call, so it also covers the work done in EntryStyleOk.
    BusyPointer busy(msg_);
    if (EntryStyleOk(pool_, Form(), changed_, msg_) == EntryStyleEnd::Close) accept();
}

}  // namespace zb
