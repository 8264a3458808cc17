// The File Upgrade Wizard is a separate program beside the installed one:
// started with the pool file as its one argument, or a message when absent.
#include <gtest/gtest.h>

#include <filesystem>

#include "shell/FileUpgrade.h"
#include "support/FakeMessages.h"
#include "support/Files.h"
#include "support/TestEnv.h"

namespace zbtest {
namespace {

// Accepts program starts only and records each one; the other ways to open something answer false.
class FileUpgradeShellPort : public zb::ShellPort {
public:
    bool OpenAddress(std::string_view) override { return false; }
    bool OpenPath(const std::filesystem::path&) override { return false; }
    bool StartProgram(const std::filesystem::path& program, const std::vector<std::string>& args) override {
        started.emplace_back(program, args);
        return true;
    }
    bool OpenInWebBrowser(std::string_view address) override { return OpenAddress(address); }
    bool OpenInTextEditor(const std::filesystem::path&) override { return false; }
    int ActiveWindowHelpTopic() override { return 0; }
    // One entry per start, program first and then its arguments, so the number and order of the
    // starts can be checked too.
    std::vector<std::pair<std::filesystem::path, std::vector<std::string>>> started;
};

constexpr const char* kFileUpgradeMissingText = "The File Upgrade Wizard is not installed.\n\nPlease re-install Zembrook.";

TEST(FileUpgrade, StartedFromTheInstalledFolderWithTheFileAsOneArgument) {
    const std::filesystem::path folder = MakeTempDir("fileup");
    WriteFile(folder / "zbfileup", "#!/bin/sh\n");
    // Replaces the mode with 0700. The execute permission is what sets this file apart from the
    // one refused in the next test.
    std::filesystem::permissions(folder / "zbfileup", std::filesystem::perms::owner_all);
    FakeMessagePort port;
    zb::Messages messages{port};
    FileUpgradeShellPort shell;
    // The outer blanks are trimmed, while the inner blank and the semicolon stay in one argument:
    // no shell gets to split the name or run its second half.
    zb::RunFileUpgradeWizard("  /pools/my pool; rm -rf x.zb ", folder, shell, messages);
    // An empty pool name starts the wizard with no arguments at all, not with one empty argument.
    zb::RunFileUpgradeWizard("", folder, shell, messages);
    ASSERT_EQ(shell.started.size(), 2u);
    EXPECT_EQ(shell.started[0].first, folder / "zbfileup");
    EXPECT_EQ(shell.started[0].second, std::vector<std::string>{"/pools/my pool; rm -rf x.zb"});
    EXPECT_TRUE(shell.started[1].second.empty());
    EXPECT_TRUE(port.boxes.empty());
}

TEST(FileUpgrade, AbsentOrNotAProgramGivesTheMessage) {
    const std::filesystem::path folder = MakeTempDir("fileupgone");
    FakeMessagePort port;
    zb::Messages messages{port};
    FileUpgradeShellPort shell;
    // First of three cases that must end in the same message: nothing there, a file without
    // execute permission, then a folder of that name.
    zb::RunFileUpgradeWizard("", folder, shell, messages);
    WriteFile(folder / "zbfileup", "not a program");
    // Leaves mode 0400, so the file exists but cannot be run.
    std::filesystem::permissions(folder / "zbfileup", std::filesystem::perms::owner_read);
    zb::RunFileUpgradeWizard("", folder, shell, messages);
    // The file has to go first, since a folder cannot be created under a name that a file holds. A
    // folder normally carries execute bits, so looking at the permissions alone would take it for
    // a program.
    std::filesystem::remove(folder / "zbfileup");
    std::filesystem::create_directory(folder / "zbfileup");
    zb::RunFileUpgradeWizard("", folder, shell, messages);
    EXPECT_TRUE(shell.started.empty());
    // Three runs give three boxes: the message comes each time, not just once.
    ASSERT_EQ(port.boxes.size(), 3u);
    for (const RecordedBox& b : port.boxes) {
        EXPECT_EQ(b.text, kFileUpgradeMissingText);
        EXPECT_EQ(b.icon, zb::MessageIcon::Critical);
    }
}

}  // namespace
}  // namespace zbtest
