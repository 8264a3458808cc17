// Stable error numbers and the one shape in which a trapped failure is shown:
// the sentence, two line feeds, "Error: ", the number, "/", the description.
#pragma once

#include <stdexcept>
#include <string>

namespace zb {

enum class ErrorNumber : int {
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
};

struct Failure {
    int number = 0;
    std::string description;
};

// Thrown inside file and network steps; caught where a routine traps its errors.
class ZbError : public std::runtime_error {
public:
    ZbError(ErrorNumber n, const std::string& description)
        : std::runtime_error(description), number_(static_cast<int>(n)) {}
    ZbError(int n, const std::string& description) : std::runtime_error(description), number_(n) {}
    int Number() const { return number_; }
    Failure AsFailure() const { return {number_, what()}; }

private:
    int number_;
};

// The description that goes with a number of the table above.
std::string DescribeError(ErrorNumber n);

// Maps an errno value from a failed file operation to the table above.
Failure FailureFromErrno(int err);

// The number and description of a caught exception.
inline Failure FailureOfException(const std::exception& e) {
    if (const auto* z = dynamic_cast<const ZbError*>(&e)) return z->AsFailure();
    return {0, e.what()};
}

inline std::string FailureText(const std::string& sentence, const Failure& f) {
    return sentence + "\n\nError: " + std::to_string(f.number) + "/" + f.description;
}

}  // namespace zb
