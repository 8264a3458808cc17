// Text that goes into a page or an address: escaped, so that what a player,
// a team or a file holds shows as text and never as markup.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zb {

// & < > " ' as character references.
std::string EscapeHtml(std::string_view text);

// Everything but unreserved characters and "@" percent-encoded, for the
// address part of a mailto: link.
std::string PercentEncode(std::string_view text);

// Each CR LF, and each lone CR or LF, becomes "<br>", then trimmed;
// "&nbsp;" when nothing is left. The text goes in as it is: callers pass
// markup or escaped text.
std::string TextToHtml(std::string_view text);

// "&amp;", "&lt;" and "&gt;" back to "&", "<" and ">", the three that a page
// must escape inside a comment; every other reference stays as it is.
std::string DecodeMarkupEntities(std::string_view text);

// & < > as character references and nothing else: text inside an HTML
// comment (the reply page's pick data block), which then cannot end early.
std::string EscapeCommentText(std::string_view text);

// A Perl single-quoted literal, quotes included: \ and ' get a backslash.
std::string PerlSingleQuoted(std::string_view text);

// A VBScript string literal, quotes included: " is doubled.
std::string VbStringLiteral(std::string_view text);

// The text as the inside of a single- or double-quoted JavaScript string in
// a page's script block: quotes, backslashes and line breaks escaped, and
// < > & written as \x escapes so the text can never end the block.
std::string EscapeScriptString(std::string_view text);

// A form field's value as the maker's server script reads it: letters,
// digits and . $ - _ @ ! * ( ) , stay; every other byte, the blank included,
// is percent-encoded (upper-case hexadecimal).
std::string UrlEncode(std::string_view text);

// The background image of a page is an address, never a path: an http or
// https address or a relative one. Anything else gives "" (no image).
std::string WebImageAddress(std::string_view address);

// A file: address of an absolute path, each part percent-encoded.
std::string FileAddress(std::string_view absolutePath);

// "mailto:" and an address held in the pool's Windows-1252 text, its
// characters as UTF-8 and percent-encoded, as mail programs read them.
std::string MailtoAddress(std::string_view address);

// "mailto:" and several such addresses, each encoded as above, joined by
// commas; "mailto:" alone for none.
std::string MailtoAddresses(const std::vector<std::string>& addresses);

// EscapeHtml's text appended to `out`, for pages built in one buffer.
void AppendEscapedHtml(std::string& out, std::string_view text);

}  // namespace zb
