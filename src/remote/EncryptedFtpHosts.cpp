/*
 * Keeps two lists in the user's settings: FTP hosts held to encrypted logins, and certificates
 * trusted for a host. Both are looked up by one key, host name and port, which is made from
 * whatever the user typed as the host. Each change loads a list, alters it and writes it back
 * whole, and words that do not have the right form are dropped on loading. A host found in either
 * list is held to encryption, so the functions that forget a host have to mind both.
 */
#include "remote/EncryptedFtpHosts.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/Cp1252.h"
#include "model/Messages.h"
#include "model/Text.h"
#include "shell/Registry.h"

namespace zb {

namespace {

// A stored key holds only the characters of a host name, an address and a port.
bool PlainKey(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key) {
        // Capitals are refused, so a key is lowered before it comes here. Blanks and "=" are
        // refused because they part the words and the pins in the stored text.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':' ||
                        c == '[' || c == ']' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// A pin as libcurl takes it: "sha256//" and base64.
bool PlainPin(std::string_view pin) {
    // The second test refuses a bare "sha256//", which is 8 characters long.
    if (pin.rfind("sha256//", 0) != 0 || pin.size() == 8) return false;
    return std::all_of(pin.begin() + 8, pin.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
               c == '=';
    });
}

// The words of a stored list value, separated by blanks.
std::vector<std::string> Words(Registry& registry, std::string_view name) {
    const std::string text = registry.ReadRegistry(RegistryRoot::CurrentUser, registry.SettingsKeyPath, name, "");
    std::vector<std::string> words;
    for (std::size_t at = 0; at < text.size();) {
        // With no blank left the end is the end of the text, so the last word is taken too. Two
        // blanks in a row give an empty stretch, which is skipped: "a  b" gives "a" and "b".
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) words.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

void StoreWords(Registry& registry, std::string_view name, const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
    registry.WriteRegistry(RegistryRoot::CurrentUser, registry.SettingsKeyPath, name, text);
}

void Store(Registry& registry, const std::set<std::string>& keys) {
    StoreWords(registry, kEncryptedFtpHostsName, {keys.begin(), keys.end()});
}

void Store(Registry& registry, const std::map<std::string, std::string>& pins) {
    std::vector<std::string> words;
    // A key holds no "=", so the first one in the word ends the key even when the pin has its own
    // at the end.
    for (const auto& [key, pin] : pins) words.push_back(key + "=" + pin);
    StoreWords(registry, kTrustedFtpCertificatesName, words);
}

// One label's Punycode (the encoding of IDNA's "xn--" labels).
std::string Punycode(const std::u32string& in) {
    // Letters in ASCII are written first, then the others as numbers that tell which letter goes
    // in at which place. For "bücher" that is "bcher", a hyphen, and the number 745 written as
    // "kva". The constants are those Punycode is defined with; other ones would give names no
    // server has.
    constexpr std::uint32_t base = 36, tmin = 1, tmax = 26, skew = 38, damp = 700;
    // Fits the digit thresholds to the size of the last number. The first number is usually far
    // larger than those after it, so it is cut down more.
    const auto adapt = [](std::uint32_t delta, std::uint32_t points, bool first) {
        delta = first ? delta / damp : delta / 2;
        delta += delta / points;
        std::uint32_t k = 0;
        while (delta > ((base - tmin) * tmax) / 2) {
            delta /= base - tmin;
            k += base;
        }
        return k + (base - tmin + 1) * delta / (delta + skew);
    };
    const auto digit = [](std::uint32_t d) { return static_cast<char>(d < 26 ? 'a' + d : '0' + d - 26); };
    std::string out;
    for (char32_t c : in) {
        if (c < 0x80) out += static_cast<char>(c);
    }
    const std::uint32_t basic = static_cast<std::uint32_t>(out.size());
    std::uint32_t handled = basic;
    if (basic > 0) out += '-';
    std::uint32_t n = 0x80, delta = 0, bias = 72;
    while (handled < in.size()) {
        std::uint32_t m = UINT32_MAX;
        // Finds the smallest letter not yet written; letters go in by rising code point, not by
        // their place in the label.
        for (char32_t c : in) {
            if (c >= n && c < m) m = c;
        }
        // Each code point passed over counts once for every place a letter could go. In "bücher"
        // that is (0xFC - 0x80) * 6 = 744, and the "b" before the "ü" makes it 745.
        delta += (m - n) * (handled + 1);
        n = m;
        for (char32_t c : in) {
            if (c < n) ++delta;
            if (c != n) continue;
            std::uint32_t q = delta;
            for (std::uint32_t k = base;; k += base) {
                // The threshold for this digit, held between 1 and 26. A digit below its threshold
                // ends the number, so no separator is needed.
                const std::uint32_t t = k <= bias ? tmin : k >= bias + tmax ? tmax : k - bias;
                if (q < t) break;
                out += digit(t + (q - t) % (base - t));
                q = (q - t) / (base - t);
            }
            out += digit(q);
            bias = adapt(delta, handled + 1, handled == basic);
            delta = 0;
            ++handled;
        }
        ++delta;
        ++n;
    }
    return out;
}

// The host name in lower case, each label with letters outside ASCII in
// its "xn--" form.
std::string AsciiHostName(std::string_view stored) {
    std::string out;
    // Runs once more when the text ends in a dot, so that the empty last label keeps its dot.
    for (std::size_t at = 0; at <= stored.size();) {
        const std::size_t end = std::min(stored.find('.', at), stored.size());
        std::u32string label;
        bool ascii = true;
        for (char c : stored.substr(at, end - at)) {
            // Lowered before Punycode is made, as the encoded form of a capital differs from that
            // of its small letter.
            const char32_t cp = Cp1252ToUnicode(static_cast<std::uint8_t>(Cp1252LowerChar(c)));
            ascii = ascii && cp < 0x80;
            label += cp;
        }
        if (at > 0) out += '.';
        if (ascii) {
            for (char32_t c : label) out += static_cast<char>(c);
        } else {
            out += "xn--" + Punycode(label);
        }
        at = end + 1;
    }
    return out;
}

}  // namespace

namespace {

// The setting without its user part, which ends at the last "@" before the path.
std::string WithoutUser(std::string_view hostSetting) {
    std::string_view text = Trim(hostSetting);
    const std::size_t scheme = text.find("://");
    const std::size_t from = scheme == std::string_view::npos ? 0 : scheme + 3;
    const std::size_t path = std::min(text.find('/', from), text.size());
    const std::size_t at = text.substr(0, path).rfind('@');
    std::string setting(text);
    if (at != std::string_view::npos && at >= from) setting.erase(from, at + 1 - from);
    return setting;
}

}  // namespace

ServerAddress FtpServerOf(std::string_view hostSetting) { return ParseServerAddress(WithoutUser(hostSetting), "ftp"); }

std::string FtpHostProblem(std::string_view hostSetting) {
    const std::string setting = WithoutUser(hostSetting);
    // The general check of the address comes first; an empty result from this function means there
    // is nothing to object to.
    if (std::string problem = ServerAddressProblem("The FTP Host Name", setting, "ftp"); !problem.empty()) return problem;
    // A folder after the host would be passed over, and the files would go
    // to the login folder: the folder has a box of its own.
    std::string shown = setting;
    // Control characters show as "?", so a line break in the setting cannot break up the message.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    const std::size_t scheme = shown.find("://");
    const std::size_t slash = shown.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    const std::size_t first = slash == std::string::npos ? slash : shown.find_first_not_of('/', slash);
    if (first == std::string::npos) return {};
    const std::string folder = shown.substr(first, shown.find_last_not_of('/') + 1 - first);
    return "The FTP Host Name \"" + shown + "\" names a folder (\"" + folder +
           "\") after the host.  Type the host alone as the Host Name, and the folder in the Report Directory box.";
}

// An address without a host gives an empty key, which PlainKey refuses, so it is never stored.
// Without a port the key takes 21, so "Bücher.example" and "bücher.example:21" share the key
// "xn--bcher-kva.example:21".
std::string FtpHostKey(const ServerAddress& host) {
    if (host.Empty()) return {};
    return AsciiHostName(host.host) + ":" + std::to_string(host.port > 0 ? host.port : 21);
}

std::string FtpHostKey(std::string_view hostSetting) { return FtpHostKey(FtpServerOf(hostSetting)); }

std::set<std::string> LoadEncryptedFtpHosts(Registry& registry) {
    std::set<std::string> keys;
    for (const std::string& word : Words(registry, kEncryptedFtpHostsName)) {
        const std::string key = AsciiLower(word);
        if (PlainKey(key)) keys.insert(key);
    }
    return keys;
}

void RememberEncryptedFtpHost(Registry& registry, std::string_view key) {
    // The key must already have the form FtpHostKey makes; anything PlainKey refuses is passed
    // over without a word.
    if (!PlainKey(key)) return;
    std::set<std::string> keys = LoadEncryptedFtpHosts(registry);
    // Written only when the host is new to the list.
    if (keys.insert(std::string(key)).second) Store(registry, keys);
}

bool FtpHostHeldToEncryption(Registry& registry, std::string_view hostSetting) {
    const std::string key = FtpHostKey(hostSetting);
    // A trusted certificate alone is enough, since trusting one does not add the host to the first
    // list.
    return LoadEncryptedFtpHosts(registry).count(key) > 0 || LoadTrustedFtpCertificates(registry).count(key) > 0;
}

void ForgetTrustedFtpCertificate(Registry& registry, std::string_view hostSetting) {
    const std::string key = FtpHostKey(hostSetting);
    std::map<std::string, std::string> pins = LoadTrustedFtpCertificates(registry);
    // Without a trusted certificate nothing changes, and the host is not added to the encrypted
    // list either.
    if (pins.erase(key) == 0) return;
    // The trust stood for an encrypted login: the host stays held to one.
    RememberEncryptedFtpHost(registry, key);
    // Written after the host is remembered, so that between the two writes it is still in at least
    // one list.
    Store(registry, pins);
}

void ForgetEncryptedFtpHost(Registry& registry, std::string_view hostSetting) {
    const std::string key = FtpHostKey(hostSetting);
    std::set<std::string> keys = LoadEncryptedFtpHosts(registry);
    if (keys.erase(key) > 0) Store(registry, keys);
    // Both lists have to let go of the host: FtpHostHeldToEncryption would still hold it for a
    // certificate left behind.
    std::map<std::string, std::string> pins = LoadTrustedFtpCertificates(registry);
    if (pins.erase(key) > 0) Store(registry, pins);
}

std::string FtpHostRemovalWarning(std::string_view hostSetting) {
    const std::string host(Trim(hostSetting));
    return "The FTP site " + host +
           " took an encrypted login before, so its user name and password are never sent to it in clear.  "
           "Removing it lets that go: a later login to " + host +
           " goes without encryption whenever the site does not offer it, and a certificate trusted for it is "
           "forgotten.\r\n\r\nDo you want to remove " + host + "?";
}

std::map<std::string, std::string> LoadTrustedFtpCertificates(Registry& registry) {
    std::map<std::string, std::string> pins;
    for (const std::string& word : Words(registry, kTrustedFtpCertificatesName)) {
        const std::size_t eq = word.find('=');
        if (eq == std::string::npos) continue;
        // Only the key is lowered; in the base64 of the pin, capitals and small letters differ.
        const std::string key = AsciiLower(std::string_view(word).substr(0, eq));
        const std::string pin = word.substr(eq + 1);
        // If a key occurs twice, the later pin replaces the earlier one.
        if (PlainKey(key) && PlainPin(pin)) pins[key] = pin;
    }
    return pins;
}

void TrustFtpCertificate(Registry& registry, std::string_view key, std::string_view pin) {
    if (!PlainKey(key) || !PlainPin(pin)) return;
    std::map<std::string, std::string> pins = LoadTrustedFtpCertificates(registry);
    // One pin for each host: a newly trusted certificate takes the place of the old one.
    pins[std::string(key)] = std::string(pin);
    Store(registry, pins);
}

std::string FtpCertificateQuestionText(const UntrustedFtpCertificate& u) {
    const PeerCertificate& c = u.certificate;
    // The parts are joined first and the whole is converted from UTF-8 once, so they must all
    // still be UTF-8 here.
    return StoredFromUtf8("The certificate of the FTP site " + u.host + " could not be verified:\r\n\r\n" + u.reason +
                        "\r\n\r\nOwner: " + c.owner + "\r\nIssuer: " + c.issuer +
                        "\r\nSHA-256 fingerprint: " + c.fingerprint +
                        "\r\n\r\nDo you trust this certificate for " + u.host +
                        "?  If you do, the upload goes on encrypted, and a later upload to this host stops if its "
                        "certificate is a different one.  If you do not know this certificate, choose No.");
}

std::function<bool(const UntrustedFtpCertificate&)> FtpCertificateQuestion(Messages& messages, Registry& registry) {
    // The function keeps references to both objects, so they must outlive it.
    return [&messages, &registry](const UntrustedFtpCertificate& u) {
        // Any answer but Yes counts as No, closing the box included, and leaves the stored pins as
        // they were.
        if (messages.AskYesNoDefaultNo(FtpCertificateQuestionText(u), MessageIcon::Exclamation,
                                       "Zembrook Message") != kAnswerYes) {
            messages.ShowInfoMessage(StoredFromUtf8("The certificate of the FTP site " + u.host +
                                                  " was not trusted, so nothing was sent to the site: neither the "
                                                  "user name and password nor any file."));
            return false;
        }
        // The host's text serves as the key here, so the pin is kept only if it has the form
        // PlainKey takes.
        TrustFtpCertificate(registry, u.host, u.certificate.pin);
        return true;
    };
}

}  // namespace zb
