// Files the organiser names whose text goes into pages as it stands: the
// custom header and footer, and the rules, prizes and news files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "model/Errors.h"
#include "model/Pool.h"
#include "shell/PathFence.h"
#include "shell/PoolTrust.h"

namespace zb {

// Larger files are refused rather than read into every page.
constexpr std::size_t kOrganiserFileLimit = 1024 * 1024;

struct TextFileRead {
    std::string bytes;
    std::optional<Failure> failure;
    bool missing = false;  // the failure is that nothing is there
};

// Reads the file of a confirmed setting whole: a regular .htm, .html or .txt
// file of at most kOrganiserFileLimit bytes, opened along the path that was
// confirmed, following no link, and only when it is the file that was
// confirmed.
TextFileRead ReadConfirmedFile(const Pool& pool, PathSetting setting, const PathFence& fence);

// The bytes ReadConfirmedFile would read, from the same open file, without
// reading them: none where it would read nothing.
std::uintmax_t ConfirmedFileBytes(const Pool& pool, PathSetting setting, const PathFence& fence);

}  // namespace zb
