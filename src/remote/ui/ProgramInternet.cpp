/*
 * Supplies transfers with what they need from the running program. Both transfer methods first
 * collect a new set of services and then pass it to the engine function of the same name, while
 * the FTP Manager confirms the pool's FTP settings once its dialog is accepted.
 */
#include "remote/ui/ProgramInternet.h"

#include "platform/CurlInternet.h"
#include "remote/EncryptedFtpHosts.h"
#include "remote/FtpUpload.h"
#include "remote/ui/frmFTP.h"
#include "model/EventEntry.h"
#include "shell/PoolTrust.h"
#include "shell/ui/Program.h"

namespace zb {

ProgramInternet::ProgramInternet(Program& program, std::function<QWidget*()> owner)
    : program_(program), windows_(std::move(owner), program.messages) {}

// Read anew for each request, so a preference changed or a host remembered since the last transfer
// takes effect in the next one. The result points at windows_ and its callbacks refer to the
// registry, so it must not outlive this object or the program.
InternetServices ProgramInternet::Services() {
    InternetServices s;
    s.makePort = [] { return std::make_unique<CurlInternet>(); };
    s.settings = InternetSettingsOf(program_.session.settings);
    s.settings.encryptedFtpHosts = LoadEncryptedFtpHosts(program_.registry);
    s.settings.trustedFtpCertificates = LoadTrustedFtpCertificates(program_.registry);
    s.maker = LoadMakerServer(program_.session.settings, program_.registry, program_.secrets);
    s.statusWindow = &windows_;
    s.rememberEncryptedFtpHost = [&registry = program_.registry](const std::string& host) {
        RememberEncryptedFtpHost(registry, host);
    };
    s.trustFtpCertificate = FtpCertificateQuestion(program_.messages, program_.registry);
    return s;
}

TransferReply ProgramInternet::ExecInternetRequest(const InternetRequest& request) {
    InternetServices s = Services();
    return zb::ExecInternetRequest(request, s);
}

bool ProgramInternet::FtpUploadLocal(const UploadFiles& files, std::string_view caption,
                                     const StoredPath& remoteFolder) {
    InternetServices s = Services();
    return zb::FtpUploadLocal(program_.session.pool.Setup, files, caption, remoteFolder, s, program_.messages,
                              program_.session.ProgramFolder);
}

void ShowFtpManager(Program& program, QWidget* owner) {
    frmFTP dialog(
        program.session.pool, program.messages, [&program](HelpCommand command) { program.shell.ShowHelp(command); },
        &program.registry, owner);
    // Leaving the dialog in any other way than by accepting it skips the confirmation below.
    if (dialog.exec() != QDialog::Accepted) return;
    PoolTrust trust(program.session.ProgramFolder, program.secrets);
    ConfirmPoolPaths(program.session.pool, trust, kFtpSettings);
}

}  // namespace zb
