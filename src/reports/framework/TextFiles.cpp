#include "reports/framework/TextFiles.h"

#include <filesystem>
#include <system_error>

#include "model/WholeFile.h"

namespace zb {

namespace fs = std::filesystem;

TextFileRead ReadOrganiserFile(const std::string& path) {
    TextFileRead out;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        out.failure = Failure{static_cast<int>(ErrorNumber::BadFileName), "Not a regular file"};
        return out;
    }
    const auto size = fs::file_size(path, ec);
    if (ec) {
        out.failure = FailureFromErrno(ec.value());
        return out;
    }
    if (size > kOrganiserFileLimit) {
        out.failure = Failure{static_cast<int>(ErrorNumber::BadFormat), "The file is larger than 1 MB"};
        return out;
    }
    FileRead read = ReadWholeFile(path);
    out.bytes = std::move(read.bytes);
    out.failure = read.failure;
    return out;
}

}  // namespace zb
