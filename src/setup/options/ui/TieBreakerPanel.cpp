/*
 * Shows the tie-breaker switch, the break type and the three breaker lists as a mirror of rules_.
 * A user action calls one rules_ method and then Sync, which rewrites the controls from the state
 * the rules arrived at. The check box emits edited() on a click, while choices in the lists do
 * not.
 */
#include "setup/options/ui/TieBreakerPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/StoredText.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

namespace {

QComboBox* List(const char* name, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    return list;
}

}  // namespace

TieBreakerPanel::TieBreakerPanel(Messages& messages, QWidget* parent) : QWidget(parent), rules_(messages) {
    setObjectName(QStringLiteral("TieBreakerPanel"));
    BreakTies = new QCheckBox(QStringLiteral("Use Tie Breakers"), this);
    BreakTies->setObjectName(QStringLiteral("BreakTies"));
    BreakType = List("BreakType", this);
    // The item's position is the number that ChooseBreakType receives and BreakType() returns, so
    // the order of kBreakTypes matters.
    for (std::string_view t : kBreakTypes) BreakType->addItem(QString::fromLatin1(t.data(), static_cast<int>(t.size())));
    TieBreak = {List("TieBreak1", this), List("TieBreak2", this), List("TieBreak3", this)};

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Break Ties:"), BreakType);
    form->addRow(QStringLiteral("First Breaker:"), TieBreak[0]);
    form->addRow(QStringLiteral("Second Breaker:"), TieBreak[1]);
    form->addRow(QStringLiteral("Third Breaker:"), TieBreak[2]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BreakTies);
    layout->addLayout(form);
    layout->addStretch(1);

    ConnectEntry(BreakTies, &QCheckBox::clicked, this, messages, [this](bool on) {
        rules_.ClickBreakTies(on);
        Sync();
        emit edited();
    });
    ConnectEntry(BreakType, &QComboBox::activated, this, messages, [this](int i) {
        rules_.ChooseBreakType(i);
        Sync();
    });
    // The rules number the lists from 1 and the array from 0: list 2 is TieBreak[1], the second
    // breaker.
    for (int list = 1; list <= 3; ++list) {
        ConnectEntry(TieBreak[static_cast<std::size_t>(list - 1)], &QComboBox::activated, this, messages, [this, list](int i) {
            rules_.Choose(list, i);
            Sync();
        });
    }
    Sync();
}

void TieBreakerPanel::Load(const SetupRecord& setup, int skipped, std::int16_t templateTieBreak1) {
    rules_.Load(setup, skipped, templateTieBreak1);
    Sync();
}

bool TieBreakerPanel::Check() {
    if (rules_.Check()) return true;
    // The cause of a refusal is not looked at here; the focus goes to the first breaker in each
    // case.
    TieBreak[0]->setFocus(Qt::OtherFocusReason);
    return false;
}

void TieBreakerPanel::Defaults() {
    // Read before the reset, since edited() is emitted only if tie breaking was off until now.
    const bool was = rules_.BreakTies();
    rules_.Defaults();
    Sync();
    if (!was) emit edited();
}

void TieBreakerPanel::SetRoundNames(const RoundNames& names) {
    rules_.SetRoundNames(names);
    Sync();
}

void TieBreakerPanel::Sync() {
    const QSignalBlocker b0(BreakTies), b1(BreakType);
    BreakTies->setChecked(rules_.BreakTies());
    BreakType->setCurrentIndex(rules_.BreakType());
    BreakType->setEnabled(rules_.ListsEnabled());
    // The lists are refilled only when the entries differ from those last shown, for instance
    // after new round names. The copy must be updated along with them, or later calls would
    // compare with old entries.
    const bool refill = shownBreakers_ != rules_.Breakers();
    shownBreakers_ = rules_.Breakers();
    for (int list = 1; list <= 3; ++list) {
        QComboBox* box = TieBreak[static_cast<std::size_t>(list - 1)];
        // Refilling and selecting change the current index; the block keeps those changes from
        // being signalled.
        const QSignalBlocker block(box);
        if (refill) {
            box->clear();
            for (const std::string& entry : shownBreakers_) box->addItem(FromStored(entry));
        }
        // Must follow the refill, because clear() drops the current index and the first item added
        // becomes the current one.
        box->setCurrentIndex(rules_.Index(list));
        box->setEnabled(rules_.ListsEnabled());
    }
}

}  // namespace zb
