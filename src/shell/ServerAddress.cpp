#include "shell/ServerAddress.h"

#include <cctype>

#include "model/Text.h"
#include "shell/Registry.h"

namespace zb {

ServerAddress ParseServerAddress(std::string_view text, std::string_view defaultScheme) {
    ServerAddress a;
    text = Trim(text);
    if (text.empty()) return a;
    a.scheme = std::string(defaultScheme);
    if (const std::size_t at = text.find("://"); at != std::string_view::npos) {
        a.scheme = AsciiLower(text.substr(0, at));
        text = text.substr(at + 3);
    }
    text = text.substr(0, text.find('/'));
    std::string_view host = text;
    if (!text.empty() && text[0] == '[') {  // [v6]:port
        const std::size_t close = text.find(']');
        host = text.substr(0, close == std::string_view::npos ? text.size() : close + 1);
        text = text.substr(host.size());
    } else if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
        host = text.substr(0, colon);
        text = text.substr(colon);
    } else {
        text = {};
    }
    if (text.size() > 1 && text[0] == ':') {
        int port = 0;
        for (char c : text.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(c)) || port > 65535) return {};
            port = port * 10 + (c - '0');
        }
        if (port > 65535) return {};
        a.port = port;
    }
    a.host = std::string(host);
    return a;
}

std::string ServerUrl(const ServerAddress& server, std::string_view path) {
    std::string url = server.scheme == "https" ? "https://" : "http://";
    url += server.host;
    if (server.port > 0) url += ":" + std::to_string(server.port);
    return url + std::string(path);
}

std::string ReadMakerWebHost(Registry& registry) {
    return std::string(
        Trim(registry.ReadRegistry(RegistryRoot::CurrentUser, registry.SettingsKeyPath, kMakerWebHostName, "")));
}

std::string MakerWebAddress(std::string_view makerWebHost, std::string_view path) {
    const ServerAddress server = ParseServerAddress(makerWebHost, "http");
    return server.Empty() ? std::string() : ServerUrl(server, path);
}

}  // namespace zb
