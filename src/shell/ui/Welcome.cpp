/*
 * Greets the user, plays a sound once and offers two ways out. Both buttons close the dialog with
 * the same accepted result, so the choice travels in wizard_, which the caller reads through
 * SetupWizardChosen after the dialog has closed. A one-shot timer started in the constructor plays
 * the sound from the event loop and then sets the pointer back to the default.
 */
#include "shell/ui/Welcome.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "model/EventEntry.h"
#include "shell/ui/DialogParts.h"

namespace zb {

QString Welcome::GreetingText() { return QStringLiteral("Welcome to Zembrook 2002!"); }

QString Welcome::MessageText() {
    return QStringLiteral(
        "You now have the tools to quickly and easily manage a college basketball tournament pool.  With Zembrook "
        "you can now utilize many new and exciting options (scoring types, tie breakers, etc.) that were not "
        "possible before because of the enormous calculation effort it would take.\n\n"
        "So sit back, relax and start spending more time WATCHING the games... not scoring them!\n\n"
        "Since this is your first time here would you like to run the Setup Wizard to get you started?  (If you "
        "choose not to run the Setup Wizard you can always run it at anytime by selecting SETUP WIZARD from the "
        "TOOLS menu item)");
}

Welcome::Welcome(QWidget* owner, Messages& messages, std::function<void()> playTada)
    : QDialog(owner), msg_(messages) {
    setObjectName("Welcome");
    setWindowTitle("Welcome");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    Greeting1 = new QLabel(GreetingText(), this);
    Greeting1->setObjectName("Greeting1");
    QFont big = Greeting1->font();
    big.setBold(true);
    // The fractional size keeps halves: a 9 point font becomes 13.5 points.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    Greeting1->setFont(big);
    auto* picture = new QLabel(this);
    picture->setObjectName("WelcomePicture");
    picture->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton, nullptr, this).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop);
    Greeting2 = new QLabel(MessageText(), this);
    Greeting2->setObjectName("Greeting2");
    Greeting2->setTextFormat(Qt::PlainText);
    Greeting2->setWordWrap(true);
    Greeting2->setMinimumWidth(420);

    BUT_SetupWizard = Named<QPushButton>(this, "BUT_SetupWizard", "Setup Wizard...");
    BUT_SetupWizard->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder, nullptr, this));
    BUT_SetupWizard->setIconSize(QSize(32, 32));
    BUT_Continue = Named<QPushButton>(this, "BUT_Continue", "&Continue...");

    auto* body = new QHBoxLayout;
    body->addWidget(picture);
    body->addWidget(Greeting2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BUT_SetupWizard);
    buttons->addWidget(BUT_Continue);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Greeting1);
    layout->addLayout(body);
    layout->addLayout(buttons);
    // The dialog takes the size its layout asks for. The wrapped message has a minimum width of
    // 420, and its height follows from the text.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // wizard_ stays false here, as it does after Esc or the title bar.
    connect(BUT_Continue, &QPushButton::clicked, this, [this] {
        msg_.SetMousePointer(kPointerHourglass);
        accept();
    });
    // wizard_ is set before accept(), so it is already right when the dialog's modal loop ends and
    // the caller asks for it.
    connect(BUT_SetupWizard, &QPushButton::clicked, this, [this] {
        msg_.SetMousePointer(kPointerHourglass);
        wizard_ = true;
        accept();
    });

    // The sound once, as soon as the dialog is up.
    TaDa = new QTimer(this);
    TaDa->setObjectName("TaDa");
    TaDa->setInterval(1);
    TaDa->setSingleShot(true);
    // The sound function is moved into the closure, which keeps it alive until the timer fires.
    // The default pointer is set only after RunEntry has come back from the sound.
    connect(TaDa, &QTimer::timeout, this, [this, play = std::move(playTada)] {
        TaDa->stop();
        RunEntry(msg_, play);
        msg_.SetMousePointer(kPointerDefault);
    });
    // The timer cannot fire inside the constructor. It needs a running event loop, so the sound
    // waits until the dialog is being run.
    TaDa->start();
}

}  // namespace zb
