// A server as a setting names it, and the web addresses built on it: the
// transfer engine's requests, the Basic entry page's action, the remote
// kit's download link and the FTP hosts all read a server with the one
// host[:port] grammar here.
#pragma once

#include <string>
#include <string_view>

namespace zb {

// A server as the settings give it: "host", "host:port" or
// "scheme://host[:port]"; the host a host name, an IPv4 address or an
// [IPv6 address], the port 1-65535.
struct ServerAddress {
    std::string scheme;  // lower case; the service's default when none was given
    std::string host;
    int port = 0;        // 0: the scheme's default
    bool Empty() const { return host.empty(); }
};
// Any scheme; whatever follows the first "/" after the host is ignored; a
// host name may hold the code page's letters beyond ASCII (not a stored
// reference: such a host is refused). Empty when the host or
// the port is not of the grammar.
ServerAddress ParseServerAddress(std::string_view text, std::string_view defaultScheme);
// Why ParseServerAddress reads no server from `text`: a sentence that names
// it `name` and quotes it, and the reason; "" when it reads one or `text` is
// blank.
std::string ServerAddressProblem(std::string_view name, std::string_view text, std::string_view defaultScheme);

// "http(s)://host[:port]" + path: https only when the server names it, else http.
std::string ServerUrl(const ServerAddress& server, std::string_view path);

// True when an address starts with two separators ("//", or "\" that a
// browser reads as "/"): a browser takes what follows for a server's name.
bool StartsWithTwoSeparators(std::string_view address);
// The server name a browser reads from such an address ("cgi-bin" of
// "//cgi-bin/entry.pl"); "" for any other address.
std::string ServerNamedByTwoSeparators(std::string_view address);

// The scheme a browser reads at the start of an address ("https" of
// "https://host/", "javascript" of "javascript:x"), lower case; "" when the
// address is a path on the page's own server.
std::string SchemeReadByBrowser(std::string_view address);

// The maker's web server (MakerWebHost) and the root address of the
// product's web site, two of the program's settings.
inline constexpr std::string_view kMakerWebHostName = "Maker Web Host";
inline constexpr std::string_view kProductWebSiteName = "Product Web Site";

// A web server setting ("Maker Web Host", "Product Web Site") read
// strictly: host, host:port or [IPv6 address] with an optional :port
// (1-65535), after "http://", "https://" or nothing, with at most a "/"
// after it. `problem` says why any other value is not used and names the
// setting and the value; both are empty while the setting is blank.
struct WebServerSettingRead {
    ServerAddress server;
    std::string problem;
};
WebServerSettingRead ReadWebServerSetting(std::string_view settingName, std::string_view value);
using MakerWebHostRead = WebServerSettingRead;
inline MakerWebHostRead ReadMakerWebHostValue(std::string_view makerWebHost) {
    return ReadWebServerSetting(kMakerWebHostName, makerWebHost);
}

// An address on the maker's web server; "" while "Maker Web Host" is blank
// or not a server address.
std::string MakerWebAddress(std::string_view makerWebHost, std::string_view path);

// The remote kit's installer on the maker's web server.
inline constexpr std::string_view kKitDownloadPath = "/download/zb2002/zbrsetup.exe";

}  // namespace zb
