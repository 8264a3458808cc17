/*
 * Builds the dialog for entries held by the entry service and turns its buttons into requests,
 * made with the password in the box and an EntryServiceRun built for the call. A status check
 * comes first: only a count other than zero enables downloading, mailing and resetting. When one
 * of these succeeds, answer_ (and importPath_ for a download) holds the outcome for the opener,
 * and the dialog closes through reject. Closing passes through done, which keeps the typed
 * password in the pool.
 */
#include "remote/ui/HostedEntriesWindow.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/Errors.h"
#include "model/Pool.h"
#include "model/ProgramFolder.h"
#include "model/Text.h"
#include "platform/StoredBoxes.h"
#include "platform/StoredText.h"
#include "setup/options/ui/SelectOnFocus.h"
#include "model/EventEntry.h"
#include "model/Messages.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {

namespace {

// The parent owns the label and deletes it; the object name lets it be looked up from outside the
// class.
QLabel* NamedLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QPushButton* CaptionButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QLatin1String(caption), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Sets black as well as red, so that a label turned red by one check can be turned back by the
// next.
void Colour(QLabel* label, bool red) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, red ? Qt::red : Qt::black);
    label->setPalette(p);
}

}  // namespace

HostedEntriesWindow::HostedEntriesWindow(Services services, QWidget* parent)
    : QDialog(parent), s_(std::move(services)) {
    setObjectName(QStringLiteral("HostedEntriesWindow"));
    setWindowTitle(QStringLiteral("Load Web Picks"));
    // CustomizeWindowHint switches the default title bar hints off, so the title and the close
    // button have to be asked for by name.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    auto* account = new QGroupBox(QStringLiteral("Account"), this);
    LAB_TourneyType = NamedLabel(account, "LAB_TourneyType");
    LAB_SendTo = NamedLabel(account, "LAB_SendTo");
    LAB_PoolID = NamedLabel(account, "LAB_PoolID");
    TXT_Password = new QLineEdit(account);
    TXT_Password->setObjectName(QStringLiteral("TXT_Password"));
    // The account stores ten characters: what is typed is what is sent and kept.
    SetStoredRoom(TXT_Password, "Password", kServicePasswordMost);
    TXT_Password->setEchoMode(QLineEdit::Password);
    // Sends the box's events through eventFilter below, which selects its text on focus.
    TXT_Password->installEventFilter(this);
    cmdRequestPassword = CaptionButton(account, "cmdRequestPassword", "Get Password");
    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(TXT_Password);
    passwordRow->addWidget(cmdRequestPassword);
    auto* accountForm = new QFormLayout(account);
    accountForm->addRow(QStringLiteral("Tourney Type:"), LAB_TourneyType);
    accountForm->addRow(QStringLiteral("Picks Sent To:"), LAB_SendTo);
    accountForm->addRow(QStringLiteral("Pool ID:"), LAB_PoolID);
    accountForm->addRow(QStringLiteral("Password:"), passwordRow);

    auto* statusBox = new QGroupBox(QStringLiteral("Entry Status"), this);
    LAB_Count = NamedLabel(statusBox, "LAB_Count");
    LAB_LastEntryDate = NamedLabel(statusBox, "LAB_LastEntryDate");
    LAB_Used = NamedLabel(statusBox, "LAB_Used");
    LAB_Remaining = NamedLabel(statusBox, "LAB_Remaining");
    // Question marks stand for figures not yet known, as distinct from a real 0.
    LAB_Used->setText(QStringLiteral("??"));
    LAB_Remaining->setText(QStringLiteral("??"));
    auto* statusForm = new QFormLayout(statusBox);
    statusForm->addRow(QStringLiteral("Total Count:"), LAB_Count);
    statusForm->addRow(QStringLiteral("Last Entry Date:"), LAB_LastEntryDate);
    statusForm->addRow(QStringLiteral("Total Submitted:"), LAB_Used);
    statusForm->addRow(QStringLiteral("Total Available:"), LAB_Remaining);

    cmdCheckStatus = CaptionButton(this, "cmdCheckStatus", "Check Status");
    cmdDownload = CaptionButton(this, "cmdDownload", "Download Entries");
    cmdMail = CaptionButton(this, "cmdMail", "Email Entries");
    cmdReset = CaptionButton(this, "cmdReset", "Reset Entries");
    cmdHelp = CaptionButton(this, "cmdHelp", "&Help");
    cmdClose = CaptionButton(this, "cmdClose", "Close");
    // These stay off until ShowStatus sees a count other than zero.
    for (QPushButton* b : {cmdDownload, cmdMail, cmdReset}) b->setEnabled(false);
    auto* actions = new QVBoxLayout;
    for (QPushButton* b : {cmdCheckStatus, cmdDownload, cmdMail, cmdReset}) actions->addWidget(b);
    actions->addStretch();
    actions->addWidget(cmdHelp);
    actions->addWidget(cmdClose);

    auto* left = new QVBoxLayout;
    left->addWidget(account);
    left->addWidget(statusBox);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(actions);

    ConnectEntry(cmdCheckStatus, &QPushButton::clicked, this, s_.messages, [this] { CheckStatus(); });
    ConnectEntry(cmdDownload, &QPushButton::clicked, this, s_.messages, [this] { Download(); });
    ConnectEntry(cmdMail, &QPushButton::clicked, this, s_.messages,
                 [this] { MailOrReset(EntryServiceAction::MailEntries); });
    ConnectEntry(cmdReset, &QPushButton::clicked, this, s_.messages,
                 [this] { MailOrReset(EntryServiceAction::Reset); });
    ConnectEntry(cmdRequestPassword, &QPushButton::clicked, this, s_.messages, [this] { RequestPassword(); });
    ConnectEntry(cmdHelp, &QPushButton::clicked, this, s_.messages, [this] {
        if (s_.help) s_.help();
    });
    // Goes through reject and so through done, which means Close keeps a typed password too.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // Has to follow the building of the widgets, since it writes into the labels and the password
    // box.
    ShowServiceSettings();
    s_.messages.SetMousePointer(kPointerDefault);
}

// Selecting the text is only a side effect. The base class decides the result, so the box still
// gets its focus event.
bool HostedEntriesWindow::eventFilter(QObject* watched, QEvent* event) {
    SelectTextOnFocus(watched, event);
    return QDialog::eventFilter(watched, event);
}

void HostedEntriesWindow::ShowServiceSettings() {
    const SetupRecord& s = s_.pool.Setup;
    LAB_TourneyType->setText(FromStored(Trim(s_.pool.Template.Name)));
    LAB_SendTo->setText(FromStored(s.WebSendTo.RTrimmed()));
    // A pool ID of 0 is shown as a blank label, not as a number.
    LAB_PoolID->setText(s.WebPoolId == 0 ? QString() : QString::number(s.WebPoolId));
    TXT_Password->setText(FromStored(s.WebAccountPassword.RTrimmed()));
}

std::string HostedEntriesWindow::Password() const { return ToStored(TXT_Password->text()); }

// Gate for the requests that need a password. Trailing blanks do not count, so a box of spaces is
// treated as empty; a filled box must still fit its stored size. On false the caller just returns.
bool HostedEntriesWindow::PasswordEntered() {
    if (!TrimRight(Password()).empty()) return StoredBoxFits(TXT_Password, s_.messages);
    s_.messages.ShowInfoMessage(kPasswordMissingText);
    TXT_Password->setFocus();
    SelectAllText(TXT_Password);
    return false;
}

EntryServiceRun HostedEntriesWindow::Run() { return {s_.pool, s_.messages, s_.host, s_.programFolder}; }

void HostedEntriesWindow::CheckStatus() {
    if (!PasswordEntered()) return;
    BusyPointer busy(s_.messages);
    // Cleared before the request, so that figures of an earlier check do not stand there while the
    // service is asked.
    LAB_Count->clear();
    LAB_LastEntryDate->clear();
    EntryServiceRun run = Run();
    const std::optional<std::string> reply = SendEntryServiceRequest(EntryServiceAction::CheckStatus, Password(), run);
    // Without a reply status_ returns to its defaults, so that an earlier count cannot go on
    // feeding the labels and buttons.
    status_ = reply ? ReadEntryStatus(*reply) : ServiceStatus{};
    ShowStatus(reply.has_value());
}

// Count and date are taken from status_ in both cases, while the used and remaining figures are
// shown only after a reply.
void HostedEntriesWindow::ShowStatus(bool succeeded) {
    LAB_Count->setText(status_.Count == 0 ? FromStored(kNoEntriesText) : QString::number(status_.Count));
    LAB_LastEntryDate->setText(FromStored(TrimRight(status_.LastEntryDate)));
    if (succeeded) {
        LAB_Used->setText(QString::number(status_.Used));
        const RemainingLabel remaining = ShowRemaining(status_.Remaining);
        LAB_Remaining->setText(FromStored(remaining.text));
        Colour(LAB_Remaining, remaining.red);
        // Shown after the labels are set, so the figures it speaks of are already in the window.
        if (remaining.exceeded) s_.messages.ShowInfoMessage(kEntriesExceededText);
    } else {
        LAB_Used->setText(QStringLiteral("??"));
        LAB_Remaining->setText(QStringLiteral("??"));
        // An earlier check may have left this label red.
        Colour(LAB_Remaining, false);
    }
    // Set at every check, in both directions: a count of 12 enables the three buttons, and a later
    // 0 disables them again.
    for (QPushButton* b : {cmdDownload, cmdMail, cmdReset}) b->setEnabled(status_.Count != 0);
    cmdCheckStatus->setText(QStringLiteral("Check Again"));
}

StoredPath HostedEntriesWindow::SelectEntriesFile() {
    // Download has set the busy pointer by now; the user needs the normal one to choose a file.
    NormalPointer normal(s_.messages);
    // A chooser given with the services takes the place of the file dialog.
    if (s_.chooseEntriesFile) return s_.chooseEntriesFile();
    QFileDialog dialog(this, QStringLiteral("Save Entries As"));
    dialog.setObjectName(QStringLiteral("ExportIO"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("Entry Files (*.zbw)"), QStringLiteral("All Files (*)")});
    // Added to a name typed without an extension: "friday" is saved as "friday.zbw".
    dialog.setDefaultSuffix(QStringLiteral("zbw"));
    dialog.selectFile(QStringLiteral("entries.zbw"));
    // An empty path stands for a cancelled choice, which Download takes as the sign to stop.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return ToStoredPath(QDir::toNativeSeparators(dialog.selectedFiles().first()));
}

// Saves the entries to a chosen file, then asks whether to load them. A cancelled choice or a
// download that is not Saved leaves the dialog open with answer_ untouched, so the user can try
// again.
void HostedEntriesWindow::Download() {
    if (!PasswordEntered()) return;
    BusyPointer busy(s_.messages);
    importPath_ = SelectEntriesFile();
    if (importPath_.empty()) return;
    EntryServiceRun run = Run();
    if (DownloadEntries(Password(), PathFromStored(importPath_), run) != EntriesDownload::Saved) return;
    s_.messages.AskYesNo(kEntriesDownloadedQuestion, MessageIcon::Question, "Load Entries?");
    // Either answer closes the dialog, since the file is already saved. With Load, importPath_
    // tells the opener which file to read.
    answer_ = s_.messages.MsgBoxAnswer == kAnswerYes ? EntryServiceAnswer::Load : EntryServiceAnswer::None;
    reject();
}

// Mailing and resetting take the same steps and differ only in the request, the error sentence and
// the answer.
void HostedEntriesWindow::MailOrReset(EntryServiceAction action) {
    if (!PasswordEntered()) return;
    BusyPointer busy(s_.messages);
    const bool mail = action == EntryServiceAction::MailEntries;
    try {
        EntryServiceRun run = Run();
        // Without a reply the dialog stays open and answer_ is left as it was.
        if (!SendEntryServiceRequest(action, Password(), run)) return;
    } catch (const std::exception& e) {
        s_.messages.ShowInfoMessage(FailureText(mail ? "An error has occurred trying to mail the entry file."
                                                     : "An error has occurred trying to reset your entries.",
                                                FailureOf(e)));
        return;
    }
    // Set before reject, because the opener can read it as soon as the dialog has closed.
    answer_ = mail ? EntryServiceAnswer::Mailed : EntryServiceAnswer::Reset;
    reject();
}

// Leaves out the PasswordEntered test, since whoever asks for a password may have none to type.
// The dialog stays open so that it can be entered once it arrives.
void HostedEntriesWindow::RequestPassword() {
    BusyPointer busy(s_.messages);
    try {
        EntryServiceRun run = Run();
        if (!SendEntryServiceRequest(EntryServiceAction::RequestPassword, Password(), run)) return;
        // The address named is the one in the pool's setup, also shown as "Picks Sent To", and is
        // not taken from the reply.
        s_.messages.ShowInfoMessage("Your password has been mailed to you at " + s_.pool.Setup.WebSendTo.RTrimmed() +
                                    " and should arrive shortly.");
    } catch (const std::exception& e) {
        s_.messages.ShowInfoMessage(
            FailureText("An error has occurred trying to request a password.", FailureOf(e)));
    }
}

// QDialog calls this for accept and reject alike, which makes it the one place to keep the
// password.
void HostedEntriesWindow::done(int result) {
    // A typed password stays with the pool whether or not a request succeeded;
    // the pool file keeps it protected.
    SetupRecord& s = s_.pool.Setup;
    // Trailing blanks are cut here and from the stored value below, so "abc" and "abc  " count as
    // the same password.
    const std::string typed(TrimRight(Password()));
    // One the account cannot hold whole (its letters take more places than
    // the box counted) was refused on use and is not kept cut.
    if (typed.size() <= kServicePasswordMost && typed != s.WebAccountPassword.RTrimmed()) {
        // Done only on a real change, so that opening and closing the dialog does not mark the
        // pool as changed. An emptied box is a change too and clears the stored password.
        s.WebAccountPassword = typed;
        s_.pool.KeptWebAccountPassword.reset();
        s_.pool.PoolChanged = true;
    }
    // Comes last, because it hides the dialog and ends exec with the result.
    QDialog::done(result);
}

}  // namespace zb
