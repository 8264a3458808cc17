// Passwords kept on disk are protected for the current user: encrypted under
// a key that only this user can read, which the platform makes on first use.
// Two stored forms:
//  - text (the settings file): a mark, then base64 of a random nonce, the
//    encrypted password padded to hide its length, and an authentication tag;
//  - fixed-width record fields (the pool file's FTP and web-account
//    passwords): the blank-padded password through a keyed permutation of the
//    whole width, so a password may fill the field; a 4-byte stamp kept
//    beside it in the record ("P" and a check of the key) tells that it is
//    protected and under which key (no room for a nonce: equal passwords give
//    equal fields). Fields written by earlier builds (first byte 0x10-0x1F,
//    the rest the permuted password) are still read.
// Values without a mark or stamp are clear passwords written by an older
// version and read as they are. A protected value that cannot be decrypted
// (another user's or another machine's key) is reported as unreadable, so
// the caller can keep its bytes.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zb {

using SecretDigest = std::array<unsigned char, 32>;

// The current user's key, held by the platform; the key never leaves it.
class SecretKeyPort {
public:
    virtual ~SecretKeyPort() = default;
    // HMAC-SHA-256 of the data under the user's key, which is made on first
    // use. Throws ZbError when no key can be read or made.
    virtual SecretDigest KeyedHash(std::string_view data) = 0;
    // Bytes from the system's secure random source.
    virtual std::string RandomBytes(std::size_t count) = 0;
};

inline constexpr std::string_view kProtectedTextMark = "{protected}";

bool IsProtectedText(std::string_view stored);
// The protected text of a password (trailing blanks dropped); "" stays "".
// Throws ZbError when the key cannot be had or the password holds a control character.
std::string ProtectText(SecretKeyPort& key, std::string_view clear);
// The password of a stored text: a clear value unchanged, a protected one
// decrypted, or "" when it cannot be decrypted.
std::string UnprotectText(SecretKeyPort& key, std::string_view stored);

inline constexpr std::size_t kSecretStampSize = 4;

struct ProtectedSecret {
    std::string field;  // exactly the field's width
    std::string stamp;  // kSecretStampSize bytes; blanks for an empty password
};
// The stored form of a password for a field of `width` bytes: blanks and a
// blank stamp for an empty password. Throws ZbError when the password is
// longer than the width, holds a control character, or the key cannot be had.
ProtectedSecret ProtectSecret(SecretKeyPort& key, std::string_view clear, std::size_t width);

struct UnprotectedSecret {
    std::string clear;      // without trailing blanks; "" when not readable
    bool readable = true;   // false: protected under another key, or damaged
};
// The password of a stored field (width bytes) and its stamp: a clear value
// (a stamp that is no stamp: blank, or older reserved bytes) as it is, a
// protected one decrypted. A clear value with a
// control character is damage and counts as not readable too.
UnprotectedSecret UnprotectSecret(SecretKeyPort& key, std::string_view field, std::string_view stamp,
                                  std::size_t width);

std::string EncodeBase64(std::string_view bytes);
// False on any character outside the alphabet or a bad length.
bool DecodeBase64(std::string_view text, std::string& out);

}  // namespace zb
