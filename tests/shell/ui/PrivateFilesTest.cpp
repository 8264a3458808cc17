// The private files that a run writes for the browser (a server's error page)
// in the temporary folder: a run removes what ended runs left when it starts
// and its own when it ends, and never another run's, another name or a link.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/QtMessagePort.h"
#include "shell/PrivateFiles.h"
#include "shell/ui/Program.h"
#include "support/Files.h"
#include "support/TestEnv.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;

// Points the temporary folder at `folder` while it lives.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const fs::path& folder) {
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolder() {
        if (old_) {
            ::setenv("TMPDIR", old_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }

private:
    std::optional<std::string> old_;
};

// The number of a process that has ended.
pid_t EndedProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

TEST(PrivateFiles, ARunClearsWhatEndedRunsLeftAndItsOwnWhenItEnds) {
    const fs::path temp = MakeTempDir("tmp");
    const TemporaryFolder scope(temp);
    const std::string ended = std::to_string(EndedProcess());
    const std::string other = std::to_string(::getppid());  // a run still going on
    const std::string stale = "zbdown" + ended + "_a1B2c3.html";
    const std::string older = "zbdownQ7x9Zk.html";  // an older version's name
    const std::string going = "zbdown" + other + "_a1B2c3.html";
    const std::string link = "zbdown" + ended + "_LinkAa.html";
    for (const std::string& name : {stale, older, going, std::string("notes.html"), std::string("zbdown_x.html")}) {
        WriteFile(temp / name, "<html>" + name + "</html>");
        ::chmod((temp / name).c_str(), 0600);  // as mkstemps makes them
    }
    WriteFile(temp / "target.html", "kept");
    fs::create_symlink(temp / "target.html", temp / link);

    fs::path page, data;
    {
        const fs::path folder = MakeTempDir("program");
        zb::QtMessagePort port;
        zb::Program program(folder, port, folder / "settings.ini", folder / "key");
        EXPECT_FALSE(fs::exists(temp / stale));
        EXPECT_FALSE(fs::exists(temp / older));
        for (const std::string& kept : {going, std::string("notes.html"), std::string("zbdown_x.html"), link}) {
            EXPECT_TRUE(fs::exists(fs::symlink_status(temp / kept))) << kept;
        }

        page = zb::WritePrivateFile("<html>Not found</html>", ".html");
        data = zb::WritePrivateFile("entries", ".dat");
        EXPECT_EQ(page.parent_path(), temp);
        EXPECT_EQ(page.filename().string().rfind("zbdown" + std::to_string(::getpid()) + "_", 0), 0u) << page;
        EXPECT_EQ(ReadFile(page), "<html>Not found</html>");
        struct stat st {};
        ASSERT_EQ(::stat(page.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    EXPECT_FALSE(fs::exists(page));
    EXPECT_FALSE(fs::exists(data));
    EXPECT_TRUE(fs::exists(temp / going));
    EXPECT_TRUE(fs::exists(temp / "notes.html"));
    EXPECT_EQ(ReadFile(temp / "target.html"), "kept");
}

// Files of the user's whose names merely start as the private files' do
// (another suffix, other lengths, other characters, or not made as mkstemps
// makes them) outlive the sweep.
TEST(PrivateFiles, TheSweepTakesOnlyNamesOfExactlyThePrivateFilesForm) {
    const fs::path temp = MakeTempDir("tmp");
    const TemporaryFolder scope(temp);
    const std::string ended = std::to_string(EndedProcess());
    struct Case {
        std::string name;
        mode_t mode;
        bool removed;
    };
    const Case cases[] = {
        {"zbdownloader.sh", 0755, false},
        {"zbdownloader.sh", 0600, false},
        {"zbdownloads.tar", 0600, false},
        {"zbdownQ7x9Zk.html", 0644, false},
        {"zbdownQ7x9Zk.html.bak", 0600, false},
        {"zbdownQ7x9Zk.txt", 0600, false},
        {"zbdownQ7x9Z.html", 0600, false},
        {"zbdownQ7x9Zk-.html", 0600, false},
        {"zbdown" + ended + "_a1B2c3.sh", 0600, false},
        {"zbdown" + ended + "_a1B2c3d.html", 0600, false},
        {"zbdown" + ended + "_a1B2c3.html", 0644, false},
        {"zbdown" + ended + "_a1-2c3.dat", 0600, false},
        {"zbdownQ7x9Zk.dat", 0600, true},
        {"zbdown" + ended + "_a1B2c3.dat", 0600, true},
    };
    for (const Case& c : cases) {
        const fs::path file = temp / c.name;
        WriteFile(file, "the user's own " + c.name);
        ::chmod(file.c_str(), c.mode);
        zb::RemovePrivateFiles(temp, zb::PrivateFilesOf::EndedRuns);
        EXPECT_NE(fs::exists(file), c.removed) << c.name << " " << std::oct << c.mode;
        fs::remove(file);
    }
    EXPECT_THROW(zb::WritePrivateFile("x", ".sh"), std::logic_error);
}

}  // namespace
}  // namespace zbtest
