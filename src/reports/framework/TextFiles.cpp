#include "reports/framework/TextFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "model/WholeFile.h"
#include "shell/FolderHandle.h"

namespace zb {

TextFileRead ReadOrganiserFile(const std::string& path) {
    TextFileRead out;
    const Failure notRegular{static_cast<int>(ErrorNumber::BadFileName), "Not a regular file"};
    // By the resolved path, one folder at a time: a link put anywhere on the
    // way since the path was checked is not followed.
    const int fd = OpenRegularFileNoLinks(path);
    if (fd < 0) {
        out.failure = errno == ELOOP ? notRegular : FailureFromErrno(errno);
        return out;
    }
    struct stat st {}, named {};
    if (::fstat(fd, &st) != 0) {
        out.failure = FailureFromErrno(errno);
    } else if (!S_ISREG(st.st_mode)) {
        out.failure = notRegular;
    } else if (::stat(path.c_str(), &named) != 0 || named.st_dev != st.st_dev || named.st_ino != st.st_ino) {
        out.failure = Failure{static_cast<int>(ErrorNumber::PermissionDenied), "The file changed while it was opened."};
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
