/*
 * Shows one game of the bracket with its teams, seeds, score and the players who picked each side,
 * and lets the score be edited. The constructor builds the controls and then has Load fill them
 * from facts_, which is read from the pool once. Ok hands both score texts, the game's slot and
 * the changed flag to SaveGameScores, and closes the dialog only when neither score is refused.
 * Cancel leaves without that call.
 */
#include "pairings/ui/GameInfo.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/Errors.h"
#include "model/Template.h"
#include "platform/PlayerNames.h"
#include "platform/QtMessagePort.h"
#include "platform/StoredBoxes.h"
#include "platform/StoredText.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

namespace {

// Plain text format keeps Qt from reading markup into a stored name. Without a colour no style
// sheet is set.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const char* color = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    if (color) label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(color)));
    return label;
}

// Labels show text as it is; frame captions read "&" as a mnemonic, so it is doubled there.
QString Caption(const std::string& stored) { return FromStored(EscapeAmpersands(stored)); }

}  // namespace

GameInfo::GameInfo(Pool& pool, Messages& messages, int round, int index, std::function<void()> help, QWidget* parent)
    : QDialog(parent), pool_(pool), msg_(messages), help_(std::move(help)) {
    setObjectName(QStringLiteral("GameInfo"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    // Must run before Load, which writes into the controls made here.
    BuildControls();
    // A failed read is reported here and does not leave the constructor, so the dialog still
    // exists, with placeholder texts in whatever Load had not reached.
    try {
        Load(round, index);
    } catch (const std::exception& e) {
        msg_.ShowErrorMessage(FailureText("An error has occurred in the game information window.", FailureOf(e)));
    }
}

void GameInfo::BuildControls() {
    // The frames' captions are bold; the controls inside them are not.
    QFont bold = font();
    bold.setBold(true);
    QFont plain = font();
    plain.setBold(false);
    auto* layout = new QVBoxLayout(this);
    Frame2 = new QGroupBox(QStringLiteral("Game Summary"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFont(bold);
    auto* summary = new QGridLayout(Frame2);
    LAB_Assignment = MakeLabel(Frame2, "LAB_Assignment", QStringLiteral("Quadrant:"));
    LAB_Region = MakeLabel(Frame2, "LAB_Region", QStringLiteral("Region Played"), "darkblue");
    LAB_Round = MakeLabel(Frame2, "LAB_Round", QStringLiteral("Round Played"), "darkblue");
    Winner = MakeLabel(Frame2, "Winner", QStringLiteral("Winner"), "darkblue");
    summary->addWidget(LAB_Assignment, 0, 0, Qt::AlignRight);
    summary->addWidget(LAB_Region, 0, 1);
    summary->addWidget(MakeLabel(Frame2, "Label2", QStringLiteral("Round:")), 1, 0, Qt::AlignRight);
    summary->addWidget(LAB_Round, 1, 1);
    summary->addWidget(MakeLabel(Frame2, "Label4", QStringLiteral("Winner:")), 2, 0, Qt::AlignRight);
    summary->addWidget(Winner, 2, 1);

    Team1_Name = MakeLabel(Frame2, "Team1_Name", QStringLiteral("Team1"));
    Team2_Name = MakeLabel(Frame2, "Team2_Name", QStringLiteral("Team2"));
    Team1_Seed = MakeLabel(Frame2, "Team1_Seed", QStringLiteral("# Seed"), "red");
    Team2_Seed = MakeLabel(Frame2, "Team2_Seed", QStringLiteral("# Seed"), "red");
    Team1_Picked = MakeLabel(Frame2, "Team1_Picked", QStringLiteral("Picked by #"), "purple");
    Team2_Picked = MakeLabel(Frame2, "Team2_Picked", QStringLiteral("Picked by #"), "purple");
    // The loop that follows can set a whole new style sheet on the two names because MakeLabel
    // gave them no colour to lose.
    for (QLabel* l : {Team1_Name, Team2_Name, Team1_Seed, Team2_Seed, Team1_Picked, Team2_Picked}) {
        l->setAlignment(Qt::AlignCenter);
    }
    for (QLabel* l : {Team1_Name, Team2_Name}) l->setStyleSheet(QStringLiteral("border-bottom: 1px solid black;"));
    summary->addWidget(Team1_Name, 3, 1);
    summary->addWidget(Team2_Name, 3, 2);
    summary->addWidget(Team1_Seed, 4, 1);
    summary->addWidget(Team2_Seed, 4, 2);
    summary->addWidget(Team1_Picked, 5, 1);
    summary->addWidget(Team2_Picked, 5, 2);
    LAB_ScoreLabel = MakeLabel(Frame2, "LAB_ScoreLabel", QStringLiteral("Score:"));
    LAB_ScoreLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TXT_Team1Score = new QLineEdit(Frame2);
    TXT_Team1Score->setObjectName(QStringLiteral("TXT_Team1Score"));
    TXT_Team2Score = new QLineEdit(Frame2);
    TXT_Team2Score->setObjectName(QStringLiteral("TXT_Team2Score"));
    for (QLineEdit* box : {TXT_Team1Score, TXT_Team2Score}) {
        box->setMaxLength(3);
        SetNoStoredRoom(box);  // a number or nothing
        box->setFixedWidth(48);
        // Child widgets inherit the bold font of their frame unless they are given one of their
        // own.
        box->setFont(plain);
        box->installEventFilter(this);
        // Fires for setText as well as for typing, so filling the boxes in Load also sets the
        // flag; Load clears it at its end.
        ConnectEntry(box, &QLineEdit::textChanged, this, msg_, [this] { scoresChanged_ = true; });
    }
    summary->addWidget(LAB_ScoreLabel, 6, 0);
    summary->addWidget(TXT_Team1Score, 6, 1, Qt::AlignHCenter);
    summary->addWidget(TXT_Team2Score, 6, 2, Qt::AlignHCenter);
    // Reaches the labels that have no member too, such as "Label2", and has to stand after the
    // last label is made, or that one would stay bold.
    for (QLabel* l : Frame2->findChildren<QLabel*>()) l->setFont(plain);
    layout->addWidget(Frame2);

    auto* lists = new QHBoxLayout;
    // Takes the two member pointers by reference, so each call fills in one frame and its list and
    // adds them side by side.
    auto frame = [&](QGroupBox*& box, QListWidget*& list, const char* frameName, const char* listName) {
        box = new QGroupBox(this);
        box->setObjectName(QLatin1String(frameName));
        box->setFont(bold);
        list = new QListWidget(box);
        list->setObjectName(QLatin1String(listName));
        // With sorting on, each added item moves to its place at once, so the order of adding does
        // not matter.
        list->setSortingEnabled(true);
        list->setFont(plain);
        auto* l = new QVBoxLayout(box);
        l->addWidget(list);
        lists->addWidget(box);
    };
    frame(Frame_Team1, Team1_List, "Frame_Team1", "Team1_List");
    frame(Frame_Team2, Team2_List, "Frame_Team2", "Team2_List");
    layout->addLayout(lists);

    auto* buttons = new QHBoxLayout;
    BUT_OK = new QPushButton(QStringLiteral("&Ok"), this);
    BUT_OK->setObjectName(QStringLiteral("BUT_OK"));
    // Enter in a score box therefore acts as Ok while the focus stays in the box.
    BUT_OK->setDefault(true);
    BUT_Cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    BUT_Cancel->setObjectName(QStringLiteral("BUT_Cancel"));
    BUT_Help = new QPushButton(QStringLiteral("&Help"), this);
    BUT_Help->setObjectName(QStringLiteral("BUT_Help"));
    buttons->addStretch();
    for (QPushButton* b : {BUT_OK, BUT_Cancel, BUT_Help}) buttons->addWidget(b);
    layout->addLayout(buttons);
    // Comes to 494 by 311 pixels.
    resize(7410 / 15, 4665 / 15);

    ConnectEntry(BUT_OK, &QPushButton::clicked, this, msg_, "An error has occurred in the game information window.",
                 [this] { Ok(); });
    connect(BUT_Cancel, &QPushButton::clicked, this, [this] {
        msg_.SetMousePointer(kPointerDefault);
        reject();
    });
    ConnectEntry(BUT_Help, &QPushButton::clicked, this, msg_, [this] {
        // The caller may pass no help function; calling an empty std::function would throw.
        if (help_) help_();
    });
}

void GameInfo::Load(int round, int index) {
    LAB_Assignment->setText(QString::fromStdString(GetRegionTerm(pool_.Template)) + QStringLiteral(":"));
    LAB_ScoreLabel->setText(FromStored(pool_.Template.ScoreLabel) + QStringLiteral(":"));
    facts_ = ReadGameInfo(pool_, round, index);
    LAB_Round->setText(FromStored(facts_.RoundText));
    LAB_Region->setText(FromStored(facts_.RegionText));
    // Trailing blanks are cut once here, as the names go into the title, the labels and the frame
    // captions, where padding would show before "vs.".
    const std::string team1(TrimRight(facts_.Team1Text)), team2(TrimRight(facts_.Team2Text));
    setWindowTitle(FromStored(team1 + " vs. " + team2));
    Team1_Name->setText(FromStored(team1));
    Team2_Name->setText(FromStored(team2));
    Frame_Team1->setTitle(Caption("Players who picked " + team1));
    Frame_Team2->setTitle(Caption("Players who picked " + team2));
    const std::string winner(TrimRight(facts_.WinnerText));
    // An empty winner text is the sign of a game without a result.
    Winner->setText(winner.empty() ? QStringLiteral("Not yet played") : FromStored(winner));
    TXT_Team1Score->setText(FromStored(facts_.Team1Score));
    TXT_Team2Score->setText(FromStored(facts_.Team2Score));
    Team1_Seed->setText(FromStored("#" + facts_.Team1SeedText + " seed"));
    Team2_Seed->setText(FromStored("#" + facts_.Team2SeedText + " seed"));
    Team1_Picked->setText(FromStored(PickedByText(facts_.Team1Pickers.size())));
    Team2_Picked->setText(FromStored(PickedByText(facts_.Team2Pickers.size())));
    // In the order of every list of players.
    for (const std::string& id : facts_.Team1Pickers) Team1_List->addItem(new PlayerListItem(FromStored(id)));
    for (const std::string& id : facts_.Team2Pickers) Team2_List->addItem(new PlayerListItem(FromStored(id)));
    // The row "None" is added only to an empty list, so it is never sorted in among players; it is
    // a plain item, not a PlayerListItem.
    if (facts_.Team1Pickers.empty()) Team1_List->addItem(QStringLiteral("None"));
    if (facts_.Team2Pickers.empty()) Team2_List->addItem(QStringLiteral("None"));
    // Has to follow the setText calls above, which raise the flag; otherwise Ok would report
    // untouched scores as changed.
    scoresChanged_ = false;
    msg_.SetMousePointer(kPointerDefault);
}

void GameInfo::Ok() {
    scoreInvalid_ = false;
    // Returns 0 when the scores are accepted, otherwise which box was refused: 1 is the first
    // team's, any other number leads to the second.
    const int refused = SaveGameScores(pool_, facts_.GameSlot, ToStored(TXT_Team1Score->text()),
                                       ToStored(TXT_Team2Score->text()), scoresChanged_);
    if (refused != 0) {
        msg_.ShowInfoMessage("Team score must be numeric.");
        scoreInvalid_ = true;
        QLineEdit* box = refused == 1 ? TXT_Team1Score : TXT_Team2Score;
        box->setFocus();
        // Selecting here is needed as well as in eventFilter: if the box already has the focus, as
        // after Enter, setFocus brings no new FocusIn event.
        SelectAllText(box);
        // Leaves before accept, so the dialog stays open with the typed text.
        return;
    }
    accept();
}

bool GameInfo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && (watched == TXT_Team1Score || watched == TXT_Team2Score)) {
        // The cast is valid because watched was just found to be one of the two score boxes.
        SelectAllText(static_cast<QLineEdit*>(watched));
    }
    // The event is passed on and not swallowed, so the box still handles its focus as usual.
    return QDialog::eventFilter(watched, event);
}

}  // namespace zb
