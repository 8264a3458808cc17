// What a confirmed path led to when the organiser confirmed it: the device
// and inode of the file or folder there. A later use opens the same path
// without following links and compares what it opened with this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "model/Sha256.h"

namespace zb {

struct PlaceIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    // The names of the path that lead to it: all of them when the path
    // existed, fewer when only a folder on its way did (a report folder the
    // first run makes).
    std::size_t depth = 0;
    bool known = false;

    bool operator==(const PlaceIdentity&) const = default;
};

// Whether what a run writes may leave the machine (mailed, uploaded, kept
// as the deployed entry page). Only then is its digest taken: for a large
// report that costs as much as writing the pages.
enum class OutputUse { MaySend, StaysHere };

// A file as a run wrote it: a later read that is to send it must find this
// very file under its name (device and inode) holding the very bytes written
// (size and digest). The bytes matter too: a file deleted and made again can
// get the same inode, and a file can be written over in place. A file
// written to stay here has no digest, and is never sent.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::optional<Sha256Digest> digest;

    bool operator==(const FileIdentity&) const = default;
};

}  // namespace zb
