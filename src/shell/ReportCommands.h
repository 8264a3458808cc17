// What the main window hands to the reports: printing a report, the page
// setup and orientation, report options, the report package, opening a
// report file, and the preview and printing control the window keeps in step.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/Errors.h"
#include "model/PlaceIdentity.h"
#include "model/StoredPath.h"
#include "shell/CommandSeam.h"
#include "model/ReportCodes.h"
#include "shell/RunFlags.h"

namespace zb {

class ReportCommands : public CommandSeam {
public:
    // Makes the report of CurrentReportCode (and StandingsMode) of the run flags.
    virtual void PrintReport() = 0;
    // The printing control's page setup; a failure comes back.
    virtual std::optional<Failure> ShowPrinterPageSetup() = 0;
    virtual void ShowPageOrientation() = 0;
    virtual std::optional<Failure> ShowReportOptions() = 0;
    virtual void RunReportPackage() = 0;
    // The upload offer of a saved PDF file, as it was written: -1 when it was uploaded.
    virtual int OfferPdfUpload(const StoredPath& path, const FileIdentity& written) = 0;
    virtual void OpenReportFile() = 0;
    // The player selection window of Player Picks; true once its OK confirmed.
    virtual bool SelectPlayersToPrint() = 0;
    // True when the scenarios may be calculated for the report; otherwise the
    // reason was shown.
    virtual bool CheckScenarioPrerequisites(ReportCode code, StandingsKind kind, std::string_view list,
                                            ScenarioAsker asker) = 0;
    // The rules, prizes or news text of CurrentReportCode; nothing when it cannot be had.
    virtual std::optional<std::string> GetTournamentText() = 0;

    // Queries and steps the window takes by itself.
    virtual bool ReportNeedsScenarios(int standingsReport) = 0;
    virtual bool PreviewShown() = 0;
    virtual void SetPreviewMode(int flag) = 0;
    virtual std::optional<Failure> SetPrinterOptions() = 0;
    virtual void SetPrinterTextAlignment(int code) = 0;
};

}  // namespace zb
