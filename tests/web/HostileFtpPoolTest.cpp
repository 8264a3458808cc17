// A pool from someone else that names the sender's FTP site: opened through
// the program's own loader and trust record, its report run through the
// driver's upload step and the real FTP transfer against a local server.
#include <gtest/gtest.h>

#include <span>

#include "../remote/TransferFixture.h"
#include "../reports/HostilePoolFixture.h"
#include "SiteFixture.h"
#include "model/OutputFolder.h"
#include "model/RecordCodec.h"
#include "remote/FtpUpload.h"
#include "support/Files.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

struct HostileFtpPool : HostilePoolOf<SiteHarness> {
    TransferRig rig;
    FtpPeer ftp;  // the sender's server

    HostileFtpPool() {
        h.uploader = [this](const zb::UploadFiles& files, std::string_view caption, const zb::StoredPath& folder) {
            return zb::FtpUploadLocal(h.pool.Setup, files, caption, folder, rig.services, h.messages, home);
        };
        fs::create_directories(ftp.Root() / "pool");
    }

    // The pool as the issue found it: the organiser's own default folders,
    // the sender's site under "Always Use FTP", and the password in clear
    // with no protection stamp, as an older file holds it.
    fs::path SentWithFtp() {
        const fs::path file = Sent([&](zb::Pool& p) {
            p.Setup.OutputFolder = zb::TournamentOutputFolder(home, "Office Pool");
            p.Setup.WebFolder = zb::StoredFromPath(home);
            p.Setup.FtpHost = ftp.Address();
            p.Setup.FtpUser = ftp.User();
            p.Setup.FtpPromptMode = 2;
            p.Setup.FtpForWebReports = "Y";
            p.Setup.FtpReportDir = zbtest::StoredPathOfBytes("pool");
            p.Setup.FtpReportUrl = "http://sender.invalid/pool";
            p.Setup.FtpLaunchAfterUpload = "Y";
            p.Setup.FtpTransferMode = "A";
            p.Report.BackgroundImage = zbtest::StoredPathOfBytes("http://sender.invalid/seen.png");
            SizePlayers(p, 3);
        });
        std::string bytes = HostileRead(file);
        std::array<std::uint8_t, zb::SetupRecord::kSize> raw{};
        std::copy_n(bytes.begin(), raw.size(), reinterpret_cast<char*>(raw.data()));
        zb::SetupRecord setup = zb::DecodeRecord<zb::SetupRecord>(raw);
        setup.FtpPassword = ftp.Password();
        for (std::size_t i = 0; i < zb::kSecretStampSize; ++i) setup.Reserved52.bytes[i] = ' ';
        zb::EncodeRecord(setup, std::span<std::uint8_t, zb::SetupRecord::kSize>(raw));
        bytes.replace(0, raw.size(), reinterpret_cast<const char*>(raw.data()), raw.size());
        HostileWrite(file, bytes);
        return file;
    }

    void PrintListing() {
        h.flags.CurrentReportCode = zb::ReportCode::PlayerListing;
        h.driver.PrintReport();
    }
    fs::path Listing() const { return DefaultOutput() / "playerlisting.html"; }
};

TEST_F(HostileFtpPool, SendersSiteGetsNothingUntilTheOrganiserConfirmsIt) {
    const fs::path pool = SentWithFtp();
    Open(pool);  // no answer: "Use my defaults"
    ASSERT_EQ(Questions(), 1) << AllTexts();
    const std::string question = h.port.boxes.front().text;
    for (const std::string& line : {"FTP host: " + ftp.Address(), "FTP user name: " + ftp.User(),
                                   std::string("FTP password: (a password is stored in the pool)"),
                                   std::string("FTP prompt: Always Use FTP"), std::string("FTP report folder: pool"),
                                   std::string("FTP report web address: http://sender.invalid/pool"),
                                   std::string("Open the uploaded page: switched on"),
                                   std::string("FTP for web reports: switched on"),
                                   std::string("Background image: http://sender.invalid/seen.png")})
        EXPECT_NE(question.find(line), std::string::npos) << line << "\n" << question;
    EXPECT_EQ(question.find(ftp.Password()), std::string::npos);
    EXPECT_EQ(question.find("Report folder"), std::string::npos);  // the organiser's own folders
    EXPECT_TRUE(h.pool.Setup.FtpHost.IsBlank());
    EXPECT_TRUE(h.pool.Setup.FtpPassword.IsBlank());
    EXPECT_EQ(h.pool.Setup.FtpPromptMode, 0);
    EXPECT_TRUE(h.pool.Setup.FtpForWebReports.Is('N'));
    EXPECT_TRUE(h.pool.Report.BackgroundImage.IsBlank());
    EXPECT_TRUE(h.pool.PoolChanged);

    h.port.boxes.clear();
    PrintListing();
    EXPECT_EQ(Questions(), 0) << AllTexts();
    EXPECT_EQ(ftp.Logins(), 0);
    EXPECT_TRUE(h.uploaded.empty());
    EXPECT_FALSE(fs::exists(ftp.Root() / "pool" / "playerlisting.html"));
    EXPECT_EQ(h.desktop.opened, std::vector<std::string>{"page:" + Listing().string()});
    EXPECT_EQ(HostileRead(Listing()).find("sender.invalid"), std::string::npos);

    // "Use them": the page goes up and the site opens; the next load asks
    // nothing more.
    h.port.boxes.clear();
    h.port.answers = {zb::kAnswerYes};
    Open(pool);
    EXPECT_EQ(Questions(), 1);
    ASSERT_EQ(h.pool.Setup.FtpPassword.Trimmed(), ftp.Password());  // read in clear
    h.desktop.opened.clear();
    PrintListing();
    EXPECT_EQ(Questions(), 1);
    EXPECT_EQ(ftp.Logins(), 1);
    EXPECT_EQ(HostileRead(ftp.Root() / "pool" / "playerlisting.html"), HostileRead(Listing()));
    EXPECT_NE(HostileRead(Listing()).find("background=\"http://sender.invalid/seen.png\""), std::string::npos);
    EXPECT_EQ(h.desktop.opened, std::vector<std::string>{"browser:http://sender.invalid/pool/playerlisting.html"});
    h.port.boxes.clear();
    Open(pool);
    EXPECT_EQ(Questions(), 0);
}

// An upload outside a report run (a PDF saved from the preview, a
// deployment) after "Use my defaults" sends nothing anywhere; after "Use
// them" it goes to the pool's site.
TEST_F(HostileFtpPool, AnUploadAfterUseMyDefaultsUploadsNothing) {
    const fs::path pool = SentWithFtp();
    const fs::path pages = MakeTempDir("pages");
    WriteFile(pages / "playerlisting.html", "<html>listing</html>");
    const zb::UploadFiles files = FilesMatching((pages / "playerlisting.html").string());
    const auto upload = [&] {
        return zb::FtpUploadLocal(h.pool.Setup, files, "Uploading Player Listing", zb::StoredPathFromUtf8("pool"), rig.services, h.messages,
                                  home);
    };
    Open(pool);  // no answer: "Use my defaults"
    h.port.boxes.clear();
    EXPECT_FALSE(upload());
    EXPECT_EQ(ftp.Logins(), 0);
    EXPECT_FALSE(fs::exists(ftp.Root() / "pool" / "playerlisting.html"));
    EXPECT_EQ(AllTexts().find(ftp.Address()), std::string::npos) << AllTexts();

    h.port.answers = {zb::kAnswerYes};
    Open(pool);
    EXPECT_TRUE(upload()) << AllTexts();
    EXPECT_EQ(ftp.Logins(), 1);
    EXPECT_EQ(HostileRead(ftp.Root() / "pool" / "playerlisting.html"), "<html>listing</html>");
}

}  // namespace
}  // namespace zbtest
