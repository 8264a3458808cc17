/*
 * Owns one C stream, taken over from a file descriptor by the opening methods and given up by
 * Close or the destructor. Opening first closes the file held before, and access by position goes
 * through Seek, which turns the 1-based position into an offset. Seeking, reading, writing and
 * closing clear errno beforehand so that an old value is not reported, and use EIO when a failure
 * sets none.
 */
#include "model/FileHandle.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "model/Errors.h"
#include "model/WholeFile.h"

namespace zb {

FileHandle::~FileHandle() {
    // The result is dropped because a destructor must not throw; a caller who needs to know that
    // closing failed calls Close.
    if (file_ != nullptr) std::fclose(file_);
}

void FileHandle::ThrowFromErrno(int err) const {
    const Failure f = FailureFromErrno(err);
    throw ZbError(f.number, f.description);
}

void FileHandle::Open(const std::filesystem::path& path, FileAccess access) {
    Close();
    // Only a regular file: a folder, pipe or device is no file of ours, and
    // opening a pipe must not wait for a writer. Neither mode creates a file.
    Adopt(OpenRegularFile(path, access == FileAccess::ReadWrite), access);
}

void FileHandle::OpenIn(int folder, const std::filesystem::path& name, FileAccess access) {
    Close();
    Adopt(OpenRegularFileIn(folder, name, access == FileAccess::ReadWrite), access);
}

bool FileHandle::OpenPlainIn(int folder, const std::filesystem::path& name, FileAccess access) {
    // The earlier file is closed even when the answer is false, so a false result leaves the
    // handle not open.
    Close();
    const int fd = OpenRegularFileIn(folder, name, access == FileAccess::ReadWrite);
    // Only these codes mean that no plain file has this name. Others, such as EACCES, go on to
    // Adopt, which throws; errno must stay untouched until then because Adopt reads it.
    if (fd < 0 && (errno == ENOENT || errno == ELOOP || errno == EINVAL || errno == EISDIR || errno == ENXIO)) {
        return false;
    }
    Adopt(fd, access);
    return true;
}

FileHandle::Facts FileHandle::OpenFacts() const {
    if (file_ == nullptr) throw ZbError(ErrorNumber::BadFileName, "Bad file name or number");
    struct stat st {};
    // WriteAt flushes what it writes, so the size given here includes it.
    if (::fstat(::fileno(file_), &st) != 0) ThrowFromErrno(errno != 0 ? errno : EIO);
    using namespace std::chrono;
    return {static_cast<std::int64_t>(st.st_size),
            file_clock::from_sys(sys_time<nanoseconds>(seconds(st.st_mtim.tv_sec) + nanoseconds(st.st_mtim.tv_nsec)))};
}

// Takes ownership of fd: the stream closes it later, or it is closed here if no stream can be
// made. A negative fd must arrive straight from the failed open, with errno intact.
void FileHandle::Adopt(int fd, FileAccess access) {
    if (fd < 0) {
        if (errno == EINVAL) throw ZbError(ErrorNumber::PathFileAccess, DescribeError(ErrorNumber::PathFileAccess));
        ThrowFromErrno(errno != 0 ? errno : ENOENT);
    }
    std::FILE* f = ::fdopen(fd, access == FileAccess::ReadOnly ? "rb" : "r+b");
    if (f == nullptr) {
        // Kept before the close below, which may change errno.
        const int err = errno;
        ::close(fd);
        ThrowFromErrno(err != 0 ? err : EIO);
    }
    file_ = f;
}

void FileHandle::Close() {
    if (file_ == nullptr) return;
    std::FILE* f = file_;
    // Cleared before fclose, because the stream is gone even when fclose fails; the destructor
    // would otherwise close it a second time.
    file_ = nullptr;
    errno = 0;
    if (std::fclose(f) != 0) ThrowFromErrno(errno != 0 ? errno : EIO);
}

void FileHandle::Seek(std::int64_t position) {
    if (file_ == nullptr) {
        throw ZbError(ErrorNumber::BadFileName, "Bad file name or number");
    }
    if (position < 1) throw ZbError(ErrorNumber::BadRecordNumber, DescribeError(ErrorNumber::BadRecordNumber));
    errno = 0;
    if (std::fseek(file_, static_cast<long>(position - 1), SEEK_SET) != 0) ThrowFromErrno(errno != 0 ? errno : EIO);
}

std::int64_t FileHandle::Size() {
    if (file_ == nullptr) throw ZbError(ErrorNumber::BadFileName, "Bad file name or number");
    errno = 0;
    // The stream stays at the end of the file, so a ReadLine straight after Size finds nothing.
    if (std::fseek(file_, 0, SEEK_END) != 0) ThrowFromErrno(errno != 0 ? errno : EIO);
    const long n = std::ftell(file_);
    if (n < 0) ThrowFromErrno(errno != 0 ? errno : EIO);
    return n;
}

std::size_t FileHandle::ReadSomeAt(std::int64_t position, std::span<std::uint8_t> out) {
    Seek(position);
    errno = 0;
    const std::size_t n = std::fread(out.data(), 1, out.size(), file_);
    // A short count alone means the file ended and is no failure; only the stream's error mark
    // makes it one.
    if (n < out.size() && std::ferror(file_) != 0) {
        const int err = errno != 0 ? errno : EIO;
        std::clearerr(file_);
        ThrowFromErrno(err);
    }
    std::clearerr(file_);
    return n;
}

bool FileHandle::ReadAt(std::int64_t position, std::span<std::uint8_t> out) {
    return ReadSomeAt(position, out) == out.size();
}

void FileHandle::WriteAt(std::int64_t position, std::span<const std::uint8_t> in) {
    Seek(position);
    errno = 0;
    const std::size_t n = std::fwrite(in.data(), 1, in.size(), file_);
    // Flushing here makes a failed write, such as on a full disk, show in this call and not at
    // some later close.
    if (n < in.size() || std::fflush(file_) != 0) {
        const int err = errno != 0 ? errno : EIO;
        std::clearerr(file_);
        ThrowFromErrno(err);
    }
}

bool FileHandle::ReadLine(std::string& line) {
    if (file_ == nullptr) throw ZbError(ErrorNumber::BadFileName, "Bad file name or number");
    line.clear();
    int c = 0;
    bool any = false;
    errno = 0;
    while ((c = std::fgetc(file_)) != EOF) {
        // Set for a line end too, so an empty line returns true with empty text, and a last line
        // without a line end still counts. Only a call that reads no character returns false.
        any = true;
        if (c == '\n') break;
        line += static_cast<char>(c);
    }
    if (c == EOF && std::ferror(file_) != 0) {
        const int err = errno != 0 ? errno : EIO;
        std::clearerr(file_);
        ThrowFromErrno(err);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

}  // namespace zb
