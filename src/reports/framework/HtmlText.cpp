#include "reports/framework/HtmlText.h"

#include "model/Text.h"

namespace zb {

std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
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
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          (c != 0 && plain.find(ch) != std::string_view::npos);
        if (kept) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

std::string PercentEncode(std::string_view text) { return PercentEncodeKeeping(text, "-._~@"); }

std::string UrlEncode(std::string_view text) { return PercentEncodeKeeping(text, ".$-_@!*(),"); }

std::string TextToHtml(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "<br>";
            ++i;
        } else {
            out += text[i];
        }
    }
    std::string trimmed(Trim(out));
    return trimmed.empty() ? std::string("&nbsp;") : trimmed;
}

}  // namespace zb
