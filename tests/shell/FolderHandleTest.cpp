// A name used inside an open folder is one name: a separator would lead
// through whatever the first part names (a planted link), "." and ".." to
// the folder itself or its parent. Every door that takes a name refuses
// them and touches nothing.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/WholeFile.h"
#include "shell/FolderHandle.h"
#include "support/Files.h"
#include "support/TestEnv.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;

// What each door did with the name: a failure, or nothing wrong.
std::optional<zb::Failure> ReadDoor(const zb::FolderHandle& f, const fs::path& name) { return f.Read(name).failure; }
std::optional<zb::Failure> SendDoor(const zb::FolderHandle& f, const fs::path& name) {
    return f.ReadToSend({name}).failure;
}
std::optional<zb::Failure> WriteDoor(const zb::FolderHandle& f, const fs::path& name) {
    return f.Write(name, "written through the name");
}
std::optional<zb::Failure> RemoveDoor(const zb::FolderHandle& f, const fs::path& name) { return f.Remove(name); }
std::optional<zb::Failure> SubDoor(const zb::FolderHandle& f, const fs::path& name) {
    return f.Sub(name, true).failure;
}
std::optional<zb::Failure> ReplaceDoor(const zb::FolderHandle& f, const fs::path& name) {
    zb::ReplacingFile file;
    auto failure = file.OpenIn(f.Handle(), name);
    if (!failure) failure = file.Write("written through the name");
    if (!failure) failure = file.Commit();
    return failure;
}
std::optional<zb::Failure> OpenDoor(const zb::FolderHandle& f, const fs::path& name) {
    const int fd = zb::OpenRegularFileIn(f.Handle(), name);
    if (fd < 0) return zb::FailureFromErrno(errno);
    ::close(fd);
    return std::nullopt;
}

TEST(FolderHandle, EveryDoorThatTakesANameRefusesWhatIsNotOneName) {
    const struct {
        const char* door;
        std::function<std::optional<zb::Failure>(const zb::FolderHandle&, const fs::path&)> call;
    } doors[] = {{"Read", ReadDoor},       {"ReadToSend", SendDoor},         {"Write", WriteDoor},
                 {"Remove", RemoveDoor},   {"Sub", SubDoor},                 {"ReplacingFile::OpenIn", ReplaceDoor},
                 {"OpenRegularFileIn", OpenDoor}};

    for (const auto& door : doors) {
        SCOPED_TRACE(door.door);
        const fs::path root = MakeTempDir("onename");
        const fs::path folder = root / "web";
        const fs::path outside = MakeTempDir("documents");
        fs::create_directories(folder / "sub");
        WriteFile(folder / "sub" / "page", "inner page");
        WriteFile(folder / "page", "the page");
        WriteFile(root / "page", "beside the folder");
        WriteFile(outside / "key", "private key");
        fs::create_symlink(outside, folder / "tournamententry");
        const zb::OpenedFolder opened = zb::FolderHandle::Open(folder, false);
        ASSERT_TRUE(opened.folder);

        const fs::path absolute = outside / "key";
        for (const std::string& name :
             {std::string("tournamententry/key"), std::string("sub/page"), std::string("../page"), std::string("."),
              std::string(".."), absolute.string(), std::string(), std::string("page\0/x", 7), std::string("page/")}) {
            SCOPED_TRACE(::testing::PrintToString(name));
            const auto failure = door.call(*opened.folder, fs::path(name));
            ASSERT_TRUE(failure.has_value());
            EXPECT_EQ(failure->number, static_cast<int>(zb::ErrorNumber::BadFileName));
        }
        // Nothing beyond the folder or below it was read, made, replaced or removed.
        EXPECT_EQ(ReadFile(absolute), "private key");
        EXPECT_EQ(ReadFile(folder / "sub" / "page"), "inner page");
        EXPECT_EQ(ReadFile(root / "page"), "beside the folder");
        EXPECT_EQ(ReadFile(folder / "page"), "the page");
        std::vector<std::string> outsideNames;
        for (const auto& entry : fs::directory_iterator(outside)) outsideNames.push_back(entry.path().filename());
        EXPECT_EQ(outsideNames, std::vector<std::string>{"key"});
        EXPECT_TRUE(fs::is_symlink(folder / "tournamententry"));
        EXPECT_TRUE(fs::is_directory(folder / "sub"));

        // One name still works: only the name was refused.
        const fs::path plain = door.door == std::string("Sub") ? "sub" : "page";
        EXPECT_FALSE(door.call(*opened.folder, plain).has_value());
    }
}

// A file written to go nowhere keeps no digest, so nothing can check it
// when it is to be sent: it is refused, never sent on its inode alone. One
// written to be sent goes as written.
TEST(FolderHandle, OnlyAFileWrittenToBeSentIsSent) {
    for (const zb::OutputUse use : {zb::OutputUse::MaySend, zb::OutputUse::StaysHere}) {
        const bool sendable = use == zb::OutputUse::MaySend;
        SCOPED_TRACE(sendable ? "may send" : "stays here");
        const fs::path folder = MakeTempDir("written");
        const zb::OpenedFolder opened = zb::FolderHandle::Open(fs::canonical(folder), false);
        ASSERT_TRUE(opened.folder);
        zb::ReplacingFile file;
        ASSERT_FALSE(file.OpenIn(opened.folder->Handle(), "page.html", 0666, use));
        ASSERT_FALSE(file.Write("<html>the run's page</html>"));
        ASSERT_FALSE(file.Commit(false));
        ASSERT_TRUE(file.Committed());
        EXPECT_EQ(file.Committed()->digest.has_value(), sendable);

        const zb::FileRead read = opened.folder->ReadToSend({"page.html", file.Committed()});
        if (sendable) {
            ASSERT_FALSE(read.failure) << read.failure->description.StoredForm();
            EXPECT_EQ(read.bytes, "<html>the run's page</html>");
        } else {
            ASSERT_TRUE(read.failure);
            EXPECT_EQ(read.failure->number, static_cast<int>(zb::ErrorNumber::NotSent));
            EXPECT_EQ(read.failure->description.StoredForm(), "The file " + (fs::canonical(folder) / "page.html").string() +
                                                     " was written by a run that does not send its pages, so it "
                                                     "was not sent.");
            EXPECT_TRUE(read.bytes.empty());
        }
    }
}

}  // namespace
}  // namespace zbtest
