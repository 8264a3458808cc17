/*
 * Shows one player's data for entry, either blank for a new player or filled from the pool's
 * player table, and writes it back on Ok. The constructor builds the widgets, connects them and
 * then calls Load, which fills the boxes for the mode in add_. From then on FieldChanged notes
 * edits in changed_, and Ok uses that to mark the pool as changed. Ok checks the entries before it
 * writes to the table, and it keeps the player tree in step with the table.
 */
#include "mainwindow/players/ui/PlayerA.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <array>
#include <utility>

#include "model/PlayerRules.h"
#include "mainwindow/players/ui/PlayerTree.h"
#include "model/Cp1252.h"
#include "model/PlayerTable.h"
#include "platform/QtMessagePort.h"
#include "platform/StoredBoxes.h"
#include "platform/StoredText.h"
#include "model/EventEntry.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

namespace {

QLineEdit* TextBox(QWidget* parent, const char* name, int limit) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    // The limit counts typed letters, not the places they take when stored; Ok tests the stored
    // size separately.
    box->setMaxLength(limit);
    return box;
}

// Doubles as protection for labels the organiser typed: a single ampersand would be taken as a
// shortcut mark and not be shown.
QString Caption(std::string_view stored) { return FromStored(EscapeAmpersands(stored)); }

}  // namespace

// Mode and player number are read from the window state here, and Load and Ok both work from these
// members.
PlayerA::PlayerA(Session& session, MainWindowState& state, Messages& messages, PlayerTree& tree,
                 CommandSeams seams, QWidget* parent)
    : QDialog(parent),
      pool_(session.pool),
      state_(state),
      msg_(messages),
      tree_(tree),
      seams_(seams),
      add_(state.PlayerDialogMode == PlayerDialogMode::Add),
      index_(state.SelectedPlayerIndex) {
    setObjectName(QStringLiteral("PlayerA"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Frame1 = new QGroupBox(QStringLiteral("Player Information"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    LAB_PlayerID = new QLabel(Frame1);
    LAB_PlayerID->setObjectName(QStringLiteral("LAB_PlayerID"));
    PlayerID = TextBox(Frame1, "PlayerID", static_cast<int>(kPlayerIdLimit));
    LAB_PlayerID->setBuddy(PlayerID);

    auto* fields = new QGridLayout;
    fields->addWidget(LAB_PlayerID, 0, 0);
    fields->addWidget(PlayerID, 0, 1);
    const char* infoNames[3] = {"PlayerInfo1", "PlayerInfo2", "PlayerInfo3"};
    const char* labelNames[3] = {"LAB_PlayerInfo1", "LAB_PlayerInfo2", "LAB_PlayerInfo3"};
    for (int i = 0; i < 3; ++i) {
        LAB_PlayerInfo[i] = new QLabel(Frame1);
        LAB_PlayerInfo[i]->setObjectName(QLatin1String(labelNames[i]));
        PlayerInfo[i] = TextBox(Frame1, infoNames[i], 50);
        LAB_PlayerInfo[i]->setBuddy(PlayerInfo[i]);
        fields->addWidget(LAB_PlayerInfo[i], i + 1, 0);
        fields->addWidget(PlayerInfo[i], i + 1, 1);
    }
    fields->setColumnStretch(1, 1);
    // The room is measured in places of the player record, which letters outside the code page use
    // up faster than the length limit of the box shows.
    SetStoredRoom(PlayerID, pool_.Setup.PlayerIdLabel.View(), PlayerRecord::kTextPlaces);
    for (std::size_t i = 0; i < 3; ++i)
        SetStoredRoom(PlayerInfo[i], pool_.Setup.PlayerInfoLabel[i].View(), PlayerRecord::kTextPlaces);

    PlayerInfo4 = new QCheckBox(Frame1);
    PlayerInfo4->setObjectName(QStringLiteral("PlayerInfo4"));
    PlayerInfo5 = new QCheckBox(Frame1);
    PlayerInfo5->setObjectName(QStringLiteral("PlayerInfo5"));
    PlayerRoute = new QCheckBox(QStringLiteral("Route Mail?"), Frame1);
    PlayerRoute->setObjectName(QStringLiteral("PlayerRoute"));
    RouteUsing = new QLabel(Frame1);
    RouteUsing->setObjectName(QStringLiteral("RouteUsing"));

    Frame2 = new QGroupBox(QStringLiteral("Point Adjustments"), Frame1);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    // Five characters leave room for a sign and four digits, as in "-9999".
    txt_StandardPointAdjust = TextBox(Frame2, "txt_StandardPointAdjust", 5);
    txt_SeedPointAdjust = TextBox(Frame2, "txt_SeedPointAdjust", 5);
    txt_UnderdogPointAdjust = TextBox(Frame2, "txt_UnderdogPointAdjust", 5);
    // Numbers, read as such.
    for (QLineEdit* box : {txt_StandardPointAdjust, txt_SeedPointAdjust, txt_UnderdogPointAdjust}) SetNoStoredRoom(box);
    auto* points = new QGridLayout(Frame2);
    int row = 0;
    for (auto [caption, box] : {std::pair{"Standard Points:", txt_StandardPointAdjust},
                                std::pair{"Seed Points:", txt_SeedPointAdjust},
                                std::pair{"Underdog Points:", txt_UnderdogPointAdjust}}) {
        auto* label = new QLabel(QLatin1String(caption), Frame2);
        label->setBuddy(box);
        box->setMaximumWidth(70);
        points->addWidget(label, row, 0);
        points->addWidget(box, row, 1);
        ++row;
    }

    auto* flags = new QVBoxLayout;
    flags->addWidget(PlayerInfo4);
    flags->addWidget(PlayerInfo5);
    flags->addSpacing(6);
    flags->addWidget(PlayerRoute);
    flags->addWidget(RouteUsing);
    flags->addStretch(1);
    auto* lower = new QHBoxLayout;
    lower->addLayout(flags, 1);
    lower->addWidget(Frame2);

    auto* frame = new QVBoxLayout(Frame1);
    frame->addLayout(fields);
    frame->addLayout(lower);

    BUT_Ok = new QPushButton(QStringLiteral("&Ok"), this);
    BUT_Ok->setObjectName(QStringLiteral("BUT_Ok"));
    BUT_Ok->setDefault(true);
    BUT_Cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    BUT_Cancel->setObjectName(QStringLiteral("BUT_Cancel"));
    BUT_Options = new QPushButton(QStringLiteral("&Options.."), this);
    BUT_Options->setObjectName(QStringLiteral("BUT_Options"));
    Help = new QPushButton(QStringLiteral("&Help"), this);
    Help->setObjectName(QStringLiteral("Help"));
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {BUT_Ok, BUT_Cancel, BUT_Options, Help}) buttons->addWidget(b);
    buttons->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Frame1, 1);
    layout->addLayout(buttons);
    setMinimumWidth(520);

    // The filter selects a box's text when it gains the focus; the signal records that something
    // was edited.
    for (QLineEdit* box : {PlayerID, PlayerInfo[0], PlayerInfo[1], PlayerInfo[2], txt_StandardPointAdjust,
                           txt_SeedPointAdjust, txt_UnderdogPointAdjust}) {
        box->installEventFilter(this);
        ConnectEntry(box, &QLineEdit::textChanged, this, msg_, [this] { FieldChanged(); });
    }
    // Stops only an empty ID. One made of blanks enables the button and is refused in Ok by
    // ShowsNoLetter.
    connect(PlayerID, &QLineEdit::textChanged, this,
            [this](const QString& text) { BUT_Ok->setEnabled(!text.isEmpty()); });
    for (QCheckBox* box : {PlayerInfo4, PlayerInfo5, PlayerRoute}) {
        ConnectEntry(box, &QCheckBox::toggled, this, msg_, [this] { FieldChanged(); });
    }
    ConnectEntry(BUT_Ok, &QPushButton::clicked, this, msg_, [this] { Ok(); });
    connect(BUT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectEntry(BUT_Options, &QPushButton::clicked, this, msg_, [this] { Options(); });
    ConnectEntry(Help, &QPushButton::clicked, this, msg_,
                 [this] { seams_.shell.ShowHelp(HelpCommand::ActiveWindow, 0); });

    // Must come after the widgets and connections exist: for an existing player, filling the ID
    // box is what sends the signal that sets the state of the Ok button.
    Load();
}

// Called by Load and again by Options, because the captions come from the pool's setup and not
// from the dialog.
void PlayerA::SetPlayerFieldLabels() {
    const SetupRecord& s = pool_.Setup;
    LAB_PlayerID->setText(Caption(s.PlayerIdLabel.View()) + ":");
    for (std::size_t i = 0; i < 3; ++i) LAB_PlayerInfo[i]->setText(Caption(s.PlayerInfoLabel[i].View()) + ":");
    PlayerInfo4->setText(Caption(s.PlayerFlagLabel[0].View()));
    PlayerInfo5->setText(Caption(s.PlayerFlagLabel[1].View()));
    RouteUsing->setText(QString::fromLatin1(RouteUsingCaption(s.RouteUsing)));
}

void PlayerA::Load() {
    // Filling the boxes sends the same signals as typing; while this is set FieldChanged ignores
    // them, so merely opening the dialog does not count as a change.
    loading_ = true;
    SetPlayerFieldLabels();
    const PlayerTable& t = pool_.Players;
    if (!add_) {
        setWindowTitle(QStringLiteral("Update Player"));
        // Player numbers run from 1 to PlayerCount. A number outside that range leaves the boxes
        // empty.
        if (index_ >= 1 && index_ <= t.PlayerCount) {
            const auto p = static_cast<std::size_t>(index_);
            PlayerID->setText(FromStored(t.PlayerIds[p].RTrimmed()));
            PlayerInfo[0]->setText(FromStored(t.PlayerInfo1Values[p].RTrimmed()));
            PlayerInfo[1]->setText(FromStored(t.PlayerInfo2Values[p].RTrimmed()));
            PlayerInfo[2]->setText(FromStored(t.PlayerInfo3Values[p].RTrimmed()));
            PlayerRoute->setChecked(t.PlayerRouteMailFlags[p].Is('Y'));
            PlayerInfo4->setChecked(t.PlayerInfo4Flags[p].Is('Y'));
            PlayerInfo5->setChecked(t.PlayerInfo5Flags[p].Is('Y'));
            // Taken back from the box and not from the table, so that Ok compares two texts that
            // went through the same conversion.
            openingId_ = ToStored(PlayerID->text());
            txt_StandardPointAdjust->setText(QString::number(t.PlayerStandardAdjust[p]));
            txt_SeedPointAdjust->setText(QString::number(t.PlayerSeedAdjust[p]));
            txt_UnderdogPointAdjust->setText(QString::number(t.PlayerUnderdogAdjust[p]));
        } else {
            // The player is gone: there is nothing to update.
            BUT_Ok->setEnabled(false);
        }
    } else {
        setWindowTitle(QStringLiteral("New Player"));
        // Set by hand because clearing a box that is already empty sends no textChanged, and the
        // button would stay enabled.
        BUT_Ok->setEnabled(false);
        PlayerID->clear();
        // A new player's check boxes start from the pool's defaults, where 1 means checked.
        PlayerRoute->setChecked(pool_.Setup.RouteMailDefault == 1);
        PlayerInfo4->setChecked(pool_.Setup.PlayerFlagDefault[0] == 1);
        PlayerInfo5->setChecked(pool_.Setup.PlayerFlagDefault[1] == 1);
        for (QLineEdit* box : {txt_StandardPointAdjust, txt_SeedPointAdjust, txt_UnderdogPointAdjust}) {
            box->setText(QStringLiteral("0"));
        }
    }
    loading_ = false;
}

void PlayerA::FieldChanged() {
    // Nothing here sets the mark back, so an edit that is typed and then undone still counts as a
    // change.
    if (!loading_) changed_ = true;
}

void PlayerA::Refuse(QLineEdit* box, const std::string& text) {
    // The message comes first and the selection after it, so that once the message is closed the
    // refused text stands ready to be typed over.
    msg_.ShowInfoMessage(text);
    SelectAllText(box);
}

// Sets value only when the entry is accepted; otherwise the user has been told why, and the caller
// has only to return.
bool PlayerA::CheckAdjustment(QLineEdit* box, const char* name, std::int32_t& value) {
    const Adjustment a = ReadAdjustment(ToStored(box->text()));
    switch (a.check) {
        case AdjustmentCheck::Accepted:
            value = a.value;
            return true;
        case AdjustmentCheck::NotNumeric:
            Refuse(box, std::string(name) + " Point adjustment must be numeric.");
            return false;
        case AdjustmentCheck::TooLarge:
            Refuse(box, std::string(name) + " Point adjustment must no more than 9999.");
            return false;
    }
    return false;
}

// A failed check returns without accept(), so the dialog stays open with what was typed, and the
// player's fields in the table are written only after the last check.
void PlayerA::Ok() {
    PlayerTable& t = pool_.Players;
    // Needed besides the disabled button: typing an ID enables Ok again even when Load found no
    // such player.
    if (!add_ && (index_ < 1 || index_ > t.PlayerCount)) return;
    const std::string typed = ToStored(PlayerID->text());
    if (ShowsNoLetter(typed)) {
        Refuse(PlayerID, EmptyPlayerIdText(pool_));
        return;
    }
    // A letter outside the code page is stored as its reference: the box
    // may hold 50 letters that the field cannot.
    for (QLineEdit* box : {PlayerID, PlayerInfo[0], PlayerInfo[1], PlayerInfo[2]})
        if (!StoredBoxFits(box, msg_)) return;
    if (t.PlayerCount > 0) {
        // An update that keeps its ID skips the refusal test. Case and outer blanks do not count,
        // so "Bob" retyped as "BOB " is unchanged here, yet the new spelling is still stored
        // below.
        const bool unchanged = !add_ && Cp1252EqualsNoCase(Trim(typed), Trim(openingId_));
        if (!unchanged) {
            if (auto refusal = PlayerIdRefusal(pool_, Trim(typed), add_ ? 0 : index_)) {
                Refuse(PlayerID, *refusal);
                return;
            }
        }
    } else {
        // Only an added player gets here, the first of the pool: with a count of 0 an update has
        // already returned at the range test.
        tree_.EnablePlayerMenus(MenuSwitch::Enable);
    }
    // Only trailing blanks are dropped from what is stored, while the comparison above ignores
    // leading ones too. The box is then set to the text that will be stored.
    const std::string id(TrimRight(typed));
    PlayerID->setText(FromStored(id));

    // All three are read into locals first, so a bad underdog value does not leave new standard
    // and seed values in the table.
    std::int32_t standard = 0, seed = 0, underdog = 0;
    if (!CheckAdjustment(txt_StandardPointAdjust, "Standard", standard)) return;
    if (!CheckAdjustment(txt_SeedPointAdjust, "Seed", seed)) return;
    if (!CheckAdjustment(txt_UnderdogPointAdjust, "Underdog", underdog)) return;

    int index = index_;
    if (add_) {
        // A refused entry returns before the counter and the tree are touched. After a successful
        // one the new player is the last, so his number is the new PlayerCount.
        if (!AddPlayerEntry(t, msg_)) return;
        ++state_.Files.PlayersSinceSave;
        index = t.PlayerCount;
        tree_.ShowPlayerCount();
        tree_.AddPlayerNode(id, index);
    } else {
        // The node gets the ID as an argument because the table still holds the old one at this
        // point.
        tree_.SetPlayerNodeText(index, id);
    }
    tree_.SortPlayerNodes();

    const auto p = static_cast<std::size_t>(index);
    // From here on the fields are written without further checks, whether they were edited or not.
    t.PlayerIds[p] = id;
    t.PlayerInfo1Values[p] = ToStored(PlayerInfo[0]->text());
    t.PlayerInfo2Values[p] = ToStored(PlayerInfo[1]->text());
    t.PlayerInfo3Values[p] = ToStored(PlayerInfo[2]->text());
    // Stored as the letters that Load tests with Is('Y').
    t.PlayerRouteMailFlags[p] = PlayerRoute->isChecked() ? "Y" : "N";
    t.PlayerInfo4Flags[p] = PlayerInfo4->isChecked() ? "Y" : "N";
    t.PlayerInfo5Flags[p] = PlayerInfo5->isChecked() ? "Y" : "N";
    t.PlayerStandardAdjust[p] = standard;
    t.PlayerSeedAdjust[p] = seed;
    t.PlayerUnderdogAdjust[p] = underdog;

    if (add_) {
        // The new entry gets its picks before its node is selected, so whatever the selection
        // shows finds a complete player.
        StartFromDefaultPicks(t, index, pool_.Setup);
        tree_.SelectPlayerNode(index);
    }
    // An update confirmed without edits leaves the pool's mark alone. Adding always sets it, since
    // the ID box starts empty and Ok demands a letter in it.
    if (changed_) pool_.PoolChanged = true;
    accept();
}

void PlayerA::Options() {
    BusyPointer busy(msg_);
    seams_.setup.ShowOptions(OptionsStartPage::Players);
    // The labels may have been altered in the options, so they are read again. The entries and
    // check boxes stay as they are, even if the defaults for new players changed.
    SetPlayerFieldLabels();
}

bool PlayerA::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            // The selection waits until the current event is done, because a mouse click places
            // the cursor after the focus arrives and would undo it. With the box as context, the
            // call is dropped if the box is destroyed first.
            QTimer::singleShot(0, box, [box] { SelectAllText(box); });
        }
    }
    // The event is passed on, so the box still handles its focus as usual.
    return QDialog::eventFilter(watched, event);
}

}  // namespace zb
