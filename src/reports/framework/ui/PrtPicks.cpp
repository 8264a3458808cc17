/*
 * Lets the user pick which players to print. The list is filled from the player table when the
 * dialog is built, each entry carrying its player number, and the search box and the All and None
 * buttons then change the selection. The pool is written only when Ok is pressed with at least one
 * entry selected; Cancel goes straight to reject and leaves the print flags alone.
 */
#include "reports/framework/ui/PrtPicks.h"

#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/QtMessagePort.h"
#include "platform/StoredText.h"
#include "platform/PlayerNames.h"
#include "reports/framework/PlayerSelection.h"
#include "setup/tournament/ui/DialogEntry.h"
#include "model/EventEntry.h"
#include "shell/ui/GuardedConnect.h"
#include "shell/ui/WorkingDialog.h"
#include "platform/StoredBoxes.h"

namespace zb {

PrtPicks::PrtPicks(Pool& pool, Messages& messages, std::function<void()> help, QWidget* parent)
    : QDialog(parent), pool_(pool), msg_(messages), help_(std::move(help)) {
    setObjectName(QStringLiteral("PrtPicks"));
    setWindowTitle(QStringLiteral("Select Players To Print"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    PrintPicks = new QListWidget(this);
    PrintPicks->setObjectName(QStringLiteral("PrintPicks"));
    PrintPicks->setSortingEnabled(true);
    // In this mode a click toggles one entry and keeps the others selected.
    PrintPicks->setSelectionMode(QAbstractItemView::MultiSelection);
    // One line of text each: the list need not measure thousands of names.
    PrintPicks->setUniformItemSizes(true);
    auto* label = new QLabel(QStringLiteral("Search For:"), this);
    SearchFor = new QLineEdit(this);
    SearchFor->setObjectName(QStringLiteral("SearchFor"));
    SearchFor->setMaxLength(50);
    SetNoStoredRoom(SearchFor);  // only looked up
    SearchFor->installEventFilter(this);
    label->setBuddy(SearchFor);

    BUT_Ok = DialogButton(this, "BUT_Ok", QStringLiteral("&Ok"));
    BUT_Ok->setDefault(true);
    BUT_Cancel = DialogButton(this, "BUT_Cancel", QStringLiteral("&Cancel"));
    BUT_All = DialogButton(this, "BUT_All", QStringLiteral("&All"));
    BUT_None = DialogButton(this, "BUT_None", QStringLiteral("&None"));
    BUT_Help = DialogButton(this, "BUT_Help", QStringLiteral("&Help"));

    auto* search = new QHBoxLayout;
    search->addWidget(label);
    search->addWidget(SearchFor);
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {BUT_Ok, BUT_Cancel, BUT_All, BUT_None, BUT_Help}) side->addWidget(b);
    side->addStretch();
    auto* left = new QVBoxLayout;
    left->addLayout(search);
    left->addWidget(PrintPicks);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(side);

    ConnectEntry(BUT_All, &QPushButton::clicked, this, msg_, [this] { SelectAll(); });
    ConnectEntry(BUT_None, &QPushButton::clicked, this, msg_, [this] { SelectNone(); });
    ConnectEntry(BUT_Ok, &QPushButton::clicked, this, msg_, [this] { Ok(); });
    connect(BUT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectEntry(BUT_Help, &QPushButton::clicked, this, msg_, [this] {
        if (help_) help_();
    });
    ConnectEntry(SearchFor, &QLineEdit::textChanged, this, msg_, [this] { Search(); });
    // Typing starts in Search For, which adds to the selection; the list's
    // own type-ahead would replace it.
    setTabOrder(SearchFor, PrintPicks);
    SearchFor->setFocus();
    // Runs last because it fills PrintPicks, which must exist by then.
    Load();
}

void PrtPicks::Load() {
    selectingAll_ = false;
    SlowWork work(parentWidget(), "Select Players To Print", "Loading the players...");
    const PlayerTable& t = pool_.Players;
    // Players are numbered from 1, so the limit is the count plus one, capped by the table's
    // length. With PlayerCount 3, n is 4 and entries 1 to 3 are read; a zero or negative count
    // gives n = 1 and an empty list.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max<int>(t.PlayerCount, 0)) + 1, t.Length());
    // The names as the player tree shows and orders them, sorted once and
    // inserted in that order rather than one sorted insertion per player.
    std::vector<std::pair<QString, int>> names;
    names.reserve(n);
    for (std::size_t i = 1; i < n; ++i) {
        // The number travels with the name through the sort, so players with identical names
        // remain distinct entries.
        names.emplace_back(FromStored(Trim(t.PlayerIds[i].View())), static_cast<int>(i));
        work.Step();
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const auto& a, const auto& b) { return PlayerTextBefore(a.first, b.first); });
    // With sorting off, each addItem simply appends, which keeps the order just made.
    PrintPicks->setSortingEnabled(false);
    for (const auto& [name, player] : names) {
        PrintPicks->addItem(new PlayerListItem(name, player));
        work.Step();
    }
    PrintPicks->setSortingEnabled(true);
}

// Selects the whole search text when the box gains focus, so that new typing replaces it. The zero
// timer delays this until the current event is finished, since the mouse press that brought the
// focus would otherwise place the cursor and drop the selection. The box is the timer's context,
// so nothing runs if it is destroyed first. The event itself still goes on to the box.
bool PrtPicks::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SearchFor && event->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, SearchFor, [box = SearchFor] { SelectAllText(box); });
    }
    return QDialog::eventFilter(watched, event);
}

void PrtPicks::SelectAll() {
    BusyPointer busy(msg_);
    selectingAll_ = true;
    PrintPicks->selectAll();
    selectingAll_ = false;
}

void PrtPicks::SelectNone() {
    BusyPointer busy(msg_);
    PrintPicks->clearSelection();
}

// Runs at each change of the search text. Nothing is deselected here, so an entry found for an
// earlier, shorter text stays selected.
void PrtPicks::Search() {
    if (PrintPicks->count() == 0) return;
    QStringList names;
    names.reserve(PrintPicks->count());
    // Collected in row order, so the index FindPlayerName returns is also the row in the list.
    for (int i = 0; i < PrintPicks->count(); ++i) names << PrintPicks->item(i)->text();
    // The entry found joins the entries already selected.
    QListWidgetItem* item = PrintPicks->item(FindPlayerName(names, SearchFor->text()));
    item->setSelected(true);
    // NoUpdate moves only the current entry; the selection stays as the user built it.
    PrintPicks->setCurrentItem(item, QItemSelectionModel::NoUpdate);
    PrintPicks->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

// With nothing selected the dialog stays open after the message. Otherwise the flags are stored
// and picksSelected_ is set before accept closes the dialog, so both are ready when the caller
// resumes.
void PrtPicks::Ok() {
    const QList<QListWidgetItem*> selected = PrintPicks->selectedItems();
    if (selected.isEmpty()) {
        msg_.ShowInfoMessage("No players were selected.");
        return;
    }
    std::vector<int> chosen;
    // Reads back the player number, not the row, because the list is in name order and rows do not
    // match the table.
    for (const QListWidgetItem* item : selected) chosen.push_back(item->data(Qt::UserRole).toInt());
    StorePrintFlags(pool_.Players, chosen);
    picksSelected_ = true;
    accept();
}

}  // namespace zb
