/*
 * Converts text for use in a page or an address. EscapeHtml and AppendEscapedHtml share one
 * escaping loop, while TextToHtml leaves markup characters alone, so its input must already be
 * markup or escaped.
 */
#include "reports/framework/HtmlText.h"

#include "model/Text.h"

namespace zb {

std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendEscapedHtml(out, text);
    return out;
}

void AppendEscapedHtml(std::string& out, std::string_view text) {
    // Runs without a special character go in whole.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* reference = nullptr;
        switch (text[i]) {
            case '&': reference = "&amp;"; break;
            case '<': reference = "&lt;"; break;
            case '>': reference = "&gt;"; break;
            case '"': reference = "&quot;"; break;
            case '\'': reference = "&#39;"; break;
            default: continue;
        }
        // With "a<b" this adds "a" and then "&lt;", and `start` moves to 2; the append after the
        // loop adds the "b".
        out.append(text.data() + start, i - start);
        out += reference;
        start = i + 1;
    }
    out.append(text.data() + start, text.size() - start);
}

std::string PercentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        // Bytes from 128 up may be negative as char and would index before `hex`; unsigned, byte
        // 0xE9 gives "%E9".
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '@';
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string TextToHtml(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "<br>";
            // Skips the LF of the pair just replaced.
            ++i;
        } else {
            out += text[i];
        }
    }
    std::string trimmed(Trim(out));
    return trimmed.empty() ? std::string("&nbsp;") : trimmed;
}

}  // namespace zb
