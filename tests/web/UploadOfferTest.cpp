// The upload offer: which outputs are offered under each prompt mode and
// Applies-To switch, the question asked, the remote folder, and a refused
// or failed upload.
#include <gtest/gtest.h>

#include <optional>

#include "reports/framework/ReportRun.h"
#include "../remote/TransferFixture.h"
#include "../reports/ReportsFixture.h"
#include "remote/FtpUpload.h"
#include "model/ProgramFolder.h"
#include "model/RecordCodec.h"
#include "model/Sha256.h"
#include "support/DeployedPage.h"
#include "support/FakeMessages.h"
#include "web/UploadOffer.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

// One row of the table below. An empty question together with a folder means the upload goes ahead
// unasked; an empty question with no folder means nothing is offered.
struct OfferCase {
    const char* name;
    int promptMode;
    int outputCode;
    // Set for a whole web site, which then goes by the site switch although its output code is
    // that of a browser or folder report.
    bool webSite;
    const char* switchOn;  // the one Applies-To switch set to "Y" ("" none)
    int answer;            // scripted answer (0: none expected)
    const char* question;  // expected question ("" none)
    const char* folder;    // expected remote folder (nullptr: no upload)
};

// Turns the short name used in the table into the record's field. Any other name, the empty one
// included, gives nullptr, so a caller with a name from the table has to test the result.
zb::Text<1>* OfferSwitch(zb::SetupRecord& s, const std::string& name) {
    if (name == "web") return &s.FtpForWebReports;
    if (name == "export") return &s.FtpForExports;
    if (name == "pdf") return &s.FtpForPdfReports;
    if (name == "deploy") return &s.FtpForWebDeploy;
    if (name == "site") return &s.FtpForWebSite;
    return nullptr;
}

// Shared by the cases that ask about a single report; the entry page and the web site have
// wordings of their own.
constexpr const char* kReportQ = "The report has been created.  Would you like to FTP upload the Standings report?";

TEST(UploadOffer, PromptModeAppliesToAndOutputDecideTheOffer) {
    // Prompt mode 0 never uploads, 1 asks first and 2 uploads without asking, and in each case the
    // switch for that kind of output must be on as well. The entry script is the exception to
    // asking: in mode 1 it goes up with no question, and to the script folder instead of the
    // report folder.
    const OfferCase cases[] = {
        {"never", 0, zb::kOutputBrowser, false, "web", 0, "", nullptr},
        {"ask browser yes", 1, zb::kOutputBrowser, false, "web", zb::kAnswerYes, kReportQ, "reports "},
        {"ask browser no", 1, zb::kOutputBrowser, false, "web", zb::kAnswerNo, kReportQ, nullptr},
        {"ask browser switch off", 1, zb::kOutputBrowser, false, "pdf", 0, "", nullptr},
        {"ask folder", 1, zb::kOutputExplorer, false, "web", zb::kAnswerYes, kReportQ, "reports "},
        {"ask export", 1, zb::kOutputExport, false, "export", zb::kAnswerYes, kReportQ, "reports "},
        {"export switch is not the web one", 2, zb::kOutputExport, false, "web", 0, "", nullptr},
        {"ask pdf", 1, zb::kOutputPdf, false, "pdf", zb::kAnswerYes, kReportQ, "reports "},
        {"always pdf", 2, zb::kOutputPdf, false, "pdf", 0, "", "reports "},
        {"always pdf switch off", 2, zb::kOutputPdf, false, "web", 0, "", nullptr},
        {"always browser", 2, zb::kOutputBrowser, false, "web", 0, "", "reports "},
        {"mail never offered", 2, zb::kOutputMail, false, "web", 0, "", nullptr},
        {"ask entry page", 1, zb::kOutputUploadEntryPage, false, "deploy", zb::kAnswerYes,
         "The entry page has been created.  Would you like to FTP upload the Standings entry page?", "reports "},
        {"script follows unasked", 1, zb::kOutputUploadScript, false, "deploy", 0, "", "cgi-bin "},
        {"ask site", 1, zb::kOutputBrowser, true, "site", zb::kAnswerYes,
         "The web site has been created.  Would you like to FTP upload the Standings web site?", "reports "},
        {"site takes the site switch", 2, zb::kOutputBrowser, true, "web", 0, "", nullptr},
        {"always site", 2, zb::kOutputExplorer, true, "site", 0, "", "reports "},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        zb::SetupRecord s;
        s.FtpPromptMode = static_cast<std::int16_t>(c.promptMode);
        // All five switches are set to "N" first, so the one turned on next is the only one that
        // can cause an offer.
        for (const char* n : {"web", "export", "pdf", "deploy", "site"}) *OfferSwitch(s, n) = "N";
        if (zb::Text<1>* on = OfferSwitch(s, c.switchOn)) *on = "Y";
        // A closing blank is the folder's own: "reports " is not "reports".
        s.FtpReportDir = zbtest::StoredPathOfBytes("reports ");
        // A different name from the report folder, so the folder received shows which of the two
        // was chosen.
        s.FtpScriptDir = zbtest::StoredPathOfBytes("cgi-bin ");
        FakeMessagePort port;
        // An answer is scripted only where a question is expected; the count of message boxes
        // below catches a question too many.
        if (c.answer != 0) port.answers.push_back(c.answer);
        zb::Messages messages(port);
        // These stay empty unless the upload callback runs, which is how a case without an upload
        // is told apart.
        std::optional<std::string> folder, caption, path;
        // -1 until the callback runs; the pointer has to be read during the upload, since it is
        // back to the default afterwards.
        int pointerWhileUploading = -1;
        // The name has a blank at each end on purpose: the question and the caption are expected
        // with "Standings" trimmed.
        const bool uploaded = zb::OfferFtpUpload(
            s, {c.outputCode, c.webSite, " Standings ", zb::UploadFiles{nullptr, {zb::SentFile("page.html")}}}, messages,
            [&](const zb::UploadFiles& files, std::string_view cap, const zb::StoredPath& f) {
                pointerWhileUploading = port.pointer;
                path = files.files.at(0).name;
                caption = std::string(cap);
                folder = zbtest::BytesOf(f);
                return true;
            });
        // The result tells whether an upload took place, not whether one was offered: "ask browser
        // no" puts the question and still returns false.
        EXPECT_EQ(uploaded, c.folder != nullptr);
        // What a run asks before it writes (whether its pages keep a digest) is this same offer.
        EXPECT_EQ(zb::UploadMayBeOffered(s, c.outputCode, c.webSite), *c.question != '\0' || c.folder != nullptr);
        if (c.folder != nullptr) {
            // Stops before the optionals are read, as reading an empty one is undefined.
            ASSERT_TRUE(folder.has_value());
            EXPECT_EQ(*folder, c.folder);
            EXPECT_EQ(*caption, "Uploading Standings");
            EXPECT_EQ(*path, "page.html");
            EXPECT_EQ(pointerWhileUploading, zb::kPointerHourglass);
        } else {
            EXPECT_FALSE(folder.has_value());
        }
        // Checks the whole box, not just its text: it must be a question with the question icon,
        // and the only box of the run.
        if (*c.question != '\0') {
            ASSERT_EQ(port.boxes.size(), 1u);
            EXPECT_TRUE(port.boxes[0].question);
            EXPECT_EQ(port.boxes[0].icon, zb::MessageIcon::Question);
            EXPECT_EQ(port.boxes[0].title, "FTP Upload");
            EXPECT_EQ(port.boxes[0].text, c.question);
        } else {
            EXPECT_TRUE(port.boxes.empty());
        }
        // The hourglass must be gone on every path, whether the upload ran, was declined or was
        // never offered.
        EXPECT_EQ(port.pointer, zb::kPointerDefault);
    }
}

// Mode 2 with the switch on reaches the uploader without a question, so the failure message is the
// result of its false alone.
TEST(UploadOffer, FailedUploadSaysSoAndReportsNoUpload) {
    zb::SetupRecord s;
    s.FtpPromptMode = 2;
    s.FtpForWebReports = "Y";
    FakeMessagePort port;
    zb::Messages messages(port);
    EXPECT_FALSE(zb::OfferFtpUpload(s, {zb::kOutputBrowser, false, "T", {}}, messages,
                                    [](const zb::UploadFiles&, std::string_view, const zb::StoredPath&) { return false; }));
    EXPECT_EQ(port.LastText(), "Your FTP file upload did not complete successfully.");
}

// The driver's step hands over the pages the run wrote, with the folder it
// wrote them to, or the export file through its own folder.
TEST(UploadOffer, DriverStepTakesTheRunsOwnFilesAndAddressNamesTheFile) {
    zb::SetupRecord s;
    s.FtpPromptMode = 2;
    s.FtpForWebReports = "Y";
    s.FtpForExports = "Y";
    // The blanks around the address are there for the UploadedAddress check further down, which
    // expects them gone.
    s.FtpReportUrl = " http://example.test/pool ";
    zb::RunFlags flags;
    FakeMessagePort port;
    zb::Messages messages(port);
    // Keeps what the uploader last received. It is cleared before later calls, so that files left
    // from an earlier one cannot satisfy a check.
    zb::UploadFiles sent;
    zb::FtpUploadDestination step(s, flags, messages, [&](const zb::UploadFiles& files, std::string_view, const zb::StoredPath&) {
        sent = files;
        return true;
    });
    const std::filesystem::path dir = MakeTempDir("offer-step");
    zb::ReportRun run;
    run.OutputCode = zb::kOutputBrowser;
    // The run carries an open handle of its page folder, and the step is expected to pass on that
    // very handle.
    run.PageFolder = zb::RunPageFolder{"out", dir, zb::FolderHandle::Open(dir, false).folder, std::nullopt};
    // Neither page exists on disk; the stub uploader only records names, so what arrives must come
    // from this list.
    run.PagesWritten = {zb::SentFile("currentstandings.html"), zb::SentFile("currentstandings2.html")};
    // A pattern instead of a file, which shows that for pages the names are taken from
    // PagesWritten and not from this path.
    run.OutputFilePath = zb::StoredFromPath(dir / "*.html");
    // The step answers with -1 for an upload made and 0 for none.
    EXPECT_EQ(step.OfferFtpUpload(run), -1);
    EXPECT_EQ(sent.folder, run.PageFolder->folder);
    EXPECT_EQ(sent.files, run.PagesWritten);

    // An export goes with the identity the run wrote it with; one the run
    // did not finish is not offered.
    WriteFile(dir / "export.csv", "a,b\r\n");
    run.OutputCode = zb::kOutputExport;
    run.OutputFilePath = zb::StoredFromPath(dir / "export.csv");
    // With OutputWritten still unset the export counts as unfinished: the step returns 0 and this
    // cleared value stays untouched.
    sent = {};
    EXPECT_EQ(step.OfferFtpUpload(run), 0);
    EXPECT_FALSE(sent.folder);
    run.OutputWritten = IdentityOf(dir / "export.csv");
    EXPECT_EQ(step.OfferFtpUpload(run), -1);
    ASSERT_TRUE(sent.folder);
    // For an export the folder is reached through the file's path, so the test asks whether both
    // handles mean the same folder and does not compare the handles themselves.
    EXPECT_TRUE(sent.folder->SameFolder(*run.PageFolder->folder));
    EXPECT_EQ(sent.files, std::vector<zb::SentFile>{zb::SentFile("export.csv", run.OutputWritten)});
    // The file's path as stored, its folder named in another alphabet.
    const std::filesystem::path other = dir / "\xD0\xAD\xD0\xBA\xD1\x81\xD0\xBF\xD0\xBE\xD1\x80\xD1\x82";
    WriteFile(other / "export.csv", "a,b\r\n");
    run.OutputFilePath = zb::StoredFromPath(other / "export.csv");
    // This is another file although its name and content are the same, so it needs an identity of
    // its own.
    run.OutputWritten = IdentityOf(other / "export.csv");
    sent = {};
    EXPECT_EQ(step.OfferFtpUpload(run), -1);
    ASSERT_TRUE(sent.folder);
    EXPECT_EQ(sent.files, std::vector<zb::SentFile>{zb::SentFile("export.csv", run.OutputWritten)});

    // Only the file name is used from the path. The address loses its outer blanks, one slash
    // joins the two, and the blank in "my page.html" becomes %20.
    EXPECT_EQ(zb::UploadedAddress(s, zbtest::StoredPathOfBytes("/o/my page.html")), "http://example.test/pool/my%20page.html");
    // A path without a separator is already the name and comes back unchanged; the next line has a
    // backslash as the separator.
    EXPECT_EQ(zb::GetFileNameFromPath("plain.html"), "plain.html");
    EXPECT_EQ(zb::GetFileNameFromPath("C:\\a\\b.pdf"), "b.pdf");
}

// Logged in to the peer, asking before it sends, PDFs among what it sends.
zb::SetupRecord AskingToSendPdfs(const FtpPeer& ftp) {
    // Mode 1 means each offer made with this record needs a scripted yes. The remote folder is
    // left to the caller, and so is the switch for a web site.
    zb::SetupRecord s;
    s.FtpHost = ftp.Address();
    s.FtpUser = ftp.User();
    s.FtpPassword = ftp.Password();
    s.FtpTransferMode = "A";
    // Smaller than either PDF sent below, 30000 and 3000 bytes, so neither fits in a single chunk.
    s.FtpChunkSize = 1024;
    s.FtpPromptMode = 1;
    s.FtpForPdfReports = "Y";
    return s;
}

// An accepted offer sends every page of a folder and a PDF to the FTP site
// into the report folder, byte for byte.
TEST(UploadOffer, AcceptedOfferPutsTheFilesOnTheFtpSite) {
    TransferRig rig;
    FtpPeer ftp;
    zb::SetupRecord s = AskingToSendPdfs(ftp);
    // The two pages go up as a web site, which the PDF switch does not cover.
    s.FtpForWebSite = "Y";
    s.FtpReportDir = zbtest::StoredPathOfBytes("pool");
    std::filesystem::create_directories(ftp.Root() / "pool");
    // Text with CRLF line ends and a PDF of binary bytes are what a line end conversion on the way
    // would change, so the comparisons at the end would show it.
    const std::string home = "<html>\r\n<a href=\"reportpackage.html\">Reports</a>\r\n</html>\r\n";
    const std::string index = "<html>index</html>\r\n";
    const std::string pdf = BinaryBytes(30000, 5);
    rig.File("website/index.html", home);
    rig.File("website/reportpackage.html", index);
    const std::string pdfPath = rig.File("standings.pdf", pdf);
    FakeMessagePort port;
    // One yes for each of the two offers below, taken in turn.
    port.answers = {zb::kAnswerYes, zb::kAnswerYes};
    zb::Messages messages(port);
    // Joins the offer to the real transfer: the offer decides on the files, caption and folder,
    // and this passes them on to FtpUploadLocal with the rig's services.
    const zb::FtpUploader upload = [&](const zb::UploadFiles& files, std::string_view caption, const zb::StoredPath& folder) {
        return zb::FtpUploadLocal(s, files, caption, folder, rig.services, messages, rig.folder);
    };
    // The pattern matches both pages in the website folder, so a single accepted offer has to send
    // the two of them.
    EXPECT_TRUE(zb::OfferFtpUpload(
        s, {zb::kOutputBrowser, true, "Office Pool", FilesMatching((rig.folder / "website" / "*.html").string())},
        messages, upload));
    // The PDF goes with the identity it has on disk at this moment, as a finished run would hand
    // it over.
    EXPECT_TRUE(zb::OfferFtpUpload(s, {zb::kOutputPdf, false, "Standings", zb::UploadFileAt(pdfPath, IdentityOf(pdfPath))}, messages, upload));
    EXPECT_EQ(PeerFileText(ftp.Root() / "pool" / "index.html"), home);
    EXPECT_EQ(PeerFileText(ftp.Root() / "pool" / "reportpackage.html"), index);
    EXPECT_EQ(PeerFileText(ftp.Root() / "pool" / "standings.pdf"), pdf);
}

// The report folder on the server is the one named, blanks at its end and
// all: the look-alike beside it stays empty.
TEST(UploadOffer, AServerFolderEndingInABlankIsNeverItsLookAlike) {
    TransferRig rig;
    FtpPeer ftp;
    zb::SetupRecord s = AskingToSendPdfs(ftp);
    const std::string folder = "\u041f\u0443\u043b ";  // "Пул "
    const std::string lookalike = "\u041f\u0443\u043b";
    s.FtpReportDir = zb::StoredPathFromUtf8(folder);
    // Through the record, as a pool file brings it back.
    s = zb::DecodeRecord<zb::SetupRecord>(zb::EncodeRecord(s));
    // Both folders are made beforehand. If the closing blank were lost on the way, the upload
    // would still succeed but land in the wrong one, and the two checks at the end would tell.
    std::filesystem::create_directories(ftp.Root() / folder);
    std::filesystem::create_directories(ftp.Root() / lookalike);
    const std::string pdf = BinaryBytes(3000, 7);
    const std::string pdfPath = rig.File("standings.pdf", pdf);
    FakeMessagePort port;
    port.answers = {zb::kAnswerYes};
    zb::Messages messages(port);
    const zb::FtpUploader upload = [&](const zb::UploadFiles& files, std::string_view caption, const zb::StoredPath& to) {
        return zb::FtpUploadLocal(s, files, caption, to, rig.services, messages, rig.folder);
    };
    // On failure the last message is printed, as it may say why the transfer stopped.
    EXPECT_TRUE(zb::OfferFtpUpload(s, {zb::kOutputPdf, false, "Standings", zb::UploadFileAt(pdfPath, IdentityOf(pdfPath))}, messages, upload))
        << port.LastText();
    // Compared inside EXPECT_TRUE so that a failure prints the short note and not 3000 binary
    // bytes.
    EXPECT_TRUE(PeerFileText(ftp.Root() / folder / "standings.pdf") == pdf) << "the PDF is not in its folder";
    EXPECT_TRUE(std::filesystem::is_empty(ftp.Root() / lookalike));
}

// The report driver's upload step: an HTML report under "Always Use FTP"
// sends its page and opens the uploaded copy; with the switch off nothing
// is sent and the local page opens. Only pages that can go up keep the
// digest of what the run wrote.
TEST(UploadOffer, DriverUploadsTheHtmlReportAndOpensTheUploadedCopy) {
    for (const bool switchOn : {true, false}) {
        SCOPED_TRACE(switchOn);
        // Everything is built anew for each pass, so flags, pages and opened addresses of the
        // first cannot show up in the second.
        zb::Pool pool = ReportPool();
        pool.Setup.FtpPromptMode = 2;
        pool.Setup.FtpForWebReports = switchOn ? "Y" : "N";
        pool.Setup.FtpLaunchAfterUpload = "Y";
        pool.Setup.FtpReportUrl = "http://example.test/pool";
        zb::RunFlags flags;
        zb::Settings settings;
        FakeMessagePort port;
        zb::Messages messages{port};
        zb::ReportWriters writers;
        zb::ReportWriterTable table;
        writers.Register(table);
        zb::InertPaperDestination paper;
        zb::InertExportDestination exports;
        zb::InertMailDestination mail;
        std::vector<std::string> sent;
        zb::FtpUploadDestination upload(pool.Setup, flags, messages,
                                        [&](const zb::UploadFiles& files, std::string_view, const zb::StoredPath&) {
                                            // Joins folder and name into a full path, which can
                                            // then be compared with the page the driver reports.
                                            // Pages always come with their folder here, so the
                                            // handle is used without a test.
                                            for (const zb::SentFile& file : files.files)
                                                sent.push_back((files.folder->Path() / file.name).string());
                                            return true;
                                        });
        zb::InertReportSelection selection;
        RecordingDesktop desktop;
        DirectWorking working;
        zb::ReportDriver driver{pool, flags, settings, messages, table,
                                zb::ReportDestinations{paper, exports, mail, upload, selection, desktop, working}};
        // The driver takes the working dialog as one of its destinations, and the dialog in turn
        // runs the driver. The dialog therefore exists first and gets its pointers here, before
        // PrintReport needs them.
        working.driver = &driver;
        working.flags = &flags;
        flags.CurrentReportCode = zb::ReportCode::PickSheet;
        driver.PrintReport();
        // The checks below are about the browser output, so a different output code ends the test
        // at once.
        ASSERT_EQ(driver.Run.OutputCode, zb::kOutputBrowser);
        ASSERT_FALSE(desktop.opened.empty());
        const std::string page = zb::PathFromStored(driver.Run.ReportPagePath).string();
        ASSERT_TRUE(std::filesystem::exists(page)) << page;
        ASSERT_FALSE(driver.Run.PagesWritten.empty());
        for (const zb::SentFile& written : driver.Run.PagesWritten) {
            // Each page has an identity whether or not it can go up; only the digest within it
            // depends on the switch.
            ASSERT_TRUE(written.written);
            EXPECT_EQ(written.written->digest.has_value(), switchOn) << written.name;
            if (switchOn && written.written->digest) {
                // The digest kept by the run must equal one taken from the file on disk, so it
                // describes the bytes that were really written.
                EXPECT_EQ(*written.written->digest,
                          zb::Sha256Of(ReadFile(zb::PathFromStored(pool.Setup.OutputFolder.Path()) / written.name)));
            }
        }
        if (switchOn) {
            // The pick sheet of this pool is a single page, so exactly one file goes up, and it is
            // the page the run names.
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0], page);
            // The address is the report address, a slash and the file name alone; no part of the
            // local folder may appear in it.
            EXPECT_EQ(desktop.opened.back(), "browser:http://example.test/pool/" + zb::GetFileNameFromPath(page));
        } else {
            EXPECT_TRUE(sent.empty());
            // Opening after the upload is still switched on in this pass, yet with nothing
            // uploaded the local page is the one opened.
            EXPECT_EQ(desktop.opened.back(), "page:" + page);
        }
    }
}

}  // namespace
}  // namespace zbtest
