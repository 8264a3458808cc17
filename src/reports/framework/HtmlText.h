// Text that goes into a page or an address: escaped, so that what a player,
// a team or a file holds shows as text and never as markup.
#pragma once

#include <string>
#include <string_view>

namespace zb {

// & < > " ' as character references.
std::string EscapeHtml(std::string_view text);

// Everything but unreserved characters and "@" percent-encoded, for the
// address part of a mailto: link.
std::string PercentEncode(std::string_view text);

// Each CR LF becomes "<br>", then trimmed; "&nbsp;" when nothing is left.
// The text goes in as it is: callers pass markup or escaped text.
std::string TextToHtml(std::string_view text);

}  // namespace zb

namespace zb {

// & < > as character references and nothing else: text inside an HTML
// comment (the reply page's pick data block), which then cannot end early.
std::string EscapeCommentText(std::string_view text);

// A Perl single-quoted literal, quotes included: \ and ' get a backslash.
std::string PerlSingleQuoted(std::string_view text);

// A VBScript string literal, quotes included: " is doubled.
std::string VbStringLiteral(std::string_view text);

}  // namespace zb

namespace zb {

// "mailto:" and an address held in the pool's Windows-1252 text, its
// characters as UTF-8 and percent-encoded, as mail programs read them.
std::string MailtoAddress(std::string_view address);

}  // namespace zb
