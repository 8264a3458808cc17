// Requests to the maker's server script against a local web server: the
// exact bodies and headers, the replies in their odd forms, proxy
// credentials, replies read to their end or refused when cut short, the
// time-out, Cancel, and the uploads of a file as form posts.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TransferFixture.h"
#include "support/CaseNames.h"
#include "support/FakeMessages.h"
#include "support/HardNames.h"
#include "platform/StoredText.h"
#include "remote/ServerReply.h"

namespace zbtest {
namespace {

struct HttpRig : TransferRig {
    HttpRig() { services.maker.WebHost = peer.Address(); }
    HttpPeer peer;
};

zb::InternetRequest HttpRequestOf(int mode, std::string path, std::string body = {}) {
    zb::InternetRequest r;
    r.Mode = mode;
    r.RemotePath = std::move(path);
    r.Body = std::move(body);
    return r;
}

TEST(HttpTransfer, PostAndGetSendTheExactBodyAndHeaders) {
    HttpRig rig;
    rig.peer.Script({{200, "<ZBRC=0>posted"}, {200, "version 7"}});
    zb::PostBody body;
    body.Add("Action", "CheckStatus");
    body.Add("UserName", "Ann & Bob");
    EXPECT_EQ(rig.Exec(HttpRequestOf(1, "/cgi-bin/servlet2002.asp", body.Text())), "<ZBRC=0>posted");
    zb::InternetRequest get = HttpRequestOf(3, "/download/version2002.dat", "&ignored=1");
    get.RunNow = true;
    EXPECT_EQ(rig.Exec(get), "version 7");

    const auto requests = rig.peer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/cgi-bin/servlet2002.asp");
    EXPECT_EQ(requests[0].body, "zbv=k3y9q7&Version=2002&Action=CheckStatus&UserName=Ann%20%26%20Bob");
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].path, "/download/version2002.dat");
    EXPECT_EQ(requests[1].body, "");
    for (const PeerRequest& r : requests) {
        EXPECT_EQ(r.Header("Content-Type"), "application/x-www-form-urlencoded") << r.method;
        EXPECT_EQ(r.Header("Accept-Language"), "en");
        EXPECT_FALSE(r.HasHeader("Authorization"));
    }
    EXPECT_TRUE(rig.window.Saw("Contacting server..."));
    EXPECT_TRUE(rig.window.Saw("Requesting page..."));
    EXPECT_TRUE(rig.window.Saw("Ready"));
    EXPECT_EQ(rig.window.runs, 1);  // the quiet GET showed nothing
}

TEST(HttpTransfer, RepliesReadWholeOrRefused) {
    HttpRig rig;
    const std::string big = BinaryBytes(300000);
    rig.peer.Script({
        {200, big, {}, "none", 0, 2, 65536},     // close-delimited, in pieces
        {200, "<ZBRC=0>short", {}, "1000"},       // announces more than it sends
        {200, "", {}, "auto"},                    // nothing at all
    });
    EXPECT_TRUE(rig.Exec(HttpRequestOf(3, "/download/a.dat")) == big);
    EXPECT_TRUE(rig.window.errors.empty());

    EXPECT_EQ(rig.Exec(HttpRequestOf(3, "/download/b.dat")), "<ZBRC=9998>");
    ASSERT_EQ(rig.window.errors.size(), 1u);
    EXPECT_EQ(rig.window.errors[0].message.StoredForm(), "The reply from the server was cut short.  Please try again later.");
    EXPECT_NE(rig.window.errors[0].number, 0);

    EXPECT_EQ(rig.Exec(HttpRequestOf(3, "/download/c.dat")), "<ZBRC=9998>");
    ASSERT_EQ(rig.window.errors.size(), 2u);
    EXPECT_EQ(zb::InternetErrorText(rig.window.errors[1]).StoredForm(),
              "Error: Nothing was returned from the server.  Please try again later.");
}

TEST(HttpTransfer, ProxyCredentialsGoToTheProxyOnceAndNeverToTheServer) {
    HttpRig rig;
    HttpPeer target;  // the maker's server, reached through the peer acting as proxy
    rig.services.maker.WebHost = target.Address();
    rig.services.settings.access = zb::InternetAccess::NamedProxy;
    rig.services.settings.proxy = rig.peer.Address();
    rig.services.settings.proxyUser = "proxyuser";
    rig.services.settings.proxyPassword = "proxy pw";
    const std::pair<std::string, std::string> ask{"Proxy-Authenticate", "Basic realm=\"office\""};
    rig.peer.Script({{407, "first", {ask}}, {407, "<ZBRC=0>second", {ask}}});
    EXPECT_EQ(rig.Exec(HttpRequestOf(1, "/cgi-bin/servlet2002.asp", "&Action=Reset")), "<ZBRC=0>second");

    const auto requests = rig.peer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "http://" + target.Address() + "/cgi-bin/servlet2002.asp");
    EXPECT_FALSE(requests[0].HasHeader("Proxy-Authorization"));
    EXPECT_EQ(requests[1].Header("Proxy-Authorization"), "Basic cHJveHl1c2VyOnByb3h5IHB3");
    for (const PeerRequest& r : requests) EXPECT_FALSE(r.HasHeader("Authorization"));
    EXPECT_TRUE(target.Requests().empty());

    // A server that asks for a login gets none of the proxy's: its answer is the reply.
    rig.services.settings.access = zb::InternetAccess::Direct;
    rig.services.maker.WebHost = target.Address();
    target.Script({{401, "<ZBRC=0>login please", {{"WWW-Authenticate", "Basic realm=\"site\""}}}});
    EXPECT_EQ(rig.Exec(HttpRequestOf(1, "/cgi-bin/servlet2002.asp", "&Action=Reset")), "<ZBRC=0>login please");
    ASSERT_EQ(target.Requests().size(), 1u);
    EXPECT_FALSE(target.Requests()[0].HasHeader("Authorization"));
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The time-out counts from the end of the upload: a reply in time is taken,
// a late one ends the post once the setting has passed, before the reply.
TEST(HttpTransfer, TheTimeOutEndsASilentServerOnTime) {
    struct Case {
        long setting;
        double delay;
        bool answered;
    };
    const std::string body = "&Action=Reset&FileLine=" + std::string(200000, 'x');
    for (const Case& c : {Case{4, 0.5, true}, Case{1, 30, false}, Case{2, 5.0, false}}) {
        SCOPED_TRACE(std::to_string(c.setting) + " s setting, reply after " + std::to_string(c.delay) + " s");
        HttpRig rig;
        rig.services.settings.timeoutSeconds = c.setting;
        rig.peer.Script({{200, "<ZBRC=0>late", {}, "auto", c.delay}});
        const auto start = std::chrono::steady_clock::now();
        const std::string reply = rig.Exec(HttpRequestOf(1, "/cgi-bin/servlet2002.asp", body));
        const double elapsed = SecondsSince(start);
        if (c.answered) {
            EXPECT_EQ(reply, "<ZBRC=0>late");
            EXPECT_TRUE(rig.window.errors.empty());
            continue;
        }
        EXPECT_EQ(reply, "<ZBRC=9998>");
        ASSERT_EQ(rig.window.errors.size(), 1u);
        EXPECT_EQ(rig.window.errors[0].number, 28);  // the library's time-out
        EXPECT_EQ(rig.window.errors[0].message.StoredForm(), "Could not connect to server.  Please try again later.");
        // Not before the setting; that it ended before the reply came shows in
        // the reply itself, whatever the machine's load.
        EXPECT_GE(elapsed, static_cast<double>(c.setting) - 0.05);
    }
}

// A server that keeps sending, a byte at a time, is stopped at ten times the
// time-out, though each byte comes well within it.
TEST(HttpTransfer, ADrippingReplyEndsAtTenTimesTheTimeOut) {
    HttpRig rig;
    rig.services.settings.timeoutSeconds = 1;
    rig.peer.Script({{200, std::string(120, 'd'), {}, "auto", 0, 200, 1}});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(rig.Exec(HttpRequestOf(3, "/download/drip.dat")), "<ZBRC=9998>");
    const double elapsed = SecondsSince(start);
    ASSERT_EQ(rig.window.errors.size(), 1u);
    EXPECT_EQ(rig.window.errors[0].number, 28);
    // Not before ten times the time-out, and before the whole reply (24 s),
    // which would have been taken.
    EXPECT_GE(elapsed, 9.9);
}

// Replies at and past the cap, one a row: each sends 64 MB through a peer
// in 1 KB blocks, which takes a while on a busy machine.
struct LargeReply {
    const char* name;
    PeerReply reply;
    bool taken;
};
constexpr int kKilo = 1024;
const LargeReply kLargeReplies[] = {
    {"64 MB, no length announced", {200, std::string(kKilo, 'r'), {}, "none", 0, 0, 0, 64 * kKilo}, true},
    {"1 KB more, no length announced", {200, std::string(kKilo, 'r'), {}, "none", 0, 0, 0, 64 * kKilo + 1}, false},
    {"1 KB more, length announced", {200, std::string(kKilo, 'r'), {}, "auto", 0, 0, 0, 64 * kKilo + 1}, false},
    {"800 MB announced, a little sent", {200, std::string(kKilo, 'r'), {}, "838860800"}, false},
};

void PrintTo(const LargeReply& c, std::ostream* os) { *os << c.name; }

class HttpTransferLargeReply : public ::testing::TestWithParam<LargeReply> {};

TEST_P(HttpTransferLargeReply, OverSixtyFourMegabytesIsRefused) {
    const LargeReply& c = GetParam();
    HttpRig rig;
    rig.peer.Script({c.reply});
    const std::string reply = rig.Exec(HttpRequestOf(3, "/download/big.dat"));
    if (c.taken) {
        EXPECT_EQ(reply.size(), static_cast<std::size_t>(zb::kReplyMost));
        EXPECT_TRUE(rig.window.errors.empty());
        return;
    }
    EXPECT_EQ(reply, "<ZBRC=9998>");
    ASSERT_EQ(rig.window.errors.size(), 1u);
    EXPECT_EQ(zb::InternetErrorText(rig.window.errors[0]).StoredForm(),
              "Error: The server's reply was larger than 64 MB and was not used.");
}

INSTANTIATE_TEST_SUITE_P(HttpTransfer, HttpTransferLargeReply, ::testing::ValuesIn(kLargeReplies),
                         [](const ::testing::TestParamInfo<LargeReply>& info) { return CaseName(info.param.name); });

TEST(HttpTransfer, CancelWhileTheReplyArrivesGivesTheCancelCode) {
    HttpRig rig;
    rig.peer.Script({{200, BinaryBytes(200000), {}, "auto", 0, 20, 4096}});
    rig.window.onStatus = [](const std::string& status, zb::InternetEngine& engine) {
        if (status == "Retrieving...") engine.Cancel();
    };
    EXPECT_EQ(rig.Exec(HttpRequestOf(3, "/download/slow.dat")), "<ZBRC=9997>");
    EXPECT_TRUE(rig.window.errors.empty());
}

TEST(HttpTransfer, RunNowRunsOnlyPostsAndDownloads) {
    HttpRig rig;
    zb::InternetRequest upload = HttpRequestOf(2, "");
    upload.RunNow = true;
    upload.LocalPath = rig.File("x.txt", "abc");
    EXPECT_EQ(rig.Exec(upload), "");
    EXPECT_TRUE(rig.peer.Requests().empty());
    EXPECT_EQ(rig.window.runs, 0);

    // Without the maker's address nothing is sent and the reason is shown.
    rig.services.maker.WebHost = "";
    EXPECT_EQ(rig.Exec(HttpRequestOf(1, "/cgi-bin/servlet2002.asp")), "<ZBRC=9998>");
    ASSERT_EQ(rig.window.errors.size(), 1u);
    EXPECT_EQ(zb::InternetErrorText(rig.window.errors[0]).StoredForm(),
              "Error: The address of the maker's web server has not been set.  Set \"Maker Web Host\" on the "
              "Connection tab of Preferences (View menu).");

    // A value that is no server address is named, not taken for a blank one.
    rig.services.maker.WebHost = "127.0.0.1:" + std::to_string(rig.peer.Port()) + "x";
    EXPECT_EQ(rig.Exec(HttpRequestOf(1, "/cgi-bin/servlet2002.asp")), "<ZBRC=9998>");
    ASSERT_EQ(rig.window.errors.size(), 2u);
    EXPECT_NE(zb::InternetErrorText(rig.window.errors[1]).StoredForm().find("\"Maker Web Host\" holds \"" +
                                                               rig.services.maker.WebHost + "\""),
              std::string::npos)
        << zb::InternetErrorText(rig.window.errors[1]).StoredForm();
    EXPECT_TRUE(rig.peer.Requests().empty());
}

TEST(HttpTransfer, UploadsAsFormPosts) {
    HttpRig rig;
    zb::InternetRequest r = HttpRequestOf(2, "");
    r.ChunkSize = 4;
    r.PoolId = 77;
    r.UserName = "ann";
    r.Password = "pw";

    // All at once: one post, FileLine1..n and LineCount.
    r.TransferMode = "A";
    r.LocalPath = rig.File("scores.txt", "abcdefghij");
    EXPECT_EQ(rig.Exec(r), "<ZBRC=0>");
    // In chunks: one post per piece on one connection, then "Done".
    r.TransferMode = "C";
    r.LocalPath = rig.File("pair.txt", "12345678");
    r.RemoteName = "renamed.txt";
    EXPECT_EQ(rig.Exec(r), "<ZBRC=0>");
    // Empty files: LineCount 0 at once, only "Done" in chunks.
    r.RemoteName = "";
    r.LocalPath = rig.File("empty.txt", "");
    r.TransferMode = "A";
    EXPECT_EQ(rig.Exec(r), "<ZBRC=0>");
    r.TransferMode = "C";
    EXPECT_EQ(rig.Exec(r), "<ZBRC=0>");

    const auto q = rig.peer.Requests();
    ASSERT_EQ(q.size(), 6u);
    const std::string head = "zbv=k3y9q7&Version=2002&Action=";
    EXPECT_EQ(q[0].body, head + "httpUploadFileAll&UserName=ann&Password=pw&PoolID=77&FileName=scores.txt"
                                "&FileLine1=abcd&FileLine2=efgh&FileLine3=ij&LineCount=3");
    const std::string chunk = head + "httpUploadFileInChunks&UserName=ann&Password=pw&PoolID=77&FileName=";
    EXPECT_EQ(q[1].body, chunk + "renamed.txt&UploadPhase=Start&FileLine=1234");
    EXPECT_EQ(q[2].body, chunk + "renamed.txt&UploadPhase=In-progress&FileLine=5678");
    EXPECT_EQ(q[3].body, chunk + "renamed.txt&UploadPhase=Done");
    EXPECT_EQ(q[4].body, head + "httpUploadFileAll&UserName=ann&Password=pw&PoolID=77&FileName=empty.txt&LineCount=0");
    EXPECT_EQ(q[5].body, chunk + "empty.txt&UploadPhase=Done");
}

TEST(HttpTransfer, AChunkedUploadStopsAtARefusalAndReturnsIt) {
    HttpRig rig;
    rig.peer.Script({{200, "<ZBRC=0>"}, {200, "<ZBRC=31>Disk full on server."}});
    zb::InternetRequest r = HttpRequestOf(2, "");
    r.TransferMode = "C";
    r.ChunkSize = 2;
    r.LocalPath = rig.File("f.txt", "aabbcc");
    EXPECT_EQ(rig.Exec(r), "<ZBRC=31>Disk full on server.");
    EXPECT_EQ(rig.peer.Requests().size(), 2u);  // no third piece, no "Done"
}

// A failure trapped inside the engine reaches the error box with the path it
// names shown as the name it is, while the reply keeps its tagged text.
TEST(HttpTransfer, ATrappedFailureShowsThePathItNamesAsItsName) {
    for (const HardName& n : kHardNames) {
        SCOPED_TRACE(n.label);
        HttpRig rig;
        // A page that cannot be read: a folder where the file should be.
        const std::filesystem::path page = rig.folder / n.name / "page.htm";
        std::filesystem::create_directories(page);
        zb::InternetRequest r = HttpRequestOf(2, "");
        r.TransferMode = "A";
        r.LocalPath = page;
        const zb::TransferReply reply = zb::ExecInternetRequest(r, rig.services);
        EXPECT_EQ(zb::GetReplyCode(reply.text, false), zb::kReplyTrapped);
        EXPECT_TRUE(reply.text.starts_with("<ZBRC=9996>An error occurred in the httpUploadFileAll.\r\n\r\nError: "))
            << reply.text;
        EXPECT_TRUE(rig.peer.Requests().empty());

        FakeMessagePort port;
        zb::Messages messages(port);
        EXPECT_EQ(zb::CheckServerReply(reply, false, rig.folder, messages), zb::kReplyTrapped);
        ASSERT_EQ(port.boxes.size(), 1u);
        const std::string shown = zb::FromMessage(port.boxes[0].message).toStdString();
        EXPECT_TRUE(shown.starts_with("Error Code:  9996\r\n\r\nAn error occurred in the httpUploadFileAll.\r\n\r\nError: "))
            << shown;
        EXPECT_NE(shown.find("The file " + ShownInAMessage(n, page.string()) + " could not be read: "),
                  std::string::npos)
            << shown;
    }
}

TEST(HttpTransfer, PostFileToServerWithoutAFileIdOpensNoFtpConnection) {
    HttpRig rig;
    rig.services.maker.UploadUser = "upload";
    rig.services.maker.UploadPassword = "secret";
    zb::InternetRequest r = HttpRequestOf(7, "");
    r.LocalPath = rig.File("entries.dat", "data");
    r.RemoteName = "entries.dat";
    r.PoolId = 5;
    r.UserName = "ann";
    r.Password = "pw";
    for (const char* reply : {"<ZBRC=0>", "<ZBRC=0>../escape^{^{^^^^"}) {
        rig.peer.Script({{200, reply}});
        EXPECT_EQ(rig.Exec(r), "<ZBRC=9996>Unable to retrieve a file ID.  Please try again later.") << reply;
        EXPECT_EQ(rig.lastPort->ftpSteps, 0);
    }
    EXPECT_TRUE(rig.window.Saw("Getting File ID..."));
    const auto q = rig.peer.Requests();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].body, "zbv=k3y9q7&Version=2002&Action=GetFileID&UserName=ann&Password=pw&PoolID=5");

    // Without the upload account the post is refused before anything is sent.
    rig.services.maker.UploadUser = "";
    EXPECT_EQ(rig.Exec(r), "<ZBRC=9998>");
    EXPECT_EQ(zb::InternetErrorText(rig.window.errors.back()).StoredForm(), "Error: The maker's upload account has not been set.");
    EXPECT_EQ(rig.peer.Requests().size(), 2u);
}

TEST(HttpTransfer, PostFileToServerPutsTheFileUnderItsIdThenPostsIt) {
    HttpRig rig;
    FtpPeer ftp("upload", "secret");
    rig.services.maker.WebHost = "127.0.0.1:" + std::to_string(rig.peer.Port());
    rig.services.maker.UploadUser = "upload";
    rig.services.maker.UploadPassword = "secret";
    // The upload account's FTP service is on the maker's host, on its own port here.
    rig.services.makePort = [&rig, port = ftp.Port()] {
        struct PortedFtp : CountingInternet {
            int ftpPort = 0;
            void FtpAccount(const zb::ServerAddress& host, std::string_view user, std::string_view pw,
                            zb::FtpEncryption encryption, std::string_view trustedKey) override {
                zb::ServerAddress a = host;
                a.port = ftpPort;
                CurlInternet::FtpAccount(a, user, pw, encryption, trustedKey);
            }
        };
        auto p = std::make_unique<PortedFtp>();
        p->ftpPort = port;
        rig.lastPort = p.get();
        return p;
    };
    rig.peer.Script({{200, "tmp_8812.dat^{^{^^^^<ZBRC=0>"}, {200, "<ZBRC=0>stored"}});
    zb::InternetRequest r = HttpRequestOf(7, "");
    r.LocalPath = rig.File("entries.dat", BinaryBytes(5000));
    r.RemoteName = "My Entries.dat";
    r.PoolId = 5;
    r.UserName = "ann";
    r.Password = "pw";
    r.TransferMode = "C";
    r.ChunkSize = 1024;
    EXPECT_EQ(rig.Exec(r), "<ZBRC=0>stored");
    EXPECT_TRUE(ReadFile(ftp.Root() / "tmp_8812.dat") == BinaryBytes(5000));
    const auto q = rig.peer.Requests();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[1].body, "zbv=k3y9q7&Version=2002&Action=PostFileID&UserName=ann&Password=pw&PoolID=5"
                         "&FileName=My%20Entries.dat&TempFileName=tmp_8812.dat");
}

}  // namespace
}  // namespace zbtest
