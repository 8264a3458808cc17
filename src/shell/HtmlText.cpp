/*
 * Turns text into forms that can stand in page markup, addresses, server and page scripts, and
 * style rules, each with its own escaping. HTML escaping reads one table built at compile time,
 * shared by a version that appends to a string and one that writes to a raw buffer;
 * percent-encoding is one loop whose callers differ in the characters they keep. The functions
 * returning Html mostly wrap these string results, since its constructor from a run-time string is
 * private. Nothing is kept between calls, so order matters only where one step feeds another, as
 * when a font name is filtered before it is quoted.
 */
#include "shell/HtmlText.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "model/Cp1252.h"
#include "model/Text.h"

namespace zb {

std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendEscapedHtml(out, text);
    return out;
}

namespace {

// Each byte's reference, its length first; a byte that stays has none.
struct HtmlReferences {
    // One char for the length and six for the longest reference, "&quot;". A shorter one leaves
    // zeros behind it, and CopyEscapedHtml counts on all six being readable.
    std::array<std::array<char, 7>, 256> of{};
    constexpr HtmlReferences() {
        auto set = [this](char c, std::string_view reference) {
            auto& r = of[static_cast<unsigned char>(c)];
            r[0] = static_cast<char>(reference.size());
            for (std::size_t i = 0; i < reference.size(); ++i) r[i + 1] = reference[i];
        };
        set('&', "&amp;");
        set('<', "&lt;");
        set('>', "&gt;");
        set('"', "&quot;");
        set('\'', "&#39;");
    }
};
constexpr HtmlReferences kHtmlReferences;

}  // namespace

void AppendEscapedHtml(std::string& out, std::string_view text) {
    // Runs without a special character go in whole.
    std::size_t start = 0;
    // `start` is the first byte not yet copied. For "a<b" the "<" flushes "a" and adds its
    // reference, and "b" waits for the append after the loop.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto& reference = kHtmlReferences.of[static_cast<unsigned char>(text[i])];
        if (reference[0] == 0) continue;
        // A stored letter the code page lacks is already its reference and
        // shows as the letter; any other "&" is text.
        if (const std::optional<StoredReference> r = StoredReferenceAt(text, i)) {
            // `start` stays put, so the reference goes out with the run around it. The loop's own
            // ++i steps over its last byte.
            i += r->size - 1;
            continue;
        }
        out.append(text.data() + start, i - start);
        out.append(reference.data() + 1, static_cast<std::size_t>(reference[0]));
        start = i + 1;
    }
    out.append(text.data() + start, text.size() - start);
}

// Makes the same choice for each byte as AppendEscapedHtml; a change to one must be made in the
// other. No terminating zero is written.
char* CopyEscapedHtml(char* out, std::string_view text) {
    // Most texts (numbers, most names) need nothing escaped: they go in whole.
    std::size_t plain = 0;
    while (plain < text.size() && kHtmlReferences.of[static_cast<unsigned char>(text[plain])][0] == 0) ++plain;
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (plain != 0) std::memcpy(out, text.data(), plain);
    out += plain;
    for (std::size_t i = plain; i < text.size(); ++i) {
        const char c = text[i];
        const auto& reference = kHtmlReferences.of[static_cast<unsigned char>(c)];
        if (reference[0] == 0) {
            *out++ = c;
        } else if (const std::optional<StoredReference> r = StoredReferenceAt(text, i)) {
            std::memcpy(out, text.data() + i, r->size);
            out += r->size;
            i += r->size - 1;
        } else {
            // Six bytes of room per byte of text: the whole reference fits.
            std::memcpy(out, reference.data() + 1, 6);
            // Only the real length counts: for "&" that is 5, and the sixth byte copied is
            // overwritten by the next write or lies past the returned end.
            out += reference[0];
        }
    }
    return out;
}

namespace {

// Letters and digits stay, as do the characters of `plain`; every other byte
// becomes "%" and two upper-case hexadecimal digits.
std::string PercentEncodeKeeping(std::string_view text, std::string_view plain) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Plain range tests do not depend on the locale, and a zero byte is encoded whatever
        // `plain` holds.
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          (c != 0 && plain.find(ch) != std::string_view::npos);
        if (kept) {
            out += ch;
        } else {
            out += '%';
            // `c` is unsigned, so both indexes stay within 0 to 15: byte 0xE9 gives 14 and 9,
            // hence "%E9".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

// "/" is not kept, so a path has to be split into its parts first, as FileAddress does.
std::string PercentEncode(std::string_view text) { return PercentEncodeKeeping(text, "-._~@"); }

// Quotes, "&" and "<" are among the characters kept, so the result still needs HTML escaping
// before it goes into an attribute.
std::string PercentEncodeUrlPath(std::string_view text) {
    return PercentEncodeKeeping(text, " !\"$&'()*+,-./:;<=>@[\\]^_`{|}~");
}

// Not interchangeable with PercentEncode: "~" becomes "%7E" here, while "$", "!", "*", parentheses
// and the comma stay.
std::string UrlEncode(std::string_view text) { return PercentEncodeKeeping(text, ".$-_@!*(),"); }

std::string TextToHtml(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            // A bare line end is a break of the page too, never a line of its own.
            out += "<br>";
            // CR LF is one break, so its LF is skipped; LF followed by CR counts as two.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    // Trimming comes after the line ends have become breaks, so those at either end survive: a
    // lone line feed gives "<br>", not "&nbsp;".
    std::string trimmed(Trim(out));
    return trimmed.empty() ? std::string("&nbsp;") : trimmed;
}

std::string UnescapeHtml(std::string_view text) {
    static constexpr std::pair<std::string_view, char> kReferences[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool decoded = false;
        for (const auto& [reference, ch] : kReferences) {
            // What has been decoded is not looked at again: "&amp;lt;" gives "&lt;", not "<". No
            // reference begins another, so their order in the table does not matter.
            if (text.substr(i).starts_with(reference)) {
                out += ch;
                i += reference.size();
                decoded = true;
                break;
            }
        }
        if (!decoded) out += text[i++];
    }
    return out;
}


std::string DecodeMarkupEntities(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            const std::string_view rest = text.substr(i);
            if (rest.starts_with("&amp;")) {
                out += '&';
                // One less than the reference's length, as the loop adds the last step.
                i += 4;
                continue;
            }
            if (rest.starts_with("&lt;") || rest.starts_with("&gt;")) {
                out += rest[1] == 'l' ? '<' : '>';
                i += 3;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace zb

namespace zb {

std::string PerlSingleQuoted(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        // The backslash needs escaping as well: one at the end of the text would otherwise take
        // the closing quote with it.
        if (c == '\\' || c == '\'') out += '\\';
        out += c;
    }
    return out + "'";
}

// The text must hold no line break, since a VBScript literal cannot span lines; VbUnicodeString
// passes only printable ASCII.
std::string VbStringLiteral(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string VbUnicodeString(std::string_view utf8) {
    std::string out, quoted;
    const auto put = [&out](const std::string& part) { out += (out.empty() ? "" : " & ") + part; };
    // Ends the current run of printable characters as one literal. An "a", a euro sign and a "b"
    // become "a" & ChrW(8364) & "b".
    const auto closeQuoted = [&] {
        if (!quoted.empty()) put(VbStringLiteral(quoted));
        quoted.clear();
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const auto at = Utf8CodePointAt(utf8, i);
        // A byte that starts no valid sequence becomes the replacement character and is stepped
        // over alone, so the loop always moves on.
        const char32_t cp = at ? at->first : U'\uFFFD';
        i += at ? at->second : 1;
        if (cp >= 0x20 && cp < 0x7F) {
            quoted += static_cast<char>(cp);
            continue;
        }
        closeQuoted();
        if (cp < 0x10000) {
            put("ChrW(" + std::to_string(static_cast<std::uint32_t>(cp)) + ")");
        } else {
            // Beyond 0xFFFF a character takes two UTF-16 units: U+1F600 leaves 0xF600, whose upper
            // bits give 0xD83D (55357) and lower ten bits 0xDE00 (56832).
            const char32_t v = cp - 0x10000;
            put("ChrW(" + std::to_string(static_cast<std::uint32_t>(0xD800 + (v >> 10))) + ") & ChrW(" +
                std::to_string(static_cast<std::uint32_t>(0xDC00 + (v & 0x3FF))) + ")");
        }
    }
    closeQuoted();
    // Empty input still has to give a valid expression, the empty literal.
    return out.empty() ? "\"\"" : out;
}

std::string EscapeScriptString(std::string_view stored) {
    static const char* hex = "0123456789ABCDEF";
    // Writes the digits from the highest down: 0x3C with two digits shifts by 4, then 0, and gives
    // "3C".
    const auto escape = [&](std::string& out, const char* form, unsigned value, int digits) {
        out += form;
        for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += hex[(value >> shift) & 15];
    };
    // Every letter beyond ASCII as its \u escape: the script reads the same
    // whatever the page's code page, and a stored reference is its letter.
    std::string out;
    for (const char32_t cp : StoredToUnicode(stored)) {
        switch (cp) {
            case U'\\': out += "\\\\"; break;
            case U'\'': out += "\\'"; break;
            case U'"': out += "\\\""; break;
            case U'\n': out += "\\n"; break;
            case U'\r': out += "\\r"; break;
            default:
                if (cp < 0x20 || cp == U'<' || cp == U'>' || cp == U'&' || cp == 0x7F) {
                    escape(out, "\\x", static_cast<unsigned>(cp), 2);
                } else if (cp < 0x80) {
                    out += static_cast<char>(cp);
                } else if (cp <= 0xFFFF) {
                    escape(out, "\\u", static_cast<unsigned>(cp), 4);
                } else {
                    const auto v = static_cast<unsigned>(cp) - 0x10000;
                    escape(out, "\\u", 0xD800 + (v >> 10), 4);
                    escape(out, "\\u", 0xDC00 + (v & 0x3FF), 4);
                }
        }
    }
    return out;
}

std::string PageAddressScheme(std::string_view address) {
    // A scheme is the letters before the first ":" that comes ahead of any
    // "/", "?" or "#"; a relative address has none.
    const auto colon = address.find(':');
    const auto end = address.find_first_of("/?#");
    // In "a/b:c" the slash comes first, so the colon belongs to the path and there is no scheme.
    if (colon == std::string_view::npos || (end != std::string_view::npos && end < colon)) return "";
    return AsciiLower(address.substr(0, colon));
}

std::string WebImageAddress(std::string_view address) {
    const std::string_view a = Trim(address);
    const std::string scheme = PageAddressScheme(a);
    // A drive letter reads as a scheme, so "C:\a.gif" is dropped just as a "file:" address is.
    // What is returned is trimmed but not escaped.
    return scheme.empty() || scheme == "http" || scheme == "https" ? std::string(a) : std::string();
}

std::string FileAddress(const std::filesystem::path& absolutePath) {
    std::string out = "file://";
    std::string_view rest = absolutePath.native();
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        out += PercentEncode(rest.substr(0, slash));
        if (slash == std::string_view::npos) break;
        out += '/';
        rest.remove_prefix(slash + 1);
    }
    return out;
}

}  // namespace zb

namespace zb {

// Conversion must come before encoding: a stored 0xE9 becomes the two bytes "%C3%A9".
std::string MailtoAddress(std::string_view address) { return "mailto:" + PercentEncode(StoredToUtf8(address)); }

std::string MailtoAddresses(const std::vector<std::string>& addresses) {
    std::string link = "mailto:";
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        // Added after encoding, so a bare comma always separates; one inside an address is "%2C".
        if (i > 0) link += ',';
        link += PercentEncode(StoredToUtf8(addresses[i]));
    }
    return link;
}

Html HtmlEscaped(std::string_view text) { return Html(EscapeHtml(text)); }
Html HtmlNumber(long long number) { return Html(std::to_string(number)); }
Html HtmlLink(std::string_view address, const Html& content) {
    return "<a href=\"" + HtmlEscaped(address) + "\">" + content + "</a>";
}
Html HtmlStruck(const Html& content) { return "<strike>" + content + "</strike>"; }
Html HtmlLines(const Html& markup) { return Html(TextToHtml(markup.Markup())); }
Html OrganiserHtml(std::string_view markup, bool setByThisUser) {
    // With true the string becomes markup unchanged, so the flag alone decides whether tags in it
    // take effect.
    return setByThisUser ? Html(std::string(markup)) : HtmlEscaped(markup);
}

std::string QuoteFontName(std::string_view name) {
    const std::string_view n = TrimRight(name);
    bool plain = true;
    for (char c : n)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) plain = false;
    // Trailing blanks do not force quotes, but they are returned here; CssFontFamily trims them.
    // An empty name also counts as plain.
    if (plain) return std::string(name);
    // In quotes the name cannot end the rule or open a comment; a quote in it
    // is escaped (CssValue has taken out backslashes).
    std::string out = "'";
    for (char c : n) {
        if (c == '\'') out += '\\';
        out += c;
    }
    return out + "'";
}

namespace {

// The characters that could end a value, its rule or the style block go;
// a single quote stays only where QuoteFontName escapes it.
std::string CssSafeText(std::string_view value, bool keepQuote) {
    std::string out;
    // Characters are dropped, not replaced: "red;}" becomes "red". The unsigned comparison keeps
    // bytes from 0x80 up.
    for (char c : value)
        if (c != '<' && c != '>' && c != '{' && c != '}' && c != ';' && c != '"' && c != '\\' &&
            (keepQuote || c != '\'') && static_cast<unsigned char>(c) >= 0x20)
            out += c;
    return out;
}

}  // namespace

Html CssValue(std::string_view value) { return Html(CssSafeText(value, false)); }
// Filtering has to come first: done after quoting, it would remove the backslash that
// QuoteFontName puts before a quote.
Html CssFontFamily(std::string_view name) { return Html(std::string(Trim(QuoteFontName(CssSafeText(name, true))))); }

Html ScriptString(std::string_view text) { return Html(EscapeScriptString(text)); }

std::vector<Html> SplitHtmlLines(const Html& block) {
    std::vector<Html> lines;
    const std::string_view text = block.Markup();
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\n', start);
        if (end == std::string_view::npos) {
            // The Html is built here because its constructor is private to friends; emplace_back
            // would call it from the library and not compile.
            lines.push_back(Html(std::string(text.substr(start))));
            break;
        }
        // An empty line in the middle is kept as an empty entry, and a CR before the line feed
        // stays on its line.
        lines.push_back(Html(std::string(text.substr(start, end - start))));
        start = end + 1;
    }
    return lines;
}

}  // namespace zb
