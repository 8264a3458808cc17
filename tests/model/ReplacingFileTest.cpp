// The replacing save that pages, exports, lists, scripts and pool files share:
// by path and inside an open folder, a read-only file is refused and kept; a
// link's target lends no mode to the file that takes the link's place; an
// existing file keeps its permissions but not its set-ID bits.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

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
        EXPECT_EQ(ModeOf(dir / "kept.pl") & 07777, 0705u);
        EXPECT_EQ(zbtest::ReadFile(dir / "kept.pl"), "new");
    }
}
