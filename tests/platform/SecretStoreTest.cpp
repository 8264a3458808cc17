/*
 * Checks how passwords are protected with a key file, in two forms: a marked text of free length,
 * and a field of fixed width with a separate stamp. Each test works on a key path in a temporary
 * folder of its own, apart from the last, which looks at the default path. Protecting makes the
 * key when there is none and throws when the key cannot be used. Reading does not throw in these
 * cases: it gives blank text, or says that the field is not readable.
 */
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
    // Drops the file type bits and keeps the permission bits, so the result compares directly with
    // 0600 or 0700.
    return st.st_mode & 0777;
}

std::string FileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SecretStore, KeyIsMadeOnFirstUseForTheUserAlone) {
    const auto key = zbtest::MakeTempDir("key") / "cfg" / "secret.key";
    SecretStore store(key);
    // Building a store touches no file; the key and its folder appear with the first ProtectText.
    EXPECT_FALSE(std::filesystem::exists(key));
    const std::string p = ProtectText(store, "hunter2");
    ASSERT_TRUE(std::filesystem::exists(key));
    EXPECT_EQ(ModeOf(key), 0600u);
    EXPECT_EQ(ModeOf(key.parent_path()), 0700u);
    EXPECT_EQ(std::filesystem::file_size(key), 32u);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(key.parent_path()), {}), 1);

    const std::string before = FileBytes(key);
    // A second store on the same path stands for a later run of the program. It must read the key
    // that is there, as a new one would make stored passwords unreadable.
    SecretStore again(key);
    EXPECT_EQ(UnprotectText(again, p), "hunter2");
    EXPECT_EQ(FileBytes(key), before);
}

TEST(SecretStore, ProtectedTextIsMarkedAndHidesThePassword) {
    const auto dir = zbtest::MakeTempDir("key");
    SecretStore store(dir / "secret.key");
    // The blanks at the end are dropped before protecting: this text has the same size as that of
    // "hunter2" and reads back without them. A text of blanks alone becomes an empty string, with
    // no mark.
    const std::string a = ProtectText(store, "hunter2  ");
    const std::string b = ProtectText(store, "hunter2");
    EXPECT_TRUE(IsProtectedText(a));
    EXPECT_EQ(a.find("hunter2"), std::string::npos);
    EXPECT_NE(a, b);  // a fresh nonce each time
    EXPECT_EQ(a.size(), b.size());
    EXPECT_EQ(ProtectText(store, "x").size(), a.size());  // short passwords do not show their length
    EXPECT_EQ(UnprotectText(store, a), "hunter2");
    EXPECT_EQ(ProtectText(store, "   "), "");
    // Fifty bytes outside ASCII, to show that the bytes come back unchanged and are not taken for
    // UTF-8.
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
    // Picks a letter that surely differs from the one there: 'A' becomes 'B', and anything else
    // becomes 'A'. Writing a fixed letter could leave the text as it was.
    tampered[tampered.size() - 5] = tampered[tampered.size() - 5] == 'A' ? 'B' : 'A';
    EXPECT_EQ(UnprotectText(mine, tampered), "");
    EXPECT_EQ(UnprotectText(mine, std::string(kProtectedTextMark) + "not base64!"), "");
    EXPECT_EQ(UnprotectText(mine, std::string(kProtectedTextMark)), "");
    // The cases move from a foreign key and one changed letter to text that is not base64, a mark
    // with nothing after it, and a text cut short by four characters. Each reads as blank, without
    // an exception.
    EXPECT_EQ(UnprotectText(mine, p.substr(0, p.size() - 4)), "");
}

TEST(SecretStore, FieldsKeepTheirWholeWidth) {
    const auto dir = zbtest::MakeTempDir("key");
    SecretStore store(dir / "secret.key");
    const std::string blankStamp(kSecretStampSize, ' ');
    // The protected field must fit the width of the clear one, so a password that fills it, 10 of
    // 10 or 50 of 50 bytes, leaves no spare byte. All lengths from 1 up are tried; an empty
    // password gives blanks in both field and stamp.
    for (std::size_t width : {std::size_t{10}, std::size_t{50}}) {
        const ProtectedSecret empty = ProtectSecret(store, "", width);
        EXPECT_EQ(empty.field, std::string(width, ' '));
        EXPECT_EQ(empty.stamp, blankStamp);
        for (std::size_t len = 1; len <= width; ++len) {
            // The literal is 56 bytes long, enough for the widest field, and has a byte above
            // ASCII at its tenth place.
            const std::string clear = std::string("Pa$sw0rd-\xe9xyz0123456789abcdefghijklmnopqrstuvwxyzABCDEFG").substr(0, len);
            const ProtectedSecret p = ProtectSecret(store, clear, width);
            ASSERT_EQ(p.field.size(), width);
            ASSERT_EQ(p.stamp.size(), kSecretStampSize);
            EXPECT_EQ(p.stamp[0], 'P');
            // Under four bytes the clear text could turn up in the protected bytes by chance, and
            // the test would fail now and then.
            if (len >= 4) { EXPECT_EQ(p.field.find(clear), std::string::npos) << len; }
            const UnprotectedSecret back = UnprotectSecret(store, p.field, p.stamp, width);
            EXPECT_TRUE(back.readable);
            EXPECT_EQ(back.clear, clear) << width << "/" << len;
        }
        // One byte too many is refused with an error and not cut to fit, since a shortened
        // password would be a wrong one. A tab inside the text is refused as well.
        EXPECT_THROW(ProtectSecret(store, std::string(width + 1, 'x'), width), ZbError);
    }
    EXPECT_THROW(ProtectSecret(store, "tab\there", 10), ZbError);
    // Fields of different widths do not share a cipher.
    EXPECT_NE(ProtectSecret(store, "abc", 10).field, ProtectSecret(store, "abc", 50).field.substr(0, 10));
}

TEST(SecretStore, ClearFieldsFromOlderFilesStillRead) {
    const auto dir = zbtest::MakeTempDir("key");
    SecretStore store(dir / "secret.key");
    // A blank stamp marks a field as clear text. It is then read as it stands, without its
    // padding, so "secret    " gives "secret".
    const std::string blankStamp(kSecretStampSize, ' ');
    const UnprotectedSecret clear = UnprotectSecret(store, "secret    ", blankStamp, 10);
    EXPECT_TRUE(clear.readable);
    EXPECT_EQ(clear.clear, "secret");
    EXPECT_EQ(UnprotectSecret(store, std::string(50, ' '), blankStamp, 50).clear, "");
    // Damage that no one typed is not a password.
    EXPECT_FALSE(UnprotectSecret(store, "bad\x01" "byte  ", blankStamp, 10).readable);
    // Reading a clear value does not make a key.
    EXPECT_FALSE(std::filesystem::exists(dir / "secret.key"));
}

TEST(SecretStore, AnotherUsersFieldIsNotReadable) {
    const auto dir = zbtest::MakeTempDir("key");
    SecretStore mine(dir / "mine.key");
    SecretStore theirs(dir / "theirs.key");
    // Fifty different passwords, as one that fails to read under the wrong key would say little
    // about a check that lets some through.
    for (int i = 0; i < 50; ++i) {
        const ProtectedSecret p = ProtectSecret(mine, "pass" + std::to_string(i), 10);
        const UnprotectedSecret read = UnprotectSecret(theirs, p.field, p.stamp, 10);
        EXPECT_FALSE(read.readable);
        EXPECT_EQ(read.clear, "");
    }
}

TEST(SecretStore, DamagedKeyIsNeitherUsedNorReplaced) {
    const auto dir = zbtest::MakeTempDir("key");
    const auto key = dir / "secret.key";
    {
        // The inner block closes the stream, so the bytes are on file before the store looks at
        // them. Five bytes are no key: a whole one has 32.
        std::ofstream out(key, std::ios::binary);
        out << "short";
    }
    SecretStore store(key);
    EXPECT_THROW(ProtectText(store, "pw"), ZbError);
    EXPECT_THROW(ProtectSecret(store, "pw", 50), ZbError);
    // The damaged file keeps its bytes, so a key restored later can still read the old passwords;
    // a new key written over it would hide the damage.
    EXPECT_EQ(FileBytes(key), "short");
}

TEST(SecretStore, KeyReadableByOthersIsMadePrivate) {
    const auto dir = zbtest::MakeTempDir("key");
    const auto key = dir / "secret.key";
    {
        std::ofstream out(key, std::ios::binary);
        out << std::string(32, 'k');
    }
    // Set explicitly, since the mode of a new file depends on the umask. The key has the right
    // length, so the store uses it and narrows its mode to 0600.
    std::filesystem::permissions(key, std::filesystem::perms(0644));
    SecretStore store(key);
    const std::string p = ProtectText(store, "pw");
    EXPECT_EQ(ModeOf(key), 0600u);
    EXPECT_EQ(UnprotectText(store, p), "pw");
}

TEST(SecretStore, NoKeyPlaceMeansNoProtection) {
    const auto dir = zbtest::MakeTempDir("key");
    {
        // Makes an empty plain file where the key's folder would have to be, so the folder cannot
        // be created, whatever rights the user has.
        std::ofstream out(dir / "file");
    }
    SecretStore store(dir / "file" / "secret.key");  // under a plain file
    EXPECT_THROW(ProtectText(store, "pw"), ZbError);
    // Reading without a key gives blank text, while protecting throws: a caller must not go on as
    // if the password had been protected.
    EXPECT_EQ(UnprotectText(store, std::string(kProtectedTextMark) + "AAAA"), "");
}

TEST(SecretStore, DefaultKeyIsInTheUsersConfigFolder) {
    // Compares paths and makes no key.
    EXPECT_EQ(DefaultKeyPath(), zbtest::ProgramFolder() / "config" / "zembrook" / "secret.key");
}

}  // namespace
}  // namespace zb
