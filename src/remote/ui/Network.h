// Network: the "Deploy via Network" dialog. Switches network deployment on
// (checks, folder chooser, folder creation, kit copy) and off, lists the pick
// files of the network folder, takes the chosen ones into the pool, deletes
// pick files and edits the message for the players.
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/IncomingPlayers.h"
#include "model/Pool.h"
#include "remote/NetworkDeploy.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace zb {

class Messages;
struct Settings;

// What the dialog asks of the program.
struct NetworkHost {
    std::function<bool()> saveAs;               // Save As for an untitled pool; false when cancelled
    std::function<void()> chooseFolder;         // the folder chooser; stores SetupRecord.NetworkFolder on Ok
    std::function<bool(const StoredPath& folder)> install;  // the kit copy; true when abandoned
    std::function<void()> confirmPaths;         // the folder and switch as set by this user
    std::function<void()> playersAdded;         // after a processing run: the player tree and count
    std::function<void()> help;
};

class Network : public QDialog {
    Q_OBJECT

public:
    Network(Pool& pool, const Settings& settings, Messages& messages, std::filesystem::path programFolder,
            DuplicateDialogPort& duplicates, PlayerIntakeWindow& window, NetworkHost host, QWidget* parent = nullptr);

    // The list's entries in list order.
    const std::vector<PickFileEntry>& Entries() const { return entries_; }

    void done(int result) override;

private:
    void StartNetwork();
    void UseNetworkerClick(bool checked);
    bool SwitchOn();
    void SwitchOff();
    void RefreshNetworkList();
    void EnableNetworkControls();
    void DisableNetworkControls();
    void SetNetworkControls(bool enabled);
    void FollowSelection();
    void ProcessSelected();
    void DeleteSelected();
    void EditMessage();
    std::vector<const PickFileEntry*> SelectedEntries() const;
    StoredPath Folder() const;

    Pool& pool_;
    const Settings& settings_;
    Messages& msg_;
    std::filesystem::path programFolder_;
    DuplicateDialogPort& duplicates_;
    PlayerIntakeWindow& window_;
    NetworkHost host_;
    IncomingPlayerState incoming_;

    bool loading_ = false;
    std::string openedDeploy_;
    StoredPath openedFolder_;
    std::vector<PickFileEntry> entries_;
    SharedFolder share_;  // the confirmed network folder, opened once it is found

    QCheckBox* UseNetworker = nullptr;
    QCheckBox* AllowPicks = nullptr;
    QCheckBox* AllowView = nullptr;
    QCheckBox* BUT_PendingOnly = nullptr;
    QLabel* LAB_NetworkerPath = nullptr;
    QLabel* PlayerIDLAB = nullptr;
    QListWidget* NetworkList = nullptr;
    QPushButton* BUT_Process = nullptr;
    QPushButton* BUT_Delete = nullptr;
    QPushButton* BUT_All = nullptr;
    QPushButton* BUT_None = nullptr;
    QPushButton* BUT_Refresh = nullptr;
    QPushButton* BUT_Message = nullptr;
    QPushButton* BUT_Help = nullptr;
    QPushButton* BUT_Close = nullptr;
    QTimer* StartNetworkTimer = nullptr;
};

// Message: "From the Administrator...", the editor of the players' message.
class Message : public QDialog {
    Q_OBJECT

public:
    // `text`: the message as read (stored text); Ok saves into `share`,
    // shown as `folder`.
    Message(SharedFolder share, StoredPath folder, const std::string& text, Messages& messages,
            std::function<void()> help, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Ok();

    SharedFolder share_;
    StoredPath folder_;
    Messages& msg_;
    std::function<void()> help_;
    QPlainTextEdit* MsgText = nullptr;
};

}  // namespace zb
