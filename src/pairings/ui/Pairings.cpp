/*
 * Runs the modal editor for a pool's teams, seeds, records, byes and 64/65 play-in game, one
 * region at a time. One set of row boxes serves the four regions: text goes from the pool into
 * buffers_, from there into the boxes, back into the buffers when the region changes, and into the
 * pool when Ok passes its checks. Setting a box's text fires the same signal as typing, so
 * formLoading_, regionSwitching_ and labelUpdating_ tell BoxChanged when to hold back. The play-in
 * rows belong to no region; editPlayInRegion_ names the region whose row 1 shows their winner.
 */
#include "pairings/ui/Pairings.h"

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
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "model/Bracket.h"
#include "model/PairingsStatus.h"
#include "model/Template.h"
#include "platform/QtMessagePort.h"
#include "platform/StoredBoxes.h"
#include "platform/StoredText.h"
#include "model/Byes.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

namespace {

// The sizes below are in twips of an 8-point layout; Qt's default font is
// larger, so a twip counts a little more than at 96 dots per inch.
int Px(int twips) { return twips * 2 / 15; }

constexpr int kHelpContextPairings = 94;
constexpr std::string_view kPairingsFailure = "An error has occurred in the Tournament Pairings window.";

// The limit counts typed characters; the width is in pixels, so callers convert twips with Px
// first.
QLineEdit* MakeBox(QWidget* parent, const QString& name, int limit, int width) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(limit);
    box->setFixedWidth(width);
    return box;
}

// Builds object names with the row in brackets: Indexed("ByeBox", 3) gives ByeBox(3).
QString Indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

void Focus(QLineEdit* box) { SelectAllText(box); }

}  // namespace

// Load needs the finished controls, so it comes last, and it runs through RunEntry to share the
// failure text of the other entry points.
Pairings::Pairings(Session& session, Messages& messages, PairingsHost& host, QWidget* parent)
    : QDialog(parent), session_(session), pool_(session.pool), msg_(messages), host_(host) {
    setObjectName(QStringLiteral("Pairings"));
    setWindowTitle(QStringLiteral("Tournament Pairings"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    BuildControls();
    RunEntry(msg_, kPairingsFailure, [this] { Load(); });
}

// Stored and BoxText are the two directions of one conversion: stored bytes to screen text, and
// box text back to stored bytes. The buffers therefore hold stored bytes, not Qt strings.
QString Pairings::Stored(std::string_view bytes) const { return FromStored(bytes); }
std::string Pairings::BoxText(const QLineEdit* box) const { return ToStored(box->text()); }

// Maps a column and row to its box, so loops can treat the six columns alike. The play-in rows
// have fixed 64 and 65 labels instead of seed boxes, so Column::Seed gives null there and a loop
// over both must test for it.
QLineEdit* Pairings::Box(Column column, int row) const {
    const auto r = static_cast<std::size_t>(row);
    switch (column) {
        case Column::Seed: return row < kRegionRows ? Round1_Seed[r] : nullptr;
        case Column::Team: return Round1_Team[r];
        case Column::Short: return TXT_ShortName[r];
        case Column::Wins: return Round1_Wins[r];
        case Column::Losses: return Round1_Losses[r];
        case Column::Ties: return Round1_Ties[r];
    }
    return nullptr;
}

// ---- construction ----

void Pairings::BuildControls() {
    // Grid columns run: 0 seed, 1 long name, 2 short name, 3 to 7 the record with its two dashes,
    // 8 bye, 9 the 64/65 box, 10 the connector, 11 spare width. Signals are connected last, when
    // every widget a handler may touch exists.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);

    LAB_Seed = new QLabel(QStringLiteral("Seed"), this);
    LAB_LongNames = new QLabel(QStringLiteral("Team Names (Long)"), this);
    LAB_ShortNames = new QLabel(QStringLiteral("(Short)"), this);
    LAB_Records = new QLabel(QStringLiteral("Records (W-L-T)"), this);
    LAB_Records->setObjectName(QStringLiteral("LAB_Records"));
    LabelFor6465andByes = new QLabel(QStringLiteral("Bye"), this);
    LabelFor6465andByes->setObjectName(QStringLiteral("LabelFor6465andByes"));
    grid->addWidget(LAB_Seed, 0, 0);
    grid->addWidget(LAB_LongNames, 0, 1);
    grid->addWidget(LAB_ShortNames, 0, 2);
    grid->addWidget(LAB_Records, 0, 3, 1, 5);
    grid->addWidget(LabelFor6465andByes, 0, 8);

    const int recordWidth = Px(240);
    for (int row = 0; row < kPairingsRows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        // The play-in rows stand apart below the region's sixteen.
        const int gridRow = row < kRegionRows ? row + 1 : row + 2;
        if (row < kRegionRows) {
            Round1_Seed[r] = MakeBox(this, Indexed("Round1_Seed", row), 2, Px(300));
            SetNoStoredRoom(Round1_Seed[r]);  // a number
            grid->addWidget(Round1_Seed[r], gridRow, 0);
        }
        Round1_Team[r] = MakeBox(this, Indexed("Round1_Team", row), 19, Px(1215));
        TXT_ShortName[r] = MakeBox(this, Indexed("TXT_ShortName", row), 3, Px(420));
        // The stored room is the field's width in the pairings record, given along with a field
        // name; it stands beside the typing limit passed to MakeBox.
        SetStoredRoom(Round1_Team[r], "Team Name", PairingsRecord::kTeamNamePlaces);
        SetStoredRoom(TXT_ShortName[r], "Short Name", PairingsRecord::kShortNamePlaces);
        Round1_Wins[r] = MakeBox(this, Indexed("Round1_Wins", row), 2, recordWidth);
        Round1_Losses[r] = MakeBox(this, Indexed("Round1_Losses", row), 2, recordWidth);
        Round1_Ties[r] = MakeBox(this, Indexed("Round1_Ties", row), 2, recordWidth);
        SetStoredRoom(Round1_Wins[r], "Wins", 2);
        SetStoredRoom(Round1_Losses[r], "Losses", 2);
        SetStoredRoom(Round1_Ties[r], "Ties", 2);
        for (auto& dash : Dashes[r]) dash = new QLabel(QStringLiteral("-"), this);
        grid->addWidget(Round1_Team[r], gridRow, 1);
        grid->addWidget(TXT_ShortName[r], gridRow, 2);
        grid->addWidget(Round1_Wins[r], gridRow, 3);
        grid->addWidget(Dashes[r][0], gridRow, 4);
        grid->addWidget(Round1_Losses[r], gridRow, 5);
        grid->addWidget(Dashes[r][1], gridRow, 6);
        grid->addWidget(Round1_Ties[r], gridRow, 7);
        if (row < kRegionRows) {
            ByeBox[r] = new QCheckBox(this);
            ByeBox[r]->setObjectName(Indexed("ByeBox", row));
            grid->addWidget(ByeBox[r], gridRow, 8, Qt::AlignHCenter);
        }
    }
    Round1_Seed64 = new QLabel(QStringLiteral("64"), this);
    Round1_Seed64->setObjectName(QStringLiteral("Round1_Seed64"));
    Round1_Seed65 = new QLabel(QStringLiteral("65"), this);
    Round1_Seed65->setObjectName(QStringLiteral("Round1_Seed65"));
    // The play-in rows sit two grid rows below their row number, one for the heading and one for
    // the gap, so their labels need the same offset.
    grid->addWidget(Round1_Seed64, kPlayIn64Row + 2, 0, Qt::AlignCenter);
    grid->addWidget(Round1_Seed65, kPlayIn65Row + 2, 0, Qt::AlignCenter);
    // Region rows end at grid row kRegionRows and the play-in rows start at kRegionRows + 2, so
    // this is the empty row between them.
    grid->setRowMinimumHeight(kRegionRows + 1, 8);

    Use65Teams = new QCheckBox(QStringLiteral("64/65"), this);
    Use65Teams->setObjectName(QStringLiteral("Use65Teams"));
    Use65Teams->setToolTip(QStringLiteral("The winner of the 64/65 play-in game takes this line"));
    grid->addWidget(Use65Teams, kPlayInWinnerRow + 1, 9);

    LAB_GameResult = new QLabel(QStringLiteral("Game Result:"), this);
    Game6465Results = new QComboBox(this);
    Game6465Results->setObjectName(QStringLiteral("Game6465Results"));
    // The order of the items matters: ShowPlayInWinner reads index 1 as a win for 64 and 2 as a
    // win for 65, and the index is also converted to and from the stored result.
    Game6465Results->addItems({QStringLiteral("Not Played Yet"), QStringLiteral("#64 Seed Won"),
                               QStringLiteral("#65 Seed Won")});
    LAB_GameResult->setBuddy(Game6465Results);
    auto* result = new QHBoxLayout;
    result->addWidget(LAB_GameResult);
    result->addWidget(Game6465Results);
    result->addStretch(1);
    grid->addLayout(result, kPlayIn65Row + 3, 1, 1, 8);

    // Column 10 carries the connector: a vertical line beside row 1 down to
    // the play-in pair, and a horizontal line from between the pair to it.
    const auto connector = [this](const char* name, QFrame::Shape shape) {
        auto* line = new QFrame(this);
        line->setObjectName(QLatin1String(name));
        line->setFrameShape(shape);
        line->setFrameShadow(QFrame::Plain);
        line->setLineWidth(1);
        if (shape == QFrame::VLine) line->setFixedWidth(3);
        else line->setFixedHeight(3);
        return line;
    };
    Line6465V = connector("Line6465V", QFrame::VLine);
    Line6465H = connector("Line6465H", QFrame::HLine);
    grid->setColumnMinimumWidth(10, Px(180));
    // The line starts at grid row kPlayInWinnerRow + 1. With this span its last row is
    // kPlayIn64Row + 2, the grid row of the 64 team.
    grid->addWidget(Line6465V, kPlayInWinnerRow + 1, 10, kPlayIn64Row - kPlayInWinnerRow + 2, 1, Qt::AlignRight);
    grid->addWidget(Line6465H, kPlayIn64Row + 2, 8, 2, 3, Qt::AlignVCenter);
    // The empty last column takes the spare width, so the boxes stay close together when the
    // window grows.
    grid->setColumnStretch(11, 1);

    RegionFrame = new QGroupBox(QStringLiteral("Region:"), this);
    RegionFrame->setObjectName(QStringLiteral("RegionFrame"));
    auto* regions = new QVBoxLayout(RegionFrame);
    for (int i = 0; i < 4; ++i) {
        // Sharing RegionFrame as parent makes the four buttons exclusive. Their names count from 1
        // and the array from 0.
        But_Region[static_cast<std::size_t>(i)] = new QRadioButton(RegionFrame);
        But_Region[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("But_Region%1").arg(i + 1));
        regions->addWidget(But_Region[static_cast<std::size_t>(i)]);
    }

    BUT_Ok = new QPushButton(QStringLiteral("&Ok"), this);
    BUT_Ok->setObjectName(QStringLiteral("BUT_Ok"));
    But_Cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    But_Cancel->setObjectName(QStringLiteral("But_Cancel"));
    Help = new QPushButton(QStringLiteral("&Help"), this);
    Help->setObjectName(QStringLiteral("Help"));
    BUT_Download = new QPushButton(QStringLiteral("&Download from the Web..."), this);
    BUT_Download->setObjectName(QStringLiteral("BUT_Download"));
    SelectTeamsFromList = new QCheckBox(QStringLiteral("&Select from Team List"), this);
    SelectTeamsFromList->setObjectName(QStringLiteral("SelectTeamsFromList"));
    Use_Team_Records = new QCheckBox(QStringLiteral("&Use team records"), this);
    Use_Team_Records->setObjectName(QStringLiteral("Use_Team_Records"));
    Use_Ties = new QCheckBox(QStringLiteral("Include &Ties"), this);
    Use_Ties->setObjectName(QStringLiteral("Use_Ties"));

    auto* side = new QVBoxLayout;
    side->addWidget(RegionFrame);
    for (QPushButton* b : {BUT_Ok, But_Cancel, Help, BUT_Download}) {
        // Enter in a box never presses a button: it has its own meaning there.
        b->setAutoDefault(false);
        side->addWidget(b);
    }
    side->addSpacing(8);
    side->addWidget(SelectTeamsFromList);
    side->addWidget(Use_Team_Records);
    side->addWidget(Use_Ties);
    side->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addSpacing(8);
    layout->addLayout(side);

    // The team list is in no layout. It floats over the rows as a child of the dialog, and
    // PlaceTeamList moves it to the box being edited.
    TeamList = new QListWidget(this);
    TeamList->setObjectName(QStringLiteral("TeamList"));
    TeamList->setFixedSize(Px(1485), Px(1500));
    TeamList->hide();
    TeamList->installEventFilter(this);

    // Wiring.
    for (int row = 0; row < kPairingsRows; ++row) {
        for (Column c : {Column::Seed, Column::Team, Column::Short, Column::Wins, Column::Losses, Column::Ties}) {
            QLineEdit* box = Box(c, row);
            if (!box) continue;
            box->installEventFilter(this);
            // textChanged also fires when the program sets the text, not just on typing. That is
            // why loading, region switches and the winner line each set a flag that BoxChanged
            // tests.
            ConnectEntry(box, &QLineEdit::textChanged, this, msg_, kPairingsFailure,
                         [this, c, row] { BoxChanged(c, row); });
        }
        if (row < kRegionRows) {
            // clicked leaves out the setChecked calls in ShowRegion; otherwise showing a region
            // would rewrite its team names.
            ConnectEntry(ByeBox[static_cast<std::size_t>(row)], &QCheckBox::clicked, this, msg_, kPairingsFailure,
                         [this, row] { ByeBoxClicked(row); });
        }
    }
    for (int i = 0; i < 4; ++i) {
        // Here toggled is wanted: setChecked in Load selects the first region through this same
        // path.
        ConnectEntry(But_Region[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, msg_, kPairingsFailure,
                     [this, i](bool on) {
                         if (on) RegionSwitch(i + 1);
                     });
    }
    ConnectEntry(BUT_Ok, &QPushButton::clicked, this, msg_, kPairingsFailure, [this] { Ok(); });
    ConnectEntry(But_Cancel, &QPushButton::clicked, this, msg_, kPairingsFailure, [this] { Cancel(); });
    ConnectEntry(Help, &QPushButton::clicked, this, msg_, kPairingsFailure,
                 [this] { host_.ShowHelp(kHelpContextPairings); });
    ConnectEntry(BUT_Download, &QPushButton::clicked, this, msg_, kPairingsFailure, [this] { Download(); });
    ConnectEntry(SelectTeamsFromList, &QCheckBox::clicked, this, msg_, kPairingsFailure, [this](bool checked) {
        // Ticking the box only sets the mode; the list appears when a team box next gets the
        // focus. Unticking hides it at once.
        selectFromListMode_ = checked;
        if (!checked) HideTeamList();
        if (!formLoading_) pool_.PairingsDirty = true;
    });
    ConnectEntry(Use_Team_Records, &QCheckBox::clicked, this, msg_, kPairingsFailure, [this](bool checked) {
        ShowRecordColumns(checked);
        if (!formLoading_) pool_.PairingsDirty = true;
    });
    ConnectEntry(Use_Ties, &QCheckBox::clicked, this, msg_, kPairingsFailure, [this](bool checked) {
        UseRecordsWithTies(checked);
        if (!formLoading_) pool_.PairingsDirty = true;
    });
    ConnectEntry(Use65Teams, &QCheckBox::clicked, this, msg_, kPairingsFailure, [this] { Use65TeamsClicked(); });
    Use65Teams->installEventFilter(this);
    // activated comes only from a choice by the user, so setCurrentIndex in ShowPlayInState does
    // not mark the pairings as changed.
    ConnectEntry(Game6465Results, &QComboBox::activated, this, msg_, kPairingsFailure, [this] {
        if (formLoading_ || regionSwitching_) return;
        pool_.PairingsDirty = true;
        ShowPlayInWinner();
    });
    ConnectEntry(TeamList, &QListWidget::itemDoubleClicked, this, msg_, kPairingsFailure, [this] { TakeListTeam(); });
}

// ---- opening ----

void Pairings::Load() {
    // While formLoading_ is set, filled boxes do not count as edits and RegionSwitch does not save
    // the still empty boxes over the buffers. A listRow_ of -1 means no team box has had the focus
    // yet.
    formLoading_ = true;
    pool_.PairingsDirty = false;
    labelUpdating_ = false;
    listRow_ = -1;

    RegionFrame->setTitle(QString::fromStdString(GetRegionTerm(pool_.Template) + ":"));

    const TemplateRecord& t = pool_.Template;
    selectFromListMode_ = false;
    // Picking from a list is offered only when the template names a teams file and that file was
    // read. In the other cases the box is hidden and the mode stays off, whatever the pool has
    // stored.
    if (!t.TeamsFile.empty()) {
        teamList_ = ReadTeamList(session_.ProgramFolder, t.TeamsFile, msg_);
        // The widget's rows and teamList_.Teams share their index; FindInTeamList uses a position
        // in one to select in the other.
        for (const std::string& team : teamList_.Teams) TeamList->addItem(Stored(team));
        if (teamList_.Failed) {
            SelectTeamsFromList->hide();
        } else {
            selectFromListMode_ = pool_.Setup.SelectFromTeamList.Is('Y');
            SelectTeamsFromList->setChecked(selectFromListMode_);
        }
    } else {
        SelectTeamsFromList->hide();
    }
    BUT_Download->setVisible(Trim(t.PairingsDownload) == "Y");

    // byeMode_ and the buffers must be ready before the first region is shown, since ShowRegion
    // reads both.
    LayoutForPoolSize();
    FillRegionBuffers(pool_, buffers_);
    for (std::size_t i = 0; i < 4; ++i) {
        // A radio button takes a single ampersand as a shortcut mark, so the ones in a region name
        // are escaped.
        But_Region[i]->setText(Stored(EscapeAmpersands(pool_.Setup.RegionName[i].View())));
    }

    const bool records = YNToBoolean(pool_.Setup.UseTeamRecords.View());
    // setChecked does not emit clicked, so the method that applies the choice is called by hand;
    // the same goes for the ties below.
    Use_Team_Records->setChecked(records);
    ShowRecordColumns(records);
    const bool ties = YNToBoolean(pool_.Setup.IncludeTies.View());
    Use_Ties->setChecked(ties);
    UseRecordsWithTies(ties);

    // Must come before the first region is shown: it sets editPlayInRegion_ and fills the play-in
    // rows from which ShowRegion works out the winner line.
    ShowPlayInState();
    But_Region[0]->setChecked(true);
    // Checking the button normally runs RegionSwitch(1) through its signal. This covers the case
    // where region 1 is still not the one shown.
    if (shownRegion_ != 1) RegionSwitch(1);

    formLoading_ = false;
    // Filling the team boxes armed the favourite check, which is meant for teams the user enters.
    favoriteCheckPending_ = false;

    // The warning does not block editing. What it found stays in playNotStarted_, which Ok passes
    // on to the bye validation and to the storing step.
    if (PicksOrResultsEntered(pool_)) {
        msg_.ShowInfoMessage(
            "You are about to edit the pairings information although you already have recorded game results "
            "and/or have player/default picks entered into the pool.\r\n\r\nYou can modify the team information, "
            "however, you should not switch any of the teams/byes that are playing or this will cause your pool "
            "file to be corrupt.");
        playNotStarted_ = false;
    } else {
        playNotStarted_ = true;
    }
    msg_.SetMousePointer(kPointerDefault);
}

// Sets what follows from the size of the field. ShowPlayInState runs later and may replace the Bye
// heading with 64/65.
void Pairings::LayoutForPoolSize() {
    const int size = pool_.Setup.PoolSize;
    // Only regions 1 and 3 hold a team in a two-line field.
    But_Region[1]->setVisible(size != 2);
    But_Region[3]->setVisible(size != 2);
    // Byes exist when the bracket has a different number of lines than real teams, for example 64
    // lines for 60 teams.
    byeMode_ = size != pool_.Setup.RealTeamCount;
    if (byeMode_) LabelFor6465andByes->setText(QStringLiteral("Bye"));
    ApplyRowVisibility();
}

// One place decides what is on screen: the rows the field shows, the record
// and ties columns, the bye boxes and the play-in rows.
void Pairings::ApplyRowVisibility() {
    // The display is derived from the pool size, byeMode_, recordsShown_, playInRowsShown_ and the
    // ties box. A method that changes one of these sets it first and then calls this. Enabling and
    // disabling is done elsewhere.
    const int size = pool_.Setup.PoolSize;
    const bool ties = Use_Ties->isChecked();
    for (int row = 0; row < kPairingsRows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        const bool shown = row < kRegionRows ? RowShown(size, row) : playInRowsShown_;
        if (row < kRegionRows) {
            Round1_Seed[r]->setVisible(shown);
            ByeBox[r]->setVisible(shown && byeMode_);
        }
        Round1_Team[r]->setVisible(shown);
        TXT_ShortName[r]->setVisible(shown);
        Round1_Wins[r]->setVisible(shown && recordsShown_);
        Dashes[r][0]->setVisible(shown && recordsShown_);
        Round1_Losses[r]->setVisible(shown && recordsShown_);
        // The second dash stands before the ties, so it shows and hides with that column.
        Dashes[r][1]->setVisible(shown && recordsShown_ && ties);
        Round1_Ties[r]->setVisible(shown && recordsShown_ && ties);
    }
    Round1_Seed64->setVisible(playInRowsShown_);
    Round1_Seed65->setVisible(playInRowsShown_);
    LAB_GameResult->setVisible(playInRowsShown_);
    Game6465Results->setVisible(playInRowsShown_);
    Use65Teams->setVisible(playInRowsShown_);
    Line6465H->setVisible(playInRowsShown_);
    Line6465V->setVisible(playInRowsShown_);
    LAB_Records->setVisible(recordsShown_);
    LabelFor6465andByes->setVisible(byeMode_ || playInRowsShown_);
}

// ---- regions ----

void Pairings::ShowRegion(int region) {
    // Copies one region from the buffers into the boxes. It saves nothing, so text still to be
    // kept must be in the buffers before the call. shownRegion_ is set first because
    // PlayInShownHere and the winner line depend on it.
    shownRegion_ = region;
    const int first = FirstLineOfRegion(region);
    // The play-in region is kept as a digit character, with '0' for no game. Region 3 is therefore
    // compared with '3'.
    const bool playInHere = editPlayInRegion_ == static_cast<char>('0' + region);
    // In other regions the box stays ticked but disabled. Ticked and enabled together mean that
    // the game belongs to the region on show, and FocusNextRow and UseRecordsWithTies test it that
    // way.
    Use65Teams->setEnabled(playInHere);
    if (playInHere) {
        EnablePlayInRows();
    } else {
        DisablePlayInRows();
    }
    for (int row = 0; row < kRegionRows; ++row) {
        // Lines count from 1 and the buffers from 0. For a region whose first line is 17, row 0
        // reads index 16.
        const auto i = static_cast<std::size_t>(first + row - 1);
        const auto r = static_cast<std::size_t>(row);
        // The winner's line is worked out from the play-in rows, so its buffer entry is not shown.
        // Its seed is an ordinary one and is filled below.
        if (!(playInHere && row == kPlayInWinnerRow)) {
            Round1_Team[r]->setText(Stored(buffers_.BufferTeamName[i].RTrimmed()));
            TXT_ShortName[r]->setText(Stored(buffers_.BufferShortName[i].RTrimmed()));
            Round1_Wins[r]->setText(Stored(buffers_.BufferWins[i].RTrimmed()));
            Round1_Losses[r]->setText(Stored(buffers_.BufferLosses[i].RTrimmed()));
            Round1_Ties[r]->setText(Stored(buffers_.BufferTies[i].RTrimmed()));
        }
        Round1_Seed[r]->setText(Stored(buffers_.BufferSeed[i].Trimmed()));
    }
    if (playInHere) ShowPlayInWinner();
    // With no play-in game assigned, the box is open in whichever region is shown, so the game can
    // be placed there.
    if (editPlayInRegion_ == '0') {
        Use65Teams->setEnabled(true);
        Use65Teams->setChecked(false);
    }
    // Being a bye is not stored separately: it is read from the team name. This pass comes after
    // the play-in rows are switched, because DisablePlayInRows enables the team box of the
    // winner's line even if that line holds a bye.
    if (byeMode_) {
        for (int row = 0; row < kRegionRows; ++row) {
            if (playInHere && row == kPlayInWinnerRow) continue;  // holds the play-in winner, never a bye
            const auto r = static_cast<std::size_t>(row);
            const bool bye = IsByeName(BoxText(Round1_Team[r]));
            ByeBox[r]->setChecked(bye);
            Round1_Team[r]->setEnabled(!bye);
        }
    }
}

// Leaves the shown region and opens another. The old boxes are checked and saved while
// shownRegion_ still names their region, and only then does ShowRegion overwrite them.
void Pairings::RegionSwitch(int region) {
    // A name the region's buffers cannot hold stays on show to be changed.
    if (!formLoading_ && !StoredBoxesFit(this, msg_)) {
        // The clicked button is already checked, so the old one is checked again. Its signal is
        // blocked to keep this from starting another switch.
        const QSignalBlocker block(But_Region[static_cast<std::size_t>(shownRegion_ - 1)]);
        But_Region[static_cast<std::size_t>(shownRegion_ - 1)]->setChecked(true);
        return;
    }
    // Keeps BoxChanged from taking the new region's texts for edits or moving the focus as boxes
    // fill up.
    regionSwitching_ = true;
    if (!formLoading_) {
        SaveShownRegion();
        // The texts are read before ShowRegion replaces them. The two checks that follow do not
        // stop the switch.
        const ShownRows rows = RowTexts();
        CheckRegionDoubleByes(rows, pool_.Setup.PoolSize, msg_);
        CheckShortNames(rows, shownRegion_, buffers_, msg_);
    }
    ShowRegion(region);
    if (!formLoading_) Focus(Round1_Seed[0]);
    FindInTeamList(Round1_Team[0]->text());
    regionSwitching_ = false;
}

// Copies the boxes back into the buffers of the shown region. During loading the boxes may not
// match that region yet, so nothing is saved.
void Pairings::SaveShownRegion() {
    if (formLoading_) return;
    const int first = FirstLineOfRegion(shownRegion_);
    const bool playInHere = PlayInShownHere();
    for (int row = 0; row < kRegionRows; ++row) {
        const auto i = static_cast<std::size_t>(first + row - 1);
        const auto r = static_cast<std::size_t>(row);
        // In the play-in region row 1 shows a derived label such as "16?", which must not
        // overwrite the line's own team. RestorePlayInLine relies on that team still being in the
        // buffers.
        if (!(playInHere && row == kPlayInWinnerRow)) {
            buffers_.BufferTeamName[i] = BoxText(Round1_Team[r]);
            buffers_.BufferWins[i] = BoxText(Round1_Wins[r]);
            buffers_.BufferLosses[i] = BoxText(Round1_Losses[r]);
            buffers_.BufferTies[i] = BoxText(Round1_Ties[r]);
            buffers_.BufferShortName[i] = BoxText(TXT_ShortName[r]);
        }
        buffers_.BufferSeed[i] = BoxText(Round1_Seed[r]);
    }
}

// Collects the names on screen for the checks. The enabled state goes along because the short-name
// box of the play-in winner's line is disabled.
ShownRows Pairings::RowTexts() const {
    ShownRows rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        rows[r].LongName = BoxText(Round1_Team[r]);
        rows[r].ShortName = BoxText(TXT_ShortName[r]);
        rows[r].ShortEnabled = TXT_ShortName[r]->isEnabled();
    }
    return rows;
}

// False in every region while editPlayInRegion_ is '0', because regions count from 1.
bool Pairings::PlayInShownHere() const { return editPlayInRegion_ == static_cast<char>('0' + shownRegion_); }

// ---- box rules ----

void Pairings::BoxChanged(Column column, int row) {
    // A long-name change arms the favourite check even while the dialog fills itself.
    if (column == Column::Team) favoriteCheckPending_ = true;
    if (formLoading_ || regionSwitching_) return;
    // ShowPlayInWinner is writing row 1. Without this test its "16?" would fill the three-place
    // short name and send the focus off to another box.
    if (column != Column::Team && labelUpdating_) return;
    pool_.PairingsDirty = true;
    QLineEdit* box = Box(column, row);
    if (column == Column::Team) {
        if (labelUpdating_) return;
        FindInTeamList(box->text());
        // The winner line is made from the play-in rows, so a change in either must be carried up
        // to row 1.
        if (row >= kPlayIn64Row) ShowPlayInWinner();
        return;
    }
    if (column == Column::Short && row >= kPlayIn64Row) ShowPlayInWinner();
    // A full box hands the focus on: in a two-place seed box "1" waits for more and "12" moves to
    // the team name. Long names returned earlier and never move on by themselves.
    if (box->text().size() >= TypingLimitOf(box)) MoveFocusFrom(column, row);
}

// Follows the typing order along a row: seed to team, short name to wins, losses and ties, then to
// the next row. Record columns that are not in use are skipped.
void Pairings::MoveFocusFrom(Column column, int row) {
    const auto r = static_cast<std::size_t>(row);
    switch (column) {
        case Column::Seed:
            // A bye row and the play-in winner's row keep the focus.
            if (Round1_Team[r]->isEnabled()) Focus(Round1_Team[r]);
            break;
        case Column::Short:
            if (recordsShown_) {
                Focus(Round1_Wins[r]);
            } else {
                FocusNextRow(row);
            }
            break;
        case Column::Wins: Focus(Round1_Losses[r]); break;
        case Column::Losses:
            if (Use_Ties->isChecked()) {
                Focus(Round1_Ties[r]);
            } else {
                FocusNextRow(row);
            }
            break;
        case Column::Ties: FocusNextRow(row); break;
        case Column::Team: break;
    }
}

// From the region's last row the focus goes on to the 64 team and then the 65 team, but only in a
// 64-line pool while the game belongs to the shown region.
void Pairings::FocusNextRow(int row) {
    const bool playInRows = pool_.Setup.PoolSize == 64 && playInRowsShown_ && Use65Teams->isChecked() &&
                            Use65Teams->isEnabled();
    if (playInRows && (row == kRegionRows - 1 || row == kPlayIn64Row)) {
        Focus(Round1_Team[static_cast<std::size_t>(row + 1)]);
        return;
    }
    // Smaller fields may show only some of the rows, so the step depends on the pool size. With a
    // step of 0, or from the last shown row, the focus stays where it is.
    const int step = NextRowStep(pool_.Setup.PoolSize);
    if (row >= kRegionRows || step == 0 || row >= LastShownRow(pool_.Setup.PoolSize)) return;
    Focus(Round1_Seed[static_cast<std::size_t>(row + step)]);
}

// Returns true to swallow the key and false to let the box handle it.
bool Pairings::BoxKeyPress(Column column, QKeyEvent* key) {
    // Combinations with Ctrl, Alt or Meta go through untouched, so shortcuts such as copy and
    // paste keep working.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const int k = key->key();
    if (column == Column::Team) {
        // Enter takes the selected team in list mode and is swallowed either way, so it does not
        // go on to the dialog.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (selectFromListMode_) TakeListTeam();
            return true;  // the typed name stays as it is
        }
        if (selectFromListMode_ && (k == Qt::Key_Down || k == Qt::Key_Up) && TeamList->count() > 0) {
            const int current = TeamList->currentRow();
            // The selection stops at both ends. With nothing selected the current row is -1, and
            // either arrow key then selects row 0.
            const int next = k == Qt::Key_Down ? std::min(current + 1, TeamList->count() - 1) : std::max(current - 1, 0);
            TeamList->setCurrentRow(next);
            return true;
        }
        // The notice is shown once per session, since the flag lives in the session and outlasts
        // this dialog.
        if (key->text() == QLatin1String("&") && !session_.flags.AmpersandWarned) {
            msg_.ShowInfoMessage(AmpersandWarningText());
            session_.flags.AmpersandWarned = true;
        }
        return false;  // the character goes into the box
    }
    if (column == Column::Short) return false;
    // Seeds and records take digits only.
    const QString text = key->text();
    // Keys without text, such as the arrows, keep their usual effect, and so do Backspace, Tab and
    // Escape. Enter carries a carriage return, so in a number box it beeps like a letter.
    if (text.isEmpty() || k == Qt::Key_Backspace || k == Qt::Key_Tab || k == Qt::Key_Backtab ||
        k == Qt::Key_Escape) {
        return false;
    }
    if (text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9')) return false;
    msg_.Port().Beep();
    return true;
}

// Selects the whole text so that typing replaces it, and brings the team list along when the box
// holds a long name.
void Pairings::BoxFocusIn(Column column, int row) {
    QLineEdit* box = Box(column, row);
    Focus(box);
    // A click places the cursor after the focus arrives; select again once it has.
    QTimer::singleShot(0, box, [box] {
        if (box->hasFocus()) SelectAllText(box);
    });
    if (column == Column::Team) {
        PlaceTeamList(row);
    } else {
        HideTeamList();
    }
}

// One filter serves the row boxes, the team list and the 64/65 box. It finds the column and row by
// comparing the watched object with each box; the null seed entries of the play-in rows match
// nothing.
bool Pairings::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TeamList && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            RunEntry(msg_, kPairingsFailure, [this] { TakeListTeam(); });
            return true;
        }
        return false;
    }
    if (watched == Use65Teams && event->type() == QEvent::FocusIn) {
        HideTeamList();
        return false;
    }
    const QEvent::Type type = event->type();
    // Leaves early for events of no interest, so paints and mouse moves do not scan the rows.
    if (type != QEvent::KeyPress && type != QEvent::FocusIn && type != QEvent::FocusOut) return false;
    for (int row = 0; row < kPairingsRows; ++row) {
        for (Column c : {Column::Seed, Column::Team, Column::Short, Column::Wins, Column::Losses, Column::Ties}) {
            if (Box(c, row) != watched) continue;
            bool consumed = false;
            // These events do not come through ConnectEntry, so they get the same wrapper here.
            // consumed starts as false, and focus events leave it so, which lets the box handle
            // them as well.
            RunEntry(msg_, kPairingsFailure, [&] {
                if (type == QEvent::KeyPress) {
                    consumed = BoxKeyPress(c, static_cast<QKeyEvent*>(event));
                } else if (type == QEvent::FocusIn) {
                    BoxFocusIn(c, row);
                } else if (c == Column::Team) {
                    CheckFavoriteTeam();
                }
            });
            return consumed;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Pairings::keyPressEvent(QKeyEvent* event) {
    // QDialog would close on Escape by itself; going through Cancel also clears the dirty flag.
    if (event->key() == Qt::Key_Escape) {
        Cancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- the team list ----

void Pairings::PlaceTeamList(int row) {
    QLineEdit* box = Round1_Team[static_cast<std::size_t>(row)];
    // The list is placed again only for another row or after it was hidden, so it stays put while
    // it is open on one row.
    if (!(row == listRow_ && TeamList->isVisible())) {
        // The list is a child of the dialog, so the box's corner is needed in dialog coordinates.
        const QPoint at = box->mapTo(this, QPoint(0, 0));
        // Below the box for the upper rows, above it for the lower ones.
        const int top = row <= 10 ? at.y() + box->height() : at.y() - TeamList->height();
        TeamList->move(at.x(), top);
        TeamList->raise();
        TeamList->setVisible(selectFromListMode_);
    }
    // The row is noted even with list mode off, because CheckFavoriteTeam uses it to find the name
    // just typed.
    listRow_ = row;
    FindInTeamList(box->text());
}

// Moves the selection to the entry matching the text. The zb:: prefix reaches the free search
// function that this method hides; without a match the selection stays where it was.
void Pairings::FindInTeamList(const QString& text) {
    if (!selectFromListMode_) return;
    const int index = zb::FindInTeamList(teamList_.Teams, ToStored(text));
    if (index < 0) return;
    TeamList->setCurrentRow(index);
    TeamList->scrollToItem(TeamList->item(index), QAbstractItemView::PositionAtTop);
}

// Copies the selected team into the row that last had the list. A changed text runs BoxChanged,
// which arms the favourite check, so the call below can act at once and leaving the box does not
// repeat it.
void Pairings::TakeListTeam() {
    if (listRow_ < 0 || !TeamList->currentItem()) return;
    const auto r = static_cast<std::size_t>(listRow_);
    Round1_Team[r]->setText(Stored(TrimRight(ToStored(TeamList->currentItem()->text()))));
    CheckFavoriteTeam();
    Focus(TXT_ShortName[r]);
    HideTeamList();
}

void Pairings::HideTeamList() { TeamList->hide(); }

// Greets the user when the name just entered is the favourite team. The flag is cleared before the
// message box opens, because the box takes the focus and the focus events could lead back here.
void Pairings::CheckFavoriteTeam() {
    if (!favoriteCheckPending_) return;
    favoriteCheckPending_ = false;
    if (listRow_ < 0) return;
    const auto text = FavoriteTeamMadeIt(session_.settings, BoxText(Round1_Team[static_cast<std::size_t>(listRow_)]));
    if (!text) return;
    host_.PlaySound("DING");
    msg_.Port().ShowBox(MessageIcon::Exclamation, "Hooray!!", *text);
}

// ---- record columns ----

void Pairings::ShowRecordColumns(bool shown) {
    // Hiding the records gives their room to the names: a team box grows from Px(1215) = 162 to
    // Px(1725) = 230 pixels, and the list by the same 68. The ties box is disabled but keeps its
    // tick.
    recordsShown_ = shown;
    Use_Ties->setEnabled(shown);
    for (QLineEdit* box : Round1_Team) box->setFixedWidth(Px(shown ? 1215 : 1725));
    TeamList->setFixedWidth(Px(shown ? 1485 : 1995));
    ApplyRowVisibility();
}

// Sets the heading and which ties boxes accept input. The callers pass the state of Use_Ties,
// which ApplyRowVisibility reads again to show or hide the column.
void Pairings::UseRecordsWithTies(bool withTies) {
    LAB_Records->setText(withTies ? QStringLiteral("Records (W-L-T)") : QStringLiteral("Records (W-L)"));
    for (int row = 0; row < kRegionRows; ++row) Round1_Ties[static_cast<std::size_t>(row)]->setEnabled(withTies);
    if (withTies) {
        // The loop above enabled row 1 as well. If the play-in game belongs to this region that
        // line is derived, so its ties box is disabled again and the two play-in rows are enabled
        // instead.
        if (Use65Teams->isChecked() && Use65Teams->isEnabled()) {
            Round1_Ties[kPlayIn64Row]->setEnabled(true);
            Round1_Ties[kPlayIn65Row]->setEnabled(true);
            Round1_Ties[kPlayInWinnerRow]->setEnabled(false);
        }
    } else {
        // Without ties, these two boxes take the state of their losses boxes, which the play-in
        // methods switch.
        Round1_Ties[kPlayIn64Row]->setEnabled(Round1_Losses[kPlayIn64Row]->isEnabled());
        Round1_Ties[kPlayIn65Row]->setEnabled(Round1_Losses[kPlayIn65Row]->isEnabled());
    }
    ApplyRowVisibility();
}

// ---- byes and the play-in game ----

void Pairings::ByeBoxClicked(int row) {
    // Ticking writes BYE as the team name and locks the box; unticking empties and unlocks it.
    // Changing the text runs BoxChanged, which marks the pairings as changed.
    if (formLoading_ || regionSwitching_) return;
    const auto r = static_cast<std::size_t>(row);
    const bool bye = ByeBox[r]->isChecked();
    Round1_Team[r]->setText(bye ? QStringLiteral("BYE") : QString());
    Round1_Team[r]->setEnabled(!bye);
}

// Fills the play-in rows, the result and the 64/65 box from the pool. A region must be shown
// afterwards, because ShowRegion decides which rows accept input there.
void Pairings::ShowPlayInState() {
    const PlayInEntry entry = PlayInFromPool(pool_);
    editPlayInRegion_ = entry.Region;
    if (editPlayInRegion_ != '0') {
        Use65Teams->setChecked(true);
        if (editPlayInRegion_ == '1') EnablePlayInRows();
    } else {
        Use65Teams->setChecked(false);
        DisablePlayInRows();
    }
    Game6465Results->setCurrentIndex(PlayInResultIndex(entry.Result));
    for (const auto& [row, team] : {std::pair{kPlayIn64Row, &entry.Team64}, std::pair{kPlayIn65Row, &entry.Team65}}) {
        const auto r = static_cast<std::size_t>(row);
        Round1_Team[r]->setText(Stored(team->Name));
        TXT_ShortName[r]->setText(Stored(team->ShortName));
        Round1_Wins[r]->setText(Stored(team->Wins));
        Round1_Losses[r]->setText(Stored(team->Losses));
        Round1_Ties[r]->setText(Stored(team->Ties));
    }
    // Whether the rows appear depends on the template alone, not on whether a game is assigned to
    // a region.
    playInRowsShown_ = Trim(pool_.Template.PlayIn) == "Y";
    if (!playInRowsShown_) {
        DisablePlayInRows();
    } else {
        LabelFor6465andByes->setText(QStringLiteral("64/65"));
    }
    ApplyRowVisibility();
}

// The two play-in rows open for input and row 1 closes, because its text now comes from them. Its
// seed box stays open, as the seed still belongs to the line.
void Pairings::EnablePlayInRows() {
    const bool ties = Use_Ties->isChecked();
    for (int row : {kPlayIn64Row, kPlayIn65Row}) {
        for (Column c : {Column::Team, Column::Short, Column::Wins, Column::Losses}) Box(c, row)->setEnabled(true);
        if (ties) Box(Column::Ties, row)->setEnabled(true);
    }
    Game6465Results->setEnabled(true);
    for (Column c : {Column::Team, Column::Short, Column::Wins, Column::Losses}) {
        Box(c, kPlayInWinnerRow)->setEnabled(false);
    }
    if (ties) Box(Column::Ties, kPlayInWinnerRow)->setEnabled(false);
    // The winner's line is never a bye.
    ByeBox[kPlayInWinnerRow]->setEnabled(false);
}

// The reverse of EnablePlayInRows: row 1 becomes an ordinary line again. The ties box is enabled
// even when ties are not in use, since the column is hidden then.
void Pairings::DisablePlayInRows() {
    for (int row : {kPlayIn64Row, kPlayIn65Row}) {
        for (Column c : {Column::Team, Column::Short, Column::Wins, Column::Losses, Column::Ties}) {
            Box(c, row)->setEnabled(false);
        }
    }
    Game6465Results->setEnabled(false);
    for (Column c : {Column::Seed, Column::Team, Column::Short, Column::Wins, Column::Losses, Column::Ties}) {
        Box(c, kPlayInWinnerRow)->setEnabled(true);
    }
    ByeBox[kPlayInWinnerRow]->setEnabled(true);
}

// Ticking assigns the game to the shown region, for example '2' while region 2 is open. Unticking
// there releases it and puts the line's own team back. If the game belongs to another region, the
// box is disabled and neither branch applies.
void Pairings::Use65TeamsClicked() {
    if (formLoading_ || regionSwitching_) return;
    pool_.PairingsDirty = true;
    if (editPlayInRegion_ == '0') {
        editPlayInRegion_ = static_cast<char>('0' + shownRegion_);
        EnablePlayInRows();
        ShowPlayInWinner();
    } else if (PlayInShownHere()) {
        editPlayInRegion_ = '0';
        DisablePlayInRows();
        RestorePlayInLine();
    }
}

void Pairings::ShowPlayInWinner() {
    // Row 1 holds the winner only in the region of the game.
    if (!PlayInShownHere()) return;
    // The old value is kept and put back, so a call made while a label update is under way does
    // not end that update early.
    const bool wasUpdating = labelUpdating_;
    labelUpdating_ = true;
    const int index = Game6465Results->currentIndex();
    // Once the game is decided, row 1 copies the winning row's five texts, trimmed on the right.
    if (index == 1 || index == 2) {
        const int from = index == 1 ? kPlayIn64Row : kPlayIn65Row;
        for (Column c : {Column::Team, Column::Short, Column::Wins, Column::Losses, Column::Ties}) {
            Box(c, kPlayInWinnerRow)->setText(Stored(TrimRight(BoxText(Box(c, from)))));
        }
    } else {
        // Before a result, the line shows a label made from both teams, with marks in place of the
        // short name and record. SaveShownRegion skips them.
        const std::string label =
            PlayInWinnerLabel(BoxText(Round1_Team[kPlayIn64Row]), BoxText(TXT_ShortName[kPlayIn64Row]),
                              BoxText(Round1_Team[kPlayIn65Row]), BoxText(TXT_ShortName[kPlayIn65Row]));
        Round1_Team[kPlayInWinnerRow]->setText(Stored(label));
        TXT_ShortName[kPlayInWinnerRow]->setText(QStringLiteral("16?"));
        for (Column c : {Column::Wins, Column::Losses, Column::Ties}) {
            Box(c, kPlayInWinnerRow)->setText(QStringLiteral("??"));
        }
    }
    labelUpdating_ = wasUpdating;
}

// Brings row 1 back from the buffers after the game is released. regionSwitching_ keeps the refill
// from counting as typing. The seed is left alone because the winner label never replaced it.
void Pairings::RestorePlayInLine() {
    regionSwitching_ = true;
    const auto i = static_cast<std::size_t>(FirstLineOfRegion(shownRegion_));  // index of the region's second line
    Round1_Team[kPlayInWinnerRow]->setText(Stored(buffers_.BufferTeamName[i].RTrimmed()));
    TXT_ShortName[kPlayInWinnerRow]->setText(Stored(buffers_.BufferShortName[i].RTrimmed()));
    Round1_Wins[kPlayInWinnerRow]->setText(Stored(buffers_.BufferWins[i].RTrimmed()));
    Round1_Losses[kPlayInWinnerRow]->setText(Stored(buffers_.BufferLosses[i].RTrimmed()));
    Round1_Ties[kPlayInWinnerRow]->setText(Stored(buffers_.BufferTies[i].RTrimmed()));
    regionSwitching_ = false;
}

// The counterpart of ShowPlayInState: reads the two rows and the result back from the controls.
// The texts are collected even when the region is '0'.
PlayInEntry Pairings::PlayInFromRows() const {
    PlayInEntry e;
    e.Region = editPlayInRegion_;
    e.Result = PlayInResultFromIndex(Game6465Results->currentIndex());
    for (auto [row, team] : {std::pair{kPlayIn64Row, &e.Team64}, std::pair{kPlayIn65Row, &e.Team65}}) {
        *team = {BoxText(Box(Column::Team, row)), BoxText(Box(Column::Short, row)), BoxText(Box(Column::Wins, row)),
                 BoxText(Box(Column::Losses, row)), BoxText(Box(Column::Ties, row))};
    }
    return e;
}

// ---- Ok, Cancel, download ----

void Pairings::Ok() {
    // Texts that do not fit the record keep the window open before anything is saved.
    if (!StoredBoxesFit(this, msg_)) return;
    CheckShortNames(RowTexts(), shownRegion_, buffers_, msg_);
    // The region on screen is not in the buffers yet, and the validation looks at the buffers.
    SaveShownRegion();
    validationStatus_ = ValidateByes(pool_, buffers_, playNotStarted_, msg_);
    // Stay keeps the window open for corrections. The buffers are already up to date then, but the
    // pairings have not been stored in the pool.
    if (validationStatus_ == ValidationStatus::Stay) return;
    if (validationStatus_ == ValidationStatus::Close) {
        // The organiser chose to leave without changes, as with Cancel.
        pool_.PairingsDirty = false;
        reject();
        return;
    }
    // The pool is marked as changed, and a copied bracket dropped, only if something was edited.
    // The storing below happens in either case.
    if (pool_.PairingsDirty) {
        host_.ForgetCopiedBracket();
        pool_.PoolChanged = true;
    }
    // Read while the boxes still show what the user entered, and stored after the buffers have
    // gone into the pool.
    const PlayInEntry playIn = PlayInFromRows();
    StorePairings(pool_, buffers_, playNotStarted_);
    pool_.PairingsDirty = false;
    pool_.Setup.UseTeamRecords = BooleanToYN(Use_Team_Records->isChecked());
    pool_.Setup.IncludeTies = BooleanToYN(Use_Ties->isChecked());
    pool_.Setup.SelectFromTeamList = BooleanToYN(SelectTeamsFromList->isChecked());
    StorePlayInGame(pool_, playIn);
    host_.MovePairingsToScreen();
    accept();
}

// Typed edits live in the boxes and buffers until Ok stores them, so only the flag has to be
// cleared.
void Pairings::Cancel() {
    pool_.PairingsDirty = false;
    reject();
}

void Pairings::Download() {
    if (!CheckDownloadYear(pool_, msg_)) return;
    // Each step runs only if the one before succeeded: the template download, then the loading of
    // the pairings, then the refill of the window from the changed pool.
    if (DownloadTemplateUnderHourglass(host_, msg_) && host_.LoadDownloadedPairings()) RefillFromPool();
}

// Rereads the buffers and boxes after a download has changed the pool; typed text that was not
// stored is dropped. ShowRegion is called directly because RegionSwitch belongs to a change of
// region, and here the same one stays open.
void Pairings::RefillFromPool() {
    pool_.PairingsDirty = false;
    formLoading_ = true;
    listRow_ = -1;
    FillRegionBuffers(pool_, buffers_);
    for (std::size_t i = 0; i < 4; ++i) {
        But_Region[i]->setText(Stored(EscapeAmpersands(pool_.Setup.RegionName[i].View())));
    }
    ShowPlayInState();
    // One of the four buttons is checked, so if it is none of the first three it must be the
    // fourth.
    int region = 4;
    for (int i = 0; i < 3; ++i) {
        if (But_Region[static_cast<std::size_t>(i)]->isChecked()) {
            region = i + 1;
            break;
        }
    }
    ShowRegion(region);
    Focus(Round1_Seed[0]);
    formLoading_ = false;
}

}  // namespace zb
