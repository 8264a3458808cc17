/*
 * Builds the tournament history dialog and turns its boxes into one history entry at a time. The
 * constructor lays out the controls, connects them and fills the year list, leaving the dialog in
 * Add mode. SetMode then swaps the typed year for the list of stored years, and ShowHistoryEntry
 * copies the chosen year into the boxes. Ok gathers the boxes into an entry and hands it with the
 * mode to HistoryOk, whose result closes the dialog or keeps it open. The flag loading_ and the
 * text lastYear_ keep changes the code makes to the year list from being taken for a choice of the
 * user.
 */
#include "setup/tournament/ui/History.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/QtMessagePort.h"
#include "platform/StoredBoxes.h"
#include "platform/StoredText.h"
#include "setup/tournament/ui/DialogEntry.h"
#include "model/EventEntry.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

namespace {

// Makes a line edit whose limit counts characters as Qt holds them. The room in the stored record
// is declared apart from this, through SetStoredRoom or SetNoStoredRoom, and Ok checks it with
// StoredBoxesFit.
QLineEdit* Box(QWidget* parent, const char* name, int limit) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(limit);
    return box;
}

std::string Stored(const QLineEdit* box) { return ToStored(box->text()); }

}  // namespace

History::History(TournamentHistory& history, const Pool& pool, Messages& messages, std::function<void()> help,
                 QWidget* parent)
    : QDialog(parent), history_(history), pool_(pool), msg_(messages) {
    setObjectName(QStringLiteral("History"));
    setWindowTitle(QStringLiteral("Tournament History"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    IO_Add = new QRadioButton(QStringLiteral("&Add"), this);
    IO_Add->setObjectName(QStringLiteral("IO_Add"));
    IO_Update = new QRadioButton(QStringLiteral("&Update"), this);
    IO_Update->setObjectName(QStringLiteral("IO_Update"));
    IO_Delete = new QRadioButton(QStringLiteral("&Delete"), this);
    IO_Delete->setObjectName(QStringLiteral("IO_Delete"));
    // Checked before the toggled handlers are connected, so SetMode does not run on half-built
    // controls; mode_ already starts as Add.
    IO_Add->setChecked(true);

    TXT_Year = Box(this, "TXT_Year", 4);
    TXT_Year->setMaximumWidth(70);
    Year_List = new QComboBox(this);
    Year_List->setObjectName(QStringLiteral("Year_List"));
    Year_List->setMaximumWidth(90);
    // The list shares a row with TXT_Year, and just one of the two is visible: the box in Add
    // mode, the list in Update and Delete.
    Year_List->hide();

    auto* champion = new QGroupBox(QStringLiteral("&Champion"), this);
    TXT_Winner = Box(champion, "TXT_Winner", 20);
    TXT_Winner_Score = Box(champion, "TXT_Winner_Score", 3);
    TXT_Coach = Box(champion, "TXT_Coach", 30);
    SetStoredRoom(TXT_Winner, "Champion");
    for (QLineEdit* number : {TXT_Year, TXT_Winner_Score}) SetNoStoredRoom(number);
    SetStoredRoom(TXT_Coach, "Coach");
    auto* runnerUp = new QGroupBox(QStringLiteral("&Runner-up"), this);
    TXT_Loser = Box(runnerUp, "TXT_Loser", 20);
    TXT_Loser_Score = Box(runnerUp, "TXT_Loser_Score", 3);
    auto* mvp = new QGroupBox(QStringLiteral("&MVP"), this);
    TXT_MVP = Box(mvp, "TXT_MVP", 25);
    TXT_MVP_Team = Box(mvp, "TXT_MVP_Team", 20);
    SetStoredRoom(TXT_Loser, "Runner-up");
    SetNoStoredRoom(TXT_Loser_Score);
    SetStoredRoom(TXT_MVP, "MVP");
    SetStoredRoom(TXT_MVP_Team, "MVP Team");
    NOMVP = new QCheckBox(QStringLiteral("No MVP selected this year"), mvp);
    NOMVP->setObjectName(QStringLiteral("NOMVP"));

    // Puts a caption at column col and its box at col + 1. With col 2, the score's caption lands
    // in column 2 and its box in column 3, beside the team in columns 0 and 1 of the same row.
    auto addRow = [](QGridLayout* g, int row, const char* caption, QLineEdit* box, int col = 0) {
        auto* label = new QLabel(QLatin1String(caption));
        label->setBuddy(box);
        g->addWidget(label, row, col);
        g->addWidget(box, row, col + 1);
    };
    auto* gc = new QGridLayout(champion);
    addRow(gc, 0, "Team:", TXT_Winner);
    addRow(gc, 0, "Score:", TXT_Winner_Score, 2);
    addRow(gc, 1, "Coach:", TXT_Coach);
    auto* gr = new QGridLayout(runnerUp);
    addRow(gr, 0, "Team:", TXT_Loser);
    addRow(gr, 0, "Score:", TXT_Loser_Score, 2);
    auto* gm = new QGridLayout(mvp);
    addRow(gm, 0, "Player:", TXT_MVP);
    addRow(gm, 1, "From:", TXT_MVP_Team);
    gm->addWidget(NOMVP, 2, 1);
    for (QLineEdit* score : {TXT_Winner_Score, TXT_Loser_Score}) score->setMaximumWidth(50);

    BUT_Ok = DialogButton(this, "BUT_Ok", QStringLiteral("Add"));
    BUT_Ok->setDefault(true);
    BUT_Cancel = DialogButton(this, "BUT_Cancel", QStringLiteral("&Cancel"));
    BUT_Help = DialogButton(this, "BUT_Help", QStringLiteral("&Help"));
    BUT_Print = DialogButton(this, "BUT_Print", QStringLiteral("&Print..."));

    auto* modes = new QHBoxLayout;
    for (QRadioButton* b : {IO_Add, IO_Update, IO_Delete}) modes->addWidget(b);
    modes->addStretch(1);
    auto* yearRow = new QHBoxLayout;
    auto* yearLabel = new QLabel(QStringLiteral("&Year:"), this);
    yearLabel->setBuddy(TXT_Year);
    yearRow->addWidget(yearLabel);
    yearRow->addWidget(TXT_Year);
    yearRow->addWidget(Year_List);
    yearRow->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addLayout(modes);
    left->addLayout(yearRow);
    left->addWidget(champion);
    left->addWidget(runnerUp);
    left->addWidget(mvp);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {BUT_Ok, BUT_Cancel, BUT_Help, BUT_Print}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    for (QLineEdit* box : {TXT_Year, TXT_Winner, TXT_Winner_Score, TXT_Coach, TXT_Loser, TXT_Loser_Score, TXT_MVP,
                           TXT_MVP_Team}) {
        box->installEventFilter(this);
    }
    const char* sentence = "An error occurred in the tournament history.";
    // A change of mode toggles two radio buttons, one off and one on. Acting only on the one
    // turned on makes SetMode run once for each change.
    ConnectEntry(IO_Add, &QRadioButton::toggled, this, msg_, sentence, [this](bool on) {
        if (on) SetMode(HistoryMode::Add);
    });
    ConnectEntry(IO_Update, &QRadioButton::toggled, this, msg_, sentence, [this](bool on) {
        if (on) SetMode(HistoryMode::Update);
    });
    ConnectEntry(IO_Delete, &QRadioButton::toggled, this, msg_, sentence, [this](bool on) {
        if (on) SetMode(HistoryMode::Delete);
    });
    // Skips changes made while the list is being filled or emptied, and a year that is already
    // shown; reloading that one would overwrite what the user has typed into the boxes.
    ConnectEntry(Year_List, &QComboBox::currentTextChanged, this, msg_, sentence, [this](const QString& year) {
        if (loading_ || year == lastYear_) return;
        ShowHistoryEntry();
    });
    // Ticking writes the kNoMvp text into the player box, the same text ShowHistoryEntry looks for
    // to tick the box again. Unticking empties it, so the marker is not left behind as a player's
    // name. The team is cleared both ways.
    ConnectEntry(NOMVP, &QCheckBox::toggled, this, msg_, sentence, [this](bool on) {
        SetMvpFields(on);
        if (on) {
            TXT_MVP->setText(FromStored(kNoMvp));
        } else {
            TXT_MVP->clear();
        }
        TXT_MVP_Team->clear();
    });
    ConnectEntry(BUT_Ok, &QPushButton::clicked, this, msg_, sentence, [this] { Ok(); });
    connect(BUT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectEntry(BUT_Help, &QPushButton::clicked, this, msg_, sentence, [help = std::move(help)] {
        if (help) help();
    });
    // Printing happens after the dialog: the request is only noted here and read through
    // PrintRequested once exec has returned. The hourglass is left on when the dialog closes, and
    // reject means that boxes not yet confirmed with Ok are dropped.
    connect(BUT_Print, &QPushButton::clicked, this, [this] {
        msg_.SetMousePointer(kPointerHourglass);
        print_ = true;
        reject();
    });

    // Filling the list changes its current text from none to the first year. Without the flag that
    // change would load the year's entry into the boxes although the dialog opens in Add mode.
    loading_ = true;
    ClearHistoryFields();
    FillHistoryYearList();
    loading_ = false;
    msg_.SetMousePointer(kPointerDefault);
}

// Call it after construction and before exec, since the constructor clears the boxes. Hiding the
// three radio buttons leaves no way out of Add mode.
void History::PrepareForChampion(std::string_view winner, std::string_view runnerUp) {
    TXT_Winner->setText(FromStored(winner));
    TXT_Loser->setText(FromStored(runnerUp));
    for (QRadioButton* b : {IO_Add, IO_Update, IO_Delete}) b->hide();
}

// Presets the year from the pool's setup, so a new entry starts with the pool's own year, and
// empties the rest. Unchecking NOMVP runs its handler only if it was checked, so SetMvpFields is
// called here as well to enable the MVP boxes in either case.
void History::ClearHistoryFields() {
    TXT_Year->setText(FromStored(pool_.Setup.Year.RTrimmed()));
    for (QLineEdit* box : {TXT_Winner, TXT_Winner_Score, TXT_Coach, TXT_Loser, TXT_Loser_Score, TXT_MVP, TXT_MVP_Team}) {
        box->clear();
    }
    NOMVP->setChecked(false);
    SetMvpFields(false);
}

// Selects the first item, which is the newest year. With an empty table Update and Delete are
// disabled, as there would be no entry for them to show. Callers set loading_ around this, because
// both clearing and adding can change the current text.
void History::FillHistoryYearList() {
    Year_List->clear();
    for (const std::string& year : HistoryYearsNewestFirst(history_)) Year_List->addItem(FromStored(year));
    if (Year_List->count() > 0) Year_List->setCurrentIndex(0);
    const bool any = history_.HistoryCount > 0;
    IO_Update->setEnabled(any);
    IO_Delete->setEnabled(any);
}

// Switching discards what was typed: Add starts again from cleared boxes, while Update and Delete
// reload the entry of the year selected in the list. Going from Update to Delete therefore shows
// the stored values again, not the edited ones.
void History::SetMode(HistoryMode mode) {
    mode_ = mode;
    if (mode == HistoryMode::Add) {
        BUT_Ok->setText(QStringLiteral("Add"));
        TXT_Year->show();
        Year_List->hide();
        ClearHistoryFields();
        return;
    }
    BusyPointer busy(msg_);
    BUT_Ok->setText(mode == HistoryMode::Update ? QStringLiteral("Update") : QStringLiteral("Delete"));
    TXT_Year->hide();
    Year_List->show();
    ShowHistoryEntry();
}

// Remembers the year before looking it up, so the list's handler will not repeat a lookup for the
// same text. An index of 0 means the year was not found; the boxes then keep their former
// contents.
void History::ShowHistoryEntry() {
    lastYear_ = Year_List->currentText();
    const int i = FindHistoryYear(history_, ToStored(lastYear_));
    if (i == 0) {
        msg_.ShowErrorMessage("No matches found!");
        return;
    }
    const HistoryEntry e = HistoryEntryAt(history_, i);
    TXT_Winner->setText(FromStored(e.Champion));
    TXT_Winner_Score->setText(FromStored(e.WinnerScore));
    TXT_Coach->setText(FromStored(e.Coach));
    TXT_Loser->setText(FromStored(e.RunnerUp));
    TXT_Loser_Score->setText(FromStored(e.LoserScore));
    const bool noMvp = e.Mvp == kNoMvp;
    {
        // Blocks the NOMVP handler, which would write its own text into the MVP boxes. Since it
        // does not run, SetMvpFields is called directly below, and the stored player and team are
        // then shown as they are.
        const QSignalBlocker block(NOMVP);
        NOMVP->setChecked(noMvp);
    }
    SetMvpFields(noMvp);
    TXT_MVP->setText(FromStored(e.Mvp));
    TXT_MVP_Team->setText(FromStored(e.MvpTeam));
}

void History::SetMvpFields(bool noMvp) {
    TXT_MVP->setEnabled(!noMvp);
    TXT_MVP_Team->setEnabled(!noMvp);
}

// Maps the field named by a refused Ok to the box to correct. The return after the switch serves a
// value outside the listed ones and falls back to the year.
QLineEdit* History::BoxOf(HistoryField field) const {
    switch (field) {
        case HistoryField::Year: return TXT_Year;
        case HistoryField::Champion: return TXT_Winner;
        case HistoryField::WinnerScore: return TXT_Winner_Score;
        case HistoryField::Coach: return TXT_Coach;
        case HistoryField::RunnerUp: return TXT_Loser;
        case HistoryField::LoserScore: return TXT_Loser_Score;
        case HistoryField::Mvp: return TXT_MVP;
        case HistoryField::MvpTeam: return TXT_MVP_Team;
    }
    return TXT_Year;
}

// Checks first that the boxes fit the stored record, and builds the entry only when they do. The
// year is read from whichever control the mode shows: the typed box for Add, the list for Update
// and Delete.
void History::Ok() {
    BusyPointer busy(msg_);
    if (!StoredBoxesFit(this, msg_)) return;
    HistoryEntry typed{mode_ == HistoryMode::Add ? Stored(TXT_Year) : ToStored(Year_List->currentText()),
                       Stored(TXT_Winner),
                       Stored(TXT_Winner_Score),
                       Stored(TXT_Coach),
                       Stored(TXT_Loser),
                       Stored(TXT_Loser_Score),
                       Stored(TXT_MVP),
                       Stored(TXT_MVP_Team)};
    // HistoryOk decides the outcome. Close accepts the dialog, Refused leaves it open with the
    // offending box's text selected, ready to be typed over, and KeepOpen leaves everything as it
    // stands.
    const HistoryOkResult result = HistoryOk(history_, mode_, std::move(typed), NOMVP->isChecked(), msg_);
    switch (result.End) {
        case HistoryOkEnd::Close:
            accept();
            break;
        case HistoryOkEnd::Refused:
            SelectAllText(BoxOf(result.Field));
            break;
        case HistoryOkEnd::KeepOpen:
            break;
    }
}

// Both accept and reject pass through here. Emptying the list makes its current text change to an
// empty one; the cleared lastYear_ and the loading_ flag keep that from starting a lookup that
// would report no matches.
void History::done(int r) {
    lastYear_.clear();
    loading_ = true;
    Year_List->clear();
    loading_ = false;
    QDialog::done(r);
}

// Selects a box's text when it gains focus. The selection waits for the next turn of the event
// loop, because a mouse press that gives focus goes on to place the cursor and would undo it. With
// the box as the timer's context, the call is dropped if the box is destroyed first.
bool History::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            QTimer::singleShot(0, box, [box] { SelectAllText(box); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace zb
