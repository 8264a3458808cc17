// Whole-file reads and replacing writes for the small files the program keeps.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Errors.h"
#include "model/NativeName.h"
#include "model/PlaceIdentity.h"

namespace zb {

struct FileRead {
    std::string bytes;                // what was read, also before a failure
    std::optional<Failure> failure;   // set when the file could not be read to its end
};

// The most that ReadWholeFile takes from one of the small files the program
// keeps (lists, templates, settings carried over).
inline constexpr std::size_t kSmallFileMost = std::size_t{8} << 20;

// The most read back whole of what a report run wrote (a page, an export, a
// PDF) to upload or mail it: a page of a large pool runs past the small cap.
inline constexpr std::size_t kReportOutputMost = std::size_t{1} << 31;

// A name that stands for one entry of the folder it is looked up in: not
// empty, no separator (nor a NUL, which would cut it short), never "." or "..".
bool IsOneName(std::string_view name);
// What a door that takes a name says of one that is not one name.
Failure NotOneName();

// Reads a whole regular file of at most `most` bytes. A folder, pipe or
// device fails at once, without waiting for a writer or reading forever; a
// larger file fails with BadFormat, as no file of its kind.
FileRead ReadWholeFile(const std::filesystem::path& path, std::size_t most = kSmallFileMost);

// The same for a file already open (without blocking); the handle stays open.
FileRead ReadOpenFile(int fd, std::size_t most = kSmallFileMost);

// Opens a regular file for reading (writeToo: and writing) without blocking
// on a pipe; -1 with errno set otherwise (EINVAL for what is not a regular
// file). The descriptor is blocking again when it is returned.
int OpenRegularFile(const std::filesystem::path& path, bool writeToo = false);
// The same for `name` inside the open folder `folder`, never through a link;
// a name that is not one name fails with EINVAL.
int OpenRegularFileIn(int folder, const std::filesystem::path& name, bool writeToo = false);
template <TextNotName T>
int OpenRegularFileIn(int, const T&, bool = false) = delete;

// A file marked read-only: no write permission for its owner, or none for
// this user. `mode` is its st_mode; `name` is looked up in the open folder
// `folder` (ReplacingFile::kCurrentFolder: from the current folder).
bool MarkedReadOnly(unsigned mode, int folder, const std::filesystem::path& name);
// What a save says of such a file; `shown` is the path as messages show it.
MessageText ReadOnlyFileText(const MessageText& shown);

// Writes the bytes under a temporary name in the same folder and renames it
// over the target once every byte is on disk: a failure leaves the old file
// as it was. An existing file keeps its permissions; a read-only one is
// refused (PermissionDenied, ReadOnlyFileText).
std::optional<Failure> WriteFileReplacing(const std::filesystem::path& path, std::string_view bytes);

// The same in steps, for files written piece by piece: Open makes the
// temporary file, Write appends, Commit puts it on disk and renames it over
// the target. Until Commit succeeds the target is untouched; a file that is
// not committed is removed (Discard, or when the object goes).
class ReplacingFile {
public:
    // Names without a folder handle are looked up from the current folder (AT_FDCWD).
    static constexpr int kCurrentFolder = -100;

    ReplacingFile() = default;
    ~ReplacingFile() { Discard(); }
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // A new target, or one where a link or another account's file stood,
    // gets `newFileMode` (less the umask); an existing file of this user's
    // keeps its permissions within the umask; a read-only one is refused.
    std::optional<Failure> Open(const std::filesystem::path& target, unsigned newFileMode = 0666);
    // The same for `name` inside the open folder `folder`, which must stay
    // open until the file is committed or discarded: the temporary file is
    // made there without following a link, and renamed there. `name` must
    // be one name.
    // `use` StaysHere takes no digest of the bytes (Committed() has none).
    // A Nameless temporary has no name until Commit links it in (straight
    // at the target where none stands there), so nothing of it can be left
    // behind; where the folder's file system cannot make one, or the
    // program cannot name an open file (/proc), it is a named one.
    enum class Temporary { Named, Nameless };
    std::optional<Failure> OpenIn(int folder, const std::filesystem::path& name, unsigned newFileMode = 0666,
                                  OutputUse use = OutputUse::MaySend, Temporary temporary = Temporary::Named);
    template <TextNotName T>
    std::optional<Failure> OpenIn(int, const T&, unsigned = 0666, OutputUse = OutputUse::MaySend,
                                  Temporary = Temporary::Named) = delete;
    std::optional<Failure> Write(std::string_view bytes);
    // `durable` false skips the wait for the disk, for output that is made
    // again on every run; the rename still shows the file whole or not at all.
    std::optional<Failure> Commit(bool durable = true);
    void Discard();
    bool IsOpen() const { return fd_ >= 0; }
    // The file the last Commit put in place, as it was written.
    const std::optional<FileIdentity>& Committed() const { return committed_; }
    // Adds the run bit wherever the file can be read.
    std::optional<Failure> MakeRunnable();

private:
    std::optional<Failure> OpenAt(int folder, const std::filesystem::path& dir, const std::filesystem::path& target,
                                  unsigned newFileMode, OutputUse use, Temporary temporary);
    // Gives the nameless temporary the target's name.
    std::optional<Failure> LinkNameless();
    std::optional<Failure> Fail(int err);  // discards, then reports err

    std::filesystem::path target_;
    std::string temp_;  // empty for a nameless temporary
    int fd_ = -1;
    bool nameless_ = false;
    int folder_ = kCurrentFolder;  // the folder temp_ and target_ are named in
    std::optional<FileIdentity> committed_;
    std::optional<Sha256> digest_;  // of the bytes written since Open, when they may be sent
    std::uint64_t size_ = 0;
};

// The lines of a text file, CR LF or LF; a last line without an end is kept.
// With `complete` false (a read that stopped early) that last line is dropped.
std::vector<std::string_view> SplitLines(std::string_view bytes, bool complete = true);

}  // namespace zb
