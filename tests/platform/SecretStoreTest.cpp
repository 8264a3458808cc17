#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "model/Errors.h"
#include "platform/SecretStore.h"
#include "shell/Secrets.h"
#include "support/TestEnv.h"

namespace zb {
namespace {

mode_t ModeOf(const std::filesystem::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0);
    return st.st_mode & 0777;
}

std::string FileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SecretStore, KeyIsMadeOnFirstUseForTheUserAlone) {
    const auto key = zbtest::MakeTempDir("key") / "cfg" / "secret.key";
    SecretStore store(key);
    EXPECT_FALSE(std::filesystem::exists(key));
    const std::string p = ProtectText(store, "hunter2");
    ASSERT_TRUE(std::filesystem::exists(key));
    EXPECT_EQ(ModeOf(key), 0600u);
    EXPECT_EQ(ModeOf(key.parent_path()), 0700u);
    EXPECT_EQ(std::filesystem::file_size(key), 32u);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(key.parent_path()), {}), 1);

    const std::string before = FileBytes(key);
    SecretStore again(key);
    EXPECT_EQ(UnprotectText(again, p), "hunter2");
    EXPECT_EQ(FileBytes(key), before);
}

TEST(SecretStore, ProtectedTextIsMarkedAndHidesThePassword) {
    const auto dir = zbtest::MakeTempDir("key");
    SecretStore store(dir / "secret.key");
    const std::string a = ProtectText(store, "hunter2  ");
    const std::string b = ProtectText(store, "hunter2");
    EXPECT_TRUE(IsProtectedText(a));
    EXPECT_EQ(a.find("hunter2"), std::string::npos);
    EXPECT_NE(a, b);  // a fresh nonce each time
    EXPECT_EQ(a.size(), b.size());
    EXPECT_EQ(ProtectText(store, "x").size(), a.size());  // short passwords do not show their length
    EXPECT_EQ(UnprotectText(store, a), "hunter2");
    EXPECT_EQ(ProtectText(store, "   "), "");
    const std::string longest(50, '\xe9');
    EXPECT_EQ(UnprotectText(store, ProtectText(store, longest)), longest);
    // A clear value from an older version reads as it is.
    EXPECT_EQ(UnprotectText(store, "plain pass"), "plain pass");
}

TEST(SecretStore, ProtectedTextThatCannotBeDecryptedReadsBlank) {
    const auto dir = zbtest::MakeTempDir("key");
    SecretStore mine(dir / "mine.key");
    SecretStore theirs(dir / "theirs.key");
    const std::string p = ProtectText(mine, "hunter2");
    EXPECT_EQ(UnprotectText(theirs, p), "");
    std::string tampered = p;
    tampered[tampered.size() - 5] = tampered[tampered.size() - 5] == 'A' ? 'B' : 'A';
    EXPECT_EQ(UnprotectText(mine, tampered), "");
    EXPECT_EQ(UnprotectText(mine, std::string(kProtectedTextMark) + "not base64!"), "");
    EXPECT_EQ(UnprotectText(mine, std::string(kProtectedTextMark)), "");
    EXPECT_EQ(UnprotectText(mine, p.substr(0, p.size() - 4)), "");
}

TEST(SecretStore, FieldsKeepTheirWidth) {
    const auto dir = zbtest::MakeTempDir("key");
    SecretStore store(dir / "secret.key");
    for (std::size_t width : {std::size_t{10}, std::size_t{50}}) {
        EXPECT_EQ(ProtectSecret(store, "", width), std::string(width, ' '));
        for (std::size_t len = 1; len <= ProtectedCapacity(width); ++len) {
            const std::string clear = std::string("Pa$sw0rd-\xe9xyz0123456789abcdefghijklmnopqrstuvwxyzABCDEFG").substr(0, len);
            const std::string field = ProtectSecret(store, clear, width);
            ASSERT_EQ(field.size(), width);
            EXPECT_TRUE(IsProtectedSecret(field));
            if (len >= 4) EXPECT_EQ(field.find(clear), std::string::npos) << len;
            EXPECT_EQ(UnprotectSecret(store, field, width), clear) << width << "/" << len;
        }
        EXPECT_THROW(ProtectSecret(store, std::string(width, 'x'), width), ZbError);
    }
    EXPECT_THROW(ProtectSecret(store, "tab\there", 10), ZbError);
    // Fields of different widths do not share a cipher.
    EXPECT_NE(ProtectSecret(store, "abc", 10).substr(1, 9), ProtectSecret(store, "abc", 50).substr(1, 9));
}

TEST(SecretStore, ClearFieldsFromOlderFilesStillRead) {
    const auto dir = zbtest::MakeTempDir("key");
    SecretStore store(dir / "secret.key");
    EXPECT_FALSE(IsProtectedSecret("secret    "));
    EXPECT_EQ(UnprotectSecret(store, "secret    ", 10), "secret");
    EXPECT_EQ(UnprotectSecret(store, std::string(50, ' '), 50), "");
    EXPECT_EQ(UnprotectSecret(store, "", 50), "");
    // Reading a clear value does not make a key.
    EXPECT_FALSE(std::filesystem::exists(dir / "secret.key"));
}

TEST(SecretStore, FieldTrimmedOfTrailingBlanksStillDecrypts) {
    const auto dir = zbtest::MakeTempDir("key");
    SecretStore store(dir / "secret.key");
    // Find a password whose protected field ends in a blank, as a reader that
    // trims fixed-width text would see it.
    for (int i = 0; i < 20000; ++i) {
        const std::string clear = "pw" + std::to_string(i);
        const std::string field = ProtectSecret(store, clear, 10);
        if (field.back() != ' ') continue;
        const std::string trimmed = field.substr(0, field.find_last_not_of(' ') + 1);
        EXPECT_EQ(UnprotectSecret(store, trimmed, 10), clear);
        return;
    }
    FAIL() << "no field ended in a blank";
}

TEST(SecretStore, AnotherUsersFieldReadsBlank) {
    const auto dir = zbtest::MakeTempDir("key");
    SecretStore mine(dir / "mine.key");
    SecretStore theirs(dir / "theirs.key");
    int blank = 0;
    for (int i = 0; i < 200; ++i) {
        const std::string clear = "pass" + std::to_string(i);
        if (UnprotectSecret(theirs, ProtectSecret(mine, clear, 10), 10).empty()) ++blank;
    }
    // The key check and the padding catch about 95% of foreign fields; with 200
    // distinct passwords and fresh random keys, fewer than 170 would be a fault.
    EXPECT_GE(blank, 170);
}

TEST(SecretStore, DamagedKeyIsNeitherUsedNorReplaced) {
    const auto dir = zbtest::MakeTempDir("key");
    const auto key = dir / "secret.key";
    {
        std::ofstream out(key, std::ios::binary);
        out << "short";
    }
    SecretStore store(key);
    EXPECT_THROW(ProtectText(store, "pw"), ZbError);
    EXPECT_THROW(ProtectSecret(store, "pw", 50), ZbError);
    EXPECT_EQ(FileBytes(key), "short");
}

TEST(SecretStore, KeyReadableByOthersIsMadePrivate) {
    const auto dir = zbtest::MakeTempDir("key");
    const auto key = dir / "secret.key";
    {
        std::ofstream out(key, std::ios::binary);
        out << std::string(32, 'k');
    }
    std::filesystem::permissions(key, std::filesystem::perms(0644));
    SecretStore store(key);
    const std::string p = ProtectText(store, "pw");
    EXPECT_EQ(ModeOf(key), 0600u);
    EXPECT_EQ(UnprotectText(store, p), "pw");
}

TEST(SecretStore, NoKeyPlaceMeansNoProtection) {
    const auto dir = zbtest::MakeTempDir("key");
    {
        std::ofstream out(dir / "file");
    }
    SecretStore store(dir / "file" / "secret.key");  // under a plain file
    EXPECT_THROW(ProtectText(store, "pw"), ZbError);
    EXPECT_EQ(UnprotectText(store, std::string(kProtectedTextMark) + "AAAA"), "");
}

TEST(SecretStore, DefaultKeyIsInTheUsersConfigFolder) {
    EXPECT_EQ(DefaultKeyPath(), zbtest::ProgramFolder() / "config" / "zembrook" / "secret.key");
}

}  // namespace
}  // namespace zb
