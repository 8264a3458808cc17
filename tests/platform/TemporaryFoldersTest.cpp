// A test process killed by ctest's time-out leaves its temporary folder; the
// next test process removes it, and what it listed as made beside it, and
// nothing of a process still running.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/Files.h"
#include "support/TestEnv.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;

TEST(TemporaryFolders, AKilledProcessFoldersAreRemovedAndARunningOnesKept) {
    // A process that has ended: its number is free.
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);

    const fs::path temp = MakeTempDir("temp");
    const fs::path dead = temp / ("zbtest-" + std::to_string(ended) + "-0badcafe");
    const fs::path beside = temp / "zbA1b2C3";
    const fs::path outside = MakeTempDir("outside");
    WriteFile(dead / "home" / "pool.zb", "x");
    WriteFile(beside / "perl", "x");
    {
        std::ofstream list(dead / "removed-with-this-folder");
        list << beside.string() << "\n" << outside.string() << "\n";
    }
    const fs::path running = temp / ("zbtest-" + std::to_string(::getpid()) + "-00000001");
    const fs::path other = temp / "zbtest-notanumber-1";
    const fs::path unrelated = temp / "kept";
    fs::create_directories(running);
    fs::create_directories(other);
    fs::create_directories(unrelated);

    RemoveFoldersOfEndedProcesses(temp);
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_FALSE(fs::exists(beside));
    // Only folders beside it: a listed path elsewhere is not the process's to remove.
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(unrelated));
}

// The rows of a walk share a folder of their program's; it stays while the
// program is there (the next walk starts it afresh) and goes with it.
TEST(TemporaryFolders, AProgramsSharedFolderGoesOnlyWithTheProgram) {
    const fs::path temp = MakeTempDir("temp");
    const char* before = std::getenv("TMPDIR");
    const std::string kept = before ? before : "";
    ::setenv("TMPDIR", temp.c_str(), 1);
    const fs::path ours = FolderOfThisProgram("walk");
    const fs::path theirs = FolderOfThisProgram("other-walk");
    before ? ::setenv("TMPDIR", kept.c_str(), 1) : ::unsetenv("TMPDIR");
    ASSERT_EQ(ours.parent_path(), temp);
    WriteFile(ours / "row.rec", "x");
    WriteFile(theirs / "row.rec", "x");
    // Another build's program, since removed with its build folder.
    const fs::path program = MakeTempDir("build") / "test_program";
    WriteFile(program, "x");
    WriteFile(theirs / "made-by-program", program.string());
    // A folder of that name made by no test program: unknown, so kept.
    const fs::path unknown = temp / ("zbwalk-walk-" + std::to_string(::getuid()) + "-0");
    fs::create_directories(unknown);

    RemoveFoldersOfEndedProcesses(temp);
    EXPECT_TRUE(fs::exists(ours / "row.rec"));
    EXPECT_TRUE(fs::exists(theirs / "row.rec"));
    fs::remove(program);
    RemoveFoldersOfEndedProcesses(temp);
    EXPECT_TRUE(fs::exists(ours / "row.rec"));
    EXPECT_FALSE(fs::exists(theirs));
    EXPECT_TRUE(fs::exists(unknown));
}

}  // namespace
}  // namespace zbtest
