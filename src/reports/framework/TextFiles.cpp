#include "reports/framework/TextFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "model/WholeFile.h"
#include "shell/FolderHandle.h"

namespace zb {

TextFileRead ReadConfirmedFile(const Pool& pool, PathSetting setting, const PathFence& fence) {
    TextFileRead out;
    const Failure notRegular{static_cast<int>(ErrorNumber::BadFileName), "Not a regular file"};
    const ConfirmedPath confirmed = ConfirmedPoolPath(pool, setting, fence);
    if (confirmed.refused) {
        out.failure = confirmed.refused;
        return out;
    }
    if (!IsIncludedTextName(confirmed.path.filename().string())) {
        out.failure = Failure{static_cast<int>(ErrorNumber::BadFileName), "Only .htm, .html and .txt files can be included."};
        return out;
    }
    std::optional<Failure> failure;
    const int fd = OpenConfirmedFile(confirmed.path, confirmed.identity, failure);
    if (fd < 0) {
        out.missing = failure && failure->number == FailureFromErrno(ENOENT).number;
        out.failure = failure && failure->number == FailureFromErrno(ELOOP).number ? notRegular : failure;
        return out;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        out.failure = FailureFromErrno(errno);
    } else if (!S_ISREG(st.st_mode)) {
        out.failure = notRegular;
    } else if (static_cast<std::uintmax_t>(st.st_size) > kOrganiserFileLimit) {
        out.failure = Failure{static_cast<int>(ErrorNumber::BadFormat), "The file is larger than 1 MB"};
    } else {
        FileRead read = ReadOpenFile(fd, kOrganiserFileLimit);
        out.bytes = std::move(read.bytes);
        out.failure = read.failure;
    }
    ::close(fd);
    return out;
}

}  // namespace zb
