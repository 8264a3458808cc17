/*
 * Edits the web site options in the pool's setup record and reports through building_ that a build
 * was asked for. The constructor wires the controls and then loads them; edits afterwards only set
 * changed_. Build Site validates, saves, marks the pool if something changed and closes the
 * dialog, but builds nothing itself. The page usage passes through pageUsage_, which validation
 * fills and saving reads, so the two must run in that order.
 */
#include "remote/ui/frmWebSite.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "model/Pool.h"
#include "platform/StoredText.h"
#include "remote/PublishSettings.h"
#include "remote/ui/NamedControls.h"
#include "setup/options/ui/SelectOnFocus.h"
#include "model/EventEntry.h"
#include "model/Messages.h"
#include "shell/ui/GuardedConnect.h"
#include "platform/StoredBoxes.h"

namespace zb {


frmWebSite::frmWebSite(Pool& pool, Messages& messages, std::function<void(HelpCommand)> help, QWidget* parent)
    : QDialog(parent), pool_(pool), msg_(messages), help_(std::move(help)) {
    setObjectName(QStringLiteral("frmWebSite"));
    setWindowTitle(QStringLiteral("Build Web Site"));
    // Only the hints listed here are shown in the title bar, since CustomizeWindowHint turns the
    // default ones off.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    auto* home = new QGroupBox(QStringLiteral("Home Page Options"), this);
    lstWebSiteHome = new QComboBox(home);
    lstWebSiteHome->setObjectName(QStringLiteral("lstWebSiteHome"));
    TXT_WebSiteUsage = new QLineEdit(home);
    TXT_WebSiteUsage->setObjectName(QStringLiteral("TXT_WebSiteUsage"));
    // Limits the length, not the value: "999" can still be typed and is left to PageUsageProblem
    // to judge.
    TXT_WebSiteUsage->setMaxLength(3);
    SetNoStoredRoom(TXT_WebSiteUsage);  // a number
    TXT_WebSiteUsage->setMaximumWidth(60);
    CB_IncludeMenu = NamedCheck(home, "CB_IncludeMenu", "Include Menu");
    auto* usage = new QHBoxLayout;
    usage->addWidget(TXT_WebSiteUsage);
    usage->addWidget(new QLabel(QStringLiteral("%"), home));
    usage->addStretch(1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Home Page:"), lstWebSiteHome);
    form->addRow(QStringLiteral("Page Usage:"), usage);
    form->addRow(QString(), CB_IncludeMenu);

    auto* content = new QGroupBox(QStringLiteral("Page Content"), home);
    CB_IncludeNews = NamedCheck(content, "CB_IncludeNews", "Tournament News");
    CB_IncludeTopPlayers = NamedCheck(content, "CB_IncludeTopPlayers", "Top Players");
    CB_IncludeRules = NamedCheck(content, "CB_IncludeRules", "Tournament Rules");
    CB_IncludePrizes = NamedCheck(content, "CB_IncludePrizes", "Tournament Prizes");
    CB_IncludeReports = NamedCheck(content, "CB_IncludeReports", "Report Links");
    CB_CustomSites = NamedCheck(content, "CB_CustomSites", "Custom Site Links");
    auto* contentLayout = new QVBoxLayout(content);
    // The loop both places and wires the boxes, so a new content switch added to this list gets
    // its change handler too. It still needs its own entry in LoadWebSite and its own line in
    // SaveWebSite.
    for (QCheckBox* b : {CB_IncludeNews, CB_IncludeTopPlayers, CB_IncludeRules, CB_IncludePrizes, CB_IncludeReports,
                         CB_CustomSites}) {
        contentLayout->addWidget(b);
        ConnectEntry(b, &QCheckBox::clicked, this, msg_, [this] { Changed(); });
    }
    auto* homeLayout = new QVBoxLayout(home);
    homeLayout->addLayout(form);
    homeLayout->addWidget(content);

    BUT_Build = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("Build Site..."), this);
    BUT_Build->setObjectName(QStringLiteral("BUT_Build"));
    // As the default button it is also pressed by Enter in the usage box, which therefore saves
    // and closes like a click.
    BUT_Build->setDefault(true);
    BUT_Cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    BUT_Cancel->setObjectName(QStringLiteral("BUT_Cancel"));
    BUT_Help = new QPushButton(QStringLiteral("&Help"), this);
    BUT_Help->setObjectName(QStringLiteral("BUT_Help"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {BUT_Build, BUT_Cancel, BUT_Help}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(home);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    TXT_WebSiteUsage->installEventFilter(this);
    // Only typing emits textEdited. The setText in LoadWebSite does not, and typing the old number
    // back still counts as a change.
    ConnectEntry(TXT_WebSiteUsage, &QLineEdit::textEdited, this, msg_, [this] { Changed(); });
    // Include Menu is a site option like the others: changing it marks the pool too.
    ConnectEntry(CB_IncludeMenu, &QCheckBox::clicked, this, msg_, [this] { Changed(); });
    ConnectEntry(BUT_Build, &QPushButton::clicked, this, msg_, [this] { BuildSite(); });
    // Cancel leaves the pool and building_ untouched, as both are written only on the way through
    // BuildSite.
    connect(BUT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectEntry(BUT_Help, &QPushButton::clicked, this, msg_, [this] {
        if (help_) help_(HelpCommand::ActiveWindow);
    });

    // Runs last, when all the controls it fills exist.
    LoadWebSite();
}

bool frmWebSite::eventFilter(QObject* watched, QEvent* event) {
    SelectTextOnFocus(watched, event);
    return QDialog::eventFilter(watched, event);
}

// Fills the dialog from the record, with loading_ holding off Changed() meanwhile. It is made for
// one call: a second would append the three home page entries again.
void frmWebSite::LoadWebSite() {
    loading_ = true;
    const SetupRecord& s = pool_.Setup;
    lstWebSiteHome->addItems({QStringLiteral("Default"), QStringLiteral("Index"), QStringLiteral("Home")});
    // The list position is the stored number, 0 to 2. A stored 5 is shown as Default; SaveWebSite
    // then compares 0 with 5, stores 0 and marks the pool changed even without an edit.
    lstWebSiteHome->setCurrentIndex(s.WebSiteHomePage >= 0 && s.WebSiteHomePage <= 2 ? s.WebSiteHomePage : 0);
    TXT_WebSiteUsage->setText(QString::number(s.WebSitePageUsage));
    // Ties each check box to its one-character field. Whatever is not 'Y' shows as clear and is
    // saved as "N".
    const std::pair<QCheckBox*, const Text<1>*> boxes[] = {
        {CB_IncludeMenu, &s.WebSiteMenu},       {CB_IncludeNews, &s.WebSiteNews},
        {CB_IncludeTopPlayers, &s.WebSiteTopPlayers}, {CB_IncludeRules, &s.WebSiteRules},
        {CB_IncludePrizes, &s.WebSitePrizes},   {CB_IncludeReports, &s.WebSiteReportLinks},
        {CB_CustomSites, &s.WebSiteCustomLinks}};
    for (auto [box, field] : boxes) box->setChecked(field->Is('Y'));
    loading_ = false;
    changed_ = false;
}

// Keeps no record of what was edited: one flag stands for the whole dialog, and it is not taken
// back when an edit is undone by hand.
void frmWebSite::Changed() {
    if (!loading_) changed_ = true;
}

// PageUsageProblem returns a message, or nothing when the text is acceptable, and is handed
// pageUsage_ to receive the number. On a problem the box is selected for retyping and false keeps
// the dialog open.
bool frmWebSite::ValidateWebSite() {
    if (std::optional<std::string_view> problem = PageUsageProblem(ToStored(TXT_WebSiteUsage->text()), &pageUsage_)) {
        msg_.ShowInfoMessage(*problem);
        SelectAllText(TXT_WebSiteUsage);
        return false;
    }
    return true;
}

void frmWebSite::SaveWebSite() {
    SetupRecord& s = pool_.Setup;
    // No signal of the home page list is connected, so a new choice is found by comparing here,
    // before the stored value is replaced.
    if (lstWebSiteHome->currentIndex() != s.WebSiteHomePage) changed_ = true;
    s.WebSiteHomePage = static_cast<std::int16_t>(lstWebSiteHome->currentIndex());
    // Written from the number ValidateWebSite parsed, not from the box, so saving without
    // validating would store whatever pageUsage_ held before.
    s.WebSitePageUsage = static_cast<std::int16_t>(pageUsage_);
    auto yn = [](const QCheckBox* b) { return b->isChecked() ? "Y" : "N"; };
    s.WebSiteMenu = yn(CB_IncludeMenu);
    s.WebSiteNews = yn(CB_IncludeNews);
    s.WebSiteTopPlayers = yn(CB_IncludeTopPlayers);
    s.WebSiteRules = yn(CB_IncludeRules);
    s.WebSitePrizes = yn(CB_IncludePrizes);
    s.WebSiteReportLinks = yn(CB_IncludeReports);
    s.WebSiteCustomLinks = yn(CB_CustomSites);
}

void frmWebSite::BuildSite() {
    BusyPointer busy(msg_);
    if (!ValidateWebSite()) return;
    SaveWebSite();
    // Has to follow SaveWebSite, which may set changed_ for the home page list. The pool's flag is
    // raised but not cleared, so earlier unsaved changes stay marked.
    if (changed_) pool_.PoolChanged = true;
    // Set only after the options were validated and stored, and before accept() ends the dialog,
    // so the flag is already in place when exec() returns. A refused page usage leaves it as it
    // was.
    building_ = true;
    accept();
}

}  // namespace zb
