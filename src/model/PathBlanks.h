// A path's blanks: a blank at either end of a name is a letter of the name
// (a record field's padding is the field's business, not the path's), so a
// name from the pool, a box or a dialog is not trimmed where it is used.
#pragma once

#include "model/StoredPath.h"

namespace zb {

// The path, or no path for one of nothing but blanks (a box left blank).
inline StoredPath NoneIfBlank(const StoredPath& path) { return path.IsBlank() ? StoredPath() : path; }

}  // namespace zb
