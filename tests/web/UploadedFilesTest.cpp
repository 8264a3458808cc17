// What the upload after a report run sends: the pages that run wrote, read
// through the folder it wrote them to, against a real FTP server. Files put
// beside them (a link to a private file, a name with a line break) and a
// folder swapped before the upload starts change nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <regex>
#include <set>

#include "../remote/TransferFixture.h"
#include "SiteFixture.h"
#include "remote/FtpUpload.h"

namespace zbtest {
namespace {

ino_t InodeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

struct UploadRig {
    TransferRig transfer;
    FtpPeer ftp;
    SiteHarness h;
    fs::path secret = MakeTempDir("private") / "id_rsa";
    std::function<void()> beforeUpload;  // runs as the upload starts

    UploadRig() {
        UseFtpPeer(h.pool.Setup, ftp, "pool");
        h.pool.Setup.FtpPromptMode = 2;
        h.pool.Setup.FtpForWebReports = "Y";
        WriteFile(secret, "-----BEGIN OPENSSH PRIVATE KEY-----\n");
        h.uploader = [this](const zb::UploadFiles& files, std::string_view caption, const zb::StoredPath& folder) {
            if (beforeUpload) beforeUpload();
            return zb::FtpUploadLocal(h.pool.Setup, files, caption, folder, transfer.services, h.messages,
                                      transfer.folder);
        };
    }

    void Run(bool package) {
        if (package) {
            h.driver.RunReportPackage();
        } else {
            h.flags.CurrentReportCode = zb::ReportCode::PlayerListing;
            h.driver.PrintReport();
        }
        ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << ::testing::PrintToString(h.Texts());
    }
    fs::path Folder(bool package) const {
        return package ? h.Output("reportpackage") : zb::PathFromStored(h.pool.Setup.OutputFolder.Path());
    }
    std::set<std::string> Written() const {
        std::set<std::string> names;
        for (const zb::SentFile& page : h.driver.Run.PagesWritten) names.insert(page.name);
        return names;
    }
    fs::path Server() const { return ftp.Root() / "pool"; }
};

TEST(UploadedFiles, OnlyThePagesTheRunWroteGoUpWhateverLiesBesideThem) {
    for (const bool package : {false, true}) {
        SCOPED_TRACE(package ? "package" : "one report");
        UploadRig r;
        const fs::path folder = r.Folder(package);
        fs::create_directories(folder);
        const std::string base = package ? "currentstandings" : "playerlisting";
        fs::create_symlink(r.secret, folder / (base + "-notes.html"));
        WriteFile(folder / (base + "\r\nx.html"), "a name with a line break");
        WriteFile(folder / "notes.html", "the organiser's own notes");
        r.Run(package);

        const std::set<std::string> written = r.Written();
        ASSERT_FALSE(written.empty());
        EXPECT_EQ(written.count(base + "-notes.html"), 0u);
        // Every page the run made is among them: the folder less what was planted.
        std::set<std::string> made = SiteFileNames(folder);
        for (const std::string& planted : {base + "-notes.html", base + "\r\nx.html", std::string("notes.html")})
            made.erase(planted);
        EXPECT_EQ(made, written);
        EXPECT_EQ(SiteFileNames(r.Server()), written);
        for (const std::string& name : written)
            EXPECT_EQ(PeerFileText(r.Server() / name), ReadPage(folder / name)) << name;
        EXPECT_EQ(r.ftp.Logins(), 1);
        EXPECT_FALSE(r.h.Said("Your FTP file upload did not complete successfully."));
    }
}

// The folder renamed and a link put in its place while the question waits:
// the pages still go up from the folder the run wrote them to.
TEST(UploadedFiles, AFolderSwappedBeforeTheUploadSendsTheRunsOwnPages) {
    for (const bool package : {false, true}) {
        SCOPED_TRACE(package ? "package" : "one report");
        UploadRig r;
        const fs::path folder = r.Folder(package);
        const fs::path moved = folder.parent_path() / "moved";
        const fs::path elsewhere = MakeTempDir("elsewhere");
        r.beforeUpload = [&] {
            for (const zb::SentFile& page : r.h.driver.Run.PagesWritten) WriteFile(elsewhere / page.name, "not the page");
            WriteFile(elsewhere / "planted.html", "planted");
            fs::rename(folder, moved);
            fs::create_symlink(elsewhere, folder);
        };
        r.Run(package);

        const std::set<std::string> written = r.Written();
        ASSERT_FALSE(written.empty());
        EXPECT_EQ(SiteFileNames(r.Server()), written);
        for (const std::string& name : written)
            EXPECT_EQ(PeerFileText(r.Server() / name), ReadPage(moved / name)) << name;
    }
}


// The upload sends each page only as the run wrote it: a page swapped
// between the run and the upload for a hard link to a private file, or
// written over in place (the same identity with other bytes, as a page made
// again that gets the inode of the deleted one), does not go up, in a
// package or alone, and the message says why.
TEST(UploadedFiles, APageChangedAfterTheRunDoesNotGoUp) {
    const auto overwrite = [](const fs::path& page, const std::string& bytes) {
        std::ofstream(page, std::ios::binary | std::ios::in | std::ios::out) << bytes;
    };
    const struct {
        const char* change;
        std::function<void(const fs::path& page, const fs::path& secret)> make;
    } changes[] = {
        {"a hard link to a private file",
         [](const fs::path& page, const fs::path& secret) {
             fs::remove(page);
             fs::create_hard_link(secret, page);
         }},
        {"written over in place, longer",
         [&](const fs::path& page, const fs::path& secret) {
             const std::string bytes = ReadFile(page) + ReadFile(secret);
             overwrite(page, bytes);
         }},
        {"written over in place, the same size",
         [&](const fs::path& page, const fs::path&) {
             std::string bytes = ReadFile(page);
             bytes.replace(bytes.find("<"), 1, "[");
             overwrite(page, bytes);
         }},
    };
    for (const auto& change : changes) {
        for (const bool package : {false, true}) {
            SCOPED_TRACE(std::string(change.change) + (package ? ", package" : ", one report"));
            UploadRig r;
            const fs::path folder = r.Folder(package);
            const std::string name = package ? "currentstandings.html" : "playerlisting.html";
            ino_t before = 0;
            r.beforeUpload = [&] {
                before = fs::status(folder / name).type() == fs::file_type::regular ? InodeOf(folder / name) : 0;
                change.make(folder / name, r.secret);
            };
            r.Run(package);

            ASSERT_EQ(r.Written().count(name), 1u);
            if (std::string(change.change).starts_with("written over")) {
                ASSERT_EQ(InodeOf(folder / name), before);
            }
            // The reason is the message, not a failure of an engine procedure.
            ASSERT_EQ(r.transfer.window.errors.size(), 1u);
            const std::string text = zb::InternetErrorText(r.transfer.window.errors[0]).StoredForm();
            const std::string reason =
                "Error: The file " + (folder / name).string() + " is no longer the one this run wrote, so it was not sent.";
            if (!package) {
                EXPECT_EQ(text, reason);
            } else {
                // The package's run also says which pages went before and which stayed as they were.
                EXPECT_TRUE(text.starts_with(reason + "\r\n\r\nSent before it: championssummary.html")) << text;
                const auto kept = text.find("Not sent, so the site keeps the copies it had: ");
                ASSERT_NE(kept, std::string::npos) << text;
                // Named, or counted past the first names of a long list.
                EXPECT_TRUE(text.find("reportpackage.html", kept) != std::string::npos ||
                            std::regex_search(text.substr(kept), std::regex(" and [0-9]+ more\\.$")))
                    << text;
            }
            EXPECT_FALSE(r.h.Said("An error occurred in the"));
            EXPECT_TRUE(r.h.Said("Your FTP file upload did not complete successfully."));
            EXPECT_FALSE(fs::exists(r.Server() / name));
            if (fs::exists(r.Server())) {
                for (const auto& e : fs::directory_iterator(r.Server()))
                    EXPECT_EQ(ReadFile(e.path()).find(ReadFile(r.secret)), std::string::npos) << e.path();
            }
        }
    }
}

}  // namespace
}  // namespace zbtest
