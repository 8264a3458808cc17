// Install: "Installing Zembrook Remote", the window shown while the remote
// entry kit and the pool copy are copied into a folder; and Browser, "Select
// Folder", the chooser of the network folder.
#pragma once

#include <QDialog>
#include <filesystem>
#include <string>

#include "model/Pool.h"
#include "remote/RemoteKit.h"
#include "shell/PathFence.h"

class QLabel;
class QLineEdit;
class QTimer;
class QTreeView;
class QFileSystemModel;

namespace zb {

class Messages;

class Install : public QDialog, public InstallWindow {
    Q_OBJECT

public:
    Install(InstallMode mode, StoredPath destination, std::filesystem::path programFolder, std::filesystem::path poolPath,
            PathFence fence, Messages& messages, QWidget* parent = nullptr);

    // The copy was given up or failed (InstallAbandoned).
    bool Abandoned() const { return abandoned_; }

    void ShowCopying(const MessageText& fileName, const MessageText& toName) override;
    void HideWindow() override { hide(); }
    void ShowWindow() override { show(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void InstallTimer();

    InstallMode mode_;
    StoredPath destination_;
    std::filesystem::path programFolder_;
    std::filesystem::path poolPath_;
    PathFence fence_;
    Messages& msg_;
    bool abandoned_ = false;
    QLabel* FileName = nullptr;
    QLabel* ToName = nullptr;
    QTimer* InstallTimer_ = nullptr;
};

class Browser : public QDialog {
    Q_OBJECT

public:
    // Ok stores the folder in SetupRecord.NetworkFolder; Cancel leaves it.
    // The folder list starts at `start` (the user's home when empty).
    Browser(Pool& pool, Messages& messages, const std::filesystem::path& start, QWidget* parent = nullptr);

private:
    void ProposeFolder(const QString& folder);
    void Ok();

    Pool& pool_;
    Messages& msg_;
    QLineEdit* PathName = nullptr;
    QTreeView* Paths = nullptr;
    QFileSystemModel* model_ = nullptr;
};

}  // namespace zb
