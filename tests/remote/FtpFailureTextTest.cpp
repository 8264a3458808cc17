// The message of a failed page in a large package: the page, which copy the
// site holds and the server's own line come first; the lists of the other
// pages after them, counted past their first names.
#include <gtest/gtest.h>

#include <cstdio>

#include "TransferFixture.h"
#include "remote/FtpUpload.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

// Takes every page but one without a network; that one the server refuses
// for want of room, keeping the copy it had.
class RefusesOnePage : public zb::CurlInternet {
public:
    RefusesOnePage(std::string refused, std::vector<std::string>* stored = nullptr)
        : refused_(std::move(refused)), stored_(stored) {}
    std::optional<zb::NetFailure> FtpSetDir(std::string_view) override { return std::nullopt; }
    std::optional<zb::NetFailure> FtpPut(std::string_view, std::string_view name, std::string_view, std::size_t,
                                         const zb::TransferTick&) override {
        if (stored_) stored_->emplace_back(name);
        if (name != refused_) return std::nullopt;
        zb::NetFailure f;
        f.number = 25;
        f.serverResponse = "451 Transfer aborted. No space left on device";
        f.siteCopy = zb::SiteCopy::EarlierKnown;
        return f;
    }

private:
    std::string refused_;
    std::vector<std::string>* stored_;
};

// The upload through `rig`'s port, which stands in for the server.
bool UploadWithoutNetwork(TransferRig& rig, const zb::UploadFiles& files) {
    zb::SetupRecord setup;
    setup.FtpHost = "127.0.0.1";
    setup.FtpUser = "organiser";
    setup.FtpPassword = "secret";
    setup.FtpTransferMode = "A";
    FakeMessagePort port;
    zb::Messages messages(port);
    return zb::FtpUploadLocal(setup, files, "Uploading", {}, rig.services, messages, rig.folder);
}

std::string PackagePage(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "page%04d.html", i);
    return name;
}

TEST(FtpFailureText, AFailedPageOfALargePackageIsToldBeforeTheCountedLists) {
    struct Case {
        int pages, failed;  // the failed page from 1
        std::string expected;
    };
    const std::string reason = "Error: 25\r\n\r\nError encountered trying to FTP put file on the server.  The site keeps "
                               "the copy of page";
    const std::string said = " it had before.\r\n\r\n451 Transfer aborted. No space left on device";
    const Case cases[] = {
        {1061, 1041,
         reason + "1041.html" + said +
             "\r\n\r\nSent before it: page0001.html, page0002.html, page0003.html, page0004.html, page0005.html and "
             "1035 more.\r\n\r\nNot sent, so the site keeps the copies it had: page1042.html, page1043.html, "
             "page1044.html, page1045.html, page1046.html and 15 more."},
        // Ten names go whole; one more is counted.
        {22, 11,
         reason + "0011.html" + said +
             "\r\n\r\nSent before it: page0001.html, page0002.html, page0003.html, page0004.html, page0005.html, "
             "page0006.html, page0007.html, page0008.html, page0009.html, page0010.html.\r\n\r\nNot sent, so the "
             "site keeps the copies it had: page0012.html, page0013.html, page0014.html, page0015.html, "
             "page0016.html and 6 more."},
        {3, 1, reason + "0001.html" + said + "\r\n\r\nNot sent, so the site keeps the copies it had: page0002.html, page0003.html."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        TransferRig rig;
        const std::filesystem::path pages = rig.folder / "package";
        for (int i = 1; i <= c.pages; ++i) WriteFile(pages / PackagePage(i), "<html></html>\r\n");
        rig.services.makePort = [&c] { return std::make_unique<RefusesOnePage>(PackagePage(c.failed)); };
        EXPECT_FALSE(UploadWithoutNetwork(rig, FilesMatching((pages / "*.html").string())));
        ASSERT_EQ(rig.window.errors.size(), 1u);
        const std::string text = zb::InternetErrorText(rig.window.errors[0]).StoredForm();
        EXPECT_EQ(text, c.expected);
        // Short enough to read whatever the package's size.
        EXPECT_LT(text.size(), 700u);
    }
}

// Takes no page: each is refused as `failure` says.
class FailsEveryPage : public zb::CurlInternet {
public:
    explicit FailsEveryPage(zb::NetFailure failure) : failure_(std::move(failure)) {}
    std::optional<zb::NetFailure> FtpSetDir(std::string_view) override { return std::nullopt; }
    std::optional<zb::NetFailure> FtpPut(std::string_view, std::string_view, std::string_view, std::size_t,
                                         const zb::TransferTick&) override {
        return failure_;
    }

private:
    zb::NetFailure failure_;
};

// A site without room is told with the server's refusal, never with an
// answer that is none (SIZE's 213 after a store in place was cut short).
TEST(FtpFailureText, NoRoomQuotesOnlyTheServersRefusal) {
    const std::string tail = ": the site keeps the copy of big.html it had before; make room on the site and publish again.";
    struct Case {
        std::string serverResponse, head;
    };
    const Case cases[] = {
        {"452 Transfer aborted. No space left on device", "The FTP site has no room for big.html (452 Transfer aborted. No space left on device)" + tail},
        {"213 100000", "The FTP site has no room for big.html" + tail},
        {"", "The FTP site has no room for big.html" + tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverResponse);
        TransferRig rig;
        WriteFile(rig.folder / "site" / "big.html", std::string(20002, 'x'));
        zb::NetFailure f;
        f.number = 18;
        f.text = "The server holds 7000 of the 20002 bytes sent.";
        f.serverResponse = c.serverResponse;
        f.kind = zb::NetFailureKind::NoRoom;
        f.siteCopy = zb::SiteCopy::EarlierKnown;
        rig.services.makePort = [f] { return std::make_unique<FailsEveryPage>(f); };
        EXPECT_FALSE(UploadWithoutNetwork(rig, FilesMatching((rig.folder / "site" / "*.html").string())));
        ASSERT_EQ(rig.window.errors.size(), 1u);
        EXPECT_EQ(rig.window.errors[0].message.StoredForm(), c.head);
    }
}

// A page closed but not yet settled is refused unread, by name, and the
// run stops there: nothing of it reaches the server.
TEST(FtpFailureText, APagePendingIsNeitherReadNorSent) {
    TransferRig rig;
    const std::filesystem::path pages = rig.folder / "pending";
    WriteFile(pages / "a.html", "<html>a</html>");
    WriteFile(pages / "b.html", "<html>b</html>");
    std::vector<std::string> stored;
    rig.services.makePort = [&stored] { return std::make_unique<RefusesOnePage>("", &stored); };
    zb::SentFile pending("b.html");
    pending.pending = 7;
    const zb::UploadFiles files{zb::FolderHandle::Open(zb::ResolvePath(pages), false).folder,
                                {zb::SentFile("a.html"), pending}};
    EXPECT_FALSE(UploadWithoutNetwork(rig, files));
    ASSERT_EQ(rig.window.errors.size(), 1u);
    EXPECT_EQ(zb::InternetErrorText(rig.window.errors[0]).StoredForm(),
              "Error: The file " + zb::ResolvePath(pages / "b.html").string() +
                  " was not yet written whole, so it was not sent.\r\n\r\nSent before it: a.html.");
    EXPECT_EQ(stored, std::vector<std::string>{"a.html"});
}

}  // namespace
}  // namespace zbtest
