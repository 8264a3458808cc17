#include "shell/FolderHandle.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "model/ProgramFolder.h"
#include "shell/PathFence.h"
#include "model/ProgramFolder.h"

namespace zb {

namespace fs = std::filesystem;

namespace {

// The folder itself is read (its list of files); the folders on the way
// need only be passed through, which a folder that may not be read allows.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
constexpr int kWayFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The next folder by its name inside `parent`, followed by no link; made
// first when `create` and missing. -1 with errno set.
int OpenChild(int parent, const std::string& name, bool create, int flags = kFolderFlags) {
    int fd = ::openat(parent, name.c_str(), flags);
    PathStep();
    if (fd < 0 && errno == ENOENT && create) {
        if (::mkdirat(parent, name.c_str(), 0777) != 0 && errno != EEXIST) return -1;
        fd = ::openat(parent, name.c_str(), flags);
        PathStep();
    }
    // A link where a folder should be: O_NOFOLLOW with O_DIRECTORY says
    // ENOTDIR on some systems.
    if (fd < 0 && errno == ENOTDIR) {
        struct stat st {};
        if (::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) errno = ELOOP;
    }
    return fd;
}

// The names of an absolute path, "." and ".." refused: a resolved path has none.
bool PathNames(const fs::path& path, std::vector<std::string>& names) {
    if (!path.is_absolute()) return false;
    for (const fs::path& part : path.relative_path()) {
        const std::string name = part.string();
        if (name.empty()) continue;  // a trailing separator
        if (name == "." || name == "..") return false;
        names.push_back(name);
    }
    return true;
}

constexpr int kFileFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
// Whatever stands there, a folder or a file, never what a link leads to.
constexpr int kAnyFlags = O_PATH | O_NOFOLLOW | O_CLOEXEC;

// Goes on from the open folder `fd` (which it closes) through names
// [from, to), each a folder passed through but the last, opened with
// `lastFlags`. -1 with errno set.
int WalkOn(int fd, const std::vector<std::string>& names, std::size_t from, std::size_t to, bool create, int lastFlags) {
    for (std::size_t i = from; fd >= 0 && i < to; ++i) {
        const int next = OpenChild(fd, names[i], create, i + 1 == to ? lastFlags : kWayFlags);
        const int err = errno;
        ::close(fd);
        fd = next;
        errno = err;
    }
    return fd;
}

// The first `count` names of `names` from the root, following no link.
int Walk(const std::vector<std::string>& names, std::size_t count, bool create, int lastFlags) {
    return WalkOn(::open("/", count == 0 ? lastFlags : kWayFlags), names, 0, count, create, lastFlags);
}

// Walks the first `count` folders of `names` from the root, following no
// link; the last is opened for reading when `read`. -1 with errno set.
int WalkFolders(const std::vector<std::string>& names, std::size_t count, bool create, bool read) {
    return Walk(names, count, create, read ? kFolderFlags : kWayFlags);
}

bool Matches(int fd, const PlaceIdentity& confirmed) {
    struct stat st {};
    return confirmed.known && ::fstat(fd, &st) == 0 && st.st_dev == confirmed.device && st.st_ino == confirmed.inode;
}

Failure NotConfirmed(const fs::path& path, bool folder) {
    return {static_cast<int>(ErrorNumber::NotConfirmed),
            MessageText(folder ? "The folder " : "The file ") + PathText(path) +
                " is no longer the one confirmed for this pool, so it was not used."};
}

// Opens the confirmed path: what the first `confirmed.depth` names reach is
// compared with what was confirmed, then the rest is opened (made when
// `create`), the last with `lastFlags`. -1 with `failure` set.
int OpenConfirmed(const fs::path& path, const PlaceIdentity& confirmed, bool create, int lastFlags, bool folder,
                  std::optional<Failure>& failure) {
    std::vector<std::string> names;
    if (!PathNames(path, names)) {
        failure = Failure{static_cast<int>(ErrorNumber::PathNotFound), "The folder must be a full path."};
        return -1;
    }
    if (!confirmed.known || confirmed.depth > names.size()) {
        failure = NotConfirmed(path, folder);
        return -1;
    }
    const bool whole = confirmed.depth == names.size();
    int fd = Walk(names, confirmed.depth, false, whole ? lastFlags : kWayFlags);
    if (fd < 0) {
        // Gone since (a folder is not made again in its place), or a link
        // where what was confirmed stood: the confirmed path held none.
        failure = (errno == ENOENT && folder) || errno == ELOOP ? NotConfirmed(path, folder) : FailureFromErrno(errno);
        return -1;
    }
    if (!Matches(fd, confirmed)) {
        ::close(fd);
        failure = NotConfirmed(path, folder);
        return -1;
    }
    fd = WalkOn(fd, names, confirmed.depth, names.size(), create, lastFlags);
    if (fd < 0) failure = errno == ELOOP ? NotConfirmed(path, folder) : FailureFromErrno(errno);
    return fd;
}

}  // namespace

std::vector<SentFile> SentFilesByName(std::vector<SentFile> files) {
    std::stable_sort(files.begin(), files.end(), [](const SentFile& a, const SentFile& b) { return a.name < b.name; });
    std::vector<SentFile> once;
    for (SentFile& file : files) {
        if (!once.empty() && once.back().name == file.name)
            once.back() = std::move(file);
        else
            once.push_back(std::move(file));
    }
    return once;
}

FolderHandle::FolderHandle(int fd, fs::path path) : fd_(fd), path_(std::move(path)) {
    struct stat st {};
    if (::fstat(fd_, &st) == 0) {
        dev_ = st.st_dev;
        ino_ = st.st_ino;
    }
}

FolderHandle::~FolderHandle() { ::close(fd_); }

OpenedFolder FolderHandle::Open(const fs::path& path, bool create) {
    std::vector<std::string> names;
    if (!PathNames(path, names))
        return {nullptr, Failure{static_cast<int>(ErrorNumber::PathNotFound), "The folder must be a full path."}};
    const int fd = WalkFolders(names, names.size(), create, true);
    if (fd < 0) return {nullptr, FailureFromErrno(errno)};
    return {SharedFolder(new FolderHandle(fd, path)), std::nullopt};
}

OpenedFolder FolderHandle::Open(const fs::path& path, const PlaceIdentity& confirmed, bool create) {
    std::optional<Failure> failure;
    const int fd = OpenConfirmed(path, confirmed, create, kFolderFlags, true, failure);
    if (fd < 0) return {nullptr, failure};
    return {SharedFolder(new FolderHandle(fd, path)), std::nullopt};
}

OpenedFolder FolderHandle::Sub(const fs::path& name, bool create) const {
    if (!IsOneName(name.native())) return {nullptr, NotOneName()};
    const int fd = OpenChild(fd_, name.native(), create);
    if (fd < 0) return {nullptr, FailureFromErrno(errno)};
    return {SharedFolder(new FolderHandle(fd, path_ / name)), std::nullopt};
}

std::optional<Failure> FolderHandle::ForEachFile(const std::function<bool(const fs::path& name)>& each) const {
    const int copy = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return FailureFromErrno(errno);
    DIR* d = ::fdopendir(copy);
    if (d == nullptr) {
        const int err = errno;
        ::close(copy);
        return FailureFromErrno(err);
    }
    // A copy of the handle shares its reading place with the handle.
    ::rewinddir(d);
    errno = 0;
    while (const dirent* e = ::readdir(d)) {
        unsigned char type = e->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(fd_, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
                type = S_ISREG(st.st_mode) ? DT_REG : S_ISLNK(st.st_mode) ? DT_LNK : DT_DIR;
        }
        if ((type == DT_REG || type == DT_LNK) && !each(fs::path(e->d_name))) break;
        errno = 0;
    }
    const int err = errno;
    ::closedir(d);
    if (err != 0) return FailureFromErrno(err);
    return std::nullopt;
}

std::optional<Failure> FolderHandle::Remove(const fs::path& name) const {
    if (!IsOneName(name.native())) return NotOneName();
    if (::unlinkat(fd_, name.c_str(), 0) != 0) return FailureFromErrno(errno);
    return std::nullopt;
}

FileRead FolderHandle::Read(const fs::path& name, std::size_t most) const {
    FileRead r;
    if (!IsOneName(name.native())) {
        r.failure = NotOneName();
        return r;
    }
    const int fd = ::openat(fd_, name.c_str(), kFileFlags);
    if (fd < 0) {
        r.failure = FailureFromErrno(errno);
        return r;
    }
    r = ReadOpenFile(fd, most);
    ::close(fd);
    return r;
}

FileRead FolderHandle::ReadToSend(const SentFile& file, std::size_t most) const {
    FileRead r;
    if (!IsOneName(file.name.native())) {
        r.failure = NotOneName();
        return r;
    }
    if (file.pending != 0) {
        r.failure = Failure{static_cast<int>(ErrorNumber::NotSent),
                            "The file " + PathText(path_ / file.name) + " was not yet written whole, so it was not sent."};
        return r;
    }
    const FileIdentity* const w = file.written ? &*file.written : nullptr;
    // Whatever else stands under the name (a link, a named pipe) is named
    // for what it is, and never opened.
    struct stat named {};
    if (::fstatat(fd_, file.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(named.st_mode)) {
        const std::string what = S_ISLNK(named.st_mode)    ? "a link"
                                 : S_ISFIFO(named.st_mode) ? "a named pipe (FIFO)"
                                 : S_ISDIR(named.st_mode)  ? "a folder"
                                 : S_ISSOCK(named.st_mode) ? "a socket"
                                                           : "a device";
        // Where the run wrote no file of that name, no file of it is there.
        r.failure = Failure{static_cast<int>(w ? ErrorNumber::NotSent : ErrorNumber::FileNotFound),
                            "The file " + PathText(path_ / file.name) +
                                (w ? " was replaced by " + what + ", which is not the file this run wrote"
                                   : " is " + what + ", not a regular file") +
                                ", so it was not sent."};
        return r;
    }
    const int fd = ::openat(fd_, file.name.c_str(), kFileFlags);
    if (fd < 0) {
        r.failure = FailureFromErrno(errno);
        return r;
    }
    // Checked on the open file itself: what is read is what was checked.
    // A file written to stay here has no digest to check it by.
    const Failure refused{static_cast<int>(ErrorNumber::NotSent),
                          "The file " + PathText(path_ / file.name) +
                              (!w           ? " has other names (links) as well, so it was not sent."
                               : w->digest ? " is no longer the one this run wrote, so it was not sent."
                                           : " was written by a run that does not send its pages, so it was not sent.")};
    struct stat st {};
    if (w && !w->digest) {
        r.failure = refused;
    } else if (::fstat(fd, &st) != 0) {
        r.failure = FailureFromErrno(errno);
    } else if (w ? st.st_dev != w->device || st.st_ino != w->inode || static_cast<std::uint64_t>(st.st_size) != w->size
                 : S_ISREG(st.st_mode) && st.st_nlink > 1) {
        r.failure = refused;
    } else {
        r = ReadOpenFile(fd, most);
        // The same inode can hold other bytes: written over in place, or a
        // new file that got the number of the deleted one.
        if (w && !r.failure && (r.bytes.size() != w->size || Sha256Of(r.bytes) != *w->digest)) {
            r.bytes.clear();
            r.failure = refused;
        }
    }
    ::close(fd);
    return r;
}

std::optional<Failure> FolderHandle::Write(const fs::path& name, std::string_view bytes,
                                           std::optional<FileIdentity>* written, unsigned newFileMode) const {
    ReplacingFile file;
    if (auto f = file.OpenIn(fd_, name, newFileMode)) return f;
    if (auto f = file.Write(bytes)) return f;
    auto failure = file.Commit();
    if (!failure && written != nullptr) *written = file.Committed();
    return failure;
}

int OpenRegularFileNoLinks(const fs::path& path) {
    std::vector<std::string> names;
    if (!PathNames(path, names) || names.empty()) {
        errno = ENOENT;
        return -1;
    }
    const int folder = WalkFolders(names, names.size() - 1, false, false);
    if (folder < 0) return -1;
    const int fd = ::openat(folder, names.back().c_str(), kFileFlags);
    const int err = errno;
    ::close(folder);
    errno = err;
    return fd;
}

int OpenConfirmedFile(const fs::path& path, const PlaceIdentity& confirmed, std::optional<Failure>& failure) {
    return OpenConfirmed(path, confirmed, false, kFileFlags, false, failure);
}

PlaceIdentity IdentifyPlace(const fs::path& path) {
    std::vector<std::string> names;
    if (!PathNames(path, names)) return {};
    int fd = ::open("/", kAnyFlags);
    std::size_t depth = 0;
    for (; fd >= 0 && depth < names.size(); ++depth) {
        const int next = ::openat(fd, names[depth].c_str(), kAnyFlags);
        PathStep();
        if (next < 0) {
            if (errno == ENOENT) break;  // what exists of the path ends here
            ::close(fd);
            return {};
        }
        ::close(fd);
        fd = next;
    }
    struct stat st {};
    const bool stood = fd >= 0 && ::fstat(fd, &st) == 0;
    if (fd >= 0) ::close(fd);
    // A resolved path has no link in it: one there now was put in since.
    if (!stood || S_ISLNK(st.st_mode) || (depth < names.size() && !S_ISDIR(st.st_mode))) return {};
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), depth, true};
}

bool SamePlace(const fs::path& path, const PlaceIdentity& confirmed) {
    std::vector<std::string> names;
    if (!confirmed.known || !PathNames(path, names) || confirmed.depth > names.size()) return false;
    const int fd = Walk(names, confirmed.depth, false, kAnyFlags);
    if (fd < 0) return false;
    const bool same = Matches(fd, confirmed);
    ::close(fd);
    return same;
}

}  // namespace zb
