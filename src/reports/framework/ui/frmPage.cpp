/*
 * Builds the modal page orientation dialog and moves its choice between the pool's report record
 * and the radio buttons. The constructor creates and connects the controls, then calls Load, which
 * shows the stored choice with change tracking switched off. User actions go through MarkChanged,
 * and Defaults only refills the screen. The record is written in Ok alone, so Cancel leaves it as
 * it was.
 */
#include "reports/framework/ui/frmPage.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/ReportDefaults.h"
#include "platform/StoredText.h"
#include "setup/tournament/ui/DialogEntry.h"
#include "model/EventEntry.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

frmPage::frmPage(Pool& pool, Messages& messages, std::function<void()> help, QWidget* parent)
    : QDialog(parent), pool_(pool), msg_(messages), help_(std::move(help)) {
    setObjectName(QStringLiteral("frmPage"));
    setWindowTitle(QStringLiteral("Page Orientation"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    RB_UseCurrent = new QRadioButton(QStringLiteral("Use Current Page Setup"), this);
    RB_UseCurrent->setObjectName(QStringLiteral("RB_UseCurrent"));
    RB_UseReport = new QRadioButton(QStringLiteral("Use Report Specific"), this);
    RB_UseReport->setObjectName(QStringLiteral("RB_UseReport"));
    // The two mode buttons need a group of their own: radio buttons with the same parent would
    // otherwise exclude each other across the whole dialog, rows included.
    auto* mode = new QButtonGroup(this);
    mode->addButton(RB_UseCurrent);
    mode->addButton(RB_UseReport);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Portrait"), this), 0, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("Landscape"), this), 0, 2, Qt::AlignHCenter);
    for (int i = 0; i < kOrientationRows; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const QString n = QString::number(i);
        ReportName[k] = new QLabel(this);
        ReportName[k]->setObjectName(QStringLiteral("ReportName_") + n);
        Portrait[k] = new QRadioButton(this);
        Portrait[k]->setObjectName(QStringLiteral("Portrait_") + n);
        Landscape[k] = new QRadioButton(this);
        Landscape[k]->setObjectName(QStringLiteral("Landscape_") + n);
        // One group per row keeps the rows independent, so choosing Landscape for one report
        // leaves the others alone.
        auto* row = new QButtonGroup(this);
        row->addButton(Portrait[k]);
        row->addButton(Landscape[k]);
        grid->addWidget(ReportName[k], i + 1, 0);
        grid->addWidget(Portrait[k], i + 1, 1, Qt::AlignHCenter);
        grid->addWidget(Landscape[k], i + 1, 2, Qt::AlignHCenter);
        for (QRadioButton* b : {Portrait[k], Landscape[k]}) {
            // The clicked signal comes from the user only; setChecked does not emit it. Show
            // therefore has to mark its own changes.
            ConnectEntry(b, &QRadioButton::clicked, this, msg_, [this] { MarkChanged(); });
        }
    }

    BUT_Ok = DialogButton(this, "BUT_Ok", QStringLiteral("&Ok"));
    BUT_Ok->setDefault(true);
    BUT_Cancel = DialogButton(this, "BUT_Cancel", QStringLiteral("&Cancel"));
    BUT_Reset = DialogButton(this, "BUT_Reset", QStringLiteral("&Defaults"));
    BUT_Help = DialogButton(this, "BUT_Help", QStringLiteral("&Help"));

    auto* modes = new QHBoxLayout;
    modes->addWidget(RB_UseCurrent);
    modes->addWidget(RB_UseReport);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {BUT_Ok, BUT_Cancel, BUT_Reset, BUT_Help}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(modes);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    ConnectEntry(RB_UseCurrent, &QRadioButton::toggled, this, msg_, [this](bool on) {
        if (on) UseCurrentClicked(true);
    });
    ConnectEntry(RB_UseReport, &QRadioButton::toggled, this, msg_, [this](bool on) {
        if (on) UseCurrentClicked(false);
    });
    ConnectEntry(BUT_Ok, &QPushButton::clicked, this, msg_, [this] { Ok(); });
    connect(BUT_Cancel, &QPushButton::clicked, this, [this] {
        msg_.SetMousePointer(kPointerHourglass);
        reject();
    });
    ConnectEntry(BUT_Reset, &QPushButton::clicked, this, msg_, [this] {
        Show(DefaultPageOrientation(pool_.Setup));
        MarkChanged();  // the Defaults clicks count as changes
    });
    ConnectEntry(BUT_Help, &QPushButton::clicked, this, msg_, [this] {
        if (help_) help_();
    });
    // Runs after the connections are made, so the toggles it causes already reach
    // UseCurrentClicked; loading_ keeps them from counting as changes.
    Load();
}

void frmPage::Load() {
    loading_ = true;
    changed_ = false;
    for (int i = 0; i < kOrientationRows; ++i) {
        ReportName[static_cast<std::size_t>(i)]->setText(FromStored(OrientationRowCaption(i)));
    }
    Show(LoadPageOrientation(pool_.Report));
    // The toggles of a first fill do not fire when a button is already in that state.
    UseCurrentClicked(RB_UseCurrent->isChecked());
    loading_ = false;
    changed_ = false;
    msg_.SetMousePointer(kPointerDefault);
}

// Puts a choice on the buttons without touching the record. Only a button that has to move marks a
// change. In a first fill neither button of a row is checked, so every row moves, and loading_
// suppresses the marks.
void frmPage::Show(const PageOrientationChoice& c) {
    (c.reportSpecific ? RB_UseReport : RB_UseCurrent)->setChecked(true);
    for (std::size_t k = 0; k < Landscape.size(); ++k) {
        QRadioButton* wanted = c.landscape[k] ? Landscape[k] : Portrait[k];
        if (!wanted->isChecked()) {
            wanted->setChecked(true);
            MarkChanged();
        }
    }
}

// Greys out the rows while the current page setup applies. Their selections stay, and Ok stores
// them in either mode, so they are back when the user returns to the report specific setting.
void frmPage::UseCurrentClicked(bool useCurrent) {
    MarkChanged();
    for (std::size_t k = 0; k < Landscape.size(); ++k) {
        Portrait[k]->setEnabled(!useCurrent);
        Landscape[k]->setEnabled(!useCurrent);
    }
}

void frmPage::MarkChanged() {
    if (!loading_) changed_ = true;
}

// Writes the choice on every Ok, but flags the pool as changed only after a counted change.
// Toggling a button and back still counts, since changed_ is not reset by returning to the old
// state.
void frmPage::Ok() {
    PageOrientationChoice c;
    c.reportSpecific = RB_UseReport->isChecked();
    for (std::size_t k = 0; k < Landscape.size(); ++k) c.landscape[k] = Landscape[k]->isChecked();
    StorePageOrientation(pool_.Report, c);
    if (changed_) pool_.PoolChanged = true;
    accept();
}

void ShowPageSetup(Pool& pool, Messages& messages, std::function<void()> help, QWidget* parent) {
    BusyPointer busy(messages);
    // The dialog is declared after the busy pointer and is therefore destroyed before it. The
    // result of exec is not needed, because Ok has already written to the pool.
    frmPage dialog(pool, messages, std::move(help), parent);
    dialog.exec();
}

}  // namespace zb
