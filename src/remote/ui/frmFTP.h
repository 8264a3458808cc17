// frmFTP: the FTP Manager, editing the pool's FTP connection (host, user,
// password, report and script folders, report address), which files are
// uploaded, and whether they go all at once or in chunks.
#pragma once

#include <QDialog>
#include <functional>
#include <string_view>

#include "shell/ShellServices.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zb {

class Messages;
struct Pool;

class frmFTP : public QDialog {
    Q_OBJECT
public:
    // `hostTyped` hears of the host when the organiser typed in its box and
    // pressed Ok: a host typed again is no longer held to encryption.
    frmFTP(Pool& pool, Messages& messages, std::function<void(HelpCommand)> help,
           std::function<void(std::string_view host)> hostTyped = {}, QWidget* parent = nullptr);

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
    std::function<void(std::string_view host)> hostTyped_;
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
