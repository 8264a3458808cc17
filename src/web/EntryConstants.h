// The values the entry page, the entry scripts and the import must agree on.
#pragma once

#include <string_view>

namespace zb {

// Marks an entry page as made by this program; the page's VALID field and
// both scripts carry the same number.
inline constexpr std::string_view kEntryValidityNumber = "52817";
// A send-to address equal to this word asks for the hosted variant.
inline constexpr std::string_view kHostedCodeWord = "QWIRL";

}  // namespace zb
