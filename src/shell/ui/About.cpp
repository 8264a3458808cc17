/*
 * Builds the About dialog: a clickable picture, the title and version, and a system information
 * box that stays hidden until its button is pressed. The picture's clicks come through eventFilter
 * and the button's through ConnectEntry, so failures in either are shown through the same
 * Messages.
 */
#include "shell/ui/About.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "model/EventEntry.h"
#include "shell/ui/DialogParts.h"
#include "shell/SystemInfo.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

About::About(QWidget* owner, Messages& messages, Folders folders, std::function<void()> openHomePage)
    : QDialog(owner), msg_(messages), folders_(std::move(folders)), openHomePage_(std::move(openHomePage)) {
    setObjectName("About");
    setWindowTitle("About Zembrook");
    // Takes the "?" button off the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon, nullptr, this).pixmap(48, 48));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setToolTip("The Zembrook home page");
    // A QLabel has no clicked signal, so the dialog watches the picture's events itself.
    Image1->installEventFilter(this);
    AboutTitle = new QLabel("Zembrook", this);
    AboutTitle->setObjectName("AboutTitle");
    QFont big = AboutTitle->font();
    big.setBold(true);
    // Scaled from the label's own font, so the title follows the desktop's text size: 10 points
    // become 16.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    AboutTitle->setFont(big);
    Version = new QLabel(VersionText(), this);
    Version->setObjectName("Version");

    SysInfo = new QPlainTextEdit(this);
    SysInfo->setObjectName("SysInfo");
    SysInfo->setReadOnly(true);
    SysInfo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    SysInfo->setMinimumSize(460, 150);
    SysInfo->hide();

    BUT_Ok = Named<QPushButton>(this, "BUT_Ok", "&Ok");
    BUT_Ok->setDefault(true);
    BUT_SysInfo = Named<QPushButton>(this, "BUT_SysInfo", "&System Info...");

    auto* titles = new QVBoxLayout;
    titles->addWidget(AboutTitle);
    titles->addWidget(Version);
    titles->addStretch(1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BUT_Ok);
    buttons->addWidget(BUT_SysInfo);
    buttons->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addLayout(titles, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SysInfo, 1);

    connect(BUT_Ok, &QPushButton::clicked, this, &QDialog::accept);
    ConnectEntry(BUT_SysInfo, &QPushButton::clicked, this, msg_, [this] { ShowSystemInfo(); });
}

// Releasing any mouse button over the picture opens the home page. RunEntry is called here because
// a filter is not a connection that ConnectEntry could wrap. Returning true ends the event; all
// others go on to QDialog.
bool About::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        RunEntry(msg_, openHomePage_);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void About::ShowSystemInfo() {
    QString text;
    for (const auto& [label, value] : SystemInformation(qVersion(), folders_)) {
        // Labels are padded to 16 characters, so "Memory" would get 10 blanks and the values line
        // up in the fixed-width font. A longer label is kept whole and pushes its value to the
        // right.
        text += QString::fromStdString(label).leftJustified(16) + QString::fromStdString(value) + '\n';
    }
    // The text is replaced, not appended, so pressing the button again refreshes it. Trimming
    // removes the newline after the last row.
    SysInfo->setPlainText(text.trimmed());
    SysInfo->show();
    // The box was hidden when the dialog was first laid out, so the dialog has to grow to make
    // room for it.
    adjustSize();
}

}  // namespace zb
