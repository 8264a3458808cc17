// About: the product's title and version, and the system information of the
// running machine behind "System Info...".
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/Messages.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zb {

class About : public QDialog {
    Q_OBJECT
public:
    using Folders = std::vector<std::pair<std::string, std::filesystem::path>>;
    // `openHomePage` opens the product's home page (a click on the picture).
    About(QWidget* owner, Messages& messages, Folders folders, std::function<void()> openHomePage);

    static QString VersionText() { return QStringLiteral("Version 2002a"); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSystemInfo();

    Messages& msg_;
    Folders folders_;
    std::function<void()> openHomePage_;
    QLabel* AboutTitle;
    QLabel* Version;
    QLabel* Image1;
    QPlainTextEdit* SysInfo;
    QPushButton* BUT_Ok;
    QPushButton* BUT_SysInfo;
};

}  // namespace zb
