// Uploads to a real FTP server that requires TLS and the TLS session resumed
// on every data connection (vsftpd on its defaults): the files arrive byte
// for byte and the login never goes in clear; the hosts that took
// encryption are remembered whatever the first step did; and a certificate
// that cannot be verified is shown to the organiser, who may trust it for
// that host alone.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>

#include "TransferFixture.h"
#include "model/Records.h"
#include "platform/SettingsRegistry.h"
#include "remote/EncryptedFtpHosts.h"
#include "remote/FtpUpload.h"
#include "shell/Registry.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

struct VsftpdRig : TransferRig {
    explicit VsftpdRig(bool tls13 = false) : server(tls13) {
        setup.FtpHost = server.Address();
        setup.FtpUser = server.User();
        setup.FtpPassword = "zb pass";
        setup.FtpTransferMode = "A";
        setup.FtpChunkSize = 65536;
        services.settings.caFile = server.Certificate().string();
        services.rememberEncryptedFtpHost = [this](const std::string& host) { remembered.push_back(host); };
    }
    bool Upload(const std::string& pattern, const std::string& remoteFolder = "") {
        return zb::FtpUploadLocal(setup, FilesMatching(pattern), "Uploading Reports", zbtest::StoredPathOfBytes(remoteFolder), services, messages, folder);
    }
    std::string Key() const { return "127.0.0.1:" + std::to_string(server.Port()); }

    VsftpdPeer server;
    zb::SetupRecord setup;
    FakeMessagePort port;
    zb::Messages messages{port};
    std::vector<std::string> remembered;
};

// Every login of the log came after the server took AUTH, and every data
// connection was protected.
void ExpectLoginsEncrypted(const std::vector<std::string>& commands) {
    bool encrypted = false;
    int logins = 0;
    for (const std::string& c : commands) {
        if (c.rfind("AUTH", 0) == 0) encrypted = true;
        if (c.rfind("USER", 0) == 0 || c.rfind("PASS", 0) == 0) {
            EXPECT_TRUE(encrypted) << c;
            ++logins;
        }
        if (c.rfind("PROT", 0) == 0) {
            EXPECT_EQ(c, "PROT P");
        }
    }
    EXPECT_GT(logins, 0);
}

TEST(FtpEncryption, ManyFilesAndALargeOneArriveByteForByteOverTls) {
    for (const char* mode : {"A", "C"}) {
        SCOPED_TRACE(mode);
        VsftpdRig rig;
        rig.setup.FtpTransferMode = mode;
        std::vector<std::pair<std::string, std::string>> files;
        for (int i = 0; i < 60; ++i) {
            files.emplace_back("page" + std::to_string(100 + i) + ".htm", BinaryBytes(200 + 37 * i, i + 1));
        }
        files.emplace_back("standings.pdf", BinaryBytes(3 << 20, 99));
        for (const auto& [name, bytes] : files) rig.File("site/" + name, bytes);
        std::filesystem::create_directories(rig.server.Root() / "www");
        ASSERT_TRUE(rig.Upload((rig.folder / "site" / "*").string(), "www")) << rig.port.LastText();
        EXPECT_TRUE(rig.window.errors.empty());
        for (const auto& [name, bytes] : files) {
            EXPECT_TRUE(ReadFile(rig.server.Root() / "www" / name) == bytes) << name;
        }
        const std::string log = rig.server.Log();
        EXPECT_EQ(log.find("No SSL session reuse"), std::string::npos);
        ExpectLoginsEncrypted(rig.server.Commands());
        EXPECT_EQ(rig.remembered, std::vector<std::string>{rig.Key()});
    }
}

// A server that speaks TLS 1.3 alone and wants each file's connection to
// resume the login's session (vsftpd's default) gets every file, pages it
// had before included, byte for byte.
TEST(FtpEncryption, ATls13ServerThatWantsTheSessionReusedGetsEveryFile) {
    for (const char* mode : {"A", "C"}) {
        SCOPED_TRACE(mode);
        VsftpdRig rig(true);
        rig.setup.FtpTransferMode = mode;
        std::filesystem::create_directories(rig.server.Root() / "www");
        std::vector<std::pair<std::string, std::string>> files;
        for (int i = 0; i < 60; ++i) {
            const std::string name = "page" + std::to_string(100 + i) + ".htm";
            files.emplace_back(name, BinaryBytes(300 + 41 * i, i + 7));
            rig.File("site/" + name, files.back().second);
            WriteFile(rig.server.Root() / "www" / name, "<p>last week</p>");
        }
        ASSERT_TRUE(rig.Upload((rig.folder / "site" / "*").string(), "www")) << rig.port.LastText();
        EXPECT_TRUE(rig.window.errors.empty());
        for (const auto& [name, bytes] : files) EXPECT_TRUE(ReadFile(rig.server.Root() / "www" / name) == bytes) << name;
        ExpectLoginsEncrypted(rig.server.Commands());
    }
}

// The host is remembered as soon as it takes AUTH, whatever user part its
// setting carries and whatever the first step after the login met.
TEST(FtpEncryption, AHostIsRememberedOnceItTakesEncryption) {
    VsftpdRig rig;
    const std::string file = rig.File("r/a.htm", "a");
    struct Case {
        std::string name, host, user, folder, message;
    };
    const std::vector<Case> cases = {
        {"user part, misspelt folder", "ftp://zbuser@" + rig.server.Address() + "/", rig.server.User(), "no/such",
         "Remote location (FTP Site) not found.  Check the spelling of the remote location."},
        {"refused user", rig.server.Address(), "organiser", "", "The FTP site refused the user name or password."},
        {"user part, upload", "zbuser@" + rig.server.Address(), rig.server.User(), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.remembered.clear();
        rig.window.errors.clear();
        rig.setup.FtpHost = c.host;
        rig.setup.FtpUser = c.user;
        EXPECT_EQ(rig.Upload(file, c.folder), c.message.empty());
        if (!c.message.empty()) {
            ASSERT_EQ(rig.window.errors.size(), 1u);
            EXPECT_EQ(rig.window.errors[0].message.StoredForm(), c.message);
        }
        EXPECT_EQ(rig.remembered, std::vector<std::string>{rig.Key()});
    }
    EXPECT_EQ(ReadFile(rig.server.Root() / "a.htm"), "a");
    ExpectLoginsEncrypted(rig.server.Commands());
}

// One key per host and port: no user part, letters in lower case, a name
// outside ASCII in its IDNA form; each one is kept by the settings.
TEST(FtpEncryption, TheHostKeyIsTheHostAndPortTheConnectionGoesTo) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ftp://zbuser@127.0.0.1:2121/www", "127.0.0.1:2121"},
        {"zb.user@Ftp.Example.ORG", "ftp.example.org:21"},
        {"ftp://a@b@ftp.example.org:990/x@y", "ftp.example.org:990"},
        {"B\xfc" "cher.Example", "xn--bcher-kva.example:21"},
        {"ftp://ann@M\xdc" "NCHEN.example:2121", "xn--mnchen-3ya.example:2121"},
        {"[::1]:2121", "[::1]:2121"},
    };
    const std::filesystem::path settings = MakeTempDir("hostkeys") / "settings.ini";
    {
        zb::SettingsRegistry port{settings};
        zb::Registry registry{port};
        for (const auto& [setting, key] : cases) {
            EXPECT_EQ(zb::FtpHostKey(setting), key) << setting;
            zb::RememberEncryptedFtpHost(registry, zb::FtpHostKey(setting));
        }
    }
    zb::SettingsRegistry port{settings};
    zb::Registry registry{port};
    std::set<std::string> keys;
    for (const auto& [setting, key] : cases) keys.insert(key);
    EXPECT_EQ(zb::LoadEncryptedFtpHosts(registry), keys);
    // Removing the host lets it go, however it is written.
    zb::ForgetEncryptedFtpHost(registry, "ftp://other@b\xfc" "cher.example");
    keys.erase("xn--bcher-kva.example:21");
    EXPECT_EQ(zb::LoadEncryptedFtpHosts(registry), keys);
}

std::string Fingerprint(const std::filesystem::path& pem) {
    QByteArray text = QByteArray::fromStdString(ReadFile(pem));
    text = text.replace("-----BEGIN CERTIFICATE-----", "").replace("-----END CERTIFICATE-----", "");
    const QByteArray der = QByteArray::fromBase64(text.simplified().replace(' ', ""));
    return QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex(':').toUpper().toStdString();
}

int CountStarting(const std::vector<std::string>& commands, const std::string& start) {
    return static_cast<int>(
        std::count_if(commands.begin(), commands.end(), [&](const std::string& c) { return c.rfind(start, 0) == 0; }));
}

// A certificate that cannot be verified is shown with its owner, issuer and
// fingerprint before any login is sent. No stops the upload; Yes trusts it
// for this host and port and the upload goes on encrypted; a different
// certificate later stops the upload before the login.
TEST(FtpEncryption, ACertificateTrustedForItsHostIsPinnedToIt) {
    VsftpdRig rig;
    rig.services.settings.caFile.clear();
    const std::filesystem::path settings = MakeTempDir("trust") / "settings.ini";
    zb::SettingsRegistry registryPort{settings};
    zb::Registry registry{registryPort};
    rig.services.trustFtpCertificate = zb::FtpCertificateQuestion(rig.messages, registry);
    const std::string pdf = BinaryBytes(200000, 7);
    rig.File("t/a.pdf", pdf);
    rig.File("t/b.htm", "<p>b</p>");
    const std::string pattern = (rig.folder / "t" / "*").string();

    rig.port.answers = {zb::kAnswerNo};
    EXPECT_FALSE(rig.Upload(pattern));
    ASSERT_EQ(rig.port.boxes.size(), 2u);
    EXPECT_EQ(rig.port.boxes[1].text, "The certificate of the FTP site " + rig.Key() +
                                          " was not trusted, so nothing was sent to the site: neither the user name "
                                          "and password nor any file.");
    EXPECT_FALSE(rig.port.boxes[1].question);
    const RecordedBox question = rig.port.boxes[0];
    EXPECT_TRUE(question.question);
    EXPECT_TRUE(question.defaultNo);
    EXPECT_NE(question.text.find("could not be verified"), std::string::npos) << question.text;
    EXPECT_NE(question.text.find("self-signed certificate"), std::string::npos) << question.text;
    EXPECT_NE(question.text.find("Owner: CN = 127.0.0.1, O = Zembrook test peer 1"), std::string::npos)
        << question.text;
    EXPECT_NE(question.text.find("Issuer: CN = 127.0.0.1, O = Zembrook test peer 1"), std::string::npos);
    EXPECT_NE(question.text.find("SHA-256 fingerprint: " + Fingerprint(rig.server.Certificate())),
              std::string::npos)
        << question.text;
    EXPECT_NE(question.text.find(rig.Key()), std::string::npos);
    EXPECT_TRUE(rig.window.errors.empty());
    EXPECT_EQ(CountStarting(rig.server.Commands(), "USER"), 0);
    EXPECT_TRUE(zb::LoadTrustedFtpCertificates(registry).empty());
    EXPECT_FALSE(std::filesystem::exists(rig.server.Root() / "b.htm"));

    rig.port.answers = {zb::kAnswerYes};
    ASSERT_TRUE(rig.Upload(pattern)) << rig.port.LastText();
    EXPECT_EQ(rig.port.boxes.size(), 3u);
    EXPECT_TRUE(ReadFile(rig.server.Root() / "a.pdf") == pdf);
    EXPECT_EQ(ReadFile(rig.server.Root() / "b.htm"), "<p>b</p>");
    ExpectLoginsEncrypted(rig.server.Commands());
    const auto pins = zb::LoadTrustedFtpCertificates(registry);
    ASSERT_EQ(pins.size(), 1u);
    EXPECT_EQ(pins.begin()->first, rig.Key());

    // A later run, with the settings as stored: no question.
    rig.services.settings.trustedFtpCertificates = pins;
    rig.File("t/b.htm", "<p>b2</p>");
    ASSERT_TRUE(rig.Upload(pattern));
    EXPECT_EQ(rig.port.boxes.size(), 3u);
    EXPECT_EQ(ReadFile(rig.server.Root() / "b.htm"), "<p>b2</p>");

    // The server now shows another certificate.
    rig.server.Renew();
    const int logins = CountStarting(rig.server.Commands(), "USER");
    rig.File("t/b.htm", "<p>b3</p>");
    EXPECT_FALSE(rig.Upload(pattern));
    EXPECT_EQ(rig.port.boxes.size(), 3u);
    ASSERT_EQ(rig.window.errors.size(), 1u);
    EXPECT_EQ(rig.window.errors[0].message.StoredForm(),
              "The certificate of the FTP site " + rig.Key() +
                  " is not the one trusted for it before, so the user name and password were not sent.  If the "
                  "site has changed its certificate, type its host name again in the FTP Manager to be asked about "
                  "the new one.");
    EXPECT_EQ(CountStarting(rig.server.Commands(), "USER"), logins);
    EXPECT_EQ(ReadFile(rig.server.Root() / "b.htm"), "<p>b2</p>");
    EXPECT_EQ(zb::LoadTrustedFtpCertificates(registry), pins);
}

}  // namespace
}  // namespace zbtest
