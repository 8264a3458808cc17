#include "shell/FolderHandle.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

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
    if (fd < 0 && errno == ENOENT && create) {
        if (::mkdirat(parent, name.c_str(), 0777) != 0 && errno != EEXIST) return -1;
        fd = ::openat(parent, name.c_str(), flags);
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

// Walks the first `count` folders of `names` from the root, following no
// link; the last is opened for reading when `read`. -1 with errno set.
int WalkFolders(const std::vector<std::string>& names, std::size_t count, bool create, bool read) {
    int fd = ::open("/", read && count == 0 ? kFolderFlags : kWayFlags);
    for (std::size_t i = 0; fd >= 0 && i < count; ++i) {
        const int next = OpenChild(fd, names[i], create, read && i + 1 == count ? kFolderFlags : kWayFlags);
        const int err = errno;
        ::close(fd);
        fd = next;
        errno = err;
    }
    return fd;
}

Failure Changed(const fs::path& path) {
    return {static_cast<int>(ErrorNumber::PermissionDenied), "The folder " + path.string() + " changed while it was opened."};
}

}  // namespace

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
    SharedFolder folder(new FolderHandle(fd, path));
    // The folder the path names now, as it was checked: the same folder.
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0 || named.st_dev != folder->dev_ || named.st_ino != folder->ino_)
        return {nullptr, Changed(path)};
    return {folder, std::nullopt};
}

OpenedFolder FolderHandle::Sub(const std::string& name, bool create) const {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return {nullptr, Failure{static_cast<int>(ErrorNumber::BadFileName), "Bad file name"}};
    const int fd = OpenChild(fd_, name, create);
    if (fd < 0) return {nullptr, FailureFromErrno(errno)};
    return {SharedFolder(new FolderHandle(fd, path_ / name)), std::nullopt};
}

std::optional<Failure> FolderHandle::ForEachFile(const std::function<bool(const std::string& name)>& each) const {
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
        if ((type == DT_REG || type == DT_LNK) && !each(e->d_name)) break;
        errno = 0;
    }
    const int err = errno;
    ::closedir(d);
    if (err != 0) return FailureFromErrno(err);
    return std::nullopt;
}

std::optional<Failure> FolderHandle::Remove(const std::string& name) const {
    if (::unlinkat(fd_, name.c_str(), 0) != 0) return FailureFromErrno(errno);
    return std::nullopt;
}

FileRead FolderHandle::Read(const std::string& name, std::size_t most) const {
    FileRead r;
    const int fd = ::openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        r.failure = FailureFromErrno(errno);
        return r;
    }
    r = ReadOpenFile(fd, most);
    ::close(fd);
    return r;
}

std::optional<Failure> FolderHandle::Write(const std::string& name, std::string_view bytes) const {
    ReplacingFile file;
    if (auto f = file.OpenIn(fd_, name)) return f;
    if (auto f = file.Write(bytes)) return f;
    return file.Commit();
}

int OpenRegularFileNoLinks(const fs::path& path) {
    std::vector<std::string> names;
    if (!PathNames(path, names) || names.empty()) {
        errno = ENOENT;
        return -1;
    }
    const int folder = WalkFolders(names, names.size() - 1, false, false);
    if (folder < 0) return -1;
    const int fd = ::openat(folder, names.back().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const int err = errno;
    ::close(folder);
    errno = err;
    return fd;
}

}  // namespace zb
