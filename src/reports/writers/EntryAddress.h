// The address of the hosted entry page: where players of a simple web
// deployment enter their picks.
#pragma once

#include <string>
#include <string_view>

#include "model/Pool.h"

namespace zb {

// The template's entry address (round by round or not) with the organiser's
// send-to address, pool ID, copy and receipt choices as query values; the
// values are percent-encoded.
std::string BuildEntryQueryString(const Pool& pool, std::string_view address, std::string_view poolId,
                                  bool playerCopy, bool receiptByFile);

}  // namespace zb
