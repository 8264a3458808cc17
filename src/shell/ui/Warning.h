// Warning: the modal warning dialog with its "Always display this message" box.
#pragma once

#include <QDialog>
#include <string_view>

#include "shell/Warnings.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace zb {

class Warning : public QDialog {
    Q_OBJECT
public:
    // Caption and text are stored text.
    Warning(QWidget* owner, std::string_view caption, const MessageText& text);

    // True after Ok with the box cleared; closing by the title bar changes nothing.
    bool TurnOffRequested() const { return turnOff_; }

private:
    void But_Ok_Click();

    QLabel* LAB_Message;
    QCheckBox* C_AlwaysDisplay;
    QPushButton* But_Ok;
    bool turnOff_ = false;
};

// Shows the dialog over the window in front.
class QtWarningDialogPort : public WarningDialogPort {
public:
    bool ShowWarningDialog(std::string_view caption, const MessageText& text) override;
};

}  // namespace zb
