// One open file read or written at fixed byte positions, the way the pool
// routines address files: positions are 1-based. Failures of the file
// operations themselves throw ZbError with the stable error numbers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

#include "model/NativeName.h"

namespace zb {

enum class FileAccess {
    ReadOnly,   // files from outside that are only looked at
    ReadWrite,  // an existing file whose bytes are written in place; never created
};

class FileHandle {
public:
    FileHandle() = default;
    ~FileHandle();
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // Opens an existing file; a missing path is an error, never a new file.
    void Open(const std::filesystem::path& path, FileAccess access);
    // The same for `name` inside the open folder `folder`, never through a link.
    void OpenIn(int folder, const std::filesystem::path& name, FileAccess access);
    template <TextNotName T>
    void OpenIn(int, const T&, FileAccess) = delete;
    // OpenIn, but false when `name` is not there or is no plain file (a link,
    // a folder); other failures still throw.
    bool OpenPlainIn(int folder, const std::filesystem::path& name, FileAccess access);
    template <TextNotName T>
    bool OpenPlainIn(int, const T&, FileAccess) = delete;
    // Closes the file; closing a file that is not open does nothing.
    void Close();
    bool IsOpen() const { return file_ != nullptr; }

    std::int64_t Size();
    // The open file's size and last write time, from the file itself.
    struct Facts {
        std::int64_t size = 0;
        std::filesystem::file_time_type written{};
    };
    Facts OpenFacts() const;
    // Reads out.size() bytes from 1-based position; false when the file ends
    // before all of them were read (nothing is read past its end).
    bool ReadAt(std::int64_t position, std::span<std::uint8_t> out);
    // Reads as many of out.size() bytes as the file holds; the number read.
    std::size_t ReadSomeAt(std::int64_t position, std::span<std::uint8_t> out);
    void WriteAt(std::int64_t position, std::span<const std::uint8_t> in);
    // The next line without its line end; false at the end of the file.
    bool ReadLine(std::string& line);

private:
    void Adopt(int fd, FileAccess access);
    void Seek(std::int64_t position);
    [[noreturn]] void ThrowFromErrno(int err) const;

    std::FILE* file_ = nullptr;
};

}  // namespace zb
