// Every process a test starts beside itself to talk to (servers on
// 127.0.0.1, the browser's driver), one kind each. A peer is started only
// through its kind: PeerProcess takes a PeerKind, LighttpdServer and
// DevToolsBrowser take their program from here, so a new peer is a new kind,
// and TestPeers (tests/remote) holds every kind to ending with its test.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestEnv.h"

namespace zbtest {

// The folder of the peers' Python scripts.
inline std::filesystem::path PeerScriptFolder() {
    return TestData("..") / "support";
}

enum class PeerKind {
    Http,         // http_peer.py: the maker's server script
    Ftp,          // ftp_peer.py: pyftpdlib
    ScriptedFtp,  // scripted_ftp_peer.py: a party that answers as far as its script goes
    Vsftpd,       // vsftpd_peer.py: vsftpd, TLS required
    Proftpd,      // proftpd_peer.py: ProFTPD, TLS 1.3 alone
    FtpParty,     // ftp_party.py: encrypted, refuses or cuts stores
    FtpRelay,     // ftp_relay.py: carries a login in clear, data connections from another address where asked
    Lighttpd,     // lighttpd running the generated CGI under perl
    Browser,      // devtools_driver.py and the headless Chromium it runs
    Count
};

// How a kind of peer is started and what it needs.
struct PeerSpec {
    // FolderScript: a script of tests/support run by the system's python3
    // in a private folder it fills (its port last) through PeerProcess;
    // CgiServer: a web server through LighttpdServer; BrowserDriver: the
    // DevTools driver through DevToolsBrowser.
    enum class Launch { FolderScript, CgiServer, BrowserDriver };
    Launch launch;
    std::string program;  // the script's file name, or the program's
    std::string package;  // the Debian packages a failure names
    // The arguments the peer tests start it with, and the files a folder
    // script writes as it starts, in order ("" for none yet).
    std::vector<std::string> trialArguments = {};
    std::vector<std::string> startMoments = {};
};

inline PeerSpec SpecOf(PeerKind kind) {
    using L = PeerSpec::Launch;
    switch (kind) {
        case PeerKind::Http: return {L::FolderScript, "http_peer.py", "python3", {}, {"", "port"}};
        case PeerKind::Ftp:
            return {L::FolderScript, "ftp_peer.py", "python3-pyftpdlib, python3-openssl",
                    {"organiser", "pass", "tls"}, {"", "cert.pem", "port"}};
        case PeerKind::ScriptedFtp:
            return {L::FolderScript, "scripted_ftp_peer.py", "python3", {"refuse-data"}, {"", "port"}};
        case PeerKind::Vsftpd:
            return {L::FolderScript, "vsftpd_peer.py", "vsftpd, python3-openssl", {},
                    {"", "cert.pem", "vsftpd.conf", "port"}};
        case PeerKind::Proftpd:
            return {L::FolderScript, "proftpd_peer.py", "python3-openssl; ProFTPD as scripts/setup unpacks it",
                    {"organiser", "pass"}, {"", "cert.pem", "proftpd.conf", "port"}};
        case PeerKind::FtpParty:
            return {L::FolderScript, "ftp_party.py", "python3, python3-openssl", {"refuse-522"},
                    {"", "cert.pem", "port"}};
        case PeerKind::FtpRelay:
            // Its server is reached only once a client comes: any port will do for a trial.
            return {L::FolderScript, "ftp_relay.py", "python3", {"1"}, {"", "port"}};
        case PeerKind::Lighttpd: return {L::CgiServer, "lighttpd", "lighttpd, perl"};
        case PeerKind::Browser:
            return {L::BrowserDriver, "devtools_driver.py", "chromium, python3-websocket"};
        case PeerKind::Count: break;
    }
    return {L::FolderScript, "", ""};
}

// Every kind, in order.
inline std::vector<PeerKind> EveryPeerKind() {
    std::vector<PeerKind> out;
    for (int k = 0; k < static_cast<int>(PeerKind::Count); ++k) out.push_back(static_cast<PeerKind>(k));
    return out;
}

}  // namespace zbtest
