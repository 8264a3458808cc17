// Welcome: the greeting of the first run, with its sound and the way into
// the Setup Wizard.
#pragma once

#include <QDialog>
#include <functional>

#include "model/Messages.h"

class QLabel;
class QPushButton;
class QTimer;

namespace zb {

class Welcome : public QDialog {
    Q_OBJECT
public:
    // `playTada` plays the greeting's sound once the dialog is up.
    Welcome(QWidget* owner, Messages& messages, std::function<void()> playTada);

    // True when it closed through "Setup Wizard...".
    bool SetupWizardChosen() const { return wizard_; }

    static QString GreetingText();
    static QString MessageText();

private:
    Messages& msg_;
    QLabel* Greeting1;
    QLabel* Greeting2;
    QPushButton* BUT_SetupWizard;
    QPushButton* BUT_Continue;
    QTimer* TaDa;
    bool wizard_ = false;
};

}  // namespace zb
