// Publishing over a site that holds last week's pages: real servers that
// speak TLS 1.3 alone and want the login's TLS session on every data
// connection (vsftpd, ProFTPD), pages over 512 KB, and parties that refuse,
// cut or close: whatever fails, the site keeps last week's whole page, no
// temporary is left where the server lets it go, the login never goes in
// clear to a host that took AUTH, and the message says what happened.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

#include "TransferFixture.h"
#include "model/Records.h"
#include "remote/FtpUpload.h"
#include "support/PublishingPeers.h"
#include "support/TextCount.h"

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
            Page("page" + std::to_string(100 + i) + ".htm", i < 3 ? (600u << 10) + 40000u * i : 200u + 97u * i, i);
        }
    }
    // Last week's page is 1,000 bytes larger, or `lastWeekSize`.
    void Page(const std::string& name, std::size_t size, int seed, std::size_t lastWeekSize = 0) {
        std::filesystem::create_directories(root / "www");
        thisWeek[name] = BinaryBytes(size, 11 + seed);
        lastWeek[name] = BinaryBytes(lastWeekSize > 0 ? lastWeekSize : size + 1000 + seed, 500 + seed);
        File("site/" + name, thisWeek[name]);
        WriteFile(root / "www" / name, lastWeek[name]);
        std::filesystem::permissions(root / "www" / name, kPageMode);
    }
    // Every page on the server has last week's mode.
    void ExpectModesKept() const {
        for (const auto& [name, bytes] : thisWeek) {
            EXPECT_EQ(std::filesystem::status(root / "www" / name).permissions() & std::filesystem::perms::mask,
                      kPageMode)
                << name;
        }
    }
    // The pages kept from last week are `kept`, every other is this week's,
    // each whole and with its mode, and nothing is left beside them.
    void ExpectSite(const std::vector<std::string>& kept) const {
        EXPECT_EQ(PagesKeptFromLastWeek(), kept);
        EXPECT_EQ(LeftOnServer(), std::vector<std::string>{});
        ExpectModesKept();
    }
    // Cancel once three pieces of `page` have gone.
    void CancelDuring(const std::string& page) {
        window.onStatus = [this](const std::string& status, zb::InternetEngine&) { current = status; };
        window.onValue = [this, page](std::int64_t v, zb::InternetEngine& engine) {
            if (current == "Uploading " + page && v >= 3 * 65536) engine.Cancel();
        };
    }
    std::string Error() const {
        return window.errors.empty() ? "" : window.errors[0].message.StoredForm() + " / " + window.errors[0].systemText;
    }
    static constexpr std::filesystem::perms kPageMode = std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_write |
                                                        std::filesystem::perms::group_read |
                                                        std::filesystem::perms::others_read;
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
    std::string current;  // the status shown last
    zb::SetupRecord setup;
    FakeMessagePort port;
    zb::Messages messages{port};
};

// The page a refused-connection message names, when its first paragraph is
// that message for a page the site had.
std::string RefusedPage(const std::string& message) {
    const std::string head = "The FTP site refused the connection for the file ";
    const std::size_t comma = message.find(',');
    if (message.rfind(head, 0) != 0 || comma == std::string::npos) return "";
    const std::string name = message.substr(head.size(), comma - head.size());
    return message.substr(0, message.find("\r\n")) ==
                   head + name + ", so " + name + " was not sent; the site keeps the copy of " + name + " it had before."
               ? name
               : "";
}

std::string Shown(const std::vector<std::pair<int, std::string>>& commands) {
    std::string out;
    for (const auto& [connection, c] : commands) out += std::to_string(connection) + " " + c + "\n";
    return out;
}

int CountVerb(const std::vector<std::pair<int, std::string>>& commands, const std::string& verb) {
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
        ASSERT_TRUE(rig.Upload()) << (rig.window.errors.empty() ? "" : rig.window.errors[0].message.StoredForm());
        EXPECT_TRUE(rig.PagesKeptFromLastWeek().empty());
        EXPECT_TRUE(rig.LeftOnServer().empty());
        const auto commands = server.Commands();
        EXPECT_EQ(CountVerb(commands, "USER"), 1);
        EXPECT_EQ(CountVerb(commands, "STOR"), 30);
        EXPECT_EQ(CountVerb(commands, "RNTO"), 30);
        EXPECT_EQ(CountVerb(commands, "AUTH"), 1);
        // The first page and its temporary (for the group it took) are
        // listed, then the folder once, then one new temporary for the mode
        // ProFTPD gives new files: not a listing a page. That mode is the
        // pages' own, so no page after the first is given it.
        EXPECT_EQ(CountVerb(commands, "STAT"), 4) << Shown(commands);
        EXPECT_EQ(CountVerb(commands, "SITE CHMOD"), 1) << Shown(commands);
    }
}

// A page listed with set-ID and sticky bits ("-rwsr-sr-t") gets the
// permission bits alone: the page the run wrote has none of the others.
TEST(FtpPublish, APageGetsThePermissionBitsAloneOfTheOneItReplaces) {
    FtpParty party("ordinary");
    PublishRig rig(party.Address(), "organiser", "s3cret pass", party.Certificate(), party.Root());
    rig.Page("page100.htm", 5000, 0);
    ASSERT_EQ(::chmod((party.Root() / "www" / "page100.htm").c_str(), 07755), 0);
    ASSERT_TRUE(rig.Upload()) << rig.Error();
    const auto commands = party.Commands();
    EXPECT_EQ(CountVerb(commands, "SITE CHMOD 755 page100.htm.zbpart"), 1) << Shown(commands);
    EXPECT_EQ(CountVerb(commands, "SITE CHMOD"), 1) << Shown(commands);
    EXPECT_EQ(std::filesystem::status(party.Root() / "www" / "page100.htm").permissions() &
                  std::filesystem::perms::mask,
              static_cast<std::filesystem::perms>(0755));
    EXPECT_TRUE(rig.PagesKeptFromLastWeek().empty());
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
        ASSERT_TRUE(rig.Upload()) << (rig.window.errors.empty() ? "" : rig.window.errors[0].message.StoredForm() + " " +
                                                                          rig.window.errors[0].systemText);
        EXPECT_TRUE(rig.PagesKeptFromLastWeek().empty());
        EXPECT_TRUE(rig.LeftOnServer().empty());
        int logins = 0, listings = 0;
        for (const std::string& c : server.Commands()) {
            logins += c.rfind("USER", 0) == 0;
            listings += c.rfind("STAT", 0) == 0;
        }
        EXPECT_EQ(logins, 1);
        // A few at the start (the first page, its temporary whose mode the
        // server chose, the folder, the next temporary), not one a page.
        EXPECT_LE(listings, 4);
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
        EXPECT_EQ(rig.window.errors[0].message.StoredForm().rfind(
                      "The FTP site 127.0.0.1 took an encrypted login before but refused one now, so the user name and "
                      "password were not sent.  If the site no longer offers encryption, remove its host name in the "
                      "FTP Manager, say Yes to the warning, and then enter it again to log in without it.",
                      0),
                  0u)
            << rig.window.errors[0].message.StoredForm() << " " << rig.window.errors[0].number << " "
            << rig.window.errors[0].systemText;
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
    for (const auto& [code, plain] : std::vector<std::pair<const char*, bool>>{
             {"522", false}, {"425", false}, {"426", false}, {"425", true}, {"426", true}}) {
        SCOPED_TRACE(std::string(code) + (plain ? " plain" : " encrypted"));
        FtpParty party(std::string("refuse-") + code, plain);
        PublishRig rig(party.Address(), "organiser", "s3cret pass", party.Certificate(), party.Root());
        rig.Sites(3);
        EXPECT_FALSE(rig.Upload());
        ASSERT_EQ(rig.window.errors.size(), 1u);
        EXPECT_TRUE(rig.thisWeek.count(RefusedPage(rig.window.errors[0].message.StoredForm()))) << rig.window.errors[0].message.StoredForm();
        // A 425 can come after the library already gave up on the connection's
        // handshake: then the library's words stand for it.
        const std::string& said = rig.window.errors[0].systemText;
        EXPECT_TRUE(said.rfind(code, 0) == 0 || (std::string(code) == "425" && !said.empty())) << said;
        const auto commands = party.Commands();
        EXPECT_EQ(CountVerb(commands, "STOR"), 2);
        EXPECT_EQ(CountVerb(commands, "RNFR"), 0);
        rig.ExpectSite({"page100.htm", "page101.htm", "page102.htm"});
        // The pages the run did not reach are named with what the site keeps.
        EXPECT_NE(rig.window.errors[0].others.StoredForm().find(
                      "\r\n\r\nNot sent, so the site keeps the copies it had: page101.htm, page102.htm."),
                  std::string::npos)
            << rig.window.errors[0].others.StoredForm();
    }
}

// A server that renames onto no file that exists: the page goes once the
// new one is whole, and the new one takes its name.
TEST(FtpPublish, AServerThatRenamesOntoNoPageGetsThePageReplaced) {
    FtpParty party("no-rename-over");
    PublishRig rig(party.Address(), "organiser", "s3cret pass", party.Certificate(), party.Root());
    rig.Sites(4);
    ASSERT_TRUE(rig.Upload()) << (rig.window.errors.empty() ? "" : rig.window.errors[0].message.StoredForm());
    EXPECT_TRUE(rig.PagesKeptFromLastWeek().empty());
    EXPECT_TRUE(rig.LeftOnServer().empty());
}

// A server of the tests, whichever program it is, kept running for a case.
struct AnyServer {
    std::shared_ptr<void> process;
    std::string address, user, password;
    std::filesystem::path certificate, root;
    std::function<std::string()> log;  // the commands it received
};

AnyServer Vsftpd(const std::vector<std::string>& settings, const PeerStart& start = {}, bool tls13 = false) {
    auto p = std::make_shared<VsftpdPeer>(tls13, settings, start);
    return {p, p->Address(), p->User(), "zb pass", p->Certificate(), p->Root(), [p] {
                std::string out;
                for (const std::string& c : p->Commands()) out += c + "\n";
                return out;
            }};
}
AnyServer Proftpd(const std::vector<std::string>& lines, const PeerStart& start = {}) {
    auto p = std::make_shared<ProftpdPeer>(lines, start);
    return {p, p->Address(), p->User(), p->Password(), p->Certificate(), p->Root(),
            [p] { return Shown(p->Commands()); }};
}
AnyServer Pyftpdlib(const PeerStart& start) {
    auto p = std::make_shared<FtpPeer>("organiser", "s3cret pass", FtpPeerTls::Off, start);
    return {p, p->Address(), p->User(), p->Password(), p->Certificate(), p->Root(), [p] { return p->Log(); }};
}
AnyServer Party(const std::string& mode, bool plain = false) {
    auto p = std::make_shared<FtpParty>(mode, plain);
    return {p, p->Address(), "organiser", "s3cret pass", p->Certificate(), p->Root(),
            [p] { return Shown(p->Commands()); }};
}

// Servers that will not rename over a page, rename at all, make a new name
// or hold a second copy, give new files a mode of their own, or keep an
// earlier run's temporary: every page is this week's, whole, with last
// week's mode, and nothing else is left beside it. One row a server, so
// the rows run apart.
struct ServerCase {
    std::string name;
    std::function<AnyServer()> start;
    std::string leftover;  // a temporary an earlier run left
};

const std::vector<ServerCase>& ServerCases() {
    static const std::vector<ServerCase> cases = {
        {"VsftpdRefusingRnto", [] { return Vsftpd({"cmds_denied=RNTO"}); }, ""},
        {"VsftpdWithoutRename", [] { return Vsftpd({"cmds_denied=RNFR,RNTO"}); }, ""},
        {"VsftpdMakingFiles600", [] { return Vsftpd({"anon_umask=077"}); }, ""},
        {"ProftpdRefusingRnto", [] { return Proftpd({"<Limit RNTO> DenyAll </Limit>"}); }, ""},
        {"ProftpdMakingFiles600", [] { return Proftpd({"Umask 077"}); }, ""},
        {"ProftpdOverwritingNothingWithATemporaryLeft", [] { return Proftpd({"AllowOverwrite off"}); },
         "page101.htm.zbpart"},
        {"AFolderThatMakesNoNewName", [] { return Party("no-new-names"); }, ""},
        {"NoRoomForASecondCopy", [] { return Party("no-room"); }, ""},
        {"RenamingOverNoPage", [] { return Party("no-rename-over"); }, ""},
        {"ProftpdOverwritingNothingWithACopyAsideLeft", [] { return Proftpd({"AllowOverwrite off"}); },
         "page101.htm.zbprev"},
        // Nothing listed, so no mode read: the pages go in place, which keeps it.
        {"VsftpdRefusingStatMakingFiles600", [] { return Vsftpd({"cmds_denied=STAT", "anon_umask=077"}); }, ""},
        {"ProftpdRefusingStatMakingFiles600", [] { return Proftpd({"<Limit STAT> DenyAll </Limit>", "Umask 077"}); },
         ""},
    };
    return cases;
}

class FtpPublishServers : public ::testing::TestWithParam<std::size_t> {};

TEST_P(FtpPublishServers, TakeThePagesWholeWithTheirMode) {
    const ServerCase& c = ServerCases()[GetParam()];
    const AnyServer server = c.start();
    PublishRig rig(server.address, server.user, server.password, server.certificate, server.root);
    rig.Sites(5);
    if (!c.leftover.empty()) WriteFile(server.root / "www" / c.leftover, "cut");
    ASSERT_TRUE(rig.Upload()) << rig.Error() << "\n" << server.log();
    EXPECT_TRUE(rig.window.errors.empty());
    rig.ExpectSite({});
    if (::testing::Test::HasFailure()) ADD_FAILURE() << server.log();
}

INSTANTIATE_TEST_SUITE_P(EachServer, FtpPublishServers, ::testing::Range<std::size_t>(0, ServerCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) { return ServerCases()[info.param].name; });

// Real servers with too little room for the temporary: a disk (a small
// filesystem of the server's own) or a largest file (MaxStoreFileSize).
// Where the page grows by more than the room left, not even the room the
// old page frees holds it: a store in place fails, last week's page is put
// back, and the message says that the site keeps it and, where the server's
// line was read, that the site has no room. Where it does fit in place the
// page is published. vsftpd closes the file's connection on a full disk
// before it answers 451: that answer is read all the same, in clear and
// over TLS. A server that answers 426 (pyftpdlib) cannot be told from a cut
// connection: the run then stops with every page last week's, so the test
// holds either outcome there.
struct NoRoomCase {
    std::string name;
    std::function<AnyServer(const PeerStart&)> start;
    std::uint64_t disk;        // bytes of the server's own filesystem; 0: none
    std::size_t lastWeekSize;  // of page100.htm
    // The server tells its full disk (451): the page is published where it
    // fits in place, and the run stops on that answer where it does not.
    bool saysNoRoom = false;
    // Of the new page100.htm. One larger than the connections can hold on
    // their way has its connection end before every byte was sent.
    std::size_t newSize = 700u << 10;
};

const std::vector<NoRoomCase>& NoRoomCases() {
    constexpr std::uint64_t kDisk = 4u << 20;
    constexpr std::size_t kLarge = 24u << 20;
    constexpr std::uint64_t kLargeDisk = kLarge + (4u << 20);
    static const std::vector<NoRoomCase> cases = {
        // vsftpd ends the file's connection before it says 451.
        {"Vsftpd", [](const PeerStart& s) { return Vsftpd({}, s); }, kDisk, 200u << 10, true, kLarge},
        {"VsftpdWithRoomInPlace", [](const PeerStart& s) { return Vsftpd({}, s); }, kLargeDisk, kLarge + 1024, true,
         kLarge},
        {"VsftpdInClear", [](const PeerStart& s) { return Vsftpd({"ssl_enable=NO"}, s); }, kDisk, 200u << 10, true,
         kLarge},
        {"VsftpdOverTls13", [](const PeerStart& s) { return Vsftpd({}, s, true); }, kDisk, 200u << 10, true, kLarge},
        {"VsftpdInClearWithRoomInPlace", [](const PeerStart& s) { return Vsftpd({"ssl_enable=NO"}, s); }, kLargeDisk,
         kLarge + 1024, true, kLarge},
        {"Proftpd", [](const PeerStart& s) { return Proftpd({}, s); }, kDisk, 200u << 10},
        {"ProftpdWithRoomInPlace", [](const PeerStart& s) { return Proftpd({}, s); }, kDisk, 701u << 10},
        {"ProftpdDeletingAbortedStores", [](const PeerStart& s) { return Proftpd({"DeleteAbortedStores on"}, s); },
         kDisk, 200u << 10},
        {"ProftpdHidingStores", [](const PeerStart& s) { return Proftpd({"HiddenStores on"}, s); }, kDisk,
         200u << 10},
        {"ProftpdWithALargestFile", [](const PeerStart& s) { return Proftpd({"MaxStoreFileSize 400 Kb"}, s); }, 0,
         200u << 10},
        // A largest file below last week's page: a store in place could not
        // put it back, so none is tried.
        {"ProftpdWithALargestFileBelowLastWeeksPage",
         [](const PeerStart& s) { return Proftpd({"MaxStoreFileSize 320 Kb"}, s); }, 0, 400000},
        {"ProftpdDeletingAbortedStoresWithALargestFileBelowLastWeeksPage",
         [](const PeerStart& s) { return Proftpd({"MaxStoreFileSize 320 Kb", "DeleteAbortedStores on"}, s); }, 0,
         400000},
        // A denied STAT lists nothing: the page is not taken for absent, and
        // goes in place only once it was read back.
        {"ProftpdRefusingStat", [](const PeerStart& s) { return Proftpd({"<Limit STAT> DenyAll </Limit>"}, s); },
         kDisk, 200u << 10},
        {"ProftpdRefusingStatWithALargestFile",
         [](const PeerStart& s) {
             return Proftpd({"<Limit STAT> DenyAll </Limit>", "MaxStoreFileSize 400 Kb"}, s);
         },
         0, 200u << 10},
        // In clear: over TLS this pyftpdlib answers nothing at all then.
        {"Pyftpdlib", [](const PeerStart& s) { return Pyftpdlib(s); }, kDisk, 200u << 10},
    };
    return cases;
}

// Fills the disk of `folder` up to `room` bytes left (a whole number of its blocks).
void LeaveRoom(const std::filesystem::path& folder, std::uintmax_t room) {
    const std::filesystem::space_info space = std::filesystem::space(folder);
    ASSERT_GT(space.available, room);
    WriteFile(folder / "filler", std::string((space.available - room) / 4096 * 4096, 'f'));
    ASSERT_LE(std::filesystem::space(folder).available, room + 4096);
}

class FtpPublishWithoutRoom : public ::testing::TestWithParam<std::size_t> {};

TEST_P(FtpPublishWithoutRoom, KeepsEveryPageWhole) {
    const NoRoomCase& c = NoRoomCases()[GetParam()];
    AnyServer server;
    try {
        server = c.start(PeerStart{std::chrono::seconds(60), {}, c.disk});
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()).find(kNoRoomOfItsOwn) != std::string::npos) GTEST_SKIP() << e.what();
        throw;
    }
    PublishRig rig(server.address, server.user, server.password, server.certificate, server.root);
    rig.Sites(5);
    rig.Page("page100.htm", c.newSize, 0, c.lastWeekSize);
    if (c.disk > 0) LeaveRoom(server.root, 256u << 10);
    const bool fits = c.lastWeekSize + (256u << 10) > c.newSize;
    const bool uploaded = rig.Upload();
    const std::string log = server.log();
    if (c.saysNoRoom) {
        EXPECT_EQ(uploaded, fits) << rig.Error() << log;
        // The answer was read at once: the temporary is not tried again on a new login.
        EXPECT_EQ(log.find("STOR page100.htm.zbpart"), log.rfind("STOR page100.htm.zbpart")) << log;
    }
    // The first page went under its temporary name.
    EXPECT_NE(log.find("STOR page100.htm.zbpart"), std::string::npos) << log;
    // Each page whole, this week's or last week's, with its mode, nothing beside it.
    const std::vector<std::string> kept = rig.PagesKeptFromLastWeek();
    EXPECT_EQ(rig.LeftOnServer(), std::vector<std::string>{}) << log;
    rig.ExpectModesKept();
    if (uploaded) {
        EXPECT_TRUE(fits);
        EXPECT_TRUE(rig.window.errors.empty());
        EXPECT_EQ(kept, std::vector<std::string>{});
    } else {
        EXPECT_EQ(kept, (std::vector<std::string>{"page100.htm", "page101.htm", "page102.htm", "page103.htm",
                                                  "page104.htm"}))
            << log;
        ASSERT_EQ(rig.window.errors.size(), 1u) << log;
        const std::string message = rig.window.errors[0].message.StoredForm();
        const std::string head = message.substr(0, message.find("\r\n"));
        EXPECT_NE(head.find("ite keeps the copy of page100.htm it had before"), std::string::npos) << rig.Error();
        // A no-room answer the engine read is told as such.
        const int code = std::atoi(rig.window.errors[0].systemText.substr(0, 3).c_str());
        if (c.saysNoRoom) {
            EXPECT_EQ(head.rfind("The FTP site has no room for page100.htm (451 Failure writing to local file.)", 0),
                      0u)
                << rig.Error();
        }
        if (code == 451 || code == 452 || code == 552) {
            EXPECT_EQ(head.rfind("The FTP site has no room for page100.htm (" + std::to_string(code), 0), 0u)
                << rig.Error();
            EXPECT_NE(head.find("make room on the site and publish again."), std::string::npos) << rig.Error();
        }
    }
    if (::testing::Test::HasFailure()) ADD_FAILURE() << log;
}

INSTANTIATE_TEST_SUITE_P(EachServer, FtpPublishWithoutRoom, ::testing::Range<std::size_t>(0, NoRoomCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) { return NoRoomCases()[info.param].name; });

// A server without SIZE whose data connection ends early: the size is read
// from its listing and the cut temporary never replaces the page; one that
// lists nothing either has the temporary taken for not whole. Either way
// every page is last week's, whole, and the message says so.
TEST(FtpPublish, WithoutSizeACutPageIsNeverRenamedOverThePage) {
    for (const auto& refused : {std::vector<std::string>{"no-size"}, std::vector<std::string>{"no-size", "no-stat"}}) {
        SCOPED_TRACE(refused.back());
        FtpParty party("cut-fin-300000", false, refused);
        PublishRig rig(party.Address(), "organiser", "s3cret pass", party.Certificate(), party.Root());
        rig.Sites(3);
        EXPECT_FALSE(rig.Upload());
        ASSERT_EQ(rig.window.errors.size(), 1u);
        const std::string& message = rig.window.errors[0].message.StoredForm();
        EXPECT_NE(message.substr(0, message.find("\r\n")).find("ite keeps the copy of page100.htm it had before"),
                  std::string::npos)
            << message;
        if (refused.size() == 1) {
            EXPECT_EQ(message.rfind("The connection for the file page100.htm ended before the FTP site had all of it", 0),
                      0u)
                << message;
        }
        const auto commands = party.Commands();
        EXPECT_EQ(CountVerb(commands, "RNFR"), 0) << Shown(commands);
        rig.ExpectSite({"page100.htm", "page101.htm", "page102.htm"});
    }
}

// A party that renames nothing and cuts every page it takes in place (not
// a temporary) at 300,000 bytes, with more of its script; two pages to send.
struct CutInPlace {
    explicit CutInPlace(const std::vector<std::string>& words)
        : party("cut-fin-300000", false, Words(words)),
          rig(party.Address(), "organiser", "s3cret pass", party.Certificate(), party.Root()) {
        rig.Sites(2);
    }
    static std::vector<std::string> Words(std::vector<std::string> more) {
        more.insert(more.begin(), {"no-rnfr", "cut-pages-only"});
        return more;
    }
    FtpParty party;
    PublishRig rig;
};

// A page cut while it went in place (the server renames nothing), and the
// new login for the second try is refused: the message tells the login and
// names the page the site now holds cut.
TEST(FtpPublish, ACutInPlaceThenARefusedLoginNamesTheCutPage) {
    for (const char* then : {"then-421", "then-530"}) {
        SCOPED_TRACE(then);
        CutInPlace cut({then});
        FtpParty& party = cut.party;
        PublishRig& rig = cut.rig;
        EXPECT_FALSE(rig.Upload());
        ASSERT_EQ(rig.window.errors.size(), 1u);
        const std::string& message = rig.window.errors[0].message.StoredForm();
        const std::string head = message.substr(0, message.find("\r\n"));
        EXPECT_EQ(head.rfind(std::string(then) == "then-421" ? "The FTP site refused the connection."
                                                             : "The FTP site refused the user name or password.",
                             0),
                  0u)
            << message;
        EXPECT_NE(head.find("The site now holds page100.htm cut short: send it again."), std::string::npos) << message;
        EXPECT_EQ(ReadFile(party.Root() / "www" / "page100.htm").size(), 300000u);
        EXPECT_TRUE(ReadFile(party.Root() / "www" / "page101.htm") == rig.lastWeek["page101.htm"]);
    }
}

// A page cut twice while it went in place is put back: the message says
// the site keeps last week's page, and the count of bytes held is told as
// the failed store's, with the copy put back after it.
TEST(FtpPublish, ACutInPlaceIsPutBackAndToldSo) {
    CutInPlace cut({});
    PublishRig& rig = cut.rig;
    // Last week's page is below the cut, so it goes back whole.
    rig.Page("page100.htm", 700u << 10, 0, 200u << 10);
    EXPECT_FALSE(rig.Upload());
    ASSERT_EQ(rig.window.errors.size(), 1u);
    const std::string& message = rig.window.errors[0].message.StoredForm();
    EXPECT_EQ(message.rfind("The connection for the file page100.htm ended before the FTP site had all of it, so "
                            "page100.htm was not published; the site keeps the copy of page100.htm it had before.",
                            0),
              0u)
        << message;
    EXPECT_EQ(rig.window.errors[0].systemText.rfind("The server holds 300000 of the " +
                                                        std::to_string(rig.thisWeek["page100.htm"].size()) +
                                                        " bytes sent. The copy it had before was put back whole.",
                                                    0),
              0u)
        << rig.window.errors[0].systemText;
    rig.ExpectSite({"page100.htm", "page101.htm"});
}

// vsftpd takes a store over a page and opens it, emptied, before the file's
// connection comes; one that comes from another address than the login's it
// then refuses (425). Through a relay whose connections for a page's own
// stores come so, on a vsftpd in clear that makes new files 600, which the
// anonymous login may not change, so that the pages go in place: after two
// refused connections (the second on a new login) the page is put back
// whole, with its mode, and the message says the site keeps it; after one,
// the new login's store takes the page whole. One row each, so they run apart.
class FtpPublishRefusedByVsftpd : public ::testing::TestWithParam<int> {};

TEST_P(FtpPublishRefusedByVsftpd, PutsThePageBackOrSendsItAgain) {
    const int refused = GetParam();
    VsftpdPeer server(false, {"ssl_enable=NO", "anon_umask=077"});
    FtpRelay relay(server.Port(), refused);
    PublishRig rig(relay.Address(), server.User(), "zb pass", server.Certificate(), server.Root());
    rig.Sites(3);
    const bool uploaded = rig.Upload();
    const std::string log = server.Log();
    // vsftpd itself refused them, once it had taken the store.
    EXPECT_EQ(Count(log, "\"425 Security: Bad IP connecting.\""), static_cast<std::size_t>(refused));
    const std::vector<std::string> data = relay.DataConnections();
    EXPECT_EQ(std::count(data.begin(), data.end(), "STOR page100.htm from 127.0.0.2"), refused);
    const std::vector<std::string> commands = server.Commands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "DELE page100.htm"), 0);
    if (refused == 2) {
        EXPECT_FALSE(uploaded);
        ASSERT_EQ(rig.window.errors.size(), 1u) << log;
        EXPECT_EQ(RefusedPage(rig.window.errors[0].message.StoredForm()), "page100.htm") << rig.Error();
        EXPECT_EQ(rig.window.errors[0].systemText.rfind("425", 0), 0u) << rig.Error();
        EXPECT_NE(rig.window.errors[0].others.StoredForm().find(
                      "Not sent, so the site keeps the copies it had: page101.htm, page102.htm."),
                  std::string::npos)
            << zb::InternetErrorText(rig.window.errors[0]).StoredForm();
        // Put back by a store the server took.
        EXPECT_EQ(std::count(data.begin(), data.end(), "STOR page100.htm from 127.0.0.1"), 1);
        rig.ExpectSite({"page100.htm", "page101.htm", "page102.htm"});
    } else {
        ASSERT_TRUE(uploaded) << rig.Error() << "\n" << log;
        rig.ExpectSite({});
    }
    if (::testing::Test::HasFailure()) ADD_FAILURE() << log;
}

INSTANTIATE_TEST_SUITE_P(EachCount, FtpPublishRefusedByVsftpd, ::testing::Values(2, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 1 ? "OneConnectionRefused" : "TwoConnectionsRefused";
                         });

// A data connection that ends early on the way (a FIN, or a reset) leaves
// the server a cut file that it answers 226 for: the page is never replaced
// by it. The page goes once more on a new login, then the run stops, saying
// so, and every page is last week's, whole, with no temporary beside it.
TEST(FtpPublish, ACutDataConnectionNeverReplacesAPage) {
    for (const char* how : {"fin", "reset"}) {
        for (const bool plain : {true, false}) {
            SCOPED_TRACE(std::string(how) + (plain ? " plain" : " encrypted"));
            FtpParty party(std::string("cut-") + how + "-300000", plain);
            PublishRig rig(party.Address(), "organiser", "s3cret pass", party.Certificate(), party.Root());
            rig.Sites(4);
            EXPECT_FALSE(rig.Upload());
            ASSERT_EQ(rig.window.errors.size(), 1u);
            const std::string& message = rig.window.errors[0].message.StoredForm();
            EXPECT_NE(message.find("ite keeps the copy of page100.htm it had before."), std::string::npos)
                << message << "\n" << Shown(party.Commands());
            if (std::string(how) == "fin") {
                EXPECT_EQ(message.rfind("The connection for the file page100.htm ended before the FTP site had all "
                                        "of it, so page100.htm was not published; ",
                                        0),
                          0u)
                    << message;
                EXPECT_NE(rig.window.errors[0].systemText.find("213 300000"), std::string::npos)
                    << rig.window.errors[0].systemText;
            }
            const auto commands = party.Commands();
            EXPECT_EQ(CountVerb(commands, "STOR"), 2) << Shown(commands);
            EXPECT_EQ(CountVerb(commands, "RNFR"), 0) << Shown(commands);
            rig.ExpectSite({"page100.htm", "page101.htm", "page102.htm", "page103.htm"});
        }
    }
}

// A server that resets a file's connection before every byte was sent and
// then says nothing: its answer is waited for only briefly, never for the
// organiser's time-out, and the run stops as on any cut connection.
TEST(FtpPublish, ASilentServerAfterACutIsWaitedForOnlyBriefly) {
    for (const bool plain : {true, false}) {
        SCOPED_TRACE(plain ? "plain" : "encrypted");
        FtpParty party("cut-reset-300000", plain, {"mute-after-cut"});
        PublishRig rig(party.Address(), "organiser", "s3cret pass", party.Certificate(), party.Root());
        rig.Sites(2);
        // Larger than the connections hold on their way.
        rig.Page("page100.htm", 24u << 20, 0);
        // Far beyond what a busy machine needs, so that only a wait for it
        // comes near it.
        rig.services.settings.timeoutSeconds = 200;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(rig.Upload());
        const auto took = std::chrono::steady_clock::now() - start;
        ASSERT_EQ(rig.window.errors.size(), 1u);
        EXPECT_NE(rig.Error().find("ite keeps the copy of page100.htm it had before."), std::string::npos)
            << rig.Error();
        const auto commands = party.Commands();
        EXPECT_EQ(CountVerb(commands, "STOR"), 2) << Shown(commands);
        rig.ExpectSite({"page100.htm", "page101.htm"});
        // Two cut stores, neither waited on for a time-out.
        EXPECT_LT(took, std::chrono::seconds(rig.services.settings.timeoutSeconds));
    }
}

// A page that must go in place is read back first. One read back cut
// short (226 after fewer bytes than SIZE said) is never taken for last
// week's page, and one the login may not read (RETR 550) is no absent
// page: neither is written over, and the message says why.
TEST(FtpPublish, APageThatCannotBeReadBackIsNotWrittenOver) {
    for (const auto& [word, why] : std::vector<std::pair<std::string, std::string>>{
             {"retr-cut-1000", "it could not be read whole; publish again"},
             {"no-retr", "this login may not read it; let the login read it and publish again"}}) {
        SCOPED_TRACE(word);
        CutInPlace cut({word});
        PublishRig& rig = cut.rig;
        EXPECT_FALSE(rig.Upload());
        ASSERT_EQ(rig.window.errors.size(), 1u);
        EXPECT_EQ(rig.window.errors[0].message.StoredForm().rfind(
                      "page100.htm was not sent: the program reads the copy on the site back before writing over "
                      "it, and " + why + "; the site keeps the copy of page100.htm it had before.",
                      0),
                  0u)
            << rig.Error();
        const auto commands = cut.party.Commands();
        EXPECT_TRUE(std::find_if(commands.begin(), commands.end(), [](const auto& c) {
                        return c.second == "STOR page100.htm" || c.second == "DELE page100.htm";
                    }) == commands.end())
            << Shown(commands);
        rig.ExpectSite({"page100.htm", "page101.htm"});
    }
}

// One cut connection costs one new login: the files after it go on that
// login, not on one each.
TEST(FtpPublish, AfterACutConnectionTheRunKeepsOneLogin) {
    FtpParty party("cut-once-fin-300000");
    PublishRig rig(party.Address(), "organiser", "s3cret pass", party.Certificate(), party.Root());
    rig.Sites(12);
    ASSERT_TRUE(rig.Upload()) << rig.Error();
    rig.ExpectSite({});
    const auto commands = party.Commands();
    EXPECT_EQ(CountVerb(commands, "USER"), 2) << Shown(commands);
    EXPECT_EQ(CountVerb(commands, "STOR"), 13);
}

// Cancel in the middle of a page takes its temporary away, so ProFTPD,
// which overwrites nothing, takes the next run whole.
TEST(FtpPublish, CancelLeavesNoTemporaryForTheNextRun) {
    ProftpdPeer server({"AllowOverwrite off"});
    PublishRig rig(server.Address(), server.User(), server.Password(), server.Certificate(), server.Root());
    rig.setup.FtpTransferMode = "C";
    rig.Sites(4);
    rig.CancelDuring("page101.htm");
    EXPECT_FALSE(rig.Upload());
    EXPECT_TRUE(rig.window.errors.empty()) << rig.Error();
    rig.ExpectSite({"page101.htm", "page102.htm", "page103.htm"});

    rig.window.onValue = nullptr;
    ASSERT_TRUE(rig.Upload()) << rig.Error();
    rig.ExpectSite({});
}

// A real folder the account may not write in, whose pages it may: no
// temporary can be made there, so the pages go in place, whole, with their
// mode. Root writes in any folder, so only a run as an ordinary user
// (scripts/test-unprivileged) can show it. ProFTPD refuses the name while
// the library is already in the TLS handshake of the file's connection,
// which ProFTPD then resets; on the store that also lists the page the
// library gives up on that connection before it reads the refusal, so the
// page is asked once more, and that store reads it.
TEST(FtpPublish, AReadOnlyFolderWithWritablePagesTakesThemInPlace) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes in any folder; scripts/test-unprivileged runs this";
    for (const bool proftpd : {false, true}) {
        const AnyServer server = proftpd ? Proftpd({}) : Vsftpd({});
        SCOPED_TRACE(server.address);
        PublishRig rig(server.address, server.user, server.password, server.certificate, server.root);
        rig.Sites(5);
        const std::filesystem::path www = server.root / "www";
        std::filesystem::permissions(www, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
        const bool uploaded = rig.Upload();
        std::filesystem::permissions(www, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
        ASSERT_TRUE(uploaded) << rig.Error() << "\n" << server.log();
        rig.ExpectSite({});
        if (::testing::Test::HasFailure()) ADD_FAILURE() << server.log();
    }
}

// Last week's pages as the web server's group reads them (640 of www-data):
// only root can give a file another group.
constexpr gid_t kWebGroup = 33;
constexpr auto kWebPageMode =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read;
void GiveTheWebGroup(const std::filesystem::path& root, const PublishRig& rig) {
    for (const auto& [name, bytes] : rig.lastWeek) {
        const std::filesystem::path page = root / "www" / name;
        ASSERT_EQ(::chown(page.c_str(), static_cast<uid_t>(-1), kWebGroup), 0);
        std::filesystem::permissions(page, kWebPageMode);
    }
}

// Pages of the web server's group that others may not read (640): a new
// file takes the account's group, so the pages go in place, which keeps
// both. Only root can give a file another group; scripts/test runs it so.
TEST(FtpPublish, PagesOfAnotherGroupKeepTheirGroupAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root gives last week's pages another group";
    for (const bool proftpd : {true, false}) {
        // The anonymous login reads only what others may, as an account its own files.
        const AnyServer server = proftpd ? Proftpd({}) : Vsftpd({"anon_world_readable_only=NO"});
        SCOPED_TRACE(server.address);
        PublishRig rig(server.address, server.user, server.password, server.certificate, server.root);
        rig.Sites(4);
        ASSERT_NO_FATAL_FAILURE(GiveTheWebGroup(server.root, rig));
        ASSERT_TRUE(rig.Upload()) << rig.Error() << "\n" << server.log();
        EXPECT_EQ(rig.PagesKeptFromLastWeek(), std::vector<std::string>{});
        EXPECT_EQ(rig.LeftOnServer(), std::vector<std::string>{});
        for (const auto& [name, bytes] : rig.thisWeek) {
            struct stat info{};
            ASSERT_EQ(::stat((server.root / "www" / name).c_str(), &info), 0);
            EXPECT_EQ(info.st_gid, kWebGroup) << name;
            EXPECT_EQ(info.st_mode & 07777, 0640u) << name;
        }
        if (::testing::Test::HasFailure()) ADD_FAILURE() << server.log();
    }
}

// Servers whose listings show "ftp" for every group (vsftpd's hide_ids,
// ProFTPD's DirFakeGroup) cannot show whether a page others may not read
// kept its group: the pages go in place, which keeps it on these servers,
// whole and with their mode, and the run names them.
TEST(FtpPublish, PagesWhoseGroupTheListingHidesAreNamed) {
    for (const bool proftpd : {true, false}) {
        const AnyServer server = proftpd ? Proftpd({"DirFakeGroup on"})
                                         : Vsftpd({"hide_ids=YES", "anon_umask=027", "anon_world_readable_only=NO"});
        SCOPED_TRACE(server.address);
        PublishRig rig(server.address, server.user, server.password, server.certificate, server.root);
        rig.Sites(3);
        std::map<std::string, gid_t> groups;
        for (const auto& [name, bytes] : rig.lastWeek) {
            const std::filesystem::path page = server.root / "www" / name;
            std::filesystem::permissions(page, kWebPageMode);
            struct stat info{};
            ASSERT_EQ(::stat(page.c_str(), &info), 0);
            groups[name] = info.st_gid;
        }
        EXPECT_FALSE(rig.Upload());
        const std::string error = rig.Error();
        EXPECT_NE(error.find("Every file was sent whole."), std::string::npos) << error;
        EXPECT_NE(error.find("could not check that"), std::string::npos) << error;
        EXPECT_EQ(rig.PagesKeptFromLastWeek(), std::vector<std::string>{});
        EXPECT_EQ(rig.LeftOnServer(), std::vector<std::string>{});
        for (const auto& [name, bytes] : rig.thisWeek) {
            EXPECT_NE(error.find(name), std::string::npos) << name << ": " << error;
            struct stat info{};
            ASSERT_EQ(::stat((server.root / "www" / name).c_str(), &info), 0);
            EXPECT_EQ(info.st_gid, groups[name]) << name;
            EXPECT_EQ(info.st_mode & 07777, 0640u) << name;
        }
        if (::testing::Test::HasFailure()) ADD_FAILURE() << server.log();
    }
}

// The same through the scripted party, for any user: a listing that hides
// the group (the first page goes in place after its temporary, the folder
// listing then sends every later page in place at once), and a server that
// makes every store a new file of the account's group while last week's
// pages are listed as of the web server's. Every page is named.
TEST(FtpPublish, PagesOfAGroupTheServerHidesOrDropsAreNamedByAnyServer) {
    const struct {
        std::vector<std::string> words;
        const char* told;
        int stores;  // beyond one a page: the temporaries that show the group new files get
    } cases[] = {
        {{"hide-groups"}, "Every file was sent whole.  The FTP site's listing did not show the group of ", 1},
        {{"groups", "hidden-stores"}, "Every file was sent whole.  The FTP site gave ", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.back());
        FtpParty party("plain", true, c.words);
        PublishRig rig(party.Address(), "organiser", "s3cret pass", party.Certificate(), party.Root());
        rig.Sites(3);
        for (const auto& [name, bytes] : rig.lastWeek) {
            std::filesystem::permissions(party.Root() / "www" / name, kWebPageMode);
        }
        EXPECT_FALSE(rig.Upload());
        const std::string error = rig.Error();
        EXPECT_EQ(error.rfind(c.told, 0), 0u) << error;
        EXPECT_EQ(rig.PagesKeptFromLastWeek(), std::vector<std::string>{});
        EXPECT_EQ(rig.LeftOnServer(), std::vector<std::string>{});
        for (const auto& [name, bytes] : rig.thisWeek) {
            EXPECT_NE(error.find(name), std::string::npos) << name << ": " << error;
            EXPECT_EQ(std::filesystem::status(party.Root() / "www" / name).permissions() &
                          std::filesystem::perms::mask,
                      kWebPageMode);
        }
        const auto commands = party.Commands();
        EXPECT_EQ(CountVerb(commands, "STOR"), static_cast<int>(rig.thisWeek.size()) + c.stores) << Shown(commands);
    }
}

// ProFTPD's HiddenStores writes every file aside and renames it over the
// page: a page of the web server's group comes out of the account's, even
// in place. The run names the pages; their mode is given back.
TEST(FtpPublish, PagesMadeAnewOfAnotherGroupAreNamed) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root gives last week's pages another group";
    const AnyServer server = Proftpd({"HiddenStores on"});
    PublishRig rig(server.address, server.user, server.password, server.certificate, server.root);
    rig.Sites(3);
    ASSERT_NO_FATAL_FAILURE(GiveTheWebGroup(server.root, rig));
    EXPECT_FALSE(rig.Upload());
    const std::string error = rig.Error();
    EXPECT_NE(error.find("the group its new files get"), std::string::npos) << error;
    EXPECT_EQ(rig.PagesKeptFromLastWeek(), std::vector<std::string>{});
    for (const auto& [name, bytes] : rig.thisWeek) {
        EXPECT_NE(error.find(name), std::string::npos) << name << ": " << error;
        struct stat info{};
        ASSERT_EQ(::stat((server.root / "www" / name).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640u) << name;
    }
    if (::testing::Test::HasFailure()) ADD_FAILURE() << server.log();
}

// Pages the site does not have yet go up whole on the real servers: the
// server says they are not there (SIZE, then RETR) and nothing is read
// back or deleted.
TEST(FtpPublish, NewPagesGoUpWhole) {
    for (const bool proftpd : {true, false}) {
        const AnyServer server = proftpd ? Proftpd({}) : Vsftpd({});
        SCOPED_TRACE(server.address);
        PublishRig rig(server.address, server.user, server.password, server.certificate, server.root);
        rig.Sites(3);
        for (const char* page : {"page100.htm", "page102.htm"}) std::filesystem::remove(server.root / "www" / page);
        ASSERT_TRUE(rig.Upload()) << rig.Error() << "\n" << server.log();
        EXPECT_EQ(rig.PagesKeptFromLastWeek(), std::vector<std::string>{});
        EXPECT_EQ(rig.LeftOnServer(), std::vector<std::string>{});
        EXPECT_EQ(server.log().find("DELE page10"), std::string::npos) << server.log();
    }
}

// Last week's first page is a link to another page of the site: it is
// never written through. A server that renames gets the link replaced by
// the page; one that does not keeps the link, and the message says why.
TEST(FtpPublish, ALinkedPageIsNeverWrittenThrough) {
    for (const bool renames : {true, false}) {
        SCOPED_TRACE(renames ? "renaming" : "not renaming");
        const AnyServer server = renames ? Vsftpd({}) : Vsftpd({"cmds_denied=RNFR,RNTO"});
        PublishRig rig(server.address, server.user, server.password, server.certificate, server.root);
        rig.Sites(3);
        const std::filesystem::path www = server.root / "www";
        const std::string standings = BinaryBytes(5000, 77);
        WriteFile(www / "standings.htm", standings);
        std::filesystem::remove(www / "page100.htm");
        std::filesystem::create_symlink("standings.htm", www / "page100.htm");
        const bool uploaded = rig.Upload();
        EXPECT_TRUE(ReadFile(www / "standings.htm") == standings);
        if (renames) {
            ASSERT_TRUE(uploaded) << rig.Error() << "\n" << server.log();
            EXPECT_FALSE(std::filesystem::is_symlink(www / "page100.htm"));
            EXPECT_TRUE(ReadFile(www / "page100.htm") == rig.thisWeek["page100.htm"]);
        } else {
            EXPECT_FALSE(uploaded);
            ASSERT_EQ(rig.window.errors.size(), 1u) << server.log();
            EXPECT_EQ(rig.window.errors[0].message.StoredForm().rfind(
                          "page100.htm was not sent: it is a link on the site, and a page is never written through "
                          "a link; replace the link with a file on the site and publish again; the site keeps the "
                          "copy of page100.htm it had before.",
                          0),
                      0u)
                << rig.Error();
            EXPECT_TRUE(std::filesystem::is_symlink(www / "page100.htm"));
            for (const char* page : {"page101.htm", "page102.htm"}) {
                EXPECT_TRUE(ReadFile(www / page) == rig.lastWeek[page]) << page;
            }
        }
        EXPECT_EQ(server.log().find("DELE page100.htm\n"), std::string::npos) << server.log();
        if (::testing::Test::HasFailure()) ADD_FAILURE() << server.log();
    }
}

// Pages whose names start with "-" are listed as names, not read as the
// listing's options (the listing of "-week 3.htm" would be of "3.htm"), so
// their mode is kept where new files get another.
TEST(FtpPublish, PagesNamedLikeOptionsKeepTheirMode) {
    for (const auto& start : {std::function<AnyServer()>([] { return Vsftpd({"anon_umask=077"}); }),
                              std::function<AnyServer()>([] { return Proftpd({"Umask 077"}); })}) {
        const AnyServer server = start();
        SCOPED_TRACE(server.address);
        PublishRig rig(server.address, server.user, server.password, server.certificate, server.root);
        rig.Page("-la", 3000, 1);
        rig.Page("-week 3.htm", 4000, 2);
        rig.Page("3.htm", 5000, 3);
        ASSERT_TRUE(rig.Upload()) << rig.Error() << "\n" << server.log();
        rig.ExpectSite({});
        if (::testing::Test::HasFailure()) ADD_FAILURE() << server.log();
    }
}

// Cancel while a page goes in place (the server renames nothing) lets
// that page end whole, so the site never holds it cut; the run stops there.
TEST(FtpPublish, CancelDuringAStoreInPlaceLeavesNoCutPage) {
    const AnyServer server = Vsftpd({"cmds_denied=RNFR,RNTO"});
    PublishRig rig(server.address, server.user, server.password, server.certificate, server.root);
    rig.setup.FtpTransferMode = "C";
    rig.Sites(4);
    rig.CancelDuring("page101.htm");
    EXPECT_FALSE(rig.Upload());
    EXPECT_TRUE(rig.window.errors.empty()) << rig.Error();
    rig.ExpectSite({"page102.htm", "page103.htm"});
    if (::testing::Test::HasFailure()) ADD_FAILURE() << server.log();
}

// A server that will not delete last week's copy once it was moved aside:
// the new page is published, the run stops there and says that the copy is
// left under its name. (The next run clears such a copy where it may: a
// row of FtpPublishServers.)
TEST(FtpPublish, ACopyAsideTheServerWillNotDeleteIsTold) {
    const AnyServer server = Proftpd({"AllowOverwrite off", "<Limit DELE> DenyAll </Limit>"});
    PublishRig rig(server.address, server.user, server.password, server.certificate, server.root);
    rig.Sites(3);
    EXPECT_FALSE(rig.Upload());
    ASSERT_EQ(rig.window.errors.size(), 1u) << server.log();
    const std::string message = rig.window.errors[0].message.StoredForm();
    EXPECT_EQ(message.rfind("The FTP site took page100.htm whole, but would not delete the copy of page100.htm it "
                            "had before, now kept as page100.htm.zbprev: remove it on the site.",
                            0),
              0u)
        << message;
    EXPECT_NE(rig.window.errors[0].others.StoredForm().find(
                  "Not sent, so the site keeps the copies it had: page101.htm, page102.htm."),
              std::string::npos)
        << zb::InternetErrorText(rig.window.errors[0]).StoredForm();
    EXPECT_EQ(rig.window.errors[0].systemText.rfind("550", 0), 0u) << rig.window.errors[0].systemText;
    EXPECT_EQ(rig.PagesKeptFromLastWeek(), (std::vector<std::string>{"page101.htm", "page102.htm"}));
    EXPECT_EQ(rig.LeftOnServer(), std::vector<std::string>{"page100.htm.zbprev"});
    EXPECT_EQ(ReadFile(server.root / "www" / "page100.htm.zbprev"), rig.lastWeek["page100.htm"]);
    rig.ExpectModesKept();
}

// A copy an earlier run left beside a page, on a server that will neither
// write over a file nor delete one: the page stays last week's, whole, and
// the message names what stands in its way and what to do.
TEST(FtpPublish, ALeftoverTheServerWillNotRemoveIsNamed) {
    for (const char* leftover : {"page101.htm.zbprev", "page101.htm.zbpart"}) {
        SCOPED_TRACE(leftover);
        const AnyServer server = Proftpd({"AllowOverwrite off", "<Limit DELE> DenyAll </Limit>"});
        PublishRig rig(server.address, server.user, server.password, server.certificate, server.root);
        rig.Page("page101.htm", 3000, 1);
        WriteFile(server.root / "www" / leftover, "cut");
        EXPECT_FALSE(rig.Upload());
        ASSERT_EQ(rig.window.errors.size(), 1u) << server.log();
        const std::string message = rig.window.errors[0].message.StoredForm();
        EXPECT_EQ(message.rfind("The FTP site would not replace page101.htm: " + std::string(leftover), 0), 0u)
            << message << "\n" << server.log();
        EXPECT_NE(message.find("on the site and publish again; the site keeps the copy of page101.htm it had before."),
                  std::string::npos)
            << message;
        EXPECT_EQ(rig.PagesKeptFromLastWeek(), std::vector<std::string>{"page101.htm"});
        rig.ExpectModesKept();
    }
}

// A host that took AUTH and then closes the idle login between two files:
// the library opens the next login within the step, and that login is
// encrypted or not made, so the party, now refusing AUTH, never gets the
// user name or password in clear.
TEST(FtpPublish, ALoginReopenedWithinAStepIsEncryptedOrNotSent) {
    FtpParty party("close-idle");
    PublishRig rig(party.Address(), "organiser", "s3cret pass", party.Certificate(), party.Root());
    rig.Sites(3);
    EXPECT_FALSE(rig.Upload());
    ASSERT_EQ(rig.window.errors.size(), 1u);
    EXPECT_EQ(rig.window.errors[0].message.StoredForm().rfind("The FTP site 127.0.0.1 took an encrypted login before but refused "
                                                 "one now, so the user name and password were not sent.",
                                                 0),
              0u)
        << rig.Error();
    const auto commands = party.Commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_GT(commands.back().first, 1) << Shown(commands);
    for (const auto& [connection, c] : commands) {
        if (connection > 1) {
            EXPECT_NE(c.rfind("USER", 0), 0u) << Shown(commands);
            EXPECT_NE(c.rfind("PASS", 0), 0u) << Shown(commands);
        }
    }
    rig.ExpectSite({"page101.htm", "page102.htm"});
}

}  // namespace
}  // namespace zbtest
