// The FTP hosts that took an encrypted login, remembered for this user beside
// the other settings: a later login to such a host that the server will not
// encrypt is stopped before the password is sent in clear. Beside them, the
// certificates the organiser chose to trust for a host whose certificate
// could not be verified, each pinned to its host and port.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "remote/InternetPort.h"

namespace zb {

class Messages;
class Registry;

inline constexpr std::string_view kEncryptedFtpHostsName = "FTP Encrypted Hosts";
inline constexpr std::string_view kTrustedFtpCertificatesName = "FTP Trusted Certificates";

// The server an FTP host setting ("host", "host:port", "ftp://user@host/dir")
// connects to: its scheme, host and port, without a user part.
ServerAddress FtpServerOf(std::string_view hostSetting);
// Why a non-blank setting names no server, or names a folder after it (the
// folder belongs in the Report Directory box), its user part left out; ""
// when it names a server alone.
std::string FtpHostProblem(std::string_view hostSetting);

// The host's key: the host name in lower case, ":" and its port (21 when
// none is given), "" for no host. A user part does not count. A name with
// letters outside ASCII is keyed by its ASCII form (IDNA, "xn--" labels),
// the form the name is looked up by: one key per host however its letters
// are cased, and a key the settings store can hold as it is. The host is
// given as the settings hold it (Windows-1252).
std::string FtpHostKey(const ServerAddress& host);
std::string FtpHostKey(std::string_view hostSetting);

std::set<std::string> LoadEncryptedFtpHosts(Registry& registry);
void RememberEncryptedFtpHost(Registry& registry, std::string_view key);
// Whether a login to the host is never sent in clear: it took encryption, or
// a certificate is trusted for it.
bool FtpHostHeldToEncryption(Registry& registry, std::string_view hostSetting);
// The organiser typed the host in the FTP settings: a certificate trusted
// for it is let go, so the next upload asks about the one it shows; the host
// stays held to encryption.
void ForgetTrustedFtpCertificate(Registry& registry, std::string_view hostSetting);
// The organiser removed the host from the FTP settings, warned: it is no
// longer held to encryption, and a certificate trusted for it is let go.
void ForgetEncryptedFtpHost(Registry& registry, std::string_view hostSetting);
// The warning before such a host is removed; `hostSetting` as stored.
std::string FtpHostRemovalWarning(std::string_view hostSetting);

// Host key -> the trusted certificate's public key ("sha256//" + base64).
std::map<std::string, std::string> LoadTrustedFtpCertificates(Registry& registry);
void TrustFtpCertificate(Registry& registry, std::string_view key, std::string_view pin);

// Shows the certificate that could not be verified and asks whether to
// trust it for its host; Yes keeps it in `registry`, No says that nothing
// was sent.
std::function<bool(const UntrustedFtpCertificate&)> FtpCertificateQuestion(Messages& messages, Registry& registry);
std::string FtpCertificateQuestionText(const UntrustedFtpCertificate& u);

}  // namespace zb
