// The maker's server as this program reaches it: its web address, the
// validity field that begins every post, and the upload account. All are
// settings beside the program's settings; none is built into the program
// and all are empty until whoever installs the program sets them.
#pragma once

#include <string>
#include <string_view>

#include "model/ServerAddress.h"

namespace zb {

class Registry;
class SecretKeyPort;
struct Settings;

inline constexpr std::string_view kMakerValidityFieldName = "Maker Validity Field";
inline constexpr std::string_view kMakerUploadUserName = "Maker Upload User";
inline constexpr std::string_view kMakerUploadPasswordName = "Maker Upload Password";

struct MakerServer {
    std::string WebHost;         // MakerWebHost: "host", "host:port" or "https://host[:port]"
    std::string ValidityField;   // name=value, agreed with the server script
    std::string UploadUser;      // MakerUploadUser
    std::string UploadPassword;  // MakerUploadPassword, clear in memory only; stored protected
};

// The web host as the settings hold it (Preferences edits it), the other
// three read from beside them (the password unprotected; one stored in clear
// by hand is read as it is).
MakerServer LoadMakerServer(const Settings& settings, Registry& registry, SecretKeyPort& secrets);
// Writes the three beside the settings, the password protected; the web
// host goes with the settings.
void SaveMakerServer(const MakerServer& maker, Registry& registry, SecretKeyPort& secrets);

}  // namespace zb
