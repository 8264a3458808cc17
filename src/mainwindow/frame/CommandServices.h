// What the main window's commands hand over to once their checks have
// passed: dialogs, reports, transfers and the shell. The program connects
// what exists; every other call stays inert here: it shows nothing, changes
// nothing and answers "no" or "nothing", never a success.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/Errors.h"
#include "shell/ExportFile.h"

namespace zb {

// Where the pick verification window opens: centred over the main window, or
// at a stored place in twips.
struct WindowPlacement {
    bool centred = true;
    long left = 0;
    long top = 0;
};

class CommandServices : public ExportFileDialog {
public:
    // The "Save Export File As" dialog.
    ExportFileChoice ChooseExportFile(std::string_view /*filter*/, std::string_view /*title*/,
                                      std::string_view /*defaultExtension*/) override {
        return {};
    }
    // Opens a finished export file for the organiser.
    virtual void ShowExportFile(const std::string& /*path*/) {}

    // Shell.
    virtual void ShowHelp(std::string_view /*command*/, int /*helpContextId*/) {}
    virtual void OpenProductWebPage(std::string_view /*pageKey*/) {}
    virtual void OpenInBrowser(std::string_view /*address*/) {}
    virtual void RunFileUpgradeWizard() {}
    virtual void ShowPreferences() {}
    virtual void ShowAbout() {}
    virtual void CheckForUpdates() {}

    // The printing control's page setup (a failure comes back) and the page orientation dialog.
    virtual std::optional<Failure> ShowPrinterPageSetup() { return std::nullopt; }
    virtual void ShowPageOrientation() {}

    // Sources of players, pairings and results.
    virtual void SelectImportFile(char /*importSourceKind*/) {}
    virtual void LoadPairingsResults(char /*loadPairingsSource*/) {}

    // Dialogs of the pool.
    virtual void ShowTournamentSetup() {}
    virtual void ShowEntryStyle() {}
    virtual void ShowOptions(std::string_view /*setupStartPage*/) {}
    virtual void ShowTournamentText(char /*tournamentTextKind*/) {}
    virtual void ShowPairings() {}
    virtual void ShowHistory() {}  // loads the history, shows its dialog, saves it
    virtual void LoadHistory() {}
    virtual void ShowPickVerification(const WindowPlacement& /*placement*/) {}
    virtual void ShowChampionsSummary() {}

    // Standings.
    // The calculation over all players, with the progress window or without.
    virtual void RunStandingsCalculation(bool /*withProgressWindow*/) {}
    virtual void ShowStandingsWindow() {}
    // RoundsCompleted from the results; nothing while no scoring is connected.
    virtual std::optional<double> GetTournamentStatus() { return std::nullopt; }

    // Reports (CurrentReportCode and StandingsMode are set in the run flags).
    virtual void PrintReport() {}
    virtual bool ReportNeedsScenarios(int /*standingsReport*/) { return false; }
    virtual bool CheckScenarioPrerequisites(std::string_view /*code*/, std::string_view /*mode*/,
                                            std::string_view /*list*/, std::string_view /*context*/) {
        return false;
    }
    // The rules, prizes or news text of the current report code; nothing
    // while the report writers are not connected.
    virtual std::optional<std::string> GetTournamentText() { return std::nullopt; }
    virtual void CalculateChampionsSummary() {}
    // The player selection window of Player Picks; true once its OK confirmed.
    virtual bool SelectPlayersToPrint() { return false; }
    virtual void RunReportPackage() {}
    virtual std::optional<Failure> ShowReportOptions() { return std::nullopt; }
    virtual void OpenReportFile() {}

    // Web site, transfers, mail and the remote tools.
    virtual void ShowFtpManager() {}
    virtual void BuildWebSite() {}
    virtual void SendMail(std::string_view /*mode*/, std::string_view /*recipient*/) {}
    virtual void SendGeneralMail() {}
    virtual void DeployByEmail() {}
    virtual void DeployViaNetwork() {}
    virtual void DeployPickDisk() {}
    virtual void ShowDeployViaWeb() {}
    virtual void ShowWebEmailImport() {}
    virtual void LoadHostedWebEntries() {}

    // The custom web-site commands.
    virtual void NewCustomWebSite() {}
    virtual void UpdateCustomWebSite() {}
    virtual void DeleteCustomWebSite() {}

    // The flash of the game chosen in pick verification, after its Fix Errors.
    virtual void StartVerificationFlash() {}

    // Bracket copy, cut and paste of the tree's menu.
    virtual void CopyBracket() {}
    virtual void CutClearBracket() {}
    virtual void PasteBracket() {}
};

}  // namespace zb
