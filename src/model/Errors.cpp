/*
 * Turns errno values and caught exceptions into the program's own error numbers and descriptions.
 * FailureOf sorts an exception by its type and passes system errors on to FailureFromErrno, and
 * both take their standard wording from DescribeError.
 */
#include "model/Errors.h"

#include <cerrno>
#include <new>
#include <system_error>

namespace zb {

std::string DescribeError(ErrorNumber n) {
    switch (n) {
        case ErrorNumber::FileNotFound: return "File not found";
        case ErrorNumber::FileAlreadyOpen: return "File already open";
        case ErrorNumber::DiskFull: return "Disk full";
        case ErrorNumber::ReadPastEnd: return "Input past end of file";
        case ErrorNumber::BadRecordNumber: return "Bad record number";
        case ErrorNumber::BadFileName: return "Bad file name";
        case ErrorNumber::PermissionDenied: return "Permission denied";
        case ErrorNumber::DiskNotReady: return "Disk not ready";
        case ErrorNumber::PathFileAccess: return "Path/File access error";
        case ErrorNumber::PathNotFound: return "Path not found";
        case ErrorNumber::BadFormat: return "Invalid file format";
        case ErrorNumber::Network: return "Network error";
        case ErrorNumber::NotSent: return "The file was not sent";
        case ErrorNumber::NotConfirmed: return "Not the folder or file confirmed for this pool";
        case ErrorNumber::OutOfMemory: return "Out of memory";
        case ErrorNumber::Internal: return "Internal error";
    }
    // Reached by a number cast to the enum that has no entry above.
    return "Unknown error";
}

Failure FailureOf(const std::exception& e) {
    // A ZbError keeps its own number and description, so text given where it was thrown, such as a
    // path, survives.
    if (const auto* z = dynamic_cast<const ZbError*>(&e)) return z->AsFailure();
    if (dynamic_cast<const std::bad_alloc*>(&e)) {
        return {static_cast<int>(ErrorNumber::OutOfMemory), DescribeError(ErrorNumber::OutOfMemory)};
    }
    if (const auto* s = dynamic_cast<const std::system_error*>(&e)) {
        // Only these two categories are read as errno values; the same number in another category
        // can mean something else, so such an error falls through to Internal with its own text. A
        // std::filesystem error for a missing file carries ENOENT and becomes 53, "File not
        // found".
        if (s->code().category() == std::generic_category() || s->code().category() == std::system_category()) {
            return FailureFromErrno(s->code().value());
        }
    }
    return {static_cast<int>(ErrorNumber::Internal), e.what()};
}

Failure FailureFromErrno(int err) {
    // Stays in force for any errno without a case below, so an unlisted value is reported as 75,
    // "Path/File access error".
    ErrorNumber n = ErrorNumber::PathFileAccess;
    switch (err) {
        case ENOENT: n = ErrorNumber::FileNotFound; break;
        case ENOTDIR: n = ErrorNumber::PathNotFound; break;
        case EACCES:
        case EPERM:
        case EROFS: n = ErrorNumber::PermissionDenied; break;
        case ENOSPC:
        case EDQUOT:
        // A file at the size limit the system sets: no more room, as a full disk.
        case EFBIG: n = ErrorNumber::DiskFull; break;
        case ENAMETOOLONG:
        case EINVAL: n = ErrorNumber::BadFileName; break;
        default: break;
    }
    return {static_cast<int>(n), DescribeError(n)};
}

}  // namespace zb
