// frmSite: the web-site dialog, asking for a custom web site's name and
// address, for a new site ("New Web Site") or the selected one ("Update Web
// Site"). Ok refuses an empty name or address; the caller stores what it
// accepted.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "shell/ShellServices.h"

class QLineEdit;
class QPushButton;

namespace zb {

class Messages;

class frmSite : public QDialog {
    Q_OBJECT

public:
    enum class Mode { Add, Update };

    // `name` and `address` are the site's (stored text) in Update mode.
    frmSite(Mode mode, const std::string& name, const std::string& address, Messages& messages,
            QWidget* parent = nullptr, std::function<void(HelpCommand)> help = {});

    // What Ok accepted, right-trimmed stored text.
    std::string SiteName() const;
    std::string SiteAddress() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Ok();

    Messages& msg_;
    std::function<void(HelpCommand)> help_;
    QLineEdit* TXT_CustomWebSite = nullptr;
    QLineEdit* TXT_CustomWebURL = nullptr;
    QPushButton* BUT_Ok = nullptr;
    QPushButton* BUT_Cancel = nullptr;
    QPushButton* BUT_Help = nullptr;
};

}  // namespace zb
