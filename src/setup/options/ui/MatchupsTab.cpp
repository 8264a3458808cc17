/*
 * Shows the region names, round names and multipliers, and reads them back through MatchupsForm.
 * Load sets the field size, region term and template names that later calls rely on, so it comes
 * before Check, Store, Defaults and Names. Show writes a form to the widgets and Form builds one
 * from them; Defaults uses both. Check asks about renamed regions before it tests the multipliers,
 * and eventFilter limits typing in the region boxes. The edited signal is muted by loading_ while
 * Load runs.
 */
#include "setup/options/ui/MatchupsTab.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "platform/QtMessagePort.h"
#include "platform/StoredBoxes.h"
#include "setup/options/ui/SelectOnFocus.h"
#include "platform/StoredText.h"

namespace zb {

namespace {

std::size_t I(int k) { return static_cast<std::size_t>(k); }

QLineEdit* MatchupBox(const QString& name, int limit, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(limit);
    return box;
}

}  // namespace

MatchupsTab::MatchupsTab(Messages& messages, QWidget* parent) : QWidget(parent), msg_(messages) {
    setObjectName(QStringLiteral("MatchupsTab"));
    AssignFrame = new QGroupBox(this);
    AssignFrame->setObjectName(QStringLiteral("AssignFrame"));
    auto* regions = new QGridLayout(AssignFrame);
    // Regions 1 and 2 on the left, 3 and 4 on the right, as they meet in the bracket.
    const int places[4][2] = {{0, 0}, {2, 0}, {0, 1}, {2, 1}};
    for (int r = 0; r < 4; ++r) {
        auto* box = new QComboBox(AssignFrame);
        box->setObjectName(QStringLiteral("TXT_Region%1").arg(r + 1));
        box->setEditable(true);
        // Typed names stay in the edit field and are not added to the drop-down list when Enter is
        // pressed.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->lineEdit()->installEventFilter(this);
        TXT_Region[I(r)] = box;
        Q[I(r)] = new QLabel(AssignFrame);
        Q[I(r)]->setObjectName(QStringLiteral("Q%1").arg(r + 1));
        regions->addWidget(box, places[r][0], places[r][1]);
        regions->addWidget(Q[I(r)], places[r][0] + 1, places[r][1]);
        connect(box, &QComboBox::currentTextChanged, this, [this] {
            if (!loading_) emit edited();
        });
    }

    auto* rounds = new QGroupBox(QStringLiteral("Round Names/Seed Mulitplier"), this);
    rounds->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(rounds);
    for (int k = 0; k < 6; ++k) {
        LAB_Name[I(k)] = new QLabel(rounds);
        LAB_Name[I(k)]->setObjectName(QStringLiteral("LAB_R%1_Name").arg(k + 1));
        TXT_Round[I(k)] = MatchupBox(QStringLiteral("TXT_Round%1").arg(k + 1), 15, rounds);
        SetStoredRoom(TXT_Round[I(k)], "Round Name");
        SeedPlier[I(k)] = MatchupBox(QStringLiteral("Round%1_SeedPlier").arg(k + 1), 2, rounds);
        SeedPlier[I(k)]->setMaximumWidth(40);
        SetNoStoredRoom(SeedPlier[I(k)]);  // a number
        grid->addWidget(LAB_Name[I(k)], k, 0);
        grid->addWidget(TXT_Round[I(k)], k, 1);
        grid->addWidget(SeedPlier[I(k)], k, 2);
    }
    LAB_Champion_Name = new QLabel(rounds);
    LAB_Champion_Name->setObjectName(QStringLiteral("LAB_Champion_Name"));
    TXT_Champion = MatchupBox(QStringLiteral("TXT_Champion"), 15, rounds);
    SetStoredRoom(TXT_Champion, "Champion Name");
    grid->addWidget(LAB_Champion_Name, 6, 0);
    grid->addWidget(TXT_Champion, 6, 1);
    grid->setColumnStretch(1, 1);
    // Runs after all 13 boxes of the frame exist; a box made later would neither be filtered nor
    // report edits.
    for (QLineEdit* box : rounds->findChildren<QLineEdit*>()) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!loading_) emit edited();
        });
    }

    auto* layout = new QGridLayout(this);
    layout->addWidget(AssignFrame, 0, 0);
    layout->addWidget(rounds, 0, 1);
    layout->setRowStretch(1, 1);
}

void MatchupsTab::Show(const MatchupsForm& f) {
    for (int r = 0; r < 4; ++r) {
        TXT_Region[I(r)]->setEditText(FromStored(f.Regions[I(r)]));
        // When the form has no outer regions, just regions 1 and 3 (r = 0 and 2) can be edited.
        TXT_Region[I(r)]->setEnabled(f.OuterRegions || r == 0 || r == 2);
    }
    for (int k = 0; k < 6; ++k) {
        // With PlayedRows = 4, rows 0 to 3 have a name and a multiplier, row 4 has a name alone
        // and serves as the champion's, and row 5 is hidden. With 6, all six rows are rounds and
        // the champion moves to the separate boxes filled from Name[6].
        const bool named = k <= f.PlayedRows;  // the played rounds and the champion row
        LAB_Name[I(k)]->setText(FromStored(f.Label[I(k)]));
        LAB_Name[I(k)]->setHidden(!named);
        TXT_Round[I(k)]->setText(FromStored(f.Name[I(k)]));
        TXT_Round[I(k)]->setHidden(!named);
        SeedPlier[I(k)]->setText(FromStored(f.Multiplier[I(k)]));
        SeedPlier[I(k)]->setHidden(k >= f.PlayedRows);
    }
    LAB_Champion_Name->setText(FromStored(f.Label[6]));
    TXT_Champion->setText(FromStored(f.Name[6]));
    LAB_Champion_Name->setHidden(f.PlayedRows != 6);
    TXT_Champion->setHidden(f.PlayedRows != 6);
}

MatchupsForm MatchupsTab::Form() const {
    // The blank record supplies what cannot be read from a box, so Defaults can pass the result
    // straight to Show and keep the labels and the hidden rows.
    MatchupsForm f = LoadMatchups(SetupRecord{}, skipped_);  // labels and rows of the field
    for (int r = 0; r < 4; ++r) f.Regions[I(r)] = ToStored(TXT_Region[I(r)]->currentText());
    for (int k = 0; k < 6; ++k) {
        f.Name[I(k)] = ToStored(TXT_Round[I(k)]->text());
        f.Multiplier[I(k)] = ToStored(SeedPlier[I(k)]->text());
    }
    f.Name[6] = ToStored(TXT_Champion->text());
    return f;
}

void MatchupsTab::Load(const SetupRecord& setup, const TemplateRecord& pool, int skipped) {
    loading_ = true;
    skipped_ = ClampSkipped(skipped);
    term_ = GetRegionTerm(pool);
    templateRoundNames_ = pool.RoundNames;
    AssignFrame->setTitle(FromStored(term_ + " Assignment"));
    for (int r = 0; r < 4; ++r) {
        Q[I(r)]->setText(FromStored(term_ + " " + std::to_string(r + 1)));
        SetStoredRoom(TXT_Region[I(r)]->lineEdit(), term_ + " " + std::to_string(r + 1), kRegionNameLimit);
        TXT_Region[I(r)]->clear();
        if (!pool.RegionNames[0].empty()) {
            for (const std::string& name : pool.RegionNames) TXT_Region[I(r)]->addItem(FromStored(name));
        }
    }
    // Show comes after the lists are filled, because adding the first item to an empty combo box
    // selects it and would replace the region's text.
    Show(LoadMatchups(setup, skipped_));
    loading_ = false;
}

bool MatchupsTab::Check(const Pool& pool) {
    if (!StoredBoxesFit(this, msg_)) return false;
    const MatchupsForm f = Form();
    if (auto question = RegionChangeQuestion(pool, f.Regions, term_)) {
        // Any answer but Yes fails the check and puts the focus on the first region box, whichever
        // region was renamed.
        if (msg_.AskYesNo(*question, MessageIcon::Exclamation, kMatchupTitle) != kAnswerYes) {
            TXT_Region[0]->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return CheckMultipliers();
}

bool MatchupsTab::CheckMultipliers() {
    // The result is the row number of the first bad multiplier, which picks the box to select; an
    // empty optional means none was found.
    if (auto bad = FirstBadMultiplier(Form())) {
        msg_.SetMousePointer(kPointerDefault);
        msg_.ShowInfoMessage(kMultiplierNotNumeric);
        SelectAllText(SeedPlier[I(*bad)]);
        return false;
    }
    return true;
}

// Belongs after Load, since Show sets the enabled state of these boxes itself.
void MatchupsTab::LockRegions() {
    for (QComboBox* box : TXT_Region) box->setEnabled(false);
}

void MatchupsTab::Store(SetupRecord& setup, int skipped) const { StoreMatchups(Form(), setup, skipped, term_); }

// The form keeps whatever DefaultMatchups does not replace, and boxes whose text changes emit
// edited because loading_ is not set.
void MatchupsTab::Defaults() {
    MatchupsForm f = Form();
    DefaultMatchups(f, templateRoundNames_, skipped_);
    Show(f);
}

std::array<std::string, 4> MatchupsTab::Regions() const { return Form().Regions; }

RoundNames MatchupsTab::Names() const { return RoundNamesOfRows(Form(), skipped_); }

bool MatchupsTab::eventFilter(QObject* watched, QEvent* event) {
    auto* line = qobject_cast<QLineEdit*>(watched);
    // An editable combo box is the parent of its line edit; that tells the region boxes from the
    // round boxes, whose parent is the frame.
    const bool regionBox = line && qobject_cast<QComboBox*>(line->parentWidget());
    // Region boxes keep their text unselected on focus.
    if (!regionBox) SelectTextOnFocus(watched, event);
    if (regionBox && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A full region box takes nothing but backspace, even over a selection.
        if (key->key() != Qt::Key_Backspace && !key->text().isEmpty() &&
            line->text().size() >= static_cast<int>(kRegionNameLimit)) {
            msg_.Port().Beep();
            // Returning true ends the event, so the key does not reach the box. Arrow keys carry
            // no text and so are let through by the test above.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zb
