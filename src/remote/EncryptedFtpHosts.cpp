#include "remote/EncryptedFtpHosts.h"

#include <algorithm>

#include "model/Text.h"
#include "shell/Registry.h"

namespace zb {

namespace {

// A stored key holds only the characters of a host name, an address and a port.
bool PlainKey(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':' ||
                        c == '[' || c == ']' || c == '_';
        if (!ok) return false;
    }
    return true;
}

void Store(Registry& registry, const std::set<std::string>& keys) {
    std::string text;
    for (const std::string& k : keys) text += (text.empty() ? "" : " ") + k;
    registry.WriteRegistry(RegistryRoot::CurrentUser, registry.SettingsKeyPath, kEncryptedFtpHostsName, text);
}

}  // namespace

std::string FtpHostKey(const ServerAddress& host) {
    if (host.Empty()) return {};
    return AsciiLower(host.host) + ":" + std::to_string(host.port > 0 ? host.port : 21);
}

std::string FtpHostKey(std::string_view hostSetting) { return FtpHostKey(ParseServerAddress(hostSetting, "ftp")); }

std::set<std::string> LoadEncryptedFtpHosts(Registry& registry) {
    const std::string text = registry.ReadRegistry(RegistryRoot::CurrentUser, registry.SettingsKeyPath,
                                                   kEncryptedFtpHostsName, "");
    std::set<std::string> keys;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string key = AsciiLower(std::string_view(text).substr(at, end - at));
        if (PlainKey(key)) keys.insert(key);
        at = end + 1;
    }
    return keys;
}

void RememberEncryptedFtpHost(Registry& registry, std::string_view key) {
    if (!PlainKey(key)) return;
    std::set<std::string> keys = LoadEncryptedFtpHosts(registry);
    if (keys.insert(std::string(key)).second) Store(registry, keys);
}

void ForgetEncryptedFtpHost(Registry& registry, std::string_view hostSetting) {
    std::set<std::string> keys = LoadEncryptedFtpHosts(registry);
    if (keys.erase(FtpHostKey(hostSetting)) > 0) Store(registry, keys);
}

}  // namespace zb
