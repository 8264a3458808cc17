/*
 * Checks how system details are drawn from the text of the distribution and processor files, and
 * how they are put together into labelled lines, with "Unknown" standing in where a file can't be
 * read.
 */
#include <gtest/gtest.h>

#include "shell/SystemInfo.h"
#include "support/Files.h"
#include "support/TestEnv.h"

namespace zb {
namespace {

TEST(SystemInfoText, DistributionAndProcessorFromTheirFiles) {
    // PRETTY_NAME wins over NAME, and its quotes are dropped.
    EXPECT_EQ(DistributionName("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
              "Debian GNU/Linux 12 (bookworm)");
    // Without PRETTY_NAME, the name and version are joined.
    EXPECT_EQ(DistributionName("NAME=Arch\nVERSION='rolling'\n"), "Arch rolling");
    EXPECT_EQ(DistributionName(""), "");
    // Equal processors are counted and named once.
    EXPECT_EQ(ProcessorName("processor\t: 0\nmodel name\t: Fast CPU @ 3GHz\nprocessor\t: 1\nmodel name\t: Fast CPU @ 3GHz\n"),
              "Fast CPU @ 3GHz (2 processors)");
    EXPECT_EQ(ProcessorName("processor : 0\n"), "");

    const auto dir = zbtest::MakeTempDir("sys");
    zbtest::WriteFile(dir / "os-release", "PRETTY_NAME=\"Test OS 1\"\n");
    // The given folders follow the fixed lines, so the one here comes fifth.
    const auto lines = SystemInformation("6.4.2", {{"Program folder", dir}},
                                         {dir / "os-release", dir / "missing-cpuinfo"});
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], (std::pair<std::string, std::string>{"Distribution", "Test OS 1"}));
    EXPECT_EQ(lines[2], (std::pair<std::string, std::string>{"Processor", "Unknown"}));
    EXPECT_EQ(lines[3], (std::pair<std::string, std::string>{"Qt version", "6.4.2"}));
    EXPECT_EQ(lines[4].second, dir.string());
}

}  // namespace
}  // namespace zb
