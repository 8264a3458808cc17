// HostedEntriesWindow ("Load Web Picks"): the organiser's window onto the
// account of the maker's online entry service: its status, downloading the
// entries into a web pick data file, having them mailed or reset, and having
// the password mailed. Closing it keeps a changed password with the pool.
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>

#include "model/StoredPath.h"
#include "remote/HostedEntries.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zb {

class Messages;
struct Pool;

class HostedEntriesWindow : public QDialog {
    Q_OBJECT
public:
    struct Services {
        Pool& pool;
        Messages& messages;
        EntryServiceHost& host;
        std::filesystem::path programFolder;
        std::function<void()> help;
        // The save dialog for the entries: the chosen path, empty when
        // cancelled. Unset: the program's own file dialog.
        std::function<StoredPath()> chooseEntriesFile;
    };
    HostedEntriesWindow(Services services, QWidget* parent = nullptr);

    EntryServiceAnswer Answer() const { return answer_; }
    // The file the entries were downloaded to.
    const StoredPath& ImportPath() const { return importPath_; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowServiceSettings();
    bool PasswordEntered();
    StoredPath SelectEntriesFile();
    std::string Password() const;
    EntryServiceRun Run();

    void CheckStatus();
    void Download();
    void MailOrReset(EntryServiceAction action);
    void RequestPassword();
    void ShowStatus(bool succeeded);

    Services s_;
    ServiceStatus status_;
    EntryServiceAnswer answer_ = EntryServiceAnswer::None;
    StoredPath importPath_;

    QLabel* LAB_TourneyType;
    QLabel* LAB_SendTo;
    QLabel* LAB_PoolID;
    QLabel* LAB_Count;
    QLabel* LAB_LastEntryDate;
    QLabel* LAB_Used;
    QLabel* LAB_Remaining;
    QLineEdit* TXT_Password;
    QPushButton* cmdCheckStatus;
    QPushButton* cmdDownload;
    QPushButton* cmdMail;
    QPushButton* cmdReset;
    QPushButton* cmdRequestPassword;
    QPushButton* cmdHelp;
    QPushButton* cmdClose;
};

}  // namespace zb
