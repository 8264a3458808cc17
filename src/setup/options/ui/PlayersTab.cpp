/*
 * Lets the organiser name the player fields and choose their defaults, passing everything through
 * PlayerForm. Show and Form mirror each other: Load and Defaults send a form to Show, and Store
 * takes one from Form and hands it to StorePlayerForm with both records. The text boxes emit
 * edited when they change, save during Load, while the drop-down lists are not connected to that
 * signal. Store does not call Check, so the caller has to run it first.
 */
#include "setup/options/ui/PlayersTab.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <tuple>

#include "platform/QtMessagePort.h"
#include "setup/options/ui/SelectOnFocus.h"
#include "platform/StoredBoxes.h"
#include "platform/StoredText.h"

namespace zb {

namespace {

// The order matters: index 0 is No and 1 is Yes, and Form passes the index on as the value itself.
QComboBox* YesNo(const QString& name, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems({QStringLiteral("No"), QStringLiteral("Yes")});
    return list;
}

}  // namespace

PlayersTab::PlayersTab(Messages& messages, QWidget* parent) : QWidget(parent), msg_(messages) {
    setObjectName(QStringLiteral("PlayersTab"));
    // Every box the organiser can type in is made here, so none misses the focus filter or the
    // edited signal. The connection tests loading_ at the time of the change, not when the box is
    // made.
    const auto box = [this](const QString& name, QWidget* parent, const char* field) {
        auto* b = new QLineEdit(parent);
        b->setObjectName(name);
        SetStoredRoom(b, field, 15);
        b->installEventFilter(this);
        connect(b, &QLineEdit::textChanged, this, [this] {
            if (!loading_) emit edited();
        });
        return b;
    };

    auto* text = new QGroupBox(QStringLiteral("Text Fields:"), this);
    text->setObjectName(QStringLiteral("Frame2"));
    auto* textGrid = new QGridLayout(text);
    TXT_PlayerID = box(QStringLiteral("TXT_PlayerID"), text, "Player ID");
    textGrid->addWidget(new QLabel(QStringLiteral("Player ID:"), text), 0, 0);
    textGrid->addWidget(TXT_PlayerID, 0, 1);
    // Names for the five entries of TXT_PlayerInfo in order; the first three are used in this
    // frame and the two flags in the check box frame below.
    const char* infoFields[5] = {"Player Info1", "Player Info2", "Player Info3", "Player Flag1", "Player Flag2"};
    for (int i = 0; i < 3; ++i) {
        TXT_PlayerInfo[static_cast<std::size_t>(i)] =
            box(QStringLiteral("TXT_PlayerInfo%1").arg(i + 1), text, infoFields[i]);
        textGrid->addWidget(new QLabel(QStringLiteral("Player Info%1:").arg(i + 1), text), i + 1, 0);
        textGrid->addWidget(TXT_PlayerInfo[static_cast<std::size_t>(i)], i + 1, 1);
    }
    RouteUsing = new QComboBox(text);
    RouteUsing->setObjectName(QStringLiteral("RouteUsing"));
    for (std::string_view r : kRouteUsing) RouteUsing->addItem(QString::fromLatin1(r.data(), static_cast<int>(r.size())));
    textGrid->addWidget(new QLabel(QStringLiteral("Route Using:"), text), 4, 0);
    textGrid->addWidget(RouteUsing, 4, 1);

    auto* checks = new QGroupBox(QStringLiteral("Check Boxes:"), this);
    checks->setObjectName(QStringLiteral("Frame10"));
    auto* checkGrid = new QGridLayout(checks);
    auto* standard = new QLineEdit(QStringLiteral("Route Mail?"), checks);
    standard->setObjectName(QStringLiteral("TXT_CheckBox"));
    standard->setEnabled(false);
    SetNoStoredRoom(standard);  // a caption, never typed
    RouteEmailDefault = YesNo(QStringLiteral("RouteEmailDefault"), checks);
    TXT_PlayerInfo[3] = box(QStringLiteral("TXT_PlayerInfo4"), checks, infoFields[3]);
    TXT_PlayerInfo[4] = box(QStringLiteral("TXT_PlayerInfo5"), checks, infoFields[4]);
    FlagDefault = {YesNo(QStringLiteral("PlayerInfo4Default"), checks), YesNo(QStringLiteral("PlayerInfo5Default"), checks)};
    // The pointers are copied here, so the widgets have to exist already. Each entry becomes one
    // row of four cells: caption, field, "Default:" and list.
    const std::tuple<const char*, QWidget*, QComboBox*> rows[] = {{"Standard:", standard, RouteEmailDefault},
                                                                  {"Player Flag1:", TXT_PlayerInfo[3], FlagDefault[0]},
                                                                  {"Player Flag2:", TXT_PlayerInfo[4], FlagDefault[1]}};
    int row = 0;
    for (const auto& [caption, field, list] : rows) {
        checkGrid->addWidget(new QLabel(QLatin1String(caption), checks), row, 0);
        checkGrid->addWidget(field, row, 1);
        checkGrid->addWidget(new QLabel(QStringLiteral("Default:"), checks), row, 2);
        checkGrid->addWidget(list, row, 3);
        ++row;
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(checks);
    layout->addStretch(1);
}

void PlayersTab::Show(const PlayerForm& f) {
    TXT_PlayerID->setText(FromStored(f.PlayerId));
    for (std::size_t i = 0; i < 5; ++i) TXT_PlayerInfo[i]->setText(FromStored(f.Info[i]));
    RouteUsing->setCurrentIndex(f.RouteUsing);
    RouteEmailDefault->setCurrentIndex(f.RouteMailDefault);
    // Flag lists 0 and 1 belong to texts 3 and 4 of Info, the pairing laid out by the rows in the
    // constructor.
    FlagDefault[0]->setCurrentIndex(f.FlagDefault[0]);
    FlagDefault[1]->setCurrentIndex(f.FlagDefault[1]);
}

PlayerForm PlayersTab::Form() const {
    PlayerForm f;
    f.PlayerId = ToStored(TXT_PlayerID->text());
    for (std::size_t i = 0; i < 5; ++i) f.Info[i] = ToStored(TXT_PlayerInfo[i]->text());
    f.RouteUsing = RouteUsing->currentIndex();
    f.RouteMailDefault = RouteEmailDefault->currentIndex();
    f.FlagDefault = {FlagDefault[0]->currentIndex(), FlagDefault[1]->currentIndex()};
    return f;
}

void PlayersTab::Load(const SetupRecord& setup) {
    // Without this the setText calls in Show would report edits that nobody made.
    loading_ = true;
    Show(LoadPlayerForm(setup));
    loading_ = false;
}

bool PlayersTab::Check() {
    if (!StoredBoxesFit(this, msg_)) return false;
    // A text of blanks alone trims to nothing and is refused like an empty one: "  " fails, " A"
    // passes.
    if (!TrimRight(ToStored(TXT_PlayerID->text())).empty()) return true;
    msg_.SetMousePointer(kPointerDefault);
    msg_.ShowInfoMessage(kPlayerIdRequired);
    SelectAllText(TXT_PlayerID);
    return false;
}

bool PlayersTab::Store(SetupRecord& setup, ReportRecord& report, bool announce) const {
    return StorePlayerForm(Form(), setup, report, msg_, announce);
}

// Starts from a fresh form and not from Form, so all texts and lists are replaced. Texts that
// differ emit edited, as loading_ is not set.
void PlayersTab::Defaults() { Show(DefaultPlayerForm()); }

bool PlayersTab::eventFilter(QObject* watched, QEvent* event) {
    SelectTextOnFocus(watched, event);
    return QWidget::eventFilter(watched, event);
}

}  // namespace zb
