/*
 * Shows the templates as a tree of folders and lets the user choose one, with a team count where
 * the template allows it. The constructor loads the tree, selects the pool's present template and
 * starts a short timer, whose handler finds out whether the setup is locked. NodeClick refreshes
 * the description, the count and the buttons for the current node. Ok collects the selection, the
 * count and the results of the timer's checks into a request, and TournamentSetupOk decides what
 * happens. The members tree_, locked_ and pairingsStatus_ carry the state between these steps.
 */
#include "setup/tournament/ui/frmSetup.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/PairingsStatus.h"
#include "platform/QtMessagePort.h"
#include "platform/StoredText.h"
#include "setup/tournament/ui/DialogEntry.h"
#include "model/EventEntry.h"
#include "shell/ui/GuardedConnect.h"
#include "platform/StoredBoxes.h"

namespace zb {

namespace {

// Template nodes carry their key under this role. Folder nodes carry none and are recognised by
// having no parent.
constexpr int kKeyRole = Qt::UserRole;

// Picks a standard icon of the current Qt style for a folder's image number; a number other than
// 2, 3 or 4 gets the plain folder.
QIcon FolderImage(int image) {
    QStyle* style = QApplication::style();
    switch (image) {
        case 2: return style->standardIcon(QStyle::SP_DirOpenIcon);
        case 3: return style->standardIcon(QStyle::SP_DirHomeIcon);
        case 4: return style->standardIcon(QStyle::SP_FileDialogNewFolder);
        default: return style->standardIcon(QStyle::SP_DirIcon);
    }
}

}  // namespace

frmSetup::frmSetup(Session& session, Messages& messages, TournamentFrameWindow& window, std::function<void()> help,
                   QWidget* parent)
    : QDialog(parent), session_(session), pool_(session.pool), msg_(messages), window_(window) {
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(QStringLiteral("Tournament Setup"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    TourneyTree = new QTreeWidget(this);
    TourneyTree->setObjectName(QStringLiteral("TourneyTree"));
    TourneyTree->setHeaderHidden(true);
    TourneyTree->setColumnCount(1);
    TourneyTree->setMinimumSize(340, 300);

    TXT_Description = new QPlainTextEdit(this);
    TXT_Description->setObjectName(QStringLiteral("TXT_Description"));
    TXT_Description->setReadOnly(true);
    TXT_Description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TXT_Description->setBackgroundRole(QPalette::Button);
    TXT_Description->setMaximumHeight(80);

    TXT_TourneySize = new QLineEdit(this);
    TXT_TourneySize->setObjectName(QStringLiteral("TXT_TourneySize"));
    // Two characters are enough for the largest count the label allows, 64. Values such as 0 or 99
    // can still be typed and are left for Ok to judge.
    TXT_TourneySize->setMaxLength(2);
    SetNoStoredRoom(TXT_TourneySize);  // a number
    TXT_TourneySize->setMaximumWidth(50);
    TXT_TourneySize->installEventFilter(this);
    auto* sizeLabel = new QLabel(QStringLiteral("Number of &teams/players:"), this);
    sizeLabel->setBuddy(TXT_TourneySize);

    BUT_Ok = DialogButton(this, "BUT_Ok", QStringLiteral("&Ok"));
    BUT_Ok->setDefault(true);
    BUT_Cancel = DialogButton(this, "BUT_Cancel", QStringLiteral("&Cancel"));
    BU_Help = DialogButton(this, "BU_Help", QStringLiteral("&Help"));

    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(TXT_TourneySize);
    sizeRow->addWidget(new QLabel(QStringLiteral("(between 2 and 64)"), this));
    sizeRow->addStretch(1);
    auto* left = new QVBoxLayout;
    auto* templateLabel = new QLabel(QStringLiteral("Tournament &template:"), this);
    templateLabel->setObjectName(QStringLiteral("LAB_Template"));
    templateLabel->setBuddy(TourneyTree);
    left->addWidget(templateLabel);
    left->addWidget(TourneyTree, 1);
    left->addWidget(TXT_Description);
    left->addLayout(sizeRow);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {BUT_Ok, BUT_Cancel, BU_Help}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    // The timer can fire only when the event loop runs, so the lock message does not appear from
    // inside the constructor, before the dialog can be shown.
    AfterLoad = new QTimer(this);
    AfterLoad->setObjectName(QStringLiteral("AfterLoad"));
    AfterLoad->setInterval(1);
    AfterLoad->setSingleShot(true);

    ConnectEntry(TourneyTree, &QTreeWidget::currentItemChanged, this, msg_, "An error occurred selecting the template.",
                 [this](QTreeWidgetItem* node) { NodeClick(node); });
    // Double-clicking a template counts as Ok. A folder has no parent and is left out, so a double
    // click there does not confirm anything.
    ConnectEntry(TourneyTree, &QTreeWidget::itemDoubleClicked, this, msg_, [this](QTreeWidgetItem* node) {
        if (node != nullptr && node->parent() != nullptr) Ok();
    });
    ConnectEntry(BUT_Ok, &QPushButton::clicked, this, msg_, [this] { Ok(); });
    connect(BUT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectEntry(BU_Help, &QPushButton::clicked, this, msg_, [help = std::move(help)] {
        if (help) help();
    });
    ConnectEntry(AfterLoad, &QTimer::timeout, this, msg_, "An error occurred checking the tournament setup.",
                 [this] { AfterLoadFired(); });

    // Opening: the tree, the pool's template, its team count.
    RunEntry(msg_, "An error occurred loading the tournament setup.", [this] {
        // The order matters: the selection needs the loaded tree, and NodeClick writes the
        // template's own size into the box. The pool's real team count is set last so that it is
        // what the dialog opens with.
        LoadTemplateTree();
        SelectCurrentTemplate();
        TXT_TourneySize->setText(QString::number(pool_.Setup.RealTeamCount));
    });
    msg_.SetMousePointer(kPointerDefault);
    AfterLoad->start();
}

// Adds the folders as top-level items in the order of tree_.Folders, since NodeClick uses an
// item's position as the index into that list. Each template node keeps a key made from its entry
// number, from which NodeClick and Ok recover the entry.
void frmSetup::LoadTemplateTree() {
    // The zb:: is needed: inside the class the plain name would find this method instead of the
    // free function.
    tree_ = zb::LoadTemplateTree(session_.ProgramFolder, msg_);
    TourneyTree->clear();
    for (const SetupFolder& folder : tree_.Folders) {
        auto* root = new QTreeWidgetItem(TourneyTree, {FromStored(folder.Name)});
        root->setIcon(0, FolderImage(folder.Image));
        for (int k : folder.Entries) {
            auto* node = new QTreeWidgetItem(root, {FromStored(tree_.Entry(k).Name)});
            node->setData(0, kKeyRole, QString::fromStdString(TemplateNodeKey(k)));
        }
        root->setExpanded(true);
    }
}

// Entry 0 means the pool's template code matched nothing, and the selection is then left alone.
// Otherwise the tree is searched for the node with that entry's key.
void frmSetup::SelectCurrentTemplate() {
    const int entry = zb::SelectCurrentTemplate(tree_, pool_.Setup.TemplateCode);
    if (entry == 0) return;
    const QString key = QString::fromStdString(TemplateNodeKey(entry));
    for (QTreeWidgetItemIterator it(TourneyTree); *it; ++it) {
        if ((*it)->data(0, kKeyRole).toString() == key) {
            TourneyTree->setCurrentItem(*it);
            NodeClick(*it);  // also when it was current already
            return;
        }
    }
}

// The node is null when the tree has no current item. A folder is looked up by its position, a
// template by its key, and an index outside the loaded tree leaves the dialog unchanged.
void frmSetup::NodeClick(QTreeWidgetItem* node) {
    if (node == nullptr) return;
    TourneyTree->scrollToItem(node);
    TemplateNodeView view;
    if (node->parent() == nullptr) {
        const int index = TourneyTree->indexOfTopLevelItem(node);
        if (index < 0 || index >= static_cast<int>(tree_.Folders.size())) return;
        view = FolderNodeView(tree_.Folders[static_cast<std::size_t>(index)]);
    } else {
        const int entry = GetSelectedTemplateIndex(node->data(0, kKeyRole).toString().toStdString());
        // Entries count from 1, unlike the folders: with five templates, 1 to 5 are accepted and 0
        // and 6 are turned away.
        if (entry < 1 || entry > tree_.Count()) return;
        view = TemplateNodeViewOf(tree_.Entry(entry), pool_.Setup);
        // Only a template replaces the team count; clicking a folder leaves the number in the box
        // standing.
        TXT_TourneySize->setText(QString::fromStdString(view.SizeText));
    }
    // A locked dialog keeps its box and tree disabled.
    TXT_TourneySize->setEnabled(view.SizeEnabled && !locked_);
    // A locked dialog can still be confirmed, even if the current node would not allow Ok by
    // itself.
    BUT_Ok->setEnabled(view.OkEnabled || locked_);
    TXT_Description->setPlainText(FromStored(view.Description));
}

// Runs once, from the timer or from an Ok that came before it; stopping the timer keeps it from
// running a second time while the message is open. The pairings status is kept for Ok to pass on
// as the status at load. An empty lock message means the setup may be changed, otherwise the tree
// and the count are disabled.
void frmSetup::AfterLoadFired() {
    AfterLoad->stop();
    pairingsStatus_ = GetPairingsStatus(pool_);
    const std::string lock = SetupLockMessage(pool_);
    if (lock.empty()) return;
    msg_.ShowInfoMessage(lock);
    locked_ = true;
    TXT_TourneySize->setEnabled(false);
    TourneyTree->setEnabled(false);
    BUT_Ok->setEnabled(true);
}

void frmSetup::Ok() {
    RunEntry(msg_, "An error occurred setting up the tournament.", [this] {
        BusyPointer busy(msg_);
        if (AfterLoad->isActive()) AfterLoadFired();  // Ok before the timer: its checks come first
        SetupOkRequest request;
        // With no current node the request keeps its initial selection values. A folder is marked
        // as such and gives no entry number.
        if (QTreeWidgetItem* node = TourneyTree->currentItem()) {
            request.FolderSelected = node->parent() == nullptr;
            if (!request.FolderSelected) {
                request.Selected = GetSelectedTemplateIndex(node->data(0, kKeyRole).toString().toStdString());
            }
        }
        request.SizeText = ToStored(TXT_TourneySize->text());
        request.Locked = locked_;
        request.PairingsStatusAtLoad = pairingsStatus_;
        // Close accepts the dialog. RefuseSize puts the count returned by the call into the box
        // and selects it for retyping, and KeepOpen changes nothing here.
        const SetupOkResult result = TournamentSetupOk(pool_, tree_, request, session_.ProgramFolder, msg_, window_);
        switch (result.End) {
            case SetupOkEnd::Close:
                accept();
                break;
            case SetupOkEnd::RefuseSize:
                TXT_TourneySize->setText(FromStored(result.SizeText));
                SelectAllText(TXT_TourneySize);
                break;
            case SetupOkEnd::KeepOpen:
                break;
        }
    });
}

// The selection is put off until the focus event and any mouse press behind it are handled, as the
// press would otherwise clear it.
bool frmSetup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TXT_TourneySize && event->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, TXT_TourneySize, [box = TXT_TourneySize] { SelectAllText(box); });
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace zb
