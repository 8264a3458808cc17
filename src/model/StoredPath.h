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

#include "model/MessageText.h"
#include "model/NativeName.h"

namespace zb {

class StoredPath {
public:
    StoredPath() = default;

    // The bytes a record field or a setting keeps.
    const std::string& Stored() const { return bytes_; }
    bool empty() const { return bytes_.empty(); }
    // Nothing, or nothing but blanks.
    bool IsBlank() const;

    // The path without the blanks typing or a padded text put around it.
    StoredPath Trimmed() const;
    // The path without the separators that close it: "/", and a backslash
    // as a Windows path writes it. A path of nothing but separators (the
    // root) stays as it is.
    StoredPath WithoutClosingSeparators() const;
    // `name` as a step below the path: after a "/" unless the path is empty
    // or already ends with a separator.
    StoredPath Joined(const StoredPath& name) const;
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
// Text is no native path: stored text or bytes never pass for one here.
template <TextNotName T>
StoredPath StoredFromPath(const T& path) = delete;

// Told of every conversion out of the path form: where it was called and
// the UTF-8 name it gave. Tests set it to find every door a path leaves by;
// the program never does.
using PathDoorWatch = void (*)(const std::source_location& site, const std::string& utf8);
void WatchPathDoors(PathDoorWatch watch);


// A path named in a message: kept as the path, shown as its name. The one
// way a path becomes text for the screen; showing is no door to the disk.
MessageText PathText(const std::filesystem::path& path, PathShown shown = PathShown::Whole);
MessageText PathText(const StoredPath& path, PathShown shown = PathShown::Whole);
template <TextNotName T>
MessageText PathText(const T& path, PathShown shown = PathShown::Whole) = delete;
// The same in capitals, for the messages that name a file so: every letter
// by the one upper-case rule, nothing else of the name changed.
MessageText UpperCasePathText(const StoredPath& path);
MessageText UpperCasePathText(const std::filesystem::path& path);

}  // namespace zb
