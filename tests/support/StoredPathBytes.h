// Fixtures that need a path in the very bytes a record field or a setting
// keeps (a byte the code page lacks, a reference, blanks at an end) build it
// here, and checks of those bytes read them here; a name from the disk or
// typed in a box goes through StoredPathFromUtf8 as the program's own would.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "model/PathField.h"
#include "model/StoredPath.h"

namespace zbtest {

struct StoredPathBytes {
    static zb::StoredPath PathOf(std::string_view bytes) { return zb::StoredPath(std::string(bytes)); }
    static const std::string& BytesOf(const zb::StoredPath& path) { return path.Stored(); }
    // A path field's padded bytes as a record in a file holds them.
    template <std::size_t N>
    static std::array<char, N>& FieldBytes(zb::PathField<N>& field) { return zb::RecordBytes::Of(field); }
};

// A stored path of exactly these bytes.
inline zb::StoredPath StoredPathOfBytes(std::string_view bytes) { return StoredPathBytes::PathOf(bytes); }
// The bytes a record field or a setting keeps of the path.
inline const std::string& BytesOf(const zb::StoredPath& path) { return StoredPathBytes::BytesOf(path); }

}  // namespace zbtest
