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

// EscapeHtml's text appended to `out`, for pages built in one buffer.
void AppendEscapedHtml(std::string& out, std::string_view text);

}  // namespace zb
