#include "model/Convert.h"

namespace zb {

// Hands the path and the caller's site on to Other and returns its result.
std::string ToDisk(const StoredPath& path, std::source_location site) { return Other(path, site); }

}  // namespace zb
