/*
 * Reads server addresses from settings text and builds URLs from the result. The loose reader,
 * ParseServerAddress, and the strict one, ReadWebServerSetting, both split off the scheme and then
 * pass the rest to ReadHostPort, which hands the host to the name or the IPv6 check. A HostFault
 * travels back up and picks the wording of the message. The functions on leading separators and
 * browser schemes stand apart: they only inspect the text of an address and do not validate a
 * server.
 */
#include "model/ServerAddress.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>

#include "model/Text.h"

namespace zb {

namespace {

// Why a server address is refused, beyond "not of the grammar".
enum class HostFault { None, NotOfGrammar, NumericNotIpv4, ForeignByte };

bool HostNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

// Four numbers 0-255 between dots, without leading zeros.
bool Ipv4Address(std::string_view text) {
    // The caller must pass digits and dots only, because the conversion below does not check its
    // characters.
    for (int part = 0; part < 4; ++part) {
        const std::size_t dot = std::min(text.find('.'), text.size());
        const std::string_view number = text.substr(0, dot);
        if (number.empty() || number.size() > 3 || (number.size() > 1 && number[0] == '0')) return false;
        int value = 0;
        for (char c : number) value = value * 10 + (c - '0');
        // A dot must follow the first three numbers and not the fourth: "1.2.3" stops at the third
        // number, "1.2.3.4.5" at the fourth.
        if (value > 255 || (part < 3) != (dot < text.size())) return false;
        text.remove_prefix(std::min(text.size(), dot + 1));
    }
    return true;
}

// A host name: labels of letters, digits, "-" and "_" between single dots,
// none starting with "-"; with storedLetters also the code page's letters
// beyond ASCII (an FTP host's name is turned into its "xn--" form; a stored
// reference is not taken). One of
// digits and dots only is read as an IPv4 address, so it must be one.
HostFault PlainHostName(std::string_view host, bool storedLetters) {
    if (host.empty() || host.size() > 253) return HostFault::NotOfGrammar;
    std::size_t label = 0;
    // The loop runs one step past the end so that the last label is checked like the others;
    // "a..b" and "a." both fail on an empty label.
    for (std::size_t i = 0; i <= host.size(); ++i) {
        if (i == host.size() || host[i] == '.') {
            if (i == label || host[label] == '-') return HostFault::NotOfGrammar;
            label = i + 1;
        } else if (!HostNameChar(host[i]) && !(storedLetters && static_cast<unsigned char>(host[i]) >= 0x80)) {
            return HostFault::NotOfGrammar;
        }
    }
    const bool numeric = host.find_first_not_of("0123456789.") == std::string_view::npos;
    return numeric && !Ipv4Address(host) ? HostFault::NumericNotIpv4 : HostFault::None;
}

HostFault Ipv6Address(std::string_view text) {
    // inet_pton reads up to a NUL: every byte is checked here first.
    if (text.empty() || text.size() > 45 || text.find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos)
        return HostFault::NotOfGrammar;
    // inet_pton needs a terminated string, which a view into a longer text does not give.
    const std::string copy(text);
    unsigned char out[16];
    return ::inet_pton(AF_INET6, copy.c_str(), out) == 1 ? HostFault::None : HostFault::NotOfGrammar;
}

// A port of 1 to 65535 in decimal digits; 0 otherwise.
int PortNumber(std::string_view digits) {
    // Five digits at most keep the sum within 99999, so it cannot overflow before the range test.
    // Leading zeros pass: "0080" is 80.
    if (digits.empty() || digits.size() > 5) return 0;
    int port = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        port = port * 10 + (c - '0');
    }
    return port <= 65535 ? port : 0;
}

// host, host:port, [IPv6 address] or [IPv6 address]:port into `a`.
HostFault ReadHostPort(std::string_view text, ServerAddress& a, bool storedLetters) {
    // For a bracketed address this first cut is wrong, as its own colons come first, and the
    // branch below replaces it. "[::1]:8080" ends with host "[::1]" and ":8080" left over. An IPv6
    // address without brackets gives an empty or cut-off host here.
    std::string_view host = text.substr(0, text.find(':'));
    HostFault fault = HostFault::None;
    if (text.starts_with('[')) {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos) return HostFault::NotOfGrammar;
        fault = Ipv6Address(text.substr(1, close - 1));
        host = text.substr(0, close + 1);
    } else {
        fault = PlainHostName(host, storedLetters);
    }
    if (fault != HostFault::None) return fault;
    text.remove_prefix(host.size());
    if (!text.empty()) {
        if (text[0] != ':') return HostFault::NotOfGrammar;
        // Port 0 means that none was given, so a written "host:0" or a bare "host:" has to be
        // refused rather than stored.
        a.port = PortNumber(text.substr(1));
        if (a.port == 0) return HostFault::NotOfGrammar;
    }
    // The brackets of an IPv6 address stay in the host, which lets ServerUrl append a port
    // directly.
    a.host = std::string(host);
    return HostFault::None;
}

// scheme://, or the default scheme when none is named.
std::string_view TakeScheme(std::string_view text, std::string_view defaultScheme, std::string& scheme) {
    scheme = std::string(defaultScheme);
    if (const std::size_t at = text.find("://"); at != std::string_view::npos) {
        scheme = AsciiLower(text.substr(0, at));
        text.remove_prefix(at + 3);
    }
    return text;
}

// The value as a message may quote it: a control character shows as "?".
std::string Quotable(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return out;
}

constexpr std::string_view kNumericHostReason =
    "  A host of digits and dots only is read as an IPv4 address, which is four numbers from 0 to 255 between dots.";
constexpr std::string_view kHostPortForm = "a host name, host:port or [IPv6 address]:port, with a port from 1 to 65535";

// The server of a non-blank `text` read loosely, into `a`.
HostFault ReadServer(std::string_view text, std::string_view defaultScheme, ServerAddress& a) {
    text = TakeScheme(Trim(text), defaultScheme, a.scheme);
    return ReadHostPort(text.substr(0, text.find('/')), a, true);
}

}  // namespace

ServerAddress ParseServerAddress(std::string_view text, std::string_view defaultScheme) {
    ServerAddress a;
    // A failed read may already have filled in the scheme, so a fresh, empty address is returned
    // instead of `a`.
    if (Trim(text).empty() || ReadServer(text, defaultScheme, a) != HostFault::None) return {};
    return a;
}

std::string ServerAddressProblem(std::string_view name, std::string_view text, std::string_view defaultScheme) {
    ServerAddress a;
    if (Trim(text).empty()) return {};
    const HostFault fault = ReadServer(text, defaultScheme, a);
    if (fault == HostFault::None) return {};
    return std::string(name) + " \"" + Quotable(Trim(text)) + "\" is not the address of a server." +
           (fault == HostFault::NumericNotIpv4 ? std::string(kNumericHostReason)
                                               : "  It should be " + std::string(kHostPortForm) + ".");
}

std::string ServerUrl(const ServerAddress& server, std::string_view path) {
    std::string url = server.scheme == "https" ? "https://" : "http://";
    url += server.host;
    if (server.port > 0) url += ":" + std::to_string(server.port);
    return url + std::string(path);
}

bool StartsWithTwoSeparators(std::string_view address) {
    address = TrimLeft(address);
    const auto separator = [](char c) { return c == '/' || c == '\\'; };
    return address.size() >= 2 && separator(address[0]) && separator(address[1]);
}

std::string ServerNamedByTwoSeparators(std::string_view address) {
    if (!StartsWithTwoSeparators(address)) return {};
    // The name runs to the next separator, "?" or "#" and keeps a port: "//host:80/x" gives
    // "host:80", while "///x" gives "".
    address = TrimLeft(address).substr(2);
    return std::string(address.substr(0, address.find_first_of("/\\?#")));
}

std::string SchemeReadByBrowser(std::string_view address) {
    address = TrimLeft(address);
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(address[0])) return {};
    // A "/" before the colon ends the search with "", so "dir/a:b" counts as a path. A host with a
    // port but no scheme does not: "localhost:8080/x" gives "localhost".
    for (char c : address.substr(0, colon)) {
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return {};
    }
    return AsciiLower(address.substr(0, colon));
}

WebServerSettingRead ReadWebServerSetting(std::string_view settingName, std::string_view value) {
    WebServerSettingRead read;
    std::string_view text = Trim(value);
    if (text.empty()) return read;
    ServerAddress server;
    text = TakeScheme(text, "http", server.scheme);
    // Only one closing "/" is dropped. Any other slash stays in the text and makes ReadHostPort
    // refuse it, so a path is an error here and not ignored as in ReadServer.
    if (text.ends_with('/')) text.remove_suffix(1);
    // This starting value stands when the scheme is neither http nor https, since the host is then
    // not read at all.
    HostFault fault = HostFault::NotOfGrammar;
    // The casts matter where char is signed: without them bytes from 0x80 up would compare as
    // negative and count as below the space.
    const auto foreign = [](char c) { return static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7F; };
    if (std::any_of(text.begin(), text.end(), foreign)) fault = HostFault::ForeignByte;
    else if (server.scheme == "http" || server.scheme == "https") fault = ReadHostPort(text, server, false);
    if (fault == HostFault::None) {
        read.server = std::move(server);
        return read;
    }
    read.problem = "The setting \"" + std::string(settingName) + "\" holds \"" + Quotable(Trim(value)) +
                   "\", which is not the address of a web server.";
    if (fault == HostFault::NumericNotIpv4)
        read.problem += kNumericHostReason;
    else if (fault == HostFault::ForeignByte)
        read.problem += "  It holds a character that has no place in a server address.";
    read.problem += "\r\n\r\nIt should be " + std::string(kHostPortForm) +
                    ", optionally after http:// or https://.  Correct it on the Connection tab of Preferences (View menu).";
    return read;
}

std::string MakerWebAddress(std::string_view makerWebHost, std::string_view path) {
    // The problem text is dropped, so a caller that must explain an empty result has to call
    // ReadMakerWebHostValue itself. The path is appended unchanged and needs its own leading "/".
    const ServerAddress server = ReadMakerWebHostValue(makerWebHost).server;
    return server.Empty() ? std::string() : ServerUrl(server, path);
}

}  // namespace zb
