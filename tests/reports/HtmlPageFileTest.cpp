// The pages of a run as the sender finds them: every page that may be sent
// carries the digest of exactly the bytes on disk under its name, also the
// last one and one whose buffer the next page reuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "reports/framework/HtmlFrame.h"
#include "shell/FolderHandle.h"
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

// A list started afresh before the digest came holds other pages, here the
// same name written again: the digest goes into none of them.
TEST(HtmlPageFile, ADigestGoesOnlyToThePageItWasTakenOf) {
    PageFileFolder f;
    ASSERT_TRUE(f.folder);
    std::vector<SentFile> written;
    HtmlPageFile page;
    WriteTestPage(page, f, "first.html", 30000, OutputUse::MaySend, written);
    written.clear();
    HtmlPageFile again;
    WriteTestPage(again, f, "first.html", 30000, OutputUse::StaysHere, written);
    page.Settle();
    ASSERT_EQ(written.size(), 1u);
    ASSERT_TRUE(written[0].written);
    EXPECT_FALSE(written[0].written->digest);
}
