/*
 * Switches network deployment of the remote kit on and off, and works through the entry files in
 * the shared folder. While deployment is on, StartNetwork opens the folder and keeps the handle in
 * share_; listing, processing, deleting and the message editor need it, and DisableNetworkControls
 * drops it. Each list row carries an index into entries_, so the rows and entries_ must be cleared
 * and refilled together. Settings go into pool_.Setup as they are clicked, so closing the window
 * takes nothing back. The message editor saves its text itself and closes only when that succeeds.
 */
#include "remote/ui/Network.h"

#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cerrno>
#include <optional>
#include <system_error>

#include "model/Text.h"
#include "platform/QtMessagePort.h"
#include "platform/StoredText.h"
#include "remote/RemoteKit.h"
#include "model/EventEntry.h"
#include "model/Errors.h"
#include "model/Messages.h"
#include "shell/Settings.h"
#include "shell/ui/GuardedConnect.h"
#include "platform/StoredBoxes.h"

namespace zb {

namespace {

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one,
    // such as Delete.
    button->setAutoDefault(false);
    return button;
}

QCheckBox* NamedCheck(QWidget* parent, const char* name, const QString& text) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The list lines are plain text laid out in columns, which line up only when every character has
// the same width. The style hint asks for another monospaced font where Courier New is not
// installed.
QFont ListFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(9.75);
    return font;
}

}  // namespace

Network::Network(Pool& pool, const Settings& settings, Messages& messages, std::filesystem::path programFolder,
                 DuplicateDialogPort& duplicates, PlayerIntakeWindow& window, NetworkHost host, QWidget* parent)
    : QDialog(parent),
      pool_(pool),
      settings_(settings),
      msg_(messages),
      programFolder_(std::move(programFolder)),
      duplicates_(duplicates),
      window_(window),
      host_(std::move(host)) {
    setObjectName(QStringLiteral("Network"));
    setWindowTitle(QStringLiteral("Deploy via Network"));

    UseNetworker = NamedCheck(this, "UseNetworker", QStringLiteral("&Deploy via Network"));
    LAB_NetworkerPath = new QLabel(this);
    LAB_NetworkerPath->setObjectName(QStringLiteral("LAB_NetworkerPath"));
    AllowPicks = NamedCheck(this, "AllowPicks", QStringLiteral("&Allow players to submit entries"));
    AllowView = NamedCheck(this, "AllowView", QStringLiteral("Allow players to &view reports"));
    BUT_PendingOnly = NamedCheck(this, "BUT_PendingOnly", QStringLiteral("D&isplay Pending entries only"));

    PlayerIDLAB = new QLabel(this);
    PlayerIDLAB->setObjectName(QStringLiteral("PlayerIDLAB"));
    NetworkList = new QListWidget(this);
    NetworkList->setObjectName(QStringLiteral("NetworkList"));
    NetworkList->setSelectionMode(QAbstractItemView::MultiSelection);
    NetworkList->setFont(ListFont());
    NetworkList->setMinimumWidth(QFontMetrics(ListFont()).horizontalAdvance(QString(66, QLatin1Char('M'))));

    // The headings stand over the list's fixed columns.
    auto* headings = new QWidget(this);
    auto* headingRow = new QHBoxLayout(headings);
    headingRow->setContentsMargins(0, 0, 0, 0);
    const QFontMetrics columns(ListFont());
    // Widths are counted in characters of the list's font: 21 for the player, 10 for the status,
    // the rest for the date. They have to follow the layout of the lines FillNetworkList returns.
    PlayerIDLAB->setFixedWidth(columns.horizontalAdvance(QString(21, QLatin1Char('M'))));
    auto* statusHeading = new QLabel(QStringLiteral("Status"), headings);
    statusHeading->setFixedWidth(columns.horizontalAdvance(QString(10, QLatin1Char('M'))));
    headingRow->addWidget(PlayerIDLAB);
    headingRow->addWidget(statusHeading);
    headingRow->addWidget(new QLabel(QStringLiteral("Date / Time Submitted"), headings), 1);

    BUT_Process = NamedButton(this, "BUT_Process", QStringLiteral("&Process"));
    BUT_Delete = NamedButton(this, "BUT_Delete", QStringLiteral("&Delete"));
    BUT_All = NamedButton(this, "BUT_All", QStringLiteral("&Select All"));
    BUT_None = NamedButton(this, "BUT_None", QStringLiteral("&None"));
    BUT_Refresh = NamedButton(this, "BUT_Refresh", QStringLiteral("&Refresh"));
    BUT_Message = NamedButton(this, "BUT_Message", QStringLiteral("&Message..."));
    BUT_Help = NamedButton(this, "BUT_Help", QStringLiteral("&Help"));
    BUT_Close = NamedButton(this, "BUT_Close", QStringLiteral("&Close"));

    auto* top = new QVBoxLayout(this);
    top->addWidget(UseNetworker);
    top->addWidget(LAB_NetworkerPath);
    top->addWidget(AllowPicks);
    top->addWidget(AllowView);
    top->addWidget(BUT_PendingOnly);
    top->addWidget(headings);
    top->addWidget(NetworkList, 1);
    auto* listButtons = new QHBoxLayout;
    for (QPushButton* b : {BUT_All, BUT_None, BUT_Refresh, BUT_Process, BUT_Delete}) listButtons->addWidget(b);
    top->addLayout(listButtons);
    auto* dialogButtons = new QHBoxLayout;
    dialogButtons->addWidget(BUT_Message);
    dialogButtons->addStretch(1);
    for (QPushButton* b : {BUT_Help, BUT_Close}) dialogButtons->addWidget(b);
    top->addLayout(dialogButtons);

    StartNetworkTimer = new QTimer(this);
    StartNetworkTimer->setObjectName(QStringLiteral("StartNetwork"));
    StartNetworkTimer->setInterval(1);
    // Opening the folder waits for the event loop, so the constructor returns without touching the
    // network. SwitchOn starts the same timer again for a newly chosen folder.
    StartNetworkTimer->setSingleShot(true);
    ConnectEntry(StartNetworkTimer, &QTimer::timeout, this, msg_, [this] { StartNetwork(); });

    ConnectEntry(UseNetworker, &QCheckBox::clicked, this, msg_, [this](bool checked) { UseNetworkerClick(checked); });
    auto settingSwitch = [this](QCheckBox* box, Text<1>& field) {
        // The inner lambda refers to the field inside pool_, not to this helper's parameter, so it
        // stays valid after settingSwitch has returned.
        ConnectEntry(box, &QCheckBox::clicked, this, msg_, [this, &field](bool checked) {
            // Qt sends clicked for the user's clicks but not for setChecked, so loading the boxes
            // below does not mark the pool as changed.
            if (loading_) return;
            field = checked ? "Y" : "N";
            pool_.PoolChanged = true;
        });
    };
    settingSwitch(AllowPicks, pool_.Setup.NetworkAllowEntries);
    settingSwitch(AllowView, pool_.Setup.NetworkAllowView);
    ConnectEntry(BUT_PendingOnly, &QCheckBox::clicked, this, msg_, [this](bool checked) {
        if (loading_) return;
        BusyPointer busy(msg_);
        // Stored before the refresh, because FillNetworkList is handed pool_ and the list has to
        // follow the new choice.
        pool_.Setup.NetworkPendingOnly = checked ? "Y" : "N";
        RefreshNetworkList();
        pool_.PoolChanged = true;
    });
    // This signal also follows Select All and None, so those two handlers need not set the Process
    // and Delete buttons themselves.
    ConnectEntry(NetworkList, &QListWidget::itemSelectionChanged, this, msg_, [this] { FollowSelection(); });
    ConnectEntry(BUT_All, &QPushButton::clicked, this, msg_, [this] {
        BusyPointer busy(msg_);
        NetworkList->selectAll();
    });
    ConnectEntry(BUT_None, &QPushButton::clicked, this, msg_, [this] {
        BusyPointer busy(msg_);
        NetworkList->clearSelection();
    });
    ConnectEntry(BUT_Refresh, &QPushButton::clicked, this, msg_, [this] {
        BusyPointer busy(msg_);
        RefreshNetworkList();
    });
    ConnectEntry(BUT_Process, &QPushButton::clicked, this, msg_, [this] { ProcessSelected(); });
    ConnectEntry(BUT_Delete, &QPushButton::clicked, this, msg_, [this] { DeleteSelected(); });
    ConnectEntry(BUT_Message, &QPushButton::clicked, this, msg_, [this] { EditMessage(); });
    ConnectEntry(BUT_Help, &QPushButton::clicked, this, msg_, [this] {
        // The host's callbacks may be unset, and calling an empty std::function throws, so the
        // calls in this class test them first.
        if (host_.help) host_.help();
    });
    connect(BUT_Close, &QPushButton::clicked, this, &QDialog::reject);

    // Load.
    loading_ = true;
    // Kept so that done can tell whether the deployment or its folder really changed while the
    // window was open.
    openedDeploy_ = pool_.Setup.NetworkDeploy.Str();
    openedFolder_ = pool_.Setup.NetworkFolder.Path();
    PlayerIDLAB->setText(FromStoredTrimmed(pool_.Setup.PlayerIdLabel));
    LAB_NetworkerPath->setText(Folder().empty() ? QStringLiteral("(N/A)")
                                                : FromStoredPath(Folder().Joined(StoredPathFromUtf8(kRemoteProgramName))));
    UseNetworker->setChecked(pool_.Setup.NetworkDeploy.Is('Y'));
    // Entries and viewing are allowed unless the record says 'N', so a blank field counts as yes.
    // Deployment and the pending-only list are the other way round: they need a 'Y'.
    AllowPicks->setChecked(!pool_.Setup.NetworkAllowEntries.Is('N'));
    AllowView->setChecked(!pool_.Setup.NetworkAllowView.Is('N'));
    BUT_PendingOnly->setChecked(pool_.Setup.NetworkPendingOnly.Is('Y'));
    if (pool_.Setup.NetworkDeploy.Is('Y')) {
        // loading_ stays true on this path until StartNetwork has tried the folder.
        StartNetworkTimer->start();
    } else {
        DisableNetworkControls();
        LAB_NetworkerPath->setText(QStringLiteral("(N/A)"));
        loading_ = false;
        msg_.SetMousePointer(kPointerDefault);
    }
}

StoredPath Network::Folder() const { return pool_.Setup.NetworkFolder.Path(); }

// Neither failure below changes NetworkDeploy: the pool stays deployed and the next opening of the
// window tries the folder again. Only the controls that need the folder are turned off.
void Network::StartNetwork() {
    StartNetworkTimer->stop();
    // Opened once as it was confirmed; the list, the entries, the deletions
    // and the message all go through this handle.
    OpenedFolder opened = OpenNetworkFolder(pool_, programFolder_);
    share_ = std::move(opened.folder);
    const bool found = share_ != nullptr;
    const Failure missing = FailureFromErrno(ENOENT);
    // A missing folder, or a path that runs through something that is no folder, gets the plain
    // "was not found" message further down, as does a failure without details. Other errors, such
    // as EACCES for denied access, are shown with their number and description.
    if (!found && opened.failure && opened.failure->number != missing.number &&
        opened.failure->number != FailureFromErrno(ENOTDIR).number) {
        const Failure& f = *opened.failure;
        msg_.ShowInfoMessage("An error has been encountered trying to access the network.\n\nError number: " +
                             std::to_string(f.number) + " - " + f.description);
        DisableNetworkControls();
        loading_ = false;
        return;
    }
    if (found) {
        EnableNetworkControls();
        RefreshNetworkList();
    } else {
        msg_.ShowInfoMessage("The connection to network path could not be made.\n\n" + PathText(PathFromStored(Folder())) + " was not found.");
        DisableNetworkControls();
    }
    loading_ = false;
    msg_.SetMousePointer(kPointerDefault);
}

// Unticking the box and a SwitchOn that fails or is cancelled part way end the same way: box
// cleared, folder forgotten. The setChecked call sends no clicked signal, so this handler is not
// entered again.
void Network::UseNetworkerClick(bool checked) {
    if (loading_) return;
    BusyPointer busy(msg_);
    if (checked && SwitchOn()) return;
    UseNetworker->setChecked(false);
    SwitchOff();
}

// Each step returns false at the first refusal and leaves the cleanup to UseNetworkerClick.
// NetworkDeploy becomes "Y" only after the kit has been installed, so a half-finished attempt is
// not recorded as deployed.
bool Network::SwitchOn() {
    if (!CheckDeployReady(pool_, programFolder_, msg_, host_.saveAs)) return false;
    if (host_.chooseFolder) host_.chooseFolder();
    // The chosen folder comes back through pool_.Setup.NetworkFolder, so an empty one means there
    // is nothing to deploy to.
    if (Folder().empty()) return false;
    if (!CheckNetworkFolder(Folder(), msg_)) return false;
    // The folder chosen here is this user's; the kit goes only into it as it
    // stands now, never into a link put in its place.
    if (host_.confirmPaths) host_.confirmPaths();
    // This is only a trial: the handle is dropped at the end of the if statement, and StartNetwork
    // opens the folder again for use. When no failure is given, the message falls back to ENOENT.
    if (const OpenedFolder opened = OpenNetworkFolder(pool_, programFolder_); opened.folder == nullptr) {
        msg_.ShowInfoMessage(FailureText("Unable to deploy Zembrook Remote.",
                                         opened.failure.value_or(FailureFromErrno(ENOENT))));
        return false;
    }
    // Unlike the checks above, true here means the copy was given up, so it ends the switch-on.
    if (host_.install && host_.install(Folder())) return false;
    pool_.Setup.NetworkDeploy = "Y";
    if (host_.confirmPaths) host_.confirmPaths();
    StartNetworkTimer->start();
    return true;
}

// Clearing the folder makes the next switch-on start without one. PoolChanged is left to done,
// which compares the final state with the opening one.
void Network::SwitchOff() {
    DisableNetworkControls();
    pool_.Setup.NetworkDeploy = "N";
    pool_.Setup.NetworkFolder.Clear();
    LAB_NetworkerPath->setText(QStringLiteral("(N/A)"));
    if (host_.confirmPaths) host_.confirmPaths();
}

// Pointers handed out by SelectedEntries no longer hold after this, since entries_ is emptied and
// refilled. Without a share the list simply ends up empty.
void Network::RefreshNetworkList() {
    BUT_Process->setEnabled(false);
    BUT_Delete->setEnabled(false);
    NetworkList->clear();
    entries_.clear();
    if (share_) entries_ = FillNetworkList(*share_, pool_, msg_);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        auto* item = new QListWidgetItem(FromStored(entries_[i].line), NetworkList);
        // The row stores its place in entries_, not the text, so SelectedEntries can find the file
        // behind a selected line.
        item->setData(Qt::UserRole, static_cast<int>(i));
    }
    // New rows start unselected, so this leaves Process and Delete disabled until the user picks
    // something.
    FollowSelection();
}

// The deployment box, Help and Close are left out on purpose of this list: they must stay usable
// without a folder, so the user can switch deployment on or leave.
void Network::SetNetworkControls(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{BUT_Process, BUT_Delete, BUT_Message, BUT_All, BUT_None,
                                                     BUT_Refresh, NetworkList, AllowPicks, AllowView,
                                                     BUT_PendingOnly}) {
        w->setEnabled(enabled);
    }
}

// This also enables Process and Delete with nothing selected; the RefreshNetworkList that follows
// in StartNetwork sets them right.
void Network::EnableNetworkControls() {
    SetNetworkControls(true);
    LAB_NetworkerPath->setText(FromStoredPath(Folder().Joined(StoredPathFromUtf8(kRemoteProgramName))));
}

void Network::DisableNetworkControls() {
    NetworkList->clear();
    entries_.clear();
    // The code that needs the folder tests share_, so dropping it here also stops
    // RefreshNetworkList, DeleteSelected and EditMessage from reaching a folder that is no longer
    // in use.
    share_.reset();
    SetNetworkControls(false);
}

void Network::FollowSelection() {
    const bool any = !NetworkList->selectedItems().isEmpty();
    BUT_Process->setEnabled(any && NetworkList->isEnabled());
    BUT_Delete->setEnabled(any && NetworkList->isEnabled());
}

// Walks the rows from top to bottom, so entries are processed and deleted in list order, whatever
// order they were clicked in. The pointers lead into entries_ and hold only until the next
// refresh.
std::vector<const PickFileEntry*> Network::SelectedEntries() const {
    std::vector<const PickFileEntry*> selected;
    for (int row = 0; row < NetworkList->count(); ++row) {
        const QListWidgetItem* item = NetworkList->item(row);
        if (!item->isSelected()) continue;
        const int index = item->data(Qt::UserRole).toInt();
        if (index >= 0 && static_cast<std::size_t>(index) < entries_.size()) selected.push_back(&entries_[index]);
    }
    return selected;
}

void Network::ProcessSelected() {
    BusyPointer busy(msg_);
    NetworkIntake intake{pool_, incoming_, duplicates_, window_, msg_, PathBytesInText::Of(Folder()), share_,
                         settings_.PrefNetworkerPickAlreadyProcessedWarn.Is('Y')};
    // On false the list and its selection stay as they are. On success the refresh comes last,
    // because it ends the life of the entries just processed.
    if (!ProcessNetworkEntries(intake, SelectedEntries())) return;
    if (host_.playersAdded) host_.playersAdded();
    RefreshNetworkList();
}

void Network::DeleteSelected() {
    const auto selected = SelectedEntries();
    // The question is asked before the busy pointer is set, so the user answers it with the normal
    // one.
    if (settings_.PrefDeleteNetworkEntryConfirmation.Is('Y')) {
        if (msg_.AskYesNo("You are about to delete " + std::to_string(selected.size()) +
                              " pick sheets.\n\nAre you sure?",
                          MessageIcon::Question, "Delete Pick Sheets") != kAnswerYes) {
            return;
        }
    }
    BusyPointer busy(msg_);
    for (const PickFileEntry* entry : selected) {
        // The first failure ends the loop: with five sheets selected and the third failing, two
        // are deleted and the last two are not tried.
        if (!share_ || !DeleteNetworkEntry(*share_, PathBytesInText::Of(Folder()), *entry, msg_)) return;
    }
    RefreshNetworkList();
}

void Network::EditMessage() {
    BusyPointer busy(msg_);
    if (!share_) return;
    const auto text = ReadNetworkMessage(*share_, PathBytesInText::Of(Folder()), msg_);
    // No text means the message could not be read; the editor is then not opened, so an empty box
    // cannot be saved over it.
    if (!text) return;
    Message editor(share_, PathBytesInText::Of(Folder()), *text, msg_, host_.help, this);
    // Lifts the busy pointer while the editor is open. It is destroyed before busy, so the two
    // pointer changes are undone in reverse order.
    NormalPointer normal(msg_);
    editor.exec();
}

// Close, Escape and the window's close box all arrive here through reject. A pool opened with "N"
// and no folder, switched on and then off again, ends with the same two values and is not marked
// as changed here.
void Network::done(int result) {
    if (pool_.Setup.NetworkDeploy.Str() != openedDeploy_ || pool_.Setup.NetworkFolder.Path() != openedFolder_) {
        pool_.PoolChanged = true;
    }
    QDialog::done(result);
}

Message::Message(SharedFolder share, std::string folder, const std::string& text, Messages& messages,
                 std::function<void()> help, QWidget* parent)
    : QDialog(parent), share_(std::move(share)), folder_(std::move(folder)), msg_(messages), help_(std::move(help)) {
    setObjectName(QStringLiteral("Message"));
    setWindowTitle(QStringLiteral("From the Administrator..."));
    MsgText = new QPlainTextEdit(this);
    MsgText->setObjectName(QStringLiteral("MsgText"));
    MsgText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MsgText->setPlainText(FromStored(Trim(text)));
    MsgText->installEventFilter(this);
    SetStoredRoom(MsgText, "The message", kNetworkMessageSize, StoredLineBreaks::AsTyped);
    // At most 5000 characters, as the file holds.
    connect(MsgText, &QPlainTextEdit::textChanged, this, [this] {
        const QString now = MsgText->toPlainText();
        if (now.size() <= static_cast<int>(kNetworkMessageSize)) return;
        QTextCursor cursor = MsgText->textCursor();
        const int at = std::min(cursor.position(), static_cast<int>(kNetworkMessageSize));
        MsgText->setPlainText(now.left(static_cast<int>(kNetworkMessageSize)));
        cursor = MsgText->textCursor();
        cursor.setPosition(at);
        MsgText->setTextCursor(cursor);
    });

    auto* ok = NamedButton(this, "BUT_Ok", QStringLiteral("&Ok"));
    auto* cancel = NamedButton(this, "BUT_Cancel", QStringLiteral("&Cancel"));
    auto* helpButton = NamedButton(this, "BUT_Help", QStringLiteral("&Help"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MsgText, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {ok, cancel, helpButton}) buttons->addWidget(b);
    layout->addLayout(buttons);
    ConnectEntry(ok, &QPushButton::clicked, this, msg_, [this] { Ok(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectEntry(helpButton, &QPushButton::clicked, this, msg_, [this] {
        if (help_) help_();
    });
    msg_.SetMousePointer(kPointerDefault);
}

// Only watches the box: the event still goes on to the base class, so the box handles the focus
// change as usual.
bool Message::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MsgText && event->type() == QEvent::FocusIn) SelectAllText(MsgText);
    return QDialog::eventFilter(watched, event);
}

void Message::Ok() {
    // The box counts letters; the file's room is in places.
    if (!StoredBoxFits(MsgText, msg_)) return;
    const std::string text = StoredBoxText(MsgText);
    BusyPointer busy(msg_);
    // A failed save keeps the editor open with the text still in it. share_ is set here because
    // EditMessage does not open the editor without one.
    if (SaveNetworkMessage(*share_, folder_, text, msg_)) accept();
}

}  // namespace zb
