// PoolOrg: the "Pool Organizer" dialog. Pool files kept in named folders of
// FOLDERS.DAT, a pool's details without opening it, the pool that opens at
// start-up, and Run, which closes the dialog with the pool to open.
#pragma once

#include <QDialog>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "model/SourceFiles.h"
#include "model/Messages.h"
#include "shell/PoolOrganizer.h"
#include "shell/Settings.h"
#include "shell/ui/Folder.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zb {

struct PoolOrgHost {
    std::function<void(int topic)> help;
    // The chosen pool file; empty when cancelled.
    std::function<StoredPath(QWidget* owner)> choosePoolFile;
    // The Folder dialog: the folder's title; nothing when cancelled. Shows
    // Folder when not set.
    std::function<std::optional<std::string>(QWidget* owner, Folder::Mode mode, const std::string& name)> folderName;
};

// The program's host: help through the shell and the "Add Pool to Folder" file dialog.
PoolOrgHost ProgramPoolOrgHost(std::function<void(int topic)> help);

class PoolOrg : public QDialog {
    Q_OBJECT
public:
    PoolOrg(QWidget* owner, Settings& settings, const std::filesystem::path& programFolder, Messages& messages,
            PoolOrgHost host);

    // After Run: the full path of the pool to open.
    bool RunChosen() const { return run_; }
    const std::filesystem::path& SelectedPoolPath() const { return selectedPoolPath_; }
    const OrganizerTree& Tree() const { return tree_; }

    static std::string ChooserFilter() { return "Pool Files (*.zb)|*.zb|All Files (*.*)|*.*"; }

private:
    struct NodeRef {
        int folder = -1;
        int entry = -1;  // -1: the folder itself
    };

    void FillTree();
    QTreeWidgetItem* ItemOf(NodeRef ref) const;
    NodeRef RefOf(const QTreeWidgetItem* item) const;
    NodeRef Selected() const;
    void ClickNode(NodeRef ref);
    void NodeClicked(NodeRef ref);
    void ClearPoolDetails();
    void ShowPoolDetails(const OrganizerEntry& entry);
    void EnableFolderButtons();
    int SelectParentFolder() const;

    void NewFolder();
    void RenameFolder();
    void AddPool();
    void DeleteNode();
    void StartupClick();
    void Run();
    std::optional<std::string> AskFolderName(Folder::Mode mode, const std::string& name);

    Settings& settings_;
    std::filesystem::path programFolder_;
    Messages& msg_;
    PoolOrgHost host_;
    SourceFiles files_;
    OrganizerTree tree_;
    bool changed_ = false;
    bool run_ = false;
    std::filesystem::path selectedPoolPath_;
    bool filling_ = false;

    QTreeWidget* TV_Folders;
    QPushButton* BUT_NewFolder;
    QPushButton* BUT_RenameFolder;
    QPushButton* BUT_AddPool;
    QPushButton* BUT_Delete;
    QPushButton* BUT_Startup;
    QPushButton* BUT_Run;
    QPushButton* BUT_Ok;
    QPushButton* BUT_Cancel;
    QPushButton* BUT_Help;
    QLabel* LAB_Location;
    QLabel* LAB_Contact;
    QLabel* LAB_Year;
    QLabel* LAB_Players;
    QLabel* LAB_Modified;
    QLabel* LAB_Size;
};

}  // namespace zb
