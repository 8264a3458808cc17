/*
 * Shows the paper report measures in 25 text boxes and three check boxes, and copies them to and
 * from a PaperScreen. Load passes the record through Show, while Save, SetDefaults and Validate
 * all start from Read, so the controls hold the working state until Save. The boxes sit in one
 * array and are addressed by position, so the constructor, Show and Read must keep to the same
 * offsets.
 */
#include "reports/options/ui/PaperOptionsPage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/Template.h"
#include "platform/QtMessagePort.h"
#include "platform/StoredText.h"
#include "setup/tournament/ui/DialogEntry.h"
#include "shell/ui/GuardedConnect.h"
#include "platform/StoredBoxes.h"

namespace zb {

namespace {
// Positions in the box array (the order of PaperBoxNames).
constexpr std::size_t kFirstWidthS = 4, kFirstBlockS = 11, kFirstWidthD = 15, kFirstBlockD = 21;
}  // namespace

// Box positions: origins 0 to 3, single widths 4 to 10, single block 11 to 14, dual widths 15 to
// 20, dual block 21 to 24. A box added to one group shifts the groups behind it, and the offsets
// above must follow.
PaperOptionsPage::PaperOptionsPage(Pool& pool, Messages& messages, ReportOptionsMarks& marks, std::function<void()> reveal,
                     QWidget* parent)
    : ReportOptionsTab(marks, std::move(reveal), parent), pool_(pool), msg_(messages) {
    const auto names = PaperBoxNames();
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        auto* box = new QLineEdit(this);
        // The object name is what BoxNamed searches for when a failed check names its box.
        box->setObjectName(QString::fromStdString(names[i]));
        box->setMaxLength(8);
        SetNoStoredRoom(box);  // a measure
        box->installEventFilter(new SelectOnFocusFilter(box));
        // Fires for setText as well as for typing. While the record is being loaded, the shared
        // mark ignores it.
        ConnectEntry(box, &QLineEdit::textChanged, this, msg_, [this] { Edited(); });
        boxes_[i] = box;
    }
    auto* layout = new QHBoxLayout(this);

    auto* printer = new QGroupBox(QStringLiteral("Printer Options"), this);
    auto* form = new QFormLayout(printer);
    const char* origins[4] = {"Title Area Top:", "Title Area Left:", "Body Area Top:", "Body Area Left:"};
    for (std::size_t i = 0; i < 4; ++i) form->addRow(QLatin1String(origins[i]), boxes_[i]);
    CB_PhysicalPage = new QCheckBox(QStringLiteral("Use Physical Page"), printer);
    CB_PhysicalPage->setObjectName(QStringLiteral("CB_PhysicalPage"));
    CB_ShowGuides = new QCheckBox(QStringLiteral("Show Guides on Preview"), printer);
    CB_ShowGuides->setObjectName(QStringLiteral("CB_ShowGuides"));
    CB_CustomBracket = new QCheckBox(QStringLiteral("Use Custom Bracket Settings"), printer);
    CB_CustomBracket->setObjectName(QStringLiteral("CB_CustomBracket"));
    BUT_Orientation = DialogButton(printer, "BUT_Orientation", QStringLiteral("Page Orientation..."));
    for (QWidget* w : {static_cast<QWidget*>(CB_PhysicalPage), static_cast<QWidget*>(CB_ShowGuides),
                       static_cast<QWidget*>(CB_CustomBracket), static_cast<QWidget*>(BUT_Orientation)}) {
        form->addRow(w);
    }
    ConnectEntry(CB_PhysicalPage, &QCheckBox::clicked, this, msg_, [this] { Edited(); });
    ConnectEntry(CB_ShowGuides, &QCheckBox::clicked, this, msg_, [this] { Edited(); });
    // The clicked signal comes only from the user, not from setChecked, so Show has to enable the
    // geometry boxes itself.
    ConnectEntry(CB_CustomBracket, &QCheckBox::clicked, this, msg_, [this](bool on) {
        EnableCustomBracketFields(on);
        Edited();
    });
    layout->addWidget(printer, 0, Qt::AlignTop);

    auto* custom = new QGroupBox(QStringLiteral("Custom Bracket Report Settings"), this);
    auto* grid = new QGridLayout(custom);
    grid->addWidget(new QLabel(QStringLiteral("Single"), custom), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("Dual"), custom), 0, 2, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("Width Of Round:"), custom), 1, 0);
    int row = 2;
    for (std::size_t r = 0; r < kPaperWidthRowsS; ++r, ++row) {
        rowLabels_[r] = new QLabel(custom);
        // Gives R1_Width to R6_Width, then Champion_Width for the seventh row.
        rowLabels_[r]->setObjectName(r < 6 ? QStringLiteral("R%1_Width").arg(r + 1) : QStringLiteral("Champion_Width"));
        grid->addWidget(rowLabels_[r], row, 0);
        grid->addWidget(boxes_[kFirstWidthS + r], row, 1);
        // The dual column is one row shorter, so the champion row has no box there.
        if (r < kPaperWidthRowsD) grid->addWidget(boxes_[kFirstWidthD + r], row, 2);
    }
    const char* block[4] = {"Player Info Left:", "Game Height:", "Game Spacing:", nullptr};
    // The row counter runs on from the widths, which puts these four under the last width row.
    for (std::size_t i = 0; i < 4; ++i, ++row) {
        QLabel* label = nullptr;
        if (block[i]) {
            label = new QLabel(QLatin1String(block[i]), custom);
        } else {
            label = LAB_AssignmentSpacing = new QLabel(custom);
            LAB_AssignmentSpacing->setObjectName(QStringLiteral("LAB_AssignmentSpacing"));
            // The term is read from the template once, when the page is built.
            LAB_AssignmentSpacing->setText(FromStored(GetRegionTerm(pool_.Template)) + QStringLiteral(" Spacing:"));
        }
        grid->addWidget(label, row, 0);
        grid->addWidget(boxes_[kFirstBlockS + i], row, 1);
        grid->addWidget(boxes_[kFirstBlockD + i], row, 2);
    }
    layout->addWidget(custom, 0, Qt::AlignTop);
    layout->addStretch(1);
}

// The search is recursive, so it still finds the boxes after the layouts have moved them into the
// group boxes. The result is null for an unknown name.
QLineEdit* PaperOptionsPage::BoxNamed(const std::string& name) const {
    return findChild<QLineEdit*>(QString::fromStdString(name));
}

void PaperOptionsPage::EnableCustomBracketFields(bool enabled) {
    for (std::size_t i = kFirstWidthS; i < boxes_.size(); ++i) boxes_[i]->setEnabled(enabled);
}

void PaperOptionsPage::Load() { Show(LoadPaperTab(pool_.Report, pool_.Setup)); }

// Returns false whatever was written, because this page compares nothing with the stored values.
bool PaperOptionsPage::Save() {
    SavePaperTab(Read(), pool_.Report);
    return false;
}

// Starts from what the controls show, so anything SetPaperTabDefaults leaves alone keeps its
// present value.
void PaperOptionsPage::SetDefaults() {
    PaperScreen s = Read();
    SetPaperTabDefaults(s);
    Show(s);
}

void PaperOptionsPage::Show(const PaperScreen& s) {
    // No control holds this number, so it is kept for Read to hand back.
    roundsShown_ = s.RoundsShown;
    for (std::size_t i = 0; i < 4; ++i) {
        boxes_[i]->setText(FromStored(s.Origins[i]));
        boxes_[kFirstBlockS + i]->setText(FromStored(s.BlockS[i]));
        boxes_[kFirstBlockD + i]->setText(FromStored(s.BlockD[i]));
    }
    // The single column shows one row more than the dual one: with 4 rounds, single rows 0 to 4
    // and dual rows 0 to 3 are visible. The count must not be negative, as the unsigned cast would
    // turn it into a huge number and show all rows.
    const auto shown = static_cast<std::size_t>(s.RoundsShown);
    for (std::size_t r = 0; r < kPaperWidthRowsS; ++r) {
        boxes_[kFirstWidthS + r]->setText(FromStored(s.WidthS[r]));
        boxes_[kFirstWidthS + r]->setVisible(r <= shown);
        rowLabels_[r]->setText(FromStored(s.RowCaptions[r]));
        rowLabels_[r]->setVisible(r <= shown);
        if (r < kPaperWidthRowsD) {
            boxes_[kFirstWidthD + r]->setText(FromStored(s.WidthD[r]));
            boxes_[kFirstWidthD + r]->setVisible(r < shown);
        }
    }
    CB_PhysicalPage->setChecked(s.PhysicalPage);
    CB_ShowGuides->setChecked(s.ShowGuides);
    CB_CustomBracket->setChecked(s.CustomBracket);
    EnableCustomBracketFields(s.CustomBracket);
    // Marks the change when the defaults are shown; during loading the call has no effect.
    Edited();
}

// Hidden rows are read too, so widths beyond the rounds shown survive a Load and Save.
PaperScreen PaperOptionsPage::Read() const {
    PaperScreen s;
    for (std::size_t i = 0; i < 4; ++i) {
        s.Origins[i] = ToStored(boxes_[i]->text());
        s.BlockS[i] = ToStored(boxes_[kFirstBlockS + i]->text());
        s.BlockD[i] = ToStored(boxes_[kFirstBlockD + i]->text());
    }
    for (std::size_t r = 0; r < kPaperWidthRowsS; ++r) {
        s.WidthS[r] = ToStored(boxes_[kFirstWidthS + r]->text());
        s.RowCaptions[r] = ToStored(rowLabels_[r]->text());
        if (r < kPaperWidthRowsD) s.WidthD[r] = ToStored(boxes_[kFirstWidthD + r]->text());
    }
    s.RoundsShown = roundsShown_;
    s.PhysicalPage = CB_PhysicalPage->isChecked();
    s.ShowGuides = CB_ShowGuides->isChecked();
    s.CustomBracket = CB_CustomBracket->isChecked();
    return s;
}

bool PaperOptionsPage::Validate() {
    try {
        const auto failure = ValidatePaperTab(Read(), GetRegionTerm(pool_.Template));
        if (!failure) return true;
        // The page comes to the front before the message, so the box concerned is visible when it
        // is selected.
        Reveal();
        msg_.ShowInfoMessage(failure->Message);
        if (QLineEdit* box = BoxNamed(failure->Box)) SelectAllText(box);
        return false;
    } catch (const std::exception& e) {
        msg_.ShowInfoMessage(ReportOptionsErrorText(
            "An error has been encountered trying to validate the paper report information.", FailureOf(e)));
        // An exception counts as a refusal, so values that could not be checked are not reported
        // as valid.
        return false;
    }
}

}  // namespace zb
