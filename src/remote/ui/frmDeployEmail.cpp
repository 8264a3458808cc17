/*
 * Lets the organiser choose how the pool is sent out by e-mail and keeps the choice in the pool.
 * The constructor lays out three radio buttons with their notes and checks the one that matches
 * the stored letter. Ok writes the letter back, marks the pool as changed and accepts, whereas
 * Cancel rejects and leaves the pool alone. Help requests go out through a callback, so the dialog
 * itself does not know the shell.
 */
#include "remote/ui/frmDeployEmail.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zb {

namespace {

// Goes out together with HelpCommand::Topic when Details is clicked; ProgramMail stores it as the
// help context before it shows the help.
constexpr int kDeployEmailDetailsTopic = 186;

// An option's note, indented under it.
QLabel* Note(QWidget* parent, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setWordWrap(true);
    label->setContentsMargins(24, 0, 0, 0);
    return label;
}

}  // namespace

// The pool is held by reference and must outlive the dialog. A stored mode starting with W checks
// the web choice and L the link; any other first character falls back to the attached program, so
// one button is checked from the start.
frmDeployEmail::frmDeployEmail(Pool& pool, QWidget* parent, std::function<void(HelpCommand, int)> help)
    : QDialog(parent), pool_(pool), help_(std::move(help)) {
    setObjectName(QStringLiteral("frmDeployEmail"));
    setModal(true);
    // setWindowFlags replaces the whole set, and CustomizeWindowHint switches off the default
    // decorations, so the title bar and the close button have to be named again here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Deploy via Email"));

    auto* frame = new QGroupBox(QStringLiteral("Deployment Method"), this);
    frame->setMinimumWidth(460);
    // The three radio buttons share the parent frame, which makes them exclusive: checking one
    // clears the others. Under a different parent a button would drop out of this group, and Ok
    // could find two of them checked.
    RB_AttachRemote = new QRadioButton(
        QStringLiteral("Use the remote software and attach the installation program to the message"), frame);
    RB_AttachRemote->setObjectName(QStringLiteral("RB_AttachRemote"));
    RB_AttachLink = new QRadioButton(
        QStringLiteral("Use the remote software and attach a link to download the installation program"), frame);
    RB_AttachLink->setObjectName(QStringLiteral("RB_AttachLink"));
    RB_UseWebDeploy = new QRadioButton(QStringLiteral("Integrated with the Deploy via Web"), frame);
    RB_UseWebDeploy->setObjectName(QStringLiteral("RB_UseWebDeploy"));

    auto* options = new QVBoxLayout(frame);
    options->addWidget(RB_AttachRemote);
    options->addWidget(Note(frame, "* Players do not need Internet access."));
    options->addWidget(Note(
        frame,
        "* Be advised that many email filters will not allow a file attachment with an .exe extension to be "
        "delivered.  (such as the remote software does)  If that happens, you message may either be rejected or the "
        "player will not receive the remote software installation file.  If that happens, you will need to Zip the "
        "file attachments manually before sending them."));
    options->addSpacing(8);
    options->addWidget(RB_AttachLink);
    options->addWidget(Note(frame, "* Players do need Internet access."));
    options->addWidget(Note(frame,
                            "* This option will eliminate the problems mentioned above associated with email filters "
                            "not allowing a file attachment with .exe extensions."));
    options->addSpacing(8);
    options->addWidget(RB_UseWebDeploy);
    options->addWidget(Note(frame, "* Players do need Internet access."));
    options->addWidget(Note(frame, "* Players do not need to install any software."));

    BUT_Ok = new QPushButton(QStringLiteral("&Ok"), this);
    BUT_Ok->setObjectName(QStringLiteral("BUT_Ok"));
    BUT_Ok->setDefault(true);
    BUT_Cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    BUT_Cancel->setObjectName(QStringLiteral("BUT_Cancel"));
    BUT_Details = new QPushButton(QStringLiteral("Details..."), this);
    BUT_Details->setObjectName(QStringLiteral("BUT_Details"));
    BUT_Help = new QPushButton(QStringLiteral("&Help"), this);
    BUT_Help->setObjectName(QStringLiteral("BUT_Help"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BUT_Details);
    buttons->addStretch(1);
    buttons->addWidget(BUT_Ok);
    buttons->addWidget(BUT_Cancel);
    buttons->addWidget(BUT_Help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    // Load: the pool's stored choice.
    const char mode = pool_.Setup.EmailDeployMode.First();
    (mode == 'W' ? RB_UseWebDeploy : mode == 'L' ? RB_AttachLink : RB_AttachRemote)->setChecked(true);

    connect(BUT_Ok, &QPushButton::clicked, this, [this] { Ok(); });
    connect(BUT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BUT_Details, &QPushButton::clicked, this, [this] {
        // The callback may be empty, in which case the click has no effect.
        if (help_) help_(HelpCommand::Topic, kDeployEmailDetailsTopic);
    });
    connect(BUT_Help, &QPushButton::clicked, this, [this] {
        // The topic is 0 because ActiveWindow, unlike the Details request, names no topic of its
        // own.
        if (help_) help_(HelpCommand::ActiveWindow, 0);
    });
}

void frmDeployEmail::Ok() {
    // Tests two buttons and takes W for the rest, which relies on one of the three being checked.
    // The letters must stay in step with those the constructor reads: a stored "L" checks the link
    // button at the next opening.
    pool_.Setup.EmailDeployMode = RB_AttachRemote->isChecked() ? "A" : RB_AttachLink->isChecked() ? "L" : "W";
    // Set on each Ok, even if the choice is the same as before.
    pool_.PoolChanged = true;
    // Comes last, so the mode is already in the pool when exec() returns Accepted and the caller
    // goes on.
    accept();
}

}  // namespace zb
