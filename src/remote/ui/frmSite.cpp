#include "remote/ui/frmSite.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "model/Text.h"
#include "platform/QtMessagePort.h"
#include "platform/StoredText.h"
#include "shell/EventEntry.h"
#include "shell/Messages.h"

namespace zb {

frmSite::frmSite(Mode mode, const std::string& name, const std::string& address, Messages& messages, QWidget* parent)
    : QDialog(parent), msg_(messages) {
    setObjectName(QStringLiteral("frmSite"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(mode == Mode::Add ? QStringLiteral("New Web Site") : QStringLiteral("Update Web Site"));

    TXT_Name = new QLineEdit(this);
    TXT_Name->setObjectName(QStringLiteral("TXT_Name"));
    TXT_Name->setMaxLength(25);
    TXT_URL = new QLineEdit(this);
    TXT_URL->setObjectName(QStringLiteral("TXT_URL"));
    TXT_URL->setMaxLength(200);
    TXT_URL->setMinimumWidth(360);
    if (mode == Mode::Update) {
        TXT_Name->setText(FromStored(TrimRight(name)));
        TXT_URL->setText(FromStored(TrimRight(address)));
    }

    BUT_Ok = new QPushButton(QStringLiteral("&Ok"), this);
    BUT_Ok->setObjectName(QStringLiteral("BUT_Ok"));
    BUT_Ok->setDefault(true);
    BUT_Cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    BUT_Cancel->setObjectName(QStringLiteral("BUT_Cancel"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Web Site &Name:"), TXT_Name);
    fields->addRow(QStringLiteral("Web Site &URL:"), TXT_URL);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BUT_Ok);
    buttons->addWidget(BUT_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(BUT_Ok, &QPushButton::clicked, this, [this] { RunEntry(msg_, [this] { Ok(); }); });
    connect(BUT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::string frmSite::SiteName() const { return std::string(TrimRight(ToStored(TXT_Name->text()))); }
std::string frmSite::SiteAddress() const { return std::string(TrimRight(ToStored(TXT_URL->text()))); }

void frmSite::Ok() {
    for (auto [box, text] : {std::pair{TXT_Name, "A web site name must be entered."},
                             std::pair{TXT_URL, "A web site URL must be entered."}}) {
        if (Trim(ToStored(box->text())).empty()) {
            msg_.ShowInfoMessage(text);
            SelectAllText(box);
            return;
        }
    }
    accept();
}

}  // namespace zb
