#include "shell/ServerAddress.h"

#include <arpa/inet.h>

#include <cctype>
#include <optional>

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

namespace {

bool HostNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

// A host name or IPv4 address: labels of letters, digits, "-" and "_"
// between single dots, none starting with "-".
bool PlainHostName(std::string_view host) {
    if (host.empty() || host.size() > 253) return false;
    std::size_t label = 0;
    for (std::size_t i = 0; i <= host.size(); ++i) {
        if (i == host.size() || host[i] == '.') {
            if (i == label || host[label] == '-') return false;
            label = i + 1;
        } else if (!HostNameChar(host[i])) {
            return false;
        }
    }
    return true;
}

bool Ipv6Address(std::string_view text) {
    if (text.empty() || text.size() > 45) return false;
    const std::string copy(text);
    unsigned char out[16];
    return ::inet_pton(AF_INET6, copy.c_str(), out) == 1;
}

// A port of 1 to 65535 in decimal digits; 0 otherwise.
int PortNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 5) return 0;
    int port = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        port = port * 10 + (c - '0');
    }
    return port <= 65535 ? port : 0;
}

std::optional<ServerAddress> StrictWebServer(std::string_view text) {
    ServerAddress a;
    a.scheme = "http";
    if (const std::size_t at = text.find("://"); at != std::string_view::npos) {
        a.scheme = AsciiLower(text.substr(0, at));
        if (a.scheme != "http" && a.scheme != "https") return std::nullopt;
        text = text.substr(at + 3);
    }
    if (text.ends_with('/')) text.remove_suffix(1);
    std::string_view port;
    if (text.starts_with('[')) {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos || !Ipv6Address(text.substr(1, close - 1))) return std::nullopt;
        a.host = std::string(text.substr(0, close + 1));
        text = text.substr(close + 1);
        if (!text.empty()) {
            if (text[0] != ':') return std::nullopt;
            port = text.substr(1);
            if (port.empty()) return std::nullopt;
        }
    } else {
        const std::size_t colon = text.find(':');
        const std::string_view host = text.substr(0, colon);
        if (!PlainHostName(host)) return std::nullopt;
        a.host = std::string(host);
        if (colon != std::string_view::npos) {
            port = text.substr(colon + 1);
            if (port.empty()) return std::nullopt;
        }
    }
    if (!port.empty()) {
        a.port = PortNumber(port);
        if (a.port == 0) return std::nullopt;
    }
    return a;
}

}  // namespace

MakerWebHostRead ReadMakerWebHostValue(std::string_view makerWebHost) {
    MakerWebHostRead read;
    const std::string_view text = Trim(makerWebHost);
    if (text.empty()) return read;
    if (std::optional<ServerAddress> server = StrictWebServer(text)) {
        read.server = std::move(*server);
        return read;
    }
    read.problem = "The setting \"" + std::string(kMakerWebHostName) + "\" holds \"" + std::string(text) +
                   "\", which is not the address of a web server.\r\n\r\nIt should be a host name, host:port or "
                   "[IPv6 address]:port, with a port from 1 to 65535, optionally after http:// or https://.";
    return read;
}

std::string MakerWebAddress(std::string_view makerWebHost, std::string_view path) {
    const ServerAddress server = ReadMakerWebHostValue(makerWebHost).server;
    return server.Empty() ? std::string() : ServerUrl(server, path);
}

}  // namespace zb
