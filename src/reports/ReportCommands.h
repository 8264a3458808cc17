// What the main window hands to the reports: printing a report, the page
// setup and orientation, report options, the report package, opening a
// report file, and the preview and printing control the window keeps in step.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/Errors.h"
#include "shell/CommandSeam.h"
#include "shell/RunFlags.h"

namespace zb {

class ReportCommands : public CommandSeam {
public:
    using CommandSeam::CommandSeam;

    // Makes the report of CurrentReportCode (and StandingsMode) of the run flags.
    virtual void PrintReport() { NotAvailable(); }
    // The printing control's page setup; a failure comes back.
    virtual std::optional<Failure> ShowPrinterPageSetup() {
        NotAvailable();
        return std::nullopt;
    }
    virtual void ShowPageOrientation() { NotAvailable(); }
    virtual std::optional<Failure> ShowReportOptions() {
        NotAvailable();
        return std::nullopt;
    }
    virtual void RunReportPackage() { NotAvailable(); }
    // The upload offer of a saved PDF file: -1 when it was uploaded.
    virtual int OfferPdfUpload(const std::string& /*path*/) { return 0; }
    virtual void OpenReportFile() { NotAvailable(); }
    // The player selection window of Player Picks; true once its OK confirmed.
    virtual bool SelectPlayersToPrint() {
        NotAvailable();
        return false;
    }
    // True when the scenarios may be calculated for the report; otherwise the
    // reason was shown.
    virtual bool CheckScenarioPrerequisites(std::string_view /*code*/, StandingsKind /*kind*/,
                                            std::string_view /*list*/, ScenarioAsker /*asker*/) {
        NotAvailable();
        return false;
    }
    // The rules, prizes or news text of CurrentReportCode; nothing when it cannot be had.
    virtual std::optional<std::string> GetTournamentText() {
        NotAvailable();
        return std::nullopt;
    }

    // Queries and steps the window takes by itself: silent until built.
    virtual bool ReportNeedsScenarios(int /*standingsReport*/) { return false; }
    virtual bool PreviewShown() { return false; }
    virtual void SetPreviewMode(int /*flag*/) {}
    virtual std::optional<Failure> SetPrinterOptions() { return std::nullopt; }
    virtual void SetPrinterTextAlignment(int /*code*/) {}
};

}  // namespace zb
