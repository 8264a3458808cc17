/*
 * Reads a file whole into memory, replaces a file's content by way of a temporary beside it, and
 * cuts bytes into lines. A system call that fails is reported as a Failure made from errno.
 * Writing goes temporary, mode, bytes, sync, close, rename, so the target keeps its old content
 * until the last step. SplitLines returns views into the caller's bytes, which must outlive them.
 */
#include "shell/WholeFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zb {
namespace {

// Owns one descriptor. Close resets it to -1, so the destructor after an explicit Close does
// nothing, and copying is barred because two owners would close the same number twice.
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

FileRead ReadWholeFile(const std::filesystem::path& path) {
    FileRead r;
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        r.failure = FailureFromErrno(errno);
        return r;
    }
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Bytes read before the error stay in r.bytes, so a caller must look at failure before
            // taking them as the whole file.
            r.failure = FailureFromErrno(errno);
            break;
        }
        if (n == 0) break;
        r.bytes.append(buf, static_cast<std::size_t>(n));
    }
    return r;
}

std::optional<Failure> WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes) {
    static std::atomic<unsigned> counter{0};
    struct stat old {};
    const bool existed = ::stat(path.c_str(), &old) == 0;

    std::string temp;
    int raw = -1;
    for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
        temp = path.string() + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        // O_EXCL refuses a name that exists, and only that refusal (EEXIST) moves on to the next
        // counter value, for up to 100 tries. The atomic counter gives threads of one process
        // different names.
        raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (raw < 0 && errno != EEXIST) break;
    }
    if (raw < 0) return FailureFromErrno(errno);
    Fd fd(raw);

    auto fail = [&](int err) -> std::optional<Failure> {
        fd.Close();
        ::unlink(temp.c_str());
        return FailureFromErrno(err);
    };
    // The mode given to open is narrowed by the umask, so an existing file's mode is copied over.
    // The mask drops the file type: 0100640 becomes 0640.
    if (existed && ::fchmod(fd.get(), old.st_mode & 07777) != 0) return fail(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0) return fail(errno);
    // Closed by hand before the rename, because an error reported by close must still leave the
    // old file in place.
    if (fd.Close() != 0) return fail(errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail(errno);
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
            // A tail without a newline counts only when the bytes are complete: "a\r\nb" gives "a"
            // and "b", or just "a" when more may follow. "a\n" gives one line, with no empty one
            // after it.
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
