// FTP peers for the tests of publishing a site: ProftpdPeer (a real ProFTPD
// that speaks TLS 1.3 alone and wants the login's TLS session resumed on
// every data connection) and FtpParty (a party with an encrypted control
// connection that refuses or cuts stores as its script says).
#pragma once

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/LocalPeers.h"

namespace zbtest {

// The commands of a peer's "CONNECTION COMMAND" log, or of a log of bare
// commands (connection 0).
inline std::vector<std::pair<int, std::string>> LoggedCommands(const std::string& log, bool numbered) {
    std::vector<std::pair<int, std::string>> out;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (!numbered) {
            out.emplace_back(0, line);
            continue;
        }
        const std::size_t blank = line.find(' ');
        if (blank != std::string::npos) out.emplace_back(std::stoi(line.substr(0, blank)), line.substr(blank + 1));
    }
    return out;
}

class ProftpdPeer {
public:
    ProftpdPeer()
        : process_(PeerKind::Proftpd, {"organiser", "s3cret pass"}) {}
    std::string Address() const { return "127.0.0.1:" + std::to_string(process_.Port()); }
    std::string User() const { return "organiser"; }
    std::string Password() const { return "s3cret pass"; }
    std::filesystem::path Root() const { return process_.Folder() / "root"; }
    std::filesystem::path Certificate() const { return process_.Folder() / "cert.pem"; }
    std::vector<std::pair<int, std::string>> Commands() const {
        return LoggedCommands(PeerFileText(process_.Folder() / "commands.log"), false);
    }

private:
    PeerProcess process_;
};

class FtpParty {
public:
    // "first-then-CODE", "refuse-CODE" or "no-rename-over" (ftp_party.py).
    explicit FtpParty(const std::string& mode) : process_(PeerKind::FtpParty, {mode}) {}
    std::string Address() const { return "127.0.0.1:" + std::to_string(process_.Port()); }
    int Port() const { return process_.Port(); }
    std::filesystem::path Root() const { return process_.Folder() / "root"; }
    std::filesystem::path Certificate() const { return process_.Folder() / "cert.pem"; }
    std::vector<std::pair<int, std::string>> Commands() const {
        return LoggedCommands(PeerFileText(process_.Folder() / "commands.log"), true);
    }

private:
    PeerProcess process_;
};

}  // namespace zbtest
