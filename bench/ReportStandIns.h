// The desktop and working dialog of a report run for the benchmarks: the
// result is opened nowhere and the driver is called directly.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "SilentPort.h"
#include "model/Pool.h"
#include "reports/framework/Destinations.h"
#include "support/InertReportParts.h"
#include "reports/framework/ReportDriver.h"
#include "web/ReportWriters.h"
#include "model/Messages.h"

namespace zbbench {

// The organiser of a benchmark's report run: wants the report however
// large it comes out, and says No to any other question.
class WantsTheReport : public SilentPort {
public:
    int AskDefaultNo(zb::MessageIcon icon, std::string_view title, const zb::MessageText& text, bool withCancel) override {
        if (title == "Large Report") return zb::kAnswerYes;
        return SilentPort::AskDefaultNo(icon, title, text, withCancel);
    }
};

// The report driver over `pool` writing HTML pages into a private temporary
// folder (removed at the end), every other destination inert.
struct HtmlReportRun {
    HtmlReportRun(zb::Pool p, const char* stem, const std::string& title)
        : folder(FolderFor(stem)), pool(std::move(p)) {
        pool.Setup.OutputFolder = zb::StoredFromPath(folder);
        writers.Register(table);
        driver.Run.OutputCode = zb::kOutputBrowser;
        driver.Run.PaperOutput = false;
        driver.Run.WorkingReportTitle = title;
    }
    ~HtmlReportRun() { std::filesystem::remove_all(folder); }

    static std::filesystem::path FolderFor(const char* stem) {
        return std::filesystem::temp_directory_path() / ("zb-bench-" + std::string(stem) + "-" + std::to_string(::getpid()));
    }

    const std::filesystem::path folder;
    zb::Pool pool;
    zb::RunFlags flags;
    zb::Settings settings;
    WantsTheReport port;
    zb::Messages messages{port};
    zb::ReportWriters writers;
    zb::ReportWriterTable table;
    zb::InertPaperDestination paper;
    zb::InertExportDestination exports;
    zb::InertMailDestination mail;
    zb::InertUploadDestination upload;
    zb::InertReportSelection selection;
    zb::InertReportDesktop desktop;
    zb::InertReportWorking working;
    zb::ReportDriver driver{pool, flags, settings, messages, table,
                            zb::ReportDestinations{paper, exports, mail, upload, selection, desktop, working}};
};

}  // namespace zbbench
