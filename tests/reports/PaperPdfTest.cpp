// Paper documents measured with Qt and written as PDF, read back with
// pdfinfo and pdftotext; saved report documents give the same PDF text.
#include <QByteArray>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "model/Errors.h"
#include "PdfTools.h"
#include "platform/PaperQt.h"
#include "platform/StoredText.h"
#include "reports/PaperFixture.h"
#include "reports/PaperOps.h"
#include "reports/framework/PaperOutput.h"
#include "support/DeployedPage.h"
#include "support/Files.h"
#include "support/TestEnv.h"
#include "support/StoredPathBytes.h"

using namespace zb;

namespace {

// "612 x 792" of each page.
QStringList PageSizes(const QString& pdf, int pages) {
    QStringList sizes;
    // Given a page range, pdfinfo prints one size line per page instead of a single one for the
    // file, and the pattern picks the two numbers out of each.
    const QString info = zbtest::PdfTool("pdfinfo", {"-f", "1", "-l", QString::number(pages), pdf});
    auto it = QRegularExpression(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+ x [\\d.]+)")).globalMatch(info);
    while (it.hasNext()) sizes << it.next().captured(1);
    return sizes;
}

// The rules of a small pool: 85 short rules and a few that wrap, each with a tag.
std::string RulesText() {
    std::string text;
    for (int i = 1; i <= 85; ++i) {
        char tag[16];
        std::snprintf(tag, sizeof tag, "R%02d", i);
        text += std::string(tag) + " Entries close when the first game starts";
        // Every tenth rule gets the long clause that makes it wrap, which is where a page break
        // could fall inside a rule.
        if (i % 10 == 0) {
            text += " and every later entry is refused, whoever sends it and whatever the reason given for lateness";
        }
        // Skipping the tag's first letter makes the closing mark from the same number: rule 7
        // begins with "R07" and ends with "end07". A test can then look for both ends of a rule
        // separately.
        text += " end" + std::string(tag + 1) + "\r\n";
    }
    return text;
}

struct QtPaper : zbtest::PaperFixture {
    // The recorder is built on the Qt measurer, so that member has to be declared, and thereby
    // constructed, before it. The fixture's own recorder with the fake measurer stays beside it
    // unused by DrawRules.
    QtPaper() : real(qt) {
        real.SetSetup(PageSetup{});  // Letter, one-inch margins
    }
    // The rules report on the real measurer, as its writer draws it.
    void DrawRules(PaperReport& paper) {
        // The frame needs this order: the document is opened before the heading, the heading sets
        // the cursor for the text blocks, and the last page's footer must be drawn before Close
        // ends the document.
        paper.StartPaperReport();
        paper.PrintPaperHeader(zb::ReportCode::TournamentRules);
        paper.PrintTextBlocks(RulesText());
        paper.PrintPaperFooter(zb::ReportCode::TournamentRules);
        paper.PaperReportAction(PaperAction::Close);
    }
    QtTextMeasurer qt;
    PaperRecorder real;
};

}  // namespace

TEST(PaperPdf, RulesOnThreePagesWithHeadingBandAndFooterOnEachAndNoLineSplit) {
    QtPaper f;
    f.pool.Report.TournamentRulesPageUsage = 80;
    f.pool.Report.DataSize = 12;
    f.pool.Report.DataFontName = "Arial";
    f.pool.Report.HeadingFontName = "Arial";
    PaperReport paper(f.real, f.pool, f.settings, f.flags, f.msg);
    paper.WorkingReportTitle = "Tournament Rules";
    paper.FooterCredit = [] { return std::string("Powered by Zembrook 2002"); };
    f.DrawRules(paper);
    ASSERT_EQ(f.flags.CancelFlag, zb::CancelState::Running);
    ASSERT_EQ(f.real.Document().pages.size(), 3u);

    const QString pdf = QString::fromStdString((zbtest::MakeTempDir("pdf") / "rules.pdf").string());
    WritePdfFile(f.real.Document(), pdf);
    ASSERT_EQ(zbtest::PdfPageCount(pdf), 3);
    EXPECT_EQ(PageSizes(pdf, 3), QStringList({"612 x 792", "612 x 792", "612 x 792"}));
    // The tags count from 1, so entry 0 stays unused, and a value of 0 means that the mark was
    // found on no page.
    std::vector<int> pageOfTag(86, 0), pageOfEnd(86, 0);
    for (int page = 1; page <= 3; ++page) {
        const QString text = zbtest::PdfPageText(pdf, page);
        EXPECT_TRUE(text.contains("Tournament Rules")) << page;
        EXPECT_TRUE(text.contains("Office Pool")) << page;
        // The pattern wants the word alone on its line; the title above it also contains "Rules"
        // and would satisfy a plain search.
        EXPECT_TRUE(text.contains(QRegularExpression("^\\s*Rules\\s*$", QRegularExpression::MultilineOption))) << page;
        EXPECT_TRUE(text.contains("Powered by Zembrook 2002")) << page;
        for (int i = 1; i <= 85; ++i) {
            const QString n = QString("%1").arg(i, 2, 10, QChar('0'));
            if (text.contains("R" + n + " ")) pageOfTag[static_cast<std::size_t>(i)] = page;
            if (text.contains("end" + n)) pageOfEnd[static_cast<std::size_t>(i)] = page;
        }
    }
    for (int i = 1; i <= 85; ++i) {
        ASSERT_NE(pageOfTag[static_cast<std::size_t>(i)], 0) << i;
        // A rule whose two marks lie on different pages was split by a page break.
        EXPECT_EQ(pageOfTag[static_cast<std::size_t>(i)], pageOfEnd[static_cast<std::size_t>(i)]) << "rule " << i;
    }
}

TEST(PaperPdf, ParagraphTallerThanAPageIsSplitByLinesAcrossPages) {
    QtPaper f;
    PaperReport paper(f.real, f.pool, f.settings, f.flags, f.msg);
    paper.WorkingReportTitle = "Tournament News";
    f.flags.CurrentReportCode = zb::ReportCode::TournamentNews;
    std::string news;
    // The 900 words have no line feed between them, so they form one paragraph that no page can
    // hold and that has to be broken between its lines.
    for (int i = 0; i < 900; ++i) news += "word" + std::to_string(i) + " ";
    paper.StartPaperReport();
    paper.PrintPaperHeader(zb::ReportCode::TournamentNews);
    paper.PrintTextBlocks(news);
    paper.PrintPaperFooter(zb::ReportCode::TournamentNews);
    paper.PaperReportAction(PaperAction::Close);
    const auto& pages = f.real.Document().pages;
    ASSERT_GE(pages.size(), 2u);
    // The upper bound catches a layout that goes on breaking pages with little or nothing on them.
    ASSERT_LT(pages.size(), 10u);
    std::string all;
    for (const auto& page : pages) {
        bool hasBody = false;
        for (const auto& op : page.ops) {
            // Wrapping happens between words, so a body line starts with "word", while heading and
            // footer lines do not. The blank lost at each break is put back, so the text can be
            // searched across lines.
            if (op.kind == PaperOpKind::Text && op.text.rfind("word", 0) == 0) {
                hasBody = true;
                all += op.text + " ";
            }
        }
        EXPECT_TRUE(hasBody);  // never an empty page
    }
    EXPECT_NE(all.find("word0 word1 "), std::string::npos);
    EXPECT_NE(all.find("word899"), std::string::npos);
}

namespace {

// Replaces the dialogs and the printer with stored answers and records, but writes PDF files for
// real. Tests set the answers before they call the output code and read the records afterwards.
class FileDevices : public PaperDevices {
public:
    bool ShowPrintDialog() override { return printDialogAnswer; }
    // Keeps the number of pages of each printed document, so the length of the list is the number
    // of print runs.
    void PrintDocument(const ReportDocument& doc) override { printed.push_back(doc.pages.size()); }
    FileIdentity WritePdf(const ReportDocument& doc, const StoredPath& path) override {
        return WritePdfFile(doc, QString::fromStdString(PathFromStored(path).string()), readTable);
    }
    ExportFileChoice ChooseSaveFile(std::string_view title, std::string_view, std::string_view) override {
        titles.emplace_back(title);
        return save;
    }
    ExportFileChoice ChooseOpenFile(std::string_view title, std::string_view, std::string_view) override {
        titles.emplace_back(title);
        return open;
    }
    void RepaintMainWindow() override {}
    // Tests can swap the function that reads font tables to make a font impossible to embed.
    FontTableReader readTable = ReadFontTable;
    bool printDialogAnswer = true;
    std::vector<std::size_t> printed;
    std::vector<std::string> titles;
    // Left as they are, these choices count as a cancelled dialog.
    ExportFileChoice save, open;
};

class NoShell : public ShellPort {
public:
    bool OpenAddress(std::string_view a) override {
        addresses.emplace_back(a);
        return true;
    }
    bool OpenPath(const std::filesystem::path& p) override {
        paths.push_back(p);
        return true;
    }
    bool StartProgram(const std::filesystem::path&, const std::vector<std::string>&) override { return true; }
    // Goes through OpenAddress, so an address lands in the same list whichever way it was opened.
    bool OpenInWebBrowser(std::string_view address) override { return OpenAddress(address); }
    bool OpenInTextEditor(const std::filesystem::path&) override { return false; }
    int ActiveWindowHelpTopic() override { return 0; }
    std::vector<std::string> addresses;
    std::vector<std::filesystem::path> paths;
};

class NoWarnings : public WarningService {
public:
    void ShowWarning(zb::WarningKind) override {}
};

struct OutputFixture : QtPaper {
    // Members are constructed in the order of their declaration, and each uses those before it:
    // the shell needs its port and the warnings, and the output needs the frame, the shell and the
    // devices. The frame declared here hides the one inherited from the fixture, which draws on
    // the fake recorder; tests that say paper get the one on the Qt recorder.
    OutputFixture()
        : paper(real, pool, settings, flags, msg),
          shell(msg, shellPort, warnings, [] { return ShellPrefs{}; }, zbtest::ProgramFolder()),
          output(real, paper, pool, settings, flags, msg, shell, devices) {
        paper.WorkingReportTitle = "Tournament Rules";
        paper.FooterCredit = [] { return std::string("Powered by Zembrook 2002"); };
    }
    PaperReport paper;
    NoShell shellPort;
    NoWarnings warnings;
    ShellServices shell;
    FileDevices devices;
    PaperOutput output;
};

}  // namespace

TEST(PaperPdf, LandscapeReportOnPortraitSetupWritesLandscapePagesAndRestoresPortrait) {
    OutputFixture f;
    f.paper.ReportOrientation = PaperOrientation::Landscape;
    f.DrawRules(f.paper);
    EXPECT_EQ(f.real.Orientation(), PaperOrientation::Landscape);  // until the document is handed on
    const std::string pdf = (zbtest::MakeTempDir("pdf") / "landscape.pdf").string();
    // The output code hands the finished document on and only then restores the orientation, so
    // the pages are written in landscape and the setup is portrait again afterwards.
    f.output.CreatePdfDocument(zb::StoredFromPath(std::filesystem::path(pdf)), false);
    EXPECT_EQ(f.real.Orientation(), PaperOrientation::Portrait);
    const int pages = zbtest::PdfPageCount(QString::fromStdString(pdf));
    ASSERT_GE(pages, 2);
    const QStringList sizes = PageSizes(QString::fromStdString(pdf), pages);
    ASSERT_EQ(sizes.size(), pages);
    // PDF sizes are in points, 72 to the inch: 11 by 8.5 inches.
    for (const QString& s : sizes) EXPECT_EQ(s, "792 x 612");
    EXPECT_TRUE(f.shellPort.paths.empty());  // made for mail: not opened
}

TEST(PaperPdf, PdfIsOpenedUnlessUploadedWithLaunchAfterUpload) {
    OutputFixture f;
    f.DrawRules(f.paper);
    const auto dir = zbtest::MakeTempDir("pdf");
    f.output.CreatePdfDocument(zb::StoredFromPath(dir / "open.pdf"), true);
    ASSERT_EQ(f.shellPort.paths.size(), 1u);
    EXPECT_EQ(f.shellPort.paths[0].filename(), "open.pdf");

    // With both values set, a finished upload makes the output open the report's web address in
    // place of the local file.
    f.pool.Setup.FtpLaunchAfterUpload = "Y";
    f.pool.Setup.FtpReportUrl = "https://pool.example/reports";
    f.output.ReportFilePath = zb::StoredFromPath(dir / "up.pdf");
    // The offer is handed the PDF as the writer wrote it.
    std::optional<zb::FileIdentity> offered;
    // The hook stands for the upload and reports success with -1. It keeps the identity it was
    // given, which must be that of the file on disk, so the upload can tell the written file from
    // another put under the same name.
    f.output.OfferFtpUpload = [&offered](const zb::StoredPath&, const zb::FileIdentity& written) {
        offered = written;
        return -1;
    };
    f.output.CreatePdfDocument(f.output.ReportFilePath, true);
    ASSERT_TRUE(offered);
    EXPECT_EQ(*offered, zbtest::IdentityOf(dir / "up.pdf"));
    EXPECT_EQ(f.shellPort.paths.size(), 1u);
    ASSERT_EQ(f.shellPort.addresses.size(), 1u);
    EXPECT_EQ(f.shellPort.addresses[0], "https://pool.example/reports/up.pdf");

    // The uploaded copy's address names the file as one encoded segment.
    f.output.ReportFilePath = zb::StoredFromPath(dir / "pool picks#2.pdf");
    f.output.CreatePdfDocument(f.output.ReportFilePath, true);
    ASSERT_EQ(f.shellPort.addresses.size(), 2u);
    // Unencoded, the number sign would start a fragment and cut the file name short.
    EXPECT_EQ(f.shellPort.addresses[1], "https://pool.example/reports/pool%20picks%232.pdf");
    // ... from its name in UTF-8, as it went up: letters in and beyond the code page.
    f.output.ReportFilePath = zb::StoredFromPath(dir / "\xC3\xB3-\xD0\x90.pdf");
    f.output.CreatePdfDocument(f.output.ReportFilePath, true);
    ASSERT_EQ(f.shellPort.addresses.size(), 3u);
    EXPECT_EQ(f.shellPort.addresses[2], "https://pool.example/reports/%C3%B3-%D0%90.pdf");
}

TEST(PaperPdf, PdfToAMissingFolderFailsWithTheMessageAndStopsTheRun) {
    OutputFixture f;
    f.DrawRules(f.paper);
    f.output.CreatePdfDocument(zbtest::StoredPathOfBytes("/nonexistent-folder/x.pdf"), true);
    EXPECT_EQ(f.flags.CancelFlag, zb::CancelState::Stopped);
    // Only the start of the message is compared, because the reason after it comes from the failed
    // write.
    EXPECT_EQ(f.port.LastText().rfind("An error occurred trying to create the PDF document.\n\nError: ", 0), 0u);
}

// Both PDF writers (the program's own, and Qt's for a font it cannot
// embed) and the report document save: a read-only file is refused with the
// save's message and left as it was; a file written where a link stood is a
// new file, whatever the link pointed to; an existing file keeps its
// permissions but not its set-ID bits.
TEST(PaperPdf, ReadOnlyTargetsAreRefusedAndLinksLendNoMode) {
    // New files get 0666 less the umask, so the 0644 expected below holds only with this value,
    // whatever the environment has set.
    const zbtest::UmaskScope umaskScope(022);
    for (const bool qtWriter : {false, true}) {
        for (const bool pdf : {true, false}) {
            SCOPED_TRACE(std::string(qtWriter ? "Qt writer" : "own writer") + (pdf ? ", pdf" : ", zbd"));
            // The saved report does not depend on the PDF writer, so one of the four combinations
            // would only repeat another.
            if (qtWriter && !pdf) continue;
            OutputFixture f;
            // A reader that returns no table data leaves the program's own writer without a font
            // it can embed, which brings in Qt's writer.
            if (qtWriter) f.devices.readTable = [](const QRawFont&, const char*) { return QByteArray(); };
            f.DrawRules(f.paper);
            const auto dir = zbtest::MakeTempDir("modes");
            const auto save = [&](const std::filesystem::path& path) {
                f.port.boxes.clear();
                // A refused PDF leaves the run stopped, so the flag is set back before each
                // attempt, and old messages are cleared to make the count belong to this one.
                f.flags.CancelFlag = zb::CancelState::Running;
                if (pdf) {
                    f.output.CreatePdfDocument(zb::StoredFromPath(path), false);
                } else {
                    f.devices.save = {ExportFileChoice::Chosen, zb::StoredFromPath(path), {}};
                    f.output.SaveReportFile();
                }
            };

            const auto locked = dir / "locked.out";
            zbtest::WriteFile(locked, "old");
            ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
            save(locked);
            ASSERT_EQ(f.port.boxes.size(), 1u);
            EXPECT_EQ(f.port.boxes[0].icon, MessageIcon::Information);
            EXPECT_EQ(f.port.boxes[0].text,
                      locked.string() + " is marked as read-only, hidden, or system and cannot be saved.");
            EXPECT_EQ(zbtest::ReadFile(locked), "old");
            if (pdf) {
                EXPECT_EQ(f.flags.CancelFlag, zb::CancelState::Stopped);
            }

            const auto program = dir / "program";
            zbtest::WriteFile(program, "#!/bin/sh\n");
            // The set-user-ID bit makes a wrongly copied mode easy to see: a file that took it
            // over from the link's target would show 04755 instead of 0644.
            ASSERT_EQ(::chmod(program.c_str(), 04755), 0);
            std::filesystem::create_directory(dir / "folder");
            // One link leads to an existing file and the other to nothing; both must be replaced
            // by a regular file, without writing through the link.
            for (const char* pointsTo : {"program", "missing"}) {
                const auto link = dir / (std::string("to-") + pointsTo);
                std::filesystem::create_symlink(dir / pointsTo, link);
                save(link);
                EXPECT_TRUE(f.port.boxes.empty()) << pointsTo << ": " << f.port.LastText();
                EXPECT_TRUE(S_ISREG(zbtest::ModeOf(link))) << pointsTo;
                EXPECT_EQ(zbtest::ModeOf(link) & 07777, 0644u) << pointsTo;
            }
            // A link to a folder is refused as the folder would be; the
            // writer itself, asked anyway, puts a new file in the link's place.
            const auto toFolder = dir / "to-folder";
            std::filesystem::create_symlink(dir / "folder", toFolder);
            save(toFolder);
            EXPECT_EQ(f.port.LastText(),
                      toFolder.string() + " is marked as read-only, hidden, or system and cannot be saved.");
            EXPECT_TRUE(S_ISLNK(zbtest::ModeOf(toFolder)));
            if (pdf) {
                // This goes past the check in the output code and asks the writer directly. The
                // link is replaced by the new file, and the folder it pointed to keeps its mode.
                f.devices.WritePdf(f.real.Document(), zb::StoredFromPath(toFolder));
                EXPECT_TRUE(S_ISREG(zbtest::ModeOf(toFolder)));
                EXPECT_EQ(zbtest::ModeOf(toFolder) & 07777, 0644u);
                EXPECT_EQ(zbtest::ModeOf(dir / "folder") & 07777, 0755u);
                // And refuses a read-only file the same way.
                try {
                    f.devices.WritePdf(f.real.Document(), zb::StoredFromPath(locked));
                    ADD_FAILURE() << "a read-only file was replaced";
                } catch (const zb::ZbError& e) {
                    EXPECT_EQ(e.Number(), static_cast<int>(zb::ErrorNumber::PermissionDenied));
                }
                EXPECT_EQ(zbtest::ReadFile(locked), "old");
            }
            // Mode and bytes of the first link's target are unchanged, so nothing was written or
            // set through it.
            EXPECT_EQ(zbtest::ModeOf(program) & 07777, 04755u);
            EXPECT_EQ(zbtest::ReadFile(program), "#!/bin/sh\n");

            save(dir / "new.out");
            EXPECT_EQ(zbtest::ModeOf(dir / "new.out") & 07777, 0644u);
            if (pdf) {
                const QString info = zbtest::PdfTool("pdfinfo", {QString::fromStdString((dir / "new.out").string())});
                // The producer entry tells which writer made the file, and thereby proves that the
                // empty font table really switched to Qt's.
                EXPECT_EQ(info.contains(QRegularExpression("Producer:\\s+Qt")), qtWriter) << info.toStdString();
            }
            const auto kept = dir / "kept.out";
            zbtest::WriteFile(kept, "old");
            // Both set-ID bits are on here. Replacing the file keeps 0640 and drops them.
            ASSERT_EQ(::chmod(kept.c_str(), 06640), 0);
            save(kept);
            EXPECT_TRUE(f.port.boxes.empty()) << f.port.LastText();
            EXPECT_EQ(zbtest::ModeOf(kept) & 07777, 0640u);
            EXPECT_NE(zbtest::ReadFile(kept), "old");
        }
    }
}

// A file chosen with a blank at an end of its name is that file: the PDF and
// the saved report go there and open from there, and the look-alike beside
// it without the blank keeps its bytes.
TEST(PaperPdf, AFileWhoseNameEndsInABlankIsWrittenAndReadUnderItsName) {
    OutputFixture f;
    f.DrawRules(f.paper);
    const auto dir = zbtest::MakeTempDir("blank");
    const std::string name = "\u041f\u0443\u043b";  // "Пул"
    // These two files have the names that trimming the blank would give; if a path were trimmed on
    // its way, their bytes would change.
    zbtest::WriteFile(dir / name, "kept");
    zbtest::WriteFile(dir / "rules.zbd", "kept");
    f.output.CreatePdfDocument(zb::StoredFromPath(dir / (name + " ")), false);
    ASSERT_TRUE(f.port.boxes.empty()) << f.port.LastText();
    EXPECT_GE(zbtest::PdfPageCount(QString::fromStdString((dir / (name + " ")).string())), 2);

    f.devices.save = {ExportFileChoice::Chosen, zb::StoredFromPath(dir / "rules.zbd "), {}};
    f.output.SaveReportFile();
    ASSERT_TRUE(f.port.boxes.empty()) << f.port.LastText();
    const ReportDocument original = f.real.Document();
    // The empty document takes the place of the drawn one, so the comparison after opening can
    // succeed only with what was read from the file.
    f.real.LoadDocument(ReportDocument{});
    f.devices.open = {ExportFileChoice::Chosen, zb::StoredFromPath(dir / "rules.zbd "), {}};
    f.output.OpenReportFile();
    ASSERT_TRUE(f.port.boxes.empty()) << f.port.LastText();
    EXPECT_EQ(f.real.Document(), original);
    EXPECT_EQ(zbtest::ReadFile(dir / name), "kept");
    EXPECT_EQ(zbtest::ReadFile(dir / "rules.zbd"), "kept");
}

TEST(PaperPdf, SavedReportDocumentReopensAsTheSamePages) {
    OutputFixture f;
    f.DrawRules(f.paper);
    const auto dir = zbtest::MakeTempDir("zbd");
    f.devices.save = {ExportFileChoice::Chosen, zb::StoredFromPath(dir / "rules.zbd"), {}};
    f.output.SaveReportFile();
    ASSERT_TRUE(f.port.boxes.empty()) << f.port.LastText();
    const ReportDocument original = f.real.Document();
    const QString pdf1 = QString::fromStdString((dir / "a.pdf").string());
    // This PDF is made before the document is replaced, to have something independent of the saved
    // file to compare with.
    WritePdfFile(original, pdf1);

    f.real.LoadDocument(ReportDocument{});
    f.devices.open = {ExportFileChoice::Chosen, zb::StoredFromPath(dir / "rules.zbd"), {}};
    f.output.OpenReportFile();
    ASSERT_TRUE(f.port.boxes.empty()) << f.port.LastText();
    EXPECT_EQ(f.real.Document(), original);
    const QString pdf2 = QString::fromStdString((dir / "b.pdf").string());
    WritePdfFile(f.real.Document(), pdf2);
    const int pages = zbtest::PdfPageCount(pdf1);
    ASSERT_EQ(zbtest::PdfPageCount(pdf2), pages);
    // The text is compared page by page, which also shows a line that has moved to another page.
    for (int p = 1; p <= pages; ++p) EXPECT_EQ(zbtest::PdfPageText(pdf1, p), zbtest::PdfPageText(pdf2, p));
}

TEST(PaperPdf, TruncatedReportDocumentIsRefusedWithAMessage) {
    OutputFixture f;
    f.DrawRules(f.paper);
    const auto dir = zbtest::MakeTempDir("zbd");
    const auto path = dir / "cut.zbd";
    SaveReportDocument(f.real.Document(), path);
    // Half the file keeps its head, but the length stated there no longer fits the size.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    const ReportDocument before = f.real.Document();
    f.devices.open = {ExportFileChoice::Chosen, zb::StoredFromPath(path), {}};
    f.output.OpenReportFile();
    ASSERT_EQ(f.port.boxes.size(), 1u);
    EXPECT_EQ(f.port.boxes[0].icon, MessageIcon::Critical);
    EXPECT_EQ(f.port.boxes[0].text.rfind("An error has occurred trying to open the report file.\n\nError: 321/", 0), 0u);
    // A failed open must leave the document that was on the surface in place.
    EXPECT_EQ(f.real.Document(), before);
}

namespace {

// A document the size of a large pool's Player Picks: a page of picks per player.
ReportDocument PicksOfManyPlayers(int players) {
    ReportDocument doc;
    doc.title = "Player Picks";
    doc.fonts = zbtest::FourFonts();
    for (int p = 1; p <= players; ++p) {
        PaperPage page;
        page.ops.push_back(zbtest::TextOp(1440, 720, 0, 2, "Player " + std::to_string(p)));
        // Each page holds its heading and 126 pairs of a text and a line, 253 operations, so 700
        // players make 177,100. Games fill eight columns and move down 300 per row: game 126
        // stands at x 200 + 6 x 1500 = 9200 and y 1000 + 15 x 300 = 5500.
        for (int g = 1; g <= 126; ++g) {
            page.ops.push_back(zbtest::TextOp(200 + (g % 8) * 1500, 1000 + (g / 8) * 300, 0, g % 4,
                                              "Game " + std::to_string(g) + " Lakeside State"));
            page.ops.push_back(zbtest::ShapeOp(PaperOpKind::Line, 200, 1280 + g * 100, 11000, 1280 + g * 100, 0, 1,
                                       PenStyle::Solid));
        }
        doc.pages.push_back(std::move(page));
    }
    return doc;
}

}  // namespace

TEST(PaperPdf, ReportDocumentOfALargePoolReopensAndOneBeyondAnyReportFileIsNamedSo) {
    OutputFixture f;
    const ReportDocument big = PicksOfManyPlayers(700);
    f.real.LoadDocument(big);
    const auto dir = zbtest::MakeTempDir("zbd");
    const auto path = dir / "picks.zbd";
    f.devices.save = {ExportFileChoice::Chosen, zb::StoredFromPath(path), {}};
    f.output.SaveReportFile();
    ASSERT_TRUE(f.port.boxes.empty()) << f.port.LastText();
    // Without this the test could shrink below the 8 MB mark and no longer prove that large
    // reports are let through.
    ASSERT_GT(std::filesystem::file_size(path), std::uintmax_t{8} << 20);  // past the small files' cap

    f.real.LoadDocument(ReportDocument{});
    f.devices.open = {ExportFileChoice::Chosen, zb::StoredFromPath(path), {}};
    f.output.OpenReportFile();
    ASSERT_TRUE(f.port.boxes.empty()) << f.port.LastText();
    EXPECT_TRUE(f.real.Document() == big);

    // Past the most that the format can hold (a sparse file, nothing is read).
    const auto huge = dir / "huge.zbd";
    std::filesystem::copy_file(path, huge);
    // The payload length has 32 bits, so a file can hold at most 4 GiB less 1 byte of payload, 14
    // bytes of head and 4 of checksum: 4 GiB + 17. This one is two bytes longer.
    std::filesystem::resize_file(huge, (std::uintmax_t{4} << 30) + 19);
    f.devices.open = {ExportFileChoice::Chosen, zb::StoredFromPath(huge), {}};
    f.output.OpenReportFile();
    ASSERT_EQ(f.port.boxes.size(), 1u);
    EXPECT_EQ(f.port.boxes[0].text, "An error has occurred trying to open the report file.\n\nError: 321/"
                                    "The file is larger than any report file can be (more than 4096 MB).");
    // The refused file leaves the large document from the previous open in place.
    EXPECT_TRUE(f.real.Document() == big);
}

TEST(ReportDocumentSave, ADocumentThatCouldNotOpenAgainIsNotSaved) {
    ReportDocument doc = PicksOfManyPlayers(1);
    ReportDocument longLine = doc, farOff = doc;
    // One character more than 1,048,576 in a single text, and in the other copy a coordinate of 20
    // million; either is beyond what a report file may hold.
    longLine.pages[0].ops[0].text.assign((std::size_t{1} << 20) + 1, 'x');
    farOff.pages[0].ops[1].x2 = 20'000'000;
    const auto dir = zbtest::MakeTempDir("zbd");
    for (const auto& [name, bad] : {std::pair{"long line", &longLine}, std::pair{"far off", &farOff}}) {
        const auto path = dir / (std::string(name) + ".zbd");
        EXPECT_THROW(SaveReportDocument(*bad, path), ZbError) << name;
        // The refusal leaves no file behind, so a user finds no report that cannot be opened.
        EXPECT_FALSE(std::filesystem::exists(path)) << name;
    }
    SaveReportDocument(doc, dir / "fine.zbd");
    EXPECT_EQ(LoadReportDocument(dir / "fine.zbd"), doc);
}

TEST(PaperPdf, CancelledDialogsSaveNothingAndSayNothing) {
    OutputFixture f;
    f.DrawRules(f.paper);
    f.output.SaveReportFile();
    EXPECT_TRUE(f.output.ReportFileCancelled);
    // Set back by hand, so that the next check proves SelectPdfFile sets the flag itself.
    f.output.ReportFileCancelled = false;
    f.output.SelectPdfFile();
    EXPECT_TRUE(f.output.ReportFileCancelled);
    f.output.OpenReportFile();
    EXPECT_TRUE(f.port.boxes.empty());
    // The titles are listed in the order of the calls, which shows that each of the three dialogs
    // really was shown.
    EXPECT_EQ(f.devices.titles, (std::vector<std::string>{"Save Report As", "Save PDF File As", "Open Report File"}));

    // A chosen PDF goes to both paths; a failing dialog says so and counts as cancelled.
    f.devices.save = {ExportFileChoice::Chosen, zbtest::StoredPathOfBytes("/tmp/x.pdf"), {}};
    f.output.ReportFileCancelled = false;
    f.output.SelectPdfFile();
    EXPECT_FALSE(f.output.ReportFileCancelled);
    EXPECT_EQ(zbtest::BytesOf(f.output.OutputFilePath), "/tmp/x.pdf");
    // A dialog that fails differs from a cancelled one only by the message with its number and
    // text; the caller sees the same flag in both cases.
    f.devices.save = {ExportFileChoice::Failed, {}, {5, "Bad"}};
    f.output.SelectReportFile();
    EXPECT_TRUE(f.output.ReportFileCancelled);
    EXPECT_EQ(f.port.LastText(), "An error occurred trying to select file.\n\nError: 5/Bad");
}

TEST(PaperPdf, PrintDialogCancelPrintsNothingAndRestoresTheOrientation) {
    OutputFixture f;
    f.paper.ReportOrientation = PaperOrientation::Landscape;
    f.DrawRules(f.paper);
    f.settings.PrefDisplayPrinterSetup = "Y";
    f.devices.printDialogAnswer = false;
    f.output.PrintReportDocument();
    EXPECT_TRUE(f.devices.printed.empty());
    // The orientation goes back even though nothing was printed; otherwise the next report would
    // start in landscape.
    EXPECT_EQ(f.real.Orientation(), PaperOrientation::Portrait);
    EXPECT_TRUE(f.port.boxes.empty());
    f.devices.printDialogAnswer = true;
    // Cancelling keeps the document, so a second attempt can print it without drawing it again.
    f.output.PrintReportDocument();
    EXPECT_EQ(f.devices.printed.size(), 1u);
}

TEST(PaperPdf, MailPdfLivesInTheUsersOwnTemporaryFolderAndGoesAfterUse) {
    // Declared outside the block, because the path is still needed after the temporary PDF's
    // destructor has removed the file.
    std::filesystem::path kept;
    {
        TemporaryPdf pdf;
        kept = pdf.Path();
        EXPECT_EQ(kept.filename(), "report.pdf");
        // The file has a folder of its own directly under the temporary folder, and that folder
        // gives other users no access.
        EXPECT_EQ(kept.parent_path().parent_path(), std::filesystem::temp_directory_path());
        const auto perms = std::filesystem::status(kept.parent_path()).permissions();
        EXPECT_EQ(perms & std::filesystem::perms::others_all, std::filesystem::perms::none);
        QtPaper f;
        PaperReport paper(f.real, f.pool, f.settings, f.flags, f.msg);
        f.DrawRules(paper);
        WritePdfFile(f.real.Document(), QString::fromStdString(kept.string()));
        EXPECT_TRUE(std::filesystem::exists(kept));
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

namespace {

// A table of four pages in four fonts: stripes, rules and boxes between the
// texts, names that repeat on every page and numbers that never do, and
// characters outside ASCII.
ReportDocument MixedFontTable() {
    ReportDocument doc;
    doc.title = "Mixed fonts";
    doc.fonts = zbtest::FourFonts();
    // The bytes are Windows-1252: 0xE9 is é and 0x80 is the euro sign. The second has a different
    // code in Unicode, so copying bytes as they are would show.
    const std::string teams[] = {"Team Caf\xE9", "Team \x80uro", "Team 7", "Team 8"};
    int number = 0;
    for (int p = 0; p < 4; ++p) {
        PaperPage page;
        page.ops.push_back(zbtest::TextOp(1440, 1000, 0, 2, "Heading of page " + std::to_string(p + 1)));
        for (int r = 0; r < 40; ++r) {
            const std::int32_t y = 1500 + r * 300;
            page.ops.push_back(zbtest::ShapeOp(PaperOpKind::Fill, 1440, y, 10800, y + 280, r % 2 ? 0xF0F0F0 : 0xFFFFFF, 1,
                                     PenStyle::Solid));
            // The number runs on across pages, 40 to a page, so page 3 starts with 81. Its first
            // row has the first team and tie 0, which is the row the layout check looks for.
            page.ops.push_back(zbtest::TextOp(1440, y, 0, 0, std::to_string(++number)));
            // Every third row is bold, so together with the heading and the tie column each page
            // uses all four fonts.
            page.ops.push_back(zbtest::TextOp(3000, y, 0xFF, r % 3 == 0 ? 1 : 0, teams[r % 4]));
            page.ops.push_back(zbtest::TextOp(6000, y, 0, 3, "Tie " + std::to_string(r % 5)));
            page.ops.push_back(zbtest::ShapeOp(PaperOpKind::Line, 1440, y + 290, 10800, y + 290, 0x808080, 20,
                                     r % 2 ? PenStyle::Dot : PenStyle::Solid));
        }
        page.ops.push_back(zbtest::ShapeOp(PaperOpKind::Rectangle, 1440, 1400, 10800, 13600, 0, 10, PenStyle::Solid));
        page.ops.push_back(zbtest::TextOp(1440, 14000, 0, 2, "Page end"));
        doc.pages.push_back(std::move(page));
    }
    return doc;
}

// The extractor decides for itself where to put blanks and line ends, so only the other characters
// can be compared.
QString WithoutBlanks(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); }

}  // namespace

TEST(PaperPdf, MultiPageTableKeepsItsTextInDrawingOrderAndEmbedsEachFontOnce) {
    const ReportDocument doc = MixedFontTable();
    const QString pdf = QString::fromStdString((zbtest::MakeTempDir("pdf") / "mixed.pdf").string());
    WritePdfFile(doc, pdf);
    ASSERT_EQ(zbtest::PdfPageCount(pdf), 4);
    for (int p = 1; p <= 4; ++p) {
        QString expected;
        for (const PaperOp& op : doc.pages[static_cast<std::size_t>(p - 1)].ops) {
            if (op.kind == PaperOpKind::Text) expected += FromStored(op.text);
        }
        // Raw mode gives the text in the order of the page's content, which must be the order of
        // the drawing operations.
        const QString raw = zbtest::PdfTool(
            "pdftotext", {"-raw", "-enc", "UTF-8", "-f", QString::number(p), "-l", QString::number(p), pdf, "-"});
        EXPECT_EQ(WithoutBlanks(raw), WithoutBlanks(expected)) << "page " << p;
    }
    // Each row's cells on one line of the page as laid out.
    EXPECT_TRUE(zbtest::PdfPageText(pdf, 3)
                    .contains(QRegularExpression(QString::fromUtf8("\\n\\s*81\\s+Team Café\\s+Tie 0\\s*\\n"))));

    // Each font embedded once, whatever its subset's name.
    QStringList fonts;
    // The first two lines of the table are its column names and a row of dashes.
    for (const QString& line : zbtest::PdfTool("pdffonts", {pdf}).split('\n').mid(2)) {
        // A font's type can consist of several words, so columns are counted from the end. The
        // last two are the object number, before them come uni, sub and emb. The part of the name
        // up to the plus sign is the subset's prefix and is cut off.
        const QStringList cols = line.simplified().split(' ');
        if (cols.size() < 5) continue;
        // name, then "emb" and "uni": embedded, with the map that text extraction reads
        fonts << cols[0].section('+', -1) + " " + cols[cols.size() - 5] + " " + cols[cols.size() - 3];
    }
    fonts.sort();
    // The Liberation fonts stand in for Arial, Times New Roman and Courier New, so the test needs
    // them installed. A font embedded once per page would appear here several times.
    EXPECT_EQ(fonts, QStringList({"LiberationMono yes yes", "LiberationSans yes yes", "LiberationSans-Bold yes yes",
                                  "LiberationSerif-Italic yes yes"}));
}
