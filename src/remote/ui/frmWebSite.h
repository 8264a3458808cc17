// frmWebSite: the Build Web Site dialog, editing the pool web site's home
// page, page usage, menu and page content; "Build Site..." stores them and
// asks the caller to build the site.
#pragma once

#include <QDialog>
#include <functional>

#include "shell/ShellServices.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace zb {

class Messages;
struct Pool;

class frmWebSite : public QDialog {
    Q_OBJECT
public:
    frmWebSite(Pool& pool, Messages& messages, std::function<void(HelpCommand)> help, QWidget* parent = nullptr);

    // Set by "Build Site..." once the options were stored: the caller builds the site.
    bool BuildingWebSite() const { return building_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadWebSite();
    bool ValidateWebSite();
    void SaveWebSite();
    void BuildSite();
    void Changed();

    Pool& pool_;
    Messages& msg_;
    std::function<void(HelpCommand)> help_;
    bool loading_ = false;
    bool changed_ = false;
    bool building_ = false;
    int pageUsage_ = 0;

    QComboBox* lstWebSiteHome;
    QLineEdit* TXT_WebSiteUsage;
    QCheckBox* CB_IncludeMenu;
    QCheckBox* CB_IncludeNews;
    QCheckBox* CB_IncludeTopPlayers;
    QCheckBox* CB_IncludeRules;
    QCheckBox* CB_IncludePrizes;
    QCheckBox* CB_IncludeReports;
    QCheckBox* CB_CustomSites;
    QPushButton* BUT_Build;
    QPushButton* BUT_Cancel;
    QPushButton* BUT_Help;
};

}  // namespace zb
