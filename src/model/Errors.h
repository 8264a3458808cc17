// Stable error numbers and the one shape in which a trapped failure is shown:
// the sentence, two line feeds, "Error: ", the number, "/", the description.
#pragma once

#include <stdexcept>
#include <string>

#include "model/MessageText.h"

namespace zb {

enum class ErrorNumber : int {
    OutOfMemory = 7,
    Internal = 51,
    FileNotFound = 53,
    FileAlreadyOpen = 55,
    DiskFull = 61,
    ReadPastEnd = 62,
    BadRecordNumber = 63,
    BadFileName = 64,
    PermissionDenied = 70,
    DiskNotReady = 71,
    PathFileAccess = 75,
    PathNotFound = 76,
    BadFormat = 321,
    Network = 1001,
    NotSent = 1002,  // a file refused for upload or mail: not the one written, or one with other names
    NotConfirmed = 1003,  // a folder or file of the pool's that is no longer what was confirmed
};

struct Failure {
    int number = 0;
    MessageText description;  // may name a path
};

// Thrown inside file and network steps; caught where a routine traps its errors.
class ZbError : public std::runtime_error {
public:
    ZbError(ErrorNumber n, const MessageText& description) : ZbError(static_cast<int>(n), description) {}
    ZbError(int n, const MessageText& description)
        : std::runtime_error(description.StoredForm()), number_(n), description_(description) {}
    int Number() const { return number_; }
    Failure AsFailure() const { return {number_, description_}; }

private:
    int number_;
    MessageText description_;
};

// The description that goes with a number of the table above.
std::string DescribeError(ErrorNumber n);

// The failure a caught exception stands for: its own number for a ZbError,
// OutOfMemory for an allocation, the table's number for a system error,
// Internal with the text for anything else. Every catch that reports an
// exception converts it here.
Failure FailureOf(const std::exception& e);

// Maps an errno value from a failed file operation to the table above.
Failure FailureFromErrno(int err);

inline MessageText FailureText(const MessageText& sentence, const Failure& f) {
    return sentence + "\n\nError: " + std::to_string(f.number) + "/" + f.description;
}

}  // namespace zb
