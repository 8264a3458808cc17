// A path in the form a pool record or a setting keeps it: Windows-1252 bytes,
// every code point the code page lacks as "&#n;", one to one with the
// file-system name. A type of its own, so that stored text (composed,
// filtered) and native paths (std::filesystem::path) cannot be handed where
// a path in this form is meant, nor the other way round.
#pragma once

#include <filesystem>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>

namespace zb {

class StoredPath {
public:
    StoredPath() = default;

    // The bytes a record field or a setting keeps.
    const std::string& Stored() const { return bytes_; }
    bool empty() const { return bytes_.empty(); }
    friend bool operator==(const StoredPath&, const StoredPath&) = default;

private:
    explicit StoredPath(std::string bytes) : bytes_(std::move(bytes)) {}
    std::string bytes_;

    friend StoredPath StoredPathFromUtf8(std::string_view utf8);
    friend StoredPath StoredPathOfField(std::string_view stored);
};

// A name from the disk, a dialog or a server: every code point the code page
// lacks is kept as "&#n;", format characters and noncharacters too, and a "&"
// that would read back as such a reference is kept as "&#38;". Paths are
// never composed or filtered: the file found again must be the very one
// chosen. Bytes that are not UTF-8 become "?".
StoredPath StoredPathFromUtf8(std::string_view utf8);
// The bytes of a record field or a setting that holds a path, as they are:
// every byte string reads back as one name and is written again as the same
// bytes, so showing a stored path and storing it back changes nothing.
StoredPath StoredPathOfField(std::string_view stored);

// The conversions out of the path form into a name on the disk or a
// server. Each takes the place it is called from, for the watch below.
std::string StoredPathToUtf8(const StoredPath& path, std::source_location site = std::source_location::current());
std::filesystem::path PathFromStored(const StoredPath& path,
                                     std::source_location site = std::source_location::current());
StoredPath StoredFromPath(const std::filesystem::path& path);

// Told of every conversion out of the path form: where it was called and
// the UTF-8 name it gave. Tests set it to find every door a path leaves by;
// the program never does.
using PathDoorWatch = void (*)(const std::source_location& site, const std::string& utf8);
void WatchPathDoors(PathDoorWatch watch);

// The path without the blanks a box or a padded field puts around it.
StoredPath TrimmedPath(const StoredPath& path);

// A path named in a message or a page, as stored text.
std::string PathText(const std::filesystem::path& path);

}  // namespace zb
