// Uploads to a local FTP server (pyftpdlib): many files over one login, in
// binary, whole or in chunks; the pieces of a file; a misspelt folder; a
// refused login with the server's answer; Cancel; and the checks of the
// pool's FTP settings before anything is sent.
#include <gtest/gtest.h>

#include <tuple>

#include "TransferFixture.h"
#include "model/Records.h"
#include "platform/SettingsRegistry.h"
#include "remote/EncryptedFtpHosts.h"
#include "remote/FtpUpload.h"
#include "remote/ServerReply.h"
#include "shell/Registry.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

struct FtpRig : TransferRig {
    FtpRig() {
        setup.FtpHost = ftp.Address();
        setup.FtpUser = ftp.User();
        setup.FtpPassword = ftp.Password();
        setup.FtpTransferMode = "A";
        setup.FtpChunkSize = 1024;
    }
    bool Upload(const std::string& pattern, const std::string& remoteFolder = "") {
        return zb::FtpUploadLocal(setup, FilesMatching(pattern), "Uploading Reports", zbtest::StoredPathOfBytes(remoteFolder), services, messages, folder);
    }
    // The commands of the log from the first STOR's session on.
    std::vector<std::string> Commands() const { return ftp.Commands(); }

    FtpPeer ftp;
    zb::SetupRecord setup;
    FakeMessagePort port;
    zb::Messages messages{port};
};

// Every STOR goes in binary: the last TYPE before it (said once a login)
// is "TYPE I".
void ExpectBinaryStores(const std::vector<std::string>& commands, std::size_t stores) {
    std::size_t seen = 0;
    std::string type;
    for (const std::string& c : commands) {
        if (c.rfind("TYPE", 0) == 0) type = c;
        if (c.rfind("USER", 0) == 0) type.clear();
        if (c.rfind("STOR", 0) == 0) {
            ++seen;
            EXPECT_EQ(type, "TYPE I") << c;
        }
    }
    EXPECT_EQ(seen, stores);
}

TEST(FtpTransfer, ThreeFilesOverOneLoginArriveByteForByte) {
    for (const char* mode : {"A", "C"}) {
        SCOPED_TRACE(mode);
        FtpRig rig;
        rig.setup.FtpTransferMode = mode;
        const std::string pdf = BinaryBytes(70000, 3);
        const std::string page = "<html>\r\nline\nline\r</html>\r\n";
        const std::string script = "#!/usr/bin/perl\nprint \"ok\\n\";\n";
        rig.File("pages/report.pdf", pdf);
        rig.File("pages/index.htm", page);
        rig.File("pages/entry.pl", script);
        std::filesystem::create_directories(rig.ftp.Root() / "www" / "pool");
        ASSERT_TRUE(rig.Upload((rig.folder / "pages" / "*").string(), "www/pool"));
        EXPECT_TRUE(rig.port.boxes.empty()) << rig.port.LastText();

        const auto remote = rig.ftp.Root() / "www" / "pool";
        EXPECT_TRUE(ReadFile(remote / "report.pdf") == pdf);
        EXPECT_TRUE(ReadFile(remote / "index.htm") == page);
        EXPECT_TRUE(ReadFile(remote / "entry.pl") == script);
        EXPECT_EQ(rig.ftp.Logins(), 1);
        ExpectBinaryStores(rig.Commands(), 3);
        EXPECT_EQ(rig.window.overalls.back(), "Overall Progress (Uploading file 3 of 3)");
        EXPECT_EQ(rig.window.overallMax, static_cast<std::int64_t>(pdf.size() + page.size() + script.size()));
        EXPECT_EQ(rig.window.overallValues.back(), rig.window.overallMax);
        EXPECT_TRUE(rig.window.Saw("Uploading report.pdf"));
        // The password never shows in the server's log.
        EXPECT_EQ(rig.ftp.Log().find(rig.ftp.Password()), std::string::npos);
    }
}

TEST(FtpTransfer, ChunkedPiecesAddUpToTheFile) {
    FtpRig rig;
    rig.setup.FtpTransferMode = "C";
    rig.setup.FtpChunkSize = 1024;
    const std::string two = BinaryBytes(2048, 5);
    const std::string odd = BinaryBytes(3001, 6);
    rig.File("in/two.bin", two);
    rig.File("in/odd.bin", odd);
    rig.File("in/empty.txt", "");
    std::vector<std::int64_t> values;
    rig.window.onValue = [&](std::int64_t v, zb::InternetEngine&) { values.push_back(v); };
    ASSERT_TRUE(rig.Upload((rig.folder / "in" / "two.bin").string()));
    EXPECT_EQ(values, (std::vector<std::int64_t>{0, 1024, 2048}));  // two pieces, not three
    ASSERT_TRUE(rig.Upload((rig.folder / "in" / "*").string()));
    EXPECT_TRUE(ReadFile(rig.ftp.Root() / "two.bin") == two);
    EXPECT_TRUE(ReadFile(rig.ftp.Root() / "odd.bin") == odd);
    ASSERT_TRUE(std::filesystem::exists(rig.ftp.Root() / "empty.txt"));
    EXPECT_EQ(std::filesystem::file_size(rig.ftp.Root() / "empty.txt"), 0u);
    EXPECT_EQ(rig.ftp.Logins(), 2);
}

TEST(FtpTransfer, AMisspeltFolderStoresNothing) {
    FtpRig rig;
    rig.File("up/a.htm", "a");
    rig.File("up/b.htm", "b");
    EXPECT_FALSE(rig.Upload((rig.folder / "up" / "*.htm").string(), "no/such/folder"));
    ASSERT_EQ(rig.window.errors.size(), 1u);
    EXPECT_EQ(rig.window.errors[0].message.StoredForm(),
              "Remote location (FTP Site) not found.  Check the spelling of the remote location.");
    EXPECT_NE(rig.window.errors[0].serverResponse.find("550"), std::string::npos);
    for (const std::string& c : rig.Commands()) EXPECT_NE(c.rfind("STOR", 0), 0u) << c;
    EXPECT_TRUE(std::filesystem::is_empty(rig.ftp.Root()));
    EXPECT_TRUE(rig.port.boxes.empty());  // shown by the window, not again by the check
}

TEST(FtpTransfer, AFailureOnTheSecondFileLeavesTheThirdUntouched) {
    FtpRig rig;
    rig.File("m/a.htm", "a");
    rig.File("m/b.htm", "b");
    rig.File("m/c.htm", "c");
    std::filesystem::create_directories(rig.ftp.Root() / "b.htm");  // the server cannot store over a folder
    std::vector<std::string> overallWhileB;
    rig.window.onStatus = [&](const std::string& status, zb::InternetEngine&) {
        if (status == "Uploading b.htm") overallWhileB.push_back(rig.window.overalls.back());
    };
    EXPECT_FALSE(rig.Upload((rig.folder / "m" / "*.htm").string()));
    EXPECT_EQ(overallWhileB, std::vector<std::string>{"Overall Progress (Uploading file 2 of 3)"});
    EXPECT_EQ(ReadFile(rig.ftp.Root() / "a.htm"), "a");
    EXPECT_FALSE(std::filesystem::exists(rig.ftp.Root() / "c.htm"));
    ASSERT_EQ(rig.window.errors.size(), 1u);
    // A folder under the page's name is neither moved aside nor replaced.
    EXPECT_EQ(rig.window.errors[0].message.StoredForm(),
              "Error encountered trying to FTP put file on the server.  The site has no copy of b.htm.");
    EXPECT_EQ(rig.window.errors[0].others.StoredForm(),
              "\r\n\r\nSent before it: a.htm.\r\n\r\nNot sent, so the site keeps the copies it had: c.htm.");
    EXPECT_TRUE(std::filesystem::is_directory(rig.ftp.Root() / "b.htm"));
    EXPECT_NE(rig.window.errors[0].serverResponse.find("550"), std::string::npos) << rig.window.errors[0].serverResponse;
    EXPECT_EQ(rig.window.errors[0].systemText.rfind("550", 0), 0u) << rig.window.errors[0].systemText;
    EXPECT_EQ(rig.ftp.Logins(), 1);
}

// A refused login, a refused connection, a silent host, a host that closes
// at once or is full, and a certificate that cannot be verified each say what
// happened, whichever step made the login, followed by the server's or the
// library's own words; only a folder that cannot be set is "not found".
TEST(FtpTransfer, LoginFailuresAreToldApart) {
    FtpRig rig;
    rig.services.settings.timeoutSeconds = 2;
    const std::string file = rig.File("r/a.htm", "a");
    std::filesystem::create_directories(rig.ftp.Root() / "www");
    DeadPort refusing(DeadPort::Refusing);
    DeadPort silent(DeadPort::Silent);
    DeadPort closing(DeadPort::Closing);
    FullFtpPeer full;
    VsftpdPeer selfSigned;
    struct Case {
        std::string name, host, password, folder;
        int number;
        std::string message, words;
    };
    const std::vector<Case> cases = {
        {"wrong password, folder first", rig.ftp.Address(), "wrong", "www", 67,
         "The FTP site refused the user name or password.", "530"},
        {"wrong password, file first", rig.ftp.Address(), "wrong", "", 67,
         "The FTP site refused the user name or password.", "530"},
        {"refused connection", refusing.Address(), rig.ftp.Password(), "www", 7,
         "The FTP site did not accept a connection.", "Couldn't connect to server"},
        {"silent host", silent.Address(), rig.ftp.Password(), "www", 28,
         "The FTP site did not answer within 2 seconds.", "Timeout was reached"},
        {"closed at once", closing.Address(), rig.ftp.Password(), "www", 56, "The FTP site closed the connection.",
         "Failure when receiving data from the peer"},
        {"full", full.Address(), rig.ftp.Password(), "www", 28, "The FTP site refused the connection.",
         "421 Too many connections. Service temporarily unavailable."},
        {"certificate not verified", selfSigned.Address(), rig.ftp.Password(), "www", 60,
         "The FTP site's certificate could not be verified, so the user name and password were not sent.",
         "SSL certificate problem: self-signed certificate"},
        {"misspelt folder", rig.ftp.Address(), rig.ftp.Password(), "no/such/folder", 9,
         "Remote location (FTP Site) not found.  Check the spelling of the remote location.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.window.errors.clear();
        rig.setup.FtpHost = c.host;
        rig.setup.FtpPassword = c.password;
        EXPECT_FALSE(rig.Upload(file, c.folder));
        if (c.name == "silent host") {
            // Given up when the message says: the login's connection is closed
            // at the time-out, not held while waiting for the host to close it.
            EXPECT_EQ(silent.Releases(1), std::vector<DeadPort::Release>{DeadPort::Release::ClosedAtOnce});
        }
        ASSERT_EQ(rig.window.errors.size(), 1u);
        const zb::InternetError& e = rig.window.errors[0];
        EXPECT_EQ(e.number, c.number);
        EXPECT_EQ(zb::InternetErrorText(e).StoredForm().rfind("Error: " + std::to_string(c.number) + "\r\n\r\n" + c.message, 0), 0u)
            << zb::InternetErrorText(e).StoredForm();
        EXPECT_NE(e.systemText.find(c.words), std::string::npos) << e.systemText;
        // The server's refusal is kept for the extended window too.
        if (c.number == 67) {
            EXPECT_EQ(e.serverResponse.rfind("530", 0), 0u) << e.serverResponse;
        }
    }
    for (const std::string& c : rig.Commands()) EXPECT_NE(c.rfind("STOR", 0), 0u) << c;
    for (const std::string& c : selfSigned.Commands()) EXPECT_NE(c.rfind("USER", 0), 0u) << c;
}

// A file's name is the file system's (UTF-8): it arrives under that name
// and the status line carries it unchanged.
TEST(FtpTransfer, AnAccentedNameArrivesAndShowsAsItIs) {
    FtpRig rig;
    const std::string name = "zo\xc3\xab page.htm";
    rig.File("u/" + name, "<p>zoe</p>");
    ASSERT_TRUE(rig.Upload((rig.folder / "u" / "*.htm").string()));
    EXPECT_EQ(ReadFile(rig.ftp.Root() / name), "<p>zoe</p>");
    EXPECT_TRUE(rig.window.Saw("Uploading " + name));
}

// The login is stored text and the folders paths in their stored form
// (Windows-1252, a letter outside it as its reference); the server reads
// them in UTF-8.
TEST(FtpTransfer, ALoginAndFoldersOutsideAsciiReachTheServerInUtf8) {
    FtpRig rig;
    FtpPeer server("j\xC3\xBCrgen", "p\xC3\xA4 ss\xE2\x82\xAC");
    rig.setup.FtpHost = server.Address();
    rig.setup.FtpUser = "j\xFCrgen";
    rig.setup.FtpPassword = "p\xE4 ss\x80";
    const std::string file = rig.File("l/a.htm", "<p>a</p>");
    const std::vector<std::pair<std::string, std::string>> folders = {
        {"d\xE9j\xE0", "d\xC3\xA9j\xC3\xA0"},
        {"caf\xE9", "caf\xC3\xA9"},
        {"&#1054;&#1090;", "\xD0\x9E\xD1\x82"},
        {"/caf\xE9/&#1054;&#1090;", "caf\xC3\xA9/\xD0\x9E\xD1\x82"},
    };
    for (const auto& [stored, onServer] : folders) {
        SCOPED_TRACE(onServer);
        std::filesystem::create_directories(server.Root() / onServer);
        rig.window.errors.clear();
        EXPECT_TRUE(rig.Upload(file, stored));
        for (const zb::InternetError& e : rig.window.errors) ADD_FAILURE() << e.message.StoredForm() << " " << e.systemText;
        EXPECT_EQ(ReadFile(server.Root() / onServer / "a.htm"), "<p>a</p>");
    }
    EXPECT_EQ(server.Logins(), static_cast<int>(folders.size()));
}

// A host that took an encrypted login is remembered; when it later refuses
// encryption the upload stops before the user name and password are sent.
TEST(FtpTransfer, AHostThatTookEncryptionNeverGetsTheLoginInClear) {
    std::vector<std::string> remembered;
    {
        FtpRig rig;
        FtpPeer tls("organiser", "s3cret pass", FtpPeerTls::Offered);
        rig.setup.FtpHost = tls.Address();
        rig.services.settings.caFile = tls.Certificate().string();
        rig.services.rememberEncryptedFtpHost = [&](const std::string& host) { remembered.push_back(host); };
        rig.File("e/a.htm", "a");
        std::filesystem::create_directories(tls.Root() / "www");
        // The login and the folder step go encrypted. The encrypted data
        // connection for the file does not come up against this server, so
        // only the logins are looked at.
        rig.Upload((rig.folder / "e" / "a.htm").string(), "www");
        EXPECT_EQ(remembered, std::vector<std::string>{"127.0.0.1:" + std::to_string(tls.Port())});
        bool encrypted = false;
        for (const std::string& c : tls.Commands()) {
            encrypted = c.rfind("AUTH", 0) == 0 || (encrypted && c.rfind("QUIT", 0) != 0);
            if (c.rfind("USER", 0) == 0 || c.rfind("PASS", 0) == 0) {
                EXPECT_TRUE(encrypted) << c;
            }
        }
        EXPECT_GE(tls.Logins(), 1);

        // A plain server, never encrypted before: the login goes as the server allows.
        rig.setup.FtpHost = rig.ftp.Address();
        remembered.clear();
        ASSERT_TRUE(rig.Upload((rig.folder / "e" / "a.htm").string()));
        EXPECT_TRUE(remembered.empty());
        EXPECT_EQ(rig.ftp.Logins(), 1);
    }

    // The same plain server, where an encrypted login was taken before.
    FtpRig rig;
    rig.services.settings.encryptedFtpHosts = {"127.0.0.1:" + std::to_string(rig.ftp.Port())};
    rig.File("e/a.htm", "a");
    EXPECT_FALSE(rig.Upload((rig.folder / "e" / "a.htm").string()));
    ASSERT_EQ(rig.window.errors.size(), 1u);
    EXPECT_EQ(rig.window.errors[0].message.StoredForm(),
              "The FTP site 127.0.0.1 took an encrypted login before but refused one now, so the user name and "
              "password were not sent.  If the site no longer offers encryption, remove its host name in the FTP "
              "Manager, say Yes to the warning, and then enter it again to log in without it.");
    for (const std::string& c : rig.Commands()) {
        EXPECT_NE(c.rfind("USER", 0), 0u) << c;
        EXPECT_NE(c.rfind("PASS", 0), 0u) << c;
    }
    EXPECT_EQ(rig.ftp.Logins(), 0);
    EXPECT_FALSE(std::filesystem::exists(rig.ftp.Root() / "a.htm"));
}

// A party that took AUTH and broke the handshake is held to encryption from
// then on: when it refuses AUTH on the next connection, the login is not
// sent in clear, the upload stops with the reason, and the host is
// remembered.
TEST(FtpTransfer, AHostThatTookAuthGetsNoLoginInClearOnTheRetry) {
    FtpRig rig;
    ScriptedFtpPeer party(ScriptedFtpPeer::AuthThenBreak);
    std::vector<std::string> remembered;
    rig.services.rememberEncryptedFtpHost = [&](const std::string& host) { remembered.push_back(host); };
    rig.setup.FtpHost = party.Address();
    EXPECT_FALSE(rig.Upload(rig.File("b/a.htm", "a")));
    ASSERT_EQ(rig.window.errors.size(), 1u);
    EXPECT_EQ(rig.window.errors[0].message.StoredForm(),
              "The FTP site offered encryption, but no encrypted connection to it could be made (TLS handshake "
              "failed), so the user name and password were not sent.");
    const auto commands = party.Commands();
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back().first, 2) << "the retry came";
    for (const auto& [connection, c] : commands) {
        EXPECT_NE(c.rfind("USER", 0), 0u) << c;
        EXPECT_NE(c.rfind("PASS", 0), 0u) << c;
    }
    EXPECT_EQ(remembered, std::vector<std::string>{"127.0.0.1:" + std::to_string(party.Port())});
    EXPECT_FALSE(std::filesystem::exists(party.Root() / "a.htm"));
}

// A server that empties the file it is to store and then refuses the
// connection that carries it, on a new login too, stops the upload there,
// with the server's words; its page is the one it had.
TEST(FtpTransfer, ARefusedDataConnectionKeepsTheSitesPage) {
    FtpRig rig;
    ScriptedFtpPeer party(ScriptedFtpPeer::RefuseData);
    rig.setup.FtpHost = party.Address();
    WriteFile(party.Root() / "index.htm", "<p>old</p>");
    rig.File("d/index.htm", "<p>new</p>");
    rig.File("d/news.htm", "<p>news</p>");
    EXPECT_FALSE(rig.Upload((rig.folder / "d" / "*.htm").string()));
    ASSERT_EQ(rig.window.errors.size(), 1u);
    const zb::InternetError& e = rig.window.errors[0];
    // The party lists no file: whether it had a page is not known.
    EXPECT_EQ(e.message.StoredForm(),
              "The FTP site refused the connection for the file index.htm, so index.htm was not sent; the site "
              "keeps the copy of index.htm it had before, if any.");
    EXPECT_EQ(e.others.StoredForm(), "\r\n\r\nNot sent, so the site keeps the copies it had: news.htm.");
    EXPECT_EQ(e.systemText, "522 SSL connection failed: session reuse required");
    int stores = 0;
    for (const auto& [connection, c] : party.Commands()) stores += c.rfind("STOR", 0) == 0;
    EXPECT_EQ(stores, 2);
    EXPECT_EQ(ReadFile(party.Root() / "index.htm"), "<p>old</p>");
    EXPECT_FALSE(std::filesystem::exists(party.Root() / "news.htm"));
}

// An answer that runs past what the library reads of one (300 KB) ends the
// connection on this side: the message says so, not that the site closed it.
TEST(FtpTransfer, AnAnswerTooLongToReadIsToldAsSuch) {
    FtpRig rig;
    ScriptedFtpPeer party(ScriptedFtpPeer::LongAnswer);
    rig.setup.FtpHost = party.Address();
    EXPECT_FALSE(rig.Upload(rig.File("e/index.htm", "<p>new</p>"), "www"));
    ASSERT_EQ(rig.window.errors.size(), 1u);
    EXPECT_EQ(rig.window.errors[0].message.StoredForm(),
              "The FTP site sent an answer longer than the program reads (300 KB), so the connection to it was "
              "closed.");
    EXPECT_FALSE(std::filesystem::exists(party.Root() / "index.htm"));
}

// The advice of a changed certificate followed: the host typed again in the
// FTP Manager lets go of the certificate, and the party now at that host
// refuses encryption. The login is not sent in clear, whether the settings
// recorded the encrypted login or only the trust.
TEST(FtpTransfer, ACertificateLetGoKeepsTheHostHeldToEncryption) {
    for (const bool recorded : {true, false}) {
        SCOPED_TRACE(recorded);
        FtpRig rig;
        const std::string key = "127.0.0.1:" + std::to_string(rig.ftp.Port());
        zb::SettingsRegistry registryPort{MakeTempDir("letgo") / "settings.ini"};
        zb::Registry registry{registryPort};
        if (recorded) zb::RememberEncryptedFtpHost(registry, key);
        zb::TrustFtpCertificate(registry, key, "sha256//" + std::string(43, 'Q') + "=");

        zb::ForgetTrustedFtpCertificate(registry, rig.ftp.Address());
        EXPECT_TRUE(zb::LoadTrustedFtpCertificates(registry).empty());
        rig.services.settings.encryptedFtpHosts = zb::LoadEncryptedFtpHosts(registry);
        rig.services.settings.trustedFtpCertificates = zb::LoadTrustedFtpCertificates(registry);
        EXPECT_FALSE(rig.Upload(rig.File("a.htm", "a")));
        ASSERT_EQ(rig.window.errors.size(), 1u);
        EXPECT_EQ(rig.window.errors[0].message.StoredForm().rfind("The FTP site 127.0.0.1 took an encrypted login before but "
                                                     "refused one now, so the user name and password were not sent.",
                                                     0),
                  0u)
            << rig.window.errors[0].message.StoredForm();
        for (const std::string& c : rig.Commands()) {
            EXPECT_NE(c.rfind("USER", 0), 0u) << c;
            EXPECT_NE(c.rfind("PASS", 0), 0u) << c;
        }
        EXPECT_FALSE(std::filesystem::exists(rig.ftp.Root() / "a.htm"));
    }
}

// A server that speaks only TLS 1.3 takes the upload encrypted; one that
// speaks no version this program takes is told as such, before any login.
TEST(FtpTransfer, TheTlsVersionIsWhatTheServerSpeaks) {
    for (const bool remembered : {false, true}) {
        SCOPED_TRACE(remembered);
        FtpRig rig;
        FtpPeer tls13("organiser", "s3cret pass", FtpPeerTls::OnlyTls13);
        rig.setup.FtpHost = tls13.Address();
        rig.services.settings.caFile = tls13.Certificate().string();
        if (remembered) rig.services.settings.encryptedFtpHosts = {"127.0.0.1:" + std::to_string(tls13.Port())};
        const std::string pdf = BinaryBytes(50000, 5);
        rig.File("v/a.pdf", pdf);
        rig.File("v/b.htm", "<p>b</p>");
        std::filesystem::create_directories(tls13.Root() / "www");
        ASSERT_TRUE(rig.Upload((rig.folder / "v" / "*").string(), "www")) << rig.port.LastText();
        EXPECT_TRUE(rig.window.errors.empty());
        EXPECT_TRUE(ReadFile(tls13.Root() / "www" / "a.pdf") == pdf);
        EXPECT_EQ(ReadFile(tls13.Root() / "www" / "b.htm"), "<p>b</p>");
        EXPECT_EQ(tls13.Logins(), 1);
        const auto commands = tls13.Commands();
        const auto user = std::find_if(commands.begin(), commands.end(),
                                       [](const std::string& c) { return c.rfind("USER", 0) == 0; });
        ASSERT_NE(user, commands.end());
        EXPECT_NE(std::find_if(commands.begin(), user, [](const std::string& c) { return c.rfind("AUTH", 0) == 0; }),
                  user);
    }

    FtpRig rig;
    FtpPeer old("organiser", "s3cret pass", FtpPeerTls::OnlyTls11);
    rig.setup.FtpHost = old.Address();
    rig.services.settings.caFile = old.Certificate().string();
    rig.File("v/b.htm", "<p>b</p>");
    EXPECT_FALSE(rig.Upload((rig.folder / "v" / "b.htm").string(), "www"));
    ASSERT_EQ(rig.window.errors.size(), 1u);
    EXPECT_EQ(rig.window.errors[0].message.StoredForm(),
              "The FTP site offered encryption, but no encrypted connection to it could be made (TLS handshake "
              "failed), so the user name and password were not sent.");
    EXPECT_FALSE(rig.window.errors[0].systemText.empty());
    for (const std::string& c : old.Commands()) {
        EXPECT_NE(c.rfind("USER", 0), 0u) << c;
        EXPECT_NE(c.rfind("PASS", 0), 0u) << c;
    }
}

TEST(FtpTransfer, CancelDuringChunksReturnsFalseSilently) {
    FtpRig rig;
    rig.setup.FtpTransferMode = "C";
    rig.File("c/big.bin", BinaryBytes(400000, 9));
    rig.File("c/next.bin", "next");
    rig.window.onValue = [](std::int64_t v, zb::InternetEngine& engine) {
        if (v >= 4096) engine.Cancel();
    };
    EXPECT_FALSE(rig.Upload((rig.folder / "c" / "*").string()));
    EXPECT_TRUE(rig.window.errors.empty());
    EXPECT_TRUE(rig.port.boxes.empty());
    EXPECT_FALSE(std::filesystem::exists(rig.ftp.Root() / "next.bin"));
}

TEST(FtpTransfer, ThePoolsSettingsAreCheckedFirst) {
    FtpRig rig;
    const std::string file = rig.File("s/a.htm", "a");
    const std::string tail = "\r\n\r\nPlease to to the FTP Manager and enter your FTP connection information.";
    rig.setup.FtpPassword = "   ";
    EXPECT_FALSE(rig.Upload(file));
    EXPECT_EQ(rig.port.LastText(), "FTP Password has not been configured." + tail);
    rig.setup.FtpHost = "";
    EXPECT_FALSE(rig.Upload(file));
    EXPECT_EQ(rig.port.LastText(), "FTP Host Name has not been configured." + tail);
    rig.setup.FtpHost = rig.ftp.Address();
    rig.setup.FtpPassword = rig.ftp.Password();
    rig.setup.FtpUser = "";
    EXPECT_FALSE(rig.Upload(file));
    EXPECT_EQ(rig.port.LastText(), "FTP User Name has not been configured." + tail);
    rig.setup.FtpUser = rig.ftp.User();
    // A host that names no server says why, and never shows a user part.
    const std::string numeric = "  A host of digits and dots only is read as an IPv4 address, which is four numbers "
                                "from 0 to 255 between dots.";
    const std::string grammar = "  It should be a host name, host:port or [IPv6 address]:port, with a port from 1 to "
                                "65535.";
    for (const auto& [host, shown, why] :
         {std::tuple<std::string, std::string, std::string>{"999.999.999.999:21", "999.999.999.999:21", numeric},
          {"ftp://ann:secret@1.2.3/www", "ftp://1.2.3/www", numeric},
          {"files.example:99999", "files.example:99999", grammar}}) {
        rig.setup.FtpHost = host;
        EXPECT_FALSE(rig.Upload(file));
        EXPECT_EQ(rig.port.LastText(), "The FTP Host Name \"" + shown + "\" is not the address of a server." + why + tail);
    }
    // A folder typed after the host would be passed over: the files would
    // go to the login folder.
    for (const auto& [host, shown, folder] :
         {std::tuple<std::string, std::string, std::string>{"ftp.example.com/public_html",
                                                            "ftp.example.com/public_html", "public_html"},
          {"ftp://ann@" + rig.ftp.Address() + "/www/pool/", "ftp://" + rig.ftp.Address() + "/www/pool/", "www/pool"}}) {
        rig.setup.FtpHost = host;
        EXPECT_FALSE(rig.Upload(file));
        EXPECT_EQ(rig.port.LastText(), "The FTP Host Name \"" + shown + "\" names a folder (\"" + folder +
                                           "\") after the host.  Type the host alone as the Host Name, and the "
                                           "folder in the Report Directory box." + tail);
    }
    rig.setup.FtpHost = rig.ftp.Address();
    EXPECT_FALSE(rig.Upload((rig.folder / "s" / "*.pdf").string()));
    EXPECT_EQ(rig.port.LastText(), "Local file or folder does not exist.\r\n\r\n" + (rig.folder / "s" / "*.pdf").string());
    // The path is shown as stored text: a letter of the code page as its
    // byte, any other as its reference, whether or not its folder is there.
    std::filesystem::create_directories(rig.folder / "d\xC3\xA9j\xC3\xA0");
    for (const auto& [path, shown] :
         {std::pair{rig.folder / "d\xC3\xA9j\xC3\xA0" / "\xCE\xA9.htm", rig.folder.string() + "/d\xE9j\xE0/&#937;.htm"},
          std::pair{rig.folder / "\xCE\xA9" / "a.htm", rig.folder.string() + "/&#937;/a.htm"}}) {
        EXPECT_FALSE(zb::FtpUploadLocal(rig.setup, zb::UploadFileAt(path, {}), "Uploading", {}, rig.services, rig.messages,
                                        rig.folder));
        EXPECT_EQ(rig.port.LastText(), "Local file or folder does not exist.\r\n\r\n" + shown);
    }
    EXPECT_EQ(rig.window.runs, 0);
    EXPECT_EQ(rig.ftp.Logins(), 0);
}

// Only regular files among the names go, each once, read through the
// folder: a link, a folder, a name with a path and a missing name are
// passed over. A chosen file that a link replaced goes nowhere, and is
// refused by name.
TEST(FtpTransfer, OnlyRegularFilesOfTheFolderGoUp) {
    FtpRig rig;
    rig.File("r/a.htm", "page");
    const std::string secret = rig.File("private/id_rsa", "key");
    std::filesystem::create_symlink(secret, rig.folder / "r" / "b.htm");
    std::filesystem::create_directories(rig.folder / "r" / "c.htm");
    rig.File("x.htm", "outside");
    const zb::UploadFiles files{zb::FolderHandle::Open(zb::ResolvePath(rig.folder / "r"), false).folder,
                                {"c.htm", "b.htm", "a.htm", "a.htm", "../x.htm", "missing.htm"}};
    ASSERT_TRUE(zb::FtpUploadLocal(rig.setup, files, "Uploading", {}, rig.services, rig.messages, rig.folder))
        << rig.port.LastText();
    std::vector<std::string> arrived;
    for (const auto& e : std::filesystem::directory_iterator(rig.ftp.Root())) arrived.push_back(e.path().filename());
    EXPECT_EQ(arrived, std::vector<std::string>{"a.htm"});
    EXPECT_EQ(ReadFile(rig.ftp.Root() / "a.htm"), "page");

    const std::filesystem::path link = rig.folder / "r" / "b.htm";
    EXPECT_FALSE(zb::FtpUploadLocal(rig.setup, zb::UploadFileAt(link, {}), "Uploading", {}, rig.services, rig.messages,
                                    rig.folder));
    ASSERT_EQ(rig.window.errors.size(), 1u);
    EXPECT_EQ(zb::InternetErrorText(rig.window.errors[0]).StoredForm(),
              "Error: The file " + link.string() +
                  " was replaced by a link, which is not the file this run wrote, so it was not sent.");
    EXPECT_EQ(rig.ftp.Logins(), 1);
}


// A file the run did not write (a page of an earlier run) goes up only when
// it has no other name: a hard link to a private file put in its place
// stays home, whoever owns the file.
TEST(FtpTransfer, AFileWithOtherNamesStaysHome) {
    FtpRig rig;
    const std::string secret = rig.File("private/id_rsa", "-----BEGIN OPENSSH PRIVATE KEY-----");
    rig.File("r/a.htm", "page");
    std::filesystem::create_hard_link(secret, rig.folder / "r" / "export.csv");
    for (const auto& [files, sentBefore] :
         std::vector<std::pair<zb::UploadFiles, std::string>>{
             {zb::UploadFiles{zb::FolderHandle::Open(zb::ResolvePath(rig.folder / "r"), false).folder, {"export.csv"}},
              ""},
             {zb::UploadFiles{zb::FolderHandle::Open(zb::ResolvePath(rig.folder / "r"), false).folder,
                              {"a.htm", "export.csv"}},
              "\r\n\r\nSent before it: a.htm."}}) {
        rig.window.errors.clear();
        EXPECT_FALSE(zb::FtpUploadLocal(rig.setup, files, "Uploading", {}, rig.services, rig.messages, rig.folder));
        // The reason is the message, not a failure of an engine procedure.
        ASSERT_EQ(rig.window.errors.size(), 1u);
        EXPECT_EQ(zb::InternetErrorText(rig.window.errors[0]).StoredForm(),
                  "Error: The file " + (rig.folder / "r" / "export.csv").string() +
                      " has other names (links) as well, so it was not sent." + sentBefore);
    }
    for (const auto& e : std::filesystem::directory_iterator(rig.ftp.Root()))
        EXPECT_NE(ReadFile(e.path()), ReadFile(secret)) << e.path();
}

}  // namespace
}  // namespace zbtest
