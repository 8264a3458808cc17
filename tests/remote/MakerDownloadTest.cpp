// Downloads from the maker's server against a local web server: the bracket
// file named by the template and the pool's year, the download buffer
// written byte for byte, error pages shown instead of kept, refusals, cut
// short and empty replies, and the four answers of the update check.
#include <gtest/gtest.h>

#include <fstream>

#include "TransferFixture.h"
#include "model/Pool.h"
#include "remote/MakerDownload.h"

namespace zbtest {
namespace {

// Plays the program's side of a download. Requests go to the rig's engine or get a fixed reply,
// while opened pages are only recorded, so no browser starts and tests can check what would have
// been shown.
class MakerDownloadHost : public zb::DownloadHost {
public:
    explicit MakerDownloadHost(TransferRig& rig) : rig_(&rig) {}
    // A host whose transfer answers `reply` without any network.
    explicit MakerDownloadHost(std::string reply) : canned_(std::move(reply)) {}
    // The request is recorded before it runs, so it can be checked even when the transfer fails.
    // The fixed reply is given again for each further request.
    zb::TransferReply ExecInternetRequest(const zb::InternetRequest& request) override {
        requests.push_back(request);
        return rig_ ? rig_->Exec(request) : canned_;
    }
    void OpenPageInBrowser(const std::filesystem::path& page) override { opened.push_back(page.string()); }
    void OpenProductWebPage(zb::ProductPage page) override { pages.push_back(page); }

    std::vector<zb::InternetRequest> requests;
    std::vector<std::string> opened;
    std::vector<zb::ProductPage> pages;

private:
    // Null selects the fixed reply. The rig is not owned and must outlive the host, which holds in
    // MakerDownloadRig because the host is its member.
    TransferRig* rig_ = nullptr;
    std::string canned_;
};

struct MakerDownloadRig : TransferRig {
    // The peer is already built when this body runs, so its address can replace the maker's before
    // any download. The slash in the file id lets a test see how it is encoded.
    MakerDownloadRig() {
        services.maker.WebHost = peer.Address();
        pool.Template.FileId = "ncaa/m";
        pool.Setup.Year = "1999";
    }
    // Each call gets a new run over the same messages, host and folder, so boxes, requests and
    // opened pages add up across calls within one test.
    bool Download(zb::DownloadKind kind) {
        zb::DownloadRun run{messages, host, folder};
        return zb::DownloadFromWebSite(kind, &pool, run);
    }
    void CheckUpdates() {
        zb::DownloadRun run{messages, host, folder};
        zb::CheckForUpdates(run);
    }
    std::filesystem::path Buffer() const { return folder / "tempftp.dat"; }

    HttpPeer peer;
    zb::Pool pool;
    FakeMessagePort port;
    // Must stay below the port, which it is bound to while the members are built in order.
    zb::Messages messages{port};
    MakerDownloadHost host{*this};
};

TEST(MakerDownload, BracketFileNamedByTemplateAndPoolYearIsKeptByteForByte) {
    MakerDownloadRig rig;
    const std::string bytes = BinaryBytes(70000, 3);
    rig.peer.Script({{200, bytes}});
    // The older file shows that the buffer is replaced: leftover or appended text would break the
    // byte comparison below.
    rig.File("tempftp.dat", "an older download");
    ASSERT_TRUE(rig.Download(zb::DownloadKind::Template));
    const auto requests = rig.peer.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // The pool's own year, and the whole name as one path segment.
    EXPECT_EQ(requests[0].path, "/ncaa%2Fm_1999.zbb");
    EXPECT_EQ(rig.host.requests[0].Caption, "Downloading Information...");
    EXPECT_EQ(PeerFileText(rig.Buffer()), bytes);
    EXPECT_TRUE(rig.port.boxes.empty());
    EXPECT_EQ(rig.port.status[0], " Connecting to Zembrook download site, Please wait...");
}

TEST(MakerDownload, AYearThatIsNotFourDigitsAsksNothingOfTheServer) {
    // Too short, a letter among digits, path characters, and four blanks, which have the right
    // length but no digits.
    for (const char* year : {"99", "19a9", "../", "    "}) {
        MakerDownloadRig rig;
        rig.pool.Setup.Year = year;
        EXPECT_FALSE(rig.Download(zb::DownloadKind::Template)) << year;
        EXPECT_TRUE(rig.peer.Requests().empty()) << year;
        EXPECT_FALSE(std::filesystem::exists(rig.Buffer()));
        EXPECT_NE(rig.port.LastText().find("valid tournament year"), std::string::npos) << year;
    }
}

TEST(MakerDownload, ErrorPagesAreShownInTheBrowserAndNeverKept) {
    struct Case {
        std::string reply;
        bool errorPage;
    };
    // Only the spellings in the first three rows count as an error page. Neither a mixed-case tag
    // nor another tag at the start turns a reply into one, so those texts are kept as the
    // download.
    const std::vector<Case> cases = {
        {"<HTML><body>Not found</body></HTML>", true},
        {"<html><body>Moved</body></html>", true},
        {"<!DOCTYPE html><p>Server busy</p>", true},
        {"<Html>mixed case is a bracket file's text", false},
        {"<MESSAGE>No pairings yet this season", false},
    };
    for (const Case& c : cases) {
        MakerDownloadRig rig;
        // An error page must also clear away the older buffer, or a later step could take it for
        // the new download.
        rig.File("tempftp.dat", "an older download");
        rig.peer.Route("/ncaa%2Fm_1999.zbb", {200, c.reply});
        EXPECT_EQ(rig.Download(zb::DownloadKind::Template), !c.errorPage) << c.reply;
        if (c.errorPage) {
            EXPECT_FALSE(std::filesystem::exists(rig.Buffer())) << c.reply;
            // Stops the test here if no page was opened, since the next lines read the first
            // entry.
            ASSERT_EQ(rig.host.opened.size(), 1u) << c.reply;
            EXPECT_EQ(PeerFileText(rig.host.opened[0]), c.reply);
            EXPECT_NE(std::filesystem::path(rig.host.opened[0]).parent_path(), rig.folder);
            // The page was saved outside the rig's folder, so the test removes it itself.
            std::filesystem::remove(rig.host.opened[0]);
        } else {
            EXPECT_EQ(PeerFileText(rig.Buffer()), c.reply);
            EXPECT_TRUE(rig.host.opened.empty());
        }
        EXPECT_TRUE(rig.port.boxes.empty()) << c.reply;
    }
}

TEST(MakerDownload, RefusedCutShortOrUnreachableDownloadsLeaveNoBuffer) {
    struct Case {
        const char* name;
        PeerReply reply;
        bool serverBox;  // the server's own message is shown
    };
    // The refusal arrives as an ordinary 200 reply, so only its ZBRC mark tells it from a file.
    // The cut-short case sends 500 bytes against a stated length of 4000.
    const std::vector<Case> cases = {
        {"refused", {200, "<ZBRC=12>This season's file is not ready."}, true},
        {"cut short", {200, std::string(500, 'x'), {}, "4000"}, false},
        {"empty", {200, ""}, false},
    };
    for (const Case& c : cases) {
        MakerDownloadRig rig;
        rig.File("tempftp.dat", "an older download");
        rig.peer.Script({c.reply});
        EXPECT_FALSE(rig.Download(zb::DownloadKind::Template)) << c.name;
        EXPECT_FALSE(std::filesystem::exists(rig.Buffer())) << c.name;
        if (c.serverBox) {
            EXPECT_NE(rig.port.LastText().find("This season's file is not ready."), std::string::npos);
        } else {
            // The engine's window reported it; the download adds nothing.
            EXPECT_EQ(rig.window.errors.size(), 1u) << c.name;
            EXPECT_TRUE(rig.port.boxes.empty()) << c.name;
        }
    }
    MakerDownloadRig rig;
    // No server is expected on this port, so the connection itself fails and the engine's window
    // reports it once.
    rig.services.maker.WebHost = "127.0.0.1:1";
    EXPECT_FALSE(rig.Download(zb::DownloadKind::Update));
    EXPECT_EQ(rig.window.errors.size(), 1u);
}

TEST(MakerDownload, AnEmptyReplyOffersTheManualDownloadOnlyForTheTemplate) {
    FakeMessagePort port;
    zb::Messages messages{port};
    const std::filesystem::path folder = MakeTempDir("emptydl");
    {
        // The empty reply comes without an engine window that has reported anything, unlike the
        // empty case in the test above, so here the download has to tell the user itself.
        MakerDownloadHost host{std::string()};
        zb::DownloadRun run{messages, host, folder};
        zb::Pool pool;
        pool.Setup.Year = "2002";
        port.answers = {zb::kAnswerYes};
        // Even a Yes returns false: it only opens the templates page, and no file has been
        // downloaded.
        EXPECT_FALSE(zb::DownloadFromWebSite(zb::DownloadKind::Template, &pool, run));
        ASSERT_EQ(port.boxes.size(), 1u);
        EXPECT_TRUE(port.boxes[0].question);
        EXPECT_EQ(port.boxes[0].title, "Download Template File");
        EXPECT_EQ(host.pages, std::vector<zb::ProductPage>{zb::ProductPage::Templates});
        port.answers = {zb::kAnswerNo};
        EXPECT_FALSE(zb::DownloadFromWebSite(zb::DownloadKind::Template, &pool, run));
        // The host still holds the page from the Yes before, so a count of one means that No
        // opened nothing.
        EXPECT_EQ(host.pages.size(), 1u);
    }
    port.boxes.clear();
    MakerDownloadHost host{std::string()};
    zb::DownloadRun run{messages, host, folder};
    // The update kind is run without a pool; only the template call needs one for its file name
    // and year.
    EXPECT_FALSE(zb::DownloadFromWebSite(zb::DownloadKind::Update, nullptr, run));
    ASSERT_EQ(port.boxes.size(), 1u);
    EXPECT_FALSE(port.boxes[0].question);
    EXPECT_EQ(port.boxes[0].text,
              "An error has occurred trying to download the update file.  Make sure your computer is connected to "
              "the internet and try again.");
    EXPECT_TRUE(host.pages.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "tempftp.dat"));
}

TEST(MakerDownload, UpdateCheckAnswersByRevisionAndVersion) {
    struct Case {
        std::string line;
        std::string start;  // the message begins so
        bool question;
        std::vector<zb::ProductPage> pages;  // opened on Yes
    };
    // Revision "a" and version 2002 count as current. Blanks around a value, the order of the
    // markers and a second line make no difference. Without markers both values differ from the
    // current ones, so the reply reads as an update plus a new version. A current revision with a
    // newer version leads to the home page instead of the updates page.
    const std::vector<Case> cases = {
        {"<VERSION>a</VERSION><LATESTVERSION>2002</LATESTVERSION>",
         "You are using the latest version of Zembrook 2002 available today.", false, {}},
        {"x <LATESTVERSION> 2002 </LATESTVERSION> y <VERSION> c </VERSION>\r\nsecond line",
         "There are updates available for your version of Zembrook 2002\n\nWould you like", true,
         {zb::ProductPage::Updates}},
        {"<VERSION>b</VERSION><LATESTVERSION>2004</LATESTVERSION>",
         "There are updates available for your version of Zembrook 2002.  There is also a new version", true,
         {zb::ProductPage::Updates}},
        {"no markers at all", "There are updates available for your version of Zembrook 2002.  There is also", true,
         {zb::ProductPage::Updates}},
        {"<VERSION>a</VERSION><LATESTVERSION>2003</LATESTVERSION>",
         "You are using the latest version of Zembrook 2002.  However, there is a new version", true,
         {zb::ProductPage::Home}},
    };
    for (const Case& c : cases) {
        MakerDownloadRig rig;
        rig.peer.Route("/download/version2002.dat", {200, c.line});
        rig.port.answers = {zb::kAnswerYes};
        rig.CheckUpdates();
        ASSERT_EQ(rig.port.boxes.size(), 1u) << c.line;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(rig.port.boxes[0].text.rfind(c.start, 0), 0u) << rig.port.boxes[0].text;
        EXPECT_EQ(rig.port.boxes[0].question, c.question) << c.line;
        if (c.question) { EXPECT_EQ(rig.port.boxes[0].title, "Check For Updates"); }
        // Yes is on offer in each case, so an empty list for the first one shows that a plain
        // message opens no page.
        EXPECT_EQ(rig.host.pages, c.pages) << c.line;
        EXPECT_EQ(rig.port.status[0], " Ready");
    }
}

TEST(MakerDownload, UpdateCheckShowsAnErrorPageAndWorksAgainAfterAFailure) {
    MakerDownloadRig rig;
    // One reply for each of the three checks below, in this order.
    rig.peer.Script({{200, "<HTML>Maintenance</HTML>"},
                     {200, "<ZBRC=7>Try later"},
                     {200, "<VERSION>a</VERSION><LATESTVERSION>2002</LATESTVERSION>"}});
    rig.CheckUpdates();
    EXPECT_TRUE(rig.port.boxes.empty());
    ASSERT_EQ(rig.host.opened.size(), 1u);
    std::filesystem::remove(rig.host.opened[0]);
    rig.CheckUpdates();
    // One box after two checks: the error page went to the browser and added none.
    ASSERT_EQ(rig.port.boxes.size(), 1u);
    EXPECT_NE(rig.port.LastText().find("Try later"), std::string::npos);
    rig.CheckUpdates();
    EXPECT_EQ(rig.port.LastText(), "You are using the latest version of Zembrook 2002 available today.");
    for (const PeerRequest& r : rig.peer.Requests()) EXPECT_EQ(r.path, "/download/version2002.dat");
}

TEST(MakerDownload, TextBetweenMarkers) {
    struct Case {
        const char* line;
        const char* expected;
    };
    // The opening marker must come first and a closing one must follow it, otherwise the result is
    // empty. With two pairs the first wins, so "<V>x</V><V>y</V>" gives "x".
    for (const Case& c : std::vector<Case>{{"<V>1</V>", "1"},
                                           {"a<V></V>b", ""},
                                           {"<V>1", ""},
                                           {"1</V>", ""},
                                           {"</V> 2 <V>", ""},
                                           {"<V>x</V><V>y</V>", "x"}}) {
        EXPECT_EQ(zb::GetTextBetween(c.line, "<V>", "</V>"), c.expected) << c.line;
    }
}

}  // namespace
}  // namespace zbtest
