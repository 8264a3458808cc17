// The FTP Manager, the Build Web Site dialog and the site dialog on the
// offscreen platform: their checks, what they store and when the pool is
// marked changed.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTest>
#include <QWidget>

#include "platform/StoredBoxes.h"
#include "mainwindow/DialogProbe.h"
#include "model/Pool.h"
#include "platform/SettingsRegistry.h"
#include "remote/EncryptedFtpHosts.h"
#include "remote/ui/frmFTP.h"
#include "remote/ui/frmSite.h"
#include "remote/ui/frmWebSite.h"
#include "support/FakeMessages.h"
#include "support/Files.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

// The starting values that the tests below compare against. PoolChanged is still false on the pool
// returned, so a test can tell whether a dialog set it.
zb::Pool PublishPool() {
    zb::Pool pool;
    zb::SetupRecord& s = pool.Setup;
    s.FtpHost = "ftp.example.org";
    s.FtpUser = "ann";
    s.FtpPassword = "pa ss";
    s.FtpReportDir = zbtest::StoredPathOfBytes("www/reports");
    s.FtpScriptDir = zbtest::StoredPathOfBytes("cgi-bin");
    s.FtpReportUrl = "http://example.org/reports";
    s.FtpLaunchAfterUpload = "Y";
    s.FtpTransferMode = "C";
    s.FtpChunkSize = 2048;
    // The prompt mode is the index of the entry in the lbFTPAction list: 1 shows as "Always Prompt
    // FTP", and choosing index 2 stores 2.
    s.FtpPromptMode = 1;
    s.FtpForWebReports = "Y";
    s.FtpForPdfReports = "N";
    s.FtpForExports = "N";
    s.FtpForWebSite = "Y";
    s.FtpForWebDeploy = "N";
    s.WebSiteHomePage = 1;
    s.WebSitePageUsage = 75;
    s.WebSiteMenu = "Y";
    s.WebSiteNews = "N";
    s.WebSiteTopPlayers = "Y";
    s.WebSiteRules = "N";
    s.WebSitePrizes = "N";
    s.WebSiteReportLinks = "Y";
    s.WebSiteCustomLinks = "N";
    return pool;
}

// Sends key presses instead of setting the text, so typing limits apply as they do for a user. The
// first key replaces the selected text. An empty string presses no key and leaves the old text
// standing, which is why removing a host needs the Delete key.
void TypeInto(QWidget& dialog, const char* box, const QString& text) {
    auto* edit = Get<QLineEdit>(dialog, box);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

TEST(PublishDialogs, FtpManagerChecksTheChunkSize) {
    zb::Pool pool = PublishPool();
    FakeMessagePort port;
    zb::Messages messages(port);
    zb::frmFTP dialog(pool, messages, {});
    dialog.show();
    EXPECT_EQ(Get<QLineEdit>(dialog, "txtPassword")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Get<QLineEdit>(dialog, "txtPassword")->text(), "pa ss");
    // Five places allow numbers up to 99999, so the dialog has to check the lower bound and the
    // digits itself on Ok.
    EXPECT_EQ(zb::TypingLimitOf(Get<QLineEdit>(dialog, "txtChunkSize")), 5);
    EXPECT_TRUE(Get<QRadioButton>(dialog, "rbInChunks")->isChecked());
    EXPECT_EQ(Get<QComboBox>(dialog, "lbFTPAction")->currentText(), "Always Prompt FTP");

    // 1023 is one below the smallest size allowed and "12a" is not a number. After each refusal
    // the dialog is still open with result 0 and the pool keeps 2048, so the next value can be
    // typed into the same dialog.
    for (const auto& [typed, message] : {std::pair{"1023", "Chunk Size must be at least 1024 bytes."},
                                         std::pair{"12a", "Chunk Size must be numeric"}}) {
        TypeInto(dialog, "txtChunkSize", QString::fromLatin1(typed));
        Click(dialog, "butOk");
        EXPECT_EQ(port.LastText(), message);
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_EQ(pool.Setup.FtpChunkSize, 2048);
    }
    TypeInto(dialog, "txtChunkSize", QStringLiteral("1024"));
    Click(dialog, "butOk");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(pool.Setup.FtpChunkSize, 1024);
    EXPECT_TRUE(pool.PoolChanged);
    // The two boxes are the two refusals; the accepted size of 1024 brought up none.
    EXPECT_EQ(port.boxes.size(), 2u);
    EXPECT_EQ(port.Pointer(), zb::kPointerDefault);
}

// The hosts that took an encrypted login, and the certificates trusted for
// them, are kept beside the settings. A host typed in the FTP Manager lets
// go of its certificate alone and stays held to encryption; only a host
// removed from the box, after a warning, is let go of both; a host only
// looked at keeps both.
TEST(PublishDialogs, OnlyRemovingTheFtpHostLetsItLogInWithoutEncryption) {
    // A real settings file is used so that the end of the test can open it afresh and see what was
    // written.
    const std::filesystem::path settings = MakeTempDir("encrypted") / "settings.ini";
    zb::SettingsRegistry port{settings};
    zb::Registry registry{port};
    zb::RememberEncryptedFtpHost(registry, zb::FtpHostKey("ftp.example.org"));
    // The key drops the scheme and the path, lowers the case and keeps the port: this address
    // becomes "other.example:2121". A host without a port gets 21, as "ftp.example.org:21" shows.
    zb::RememberEncryptedFtpHost(registry, zb::FtpHostKey("FTP://Other.Example:2121/www"));
    const std::set<std::string> both{"ftp.example.org:21", "other.example:2121"};
    // 43 characters and "=" make 44, the length of a SHA-256 digest in base64.
    const std::string pin = "sha256//" + std::string(43, 'Q') + "=";
    zb::TrustFtpCertificate(registry, "ftp.example.org:21", pin);
    zb::TrustFtpCertificate(registry, "other.example:2121", pin);
    // A host trusted with no record of its encrypted login (older settings).
    zb::TrustFtpCertificate(registry, "third.example:21", pin);
    const std::map<std::string, std::string> pins{
        {"ftp.example.org:21", pin}, {"other.example:2121", pin}, {"third.example:21", pin}};
    ASSERT_EQ(zb::LoadTrustedFtpCertificates(registry), pins);

    zb::Pool pool = PublishPool();
    FakeMessagePort messagePort;
    zb::Messages messages(messagePort);
    // Empties the host box with the Delete key and presses Ok, which is the one way in this test
    // that counts as removing a host.
    const auto removeHost = [](zb::frmFTP& dialog) {
        dialog.show();
        auto* edit = Get<QLineEdit>(dialog, "txtHostName");
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        Click(dialog, "butOk");
    };
    {
        // The registry passed last is where the remembered hosts are kept. This round changes the
        // user name alone, so both records must come through unchanged.
        zb::frmFTP dialog(pool, messages, {}, &registry);
        dialog.show();
        TypeInto(dialog, "txtUserName", QStringLiteral("someone"));
        Click(dialog, "butOk");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(zb::LoadEncryptedFtpHosts(registry), both);
    EXPECT_EQ(zb::LoadTrustedFtpCertificates(registry), pins);
    // The first text names the host already stored, in another spelling; it has the same key, yet
    // typing it still drops the certificate. The second moves on to a host that had a certificate
    // but no encrypted login on record.
    for (const char* typed : {" FTP.example.org:21 ", "third.example"}) {
        zb::frmFTP dialog(pool, messages, {}, &registry);
        dialog.show();
        TypeInto(dialog, "txtHostName", QString::fromLatin1(typed));
        Click(dialog, "butOk");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(messagePort.boxes.empty()) << messagePort.LastText();
    // third.example is now among the encrypted hosts: its certificate was the one sign that it had
    // taken an encrypted login, so that is recorded when the certificate goes. The certificate of
    // other.example stays because that host was not typed.
    EXPECT_EQ(zb::LoadEncryptedFtpHosts(registry),
              (std::set<std::string>{"ftp.example.org:21", "other.example:2121", "third.example:21"}));
    EXPECT_EQ(zb::LoadTrustedFtpCertificates(registry),
              (std::map<std::string, std::string>{{"other.example:2121", pin}}));

    // Removing the host warns first; No keeps the dialog, the host and its memory.
    pool.Setup.FtpHost = "FTP://Other.Example:2121/www";
    // The warning quotes the address as the pool stores it, with its scheme, capitals and path,
    // and not the shortened key.
    const std::string warning =
        "The FTP site FTP://Other.Example:2121/www took an encrypted login before, so its user name and password "
        "are never sent to it in clear.  Removing it lets that go: a later login to FTP://Other.Example:2121/www "
        "goes without encryption whenever the site does not offer it, and a certificate trusted for it is "
        "forgotten.\r\n\r\nDo you want to remove FTP://Other.Example:2121/www?";
    {
        messagePort.answers = {zb::kAnswerNo};
        zb::frmFTP dialog(pool, messages, {}, &registry);
        removeHost(dialog);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(messagePort.boxes.size(), 1u);
        EXPECT_TRUE(messagePort.boxes[0].question);
        // No is the default button, so pressing Enter without reading keeps the host.
        EXPECT_TRUE(messagePort.boxes[0].defaultNo);
        EXPECT_EQ(messagePort.boxes[0].text, warning);
        EXPECT_EQ(pool.Setup.FtpHost.Trimmed(), "FTP://Other.Example:2121/www");
        EXPECT_EQ(zb::LoadEncryptedFtpHosts(registry).count("other.example:2121"), 1u);

        // After No the same dialog is still open with its host box empty, so a second Ok asks the
        // question again. That makes two boxes in all.
        messagePort.answers = {zb::kAnswerYes};
        Click(dialog, "butOk");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(messagePort.boxes.size(), 2u);
        EXPECT_EQ(pool.Setup.FtpHost.Trimmed(), "");
    }
    // A second registry opened on the same file shows that the removal reached the disk and not
    // just the first object's memory.
    zb::SettingsRegistry reread{settings};
    zb::Registry stored{reread};
    EXPECT_EQ(zb::LoadEncryptedFtpHosts(stored), (std::set<std::string>{"ftp.example.org:21", "third.example:21"}));
    EXPECT_TRUE(zb::LoadTrustedFtpCertificates(stored).empty());

    // A host never held to encryption goes without a word.
    pool.Setup.FtpHost = "plain.example";
    {
        zb::frmFTP dialog(pool, messages, {}, &registry);
        removeHost(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // The count is still 2 from the host before, so this removal asked nothing.
    EXPECT_EQ(messagePort.boxes.size(), 2u);
}

TEST(PublishDialogs, FtpManagerStoresEveryFieldAndLeavesAnUnchangedPoolUnchanged) {
    zb::Pool pool = PublishPool();
    FakeMessagePort port;
    zb::Messages messages(port);
    {
        // Ok on untouched fields must not mark the pool, so the dialog has to compare the values
        // with those stored before it sets PoolChanged.
        zb::frmFTP dialog(pool, messages, {});
        dialog.show();
        Click(dialog, "butOk");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(pool.PoolChanged);

    pool.KeptFtpPassword = zb::KeptSecret{"unreadable", "P123"};
    zb::frmFTP dialog(pool, messages, {});
    dialog.show();
    Click(dialog, "cbLaunchIt");  // greys the address but keeps it
    EXPECT_FALSE(Get<QLineEdit>(dialog, "txtRelatedURL")->isEnabled());
    // The blanks around the host are dropped on storing; the check below expects the bare name.
    TypeInto(dialog, "txtHostName", QStringLiteral("  ftp.other.org "));
    TypeInto(dialog, "txtPassword", QStringLiteral("new pw"));
    Click(dialog, "AppliesPDF");
    Click(dialog, "rbAllAtOnce");
    Get<QComboBox>(dialog, "lbFTPAction")->setCurrentIndex(2);
    Click(dialog, "butOk");
    const zb::SetupRecord& s = pool.Setup;
    EXPECT_EQ(s.FtpHost.RTrimmed(), "ftp.other.org");
    EXPECT_EQ(s.FtpPassword.RTrimmed(), "new pw");
    EXPECT_FALSE(pool.KeptFtpPassword);  // the new password replaces the unreadable one
    EXPECT_EQ(s.FtpLaunchAfterUpload.Str(), "N");
    // The address was greyed by the click on cbLaunchIt, but a disabled box is still stored with
    // its text, so switching the launch back on later finds it again.
    EXPECT_EQ(s.FtpReportUrl.RTrimmed(), "http://example.org/reports");
    EXPECT_EQ(s.FtpForPdfReports.Str(), "Y");
    EXPECT_EQ(s.FtpTransferMode.Str(), "A");
    EXPECT_EQ(s.FtpPromptMode, 2);
    EXPECT_TRUE(pool.PoolChanged);

    // Only the prompt changed: that too marks the pool.
    pool.PoolChanged = false;
    // A fresh dialog is needed because the one before has been accepted. The flag was cleared
    // above, so the prompt alone accounts for it being set.
    zb::frmFTP again(pool, messages, {});
    again.show();
    Get<QComboBox>(again, "lbFTPAction")->setCurrentIndex(0);
    Click(again, "butOk");
    EXPECT_TRUE(pool.PoolChanged);
    EXPECT_EQ(pool.Setup.FtpPromptMode, 0);
}

TEST(PublishDialogs, BuildWebSiteChecksThePageUsage) {
    zb::Pool pool = PublishPool();
    FakeMessagePort port;
    zb::Messages messages(port);
    zb::frmWebSite dialog(pool, messages, {});
    dialog.show();
    EXPECT_EQ(Get<QLineEdit>(dialog, "TXT_WebSiteUsage")->text(), "75");
    EXPECT_EQ(Get<QComboBox>(dialog, "lstWebSiteHome")->currentText(), "Index");
    // 0 and 101 lie just outside the range on either side, and 100, typed after the loop, is the
    // highest value accepted.
    for (const auto& [typed, message] : {std::pair{"0", "Page usage % must be between 1 and 100."},
                                         std::pair{"101", "Page usage % must be between 1 and 100."},
                                         std::pair{"x", "Page usage % must be numeric."}}) {
        TypeInto(dialog, "TXT_WebSiteUsage", QString::fromLatin1(typed));
        Click(dialog, "BUT_Build");
        EXPECT_EQ(port.LastText(), message) << typed;
        EXPECT_FALSE(dialog.BuildingWebSite());
    }
    TypeInto(dialog, "TXT_WebSiteUsage", QStringLiteral("100"));
    // Each click flips the value from PublishPool: the news goes from "N" to "Y" and the menu from
    // "Y" to "N". The top players box is not clicked and has to keep its "Y".
    Click(dialog, "CB_IncludeNews");
    Click(dialog, "CB_IncludeMenu");
    Click(dialog, "BUT_Build");
    EXPECT_TRUE(dialog.BuildingWebSite());
    EXPECT_EQ(pool.Setup.WebSitePageUsage, 100);
    EXPECT_EQ(pool.Setup.WebSiteNews.Str(), "Y");
    EXPECT_EQ(pool.Setup.WebSiteMenu.Str(), "N");
    EXPECT_EQ(pool.Setup.WebSiteTopPlayers.Str(), "Y");
    EXPECT_TRUE(pool.PoolChanged);

    // A pool of its own, since the first one is already changed. The tick set before Cancel must
    // not reach it: choices are written to the pool on Build.
    zb::Pool untouched = PublishPool();
    zb::frmWebSite cancelled(untouched, messages, {});
    cancelled.show();
    Click(cancelled, "CB_IncludeNews");
    Click(cancelled, "BUT_Cancel");
    EXPECT_FALSE(cancelled.BuildingWebSite());
    EXPECT_EQ(untouched.Setup.WebSiteNews.Str(), "N");
    EXPECT_FALSE(untouched.PoolChanged);
}

TEST(PublishDialogs, SiteDialogShowsTheSiteAndAsksForHelp) {
    FakeMessagePort port;
    zb::Messages messages(port);
    std::vector<zb::HelpCommand> asked;
    // The name and the address come in with trailing blanks, as padded fields do, and the name box
    // shows its text without them. The last argument records the help requests so that the test
    // can compare them.
    zb::frmSite dialog(zb::frmSite::Mode::Update, "League   ", "http://league.example/  ", messages, nullptr,
                       [&](zb::HelpCommand c) { asked.push_back(c); });
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Update Web Site");
    EXPECT_EQ(Get<QLineEdit>(dialog, "TXT_CustomWebSite")->text(), "League");
    EXPECT_EQ(zb::TypingLimitOf(Get<QLineEdit>(dialog, "TXT_CustomWebSite")), 25);
    EXPECT_EQ(zb::TypingLimitOf(Get<QLineEdit>(dialog, "TXT_CustomWebURL")), 200);
    Click(dialog, "BUT_Help");
    EXPECT_EQ(asked, std::vector<zb::HelpCommand>{zb::HelpCommand::ActiveWindow});
    // Three blanks count as no name at all. The refusal leaves the dialog open, so its result is
    // still 0.
    TypeInto(dialog, "TXT_CustomWebSite", QStringLiteral("   "));
    Click(dialog, "BUT_Ok");
    EXPECT_EQ(port.LastText(), "A web site name must be entered.");
    EXPECT_EQ(dialog.result(), 0);
}

}  // namespace
}  // namespace zbtest
