// The command hand-overs that the running program can already serve: help,
// the browser and the product's pages, the export file dialog and editor,
// the choice and intake of remote pick files, and the tournament's status.
// Everything else stays inert until its window or report exists.
#pragma once

#include "mainwindow/frame/CommandServices.h"
#include "model/IncomingPlayers.h"
#include "model/SourceFiles.h"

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
    std::optional<Failure> ShowPrinterPageSetup() override;
    void OpenReportFile() override;

private:
    Program& program_;
    frmMain& window_;
    SourceFiles files_;
    IncomingPlayerState incoming_;
};

}  // namespace zb
