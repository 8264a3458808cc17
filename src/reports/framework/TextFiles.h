// Files the organiser names whose text goes into pages as it stands: the
// custom header and footer, and the rules, prizes and news files.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "model/Errors.h"

namespace zb {

// Larger files are refused rather than read into every page.
constexpr std::size_t kOrganiserFileLimit = 1024 * 1024;

struct TextFileRead {
    std::string bytes;
    std::optional<Failure> failure;
};

// Reads a regular file of at most kOrganiserFileLimit bytes whole, by its
// resolved path, following no link.
TextFileRead ReadOrganiserFile(const std::string& path);

}  // namespace zb
