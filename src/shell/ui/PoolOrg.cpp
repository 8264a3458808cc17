/*
 * Edits the organizer's folders and their pools in a tree, shows the selected pool's details, and
 * can pick a pool to run. tree_ is the working copy: the constructor loads it, the buttons change
 * it, and only Ok or a confirmed Run saves it, so Cancel drops the edits. After a change to the
 * folders or entries, FillTree rebuilds the widget from tree_ and a node is selected again, since
 * the rebuild discards the old items. Nodes are named by NodeRef, a folder index and an entry
 * index, with entry -1 for the folder itself.
 */
#include "shell/ui/PoolOrg.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/Shell.h"
#include "platform/StoredText.h"
#include "model/EventEntry.h"
#include "shell/ui/DialogParts.h"
#include "model/ProgramFolder.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {
namespace {

// Under this role each item keeps its place in tree_ as a QPoint: x is the folder and y the entry.
// The second pool of the first folder is (0, 1), and the first folder itself (0, -1).
constexpr int kRefRole = Qt::UserRole;
constexpr const char* kOpenAtStartup = "Open at &Startup";
constexpr const char* kResetStartup = "Reset &Startup";

QLabel* Detail(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // The texts come from pool files and paths, so they are shown literally and not taken for rich
    // text.
    l->setTextFormat(Qt::PlainText);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

}  // namespace

// Fills the host's help and file chooser. folderName is left unset, so AskFolderName opens the
// Folder dialog.
PoolOrgHost ProgramPoolOrgHost(std::function<void(int topic)> help) {
    PoolOrgHost host;
    host.help = std::move(help);
    host.choosePoolFile = [](QWidget* owner) {
        return ShowOpenFileDialog(owner, PoolOrg::ChooserFilter(), "Add Pool to Folder", {}, FileFolderKind::Pool);
    };
    return host;
}

PoolOrg::PoolOrg(QWidget* owner, Settings& settings, const std::filesystem::path& programFolder, Messages& messages,
                 PoolOrgHost host)
    : QDialog(owner), settings_(settings), programFolder_(programFolder), msg_(messages), host_(std::move(host)) {
    setObjectName("PoolOrg");
    setWindowTitle("Pool Organizer");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setProperty("HelpContextId", 144);

    TV_Folders = new QTreeWidget(this);
    TV_Folders->setObjectName("TV_Folders");
    TV_Folders->setHeaderHidden(true);
    // A double click on a pool runs it, so folders are left to open and close by their arrows or
    // the keyboard.
    TV_Folders->setExpandsOnDoubleClick(false);
    TV_Folders->setMinimumSize(320, 260);

    BUT_NewFolder = NamedButton(this, "BUT_NewFolder", "&New Folder...");
    BUT_RenameFolder = NamedButton(this, "BUT_RenameFolder", "R&ename Folder...");
    BUT_AddPool = NamedButton(this, "BUT_AddPool", "Add &Pool...");
    BUT_Delete = NamedButton(this, "BUT_Delete", "&Delete");
    BUT_Startup = NamedButton(this, "BUT_Startup", kOpenAtStartup);
    BUT_Run = NamedButton(this, "BUT_Run", "&Run");
    BUT_Ok = NamedButton(this, "BUT_Ok", "&Ok");
    BUT_Ok->setDefault(true);
    BUT_Cancel = NamedButton(this, "BUT_Cancel", "&Cancel");
    BUT_Help = NamedButton(this, "BUT_Help", "&Help");

    auto* details = new QGroupBox("Pool Details", this);
    LAB_Location = Detail(details, "LAB_Location");
    LAB_Location->setWordWrap(true);
    LAB_Contact = Detail(details, "LAB_Contact");
    LAB_Year = Detail(details, "LAB_Year");
    LAB_Players = Detail(details, "LAB_Players");
    LAB_Modified = Detail(details, "LAB_Modified");
    LAB_Size = Detail(details, "LAB_Size");
    auto* d = new QFormLayout(details);
    d->addRow("Location:", LAB_Location);
    d->addRow("Contact Name:", LAB_Contact);
    d->addRow("Tournament Year:", LAB_Year);
    d->addRow("Number of Players:", LAB_Players);
    d->addRow("Last Modfied on:", LAB_Modified);
    d->addRow("File Size:", LAB_Size);

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {BUT_NewFolder, BUT_RenameFolder, BUT_AddPool, BUT_Delete, BUT_Startup, BUT_Run}) {
        side->addWidget(b);
    }
    side->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(TV_Folders, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(details);
    layout->addLayout(ButtonRow({BUT_Ok, BUT_Cancel, BUT_Help}));

    ConnectEntry(BUT_NewFolder, &QPushButton::clicked, this, msg_, [this] { NewFolder(); });
    ConnectEntry(BUT_RenameFolder, &QPushButton::clicked, this, msg_, [this] { RenameFolder(); });
    ConnectEntry(BUT_AddPool, &QPushButton::clicked, this, msg_, [this] { AddPool(); });
    ConnectEntry(BUT_Delete, &QPushButton::clicked, this, msg_, [this] { DeleteNode(); });
    ConnectEntry(BUT_Startup, &QPushButton::clicked, this, msg_, [this] { StartupClick(); });
    ConnectEntry(BUT_Run, &QPushButton::clicked, this, msg_, [this] { Run(); });
    // The window closes even when saving the folders failed.
    ConnectEntry(BUT_Ok, &QPushButton::clicked, this, msg_,
                 [this] { SaveFolders(tree_, programFolder_, settings_, msg_); });
    // Qt calls slots in the order they were connected, so the folders are saved before the dialog
    // closes. RunEntry keeps a failed save inside the first slot, and this one still runs.
    connect(BUT_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(BUT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectEntry(BUT_Help, &QPushButton::clicked, this, msg_, [this] {
        if (host_.help) host_.help(144);
    });
    ConnectEntry(TV_Folders, &QTreeWidget::itemClicked, this, msg_, [this](QTreeWidgetItem* item) {
        NodeClicked(RefOf(item));
    });
    ConnectEntry(TV_Folders, &QTreeWidget::itemDoubleClicked, this, msg_, [this](QTreeWidgetItem* item) {
        // A double click on a folder has entry -1 and does nothing.
        if (RefOf(item).entry >= 0) Run();
    });
    // Keeps tree_ and the icon in step when the user opens or closes a folder, and selects that
    // folder. Without the filling_ test, the setExpanded calls in FillTree would come back here
    // and select nodes in a half-built tree.
    auto expanded = [this](QTreeWidgetItem* item, bool open) {
        if (filling_) return;
        const NodeRef ref = RefOf(item);
        if (ref.folder < 0 || ref.entry >= 0) return;
        tree_.Folders[static_cast<std::size_t>(ref.folder)].Expanded = open;
        item->setIcon(0, style()->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon));
        ClickNode(ref);
    };
    ConnectEntry(TV_Folders, &QTreeWidget::itemExpanded, this, msg_,
                 [expanded](QTreeWidgetItem* i) { expanded(i, true); });
    ConnectEntry(TV_Folders, &QTreeWidget::itemCollapsed, this, msg_,
                 [expanded](QTreeWidgetItem* i) { expanded(i, false); });

    // Load.
    tree_ = LoadFolders(programFolder_, settings_, files_, msg_);
    FillTree();
    ClearPoolDetails();
    // The first folder is selected only if there is one; with an empty tree the details stay blank
    // and only New Folder can be used on the tree.
    if (!tree_.Folders.empty()) ClickNode({0, -1});
    EnableFolderButtons();
    BUT_Run->setEnabled(false);
    BUT_Startup->setEnabled(false);
    msg_.SetMousePointer(kPointerDefault);
}

// The host's hook, when set, answers in place of the dialog. An empty result means the user
// cancelled, and the callers then leave the names alone.
std::optional<std::string> PoolOrg::AskFolderName(Folder::Mode mode, const std::string& name) {
    if (host_.folderName) return host_.folderName(this, mode, name);
    Folder dialog(this, mode, name, [this] {
        if (host_.help) host_.help(144);
    });
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.FolderName();
}

// Rebuilds the whole widget from tree_. Every earlier QTreeWidgetItem pointer is dead afterwards
// and the selection is gone, so callers keep a NodeRef and select through it. The items get fresh
// indices, which is why this must follow any insertion or removal in tree_.
void PoolOrg::FillTree() {
    filling_ = true;
    TV_Folders->clear();
    const QIcon pool = style()->standardIcon(QStyle::SP_FileIcon);
    for (std::size_t f = 0; f < tree_.Folders.size(); ++f) {
        const OrganizerFolder& folder = tree_.Folders[f];
        auto* item = new QTreeWidgetItem(TV_Folders, {FromStored(folder.Name)});
        item->setData(0, kRefRole, QPoint(static_cast<int>(f), -1));
        item->setIcon(0, style()->standardIcon(folder.Expanded ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon));
        for (std::size_t e = 0; e < folder.Entries.size(); ++e) {
            auto* child = new QTreeWidgetItem(item, {FromMessage(OrganizerTree::NodeText(folder.Entries[e]))});
            child->setData(0, kRefRole, QPoint(static_cast<int>(f), static_cast<int>(e)));
            child->setIcon(0, pool);
        }
        item->setExpanded(folder.Expanded);
    }
    filling_ = false;
}

// Gives null for a ref outside the widget's present items; an entry below 0 asks for the folder's
// own item.
QTreeWidgetItem* PoolOrg::ItemOf(NodeRef ref) const {
    if (ref.folder < 0 || ref.folder >= TV_Folders->topLevelItemCount()) return nullptr;
    QTreeWidgetItem* folder = TV_Folders->topLevelItem(ref.folder);
    if (ref.entry < 0) return folder;
    return ref.entry < folder->childCount() ? folder->child(ref.entry) : nullptr;
}

PoolOrg::NodeRef PoolOrg::RefOf(const QTreeWidgetItem* item) const {
    if (!item) return {};
    const QPoint p = item->data(0, kRefRole).toPoint();
    return {p.x(), p.y()};
}

PoolOrg::NodeRef PoolOrg::Selected() const { return RefOf(TV_Folders->currentItem()); }

// Does what a user's click does. Selecting an item from code emits no itemClicked, so the handler
// is called directly.
void PoolOrg::ClickNode(NodeRef ref) {
    QTreeWidgetItem* item = ItemOf(ref);
    if (!item) return;
    TV_Folders->setCurrentItem(item);
    NodeClicked(ref);
}

// Sets the buttons and details for a node. Past the test for a negative folder the indices are
// used unchecked, so ref must match the present tree_. A folder turns Run and Startup off and
// shows just its name; a pool turns both on.
void PoolOrg::NodeClicked(NodeRef ref) {
    if (ref.folder < 0) return;
    BusyPointer busy(msg_);
    QTreeWidgetItem* item = ItemOf(ref);
    const OrganizerFolder& folder = tree_.Folders[static_cast<std::size_t>(ref.folder)];
    if (ref.entry < 0) {
        BUT_Run->setEnabled(false);
        BUT_Startup->setEnabled(false);
        ClearPoolDetails();
        LAB_Location->setText(FromStored(folder.Name + " Folder"));
    } else {
        const OrganizerEntry& entry = folder.Entries[static_cast<std::size_t>(ref.entry)];
        BUT_Run->setEnabled(true);
        BUT_Startup->setEnabled(true);
        // The caption names what the next press does: an entry already marked for startup offers
        // the reset.
        BUT_Startup->setText(entry.Startup ? kResetStartup : kOpenAtStartup);
        ShowPoolDetails(entry);
    }
    if (item) {
        TV_Folders->setCurrentItem(item);
        TV_Folders->scrollToItem(item);
    }
}

void PoolOrg::ClearPoolDetails() {
    for (QLabel* l : {LAB_Location, LAB_Contact, LAB_Year, LAB_Players, LAB_Modified, LAB_Size}) l->clear();
}

// Reads the pool file each time a pool is clicked. If no details come back, the other labels are
// blanked so that they don't show the previous pool's values, while the location still tells which
// file was meant.
void PoolOrg::ShowPoolDetails(const OrganizerEntry& entry) {
    const std::filesystem::path full = OrganizerFullPath(entry.Key, programFolder_);
    selectedPoolPath_ = full;
    const std::optional<PoolDetails> d = ReadPoolDetails(files_, full, msg_);
    LAB_Contact->setText(d ? FromStored(d->ContactName) : QString());
    LAB_Year->setText(d ? FromStored(d->TournamentYear) : QString());
    LAB_Players->setText(d ? FromStored(d->Players) : QString());
    LAB_Modified->setText(d ? FromStored(d->LastModified) : QString());
    LAB_Size->setText(d ? FromStored(d->FileSize) : QString());
    LAB_Location->setText(FromStoredPath(StoredFromPath(full)));
}

// These three buttons need a folder to work on. It has to be called again whenever the list may
// have become empty or got its first folder.
void PoolOrg::EnableFolderButtons() {
    const bool any = !tree_.Folders.empty();
    BUT_RenameFolder->setEnabled(any);
    BUT_Delete->setEnabled(any);
    BUT_AddPool->setEnabled(any);
}

// The folder to act on: a selected pool stands for the folder it is in, and without a selection
// the first folder is taken. Gives -1 when there are no folders.
int PoolOrg::SelectParentFolder() const {
    const NodeRef ref = Selected();
    if (ref.folder >= 0) return ref.folder;
    return tree_.Folders.empty() ? -1 : 0;
}

void PoolOrg::NewFolder() {
    const std::optional<std::string> name = AskFolderName(Folder::Mode::Create, "");
    if (name) {
        // The new folder goes at the end, already expanded and empty.
        tree_.Folders.push_back({*name, true, {}});
        FillTree();
        EnableFolderButtons();
        ClearPoolDetails();
        // The index of the folder just added: with three folders now in the list it is 2. It is
        // clicked only after FillTree, because its item did not exist before.
        ClickNode({static_cast<int>(tree_.Folders.size()) - 1, -1});
        changed_ = true;
    }
    TV_Folders->setFocus();
}

void PoolOrg::RenameFolder() {
    const int f = SelectParentFolder();
    if (f < 0) return;
    const std::optional<std::string> name =
        AskFolderName(Folder::Mode::Rename, tree_.Folders[static_cast<std::size_t>(f)].Name);
    if (name) {
        tree_.Folders[static_cast<std::size_t>(f)].Name = *name;
        FillTree();
    }
    // Selects the folder itself, even if one of its pools was selected before and also when the
    // name dialog was cancelled.
    ClickNode({f, -1});
    TV_Folders->setFocus();
    changed_ = true;
}

// Adds a chosen pool file to the selected folder. Cancelling the chooser, a file that is already
// listed, or one whose name can't be read each leave tree_ as it was.
void PoolOrg::AddPool() {
    const int f = SelectParentFolder();
    if (f < 0) return;
    StoredPath chosen;
    {
        // The normal pointer lasts only for this block, so it is given up before the busy pointer
        // below is set.
        NormalPointer normal(msg_);
        if (host_.choosePoolFile) chosen = host_.choosePoolFile(this);
    }
    if (chosen.empty()) {
        TV_Folders->setFocus();
        return;
    }
    BusyPointer busy(msg_);
    // The whole tree is searched, not just the target folder, so a pool can be in one folder at a
    // time.
    if (tree_.ContainsPool(chosen, programFolder_)) {
        msg_.ShowInfoMessage("The file " + PathText(chosen) + " is already in a folder.");
        TV_Folders->setFocus();
        return;
    }
    const std::filesystem::path full = OrganizerFullPath(chosen, programFolder_);
    const std::optional<std::string> name = ReadOrganizerTourneyName(files_, full, msg_);
    if (!name) {
        TV_Folders->setFocus();
        return;
    }
    OrganizerFolder& folder = tree_.Folders[static_cast<std::size_t>(f)];
    folder.Entries.push_back({chosen, OrganizerEntryTitle(full, name), false});
    // Opened so that the new pool is visible once the tree is filled again.
    folder.Expanded = true;
    FillTree();
    // FillTree only reads tree_, so the folder reference still holds here. If this was the
    // folder's fourth pool, its entry index is 3.
    ClickNode({f, static_cast<int>(folder.Entries.size()) - 1});
    TV_Folders->setFocus();
    changed_ = true;
}

// Removes the selected folder or pool from the organizer after an optional question. Only entries
// in tree_ are erased here; the pool files on disk are not touched.
void PoolOrg::DeleteNode() {
    const NodeRef ref = Selected();
    if (ref.folder < 0) return;
    OrganizerFolder& folder = tree_.Folders[static_cast<std::size_t>(ref.folder)];
    if (ref.entry < 0) {
        if (settings_.PrefDeleteOrganizerFolderConfirmation.Is('Y')) {
            msg_.AskYesNo("Delete folder [" + folder.Name + "] and all of it's corresponding pool files?",
                          MessageIcon::Question, "Delete Folder");
        } else {
            // With the question switched off, the answer is set as if Yes had been pressed, so the
            // single test further down serves both cases. Left out, that test would read the
            // answer to some earlier question.
            msg_.MsgBoxAnswer = kAnswerYes;
        }
    } else {
        const OrganizerEntry& entry = folder.Entries[static_cast<std::size_t>(ref.entry)];
        if (settings_.PrefDeleteOrganizerEntryConfirmation.Is('Y')) {
            msg_.AskYesNo("Delete entry for " + OrganizerTree::NodeText(entry) + "?", MessageIcon::Question,
                          "Delete Entry");
        } else {
            msg_.MsgBoxAnswer = kAnswerYes;
        }
    }
    if (msg_.MsgBoxAnswer != kAnswerYes) {
        TV_Folders->setFocus();
        return;
    }
    if (ref.entry < 0) {
        // Erasing shifts the later folders down by one: remove folder 1 of 0, 1 and 2, and the old
        // 2 becomes 1. The folder reference must not be used after this, and the items' stored
        // indices are wrong until FillTree runs.
        tree_.Folders.erase(tree_.Folders.begin() + ref.folder);
    } else {
        folder.Entries.erase(folder.Entries.begin() + ref.entry);
    }
    FillTree();
    if (!tree_.Folders.empty()) {
        // The selection goes back to the first folder, whichever node was deleted.
        ClickNode({0, -1});
    } else {
        BUT_Run->setEnabled(false);
        BUT_Startup->setEnabled(false);
        ClearPoolDetails();
    }
    EnableFolderButtons();
    TV_Folders->setFocus();
    changed_ = true;
}

// Turns the selected pool's startup mark on or off; a folder only brings up the message.
void PoolOrg::StartupClick() {
    const NodeRef ref = Selected();
    if (ref.entry < 0) {
        msg_.ShowInfoMessage("Please click on a Pool File that you want to open at startup.");
        return;
    }
    changed_ = true;
    const bool marked = tree_.ToggleStartup(static_cast<std::size_t>(ref.folder), static_cast<std::size_t>(ref.entry));
    FillTree();
    // The rebuild lost the selection, so the same node is selected again. ClickNode is not used,
    // which spares reading the pool file again, and so the button's caption has to be set by hand
    // below.
    TV_Folders->setCurrentItem(ItemOf(ref));
    BUT_Startup->setText(marked ? kResetStartup : kOpenAtStartup);
    TV_Folders->setFocus();
}

// Closes the dialog with a pool to open. The path goes into selectedPoolPath_, and run_ tells this
// ending from Ok, which also accepts the dialog.
void PoolOrg::Run() {
    const NodeRef ref = Selected();
    if (ref.entry < 0) {
        msg_.ShowInfoMessage("Please click on a Pool File that you want to run.");
        return;
    }
    // The question comes up only after a change. Answering No skips the save but still runs the
    // pool.
    if (changed_ && msg_.AskYesNo("Save changes?", MessageIcon::Question, "Pool Organizer") == kAnswerYes) {
        SaveFolders(tree_, programFolder_, settings_, msg_);
    }
    const OrganizerEntry& entry =
        tree_.Folders[static_cast<std::size_t>(ref.folder)].Entries[static_cast<std::size_t>(ref.entry)];
    selectedPoolPath_ = OrganizerFullPath(entry.Key, programFolder_);
    run_ = true;
    accept();
}

}  // namespace zb
