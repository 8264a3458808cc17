// Publishing over a site that holds last week's pages: real servers that
// speak TLS 1.3 alone and want the login's TLS session on every data
// connection (vsftpd, ProFTPD), pages over 512 KB, and parties that refuse,
// cut or close: whatever fails, the site keeps last week's whole page, no
// temporary is left where the server lets it go, the login never goes in
// clear to a host that took AUTH, and the message says what happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "TransferFixture.h"
#include "model/Records.h"
#include "remote/FtpUpload.h"
#include "support/PublishingPeers.h"

namespace zbtest {
namespace {

struct PublishRig : TransferRig {
    PublishRig(const std::string& address, const std::string& user, const std::string& password,
               const std::filesystem::path& certificate, const std::filesystem::path& root)
        : root(root) {
        setup.FtpHost = address;
        setup.FtpUser = user;
        setup.FtpPassword = password;
        setup.FtpTransferMode = "A";
        setup.FtpChunkSize = 65536;
        services.settings.caFile = certificate.string();
    }
    // This week's site in the rig's folder and last week's on the server,
    // every page different; three pages over 512 KB.
    void Sites(int pages) {
        std::filesystem::create_directories(root / "www");
        for (int i = 0; i < pages; ++i) {
            const std::string name = "page" + std::to_string(100 + i) + ".htm";
            const std::size_t size = i < 3 ? (600u << 10) + 40000u * i : 200u + 97u * i;
            thisWeek[name] = BinaryBytes(size, 11 + i);
            lastWeek[name] = BinaryBytes(size + 1000 + i, 500 + i);
            File("site/" + name, thisWeek[name]);
            WriteFile(root / "www" / name, lastWeek[name]);
        }
    }
    bool Upload() {
        return zb::FtpUploadLocal(setup, FilesMatching((folder / "site" / "*").string()), "Uploading Reports", zb::StoredPathFromUtf8("www"),
                                  services, messages, folder);
    }
    // Each page on the server is this week's or last week's, whole; the
    // names of the pages that are last week's.
    std::vector<std::string> PagesKeptFromLastWeek() const {
        std::vector<std::string> kept;
        for (const auto& [name, bytes] : thisWeek) {
            const std::string there = ReadFile(root / "www" / name);
            if (there == bytes) continue;
            EXPECT_TRUE(there == lastWeek.at(name)) << name << " is neither week's page (" << there.size() << " bytes)";
            kept.push_back(name);
        }
        return kept;
    }
    std::vector<std::string> LeftOnServer() const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(root / "www")) {
            const std::string name = entry.path().filename().string();
            if (!thisWeek.count(name)) out.push_back(name);
        }
        return out;
    }

    std::filesystem::path root;
    std::map<std::string, std::string> thisWeek, lastWeek;
    zb::SetupRecord setup;
    FakeMessagePort port;
    zb::Messages messages{port};
};

// The page a refused-connection message names, when the message is that one.
std::string RefusedPage(const std::string& message) {
    const std::string head = "The FTP site refused the connection for the file ";
    const std::size_t comma = message.find(',');
    if (message.rfind(head, 0) != 0 || comma == std::string::npos) return "";
    const std::string name = message.substr(head.size(), comma - head.size());
    return message == head + name + ", so " + name + " was not sent; the site keeps the copy of " + name +
                          " it had before, if any."
               ? name
               : "";
}

std::string Shown(const std::vector<std::pair<int, std::string>>& commands) {
    std::string out;
    for (const auto& [connection, c] : commands) out += std::to_string(connection) + " " + c + "\n";
    return out;
}

int Count(const std::vector<std::pair<int, std::string>>& commands, const std::string& verb) {
    int n = 0;
    for (const auto& [connection, c] : commands) n += c.rfind(verb, 0) == 0;
    return n;
}

// ProFTPD keeps every file on the one login, whole or in chunks, and each
// page replaces last week's only once it is whole.
TEST(FtpPublish, ProftpdWithTls13AloneTakesTheWholeSiteOnOneLogin) {
    for (const char* mode : {"A", "C"}) {
        SCOPED_TRACE(mode);
        ProftpdPeer server;
        PublishRig rig(server.Address(), server.User(), server.Password(), server.Certificate(), server.Root());
        rig.setup.FtpTransferMode = mode;
        rig.Sites(30);
        ASSERT_TRUE(rig.Upload()) << (rig.window.errors.empty() ? "" : rig.window.errors[0].message);
        EXPECT_TRUE(rig.PagesKeptFromLastWeek().empty());
        EXPECT_TRUE(rig.LeftOnServer().empty());
        const auto commands = server.Commands();
        EXPECT_EQ(Count(commands, "USER"), 1);
        EXPECT_EQ(Count(commands, "STOR"), 30);
        EXPECT_EQ(Count(commands, "RNTO"), 30);
        EXPECT_EQ(Count(commands, "AUTH"), 1);
    }
}

// vsftpd with TLS 1.3 alone sends its session tickets on every data
// connection; a connection closed over them unread was reset and the page
// cut (426). Every page, large ones included, arrives whole on one login.
TEST(FtpPublish, VsftpdWithTls13AloneTakesLargePagesWholeOnOneLogin) {
    for (const char* mode : {"A", "C"}) {
        SCOPED_TRACE(mode);
        VsftpdPeer server(true);
        PublishRig rig(server.Address(), server.User(), "zb pass", server.Certificate(), server.Root());
        rig.setup.FtpTransferMode = mode;
        rig.Sites(20);
        ASSERT_TRUE(rig.Upload()) << (rig.window.errors.empty() ? "" : rig.window.errors[0].message + " " +
                                                                          rig.window.errors[0].systemText);
        EXPECT_TRUE(rig.PagesKeptFromLastWeek().empty());
        EXPECT_TRUE(rig.LeftOnServer().empty());
        int logins = 0;
        for (const std::string& c : server.Commands()) logins += c.rfind("USER", 0) == 0;
        EXPECT_EQ(logins, 1);
    }
}

// A party that took AUTH on the first login and then refuses or cuts a
// file's connection, or closes the login: the new login requires
// encryption, so when the party now refuses AUTH no user name or password
// goes in clear, and the page stays last week's.
TEST(FtpPublish, TheNewLoginAfterARefusedFileIsEncryptedOrNotSent) {
    for (const char* code : {"522", "425", "426", "close"}) {
        SCOPED_TRACE(code);
        FtpParty party(std::string("first-then-") + code);
        PublishRig rig(party.Address(), "organiser", "s3cret pass", party.Certificate(), party.Root());
        rig.Sites(4);
        EXPECT_FALSE(rig.Upload());
        ASSERT_EQ(rig.window.errors.size(), 1u);
        EXPECT_EQ(rig.window.errors[0].message,
                  "The FTP site 127.0.0.1 took an encrypted login before but refused one now, so the user name and "
                  "password were not sent.  If the site no longer offers encryption, remove its host name in the FTP "
                  "Manager, say Yes to the warning, and then enter it again to log in without it.")
            << rig.window.errors[0].number << " " << rig.window.errors[0].systemText;
        const auto commands = party.Commands();
        ASSERT_FALSE(commands.empty());
        EXPECT_GT(commands.back().first, 1) << "a new login was tried";
        for (const auto& [connection, c] : commands) {
            if (connection > 1) {
                EXPECT_NE(c.rfind("USER", 0), 0u) << c;
                EXPECT_NE(c.rfind("PASS", 0), 0u) << c;
            }
        }
        EXPECT_EQ(rig.PagesKeptFromLastWeek().size(), 3u) << Shown(commands);
    }
}

// A party that refuses or cuts every file's connection: the file goes once
// more on a new login, then the upload stops with the server's words, and
// last week's page is whole with no temporary beside it.
TEST(FtpPublish, ARefusedFileLeavesLastWeeksPageWhole) {
    for (const char* code : {"522", "425", "426"}) {
        SCOPED_TRACE(code);
        FtpParty party(std::string("refuse-") + code);
        PublishRig rig(party.Address(), "organiser", "s3cret pass", party.Certificate(), party.Root());
        rig.Sites(3);
        EXPECT_FALSE(rig.Upload());
        ASSERT_EQ(rig.window.errors.size(), 1u);
        EXPECT_TRUE(rig.thisWeek.count(RefusedPage(rig.window.errors[0].message))) << rig.window.errors[0].message;
        // A 425 can come after the library already gave up on the connection's
        // handshake: then the library's words stand for it.
        const std::string& said = rig.window.errors[0].systemText;
        EXPECT_TRUE(said.rfind(code, 0) == 0 || (std::string(code) == "425" && !said.empty())) << said;
        const auto commands = party.Commands();
        EXPECT_EQ(Count(commands, "STOR"), 2);
        EXPECT_EQ(Count(commands, "RNFR"), 0);
        EXPECT_EQ(rig.PagesKeptFromLastWeek().size(), 3u);
        EXPECT_TRUE(rig.LeftOnServer().empty());
    }
}

// A server that renames onto no file that exists: the page goes once the
// new one is whole, and the new one takes its name.
TEST(FtpPublish, AServerThatRenamesOntoNoPageGetsThePageReplaced) {
    FtpParty party("no-rename-over");
    PublishRig rig(party.Address(), "organiser", "s3cret pass", party.Certificate(), party.Root());
    rig.Sites(4);
    ASSERT_TRUE(rig.Upload()) << (rig.window.errors.empty() ? "" : rig.window.errors[0].message);
    EXPECT_TRUE(rig.PagesKeptFromLastWeek().empty());
    EXPECT_TRUE(rig.LeftOnServer().empty());
}

}  // namespace
}  // namespace zbtest
