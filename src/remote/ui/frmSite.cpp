/*
 * Asks for the name and address of a custom web site and keeps them in its two boxes. Ok closes
 * the dialog only when both are filled and fit their stored room. Nothing is stored here: the
 * caller reads SiteName() and SiteAddress() after the dialog was accepted, while it still exists.
 */
#include "remote/ui/frmSite.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/Text.h"
#include "platform/QtMessagePort.h"
#include "platform/StoredBoxes.h"
#include "platform/StoredText.h"
#include "setup/options/ui/SelectOnFocus.h"
#include "model/EventEntry.h"
#include "model/Messages.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

// The mode decides the title and whether the boxes start filled. In Add mode `name` and `address`
// are ignored and both boxes start empty.
frmSite::frmSite(Mode mode, const std::string& name, const std::string& address, Messages& messages, QWidget* parent,
                 std::function<void(HelpCommand)> help)
    : QDialog(parent), msg_(messages), help_(std::move(help)) {
    setObjectName(QStringLiteral("frmSite"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(mode == Mode::Add ? QStringLiteral("New Web Site") : QStringLiteral("Update Web Site"));

    auto* frame = new QGroupBox(QStringLiteral("Web Site Information"), this);
    TXT_CustomWebSite = new QLineEdit(frame);
    TXT_CustomWebSite->setObjectName(QStringLiteral("TXT_CustomWebSite"));
    SetStoredRoom(TXT_CustomWebSite, "Name", 25);
    TXT_CustomWebURL = new QLineEdit(frame);
    TXT_CustomWebURL->setObjectName(QStringLiteral("TXT_CustomWebURL"));
    SetStoredRoom(TXT_CustomWebURL, "URL", 200);
    TXT_CustomWebURL->setMinimumWidth(360);
    if (mode == Mode::Update) {
        // Trailing blanks of the stored text are cut, so typing at the end of the box continues
        // right after the last character.
        TXT_CustomWebSite->setText(FromStored(TrimRight(name)));
        TXT_CustomWebURL->setText(FromStored(TrimRight(address)));
    }
    auto* fields = new QFormLayout(frame);
    fields->addRow(QStringLiteral("Name:"), TXT_CustomWebSite);
    fields->addRow(QStringLiteral("URL:"), TXT_CustomWebURL);

    BUT_Ok = new QPushButton(QStringLiteral("&Ok"), this);
    BUT_Ok->setObjectName(QStringLiteral("BUT_Ok"));
    BUT_Ok->setDefault(true);
    BUT_Cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    BUT_Cancel->setObjectName(QStringLiteral("BUT_Cancel"));
    BUT_Help = new QPushButton(QStringLiteral("&Help"), this);
    BUT_Help->setObjectName(QStringLiteral("BUT_Help"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BUT_Ok);
    buttons->addWidget(BUT_Cancel);
    buttons->addWidget(BUT_Help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Lets eventFilter see the focus events of both boxes; without it SelectTextOnFocus would
    // never be called for them.
    for (QLineEdit* box : {TXT_CustomWebSite, TXT_CustomWebURL}) box->installEventFilter(this);
    ConnectEntry(BUT_Ok, &QPushButton::clicked, this, msg_, [this] { Ok(); });
    // Leaves through reject, so the caller can tell it from Ok by the result of the dialog.
    connect(BUT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectEntry(BUT_Help, &QPushButton::clicked, this, msg_, [this] {
        if (help_) help_(HelpCommand::ActiveWindow);
    });
}

// The selection is an addition only: the event still goes to QDialog and on to the box.
bool frmSite::eventFilter(QObject* watched, QEvent* event) {
    SelectTextOnFocus(watched, event);
    return QDialog::eventFilter(watched, event);
}

// Both getters read the boxes at the time of the call, so they give the typed text even before Ok
// has checked it. Only the right end is trimmed; a leading blank stays part of the result.
std::string frmSite::SiteName() const { return std::string(TrimRight(ToStored(TXT_CustomWebSite->text()))); }
std::string frmSite::SiteAddress() const { return std::string(TrimRight(ToStored(TXT_CustomWebURL->text()))); }

// Checks the name before the address and stops at the first empty one, so one message appears at a
// time and the box it speaks of is selected. The text is trimmed for the test only: a box holding
// three blanks counts as empty, but the box itself is not altered.
void frmSite::Ok() {
    for (auto [box, text] : {std::pair{TXT_CustomWebSite, "A web site name must be entered."},
                             std::pair{TXT_CustomWebURL, "A web site URL must be entered."}}) {
        if (Trim(ToStored(box->text())).empty()) {
            msg_.ShowInfoMessage(text);
            SelectAllText(box);
            return;
        }
    }
    // Comes after the test for empty boxes; a failure here also leaves the dialog open with the
    // text as typed.
    if (!StoredBoxesFit(this, msg_)) return;
    accept();
}

}  // namespace zb
