/*
 * Turns passwords into their two stored forms and back, drawing all key material from KeyedHash
 * calls on the port. Text passwords are XORed with a keystream derived from a random nonce and
 * then tagged; record fields go through a keyed Feistel permutation that keeps their length. Both
 * directions must use the same labels, widths and round order, or stored passwords stop
 * decrypting. The protecting functions throw ZbError, while the reading ones catch it and report
 * an unreadable value instead.
 */
#include "shell/Secrets.h"

#include <algorithm>
#include <cstdint>

#include "model/Errors.h"
#include "model/Text.h"

namespace zb {
namespace {

constexpr std::size_t kNonceSize = 16;
constexpr std::size_t kTagSize = 16;
constexpr std::size_t kTextBlock = 32;
constexpr std::size_t kTextMinimum = 64;  // short passwords all look alike in length
constexpr int kFieldRounds = 8;
// The high four bits mark an earlier build's field; the low four carry a check of the key.
constexpr unsigned char kFieldMarkBase = 0x10;
constexpr char kFieldStampMark = 'P';

// Every use of the key starts with its own NUL-terminated label, so no input
// of one use can equal an input of another.
std::string Labelled(std::string_view label) {
    std::string s(label);
    s.push_back('\0');
    return s;
}

// `length` bytes of keyed output for one input, in 32-byte blocks.
std::string Expand(SecretKeyPort& key, const std::string& input, std::size_t length) {
    std::string out;
    for (std::uint32_t block = 0; out.size() < length; ++block) {
        std::string in = input;
        // The block number goes in as four bytes, lowest first, so each block hashes a different
        // input. Changing this layout would change the keystream of texts already stored.
        for (int i = 0; i < 4; ++i) in.push_back(static_cast<char>((block >> (8 * i)) & 0xFF));
        const SecretDigest d = key.KeyedHash(in);
        out.append(reinterpret_cast<const char*>(d.data()), d.size());
    }
    out.resize(length);
    return out;
}

// XOR undoes itself, so the same call encrypts and decrypts. The target must hold at least offset
// plus pad.size() bytes.
void XorInto(std::string& target, std::size_t offset, std::string_view pad) {
    for (std::size_t i = 0; i < pad.size(); ++i) target[offset + i] ^= pad[i];
}

void CheckClear(std::string_view clear) {
    for (char c : clear) {
        if (static_cast<unsigned char>(c) < 0x20) {
            throw ZbError(ErrorNumber::BadFormat, "The password holds a control character");
        }
    }
}

// The clear text of zero-padded bytes, or false when the padding or the text
// is not what a protected password decrypts to.
bool StripPadding(std::string_view padded, std::string& clear) {
    // Without a NUL the whole input is the text. Otherwise only NULs may follow the first one,
    // since ProtectText pads with nothing else.
    const std::size_t end = padded.find('\0');
    const std::string_view text = padded.substr(0, end);
    if (end != std::string_view::npos &&
        padded.find_first_not_of('\0', end) != std::string_view::npos) {
        return false;
    }
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20) return false;
    }
    clear.assign(text);
    return true;
}

// The check on the key that both stored forms of a field carry.
SecretDigest FieldCheck(SecretKeyPort& key) { return key.KeyedHash(Labelled("zb-field-check")); }

// With a first digest byte of 0xA7, for example, the mark is 0x10 | 0x07 = 0x17.
unsigned char EarlierFieldMark(SecretKeyPort& key) {
    return static_cast<unsigned char>(kFieldMarkBase | (FieldCheck(key)[0] & 0x0F));
}

std::string FieldStamp(SecretKeyPort& key) {
    const SecretDigest d = FieldCheck(key);
    // The mark letter and the first three digest bytes make up the four stamp bytes.
    return std::string(1, kFieldStampMark) + std::string(reinterpret_cast<const char*>(d.data()), kSecretStampSize - 1);
}

bool HasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// A keyed Feistel permutation of the bytes; `width` keeps fields of different
// widths apart.
void FieldRounds(SecretKeyPort& key, std::string_view label, std::string& bytes, std::size_t width, bool forward) {
    // An odd size leaves the right part one byte longer: 7 bytes split into 3 and 4.
    const std::size_t half = bytes.size() / 2;
    for (int step = 0; step < kFieldRounds; ++step) {
        // Decryption runs the rounds backwards, 7 down to 0. Each round changes one part using
        // only the other, so repeating it with the same round number takes its pad off again.
        const int round = forward ? step : kFieldRounds - 1 - step;
        const bool left = round % 2 == 0;
        const std::string_view from = left ? std::string_view(bytes).substr(half)
                                           : std::string_view(bytes).substr(0, half);
        std::string in = Labelled(label);
        in.push_back(static_cast<char>(width & 0xFF));
        in.push_back(static_cast<char>((width >> 8) & 0xFF));
        in.push_back(static_cast<char>(round));
        in.append(from);
        const std::size_t n = left ? half : bytes.size() - half;
        const std::string pad = Expand(key, in, n);
        XorInto(bytes, left ? 0 : half, pad);
    }
}

// A field of an earlier build: the mark byte, then the zero-padded password
// permuted over the remaining width - 1 bytes.
UnprotectedSecret ReadEarlierField(SecretKeyPort& key, std::string_view field, std::size_t width) {
    // UnprotectSecret has already checked that the field has the full width, so the body is width
    // - 1 bytes long.
    std::string body(field.substr(1));
    body.resize(width - 1, ' ');
    if (static_cast<unsigned char>(field[0]) != EarlierFieldMark(key)) return {{}, false};
    // The rounds take the full field width as their input, not the body's length; these fields
    // decrypt only with that value.
    FieldRounds(key, "zb-field", body, width, false);
    std::string clear;
    if (!StripPadding(body, clear)) return {{}, false};
    return {clear, true};
}

std::string TextKeystream(SecretKeyPort& key, std::string_view nonce, std::size_t length) {
    return Expand(key, Labelled("zb-text-stream") + std::string(nonce), length);
}

std::string TextTag(SecretKeyPort& key, std::string_view nonce, std::string_view cipher) {
    // The tag covers the nonce as well as the encrypted bytes. The nonce has a fixed length, so
    // the joined input splits in one way only.
    const SecretDigest d = key.KeyedHash(Labelled("zb-text-tag") + std::string(nonce) + std::string(cipher));
    return std::string(reinterpret_cast<const char*>(d.data()), kTagSize);
}

bool SameBytes(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    // Differences are gathered over the whole length instead of stopping at the first, so the
    // running time does not show where two values part.
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            // Bytes missing from the last group count as zero, keeping the 24-bit value aligned.
            v = (v << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            // A group of n bytes needs n + 1 characters and is filled up with '='. The single byte
            // "M" gives "TQ==".
            out.push_back(k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 0x3F] : '=');
        }
    }
    return out;
}

// When this returns false, out may already hold the bytes decoded before the bad character.
bool DecodeBase64(std::string_view text, std::string& out) {
    out.clear();
    if (text.size() % 4 != 0) return false;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t v = 0;
        int pads = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            std::uint32_t d = 0;
            if (c == '=') {
                // Padding only at the very end, at most two.
                if (i + 4 != text.size() || k < 2) return false;
                ++pads;
            } else {
                // Once a '=' was seen, no alphabet character may follow it.
                if (pads > 0) return false;
                const std::size_t pos = kAlphabet.find(c);
                if (pos == std::string_view::npos) return false;
                d = static_cast<std::uint32_t>(pos);
            }
            v = (v << 6) | d;
        }
        out.push_back(static_cast<char>((v >> 16) & 0xFF));
        // Each pad takes one byte off the last group, so "TQ==" yields the single byte "M".
        if (pads < 2) out.push_back(static_cast<char>((v >> 8) & 0xFF));
        if (pads < 1) out.push_back(static_cast<char>(v & 0xFF));
    }
    return true;
}

bool IsProtectedText(std::string_view stored) { return stored.starts_with(kProtectedTextMark); }

std::string ProtectText(SecretKeyPort& key, std::string_view clear) {
    clear = TrimRight(clear);
    if (clear.empty()) return {};
    CheckClear(clear);
    // Rounding up past the text leaves at least one NUL of padding. 10 characters give max(64, 32)
    // = 64, 63 still give 64, and 64 give 96.
    std::size_t length = std::max(kTextMinimum, (clear.size() / kTextBlock + 1) * kTextBlock);
    std::string cipher(clear);
    cipher.resize(length, '\0');
    // Every call draws a new nonce, so the same password stored twice does not reuse a keystream.
    const std::string nonce = key.RandomBytes(kNonceSize);
    if (nonce.size() != kNonceSize) throw ZbError(ErrorNumber::PathFileAccess, "No random source");
    XorInto(cipher, 0, TextKeystream(key, nonce, length));
    // The tag is taken over the bytes after encryption, which lets the reader check it before
    // decrypting.
    return std::string(kProtectedTextMark) + EncodeBase64(nonce + cipher + TextTag(key, nonce, cipher));
}

std::string UnprotectText(SecretKeyPort& key, std::string_view stored) {
    if (!IsProtectedText(stored)) return std::string(stored);
    std::string raw;
    if (!DecodeBase64(stored.substr(kProtectedTextMark.size()), raw)) return {};
    // At least one encrypted byte must lie between nonce and tag, 33 bytes in all. This also keeps
    // the subtraction below from wrapping around.
    if (raw.size() < kNonceSize + kTagSize + 1) return {};
    const std::string_view all(raw);
    const std::string_view nonce = all.substr(0, kNonceSize);
    const std::string_view cipher = all.substr(kNonceSize, raw.size() - kNonceSize - kTagSize);
    const std::string_view tag = all.substr(raw.size() - kTagSize);
    try {
        // A tag made under another key or over changed bytes ends here, before anything is
        // decrypted.
        if (!SameBytes(tag, TextTag(key, nonce, cipher))) return {};
        std::string plain(cipher);
        XorInto(plain, 0, TextKeystream(key, nonce, plain.size()));
        std::string clear;
        return StripPadding(plain, clear) ? clear : std::string();
    } catch (const ZbError&) {
        return {};
    }
}

ProtectedSecret ProtectSecret(SecretKeyPort& key, std::string_view clear, std::size_t width) {
    clear = TrimRight(clear);
    // The blank stamp sends UnprotectSecret down its clear branch, where the blanks trim to an
    // empty, readable password.
    if (clear.empty()) return {std::string(width, ' '), std::string(kSecretStampSize, ' ')};
    if (clear.size() > width) {
        throw ZbError(ErrorNumber::BadFormat, "The password is longer than " + std::to_string(width) + " characters");
    }
    CheckClear(clear);
    std::string body(clear);
    // Padding with blanks loses nothing, as trailing blanks were dropped above and are trimmed
    // again on reading.
    body.resize(width, ' ');
    FieldRounds(key, "zb-field-whole", body, width, true);
    return {body, FieldStamp(key)};
}

UnprotectedSecret UnprotectSecret(SecretKeyPort& key, std::string_view field, std::string_view stamp,
                                  std::size_t width) {
    // The rounds need two parts to work on, so widths below 2 are turned away.
    if (field.size() != width || width < 2) return {{}, false};
    try {
        // Only a stamp marks a protected field: older files may hold anything
        // in these reserved bytes beside a clear password.
        if (stamp.size() != kSecretStampSize || stamp[0] != kFieldStampMark) {
            // A first byte of 0x10-0x1F is a control character, which a clear password may not
            // hold, so the earlier form cannot be taken for a clear one.
            if ((static_cast<unsigned char>(field[0]) & 0xF0) == kFieldMarkBase) return ReadEarlierField(key, field, width);
            const std::string_view clear = TrimRight(field);
            if (HasControl(clear)) return {{}, false};
            return {std::string(clear), true};
        }
        // A different stamp means another key. Decrypting anyway would only give scrambled bytes.
        if (!SameBytes(stamp, FieldStamp(key))) return {{}, false};
        std::string body(field);
        FieldRounds(key, "zb-field-whole", body, width, false);
        const std::string_view clear = TrimRight(body);
        // A field has no tag of its own, so control characters in the result are the one sign of
        // damage that can be seen here.
        if (HasControl(clear)) return {{}, false};
        return {std::string(clear), true};
    } catch (const ZbError&) {
        return {{}, false};  // no key to be had: nothing protected can be read
    }
}

}  // namespace zb
