// The desktop and working dialog of a report run for the benchmarks: the
// result is opened nowhere and the driver is called directly.
#pragma once

#include <string>
#include <string_view>

#include "reports/framework/Destinations.h"

namespace zbbench {

class NoDesktop : public zb::ReportDesktop {
public:
    void OpenInBrowser(std::string_view) override {}
    void OpenReportOutput(const std::string&) override {}
    void ShowExportFile(const std::string&) override {}
    void RefreshOpenReports(std::string_view) override {}
    void RepaintMainWindow() override {}
};

class NoWorking : public zb::ReportWorking {
public:
    void StartWorkingDialog(std::string_view) override {}
};

}  // namespace zbbench
