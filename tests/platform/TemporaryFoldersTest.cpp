// A test process killed by ctest's time-out leaves its temporary folder; the
// next test process removes it, and what it listed as made beside it, and
// nothing of a process still running.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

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

}  // namespace
}  // namespace zbtest
