#include "model/WholeFile.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string_view>
#include <vector>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/Cp1252.h"
#include "model/ProgramFolder.h"

namespace zb {
namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int Close() {
        const int r = fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        return r;
    }

private:
    int fd_;
};

}  // namespace

namespace {

// A just opened file kept only when it is a regular one, made blocking.
int KeepRegular(int fd) {
    if (fd < 0) return -1;
    struct stat st {};
    int err = 0;
    if (::fstat(fd, &st) != 0) {
        err = errno;
    } else if (!S_ISREG(st.st_mode)) {
        err = EINVAL;
    } else {
        const int fl = ::fcntl(fd, F_GETFL);
        if (fl < 0 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0) err = errno;
    }
    if (err == 0) return fd;
    ::close(fd);
    errno = err;
    return -1;
}

}  // namespace

int OpenRegularFile(const std::filesystem::path& path, bool writeToo) {
    return KeepRegular(::open(path.c_str(), (writeToo ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK));
}

bool IsOneName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

Failure NotOneName() { return {static_cast<int>(ErrorNumber::BadFileName), DescribeError(ErrorNumber::BadFileName)}; }

int OpenRegularFileIn(int folder, const std::filesystem::path& name, bool writeToo) {
    if (!IsOneName(name.native())) {
        errno = EINVAL;
        return -1;
    }
    return KeepRegular(::openat(folder, name.c_str(), (writeToo ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
}

FileRead ReadOpenFile(int fd, std::size_t most) {
    FileRead r;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        r.failure = FailureFromErrno(errno);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.failure = Failure{static_cast<int>(ErrorNumber::PathFileAccess), DescribeError(ErrorNumber::PathFileAccess)};
        return r;
    }
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl < 0 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0) {
        r.failure = FailureFromErrno(errno);
        return r;
    }
    const Failure tooLarge{static_cast<int>(ErrorNumber::BadFormat), DescribeError(ErrorNumber::BadFormat)};
    if (static_cast<std::uintmax_t>(st.st_size) > most) {
        r.failure = tooLarge;
        return r;
    }
    // One buffer for the size the file has now; a file that grows still reads on.
    if (st.st_size > 0) r.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.failure = FailureFromErrno(errno);
            break;
        }
        if (n == 0) break;
        // A file that grows while it is read stops at the cap as well.
        if (r.bytes.size() + static_cast<std::size_t>(n) > most) {
            r.failure = tooLarge;
            break;
        }
        r.bytes.append(buf, static_cast<std::size_t>(n));
    }
    return r;
}

FileRead ReadWholeFile(const std::filesystem::path& path, std::size_t most) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        FileRead r;
        r.failure = FailureFromErrno(errno);
        return r;
    }
    return ReadOpenFile(fd.get(), most);
}

bool MarkedReadOnly(unsigned mode, int folder, const std::filesystem::path& name) {
    return (mode & S_IWUSR) == 0 || ::faccessat(folder, name.c_str(), W_OK, 0) != 0;
}

MessageText ReadOnlyFileText(const MessageText& shown) {
    return shown + " is marked as read-only, hidden, or system and cannot be saved.";
}

std::optional<Failure> WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes) {
    ReplacingFile file;
    if (auto f = file.Open(path)) return f;
    if (auto f = file.Write(bytes)) return f;
    return file.Commit();
}

namespace {

// The temporary files of one target: a short name of their own, so that a
// target whose name is near the length limit can still be saved, and one
// that tells the target and the writing process: ".~" + a hash of the
// target's name + "." + pid + "-" + counter + ".tmp".
std::string TempPrefix(const std::filesystem::path& target) {
    std::uint64_t h = 14695981039346656037ULL;  // FNV-1a
    for (unsigned char c : target.filename().string()) h = (h ^ c) * 1099511628211ULL;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return std::string(".~") + hex + ".";
}

// The process id in a temporary file's name after its prefix, or 0 when the
// rest is not "<pid>-<counter>.tmp".
long TempOwner(std::string_view rest) {
    if (!rest.ends_with(".tmp")) return 0;
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || rest.find_first_not_of("0123456789") != dash) return 0;
    return std::strtol(std::string(rest.substr(0, dash)).c_str(), nullptr, 10);
}

bool OwnerGone(long pid) { return pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

// The names in a folder: the open folder `folder`, or the folder at `dir`.
std::vector<std::string> FolderNames(int folder, const std::filesystem::path& dir) {
    std::vector<std::string> names;
    if (folder == ReplacingFile::kCurrentFolder) {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            names.push_back(it->path().filename().string());
        return names;
    }
    const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return names;
    DIR* d = ::fdopendir(copy);
    if (d == nullptr) {
        ::close(copy);
        return names;
    }
    ::rewinddir(d);
    while (const dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
    ::closedir(d);
    return names;
}

// Removes what a save of this target that was killed left behind: temporary
// files of processes that no longer run. Each folder is read once per run
// and what it left is kept by target, so a write costs the same in a folder
// of many files. `folder` is an open folder, or kCurrentFolder for `dir`.
void RemoveStaleTemps(int folder, const std::filesystem::path& dir, const std::string& prefix) {
    static std::mutex mutex;
    static std::map<std::string, std::map<std::string, std::vector<std::string>>> staleByFolder;
    const bool byPath = folder == ReplacingFile::kCurrentFolder;
    std::string key = dir.string();
    if (!byPath) {
        // An open folder is known by its device and inode, which no path holds.
        struct stat st {};
        if (::fstat(folder, &st) != 0) return;
        key = "\n" + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    }
    std::vector<std::string> mine;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        auto [entry, first] = staleByFolder.try_emplace(key);
        if (first) {
            for (const std::string& name : FolderNames(folder, dir)) {
                constexpr std::size_t kPrefixSize = 2 + 16 + 1;  // ".~" + hash + "."
                if (name.size() <= kPrefixSize || !name.starts_with(".~") || name[kPrefixSize - 1] != '.') continue;
                if (!OwnerGone(TempOwner(std::string_view(name).substr(kPrefixSize)))) continue;
                entry->second[name.substr(0, kPrefixSize)].push_back(name);
            }
        }
        const auto found = entry->second.find(prefix);
        if (found == entry->second.end()) return;
        mine = std::move(found->second);
        entry->second.erase(found);
    }
    for (const std::string& name : mine)
        ::unlinkat(folder, (byPath ? dir / name : std::filesystem::path(name)).c_str(), 0);
}

}  // namespace

static_assert(ReplacingFile::kCurrentFolder == AT_FDCWD);

namespace {

std::atomic<unsigned> tempCounter{0};

// The next name for a temporary of the target with this prefix.
std::string NextTempName(const std::string& prefix) {
    return prefix + std::to_string(::getpid()) + "-" + std::to_string(++tempCounter) + ".tmp";
}

// Whether /proc shows this process's open files by name, for linkat.
bool OpenFilesNamed() {
    static const bool shown = ::access("/proc/self/fd", X_OK) == 0;
    return shown;
}

}  // namespace

std::optional<Failure> ReplacingFile::Open(const std::filesystem::path& target, unsigned newFileMode) {
    Discard();
    return OpenAt(kCurrentFolder, target.has_parent_path() ? target.parent_path() : ".", target, newFileMode,
                  OutputUse::MaySend, Temporary::Named);
}

std::optional<Failure> ReplacingFile::OpenIn(int folder, const std::filesystem::path& name, unsigned newFileMode,
                                             OutputUse use, Temporary temporary) {
    Discard();
    if (folder < 0) return FailureFromErrno(EBADF);
    if (!IsOneName(name.native())) return NotOneName();
    return OpenAt(folder, {}, name, newFileMode, use, temporary);
}

std::optional<Failure> ReplacingFile::OpenAt(int folder, const std::filesystem::path& dir,
                                             const std::filesystem::path& target, unsigned newFileMode,
                                             OutputUse use, Temporary temporary) {
    const bool byPath = folder == kCurrentFolder;
    digest_.reset();
    if (use == OutputUse::MaySend) digest_.emplace();
    size_ = 0;
    struct stat old {};
    // Only a regular file's mode is kept. The rename takes a link's own
    // place, so what it points to (a program, a folder) lends nothing: the
    // new file is made as any new one.
    const bool existed = ::fstatat(folder, target.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode);
    // Only a file of this user's lends its permissions, not its set-ID bits
    // (new bytes are not the program they were granted to); made with them
    // as a new file's, they stay within the umask. Another account's file
    // in a shared folder lends nothing.
    const mode_t mode = existed && old.st_uid == ::geteuid() ? old.st_mode & 0777 : static_cast<mode_t>(newFileMode);
    // A rename would go round a read-only file's mode: it is refused as a save refuses it.
    if (existed && MarkedReadOnly(old.st_mode, folder, target)) {
        return Failure{static_cast<int>(ErrorNumber::PermissionDenied), ReadOnlyFileText(PathText(target))};
    }

    const std::string prefix = TempPrefix(target);
    RemoveStaleTemps(folder, dir, prefix);
    int raw = -1;
    nameless_ = false;
    if (temporary == Temporary::Nameless && !byPath && OpenFilesNamed()) {
        raw = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        // A file system without nameless files gets a named one.
        nameless_ = raw >= 0;
    }
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | (byPath ? 0 : O_NOFOLLOW);
    for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
        const std::string name = NextTempName(prefix);
        temp_ = byPath && target.has_parent_path() ? (target.parent_path() / name).string() : name;
        raw = ::openat(folder, temp_.c_str(), flags, mode);
        if (raw < 0 && errno != EEXIST) break;
    }
    if (raw < 0) {
        const int err = errno;
        temp_.clear();
        return FailureFromErrno(err);
    }
    fd_ = raw;
    folder_ = folder;
    target_ = target;
    return std::nullopt;
}

std::optional<Failure> ReplacingFile::Write(std::string_view bytes) {
    if (fd_ < 0) return FailureFromErrno(EBADF);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (digest_) digest_->Add(bytes);
    size_ += bytes.size();
    return std::nullopt;
}

std::optional<Failure> ReplacingFile::Commit(bool durable) {
    if (fd_ < 0) return FailureFromErrno(EBADF);
    committed_.reset();
    if (durable && ::fsync(fd_) != 0) return Fail(errno);
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return Fail(errno);
    if (nameless_) {
        if (auto failure = LinkNameless()) return failure;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return Fail(errno);
    if (!temp_.empty() && ::renameat(folder_, temp_.c_str(), folder_, target_.c_str()) != 0) return Fail(errno);
    temp_.clear();
    committed_ = FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), size_,
                              digest_ ? std::optional(digest_->Finish()) : std::nullopt};
    return std::nullopt;
}

std::optional<Failure> ReplacingFile::LinkNameless() {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    // Where no file stands at the target, the link puts it there at once;
    // over one that does, a rename replaces it whole, as for a named one.
    if (::linkat(AT_FDCWD, self.c_str(), folder_, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) return std::nullopt;
    if (errno != EEXIST) return Fail(errno);
    const std::string prefix = TempPrefix(target_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = NextTempName(prefix);
        if (::linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temp_ = name;
            return std::nullopt;
        }
        if (errno != EEXIST) return Fail(errno);
    }
    return Fail(EEXIST);
}

std::optional<Failure> ReplacingFile::Fail(int err) {
    Discard();
    return FailureFromErrno(err);
}

void ReplacingFile::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlinkat(folder_, temp_.c_str(), 0);
    temp_.clear();
    nameless_ = false;
    folder_ = kCurrentFolder;
}

std::optional<Failure> ReplacingFile::MakeRunnable() {
    if (fd_ < 0) return FailureFromErrno(EBADF);
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return Fail(errno);
    mode_t mode = st.st_mode & 07777;
    mode |= S_IXUSR;
    if ((mode & S_IRGRP) != 0) mode |= S_IXGRP;
    if ((mode & S_IROTH) != 0) mode |= S_IXOTH;
    if (::fchmod(fd_, mode) != 0) return Fail(errno);
    return std::nullopt;
}

std::vector<std::string_view> SplitLines(std::string_view bytes, bool complete) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) {
            std::string_view last = bytes.substr(start);
            if (!last.empty() && last.back() == '\r') last.remove_suffix(1);
            if (complete) lines.push_back(last);
            break;
        }
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace zb
