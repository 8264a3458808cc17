// The pages of a run as the sender finds them: every page that may be sent
// carries the digest of exactly the bytes on disk under its name, also the
// last one and one whose buffer the next page reuses.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <cerrno>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "shell/HtmlPageFile.h"
#include "shell/FolderHandle.h"
#include "support/Files.h"
#include "support/TestEnv.h"

using namespace zb;

namespace {

std::string PageBytesOnDisk(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct PageFileFolder {
    std::filesystem::path dir = std::filesystem::canonical(zbtest::MakeTempDir("pagefile"));
    SharedFolder folder = FolderHandle::Open(dir, false).folder;
};

void WriteTestPage(HtmlPageFile& page, const PageFileFolder& f, const std::string& name, std::size_t lines, OutputUse use,
               std::vector<SentFile>& written) {
    ASSERT_FALSE(page.Open(f.folder, std::filesystem::path(name), use));
    // Pages of different lengths, so that a reused buffer's tail would show.
    for (std::size_t i = 0; i < lines; ++i) page.WriteLine(name + " line " + std::to_string(i));
    ASSERT_FALSE(page.Close(written));
}

}  // namespace

TEST(HtmlPageFile, EveryPageThatMaySendCarriesTheDigestOfItsBytesOnDisk) {
    PageFileFolder f;
    ASSERT_TRUE(f.folder);
    std::vector<SentFile> written;
    {
        HtmlPageFile page;
        // Last run's page is replaced; a long page, then shorter ones.
        WriteTestPage(page, f, "a.html", 5000, OutputUse::MaySend, written);
        WriteTestPage(page, f, "a.html", 3, OutputUse::MaySend, written);
        WriteTestPage(page, f, "b.html", 40000, OutputUse::MaySend, written);
        WriteTestPage(page, f, "c.html", 0, OutputUse::MaySend, written);
        WriteTestPage(page, f, "d.html", 7, OutputUse::StaysHere, written);
        WriteTestPage(page, f, "e.html", 9, OutputUse::MaySend, written);
        page.Settle();
    }
    ASSERT_EQ(written.size(), 6u);
    for (std::size_t i = 0; i < written.size(); ++i) {
        const SentFile& sent = written[i];
        ASSERT_TRUE(sent.written) << sent.name;
        const std::string bytes = PageBytesOnDisk(f.dir / sent.name);
        if (i > 0) {
            EXPECT_EQ(sent.written->size, bytes.size()) << sent.name;
        }
        if (sent.name == "d.html") {
            EXPECT_FALSE(sent.written->digest) << "a page that stays here keeps no digest";
        } else if (i == 0) {
            // Replaced by the next page of the same name: not these bytes any more.
            ASSERT_TRUE(sent.written->digest);
            EXPECT_NE(*sent.written->digest, Sha256Of(bytes));
        } else {
            ASSERT_TRUE(sent.written->digest) << sent.name;
            EXPECT_EQ(*sent.written->digest, Sha256Of(bytes)) << sent.name;
        }
    }
}

// The last page's digest arrives when the page file ends, also without Settle.
TEST(HtmlPageFile, TheLastPageGetsItsDigestWhenThePageFileEnds) {
    PageFileFolder f;
    ASSERT_TRUE(f.folder);
    std::vector<SentFile> written;
    {
        HtmlPageFile page;
        WriteTestPage(page, f, "only.html", 20000, OutputUse::MaySend, written);
    }
    ASSERT_EQ(written.size(), 1u);
    ASSERT_TRUE(written[0].written && written[0].written->digest);
    EXPECT_EQ(*written[0].written->digest, Sha256Of(PageBytesOnDisk(f.dir / "only.html")));
}

// A closed page not yet settled is never read to be sent: its name may hold
// anything until the page is in place. Once settled it is read as written.
TEST(HtmlPageFile, APagePendingIsNotReadToBeSent) {
    PageFileFolder f;
    ASSERT_TRUE(f.folder);
    std::vector<SentFile> written;
    HtmlPageFile page;
    WriteTestPage(page, f, "pending.html", 20000, OutputUse::MaySend, written);
    ASSERT_EQ(written.size(), 1u);
    ASSERT_NE(written[0].pending, 0u);
    const FileRead early = f.folder->ReadToSend(written[0]);
    ASSERT_TRUE(early.failure);
    EXPECT_EQ(early.failure->number, static_cast<int>(ErrorNumber::NotSent));
    EXPECT_EQ(early.failure->description.StoredForm(),
              "The file " + (f.dir / "pending.html").string() + " was not yet written whole, so it was not sent.");
    EXPECT_TRUE(early.bytes.empty());
    page.Settle();
    const FileRead settled = f.folder->ReadToSend(written[0]);
    EXPECT_FALSE(settled.failure);
    EXPECT_EQ(settled.bytes, PageBytesOnDisk(f.dir / "pending.html"));
}

// A list started afresh before a page was settled holds other pages, here
// a page of the same name written by another page file: its identity and
// digest go into none of them, and the page written again gets its own.
// The two page files' writers run in no order to each other, so each
// writes to a folder of its own.
TEST(HtmlPageFile, ADigestGoesOnlyToThePageItWasTakenOf) {
    PageFileFolder f, other;
    ASSERT_TRUE(f.folder && other.folder);
    std::vector<SentFile> written;
    HtmlPageFile page;
    WriteTestPage(page, f, "first.html", 30000, OutputUse::MaySend, written);
    written.clear();
    HtmlPageFile again;
    WriteTestPage(again, other, "first.html", 20000, OutputUse::StaysHere, written);
    page.Settle();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_FALSE(written[0].written) << "not settled yet";
    again.Settle();
    ASSERT_TRUE(written[0].written);
    EXPECT_FALSE(written[0].written->digest);
    struct stat st {};
    ASSERT_EQ(::stat((other.dir / "first.html").c_str(), &st), 0);
    EXPECT_EQ(written[0].written->inode, static_cast<std::uint64_t>(st.st_ino));
    EXPECT_EQ(written[0].written->size, static_cast<std::uint64_t>(st.st_size));
    EXPECT_EQ(written[0].written->size, PageBytesOnDisk(other.dir / "first.html").size());
    EXPECT_GT(PageBytesOnDisk(f.dir / "first.html").size(), written[0].written->size) << "the first page, whole";
}

// A page that cannot be put in place fails with its own failure, told once
// by a later Close or by Finish: a folder with content at its name fails
// its commit, a read-only page there fails the making of its file, a full
// disk (a file-size limit) its write. It loses its entry, and no page
// closed after it lands or keeps one, also those queued behind it; pages
// before it stay in place, and nothing of it stands under its name. Once
// the failure is told, pages are put again.
TEST(HtmlPageFile, APageThatFailsStopsThePagesAfterIt) {
    enum class Fault { Folder, ReadOnly, FullDisk };
    struct Case {
        std::size_t failing;
        Fault fault;
    };
    for (const Case c : {Case{1, Fault::Folder}, Case{5, Fault::Folder}, Case{0, Fault::ReadOnly},
                         Case{6, Fault::ReadOnly}, Case{0, Fault::FullDisk}, Case{4, Fault::FullDisk},
                         Case{7, Fault::FullDisk}}) {
        const std::string label = std::to_string(c.failing) + " fault " + std::to_string(static_cast<int>(c.fault));
        PageFileFolder f;
        ASSERT_TRUE(f.folder);
        std::vector<std::string> names;
        for (char letter = 'a'; letter <= 'h'; ++letter) names.push_back(std::string(1, letter) + ".html");
        const std::filesystem::path blocked = f.dir / names[c.failing];
        if (c.fault == Fault::ReadOnly) {
            std::ofstream(blocked) << "last week's";
            std::filesystem::permissions(blocked, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
        } else if (c.fault == Fault::Folder) {
            std::filesystem::create_directories(blocked / "x");
        }
        std::vector<SentFile> written;
        HtmlPageFile page;
        std::optional<PageFailure> failure;
        {
            // Each page is about 40,000 bytes, the failing one with a full disk twice that.
            std::optional<zbtest::FileSizeLimit> full;
            if (c.fault == Fault::FullDisk) full.emplace(60000);
            for (std::size_t closed = 0; closed < names.size() && !failure; ++closed) {
                ASSERT_FALSE(page.Open(f.folder, std::filesystem::path(names[closed]), OutputUse::MaySend,
                                       MessageText("shown " + names[closed])))
                    << names[closed];
                const int lines = c.fault == Fault::FullDisk && closed == c.failing ? 4000 : 2000;
                for (int line = 0; line < lines; ++line) page.WriteLine(names[closed] + " line " + std::to_string(line));
                failure = page.Close(written);
                EXPECT_TRUE(!failure || closed > c.failing) << label << ": told with " << names[closed];
            }
            if (!failure) failure = page.Finish();
        }
        ASSERT_TRUE(failure) << label;
        EXPECT_EQ(failure->shown.StoredForm(), "shown " + names[c.failing]) << label;
        EXPECT_EQ(failure->opening, c.fault == Fault::ReadOnly) << label;
        if (c.fault == Fault::ReadOnly) {
            EXPECT_EQ(PageBytesOnDisk(blocked), "last week's");
        } else if (c.fault == Fault::Folder) {
            EXPECT_EQ(failure->failure.number, FolderAtPageName().number) << label;
            EXPECT_EQ(failure->failure.description.StoredForm(), FolderAtPageName().description.StoredForm()) << label;
            EXPECT_TRUE(std::filesystem::is_directory(blocked));
        } else {
            EXPECT_EQ(failure->failure.number, FailureFromErrno(EFBIG).number) << label;
            EXPECT_FALSE(std::filesystem::exists(blocked)) << label << ": no cut page under its name";
        }
        EXPECT_FALSE(page.Finish()) << "told once";
        ASSERT_EQ(written.size(), c.failing) << label;
        for (std::size_t i = 0; i < c.failing; ++i) {
            EXPECT_EQ(written[i].name, names[i]);
            ASSERT_TRUE(written[i].written && written[i].written->digest) << names[i];
            EXPECT_EQ(*written[i].written->digest, Sha256Of(PageBytesOnDisk(f.dir / names[i]))) << names[i];
        }
        for (std::size_t i = c.failing + 1; i < names.size(); ++i)
            EXPECT_FALSE(std::filesystem::exists(f.dir / names[i])) << label << ": " << names[i];
        // Nothing is left behind under a temporary name.
        for (const auto& e : std::filesystem::directory_iterator(f.dir))
            EXPECT_FALSE(e.path().filename().string().starts_with(".~")) << e.path();

        WriteTestPage(page, f, "again.html", 10, OutputUse::MaySend, written);
        EXPECT_FALSE(page.Finish());
        ASSERT_EQ(written.size(), c.failing + 1);
        EXPECT_EQ(written.back().name, "again.html");
        ASSERT_TRUE(written.back().written && written.back().written->digest);
        EXPECT_EQ(*written.back().written->digest, Sha256Of(PageBytesOnDisk(f.dir / "again.html")));
    }
}

// A page made without a name until it is in place keeps what a replaced
// page of this user's had: its permissions within the umask, not its
// set-ID bits; another account's page lends nothing. A new page gets the
// mode it was opened with (the one its earlier page had), less the umask.
// A later page of the same run over it is whole too.
TEST(HtmlPageFile, APageInPlaceKeepsThePermissionsOfThisUsersPageItReplaced) {
    namespace fs = std::filesystem;
    const zbtest::UmaskScope umaskScope(022);
    PageFileFolder f;
    ASSERT_TRUE(f.folder);
    std::ofstream(f.dir / "kept.html") << "last week's";
    ::chmod((f.dir / "kept.html").c_str(), 04640);
    std::ofstream(f.dir / "wide.html") << "last week's";
    ::chmod((f.dir / "wide.html").c_str(), 0666);
    const bool root = ::geteuid() == 0;
    if (root) {
        std::ofstream(f.dir / "planted.html") << "theirs";
        ::chown((f.dir / "planted.html").c_str(), 65534, 65534);
        ::chmod((f.dir / "planted.html").c_str(), 0666);
    }
    std::vector<SentFile> written;
    HtmlPageFile page;
    WriteTestPage(page, f, "kept.html", 100, OutputUse::StaysHere, written);
    WriteTestPage(page, f, "new.html", 100, OutputUse::StaysHere, written);
    WriteTestPage(page, f, "wide.html", 100, OutputUse::StaysHere, written);
    ASSERT_FALSE(page.Open(f.folder, fs::path("private.html"), OutputUse::StaysHere, {}, 0600));
    ASSERT_FALSE(page.Close(written));
    if (root) WriteTestPage(page, f, "planted.html", 100, OutputUse::StaysHere, written);
    WriteTestPage(page, f, "kept.html", 7, OutputUse::StaysHere, written);
    ASSERT_FALSE(page.Finish());
    EXPECT_EQ(zbtest::ModeOf(f.dir / "kept.html") & 07777, 0640u);
    EXPECT_EQ(zbtest::ModeOf(f.dir / "new.html") & 07777, 0644u);
    EXPECT_EQ(zbtest::ModeOf(f.dir / "wide.html") & 07777, 0644u);
    EXPECT_EQ(zbtest::ModeOf(f.dir / "private.html") & 07777, 0600u);
    if (root) {
        EXPECT_EQ(zbtest::ModeOf(f.dir / "planted.html") & 07777, 0644u);
    }
    EXPECT_EQ(PageBytesOnDisk(f.dir / "kept.html").size(), std::string("kept.html line 0\r\n").size() * 7);
    struct stat kept {};
    ASSERT_EQ(::stat((f.dir / "kept.html").c_str(), &kept), 0);
    ASSERT_FALSE(written.empty());
    ASSERT_TRUE(written.back().written);
    EXPECT_EQ(written.back().written->inode, static_cast<std::uint64_t>(kept.st_ino));
    for (const auto& e : fs::directory_iterator(f.dir)) EXPECT_FALSE(e.path().filename().string().starts_with(".~")) << e.path();
}
