/*
 * Writes bytes to uniquely named files in a folder and later finds those files again by name
 * alone, with no list of them kept anywhere. The writer puts the process number into the name, and
 * the sweep parses it back out to decide whether the file belongs to this run or to one that has
 * ended. Prefix, suffixes and name layout are therefore a contract between WritePrivateFile and
 * Removable, and must change together. PrivateFileSweep ties the two sweeps to its own
 * construction and destruction.
 */
#include "shell/PrivateFiles.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cctype>
#include <stdexcept>
#include <string>
#include <system_error>

namespace zb {

namespace {

constexpr std::string_view kPrefix = "zbdown";

// An empty folder means the system's temporary one, with /tmp as the fallback when that cannot be
// determined.
std::filesystem::path FolderOr(const std::filesystem::path& folder) {
    if (!folder.empty()) return folder;
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    return ec ? std::filesystem::path("/tmp") : temp;
}

bool Running(long pid) {
    // kill gives 0 and negative numbers a meaning of their own (process groups), so they must not
    // reach it. The upper bound keeps the cast to pid_t from changing the number.
    if (pid <= 0 || pid > 0x7fffffff) return false;
    // Signal 0 delivers nothing and only tests for existence. EPERM means the process exists but
    // belongs to someone else, so it counts as running.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The characters mkstemps puts in place of "XXXXXX".
bool RandomPart(std::string_view s) {
    if (s.size() != 6) return false;
    for (char c : s) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

bool KnownSuffix(std::string_view suffix) {
    for (std::string_view known : kPrivateFileSuffixes) {
        if (suffix == known) return true;
    }
    return false;
}

// Whether the name is a private file's, of this or an older version, whose
// process is one of `whose`.
bool Removable(std::string_view name, PrivateFilesOf whose) {
    const bool ownOnly = whose == PrivateFilesOf::ThisRun;
    if (!name.starts_with(kPrefix)) return false;
    std::string_view rest = name.substr(kPrefix.size());
    // Splits at the first dot, so ".html.bak" is no known suffix. "zbdown4321_aB3xYz.html" yields
    // the stem "4321_aB3xYz", then the number 4321 and the random part "aB3xYz".
    const std::size_t dot = rest.find('.');
    if (dot == std::string_view::npos || !KnownSuffix(rest.substr(dot))) return false;
    const std::string_view stem = rest.substr(0, dot);
    const std::size_t under = stem.find('_');
    if (under == std::string_view::npos) {
        // An older version's name: six random characters, no process number.
        return !ownOnly && RandomPart(stem);
    }
    const std::string_view pid = stem.substr(0, under);
    // Ten digits are enough for 2147483647, the largest number Running accepts.
    if (pid.empty() || pid.size() > 10 || !RandomPart(stem.substr(under + 1))) return false;
    long n = 0;
    for (char c : pid) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    // If another process has since been given the same number, the file counts as in use and stays
    // for a later sweep.
    return ownOnly ? n == static_cast<long>(::getpid()) : !Running(n);
}

}  // namespace

std::filesystem::path WritePrivateFile(std::string_view bytes, std::string_view suffix,
                                       const std::filesystem::path& folder) {
    // A file with any other suffix would never match in Removable and so would stay behind for
    // good.
    if (!KnownSuffix(suffix)) throw std::logic_error("A private file's suffix must be one the sweep knows.");
    std::string pattern = (FolderOr(folder) / (std::string(kPrefix) + std::to_string(::getpid()) + "_XXXXXX" +
                                               std::string(suffix)))
                              .string();
    // mkstemps creates the file and writes the chosen characters over the X's in place, so from
    // here on pattern holds the real name. The suffix length tells it where the X's end.
    const int fd = ::mkstemps(pattern.data(), static_cast<int>(suffix.size()));
    if (fd < 0) throw std::runtime_error("The download could not be saved.");
    std::size_t done = 0;
    // write may take fewer bytes than offered, so the loop goes on from where it stopped. Empty
    // input skips it and leaves an empty file.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            ::close(fd);
            ::unlink(pattern.c_str());
            throw std::runtime_error("The download could not be saved.");
        }
        done += static_cast<std::size_t>(n);
    }
    // A write error may be reported only at close, so the file is not taken as complete before
    // this succeeds.
    if (::close(fd) != 0) {
        ::unlink(pattern.c_str());
        throw std::runtime_error("The download could not be saved.");
    }
    return pattern;
}

void RemovePrivateFiles(const std::filesystem::path& folder, PrivateFilesOf whose) {
    const std::filesystem::path where = FolderOr(folder);
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(where, ec)) {
        const std::string name = entry.path().filename().string();
        if (!Removable(name, whose)) continue;
        // Only this user's own plain files as mkstemps makes them; never
        // through a link.
        struct stat st {};
        // lstat describes a link itself rather than its target, so a link fails the regular file
        // test. The mode must be exactly 0600, with no special bits set.
        if (::lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid() ||
            (st.st_mode & 07777) != 0600)
            continue;
        ::unlink(entry.path().c_str());
    }
}

// The folder is resolved once and kept, so both sweeps look in the same place even if the
// temporary folder setting changes during the run.
PrivateFileSweep::PrivateFileSweep(std::filesystem::path folder) : folder_(FolderOr(folder)) {
    RemovePrivateFiles(folder_, PrivateFilesOf::EndedRuns);
}

// Takes every matching file of this process in that folder, whoever wrote it, so none may still be
// needed by then. Files written to another folder are not reached.
PrivateFileSweep::~PrivateFileSweep() { RemovePrivateFiles(folder_, PrivateFilesOf::ThisRun); }

}  // namespace zb
