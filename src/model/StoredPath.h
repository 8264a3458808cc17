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

namespace zbtest {
struct StoredPathBytes;
}

namespace zb {

class StoredPath {
public:
    StoredPath() = default;

    bool empty() const { return bytes_.empty(); }
    // Nothing, or nothing but blanks.
    bool IsBlank() const;

    // The path without the separators that close it: "/", and a backslash
    // as a Windows path writes it. A path of nothing but separators (the
    // root) stays as it is.
    StoredPath WithoutClosingSeparators() const;
    // The path without one closing "/", as a folder is named in a message;
    // the root stays as it is.
    StoredPath WithoutClosingSlash() const;
    // `name` as a step below the path: after a "/" unless the path is empty
    // or already ends with a separator.
    StoredPath Joined(const StoredPath& name) const;
    friend bool operator==(const StoredPath&, const StoredPath&) = default;

private:
    explicit StoredPath(std::string bytes) : bytes_(std::move(bytes)) {}
    // The bytes a record field or a setting keeps: no name on this
    // computer's disk, so only those below that take them as they are see
    // them.
    const std::string& Stored() const { return bytes_; }
    std::string bytes_;

    friend StoredPath StoredPathFromUtf8(std::string_view utf8);
    // Bytes become a path as they are only where they are kept in this form:
    // the record fields, the settings, the program's own lists, and the
    // tests' fixtures. Anything else makes a path from a name
    // (StoredPathFromUtf8, StoredFromPath) or from another path.
    friend class RecordPathBytes;             // model/FieldKind.h
    friend struct SettingsBytes;              // shell/Settings.cpp
    friend struct RegistryBytes;              // platform/SettingsRegistry.cpp
    friend struct ::zbtest::StoredPathBytes;  // tests/support/StoredPathBytes.h
    friend struct PathBytesInText;
    friend struct PathBytesMatched;
    friend struct PathDoors;  // the conversions below
};

// A path's bytes handed out for what they are for (below): no name, so no
// std::filesystem::path or text is made of them without asking for the bytes
// by name. They are the path's own: used while the path lives.
class PathBytes {
public:
    const std::string& Bytes() const { return *bytes_; }
    bool empty() const { return bytes_->empty(); }

private:
    explicit PathBytes(const std::string& bytes) : bytes_(&bytes) {}
    const std::string* bytes_;
    friend struct PathBytesInText;
    friend struct PathBytesMatched;
};

// A path's bytes where they are truly bytes, each by what it is for; a
// name on the disk or a server is never among them (PathFromStored,
// StoredPathToUtf8).
// Written into the program's own text as it keeps the path: a message, a
// summary line, a page or a script through its escaping.
// A path that is about to go has no bytes to hand out: name it first.
struct PathBytesInText {
    static PathBytes Of(const StoredPath& path) { return PathBytes(path.Stored()); }
    static PathBytes Of(StoredPath&&) = delete;
    static PathBytes Of(const StoredPath&&) = delete;
};
// Matched as they are: a trust record's key, a check of what a name holds,
// a comparison with a value kept before.
struct PathBytesMatched {
    static PathBytes Of(const StoredPath& path) { return PathBytes(path.Stored()); }
    static PathBytes Of(StoredPath&&) = delete;
    static PathBytes Of(const StoredPath&&) = delete;
};

// A name from the disk, a dialog or a server: every code point the code page
// lacks is kept as "&#n;", format characters and noncharacters too, and a "&"
// that would read back as such a reference is kept as "&#38;". Paths are
// never composed or filtered: the file found again must be the very one
// chosen. Bytes that are not UTF-8 become "?".
StoredPath StoredPathFromUtf8(std::string_view utf8);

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
