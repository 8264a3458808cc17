// The report driver with the paper destination on the recording surface
// and the fake measurer (10,000 twips across the margins, 12,000 down),
// with stand-ins for the print and save dialogs, PDF and the preview.
#pragma once

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "PaperFixture.h"
#include "support/DeployedPage.h"
#include "ReportsFixture.h"
#include "reports/framework/PaperOutput.h"
#include "reports/framework/PaperReportDestination.h"

namespace zbtest {

using namespace zb;

// Nothing reaches a printer or a dialog here: each answer comes from a field a test can set, and
// each job leaves a record to check afterwards.
struct FakeDevices : PaperDevices {
    bool ShowPrintDialog() override { return printDialogAnswer; }
    void PrintDocument(const ReportDocument& doc) override { printed.push_back(doc.pages.size()); }
    FileIdentity WritePdf(const ReportDocument& doc, const StoredPath& path) override {
        // The temporary stream closes at the end of this statement, so the four bytes are written
        // out before IdentityOf looks at the file below.
        std::ofstream(PathFromStored(path)) << "%PDF";
        pdfs.push_back(PathFromStored(path).string());
        // Holds the page count of the latest PDF only, while pdfs keeps the path of each one.
        pdfPages = doc.pages.size();
        return zbtest::IdentityOf(PathFromStored(path));
    }
    ExportFileChoice ChooseSaveFile(std::string_view title, std::string_view, std::string_view) override {
        titles.emplace_back(title);
        return saveChoice;
    }
    ExportFileChoice ChooseOpenFile(std::string_view, std::string_view, std::string_view) override { return {}; }
    void RepaintMainWindow() override {}

    bool printDialogAnswer = true;
    std::vector<std::size_t> printed;
    std::vector<std::string> pdfs, titles;
    std::size_t pdfPages = 0;
    ExportFileChoice saveChoice;
};

// Addresses and paths share one list in call order. The calls that return false leave no entry in
// it.
struct OpenedFiles : ShellPort {
    bool OpenAddress(std::string_view a) override {
        opened.emplace_back(a);
        return true;
    }
    bool OpenPath(const std::filesystem::path& p) override {
        opened.push_back(p.string());
        return true;
    }
    bool StartProgram(const std::filesystem::path&, const std::vector<std::string>&) override { return false; }
    // Goes through OpenAddress, so browser requests are recorded too.
    bool OpenInWebBrowser(std::string_view address) override { return OpenAddress(address); }
    bool OpenInTextEditor(const std::filesystem::path&) override { return false; }
    int ActiveWindowHelpTopic() override { return 0; }
    std::vector<std::string> opened;
};

struct NoWarnings : WarningService {
    void ShowWarning(zb::WarningKind) override {}
};

struct FakePreview : PreviewHost {
    void SetPreviewMode(int flag) override { modes.push_back(flag); }
    bool MainMenusVisible() const override { return true; }
    std::vector<int> modes;
};

struct PaperHarness {
    zb::Pool pool = ReportPool();
    zb::RunFlags flags;
    zb::Settings settings;
    FakeMessagePort port;
    zb::Messages messages{port};
    FakeMeasurer measurer;
    // Must stay declared above vp, which dereferences it during construction.
    zb::TextMeasurer* measuring = &measurer;  // a test may measure with real fonts instead
    zb::PaperRecorder vp{*measuring};
    zb::PaperReport paper{vp, pool, settings, flags, messages};
    FakeDevices devices;
    FakePreview preview;
    zb::ReportWriters writers;
    zb::ReportWriterTable table;
    zb::InertExportDestination exports;
    zb::InertMailDestination mail;
    zb::InertUploadDestination upload;
    zb::InertReportSelection selection;
    RecordingDesktop desktop;
    DirectWorking working;

    // The initializer here replaces the member's default, and a null argument falls back to the
    // fake measurer.
    explicit PaperHarness(zb::TextMeasurer* real = nullptr) : measuring(real ? real : &measurer) {
        writers.Register(table);
        // The printable area follows from these numbers: 12000 - 2 * 1000 = 10000 across and 15000
        // - 2 * 1500 = 12000 down.
        zb::PageSetup setup;
        setup.width = 12000;
        setup.height = 15000;
        setup.marginLeft = setup.marginRight = 1000;
        setup.marginTop = setup.marginBottom = 1500;
        vp.SetSetup(setup);
        pool.Report.FooterSize = 8;
        pool.Report.LineOn = "Y";
        pool.Report.LineSize = 1;
        pool.Setup.RulesSource = "T";
        settings.PrefDisplayReportSelection = "N";
        settings.PrefReportDefault = "4";  // preview
        settings.PrefDisplayPrinterSetup = "N";
        // A fixed date keeps the recorded pages the same whatever day the tests run.
        paper.Today = [] { return std::string("12/14/2026"); };
    }
};

// The driver and its paper output need the shell only to open a PDF; the
// tests hand it a real one over the fake message port.
struct PaperRun : PaperHarness {
    OpenedFiles shellPort;
    NoWarnings warnings;
    zb::ShellServices shellServices{messages, shellPort, warnings, [] { return ShellPrefs{}; },
                                    ProgramFolder()};
    // Members are built in declaration order: output needs shellServices, destination needs
    // output, and driver needs destination.
    zb::PaperOutput output{vp, paper, pool, settings, flags, messages, shellServices, devices};
    zb::PaperReportDestination destination{paper, output, pool, flags};
    zb::ReportDriver driver{pool, flags, settings, messages, table,
                            zb::ReportDestinations{destination, exports, mail, upload, selection, desktop, working}};
    explicit PaperRun(zb::TextMeasurer* real = nullptr) : PaperHarness(real) {
        output.SetPreviewHost(&preview);
        // The base class is built before driver exists, so working gets its pointers only here.
        // They point into this object, so a copy would still refer to the original.
        working.driver = &driver;
        working.flags = &flags;
    }
    void Print(zb::ReportCode code) {
        // PrintReport takes no argument; the report is chosen through the flags shared with the
        // driver, so the code must be set first.
        flags.CurrentReportCode = code;
        driver.PrintReport();
    }
    const ReportDocument& Doc() const { return vp.Document(); }
    // Pages count from 0, and at() throws for a page that does not exist. The whole text must
    // match; the first match wins, and null means none. The pointer leads into the recorded
    // document, so don't keep it across another Print.
    const PaperOp* Find(std::size_t page, std::string_view text) const {
        for (const auto& op : Doc().pages.at(page).ops) {
            if (op.kind == PaperOpKind::Text && op.text == text) return &op;
        }
        return nullptr;
    }
    // Returns copies, in drawing order, which stay valid after the document changes.
    std::vector<PaperOp> Fills(std::size_t page) const {
        std::vector<PaperOp> out;
        for (const auto& op : Doc().pages.at(page).ops) {
            if (op.kind == PaperOpKind::Fill) out.push_back(op);
        }
        return out;
    }
};

// Checks that the rows named "<prefix>" + a number of `digits` digits stand
// on the pages in order, 1 to `rows`, and that every page holds one at least.
inline void ExpectRowsOnEveryPage(const ReportDocument& doc, const std::string& prefix, int digits, int rows) {
    // The prefix enters the pattern unescaped, so it must hold no regex special characters. With
    // "R" and 3 the pattern is R[0-9]{3}, which takes "R007" but not "R0071".
    const std::regex name(prefix + "[0-9]{" + std::to_string(digits) + "}");
    int seen = 0;
    for (std::size_t p = 0; p < doc.pages.size(); ++p) {
        int onPage = 0;
        for (const PaperOp& op : doc.pages[p].ops) {
            if (op.kind != PaperOpKind::Text || !std::regex_match(op.text, name)) continue;
            // The count runs on across pages, so a row lost or repeated at a page break shows up
            // as a mismatch.
            std::string number = std::to_string(++seen);
            // Pads with zeros: row 7 with 3 digits gets 3 - 1 = 2 zeros, giving "007". The size
            // test keeps the unsigned subtraction from wrapping when the number is already longer
            // than digits.
            number.insert(0, number.size() < static_cast<std::size_t>(digits) ? digits - number.size() : 0, '0');
            EXPECT_EQ(op.text, prefix + number);
            ++onPage;
        }
        EXPECT_GT(onPage, 0) << "page " << p + 1 << " of " << doc.pages.size();
    }
    // Catches rows missing at the end, which the order check can't see, and a document without
    // pages, where the loop never runs.
    EXPECT_EQ(seen, rows);
}

}  // namespace zbtest
