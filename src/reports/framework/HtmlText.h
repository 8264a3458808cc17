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

// Each CR LF, and each lone CR or LF, becomes "<br>", then trimmed;
// "&nbsp;" when nothing is left. The text goes in as it is: callers pass
// markup or escaped text.
std::string TextToHtml(std::string_view text);

// The background image of a page is an address, never a path: an http or
// https address or a relative one. Anything else gives "" (no image).
std::string WebImageAddress(std::string_view address);

// A file: address of an absolute path, each part percent-encoded.
std::string FileAddress(std::string_view absolutePath);

}  // namespace zb
