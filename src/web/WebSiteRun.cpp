// The web site run of the report driver: the site's menu, then the report
// package in web-site mode.
#include <exception>

#include "model/EventEntry.h"
#include "reports/framework/ReportDriver.h"
#include "shell/PoolTrust.h"
#include "web/WebSite.h"

namespace zb {

void ReportDriver::GenerateWebSite(LongTask* task) {
    try {
        Run.SiteMenu = BuildSiteMenu(pool_, messages_, Run.Fence);
        Run.PaperOutput = false;
        flags_.BuildingReportPackage = true;
        Run.OutputCode = settings_.PrefWebDisplay.Is('1') ? kOutputExplorer : kOutputBrowser;
        GenerateReportPackage(task);
    } catch (const std::exception& e) {
        messages_.ShowErrorMessage(FailureText("Error trying to generate the web site.", FailureOf(e)));
        flags_.CancelFlag = CancelState::Stopped;
    }
}

}  // namespace zb
