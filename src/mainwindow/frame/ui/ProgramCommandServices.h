// The command hand-overs that the running program can already serve: help,
// the browser and the product's pages, the export file dialog and editor,
// the choice and intake of remote pick files, and the tournament's status.
// Everything else stays inert until its window or report exists.
#pragma once

#include "mainwindow/frame/CommandServices.h"
#include "model/IncomingPlayers.h"
#include "model/SourceFiles.h"
#include "reports/framework/ui/ProgramReports.h"

namespace zb {

class Program;
class frmMain;

class ProgramCommandServices : public CommandServices {
public:
    ProgramCommandServices(Program& program, frmMain& window);

    void ShowHelp(std::string_view command, int helpContextId) override;
    void OpenProductWebPage(std::string_view pageKey) override;
    void OpenInBrowser(std::string_view address) override;
    ExportFileChoice ChooseExportFile(std::string_view filter, std::string_view title,
                                      std::string_view defaultExtension) override;
    void ShowExportFile(const std::string& path) override;
    void SelectImportFile(char importSourceKind) override;
    std::optional<double> GetTournamentStatus() override;

    void PrintReport() override { reports_.PrintReport(); }
    bool ReportNeedsScenarios(int standingsReport) override { return reports_.ReportNeedsScenarios(standingsReport); }
    bool CheckScenarioPrerequisites(std::string_view code, std::string_view mode, std::string_view list,
                                    std::string_view context) override {
        return reports_.CheckScenarioPrerequisites(code, mode, list, context);
    }
    std::optional<std::string> GetTournamentText() override { return reports_.GetTournamentText(); }

private:
    Program& program_;
    frmMain& window_;
    SourceFiles files_;
    IncomingPlayerState incoming_;
    ProgramReports reports_;
};

}  // namespace zb
