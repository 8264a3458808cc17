// The replacing save that pages, exports, lists, scripts and pool files share:
// by path and inside an open folder, a read-only file is refused and kept; a
// link's target lends no mode to the file that takes the link's place; an
// existing file of this user's keeps its permissions within the umask but
// not its set-ID bits, another account's lends none; the bytes get the
// name only once they are all written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "model/WholeFile.h"
#include "support/Files.h"
#include "support/TestEnv.h"

namespace fs = std::filesystem;

using zbtest::ModeOf;

TEST(ReplacingFile, ReadOnlyFilesAreRefusedAndLinksLendNoMode) {
    const zbtest::UmaskScope umaskScope(027);
    for (const bool inFolder : {false, true}) {
        SCOPED_TRACE(inFolder ? "in an open folder" : "by path");
        const fs::path dir = zbtest::MakeTempDir("replacing");
        const int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(folder, 0);
        const std::unique_ptr<const int, void (*)(const int*)> closing(&folder, [](const int* fd) { ::close(*fd); });
        const auto write = [&](const fs::path& name, const std::string& bytes) {
            zb::ReplacingFile file;
            std::optional<zb::Failure> f = inFolder ? file.OpenIn(folder, name) : file.Open(dir / name);
            if (!f) f = file.Write(bytes);
            if (!f) f = file.Commit();
            return f;
        };

        zbtest::WriteFile(dir / "locked.htm", "old");
        ASSERT_EQ(::chmod((dir / "locked.htm").c_str(), 0444), 0);
        const std::optional<zb::Failure> refused = write("locked.htm", "new");
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(refused->number, static_cast<int>(zb::ErrorNumber::PermissionDenied));
        EXPECT_EQ(refused->description.StoredForm(), (inFolder ? std::string("locked.htm") : (dir / "locked.htm").string()) +
                                            " is marked as read-only, hidden, or system and cannot be saved.");
        EXPECT_EQ(zbtest::ReadFile(dir / "locked.htm"), "old");
        EXPECT_EQ(ModeOf(dir / "locked.htm") & 07777, 0444u);

        zbtest::WriteFile(dir / "program", "#!/bin/sh\n");
        ASSERT_EQ(::chmod((dir / "program").c_str(), 06755), 0);
        fs::create_directory(dir / "folder");
        for (const char* pointsTo : {"program", "folder", "missing"}) {
            const std::string link = std::string("to-") + pointsTo;
            fs::create_symlink(dir / pointsTo, dir / link);
            EXPECT_FALSE(write(link, "new").has_value()) << pointsTo;
            EXPECT_TRUE(S_ISREG(ModeOf(dir / link))) << pointsTo;
            EXPECT_EQ(ModeOf(dir / link) & 07777, 0640u) << pointsTo;
            EXPECT_EQ(zbtest::ReadFile(dir / link), "new");
        }
        EXPECT_EQ(ModeOf(dir / "program") & 07777, 06755u);
        EXPECT_EQ(zbtest::ReadFile(dir / "program"), "#!/bin/sh\n");

        zbtest::WriteFile(dir / "kept.pl", "old");
        ASSERT_EQ(::chmod((dir / "kept.pl").c_str(), 04705), 0);
        EXPECT_FALSE(write("kept.pl", "new").has_value());
        EXPECT_EQ(ModeOf(dir / "kept.pl") & 07777, 0700u);  // within the umask
        EXPECT_EQ(zbtest::ReadFile(dir / "kept.pl"), "new");
    }
}

namespace {

// A folder opened for the writes inside it, closed with the test.
struct OpenedTestFolder {
    fs::path dir;
    int fd = -1;
    explicit OpenedTestFolder(const std::string& stem)
        : dir(zbtest::MakeTempDir(stem)), fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~OpenedTestFolder() {
        if (fd >= 0) ::close(fd);
    }
    OpenedTestFolder(const OpenedTestFolder&) = delete;
    OpenedTestFolder& operator=(const OpenedTestFolder&) = delete;
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        return names;
    }
};

std::optional<zb::Failure> ReplaceIn(const OpenedTestFolder& f, const std::string& name, unsigned newFileMode) {
    zb::ReplacingFile file;
    std::optional<zb::Failure> failed = file.OpenIn(f.fd, fs::path(name), newFileMode);
    if (!failed) failed = file.Write("new");
    if (!failed) failed = file.Commit();
    return failed;
}

}  // namespace

// The mode a replaced file lends: this user's own, within the umask; a new
// file's, less the umask, where another account's file stood.
TEST(ReplacingFile, OnlyThisUsersFileLendsItsModeAndNoWiderThanTheUmask) {
    const zbtest::UmaskScope umaskScope(022);
    OpenedTestFolder f("modes");
    ASSERT_GE(f.fd, 0);
    struct Case {
        ::mode_t before;
        unsigned newFileMode;
        ::mode_t after;
    };
    for (const Case c : {Case{0600, 0666, 0600}, Case{0755, 0666, 0755}, Case{0666, 0666, 0644}, Case{0777, 0600, 0755},
                         Case{0640, 0600, 0640}}) {
        zbtest::WriteFile(f.dir / "own.html", "old");
        ASSERT_EQ(::chmod((f.dir / "own.html").c_str(), c.before), 0);
        EXPECT_FALSE(ReplaceIn(f, "own.html", c.newFileMode));
        EXPECT_EQ(ModeOf(f.dir / "own.html") & 07777, c.after) << std::oct << c.before;
    }
    // A new file's mode, within the umask too.
    EXPECT_FALSE(ReplaceIn(f, "made.html", 0600));
    EXPECT_EQ(ModeOf(f.dir / "made.html") & 07777, 0600u);
    EXPECT_FALSE(ReplaceIn(f, "wide.html", 0777));
    EXPECT_EQ(ModeOf(f.dir / "wide.html") & 07777, 0755u);

    // Another account's file, planted in a folder both can write.
    if (::geteuid() != 0) GTEST_SKIP() << "another account's file can only be made as root";
    for (const unsigned newFileMode : {0666u, 0600u}) {
        zbtest::WriteFile(f.dir / "planted.html", "theirs");
        ASSERT_EQ(::chown((f.dir / "planted.html").c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chmod((f.dir / "planted.html").c_str(), 04777), 0);
        EXPECT_FALSE(ReplaceIn(f, "planted.html", newFileMode));
        struct stat st {};
        ASSERT_EQ(::lstat((f.dir / "planted.html").c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_EQ(st.st_mode & 07777, newFileMode & ~022u) << std::oct << newFileMode;
        EXPECT_EQ(zbtest::ReadFile(f.dir / "planted.html"), "new");
    }
}

// Under a full disk (a file-size limit) the bytes written so far never
// stand under the file's name: it holds what it held, or nothing, whether
// the temporary has a name of its own or none until it is linked in.
TEST(ReplacingFile, TheBytesGetTheNameOnlyOnceTheyAreAllWritten) {
    using Temporary = zb::ReplacingFile::Temporary;
    for (const Temporary temporary : {Temporary::Named, Temporary::Nameless}) {
        for (const bool earlier : {false, true}) {
            SCOPED_TRACE(std::string(temporary == Temporary::Named ? "named" : "nameless") +
                         (earlier ? ", over an earlier file" : ", a new file"));
            OpenedTestFolder f("fullpage");
            ASSERT_GE(f.fd, 0);
            if (earlier) zbtest::WriteFile(f.dir / "page.html", "earlier page");
            const std::string piece(600, 'x');
            {
                zb::ReplacingFile file;
                ASSERT_FALSE(file.OpenIn(f.fd, fs::path("page.html"), 0666, zb::OutputUse::StaysHere, temporary));
                const zbtest::FileSizeLimit limit(1000);
                ASSERT_FALSE(file.Write(piece));
                EXPECT_EQ(zbtest::ReadFile(f.dir / "page.html"), earlier ? "earlier page" : "");
                EXPECT_EQ(fs::exists(f.dir / "page.html"), earlier);
                if (temporary == Temporary::Nameless) {
                    EXPECT_EQ(f.Names().size(), earlier ? 1u : 0u) << "the temporary has no name";
                }
                const std::optional<zb::Failure> full = file.Write(piece);
                ASSERT_TRUE(full.has_value());
                EXPECT_TRUE(file.Commit(false).has_value());
            }
            EXPECT_EQ(zbtest::ReadFile(f.dir / "page.html"), earlier ? "earlier page" : "");
            EXPECT_EQ(f.Names(), earlier ? std::vector<std::string>{"page.html"} : std::vector<std::string>{});

            // Without the limit the same bytes go in whole.
            zb::ReplacingFile file;
            ASSERT_FALSE(file.OpenIn(f.fd, fs::path("page.html"), 0666, zb::OutputUse::StaysHere, temporary));
            ASSERT_FALSE(file.Write(piece));
            ASSERT_FALSE(file.Write(piece));
            ASSERT_FALSE(file.Commit(false));
            EXPECT_EQ(zbtest::ReadFile(f.dir / "page.html"), piece + piece);
            EXPECT_EQ(f.Names(), std::vector<std::string>{"page.html"});
        }
    }
}
