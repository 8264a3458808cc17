// frmDeployEmail: the "Deploy via Email" dialog, choosing how players get
// the means to make their picks: the remote software attached, a link to
// download it, or the web entry of Deploy via Web. Ok stores the choice in
// the pool and marks it changed.
#pragma once

#include <QDialog>
#include <functional>

#include "model/Pool.h"
#include "shell/ShellServices.h"

class QPushButton;
class QRadioButton;

namespace zb {

class frmDeployEmail : public QDialog {
    Q_OBJECT

public:
    // `help` shows the help of the command with the topic it names.
    frmDeployEmail(Pool& pool, QWidget* parent = nullptr, std::function<void(HelpCommand, int)> help = {});

private:
    void Ok();

    Pool& pool_;
    std::function<void(HelpCommand, int)> help_;
    QRadioButton* RB_AttachRemote = nullptr;
    QRadioButton* RB_AttachLink = nullptr;
    QRadioButton* RB_UseWebDeploy = nullptr;
    QPushButton* BUT_Ok = nullptr;
    QPushButton* BUT_Cancel = nullptr;
    QPushButton* BUT_Details = nullptr;
    QPushButton* BUT_Help = nullptr;
};

}  // namespace zb
