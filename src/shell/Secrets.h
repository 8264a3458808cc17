// Passwords kept on disk are protected for the current user: encrypted under
// a key that only this user can read, which the platform makes on first use.
// Two stored forms:
//  - text (the settings file): a mark, then base64 of a random nonce, the
//    encrypted password padded to hide its length, and an authentication tag;
//  - fixed-width record fields (the pool file's FTP and web-account
//    passwords): a first byte 0x10-0x1F, which typed text never holds, then
//    the zero-padded password encrypted with a keyed permutation of the
//    remaining width - 1 bytes (no room for a nonce: equal passwords give
//    equal fields).
// Values without the mark are clear passwords written by an older version and
// read as they are. A protected value that cannot be decrypted (another user's
// or another machine's key) reads as blank.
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

// The longest password that a protected field of this width holds.
constexpr std::size_t ProtectedCapacity(std::size_t width) { return width > 0 ? width - 1 : 0; }
bool IsProtectedSecret(std::string_view field);
// Exactly `width` bytes: blanks for an empty password, else the protected
// form. Throws ZbError when the password is longer than ProtectedCapacity,
// holds a control character, or the key cannot be had.
std::string ProtectSecret(SecretKeyPort& key, std::string_view clear, std::size_t width);
// The password of a stored field (its trailing blanks may have been trimmed):
// a clear value without its trailing blanks, a protected one decrypted, or ""
// when it cannot be decrypted.
std::string UnprotectSecret(SecretKeyPort& key, std::string_view field, std::size_t width);

std::string EncodeBase64(std::string_view bytes);
// False on any character outside the alphabet or a bad length.
bool DecodeBase64(std::string_view text, std::string& out);

}  // namespace zb
