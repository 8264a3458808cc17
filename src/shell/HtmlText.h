// Text that goes into a page or an address: escaped, so that what a player,
// a team or a file holds shows as text and never as markup.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>
#include <utility>

namespace zb {

// & < > " ' as character references. A stored letter the code page lacks
// (its decimal reference, model/Cp1252.h) goes in as it is and shows as the
// letter; every other "&" is escaped.
std::string EscapeHtml(std::string_view text);

// The five references EscapeHtml writes back to their characters; any other
// reference stays as it is.
std::string UnescapeHtml(std::string_view text);

// Everything but unreserved characters and "@" percent-encoded, for the
// address part of a mailto: link.
std::string PercentEncode(std::string_view text);

// A UTF-8 path of a web address as typed, with what a browser would not take
// as part of a name percent-encoded: bytes beyond ASCII, "?", "#", "%" and
// control characters. The rest stays (a scheme's "://", a port). A "%" is a
// letter of a folder's name, never an escape typed by hand.
std::string PercentEncodeUrlPath(std::string_view text);

// Each CR LF, and each lone CR or LF, becomes "<br>", then trimmed;
// "&nbsp;" when nothing is left. The text goes in as it is: callers pass
// markup or escaped text.
std::string TextToHtml(std::string_view text);

// "&amp;", "&lt;" and "&gt;" back to "&", "<" and ">", the three that a page
// must escape inside a comment; every other reference stays as it is.
std::string DecodeMarkupEntities(std::string_view text);

// A Perl single-quoted literal, quotes included: \ and ' get a backslash.
std::string PerlSingleQuoted(std::string_view text);

// A VBScript string literal, quotes included: " is doubled.
std::string VbStringLiteral(std::string_view text);

// A VBScript string expression with exactly the code points of `utf8`,
// whatever code page the server reads the script in: printable ASCII in
// quotes, every other character as ChrW of each of its UTF-16 units.
std::string VbUnicodeString(std::string_view utf8);

// Stored text as the inside of a quoted JavaScript string in a page's script:
// quotes, backslashes and line breaks escaped, < > & as \x escapes (it never
// ends the block), each letter beyond ASCII as \u, a reference's letter too.
std::string EscapeScriptString(std::string_view text);

// A form field's value as the maker's server script reads it: letters,
// digits and . $ - _ @ ! * ( ) , stay; every other byte, the blank included,
// is percent-encoded (upper-case hexadecimal).
std::string UrlEncode(std::string_view text);

// The scheme of an address a page links to, in small letters ("http" of
// "HTTP://..."); "" for a relative address.
std::string PageAddressScheme(std::string_view address);

// The background image of a page is an address, never a path: an http or
// https address or a relative one. Anything else gives "" (no image).
std::string WebImageAddress(std::string_view address);

// A file: address of an absolute path, each part percent-encoded.
std::string FileAddress(const std::filesystem::path& absolutePath);

// "mailto:" and an address held in the pool's Windows-1252 text, its
// characters as UTF-8 and percent-encoded, as mail programs read them.
std::string MailtoAddress(std::string_view address);

// "mailto:" and several such addresses, each encoded as above, joined by
// commas; "mailto:" alone for none.
std::string MailtoAddresses(const std::vector<std::string>& addresses);

// EscapeHtml's text appended to `out`, for pages built in one buffer.
void AppendEscapedHtml(std::string& out, std::string_view text);
// The most bytes EscapeHtml makes of `size` bytes of text.
constexpr std::size_t EscapedHtmlRoom(std::size_t size) { return 6 * size; }
// EscapeHtml's text written at `out`, which has EscapedHtmlRoom(text.size())
// bytes of room; returns where it ends.
char* CopyEscapedHtml(char* out, std::string_view text);


// Markup of a page. Only the program's own literals, escaped text and the
// builders below make one: text from a pool, a player or a file cannot reach
// a page as markup by mistake, it is escaped unless a builder says otherwise.
class Html {
public:
    Html() = default;
    // A literal of the program's source is markup as written.
    template <std::size_t N>
    Html(const char (&literal)[N]) : markup_(literal, N - 1) {}
    // A buffer filled at run time is no literal.
    template <std::size_t N>
    Html(char (&)[N]) = delete;

    const std::string& Markup() const { return markup_; }
    bool Empty() const { return markup_.empty(); }
    Html& operator+=(const Html& more) {
        markup_ += more.markup_;
        return *this;
    }
    // `a` is moved out, not copied: a chain of + grows one string.
    friend Html operator+(Html a, const Html& b) {
        a += b;
        return a;
    }
    friend bool operator==(const Html&, const Html&) = default;

private:
    explicit Html(std::string markup) : markup_(std::move(markup)) {}
    friend Html HtmlEscaped(std::string_view text);
    friend Html HtmlNumber(long long number);
    friend Html HtmlLines(const Html& markup);
    friend Html OrganiserHtml(std::string_view markup, bool setByThisUser);
    friend Html CssValue(std::string_view value);
    friend Html CssFontFamily(std::string_view name);
    friend Html ScriptString(std::string_view text);
    friend std::vector<Html> SplitHtmlLines(const Html& block);
    std::string markup_;
};

// Text shown as typed: EscapeHtml's form, fit for content and attributes.
Html HtmlEscaped(std::string_view text);
Html HtmlNumber(long long number);
// <a href="address">content</a>, the address escaped.
Html HtmlLink(std::string_view address, const Html& content);
inline Html HtmlLineBreak() { return "<br>"; }
Html HtmlStruck(const Html& content);
// TextToHtml of the markup: line ends as "<br>", trimmed, "&nbsp;" for none.
Html HtmlLines(const Html& markup);
// The organiser's own HTML (rules, prizes, news, custom header and footer):
// as written when this user set it for the pool, else shown as text.
Html OrganiserHtml(std::string_view markup, bool setByThisUser);

// A font family name as a style sheet holds it: a name of other than
// letters, digits and hyphens goes in single quotes, a quote in it escaped.
std::string QuoteFontName(std::string_view name);
// A value of a style sheet rule (a page's style block is no place for
// character references): the characters that could end the value, the rule
// or the block (< > { } ; ' " \ and control characters) left out.
Html CssValue(std::string_view value);
// A font family of a rule: the name as CssValue leaves it, in QuoteFontName's
// quotes where it needs them, trimmed.
Html CssFontFamily(std::string_view name);
// Stored text as the inside of a quoted string in a page's script block
// (EscapeScriptString).
Html ScriptString(std::string_view text);
// A block of markup of several lines (a script) as its lines, split at each
// line feed; a line feed at the end starts no further line.
std::vector<Html> SplitHtmlLines(const Html& block);

}  // namespace zb
