/*
 * Builds a modal window of labels for one standings row and fills it once. The constructor creates
 * the three frames and the buttons and calls Load as its last step, because Load writes into
 * labels that must exist by then. Load copies the row's values into the labels as text, so the
 * window shows the row as it was when opened. The widgets hang below the window in Qt's parent
 * tree and are deleted with it.
 */
#include "scoring/ui/PlyrSumm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/StoredText.h"
#include "scoring/StandingsDisplay.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

namespace {

// Values are plain text: an "&" in a player's ID or a team name is shown as
// it is, never taken as a shortcut mark.
QLabel* Value(QWidget* parent, const char* name, Qt::Alignment align = Qt::AlignLeft) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

QLabel* Caption(QWidget* parent, const char* name, const char* text) {
    // Built on Value, so captions are plain, left-aligned text with an object name as well.
    auto* label = Value(parent, name);
    label->setText(QString::fromLatin1(text));
    return label;
}

QString Number(long long n) { return QString::number(n); }

}  // namespace

PlyrSumm::PlyrSumm(const Pool& pool, const StandingsRows& rows, int row, StandingsKind standingsMode,
                   Messages& messages, ShellCommands& shell, QWidget* parent)
    : QDialog(parent), msg_(messages), shell_(shell) {
    setObjectName(QStringLiteral("PlyrSumm"));
    setWindowTitle(QStringLiteral("Player Summary"));
    setModal(true);
    // Removes the question-mark button Windows puts in a dialog's title bar; help has its own
    // button below.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // General.
    FrameGeneral = new QGroupBox(QStringLiteral("General"), this);
    FrameGeneral->setObjectName(QStringLiteral("FrameGeneral"));
    // Made with Value although it serves as a caption, because its text comes from the pool setup
    // in Load.
    PlayerIDLAB = Value(FrameGeneral, "PlayerIDLAB");
    PlayerID = Value(FrameGeneral, "PlayerID");
    TotalPoints = Value(FrameGeneral, "TotalPoints");
    PossiblePoints = Value(FrameGeneral, "PossiblePoints");
    PredictedChamp = Value(FrameGeneral, "PredictedChamp");
    LAB_Pick_Percent = Value(FrameGeneral, "LAB_Pick_Percent");
    // Kept in a member, unlike the fixed captions below, because Load hides it together with its
    // value.
    LAB_TieBreaker = Caption(FrameGeneral, "LAB_TieBreaker", "Tie Breaker Pts:");
    TieBreaker = Value(FrameGeneral, "TieBreaker");
    auto* general = new QGridLayout(FrameGeneral);
    general->addWidget(PlayerIDLAB, 0, 0);
    general->addWidget(PlayerID, 0, 1);
    general->addWidget(Caption(FrameGeneral, "LAB_TotalPoints", "Total Points:"), 1, 0);
    general->addWidget(TotalPoints, 1, 1);
    general->addWidget(Caption(FrameGeneral, "LAB_PossiblePoints", "Possible Points:"), 2, 0);
    general->addWidget(PossiblePoints, 2, 1);
    general->addWidget(Caption(FrameGeneral, "LAB_PredictedChamp", "Predicted Champ:"), 3, 0);
    general->addWidget(PredictedChamp, 3, 1);
    general->addWidget(Caption(FrameGeneral, "LAB_PickPercentage", "Pick Percentage:"), 4, 0);
    general->addWidget(LAB_Pick_Percent, 4, 1);
    general->addWidget(LAB_TieBreaker, 5, 0);
    general->addWidget(TieBreaker, 5, 1);
    // The value column takes the spare width, which leaves room for long IDs and team names.
    general->setColumnStretch(1, 1);

    // Teams picked correctly.
    FrameCorrect = new QGroupBox(QStringLiteral("Teams Picked Correctly"), this);
    FrameCorrect->setObjectName(QStringLiteral("FrameCorrect"));
    auto* correct = new QGridLayout(FrameCorrect);
    static constexpr const char* kCaptionNames[6] = {"Lab_R1", "Lab_R2", "Lab_R3", "Lab_R4", "Lab_R5", "Lab_R6"};
    static constexpr const char* kValueNames[6] = {"LAB_32", "LAB_16", "LAB_8", "LAB_4", "LAB_2", "LAB_1"};
    // These captions stay only when CorrectPicksLines has nothing for the report's field size;
    // otherwise Load replaces them.
    static constexpr const char* kDesignCaptions[6] = {"Final 32:", "Final 16:", "Final 8:",
                                                       "Final 4:",  "Final 2:",  "Picked Champion:"};
    for (std::size_t i = 0; i < 6; ++i) {
        Lab_R[i] = Caption(FrameCorrect, kCaptionNames[i], kDesignCaptions[i]);
        LAB_Round[i] = Value(FrameCorrect, kValueNames[i], Qt::AlignRight);
        LAB_Round[i]->setMinimumWidth(36);
        correct->addWidget(Lab_R[i], static_cast<int>(i), 0);
        correct->addWidget(LAB_Round[i], static_cast<int>(i), 1);
    }
    // Row 6 is empty, below the lines in rows 0 to 5, and takes the spare height so that the lines
    // stay together at the top.
    correct->setRowStretch(6, 1);

    // Scoring.
    FrameScoring = new QGroupBox(QStringLiteral("Scoring"), this);
    FrameScoring->setObjectName(QStringLiteral("FrameScoring"));
    // Builds one box of three lines. `into` holds the addresses of the member pointers, so the
    // lambda sets the members themselves. Both `values` and `into` must follow the order of
    // kKinds, or a number would appear beside the wrong caption.
    const auto pointsFrame = [this](const char* name, const char* title, const std::array<const char*, 3>& values,
                                    std::array<QLabel**, 3> into) {
        auto* frame = new QGroupBox(QLatin1String(title), FrameScoring);
        frame->setObjectName(QLatin1String(name));
        auto* grid = new QGridLayout(frame);
        static constexpr const char* kKinds[3] = {"Standard Points:", "Seed Points:", "Underdog Points:"};
        for (std::size_t i = 0; i < 3; ++i) {
            *into[i] = Value(frame, values[i], Qt::AlignRight);
            (*into[i])->setMinimumWidth(50);
            grid->addWidget(new QLabel(QLatin1String(kKinds[i]), frame), static_cast<int>(i), 0);
            grid->addWidget(*into[i], static_cast<int>(i), 1);
        }
        return frame;
    };
    auto* scoring = new QHBoxLayout(FrameScoring);
    scoring->addWidget(pointsFrame("FrameTotalPoints", "Total Points", {"StandardPoints", "SeedPoints", "UnderdogPoints"},
                                   {&StandardPoints, &SeedPoints, &UnderdogPoints}));
    scoring->addWidget(pointsFrame("FramePossiblePoints", "Possible Points",
                                   {"PStandardPoints", "PSeedPoints", "PUnderdogPoints"},
                                   {&PStandardPoints, &PSeedPoints, &PUnderdogPoints}));

    OK_But = new QPushButton(QStringLiteral("&Ok"), this);
    OK_But->setObjectName(QStringLiteral("OK_But"));
    // Enter presses Ok.
    OK_But->setDefault(true);
    BUT_Help = new QPushButton(QStringLiteral("&Help"), this);
    BUT_Help->setObjectName(QStringLiteral("BUT_Help"));

    auto* upper = new QHBoxLayout;
    upper->addWidget(FrameGeneral, 1);
    upper->addWidget(FrameCorrect);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OK_But);
    buttons->addWidget(BUT_Help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(upper);
    layout->addWidget(FrameScoring);
    layout->addLayout(buttons);

    // Load has set the default pointer by now, so Ok puts the hourglass back before the window
    // closes and control returns to the caller.
    connect(OK_But, &QPushButton::clicked, this, [this] {
        msg_.SetMousePointer(kPointerHourglass);
        accept();
    });
    ConnectEntry(BUT_Help, &QPushButton::clicked, this, msg_,
                 [this] { shell_.ShowHelp(HelpCommand::ActiveWindow, 0); });

    // Must stay after the widgets are built, as Load uses their pointers without checking them.
    Load(pool, rows, row, standingsMode);
}

void PlyrSumm::Load(const Pool& pool, const StandingsRows& rows, int row, StandingsKind standingsMode) {
    // Rows count from 1. A row outside the table leaves the values empty and the captions as
    // built.
    if (row < 1 || row > rows.Count) return;
    const auto r = static_cast<std::size_t>(row);
    const SetupRecord& setup = pool.Setup;

    PlayerID->setText(FromStored(rows.StandingsIds(pool.Players, row).RTrimmed()));
    PlayerIDLAB->setText(FromStored(setup.PlayerIdLabel.Trimmed()));

    // The rows of a projected run hold the two totals exchanged; each label
    // shows its own meaning.
    const bool projected = standingsMode == StandingsKind::Projected;
    // A player with 40 points earned and 95 possible has 95 in StandingsTotalPoints after a
    // projected run and 40 in StandingsPossiblePoints. The exchange here shows 40 as total and 95
    // as possible in either mode.
    TotalPoints->setText(Number(projected ? rows.StandingsPossiblePoints[r] : rows.StandingsTotalPoints[r]));
    PossiblePoints->setText(Number(projected ? rows.StandingsTotalPoints[r] : rows.StandingsPossiblePoints[r]));

    PredictedChamp->setText(FromStored(rows.StandingsChampions[r].Trimmed()));

    const bool tieBreaker = UsesFinalGamePoints(setup);
    // The value is set in any case and only its visibility depends on the setup. Caption and value
    // switch together, so neither stands alone.
    TieBreaker->setText(Number(rows.StandingsTieBreakers[r]));
    TieBreaker->setVisible(tieBreaker);
    LAB_TieBreaker->setVisible(tieBreaker);

    // PercentText gives "46%" for 0.456 without the padding that PickPercentText adds for a
    // column.
    LAB_Pick_Percent->setText(FromStored(PercentText(rows.StandingsPickPercentages[r])));

    // If there are no lines for this field size, the captions keep their built-in texts and the
    // numbers beside them stay empty.
    if (const auto lines = CorrectPicksLines(setup.ReportPoolSize, ChampionLabel(setup), rows.StandingsCorrect[r])) {
        for (std::size_t i = 0; i < 6; ++i) {
            // Decided by the caption alone: a blank one hides its value too, whatever that holds.
            const bool shown = !(*lines)[i].Caption.empty();
            Lab_R[i]->setText(FromStored((*lines)[i].Caption));
            LAB_Round[i]->setText(FromStored((*lines)[i].Value));
            Lab_R[i]->setVisible(shown);
            LAB_Round[i]->setVisible(shown);
        }
    }

    // Unlike the two totals, the points by kind are read from the same fields in both modes.
    StandardPoints->setText(Number(rows.StandingsStandardPoints[r]));
    SeedPoints->setText(Number(rows.StandingsSeedPoints[r]));
    UnderdogPoints->setText(Number(rows.StandingsUnderdogPoints[r]));
    PStandardPoints->setText(Number(rows.StandingsPossibleStandardPoints[r]));
    PSeedPoints->setText(Number(rows.StandingsPossibleSeedPoints[r]));
    PUnderdogPoints->setText(Number(rows.StandingsPossibleUnderdogPoints[r]));
    // The constructor ends here, so the pointer is back to normal before the caller shows the
    // window.
    msg_.SetMousePointer(kPointerDefault);
}

}  // namespace zb
