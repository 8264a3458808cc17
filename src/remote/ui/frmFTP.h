// frmFTP: the FTP Manager, editing the pool's FTP connection (host, user,
// password, report and script folders, report address), which files are
// uploaded, and whether they go all at once or in chunks.
#pragma once

#include <QDialog>
#include <functional>

#include "shell/ShellServices.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zb {

class Messages;
class Registry;
struct Pool;

class frmFTP : public QDialog {
    Q_OBJECT
public:
    // With `hostMemory`, Ok after the host box was typed in lets go of the
    // certificate trusted for the typed host (the next upload asks about
    // the one it shows); a host removed from the box is let go of its
    // encryption too, after a warning that says so.
    frmFTP(Pool& pool, Messages& messages, std::function<void(HelpCommand)> help, Registry* hostMemory = nullptr,
           QWidget* parent = nullptr);

    // Stores the dialog into the pool's FTP settings.
    void SaveFTP();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadFTP();
    bool ValidateFTP();
    void Ok();
    void Changed();
    void ShowLaunch();

    Pool& pool_;
    Messages& msg_;
    std::function<void(HelpCommand)> help_;
    Registry* hostMemory_;
    bool loading_ = false;
    bool hostEdited_ = false;
    bool changed_ = false;
    QString loadedPassword_;
    int chunkSize_ = 0;

    QComboBox* lbFTPAction;
    QLineEdit* txtHostName;
    QLineEdit* txtUserName;
    QLineEdit* txtPassword;
    QLineEdit* txtRemoteDirectory;
    QLineEdit* txtRemoteScriptDirectory;
    QCheckBox* cbLaunchIt;
    QLineEdit* txtRelatedURL;
    QCheckBox* AppliesWeb;
    QCheckBox* AppliesPDF;
    QCheckBox* AppliesExport;
    QCheckBox* AppliesWebSite;
    QCheckBox* AppliesWebDeploy;
    QRadioButton* rbAllAtOnce;
    QRadioButton* rbInChunks;
    QLineEdit* txtChunkSize;
    QPushButton* butOk;
    QPushButton* butCancel;
    QPushButton* butHelp;
};

}  // namespace zb
