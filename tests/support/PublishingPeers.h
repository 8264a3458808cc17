// FTP peers for the tests of publishing a site: ProftpdPeer (a real ProFTPD
// that speaks TLS 1.3 alone and wants the login's TLS session resumed on
// every data connection, with lines of configuration of the test's own),
// FtpParty (a party, encrypted or in clear, that refuses, cuts or closes
// stores as its script says) and FtpRelay (a relay in clear in front of a
// real server, whose data connections for a page come from another address).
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
    // `lines`: lines of ProFTPD's configuration in place of the peer's own
    // ("AllowOverwrite off"), a block on one line ("<Limit RNTO> DenyAll </Limit>").
    explicit ProftpdPeer(const std::vector<std::string>& lines = {}, const PeerStart& start = {})
        : process_(PeerKind::Proftpd, Arguments(lines), start) {}
    std::string Address() const { return "127.0.0.1:" + std::to_string(process_.Port()); }
    std::string User() const { return "organiser"; }
    std::string Password() const { return "s3cret pass"; }
    std::filesystem::path Root() const { return process_.Root(); }
    std::filesystem::path Certificate() const { return process_.Folder() / "cert.pem"; }
    std::vector<std::pair<int, std::string>> Commands() const {
        return LoggedCommands(PeerFileText(process_.Folder() / "commands.log"), false);
    }

private:
    static std::vector<std::string> Arguments(const std::vector<std::string>& lines) {
        std::vector<std::string> out{"organiser", "s3cret pass"};
        out.insert(out.end(), lines.begin(), lines.end());
        return out;
    }

    PeerProcess process_;
};

class FtpParty {
public:
    // "first-then-CODE", "refuse-CODE", "no-rename-over", "cut-fin-N",
    // "cut-reset-N", "close-idle", "no-room" or "no-new-names" (ftp_party.py);
    // `plain`: it refuses AUTH and takes the login in clear; `words`: more
    // of its script ("no-size", "no-stat", "no-rnfr", "cut-pages-only",
    // "then-421", "then-530", "empty-stat", "dos-list", "groups",
    // "hide-groups", "hidden-stores", "delete-aborted", "mute-after-cut",
    // "fault=N:KIND").
    explicit FtpParty(const std::string& mode, bool plain = false, const std::vector<std::string>& words = {})
        : process_(PeerKind::FtpParty, Arguments(mode, plain, words)) {}
    std::string Address() const { return "127.0.0.1:" + std::to_string(process_.Port()); }
    int Port() const { return process_.Port(); }
    std::filesystem::path Folder() const { return process_.Folder(); }
    std::filesystem::path Root() const { return process_.Root(); }
    std::filesystem::path Certificate() const { return process_.Folder() / "cert.pem"; }
    std::vector<std::pair<int, std::string>> Commands() const {
        return LoggedCommands(PeerFileText(process_.Folder() / "commands.log"), true);
    }

private:
    static std::vector<std::string> Arguments(const std::string& mode, bool plain,
                                              const std::vector<std::string>& words) {
        std::vector<std::string> out{mode};
        if (plain) out.push_back("plain");
        out.insert(out.end(), words.begin(), words.end());
        return out;
    }

    PeerProcess process_;
};

// A relay in clear in front of a server on 127.0.0.1 (ftp_relay.py), its
// data connections too: those of the first `strayPageStores` stores over a
// page's own name (not a temporary) come from 127.0.0.2, which a server
// that takes data connections only from the login's address refuses, as
// vsftpd does by default (425), after it took the store.
class FtpRelay {
public:
    FtpRelay(int serverPort, int strayPageStores)
        : process_(PeerKind::FtpRelay,
                   {std::to_string(serverPort), "stray-page-stores=" + std::to_string(strayPageStores)}) {}
    std::string Address() const { return "127.0.0.1:" + std::to_string(process_.Port()); }
    // Each data connection made to the server, in order: "VERB NAME from ADDRESS".
    std::vector<std::string> DataConnections() const {
        std::vector<std::string> out;
        std::istringstream lines(PeerFileText(process_.Folder() / "data.log"));
        for (std::string line; std::getline(lines, line);) out.push_back(line);
        return out;
    }

private:
    PeerProcess process_;
};

}  // namespace zbtest
