// The report driver with the export destination and stand-ins for the
// export options, the save dialog and the paper drawing; and the outside
// programs that read the files back (Python's csv and XML parsers, xmllint).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "ReportsFixture.h"
#include "reports/export/ExportReportDestination.h"
#include "scoring/SizePlayers.h"
#include "model/WholeFile.h"
#include "support/Files.h"
#include "support/StandingsLetters.h"

namespace zbtest {

// Paper output that draws nothing: the export run's paper path.
struct NullPaper : zb::PaperDestination, zb::ReportSink {
    bool Available() const override { return true; }
    void SelectPdfFile(zb::ReportRun&) override {}
    void StartPaperReport(const zb::ReportRun&) override {}
    zb::ReportSink& Sink() override { return *this; }
    void NewPageHook() override {}
    void ScenarioTeams(std::string_view, std::string_view) override {}
    void NextPackageReport(const zb::ReportRun&) override {}
    void PaperReportAction(zb::PaperAction, bool) override {}
    void PrintReportDocument() override {}
    void EnterPreviewMode() override {}
    void CreatePdfDocument(const zb::StoredPath&, bool) override {}
    bool PrepareFolder(std::string_view) override { return true; }
    bool BeginPage(const zb::ReportPage&) override { return true; }
    bool Row(const zb::ReportPage&, const zb::ReportRow&) override {
        ++rows;
        return true;
    }
    bool EndPage(const zb::ReportPage&) override { return true; }
    zb::PaperReport* PaperFrame() override { return nullptr; }
    bool Record(const zb::ReportPage&, const zb::ReportRow&) override { return true; }
    int rows = 0;
};

// The export options as a user leaves them: the fields (all offered when
// none are named), the form, delimiter and qualifier.
struct ChosenExport : zb::ExportOptionsDialog {
    std::vector<std::string> fields;
    char type = 'D';
    std::string delimiter = ",", qualifier = "\"";
    bool confirm = true;
    zb::ExportFieldOffer offered;

    bool ShowExportOptions(const zb::ExportFieldOffer& offer, zb::Settings& settings,
                           zb::ExportSelection& selection) override {
        offered = offer;
        if (!confirm) return false;
        settings.PrefExportType = std::string(1, type);
        settings.PrefExportFieldDelimiter = delimiter;
        settings.PrefExportTextSeparator = qualifier;
        selection.ExportFields = fields.empty() ? offer.Fields : fields;
        selection.ExportReportName = offer.ObjectName;
        return true;
    }
};

struct ChosenFile : zb::ExportFileDialog {
    std::string path;  // native
    std::string filter;
    zb::ExportFileChoice ChooseExportFile(std::string_view f, std::string_view, std::string_view) override {
        filter = std::string(f);
        zb::ExportFileChoice c;
        c.kind = path.empty() ? zb::ExportFileChoice::Cancelled : zb::ExportFileChoice::Chosen;
        c.path = zb::StoredFromPath(std::filesystem::path(path));
        return c;
    }
};

struct AnsweringUpload : zb::UploadDestination {
    int answer = 0;
    int offers = 0;
    std::optional<zb::FileIdentity> written;  // the export as the last offer was handed it
    int OfferFtpUpload(const zb::ReportRun& run) override {
        ++offers;
        written = run.OutputWritten;
        return answer;
    }
    bool MayOffer(const zb::ReportRun&) const override { return true; }
};

struct ExportHarness {
    zb::Pool pool = ReportPool();
    zb::RunFlags flags;
    zb::Settings settings;
    FakeMessagePort port;
    zb::Messages messages{port};
    zb::ReportWriters writers;
    zb::ReportWriterTable table;
    NullPaper paper;
    ChosenExport dialog;
    ChosenFile files;
    RecordingDesktop desktop;
    DirectWorking working;
    zb::ExportReportDestination exports{pool, settings, flags, messages, dialog, files, desktop};
    zb::InertMailDestination mail;
    AnsweringUpload upload;
    zb::InertReportSelection selection;
    zb::ReportDriver driver{pool, flags, settings, messages, table,
                            zb::ReportDestinations{paper, exports, mail, upload, selection, desktop, working}};

    ExportHarness() {
        writers.history.ProgramFolder = ProgramFolder();
        writers.Register(table);
        working.driver = &driver;
        working.flags = &flags;
        driver.Today = [] { return std::string("12/14/2026"); };
        settings.PrefReportDefault = "1";  // export
        files.path = (MakeTempDir("export") / "out.txt").string();
    }

    // Runs the report to the export file and returns the file ("" when none).
    std::string Export(zb::ReportCode code, char mode = 'C') {
        flags.CurrentReportCode = code;
        flags.StandingsMode = zbtest::Kind(mode);
        driver.PrintReport();
        return zb::ReadWholeFile(files.path).bytes;
    }
};

// Output of a shell command (stdout), or "" when it could not run.
inline std::string Capture(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

// Every record of a delimited file as Python's csv module reads it (the file
// in `encoding`): one line per record, fields joined by "|", in UTF-8.
inline std::string CsvRecords(const std::string& path, const std::string& dialect,
                              const std::string& encoding = "cp1252") {
    return Capture(std::string(kSystemPython) + " -c 'import csv,sys\nsys.stdout.reconfigure(encoding=\"utf-8\")\n"
                   "with open(sys.argv[1], newline=\"\", encoding=\"" + encoding + "\") as f:\n"
                   "    for r in csv.reader(f, " + dialect + "): print(\"|\".join(r))' '" + path + "'");
}

// xmllint's verdict: "" when the file is well formed.
inline std::string XmlLint(const std::string& path) {
    return Capture("xmllint --noout '" + path + "' 2>&1 || echo FAILED");
}

}  // namespace zbtest
