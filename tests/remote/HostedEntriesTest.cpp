// The online entry service against a local stand-in for the maker's server:
// the form posts of the five actions, the status records, the entries
// downloaded through a private file into the chosen data file, empty and
// page answers that leave that file alone, and the checks before the window.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "TransferFixture.h"
#include "model/Pool.h"
#include "remote/HostedEntries.h"

namespace zbtest {
namespace {

// Each request is copied before it goes on to the rig, so a test can read what the transfer itself
// does not show, such as the caption, while the post still travels to the local peer. Pages are
// only noted by path and no browser starts.
class HostedEntriesHost : public zb::EntryServiceHost {
public:
    explicit HostedEntriesHost(TransferRig& rig) : rig_(rig) {}
    zb::TransferReply ExecInternetRequest(const zb::InternetRequest& request) override {
        requests.push_back(request);
        return rig_.Exec(request);
    }
    void OpenPageInBrowser(const std::filesystem::path& page) override { opened.push_back(page.string()); }
    std::vector<zb::InternetRequest> requests;
    std::vector<std::string> opened;

private:
    // Held by reference: the rig passed in is the base of the object that owns this host, so it
    // outlives the host.
    TransferRig& rig_;
};

// Member order matters here. The TransferRig base is complete before any member, so host may take
// *this, and port must stand before messages, which is built on it.
struct HostedEntriesRig : TransferRig {
    HostedEntriesRig() {
        // Sends the service's posts to the local peer; the address can be asked for here because
        // members are built before the constructor body runs.
        services.maker.WebHost = peer.Address();
        pool.Setup.WebSendTo = "ann@example.org";
        pool.Setup.TemplateCode = 7;
        pool.Setup.WebPoolId = 0;
    }
    zb::EntryServiceRun Run() { return {pool, messages, host, folder}; }

    HttpPeer peer;
    zb::Pool pool;
    FakeMessagePort port;
    zb::Messages messages{port};
    HostedEntriesHost host{*this};
};

TEST(HostedEntries, EachActionPostsItsFieldsInOrder) {
    HostedEntriesRig rig;
    rig.pool.Setup.WebPoolId = 4321;
    zb::EntryServiceRun run = rig.Run();
    // The password is trimmed and then form-encoded: "  pw&1 " becomes "pw%261", that is "pw",
    // "%26" for the ampersand, and "1". Unencoded, the ampersand would end the field early.
    ASSERT_TRUE(zb::SendEntryServiceRequest(zb::EntryServiceAction::Reset, "  pw&1 ", run));
    ASSERT_TRUE(zb::SendEntryServiceRequest(zb::EntryServiceAction::RequestPassword, "ignored", run));
    const auto requests = rig.peer.Requests();
    // ASSERT rather than EXPECT, because the lines below index both requests.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/cgi-bin/servlet2002.asp");
    EXPECT_EQ(requests[0].body, "zbv=k3y9q7&Version=2002&Action=Reset&Email=ann@example.org&TemplateID=7"
                                "&PoolID=4321&Password=pw%261");
    // No password goes with the password request.
    EXPECT_EQ(requests[1].body,
              "zbv=k3y9q7&Version=2002&Action=RequestPassword&Email=ann@example.org&TemplateID=7&PoolID=4321");
    EXPECT_EQ(rig.host.requests[0].Caption, "Resetting Entries");
    EXPECT_EQ(rig.host.requests[1].Caption, "Requesting Password");
    // Asks for the body without sending it: it starts at "&Action", so the leading fields seen in
    // the posts above are added on sending. A default pool still writes its fields, as empty or 0.
    EXPECT_EQ(zb::EntryServiceRequest(zb::EntryServiceAction::CheckStatus, zb::Pool{}, "x").Body,
              "&Action=CheckStatus&Email=&TemplateID=0&PoolID=0&Password=x");
}

TEST(HostedEntries, AStatusReplyIsReadRecordByRecord) {
    struct Case {
        const char* reply;
        zb::ServiceStatus expected;
    };
    // Fields are parted by "^{^{" and a record ends with "^^^^". With no record at all, Remaining
    // is 500 and not 0. The date keeps its trailing blanks. In the last case "x1" reads as 0,
    // which also drops the date, 99999 is beyond 16 bits and reads as 0, and " 60 " reads as 60
    // despite its blanks.
    const std::vector<Case> cases = {
        {"12^{^{Mar 14, 2002  ^{^{480^{^{20^{^{^^^^<ZBRC=0>", {12, "Mar 14, 2002  ", 480, 20}},
        {"<ZBRC=0>", {0, "", 0, 500}},
        // No date is read for an empty account.
        {"0^{^{Mar 14^{^{3^{^{497^^^^<ZBRC=0>", {0, "", 3, 497}},
        // The last record stands; missing fields read as 0.
        {"5^{^{a^{^{6^{^{7^^^^9^^^^<ZBRC=0>", {9, "", 0, 0}},
        {"x1^{^{d^{^{99999^{^{ 60 ^^^^<ZBRC=0>", {0, "", 0, 60}},
    };
    for (const Case& c : cases) {
        const zb::ServiceStatus s = zb::ReadEntryStatus(c.reply);
        EXPECT_EQ(s.Count, c.expected.Count) << c.reply;
        EXPECT_EQ(s.LastEntryDate, c.expected.LastEntryDate) << c.reply;
        EXPECT_EQ(s.Used, c.expected.Used) << c.reply;
        EXPECT_EQ(s.Remaining, c.expected.Remaining) << c.reply;
    }
}

TEST(HostedEntries, RemainingEntriesTurnRedBelowFifty) {
    struct Case {
        std::int16_t remaining;
        const char* text;
        bool red, exceeded;
    };
    // The cases sit on both sides of each limit: 50 is still plain and 49 is low, 1 is low and 0
    // is exceeded. A negative count is shown as 0, so -4 gives "0 (exceeded)".
    for (const Case& c : {Case{50, "50", false, false}, Case{49, "49 (low)", true, false},
                          Case{1, "1 (low)", true, false}, Case{0, "0 (exceeded)", true, true},
                          Case{-4, "0 (exceeded)", true, true}}) {
        const zb::RemainingLabel l = zb::ShowRemaining(c.remaining);
        EXPECT_EQ(l.text, c.text);
        EXPECT_EQ(l.red, c.red) << c.remaining;
        EXPECT_EQ(l.exceeded, c.exceeded) << c.remaining;
    }
}

TEST(HostedEntries, DownloadedEntriesReplaceTheChosenFileByteForByte) {
    HostedEntriesRig rig;
    // The CR LF pairs and the bytes above 127 would show up a text-mode write or a change of
    // encoding. The "t" also ends the first hex escape, which would otherwise take in further hex
    // digits.
    const std::string data = "SECTION=HEADER\r\nPOOLSIZE=64\r\n\xe9t\xe9\r\nSECTION=DATA\r\n";
    const std::string target = rig.File("entries.zbw", "an older download");
    // The tag is looked for from the end without regard to case.
    rig.peer.Route("Action=DownloadEntries", {200, data + "<zbrc=0>"});
    zb::EntryServiceRun run = rig.Run();
    EXPECT_EQ(zb::DownloadEntries("pw", target, run), zb::EntriesDownload::Saved);
    // The older text is gone and the closing tag is not part of what was saved.
    EXPECT_EQ(PeerFileText(target), data);
    EXPECT_TRUE(rig.port.boxes.empty()) << rig.port.LastText();
    EXPECT_TRUE(rig.host.opened.empty());
    EXPECT_NE(rig.peer.Requests()[0].body.find("&Action=DownloadEntries&"), std::string::npos);
    // Nothing is left in the program folder.
    EXPECT_FALSE(std::filesystem::exists(rig.folder / "tempftp.dat"));
}

TEST(HostedEntries, EmptyPageOrRefusedDownloadsLeaveTheChosenFileAlone) {
    struct Case {
        const char* name;
        std::string reply;
        zb::EntriesDownload outcome;
        // Must not be null, since the loop reads its first character to tell whether a box is
        // expected.
        const char* message;  // part of the box shown, "" for none
    };
    // A reply of code 0 may still hold no entries: nothing before the tag is Empty, and text that
    // opens as a page is PageShown, in either spelling. A code other than 0 is Failed, and the
    // text after the tag reaches the user.
    const std::vector<Case> cases = {
        {"only the tag", "<ZBRC=0>", zb::EntriesDownload::Empty, "connected to the internet and try again."},
        {"a page", "<!DOCTYPE html><p>Log in first</p><ZBRC=0>", zb::EntriesDownload::PageShown, ""},
        {"an html page", "<HTML><p>Busy</p></HTML><ZBRC=0>", zb::EntriesDownload::PageShown, ""},
        {"refused", "<ZBRC=21>Wrong password.", zb::EntriesDownload::Failed, "Wrong password."},
    };
    for (const Case& c : cases) {
        // A new rig for each case, so boxes and opened pages from one case cannot count in the
        // next.
        HostedEntriesRig rig;
        const std::string target = rig.File("entries.zbw", "kept");
        rig.peer.Route("Action=DownloadEntries", {200, c.reply});
        zb::EntryServiceRun run = rig.Run();
        EXPECT_EQ(zb::DownloadEntries("pw", target, run), c.outcome) << c.name;
        EXPECT_EQ(PeerFileText(target), "kept") << c.name;
        if (*c.message) {
            EXPECT_NE(rig.port.LastText().find(c.message), std::string::npos) << c.name << ": " << rig.port.LastText();
        } else {
            EXPECT_TRUE(rig.port.boxes.empty()) << c.name;
        }
        if (c.outcome == zb::EntriesDownload::PageShown) {
            // Shown from a file of this user's own, not a fixed name.
            ASSERT_EQ(rig.host.opened.size(), 1u);
            const std::string page = rig.host.opened[0];
            // The tag "<ZBRC=0>" is 8 characters long, so the page file must hold the reply
            // without its last 8.
            EXPECT_EQ(PeerFileText(page), c.reply.substr(0, c.reply.size() - 8));
            EXPECT_NE(std::filesystem::path(page).parent_path(), rig.folder);
            struct stat st {};
            ASSERT_EQ(stat(page.c_str(), &st), 0);
            // The mask 0077 covers the group and other bits: mode 0600 gives 0 and passes, while
            // 0644 gives 044 and fails.
            EXPECT_EQ(st.st_mode & 0077, 0u);
            // The page lies outside the rig's folder, so the test removes it itself.
            std::filesystem::remove(page);
        } else {
            EXPECT_TRUE(rig.host.opened.empty()) << c.name;
        }
    }
}

TEST(HostedEntries, AFolderThatCannotTakeTheEntriesIsTold) {
    HostedEntriesRig rig;
    rig.peer.Route("Action=DownloadEntries", {200, "data\r\n<ZBRC=0>"});
    zb::EntryServiceRun run = rig.Run();
    // The reply is good; only the target's parent folder does not exist, so the failure comes from
    // saving.
    EXPECT_EQ(zb::DownloadEntries("pw", rig.folder / "missing" / "entries.zbw", run), zb::EntriesDownload::Failed);
    // rfind with position 0 matches only at the start, so this is a prefix test. The text after
    // "Error: " is left open.
    EXPECT_EQ(rig.port.LastText().rfind("An error has occurred trying to download the entry file.\n\nError: ", 0), 0u)
        << rig.port.LastText();
}

TEST(HostedEntries, TheWebDeploymentIsCheckedBeforeTheWindow) {
    struct Case {
        const char* type;
        const char* sendTo;
        const char* receipt;
        bool goesOn;
        const char* message;
    };
    // The first two cases stop with a message, a blank address counting as none. The third shows
    // its message and still goes on, so a box alone does not mean a refusal. The last passes
    // silently.
    for (const Case& c : {Case{"A", "ann@example.org", "F", false, "configured for Advanced web deployment"},
                          Case{"S", "   ", "F", false, "have not yet used the 'Deploy via Web' option"},
                          Case{"B", "ann@example.org", "E", true, "receipt mode is configured"},
                          Case{"S", "ann@example.org", "F", true, ""}}) {
        zb::Pool pool;
        pool.Setup.WebDeployType = c.type;
        pool.Setup.WebSendTo = c.sendTo;
        pool.Setup.WebReceiptMode = c.receipt;
        FakeMessagePort port;
        zb::Messages messages(port);
        EXPECT_EQ(zb::CheckHostedEntrySettings(pool, messages), c.goesOn) << c.message;
        if (*c.message) {
            EXPECT_NE(port.LastText().find(c.message), std::string::npos) << port.LastText();
        } else {
            EXPECT_TRUE(port.boxes.empty());
        }
    }
    zb::Pool pool;
    // The trailing blanks must be gone in the answer, where the full stop follows the address
    // directly.
    pool.Setup.WebSendTo = "ann@example.org  ";
    EXPECT_EQ(zb::HostedEntriesAnswerText(zb::EntryServiceAnswer::Reset, pool),
              "Your entry file has been reset and a backup copy of the entries has been mailed to you at "
              "ann@example.org.");
}

}  // namespace
}  // namespace zbtest
