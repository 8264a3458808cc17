/*
 * Opens, checks and reads the files an organiser has named for inclusion in pages.
 * OpenIncludedFile makes the checks and hands back either an open descriptor with the size or the
 * reason for refusal. ReadConfirmedFile goes on to read the bytes, while ConfirmedFileBytes passes
 * on the size; both close the descriptor they were given.
 */
#include "reports/framework/TextFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "model/WholeFile.h"
#include "shell/FolderHandle.h"

namespace zb {

namespace {

// The confirmed setting's file opened along the path that was confirmed,
// following no link, and checked as a file that may be included: its
// descriptor and size, or why it is not read.
struct IncludedFile {
    // Stays -1 on a refusal, so callers test it first. Otherwise the caller owns the descriptor
    // and must close it.
    int fd = -1;
    std::uintmax_t size = 0;
    TextFileRead refused;
};

IncludedFile OpenIncludedFile(const Pool& pool, PathSetting setting, const PathFence& fence) {
    IncludedFile out;
    const Failure notRegular{static_cast<int>(ErrorNumber::BadFileName), "Not a regular file"};
    const ConfirmedPath confirmed = ConfirmedPoolPath(pool, setting, fence);
    if (confirmed.refused) {
        out.refused.failure = confirmed.refused;
        return out;
    }
    // The name is checked before opening, so a file with another ending is never opened.
    if (!IsIncludedTextName(confirmed.path.filename().string())) {
        out.refused.failure = Failure{static_cast<int>(ErrorNumber::BadFileName), "Only .htm, .html and .txt files can be included."};
        return out;
    }
    std::optional<Failure> failure;
    const int fd = OpenConfirmedFile(confirmed.path, confirmed.identity, failure);
    if (fd < 0) {
        out.refused.missing = failure && failure->number == FailureFromErrno(ENOENT).number;
        // ELOOP means a link stood in the way, and it is reported like any other file that is not
        // regular.
        out.refused.failure = failure && failure->number == FailureFromErrno(ELOOP).number ? notRegular : failure;
        return out;
    }
    struct stat st {};
    // Asked of the descriptor, not the path, so the answer belongs to the file that will be read
    // even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        out.refused.failure = FailureFromErrno(errno);
    } else if (!S_ISREG(st.st_mode)) {
        out.refused.failure = notRegular;
    } else if (static_cast<std::uintmax_t>(st.st_size) > kOrganiserFileLimit) {
        out.refused.failure = Failure{static_cast<int>(ErrorNumber::BadFormat), "The file is larger than 1 MB"};
    } else {
        out.fd = fd;
        out.size = static_cast<std::uintmax_t>(st.st_size);
        return out;
    }
    ::close(fd);
    return out;
}

}  // namespace

TextFileRead ReadConfirmedFile(const Pool& pool, PathSetting setting, const PathFence& fence) {
    IncludedFile file = OpenIncludedFile(pool, setting, fence);
    if (file.fd < 0) return std::move(file.refused);
    TextFileRead out;
    // The limit is passed again because the file can grow after its size was checked.
    FileRead read = ReadOpenFile(file.fd, kOrganiserFileLimit);
    out.bytes = std::move(read.bytes);
    out.failure = read.failure;
    ::close(file.fd);
    return out;
}

std::uintmax_t ConfirmedFileBytes(const Pool& pool, PathSetting setting, const PathFence& fence) {
    const IncludedFile file = OpenIncludedFile(pool, setting, fence);
    if (file.fd < 0) return 0;
    ::close(file.fd);
    return file.size;
}

}  // namespace zb
