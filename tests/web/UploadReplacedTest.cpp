// An export or a PDF goes up only as the run wrote it: a file put in its
// place while the upload question waits (renamed in, written over in place,
// grown, or replaced by a link or a named pipe) is refused with a message
// that names it, and the site gets nothing of it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QString>
#include <fstream>
#include <functional>

#include "../remote/TransferFixture.h"
#include "platform/PaperQt.h"
#include "remote/FtpUpload.h"
#include "reports/framework/ReportRun.h"
#include "shell/ExportFile.h"
#include "support/DeployedPage.h"
#include "support/FakeMessages.h"
#include "web/UploadOffer.h"

namespace zbtest {
namespace {

// Answers Yes to the upload question, after `whileAsked` ran.
class ReplacingWhileAsked : public FakeMessagePort {
public:
    int Ask(zb::MessageIcon icon, std::string_view title, const zb::MessageText& text, bool withCancel) override {
        if (whileAsked) whileAsked();
        return FakeMessagePort::Ask(icon, title, text, withCancel);
    }
    std::function<void()> whileAsked;
};

struct Replacement {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;  // nullptr: the file is left as written
    const char* now = nullptr;  // what stands under the name after, where it is no regular file
};

// The same number of bytes, other ones.
std::string OtherBytesOf(const std::string& bytes) {
    std::string other = bytes;
    for (char& c : other) c = c == 'X' ? 'Y' : 'X';
    return other;
}

const Replacement kReplacements[] = {
    {"left as written", nullptr},
    {"renamed in",
     [](const std::filesystem::path& p) {
         const std::filesystem::path other = p.string() + ".new";
         WriteFile(other, OtherBytesOf(ReadFile(p)));
         std::filesystem::rename(other, p);
     }},
    {"written over in place",
     [](const std::filesystem::path& p) {
         const std::string other = OtherBytesOf(ReadFile(p));
         std::fstream(p, std::ios::in | std::ios::out | std::ios::binary).write(other.data(), static_cast<std::streamsize>(other.size()));
     }},
    {"grown", [](const std::filesystem::path& p) { std::ofstream(p, std::ios::app | std::ios::binary) << "more"; }},
    {"replaced by a link",
     [](const std::filesystem::path& p) {
         const std::filesystem::path other = p.string() + ".other";
         WriteFile(other, OtherBytesOf(ReadFile(p)));
         std::filesystem::remove(p);
         std::filesystem::create_symlink(other.filename(), p);
     },
     "a link"},
    {"replaced by a named pipe",
     [](const std::filesystem::path& p) {
         std::filesystem::remove(p);
         ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
     },
     "a named pipe (FIFO)"},
};

struct OfferRig {
    explicit OfferRig(const Replacement& r) {
        UseFtpPeer(s, ftp, "pool");
        s.FtpPromptMode = 1;
        s.FtpForExports = "Y";
        s.FtpForPdfReports = "Y";
        port.answers = {zb::kAnswerYes};
        port.whileAsked = [this, &r] {
            if (r.make) r.make(file);
        };
    }
    bool Upload(const zb::UploadFiles& files, std::string_view caption, const zb::StoredPath& folder) {
        return zb::FtpUploadLocal(s, files, caption, folder, transfer.services, messages, transfer.folder);
    }
    // The site holds the run's bytes, or nothing, and the message says why.
    void Expect(const Replacement& r, bool uploaded, const std::string& written) {
        EXPECT_EQ(port.boxes.at(0).text,
                  "The report has been created.  Would you like to FTP upload the Standings report?");
        const std::filesystem::path sent = ftp.Root() / "pool" / file.filename();
        if (!r.make) {
            EXPECT_TRUE(uploaded) << port.LastText();
            EXPECT_TRUE(PeerFileText(sent) == written) << "not the bytes written";
            return;
        }
        EXPECT_FALSE(uploaded);
        EXPECT_TRUE(std::filesystem::is_empty(ftp.Root() / "pool"));
        ASSERT_EQ(transfer.window.errors.size(), 1u);
        EXPECT_EQ(zb::InternetErrorText(transfer.window.errors[0]).StoredForm(),
                  "Error: The file " + file.string() +
                      (r.now ? std::string(" was replaced by ") + r.now + ", which is not the file this run wrote"
                             : std::string(" is no longer the one this run wrote")) +
                      ", so it was not sent.");
        EXPECT_EQ(port.LastText(), "Your FTP file upload did not complete successfully.");
    }

    TransferRig transfer;
    FtpPeer ftp;
    zb::SetupRecord s;
    ReplacingWhileAsked port;
    zb::Messages messages{port};
    std::filesystem::path file;
};

TEST(UploadReplaced, AnExportChangedWhileAskedIsRefusedByName) {
    for (const Replacement& r : kReplacements) {
        SCOPED_TRACE(r.name);
        OfferRig rig(r);
        rig.file = rig.transfer.folder / "standings.csv";
        // Written by the export's own steps; the report step hands on what they hold.
        zb::ExportFile e;
        e.ReportFilePath = e.OutputFilePath = zb::StoredFromPath(rig.file);
        zb::OpenExportFile(e, rig.messages);
        for (int i = 0; i < 200; ++i) zb::WriteExportLine(e, rig.messages, "\"Ann\",\"" + std::to_string(i) + "\"");
        zb::CloseExportFile(e, rig.messages);
        ASSERT_FALSE(e.ReportFileCancelled) << rig.port.LastText();
        const std::string written = ReadFile(rig.file);
        zb::ReportRun run;
        run.OutputCode = zb::kOutputExport;
        run.WorkingReportTitle = "Standings";
        run.OutputFilePath = e.OutputFilePath;
        run.OutputWritten = e.file.Committed();
        zb::RunFlags flags;
        zb::FtpUploadDestination step(rig.s, flags, rig.messages,
                                      [&rig](const zb::UploadFiles& f, std::string_view c, const zb::StoredPath& to) {
                                          return rig.Upload(f, c, to);
                                      });
        rig.Expect(r, step.OfferFtpUpload(run) == -1, written);
    }
}

TEST(UploadReplaced, APdfChangedWhileAskedIsRefusedByName) {
    zb::ReportDocument doc;
    doc.title = "Standings";
    doc.pages.resize(2);
    for (const Replacement& r : kReplacements) {
        SCOPED_TRACE(r.name);
        OfferRig rig(r);
        rig.file = rig.transfer.folder / "standings.pdf";
        const zb::FileIdentity written = zb::WritePdfFile(doc, QString::fromStdString(rig.file.string()));
        const std::string bytes = ReadFile(rig.file);
        ASSERT_EQ(written.size, bytes.size());
        // As the printing control's offer hands it on.
        const bool uploaded = zb::OfferFtpUpload(
            rig.s, {zb::kOutputPdf, false, "Standings", zb::UploadFileAt(rig.file, written)}, rig.messages,
            [&rig](const zb::UploadFiles& f, std::string_view c, const zb::StoredPath& to) { return rig.Upload(f, c, to); });
        rig.Expect(r, uploaded, bytes);
    }
}

}  // namespace
}  // namespace zbtest
