// The FTP hosts that took an encrypted login, remembered for this user beside
// the other settings: a later login to such a host that the server will not
// encrypt is stopped before the password is sent in clear.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "remote/InternetPort.h"

namespace zb {

class Registry;

inline constexpr std::string_view kEncryptedFtpHostsName = "FTP Encrypted Hosts";

// The host's key: its name in lower case, ":" and its port (21 when none is
// given), "" for no host.
std::string FtpHostKey(const ServerAddress& host);
// The same of a host as the FTP settings hold it ("host", "host:port",
// "ftp://host").
std::string FtpHostKey(std::string_view hostSetting);

std::set<std::string> LoadEncryptedFtpHosts(Registry& registry);
void RememberEncryptedFtpHost(Registry& registry, std::string_view key);
// The organiser typed the host in the FTP settings: it is no longer held to
// encryption.
void ForgetEncryptedFtpHost(Registry& registry, std::string_view hostSetting);

}  // namespace zb
