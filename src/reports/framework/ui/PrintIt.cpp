/*
 * Runs the modal dialog in which a report's title, comments and sort fields are set and its
 * destination is chosen. The constructor builds and connects the widgets, then Load fills them
 * from the pool and the settings and shows the extras the report needs. A destination button goes
 * through Destination, ClosePrintit and SaveReportSelection, which hands the entries to
 * StoreReportSelection; cancelling goes through reject, which marks the run as stopped. The
 * filling code and the change handlers share loading_, which keeps text set by the program from
 * counting as an edit.
 */
#include "reports/framework/ui/PrintIt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "model/Cp1252.h"
#include "model/Errors.h"
#include "platform/PlayerNames.h"
#include "platform/QtMessagePort.h"
#include "platform/StoredBoxes.h"
#include "platform/StoredText.h"
#include "setup/tournament/ui/DialogEntry.h"
#include "model/EventEntry.h"
#include "model/ReportCodes.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

namespace {

constexpr std::size_t kTitleLimit = 25;
// The change handler stops at 199 letters, one below the room of 200 given to the box, so the
// 200th letter typed is refused there.
constexpr std::size_t kCommentsLimit = 199;
constexpr std::size_t kCommentsRoom = 200;
// The failure number for which Options shows its own advice in place of the general error text.
constexpr int kOutOfMemory = 7;


// Comments are kept with CR LF line breaks; the box shows plain line feeds.
QString CommentsShown(std::string_view stored) {
    QString text = FromStored(Trim(stored));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

}  // namespace

// The report code and standings mode come from the flags, so the caller must set them before
// creating the dialog: Load already works with them at the end of this constructor.
PrintIt::PrintIt(Pool& pool, Settings& settings, ReportRun& run, RunFlags& flags, Messages& messages,
                 ReportOptionsWindow& options, std::function<void()> help, SelectionCounts counts, QWidget* parent)
    : QDialog(parent),
      pool_(pool),
      settings_(settings),
      run_(run),
      flags_(flags),
      msg_(messages),
      options_(options),
      help_(std::move(help)),
      counts_(counts),
      code_(flags.CurrentReportCode),
      mode_(flags.StandingsMode) {
    setObjectName(QStringLiteral("PrintIt"));
    setWindowTitle(QStringLiteral("Report Selection"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    C_DontShow = new QCheckBox(QStringLiteral("Don't show this window again "), this);
    C_DontShow->setObjectName(QStringLiteral("C_DontShow"));

    TitleFrame = new QGroupBox(this);
    TitleFrame->setObjectName(QStringLiteral("TitleFrame"));
    auto* label1 = new QLabel(QStringLiteral("Report Title:"), TitleFrame);
    label1->setObjectName(QStringLiteral("Label1"));
    auto* label8 = new QLabel(QStringLiteral("Report Purpose:"), TitleFrame);
    label8->setObjectName(QStringLiteral("Label8"));
    TXT_ReportTitle = new QLineEdit(TitleFrame);
    TXT_ReportTitle->setObjectName(QStringLiteral("TXT_ReportTitle"));
    SetStoredRoom(TXT_ReportTitle, "Report Title", kTitleLimit);
    // Brings the box's focus events to eventFilter, which then selects the whole title.
    TXT_ReportTitle->installEventFilter(this);
    label1->setBuddy(TXT_ReportTitle);
    Print_Purpose = new QLabel(TitleFrame);
    Print_Purpose->setObjectName(QStringLiteral("Print_Purpose"));
    Print_Purpose->setWordWrap(true);
    Print_Purpose->setMinimumWidth(360);
    LAB_Scenarios = new QLabel(QStringLiteral("Scenario #"), TitleFrame);
    LAB_Scenarios->setObjectName(QStringLiteral("LAB_Scenarios"));
    LAB_Scenarios->setStyleSheet(QStringLiteral("color: #000080;"));
    LAB_Scenarios->hide();
    PlayerList = new QListWidget(TitleFrame);
    PlayerList->setObjectName(QStringLiteral("PlayerList"));
    // Sorting applies to both uses of the list, so players and package members stand in sorted
    // order, not in the order they are added.
    PlayerList->setSortingEnabled(true);
    QFont larger = PlayerList->font();
    larger.setPointSizeF(larger.pointSizeF() + 1);
    PlayerList->setFont(larger);
    PlayerList->setMaximumWidth(220);
    PlayerList->hide();
    PlayerList->setEnabled(false);
    auto* titleGrid = new QGridLayout(TitleFrame);
    titleGrid->addWidget(label1, 0, 0);
    titleGrid->addWidget(TXT_ReportTitle, 0, 1);
    titleGrid->addWidget(label8, 1, 0, Qt::AlignTop);
    titleGrid->addWidget(Print_Purpose, 1, 1);
    titleGrid->addWidget(LAB_Scenarios, 2, 1);
    titleGrid->addWidget(PlayerList, 0, 2, 3, 1);
    titleGrid->setColumnStretch(1, 1);

    Comments_Frame = new QGroupBox(QStringLiteral("Comments"), this);
    Comments_Frame->setObjectName(QStringLiteral("Comments_Frame"));
    TXT_Comments = new QPlainTextEdit(Comments_Frame);
    TXT_Comments->setObjectName(QStringLiteral("TXT_Comments"));
    // Without this a Tab would be typed into the comments instead of moving to the next field.
    TXT_Comments->setTabChangesFocus(true);
    TXT_Comments->setFixedHeight(TXT_Comments->fontMetrics().lineSpacing() * 4);
    // The filter is needed for the Enter key as well as for focus: eventFilter holds the comments
    // to three lines.
    TXT_Comments->installEventFilter(this);
    // Line breaks are declared as CR LF because the comments are kept that way, while the box
    // itself holds single line feeds.
    SetStoredRoom(TXT_Comments, "Comments", kCommentsRoom, StoredLineBreaks::CrLf);
    (new QVBoxLayout(Comments_Frame))->addWidget(TXT_Comments);
    Comments_Frame->hide();

    Sort_Frame = new QGroupBox(QStringLiteral("Select additional sort criteria for report:"), this);
    Sort_Frame->setObjectName(QStringLiteral("Sort_Frame"));
    auto* sorts = new QHBoxLayout(Sort_Frame);
    for (std::size_t i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        auto* frame = new QGroupBox(QStringLiteral("Sort field #") + n, Sort_Frame);
        Sort[i] = new QComboBox(frame);
        Sort[i]->setObjectName(QStringLiteral("Sort") + n);
        SortAsc[i] = new QRadioButton(QStringLiteral("Ascending"), frame);
        SortAsc[i]->setObjectName(QStringLiteral("Sort") + n + QStringLiteral("Asc"));
        SortAsc[i]->setChecked(true);
        SortDsc[i] = new QRadioButton(QStringLiteral("Descending"), frame);
        SortDsc[i]->setObjectName(QStringLiteral("Sort") + n + QStringLiteral("Dsc"));
        // Each pair has a group of its own, so choosing an order for one field leaves the other
        // two fields' orders alone.
        auto* group = new QButtonGroup(frame);
        group->addButton(SortAsc[i]);
        group->addButton(SortDsc[i]);
        auto* grid = new QGridLayout(frame);
        grid->addWidget(new QLabel(QStringLiteral("Field:"), frame), 0, 0);
        grid->addWidget(Sort[i], 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("Order:"), frame), 1, 0);
        grid->addWidget(SortAsc[i], 1, 1);
        grid->addWidget(SortDsc[i], 2, 1);
        sorts->addWidget(frame);
        // Lists are numbered 1 to 3 in SortClicked, SetOrderEnabled and CheckSortChoice, while the
        // widget arrays count from 0.
        const int list = static_cast<int>(i) + 1;
        // The activated signal comes from the user's choice and not from setCurrentIndex, so
        // filling a list or putting it back does not run the check again.
        ConnectEntry(Sort[i], qOverload<int>(&QComboBox::activated), this, msg_, [this, list] { SortClicked(list); });
    }
    Sort_Frame->hide();

    // The letters after the ampersands are the Alt shortcuts and all differ: P, V, W, E, M, D, O,
    // C, H. A new button needs a free one.
    BUT_Print = DialogButton(this, "BUT_Print", QStringLiteral("&Print"));
    BUT_Preview = DialogButton(this, "BUT_Preview", QStringLiteral("Pre&view"));
    BUT_Web = DialogButton(this, "BUT_Web", QStringLiteral("&Web"));
    BUT_Export = DialogButton(this, "BUT_Export", QStringLiteral("&Export"));
    BUT_Mail = DialogButton(this, "BUT_Mail", QStringLiteral("&Mail"));
    BUT_PDF = DialogButton(this, "BUT_PDF", QStringLiteral("P&DF"));
    ReportOptions = DialogButton(this, "ReportOptions", QStringLiteral("&Options..."));
    Can_But = DialogButton(this, "Can_But", QStringLiteral("&Cancel"));
    Help_But = DialogButton(this, "Help_But", QStringLiteral("&Help"));
    // Only the report default's button answers a plain Enter.
    for (QPushButton* b : {BUT_Print, BUT_Preview, BUT_Web, BUT_Export, BUT_Mail, BUT_PDF, ReportOptions, Can_But, Help_But}) {
        b->setAutoDefault(false);
    }
    const std::pair<QPushButton*, SelectionButton> destinations[] = {
        {BUT_Print, SelectionButton::Print}, {BUT_Preview, SelectionButton::Preview},
        {BUT_Web, SelectionButton::Web},     {BUT_Export, SelectionButton::Export},
        {BUT_Mail, SelectionButton::Mail},   {BUT_PDF, SelectionButton::Pdf}};
    auto* buttons = new QHBoxLayout;
    for (const auto& [button, which] : destinations) {
        buttons->addWidget(button);
        // The capture makes a copy under the same name because a lambda cannot capture a
        // structured binding directly before C++20.
        ConnectEntry(button, &QPushButton::clicked, this, msg_, [this, which = which] { Destination(which); });
    }
    buttons->addWidget(ReportOptions);
    buttons->addStretch();
    buttons->addWidget(Can_But);
    buttons->addWidget(Help_But);
    ConnectEntry(ReportOptions, &QPushButton::clicked, this, msg_, [this] { Options(); });
    // Escape and the window's close button also end in reject, so each way of leaving without a
    // destination sets the same flag.
    connect(Can_But, &QPushButton::clicked, this, &PrintIt::reject);
    ConnectEntry(Help_But, &QPushButton::clicked, this, msg_, [this] {
        // The help function may be empty, and calling an empty std::function throws.
        if (help_) help_();
    });
    ConnectEntry(TXT_ReportTitle, &QLineEdit::textChanged, this, msg_, [this] {
        // Load and Options also set the title; with loading_ on, that does not count as the user's
        // edit.
        if (!loading_) changed_ = true;
    });
    ConnectEntry(TXT_Comments, &QPlainTextEdit::textChanged, this, msg_, [this] {
        if (loading_) return;
        // The comments take at most 199 letters, counted as they are kept
        // (composed): a change that goes past them, a paste say, is refused
        // whole with a beep, never cut.
        const QString text = TXT_Comments->toPlainText();
        const std::size_t letters = StoredLetterCount(ToStoredLines(text));
        // The second test lets a text that is already too long be shortened in steps: going from
        // 205 letters to 203 is accepted although 203 is still above the limit.
        if (letters > kCommentsLimit && letters > StoredLetterCount(ToStoredLines(commentsHeld_))) {
            // Taking the growth off the new cursor position gives the place where the insertion
            // began: after 10 letters pasted at 50 the cursor is at 60, and 60 - 10 = 50. The
            // clamp below covers changes that leave the cursor elsewhere.
            const qsizetype cursor = TXT_Comments->textCursor().position() - (text.size() - commentsHeld_.size());
            // Setting the text fires this same signal again; the flag makes that nested call
            // return at once.
            loading_ = true;
            TXT_Comments->setPlainText(commentsHeld_);
            QTextCursor at = TXT_Comments->textCursor();
            at.setPosition(static_cast<int>(std::clamp<qsizetype>(cursor, 0, commentsHeld_.size())));
            TXT_Comments->setTextCursor(at);
            loading_ = false;
            msg_.Port().Beep();
            return;
        }
        // The last accepted text is what the next refused change goes back to, so it must follow
        // each accepted edit.
        commentsHeld_ = text;
        changed_ = true;
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(C_DontShow);
    layout->addWidget(TitleFrame);
    layout->addWidget(Comments_Frame);
    layout->addWidget(Sort_Frame);
    layout->addLayout(buttons);

    // Comes last because Load writes to the widgets made above and fixes the window's size from
    // the finished layout.
    RunEntry(msg_, [this] { Load(); });
}

// Null until Load has marked a button. Options, Cancel and Help are not looked at, since Load
// never makes them the default.
QPushButton* PrintIt::DefaultButton() const {
    for (QPushButton* b : {BUT_Print, BUT_Preview, BUT_Web, BUT_Export, BUT_Mail, BUT_PDF}) {
        if (b->isDefault()) return b;
    }
    return nullptr;
}

void PrintIt::Load() {
    // Held on until everything is filled; otherwise setting the title and comments would mark them
    // as edited.
    loading_ = true;
    report_ = DescribeSelectionReport(code_, mode_);

    // Export is off for a package whatever it holds. ListPackageReports switches the other five
    // destinations by whether there are members.
    BUT_Export->setEnabled(code_ != ReportCode::ReportPackage);
    const std::pair<SelectionButton, QPushButton*> all[] = {
        {SelectionButton::Print, BUT_Print}, {SelectionButton::Preview, BUT_Preview},
        {SelectionButton::Web, BUT_Web},     {SelectionButton::Export, BUT_Export},
        {SelectionButton::Mail, BUT_Mail},   {SelectionButton::Pdf, BUT_PDF}};
    const SelectionButton def = DefaultSelectionButton(settings_.PrefReportDefault.First(), code_);
    // Goes through all six so that the mark is also taken off the buttons that do not match.
    for (const auto& [which, button] : all) button->setDefault(which == def);

    // Where the report has no title to offer, the box is left as it is.
    if (const auto title = ReportTitle(pool_.Report, ReportFacts(code_, mode_))) TXT_ReportTitle->setText(FromStored(*title));
    Print_Purpose->setText(FromStored(report_.Purpose));
    if (report_.Comments) {
        Comments_Frame->show();
        TXT_Comments->setPlainText(CommentsShown(pool_.Setup.ReportComments.View()));
        // Taken from the box rather than the record, so that its length compares with later box
        // texts. It must be set here because the change handler returns early while loading.
        commentsHeld_ = TXT_Comments->toPlainText();
    }
    if (report_.SortFields) {
        FillSortFields();
        Sort_Frame->show();
    }
    // One label serves the filter, the scenario count and the sort caption; the branches exclude
    // each other, so a report shows at most one of them.
    if (code_ == ReportCode::PlayerListing) {
        LAB_Scenarios->setText(FromStored(PlayerListingFilterCaption(pool_)));
        LAB_Scenarios->show();
    } else if (IsOneOf(code_, {ReportCode::TournamentScenarios, ReportCode::PlayerScenarios})) {
        ShowScenarioCaption();
    } else if (code_ == ReportCode::TournamentSummary) {
        // A sort code without a caption leaves the label visible but empty.
        LAB_Scenarios->setText(FromStored(SortCaption(pool_.Report.SummarySort, pool_.Setup).value_or("")));
        LAB_Scenarios->show();
    } else if (code_ == ReportCode::PlayerPicks) {
        PlayerList->setEnabled(true);
        PlayerList->show();
        for (const std::string& id : PrintPlayerIds(pool_.Players))
            PlayerList->addItem(new PlayerListItem(FromStored(Trim(id))));
    } else if (code_ == ReportCode::ReportPackage) {
        ListPackageReports();
    }

    // An accepted dialog leaves this value standing, while reject replaces it with Stopped.
    flags_.CancelFlag = CancelState::Running;
    loading_ = false;
    adjustSize();
    // Fixed only after the report's extras are shown, since the size hint depends on which frames
    // are visible.
    setFixedSize(sizeHint());
}

void PrintIt::ShowScenarioCaption() {
    const long count = code_ == ReportCode::TournamentScenarios ? counts_.TournamentScenarioCount : counts_.ScenarioCount;
    LAB_Scenarios->setText(FromStored(ScenarioCountCaption(code_, count)));
    LAB_Scenarios->show();
}

void PrintIt::ListPackageReports() {
    PlayerList->setEnabled(true);
    PlayerList->show();
    // Options calls this again after the members may have changed, so the old entries must go
    // first.
    PlayerList->clear();
    const std::vector<std::string> titles = PackageMemberTitles(pool_.Report);
    for (const std::string& title : titles) PlayerList->addItem(FromStored(title));
    const bool any = !titles.empty();
    // The placeholder is added after the members were counted, so it does not pass for one and the
    // buttons stay off.
    if (!any) PlayerList->addItem(QStringLiteral("(None Selected)"));
    for (QPushButton* b : {BUT_Web, BUT_Mail, BUT_PDF, BUT_Preview, BUT_Print}) b->setEnabled(any);
}

void PrintIt::FillSortFields() {
    const std::vector<std::string> entries = SortFieldEntries(pool_.Setup);
    const int poolSize = pool_.Setup.PoolSize;
    const ReportRecord& r = pool_.Report;
    const Text<2>* codes[] = {&r.ConfigurableSort1, &r.ConfigurableSort2, &r.ConfigurableSort3};
    const Text<1>* ascending[] = {&r.ConfigurableSortAscending1, &r.ConfigurableSortAscending2,
                                  &r.ConfigurableSortAscending3};
    const int count = static_cast<int>(entries.size());
    // Filled while loading, so no dependency check objects to the stored choices.
    for (int i = 2; i >= 0; --i) {
        const auto k = static_cast<std::size_t>(i);
        Sort[k]->clear();
        for (const std::string& e : entries) Sort[k]->addItem(FromStored(e));
        // The stored code is not the list position: the entries depend on the pool size, so the
        // code has to be translated with it. Position 0 is "None", for which the order buttons are
        // switched off below.
        const int position = SortPositionOfCode(*codes[k], poolSize, count);
        Sort[k]->setCurrentIndex(position);
        (ascending[k]->Is('Y') ? SortAsc[k] : SortDsc[k])->setChecked(true);
        SetOrderEnabled(i + 1, position != 0);
        // Gives SortClicked a position to return to if the first change to list 1 or 2 is refused.
        if (i < 2) accepted_[k] = position;
    }
}

void PrintIt::SetOrderEnabled(int list, bool on) {
    const auto k = static_cast<std::size_t>(list - 1);
    SortAsc[k]->setEnabled(on);
    SortDsc[k]->setEnabled(on);
}

void PrintIt::SortClicked(int list) {
    if (loading_) return;
    // The combo box has already taken the new choice, so the positions include it and the check
    // judges the state after the click.
    const std::array<int, 3> positions{Sort[0]->currentIndex(), Sort[1]->currentIndex(), Sort[2]->currentIndex()};
    const SortCheck check = CheckSortChoice(list, positions);
    const auto k = static_cast<std::size_t>(list - 1);
    if (!check.message.empty()) msg_.ShowInfoMessage(check.message);
    switch (check.then) {
        case SortCheck::Then::Accept:
            // "None" can be accepted too, so the check decides whether the order buttons make
            // sense for the new choice.
            SetOrderEnabled(list, check.orderEnabled);
            if (list < 3) accepted_[k] = positions[k];
            break;
        case SortCheck::Then::Revert:
            // Sort3 keeps no position of its own: it falls back to "None".
            Sort[k]->setCurrentIndex(list < 3 ? accepted_[k] : 0);
            break;
        case SortCheck::Then::ToNone:
            // The index, the order buttons and the remembered position change together; leaving
            // the last one out would let a later revert bring the dropped field back.
            Sort[k]->setCurrentIndex(0);
            SetOrderEnabled(list, false);
            if (list < 3) accepted_[k] = 0;
            break;
    }
}

bool PrintIt::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == TXT_ReportTitle) {
            // Put off until the current event is done, because the mouse click that brings the
            // focus would otherwise clear the selection again. The box is the timer's context, so
            // nothing runs if it is destroyed first.
            QTimer::singleShot(0, TXT_ReportTitle, [box = TXT_ReportTitle] { SelectAllText(box); });
        } else if (watched == TXT_Comments) {
            QTimer::singleShot(0, TXT_Comments, [box = TXT_Comments] { box->selectAll(); });
        }
    }
    if (watched == TXT_Comments && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Three lines at most.
            if (TXT_Comments->toPlainText().count(QLatin1Char('\n')) >= 2) {
                // Two line feeds already make three lines, as in "A", "B", "C", so a further Enter
                // would start a fourth.
                msg_.Port().Beep();
                // Reports the key as handled, which keeps it from the box; focus events are passed
                // on below.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PrintIt::Destination(SelectionButton button) {
    // Comes before anything is stored: if a text does not fit, the dialog stays open and the pool,
    // the run and the settings are untouched.
    if (!StoredBoxesFit(this, msg_)) return;
    chosen_ = button;
    // Must be set before ClosePrintit, which ends the dialog and returns control to the caller.
    run_.OutputCode = SelectionOutputCode(button, settings_.PrefWebDisplay.First());
    ClosePrintit();
}

void PrintIt::ClosePrintit() {
    // Saved before accept, so whoever waits for the dialog finds the pool and the working title up
    // to date.
    SaveReportSelection();
    accept();
}

// Gathers the widgets' state into one plain record and leaves the storing to StoreReportSelection.
// Hidden boxes are read as well, so that function needs the report code to tell which entries
// matter.
void PrintIt::SaveReportSelection() {
    SelectionChoice c;
    c.Changed = changed_;
    c.Title = ToStored(TXT_ReportTitle->text());
    c.Comments = StoredBoxText(TXT_Comments);
    for (std::size_t i = 0; i < 3; ++i) {
        // A combo box without entries, as on reports without sort fields, gives -1; that becomes
        // 0, the position of "None".
        c.SortPositions[i] = Sort[i]->currentIndex() < 0 ? 0 : Sort[i]->currentIndex();
        c.SortAscending[i] = SortAsc[i]->isChecked();
    }
    run_.WorkingReportTitle = StoreReportSelection(pool_, code_, mode_, c);
    // Writes the setting only to switch the window off; an unticked box leaves the stored value
    // alone.
    if (C_DontShow->isChecked()) settings_.PrefDisplayReportSelection = "N";
}

void PrintIt::reject() {
    // Set before the base class closes the dialog, so the caller already sees the stop when
    // control returns.
    flags_.CancelFlag = CancelState::Stopped;
    QDialog::reject();
}

// Opens the options window for the current report and, unless it was cancelled, refreshes what
// this dialog shows from the pool, since title, filter, sort caption and package members may have
// changed there.
void PrintIt::Options() {
    const ReportCodeInfo& info = ReportFacts(code_, mode_);
    BusyPointer busy(msg_);
    try {
        // Passes the title as it stands in the box, so an edit not yet saved is known to the
        // options window.
        const int page = options_.ShowReportOptions(info.ReportNumber, ToStored(TXT_ReportTitle->text()));
        if (page != kReportOptionsCancelled) {
            // The former value is put back afterwards instead of a plain false, so a caller that
            // was already loading stays so.
            const bool wasLoading = loading_;
            loading_ = true;
            // The refreshed title does not set changed_, but an edit made before the options were
            // opened stays marked.
            if (const auto title = ReportTitle(pool_.Report, info)) TXT_ReportTitle->setText(FromStored(*title));
            if (code_ == ReportCode::PlayerListing) LAB_Scenarios->setText(FromStored(PlayerListingFilterCaption(pool_)));
            if (code_ == ReportCode::TournamentSummary) {
                LAB_Scenarios->setText(FromStored(SortCaption(pool_.Report.SummarySort, pool_.Setup).value_or("")));
            }
            // Also switches the destination buttons, because the package may have gained its first
            // member or lost its last.
            if (code_ == ReportCode::ReportPackage) ListPackageReports();
            loading_ = wasLoading;
        }
    } catch (const std::exception& e) {
        // The error ends here as a message, so the selection dialog stays open when the options
        // window fails.
        const Failure f = FailureOf(e);
        if (f.number == kOutOfMemory) {
            msg_.ShowInfoMessage(
                "Your computer is currently too low on system resources to open the Report Options window.\r\n\r\n"
                "Please close any applications, documents, or other files that you have open and try again.");
        } else {
            msg_.ShowInfoMessage(FailureText("An error occurred trying to load the Report Options window.", f));
        }
    }
}

}  // namespace zb
