// A folder opened once and then used only through its handle: removals,
// reads and replacing writes go by name inside it and follow no link, so a
// folder renamed or swapped for a link after it was opened neither gets nor
// loses anything.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Errors.h"
#include "model/NativeName.h"
#include "model/PlaceIdentity.h"
#include "model/WholeFile.h"

namespace zb {

class FolderHandle;
using SharedFolder = std::shared_ptr<const FolderHandle>;

struct OpenedFolder {
    SharedFolder folder;
    std::optional<Failure> failure;
};

// A file of a folder that is to leave the machine (uploaded or mailed):
// its name, and the identity it had when this run wrote it; none for a
// file the run did not write, nor yet for a page still on its way to the
// disk, which `pending` tells from every other entry until it is there.
struct SentFile {
    SentFile(std::filesystem::path n, std::optional<FileIdentity> w = std::nullopt) : name(std::move(n)), written(w) {}
    template <std::size_t N>
    SentFile(const char (&n)[N]) : name(n) {}
    template <TextNotName T>
    SentFile(const T&, std::optional<FileIdentity> = std::nullopt) = delete;
    std::filesystem::path name;
    std::optional<FileIdentity> written;
    std::uint64_t pending = 0;

    bool operator==(const SentFile&) const = default;
};

// The files in name order, each once: a file written twice goes as its
// last writing.
std::vector<SentFile> SentFilesByName(std::vector<SentFile> files);

// Every member that takes a name takes one native name (IsOneName) and
// refuses any other: a separator would lead through whatever folder or link
// the first part names. Text is refused at compile time (NativeName.h).
class FolderHandle {
public:
    // Opens the folder at `path`, an absolute path whose links are already
    // resolved, one name at a time and following none of them. `create`
    // makes the missing folders on the way.
    static OpenedFolder Open(const std::filesystem::path& path, bool create);
    // The same for a confirmed folder: what the walk reaches after
    // `confirmed.depth` names must be what was confirmed; only the names
    // after those may be made.
    static OpenedFolder Open(const std::filesystem::path& path, const PlaceIdentity& confirmed, bool create);
    // Text is no path: a stored path is converted on purpose first.
    template <TextNotName T>
    static OpenedFolder Open(const T& path, bool create) = delete;
    template <TextNotName T>
    static OpenedFolder Open(const T& path, const PlaceIdentity& confirmed, bool create) = delete;

    ~FolderHandle();
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // A folder inside this one, by its name; a link there is refused (ELOOP).
    OpenedFolder Sub(const std::filesystem::path& name, bool create) const;
    template <TextNotName T>
    OpenedFolder Sub(const T&, bool) const = delete;

    // Calls `each` with the name of every regular file and link in the
    // folder; `each` returns false to stop.
    std::optional<Failure> ForEachFile(const std::function<bool(const std::filesystem::path& name)>& each) const;
    template <TakesNameAsText F>
    std::optional<Failure> ForEachFile(const F&) const = delete;
    // Removes a file (or a link, not what it leads to).
    std::optional<Failure> Remove(const std::filesystem::path& name) const;
    template <TextNotName T>
    std::optional<Failure> Remove(const T&) const = delete;
    // Reads a regular file of the folder, never through a link.
    FileRead Read(const std::filesystem::path& name, std::size_t most = kSmallFileMost) const;
    template <TextNotName T>
    FileRead Read(const T&, std::size_t = kSmallFileMost) const = delete;
    // Reads a file to send it: with `written`, only the very file the run
    // wrote, holding the very bytes it wrote; without, a file that has other
    // names too (a hard link to a file elsewhere) is refused. A page still
    // `pending` is refused unread: its name may hold anything yet. A refusal
    // is ErrorNumber::NotSent, with its reason.
    FileRead ReadToSend(const SentFile& file, std::size_t most = kReportOutputMost) const;
    // Writes the file under a temporary name and renames it into place;
    // `written` gets the file put there. A new file gets `newFileMode`,
    // less the umask.
    std::optional<Failure> Write(const std::filesystem::path& name, std::string_view bytes,
                                 std::optional<FileIdentity>* written = nullptr, unsigned newFileMode = 0666) const;
    template <TextNotName T>
    std::optional<Failure> Write(const T&, std::string_view, std::optional<FileIdentity>* = nullptr,
                                 unsigned = 0666) const = delete;

    int Handle() const { return fd_; }
    // The path the folder was opened by: for messages and for the programs
    // that are handed its files.
    const std::filesystem::path& Path() const { return path_; }
    bool SameFolder(const FolderHandle& other) const { return dev_ == other.dev_ && ino_ == other.ino_; }

private:
    FolderHandle(int fd, std::filesystem::path path);

    int fd_;
    std::filesystem::path path_;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
};

// Opens the regular file at `path` (absolute, links resolved) one name at a
// time, following no link; -1 with errno set otherwise.
int OpenRegularFileNoLinks(const std::filesystem::path& path);
template <TextNotName T>
int OpenRegularFileNoLinks(const T& path) = delete;

// The same for a confirmed file, checked as a confirmed folder is: the
// handle, or -1 with `failure` set.
int OpenConfirmedFile(const std::filesystem::path& path, const PlaceIdentity& confirmed, std::optional<Failure>& failure);
template <TextNotName T>
int OpenConfirmedFile(const T& path, const PlaceIdentity& confirmed, std::optional<Failure>& failure) = delete;

// What `path` (absolute, links resolved) leads to now, walked from the root
// following no link as far as its names exist. Unknown when the walk stops
// for another reason than a missing name, or at a link.
PlaceIdentity IdentifyPlace(const std::filesystem::path& path);
template <TextNotName T>
PlaceIdentity IdentifyPlace(const T& path) = delete;

// True when `path` still leads, following no link, to what `confirmed` names.
bool SamePlace(const std::filesystem::path& path, const PlaceIdentity& confirmed);
template <TextNotName T>
bool SamePlace(const T& path, const PlaceIdentity& confirmed) = delete;

}  // namespace zb
