// frmSite: the web-site dialog, asking for a custom web site's name and
// address, for a new site ("New Web Site") or the selected one ("Update Web
// Site"). Ok refuses an empty name or address; the caller stores what it
// accepted.
#pragma once

#include <QDialog>
#include <string>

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
            QWidget* parent = nullptr);

    // What Ok accepted, right-trimmed stored text.
    std::string SiteName() const;
    std::string SiteAddress() const;

private:
    void Ok();

    Messages& msg_;
    QLineEdit* TXT_Name = nullptr;
    QLineEdit* TXT_URL = nullptr;
    QPushButton* BUT_Ok = nullptr;
    QPushButton* BUT_Cancel = nullptr;
};

}  // namespace zb
