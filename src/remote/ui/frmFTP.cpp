/*
 * Edits the FTP fields of the pool's setup record through a modal dialog. The constructor builds
 * and wires the controls, then loads them from the record. From then on edits only set flags, and
 * the pool stays untouched until Ok. Ok validates, asks before a host held to encryption is
 * dropped, saves, marks the pool changed and updates the host memory, in that order. The chunk
 * size travels through chunkSize_, which validation fills and saving reads, so validation has to
 * come first.
 */
#include "remote/ui/frmFTP.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/Pool.h"
#include "platform/StoredBoxes.h"
#include "platform/StoredText.h"
#include "remote/EncryptedFtpHosts.h"
#include "remote/PublishSettings.h"
#include "remote/ui/NamedControls.h"
#include "setup/options/ui/SelectOnFocus.h"
#include "model/EventEntry.h"
#include "model/Messages.h"
#include "shell/ui/GuardedConnect.h"

namespace zb {



frmFTP::frmFTP(Pool& pool, Messages& messages, std::function<void(HelpCommand)> help,
               Registry* hostMemory, QWidget* parent)
    : QDialog(parent), pool_(pool), msg_(messages), help_(std::move(help)), hostMemory_(hostMemory) {
    setObjectName(QStringLiteral("frmFTP"));
    setWindowTitle(QStringLiteral("FTP Manager"));
    // CustomizeWindowHint drops the default title bar buttons, so just the title and the close
    // button named here appear.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    auto* connection = new QGroupBox(QStringLiteral("Connection Settings"), this);
    lbFTPAction = new QComboBox(connection);
    lbFTPAction->setObjectName(QStringLiteral("lbFTPAction"));
    txtHostName = NamedBox(connection, "txtHostName", 100);
    txtUserName = NamedBox(connection, "txtUserName", 50);
    txtPassword = NamedBox(connection, "txtPassword", 50);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtRemoteDirectory = NamedBox(connection, "txtRemoteDirectory", 100);
    txtRemoteScriptDirectory = NamedBox(connection, "txtRemoteScriptDirectory", 100);
    cbLaunchIt = NamedCheck(connection, "cbLaunchIt", "Launch After Uploading");
    txtRelatedURL = NamedBox(connection, "txtRelatedURL", 100);
    SetStoredRoom(txtHostName, "Host Name");
    SetStoredRoom(txtUserName, "User Name");
    SetStoredRoom(txtPassword, "Password");
    SetStoredRoom(txtRemoteDirectory, "Remote Directory");
    SetStoredRoom(txtRemoteScriptDirectory, "Remote Script Directory");
    // Folders on the server: their names reach it exactly as typed.
    MarkPathBox(txtRemoteDirectory);
    MarkPathBox(txtRemoteScriptDirectory);
    SetStoredRoom(txtRelatedURL, "Related URL");
    txtHostName->setMinimumWidth(300);
    auto* form = new QFormLayout(connection);
    form->addRow(QStringLiteral("Prompt:"), lbFTPAction);
    form->addRow(QStringLiteral("Host Name:"), txtHostName);
    form->addRow(QStringLiteral("User Name:"), txtUserName);
    form->addRow(QStringLiteral("Password:"), txtPassword);
    form->addRow(QStringLiteral("Report Directory:"), txtRemoteDirectory);
    form->addRow(QStringLiteral("Script Directory:"), txtRemoteScriptDirectory);
    form->addRow(QString(), cbLaunchIt);
    form->addRow(QStringLiteral("Report URL:"), txtRelatedURL);

    auto* applies = new QGroupBox(QStringLiteral("Applies To"), this);
    AppliesWeb = NamedCheck(applies, "AppliesWeb", "Web Report Files");
    AppliesPDF = NamedCheck(applies, "AppliesPDF", "PDF Report Files");
    AppliesExport = NamedCheck(applies, "AppliesExport", "Export Files");
    AppliesWebSite = NamedCheck(applies, "AppliesWebSite", "Web Site Files");
    AppliesWebDeploy = NamedCheck(applies, "AppliesWebDeploy", "Deploy via Web Files");
    auto* appliesLayout = new QVBoxLayout(applies);
    for (QCheckBox* b : {AppliesWeb, AppliesPDF, AppliesExport, AppliesWebSite, AppliesWebDeploy}) appliesLayout->addWidget(b);

    auto* transfer = new QGroupBox(QStringLiteral("Transfer Mode"), this);
    // Both radio buttons have the same parent, which is what makes Qt treat them as exclusive;
    // moving one to another parent would let both be checked.
    rbAllAtOnce = new QRadioButton(QStringLiteral("Upload Files All At Once"), transfer);
    rbAllAtOnce->setObjectName(QStringLiteral("rbAllAtOnce"));
    rbInChunks = new QRadioButton(QStringLiteral("Upload Files In Chunks"), transfer);
    rbInChunks->setObjectName(QStringLiteral("rbInChunks"));
    txtChunkSize = NamedBox(transfer, "txtChunkSize", 5);
    SetNoStoredRoom(txtChunkSize);  // a number
    auto* transferLayout = new QVBoxLayout(transfer);
    transferLayout->addWidget(rbAllAtOnce);
    transferLayout->addWidget(rbInChunks);
    auto* chunkRow = new QFormLayout;
    chunkRow->addRow(QStringLiteral("Chunk Size:"), txtChunkSize);
    transferLayout->addLayout(chunkRow);

    butOk = new QPushButton(QStringLiteral("&Ok"), this);
    butOk->setObjectName(QStringLiteral("butOk"));
    butOk->setDefault(true);
    butCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butHelp = new QPushButton(QStringLiteral("&Help"), this);
    butHelp->setObjectName(QStringLiteral("butHelp"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {butOk, butCancel, butHelp}) buttons->addWidget(b);

    auto* right = new QVBoxLayout;
    right->addWidget(applies);
    right->addWidget(transfer);
    auto* top = new QHBoxLayout;
    top->addWidget(connection);
    top->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // textEdited fires for typing but not for setText, so filling the boxes in LoadFTP does not
    // count as an edit. The event filter lets a box select its text when it gets the focus.
    for (QLineEdit* box : {txtHostName, txtUserName, txtPassword, txtRemoteDirectory, txtRemoteScriptDirectory,
                           txtRelatedURL, txtChunkSize}) {
        box->installEventFilter(this);
        ConnectEntry(box, &QLineEdit::textEdited, this, msg_, [this] { Changed(); });
    }
    // clicked, unlike toggled, is not emitted by setChecked, so loading the switches leaves
    // changed_ alone.
    for (QCheckBox* b : {AppliesWeb, AppliesPDF, AppliesExport, AppliesWebSite, AppliesWebDeploy, cbLaunchIt}) {
        ConnectEntry(b, &QCheckBox::clicked, this, msg_, [this] { Changed(); });
    }
    for (QRadioButton* b : {rbAllAtOnce, rbInChunks})
        ConnectEntry(b, &QRadioButton::clicked, this, msg_, [this] { Changed(); });
    // A second handler on the host box, beside the one that calls Changed(). The flag stays set
    // even if the old name is typed back, so Ok then still treats the host as edited.
    ConnectEntry(txtHostName, &QLineEdit::textEdited, this, msg_, [this] { hostEdited_ = true; });
    // toggled also fires when code sets the box, so the address box follows the switch however it
    // changes.
    ConnectEntry(cbLaunchIt, &QCheckBox::toggled, this, msg_, [this] { ShowLaunch(); });
    ConnectEntry(butOk, &QPushButton::clicked, this, msg_, [this] { Ok(); });
    // Cancel needs no undo, because the pool is written in SaveFTP alone.
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectEntry(butHelp, &QPushButton::clicked, this, msg_, [this] {
        if (help_) help_(HelpCommand::ActiveWindow);
    });

    // Loading comes last because it fills controls that must all exist by now.
    LoadFTP();
}

// The event is passed on to QDialog after the selection, so the box still handles its focus as
// usual.
bool frmFTP::eventFilter(QObject* watched, QEvent* event) {
    SelectTextOnFocus(watched, event);
    return QDialog::eventFilter(watched, event);
}

// Meant to run once per dialog: addItems appends, so a second call would list the three prompts
// twice. loading_ keeps Changed() quiet while the controls are filled, and changed_ starts out
// false afterwards.
void frmFTP::LoadFTP() {
    loading_ = true;
    const SetupRecord& s = pool_.Setup;
    txtHostName->setText(FromStoredTrimmed(s.FtpHost));
    txtUserName->setText(FromStoredTrimmed(s.FtpUser));
    txtPassword->setText(FromStoredTrimmed(s.FtpPassword));
    // Read back from the box rather than from the record, so SaveFTP compares like with like.
    // Whatever the conversion or the box did to the stored text is then not taken for a new
    // password, which would reset KeptFtpPassword.
    loadedPassword_ = txtPassword->text();
    txtRemoteDirectory->setText(FromStoredPath(s.FtpReportDir.Path()));
    txtRemoteScriptDirectory->setText(FromStoredPath(s.FtpScriptDir.Path()));
    txtRelatedURL->setText(FromStoredTrimmed(s.FtpReportUrl));
    (s.FtpTransferMode.Is('C') ? rbInChunks : rbAllAtOnce)->setChecked(true);
    txtChunkSize->setText(QString::number(s.FtpChunkSize));
    lbFTPAction->addItems({QStringLiteral("Never Use FTP"), QStringLiteral("Always Prompt FTP"),
                           QStringLiteral("Always Use FTP")});
    // The list position is the stored number: 0 never, 1 prompt, 2 always. A number outside 0 to
    // 2, say 7, is shown as 0; SaveFTP then finds 0 different from 7 and marks the pool changed,
    // although nobody touched the list.
    lbFTPAction->setCurrentIndex(s.FtpPromptMode >= 0 && s.FtpPromptMode <= 2 ? s.FtpPromptMode : 0);
    // Pairs each check box with its one-character field. A field that is not 'Y' leaves its box
    // clear and is written back as "N" on Ok.
    const std::pair<QCheckBox*, const Text<1>*> switches[] = {
        {AppliesWeb, &s.FtpForWebReports},   {AppliesPDF, &s.FtpForPdfReports},
        {AppliesExport, &s.FtpForExports},   {AppliesWebSite, &s.FtpForWebSite},
        {AppliesWebDeploy, &s.FtpForWebDeploy}, {cbLaunchIt, &s.FtpLaunchAfterUpload}};
    for (auto [box, field] : switches) box->setChecked(field->Is('Y'));
    // Needed although toggled is connected: a new check box is already clear, so loading an "N"
    // emits no toggled and the address box would stay enabled.
    ShowLaunch();
    loading_ = false;
    changed_ = false;
    msg_.SetMousePointer(kPointerDefault);
}

// Opens the report address for typing only while Launch After Uploading is checked, and gives it
// the window's colour otherwise. The colours come from the dialog's palette, because the box's own
// Base has been overwritten by an earlier call. A disabled address keeps its text and is still
// saved.
void frmFTP::ShowLaunch() {
    const bool on = cbLaunchIt->isChecked();
    txtRelatedURL->setEnabled(on);
    QPalette p = txtRelatedURL->palette();
    p.setColor(QPalette::Base, on ? palette().color(QPalette::Base) : palette().color(QPalette::Window));
    txtRelatedURL->setPalette(p);
}

void frmFTP::Changed() {
    if (!loading_) changed_ = true;
}

// Stops at the first problem, shows its message and returns false, which keeps the dialog open.
// ChunkSizeProblem returns a message or nothing, and is handed chunkSize_ to receive the number
// that SaveFTP stores.
bool frmFTP::ValidateFTP() {
    if (!StoredBoxesFit(this, msg_)) return false;
    if (std::optional<std::string_view> problem = ChunkSizeProblem(ToStored(txtChunkSize->text()), &chunkSize_)) {
        msg_.ShowInfoMessage(*problem);
        SelectAllText(txtChunkSize);
        return false;
    }
    return true;
}

void frmFTP::SaveFTP() {
    SetupRecord& s = pool_.Setup;
    // The prompt list has no change handler, so a new choice is noticed here, and the comparison
    // must come before the next line overwrites the old value.
    if (lbFTPAction->currentIndex() != s.FtpPromptMode) changed_ = true;
    s.FtpPromptMode = static_cast<std::int16_t>(lbFTPAction->currentIndex());
    // Takes the field as auto& so that one helper serves all the text fields; the text is
    // converted to its stored form first and trimmed after that.
    auto store = [](auto& field, const QLineEdit* box) { field = std::string(Trim(ToStored(box->text()))); };
    store(s.FtpHost, txtHostName);
    store(s.FtpUser, txtUserName);
    store(s.FtpPassword, txtPassword);
    // A new password replaces one that could not be read here.
    if (txtPassword->text() != loadedPassword_) pool_.KeptFtpPassword.reset();
    // A blank typed at an end was refused on Ok; a name set into the box is kept whole.
    s.FtpReportDir = ToStoredPath(txtRemoteDirectory->text());
    s.FtpScriptDir = ToStoredPath(txtRemoteScriptDirectory->text());
    store(s.FtpReportUrl, txtRelatedURL);
    s.FtpLaunchAfterUpload = cbLaunchIt->isChecked() ? "Y" : "N";
    s.FtpForWebReports = AppliesWeb->isChecked() ? "Y" : "N";
    s.FtpForPdfReports = AppliesPDF->isChecked() ? "Y" : "N";
    s.FtpForExports = AppliesExport->isChecked() ? "Y" : "N";
    s.FtpForWebSite = AppliesWebSite->isChecked() ? "Y" : "N";
    s.FtpForWebDeploy = AppliesWebDeploy->isChecked() ? "Y" : "N";
    // LoadFTP tests for 'C' alone, so anything else, "A" included, comes back as all at once.
    s.FtpTransferMode = rbInChunks->isChecked() ? "C" : "A";
    // Takes the number ValidateFTP left behind; the box is not parsed again.
    s.FtpChunkSize = chunkSize_;
}

void frmFTP::Ok() {
    BusyPointer busy(msg_);
    if (!ValidateFTP()) return;
    // The old host has to be copied before SaveFTP overwrites it, since both the warning and the
    // forgetting need it.
    const std::string before = pool_.Setup.FtpHost.Trimmed();
    const std::string typed(Trim(ToStored(txtHostName->text())));
    // True only when a stored host was emptied by typing and the memory holds it to encryption.
    // Replacing one host by another is no removal, as typed is then not empty. The lookup stands
    // last, so it runs only with a memory and a former host at hand.
    const bool removed = hostMemory_ && hostEdited_ && typed.empty() && !before.empty() &&
                         FtpHostHeldToEncryption(*hostMemory_, before);
    // Any answer but Yes goes back to the dialog with the host box selected. Nothing has been
    // saved at this point, so the pool and the memory are as before.
    if (removed && msg_.AskYesNoDefaultNo(FtpHostRemovalWarning(before), MessageIcon::Exclamation,
                                          "Zembrook Message") != kAnswerYes) {
        SelectAllText(txtHostName);
        return;
    }
    SaveFTP();
    // Tested after SaveFTP, which may itself set changed_ for the prompt list. The pool's flag is
    // only raised, so a change made elsewhere is not lost.
    if (changed_) pool_.PoolChanged = true;
    // The memory is changed after the save, so a refused or abandoned Ok leaves it alone. At most
    // one of these two calls runs: the first needs an empty typed host, the second a filled one.
    if (removed) ForgetEncryptedFtpHost(*hostMemory_, before);
    if (hostMemory_ && hostEdited_ && !typed.empty()) ForgetTrustedFtpCertificate(*hostMemory_, typed);
    accept();
}

}  // namespace zb
