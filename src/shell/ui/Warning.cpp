/*
 * Shows a warning and tells the caller whether the user wants it turned off. ShowWarningDialog
 * picks an owner window, runs the dialog modally on the stack and returns the flag that
 * But_Ok_Click took from the check box. Nothing is stored here; acting on the answer is up to the
 * caller.
 */
#include "shell/ui/Warning.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/StoredText.h"

namespace zb {

Warning::Warning(QWidget* owner, std::string_view caption, const MessageText& text) : QDialog(owner) {
    setObjectName("Warning");
    setWindowTitle(FromStored(caption));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);

    auto* picture = new QLabel(this);
    picture->setObjectName("IMG_Warning");
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(size, size));
    picture->setAlignment(Qt::AlignTop);

    LAB_Message = new QLabel(this);
    LAB_Message->setObjectName("LAB_Message");
    // Texts may carry a player's words (import statistics): never markup.
    LAB_Message->setTextFormat(Qt::PlainText);
    LAB_Message->setWordWrap(true);
    LAB_Message->setMinimumWidth(380);
    QString shown = FromMessage(text);
    // QLabel breaks plain text at a line feed alone, so each CR LF pair is cut down to that one
    // character.
    shown.replace("\r\n", "\n");
    LAB_Message->setText(shown);
    LAB_Message->setTextInteractionFlags(Qt::TextSelectableByMouse);

    C_AlwaysDisplay = new QCheckBox("Always display this message", this);
    C_AlwaysDisplay->setObjectName("C_AlwaysDisplay");
    C_AlwaysDisplay->setChecked(true);

    But_Ok = new QPushButton("&Ok", this);
    But_Ok->setObjectName("But_Ok");
    But_Ok->setDefault(true);
    connect(But_Ok, &QPushButton::clicked, this, &Warning::But_Ok_Click);

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(8);
    top->addWidget(LAB_Message, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(C_AlwaysDisplay);
    bottom->addStretch(1);
    bottom->addWidget(But_Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addLayout(bottom);
    // The window follows the layout's size: a longer message makes it taller, and the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The only place that sets turnOff_. It stays false after Esc or the title bar, even with the box
// cleared.
void Warning::But_Ok_Click() {
    turnOff_ = !C_AlwaysDisplay->isChecked();
    accept();
}

bool QtWarningDialogPort::ShowWarningDialog(std::string_view caption, const MessageText& text) {
    // An open dialog is preferred as owner, so the warning appears over it and not behind it. With
    // no active window at all the owner is null and the warning stands on its own.
    QWidget* owner = QApplication::activeModalWidget();
    if (owner == nullptr) owner = QApplication::activeWindow();
    Warning dlg(owner, caption, text);
    dlg.exec();
    return dlg.TurnOffRequested();
}

}  // namespace zb
