/*
 * Builds the Standard, Seed and Underdog controls and keeps them a mirror of rules_, which holds
 * the scoring state. A user action goes from a widget's signal into a rules_ call, and Sync then
 * writes the resulting form and enabling back to the widgets. Sync blocks the widgets' signals
 * meanwhile, so this write-back does not come round as another edit. Most actions reach Sync
 * through Edited, which also emits edited() when the rules report a change. A refusal comes back
 * as a place and a row, and Refused turns it into focus on the control concerned.
 */
#include "setup/options/ui/ScoringPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <tuple>

#include "model/Errors.h"
#include "platform/QtMessagePort.h"
#include "setup/options/ui/SelectOnFocus.h"
#include "platform/StoredText.h"
#include "setup/wizard/ui/Scenario.h"
#include "model/EventEntry.h"
#include "shell/ui/GuardedConnect.h"
#include "platform/StoredBoxes.h"

namespace zb {

namespace {

// Object names in row order. BuildRows gives entry k to the box kept at index k, the same k that
// is later passed to rules_ as the row, so the order must stay that of the rounds.
constexpr const char* kStandardBoxes[6] = {"First_Round_Points",  "Second_Round_Points", "Third_Round_Points",
                                           "Fourth_Round_Points", "Fifth_Round_Points",  "Sixth_Round_Points"};
constexpr const char* kUnderdogBoxes[6] = {"Underdog_First_Round_Points",  "Underdog_Second_Round_Points",
                                           "Underdog_Third_Round_Points",  "Underdog_Fourth_Round_Points",
                                           "Underdog_Fifth_Round_Points",  "Underdog_Sixth_Round_Points"};

// Creates a widget and names it in one expression. The pointer returned is owned by the Qt parent
// among the arguments, so a call must pass one.
template <class W, class... Args>
W* Named(const char* name, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)...);
    w->setObjectName(QLatin1String(name));
    return w;
}

// Six rows of label and box, rows 1-3 in the left column and 4-6 in the right.
void BuildRows(QGroupBox* frame, std::array<QLineEdit*, 6>& boxes, std::array<QLabel*, 6>& labels,
               const char* const boxNames[6], const char* labelSuffix, QObject* filter) {
    auto* grid = new QGridLayout(frame);
    // Typing takes digits only: points are whole numbers.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), frame);
    for (int k = 0; k < 6; ++k) {
        // The suffix keeps the two sets of labels apart: k = 0 with the suffix "U" gives LAB_R1U.
        const QString labelName = QStringLiteral("LAB_R%1%2").arg(k + 1).arg(QLatin1String(labelSuffix));
        labels[static_cast<std::size_t>(k)] = new QLabel(frame);
        labels[static_cast<std::size_t>(k)]->setObjectName(labelName);
        auto* box = Named<QLineEdit>(boxNames[k], frame);
        // With the digits validator this limits typing to 0-99 or an empty box. setText passes by
        // the validator, but the length limit cuts its text too.
        box->setMaxLength(2);
        // The six boxes share one validator. A box does not own its validator; the frame does, and
        // so it lives as long as they do.
        box->setValidator(digits);
        SetNoStoredRoom(box);
        box->setMaximumWidth(40);
        // The filter has to be the panel, whose eventFilter selects the text when the box gets the
        // focus.
        box->installEventFilter(filter);
        boxes[static_cast<std::size_t>(k)] = box;
        // k % 3 is the grid row and k / 3 the side, each side taking a label column and a box
        // column. For k = 4 that is row 1, label in column 2 and box in column 3.
        grid->addWidget(labels[static_cast<std::size_t>(k)], k % 3, (k / 3) * 2);
        grid->addWidget(box, k % 3, (k / 3) * 2 + 1);
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
}

// setText moves the cursor to the end and drops selection and undo history even when the text is
// the same. Sync runs after each keystroke, so without this test nobody could type in the middle
// of a box.
void SetTextIfDifferent(QLineEdit* box, const std::string& text) {
    const QString t = FromStored(text);
    if (box->text() != t) box->setText(t);
}

}  // namespace

ScoringPanel::ScoringPanel(Messages& messages, ScoringServices& services, QWidget* parent)
    : QWidget(parent), msg_(messages), services_(services), rules_(messages, services) {
    setObjectName(QStringLiteral("ScoringPanel"));

    StandardScoring = Named<QCheckBox>("StandardScoring", QStringLiteral("Standard"), this);
    StandardFrame = Named<QGroupBox>("StandardFrame", QStringLiteral("Standard Options"), this);
    BuildRows(StandardFrame, StandardPoints, LAB_R, kStandardBoxes, "", this);
    BUT_Scenarios = Named<QPushButton>("BUT_Scenarios", QStringLiteral("Scenarios..."), this);

    SeedScoring = Named<QCheckBox>("SeedScoring", QStringLiteral("Seed"), this);
    SeedFrame = Named<QGroupBox>("SeedFrame", QStringLiteral("Seed Options"), this);
    SeedScoringType = Named<QComboBox>("SeedScoringType", SeedFrame);
    // The item's position is the formula's number in ChooseFormula and in the form. The length is
    // passed because a string_view need not end in a null character.
    for (std::string_view f : kSeedFormulas) SeedScoringType->addItem(QString::fromLatin1(f.data(), static_cast<int>(f.size())));
    auto* seedRow = new QHBoxLayout(SeedFrame);
    seedRow->addWidget(new QLabel(QStringLiteral("Points are by:"), SeedFrame));
    seedRow->addWidget(SeedScoringType, 1);

    UnderdogScoring = Named<QCheckBox>("UnderdogScoring", QStringLiteral("Underdog"), this);
    UnderdogFrame = Named<QGroupBox>("UnderdogFrame", QStringLiteral("Underdog Options"), this);
    UnderdogRoundScoring = Named<QRadioButton>("UnderdogRoundScoring", QStringLiteral("Round Points"), UnderdogFrame);
    UnderdogSeedScoring = Named<QRadioButton>("UnderdogSeedScoring", QStringLiteral("Seed Difference"), UnderdogFrame);
    // Filtered for the right mouse press, which clicked() does not report; eventFilter handles it.
    UnderdogSeedScoring->installEventFilter(this);
    auto* underdogLayout = new QVBoxLayout(UnderdogFrame);
    auto* modes = new QHBoxLayout;
    modes->addWidget(UnderdogRoundScoring);
    modes->addWidget(UnderdogSeedScoring);
    modes->addStretch(1);
    underdogLayout->addLayout(modes);
    // BuildRows installs its grid on the frame it is given, and a widget can have only one layout.
    // UnderdogFrame already has one, so the rows get a flat box of their own inside it.
    auto* underdogRows = new QGroupBox(UnderdogFrame);
    underdogRows->setFlat(true);
    BuildRows(underdogRows, UnderdogPoints, LAB_RU, kUnderdogBoxes, "U", this);
    underdogLayout->addWidget(underdogRows);

    BUT_Examples = Named<QPushButton>("BUT_Examples", QStringLiteral("E&xamples..."), this);

    auto* grid = new QGridLayout(this);
    auto* standardColumn = new QVBoxLayout;
    standardColumn->addWidget(StandardScoring);
    standardColumn->addWidget(BUT_Scenarios);
    standardColumn->addStretch(1);
    grid->addLayout(standardColumn, 0, 0);
    grid->addWidget(StandardFrame, 0, 1);
    grid->addWidget(SeedScoring, 1, 0, Qt::AlignTop);
    grid->addWidget(SeedFrame, 1, 1);
    grid->addWidget(UnderdogScoring, 2, 0, Qt::AlignTop);
    grid->addWidget(UnderdogFrame, 2, 1);
    grid->addWidget(BUT_Examples, 3, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);

    // clicked and activated come from user actions, not from setChecked or setCurrentIndex, so
    // they suit controls that Sync also sets.
    ConnectEntry(StandardScoring, &QCheckBox::clicked, this, msg_,
                 [this](bool on) { Edited(rules_.ClickStandard(on)); });
    ConnectEntry(SeedScoring, &QCheckBox::clicked, this, msg_, [this](bool on) { Edited(rules_.ClickSeed(on)); });
    // A new formula is shown but does not emit edited(); Store's result tells the dialog about it.
    ConnectEntry(SeedScoringType, &QComboBox::activated, this, msg_, [this](int i) {
        rules_.ChooseFormula(i);
        Sync();
    });
    ConnectEntry(UnderdogScoring, &QCheckBox::clicked, this, msg_, [this](bool on) {
        std::optional<ScoringRefusal> refused;
        const bool edited = rules_.ClickUnderdog(on, refused);
        // Edited goes first: its Sync shows and enables the boxes by the new state, and a box that
        // is still disabled could not take the focus from Refused.
        Edited(edited);
        Refused(refused);
    });
    ConnectEntry(UnderdogRoundScoring, &QRadioButton::clicked, this, msg_, [this] {
        // Clicking the radio button that is already on still emits clicked(); the test keeps that
        // from counting as a new choice.
        if (rules_.Form().Mode != UnderdogMode::RoundPoints) Edited(rules_.ChooseRoundPoints());
    });
    ConnectEntry(UnderdogSeedScoring, &QRadioButton::clicked, this, msg_, [this] {
        if (rules_.Form().Mode == UnderdogMode::SeedDifference) return;
        std::optional<ScoringRefusal> refused;
        const bool edited = rules_.ChooseSeedDifference(refused);
        Edited(edited);
        Refused(refused);
    });
    // textChanged also fires for setText, which is why Sync blocks each box while writing. k is
    // captured by value, so each handler keeps its own row.
    for (int k = 0; k < 6; ++k) {
        ConnectEntry(StandardPoints[static_cast<std::size_t>(k)], &QLineEdit::textChanged, this, msg_,
                     [this, k](const QString& t) { Edited(rules_.StandardTextChanged(k, ToStored(t))); });
        ConnectEntry(UnderdogPoints[static_cast<std::size_t>(k)], &QLineEdit::textChanged, this, msg_,
                     [this, k](const QString& t) { Edited(rules_.UnderdogTextChanged(k, ToStored(t))); });
    }
    ConnectEntry(BUT_Examples, &QPushButton::clicked, this, msg_, [this] { services_.ShowScoringExamplesHelp(); });
    ConnectEntry(BUT_Scenarios, &QPushButton::clicked, this, msg_, [this] { OpenScenarios(); });

    // Shows the initial state of rules_, so the widgets agree with it even before Load.
    Sync();
}

// Calls Sync directly instead of Edited, so loading is not reported as a change. The last round's
// name is taken from index 5 whatever number of rounds is skipped.
void ScoringPanel::Load(const SetupRecord& setup, int skipped) {
    rules_.Load(setup, skipped);
    poolSize_ = setup.PoolSize;
    finalName_ = setup.RoundName[5].RTrimmed();
    Sync();
}

// The focus is moved before the answer is returned, so a caller only has to stay on the page when
// it gets false.
bool ScoringPanel::Check() {
    const std::optional<ScoringRefusal> refused = rules_.Check();
    Refused(refused);
    return !refused;
}

bool ScoringPanel::CheckUnderdogPoints() {
    const std::optional<ScoringRefusal> refused = rules_.CheckUnderdogPoints();
    Refused(refused);
    return !refused;
}

bool ScoringPanel::Store(SetupRecord& setup, int skipped) const { return rules_.Store(setup, skipped); }

// Reports an edit without comparing, even if the defaults equal what was there.
void ScoringPanel::Defaults() {
    rules_.Defaults();
    Edited(true);
}

void ScoringPanel::SetRoundNames(const RoundNames& names) {
    rules_.SetRoundNames(names);
    Sync();
}

void ScoringPanel::SetScenariosAllowed(bool allowed) {
    scenariosAllowed_ = allowed;
    Sync();
}

PreviewPoints ScoringPanel::StandardTexts() const { return rules_.Form().Standard; }

// Shown rows fill from the top: with ShownRows at 4, rows 0-3 give true, rows 4 and 5 false. A
// negative row gives false.
bool ScoringPanel::StandardRowShown(int row) const { return row >= 0 && row < rules_.Form().ShownRows; }

// Reads the label, so the caption is the one last written by Sync. A row outside 0-5 gives an
// empty string.
QString ScoringPanel::StandardCaption(int row) const {
    return row >= 0 && row < 6 ? LAB_R[static_cast<std::size_t>(row)]->text() : QString();
}

// Hands over only the texts that differ and finishes with a single Edited, so filling six boxes
// emits edited() at most once.
void ScoringPanel::SetStandardTexts(const PreviewPoints& texts) {
    bool edited = false;
    for (int k = 0; k < 6; ++k) {
        if (texts[static_cast<std::size_t>(k)] != rules_.Form().Standard[static_cast<std::size_t>(k)]) {
            // The call stands left of || on purpose: with the operands swapped, a change in row 0
            // would keep the later rows from being passed on.
            edited = rules_.StandardTextChanged(k, texts[static_cast<std::size_t>(k)]) || edited;
        }
    }
    Edited(edited);
}

// Syncs even when nothing was edited, because a check box has already toggled itself by the time
// its click arrives and must be set back if the rules did not follow. The parameter hides the
// signal of the same name, hence this->.
void ScoringPanel::Edited(bool edited) {
    Sync();
    if (edited) emit this->edited();
}

void ScoringPanel::Refused(const std::optional<ScoringRefusal>& refusal) {
    if (!refusal) return;
    QWidget* target = StandardScoring;
    // Used as an index only for the two row places, where it must be 0-5; otherwise the target
    // stays the Standard check box.
    const auto row = static_cast<std::size_t>(refusal->row);
    if (refusal->place == ScoringRefusal::Place::StandardRow) target = StandardPoints[row];
    if (refusal->place == ScoringRefusal::Place::UnderdogRow) target = UnderdogPoints[row];
    // The cast gives null for the check box, which then gets plain focus if it is enabled.
    if (auto* box = qobject_cast<QLineEdit*>(target)) SelectAllText(box);
    else if (target->isEnabled()) target->setFocus(Qt::OtherFocusReason);
}

void ScoringPanel::Sync() {
    const ScoringForm& f = rules_.Form();
    const ScoringEnabling e = rules_.Enabling();
    // The two radio buttons share a parent and exclude each other, so checking one also unchecks
    // the other. Both are blocked for that reason, though only one is set.
    const QSignalBlocker b1(StandardScoring), b2(SeedScoring), b3(UnderdogScoring), b4(SeedScoringType),
        b5(UnderdogRoundScoring), b6(UnderdogSeedScoring);
    StandardScoring->setChecked(f.StandardOn);
    SeedScoring->setChecked(f.SeedOn);
    UnderdogScoring->setChecked(f.UnderdogOn);
    SeedScoringType->setCurrentIndex(f.Formula);
    SeedScoringType->setEnabled(e.Formula);
    (f.Mode == UnderdogMode::SeedDifference ? UnderdogSeedScoring : UnderdogRoundScoring)->setChecked(true);
    UnderdogRoundScoring->setEnabled(e.UnderdogOptions);
    UnderdogSeedScoring->setEnabled(e.UnderdogOptions);
    BUT_Scenarios->setEnabled(e.StandardPoints);
    // Visibility follows the host's setting and enabling follows the rules; the two are
    // independent.
    BUT_Scenarios->setVisible(scenariosAllowed_);
    for (std::size_t k = 0; k < 6; ++k) {
        const bool shown = static_cast<int>(k) < f.ShownRows;
        const QString caption = FromStored(f.Captions[k]);
        // Handles the standard and the underdog box of a row alike. Hidden rows are written too,
        // so a row that reappears already holds its current text and caption.
        for (auto [box, label, text, enabled] :
             {std::tuple{StandardPoints[k], LAB_R[k], &f.Standard[k], e.StandardPoints},
              std::tuple{UnderdogPoints[k], LAB_RU[k], &f.Underdog[k], e.UnderdogPoints}}) {
            // Without this, setText would fire textChanged, and its handler would call the rules
            // and Sync again from inside this loop.
            const QSignalBlocker blockBox(box);
            SetTextIfDifferent(box, *text);
            box->setEnabled(enabled);
            // setHidden leaves a box shown while its page is not on screen.
            box->setHidden(!shown);
            label->setText(caption);
            label->setHidden(!shown);
        }
    }
}

// Sees the events of the twelve point boxes and the Seed Difference button. Selecting on focus
// does not consume the event, so it still reaches the box.
bool ScoringPanel::eventFilter(QObject* watched, QEvent* event) {
    SelectTextOnFocus(watched, event);
    if (watched == UnderdogSeedScoring && event->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // Returning true afterwards keeps the press from the radio button itself; what it shows
        // comes from Sync alone.
        Edited(rules_.RightPressSeedDifference());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// exec() returns only when the window closes, so the window can live on the stack and use this
// panel throughout. A standard exception from building or running it ends in a message, and the
// panel stays usable.
void ScoringPanel::OpenScenarios() {
    BusyPointer busy(msg_);
    try {
        Scenario window(*this, services_, msg_, this);
        window.exec();
    } catch (const std::exception& e) {
        msg_.ShowErrorMessage(FailureText("Error trying to load window.", FailureOf(e)));
    }
}

}  // namespace zb
