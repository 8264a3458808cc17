// Command seams that do nothing, one per folder, for tests and benchmarks
// that need some of the program's parts real and the rest out of the way.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mainwindow/frame/MainWindowTools.h"
#include "pairings/PairingsCommands.h"
#include "remote/RemoteCommands.h"
#include "scoring/StandingsCommands.h"
#include "setup/SetupCommands.h"
#include "shell/ReportCommands.h"
#include "shell/ShellCommands.h"
#include "web/WebCommands.h"

namespace zb {

// Does nothing: no window is shown, nothing is built or sent.
class InertWebCommands : public WebCommands {
public:
    void BuildWebSite() override {}
    void ShowDeployViaWeb() override {}
    void ShowFtpManager() override {}
};

// Does nothing: no dialog is shown, the copy buffer and the sites stay as they are.
class InertMainWindowTools : public MainWindowTools {
public:
    void ShowPlayerDialog(PlayerDialogMode) override {}
    void CopyBracket() override {}
    void CutClearBracket() override {}
    void PasteBracket() override {}
    void ShowPickVerification(const WindowPlacement&) override {}
    void StartVerificationFlash() override {}
    void NewCustomWebSite() override {}
    void UpdateCustomWebSite() override {}
    void DeleteCustomWebSite() override {}
    void ImportFromPool() override {}
};

// Does nothing: no report is made, no window shown, nothing uploaded or chosen.
class InertReportCommands : public ReportCommands {
public:
    void PrintReport() override {}
    std::optional<Failure> ShowPrinterPageSetup() override { return std::nullopt; }
    void ShowPageOrientation() override {}
    std::optional<Failure> ShowReportOptions() override { return std::nullopt; }
    void RunReportPackage() override {}
    int OfferPdfUpload(const StoredPath&, const FileIdentity&) override { return 0; }
    void OpenReportFile() override {}
    bool SelectPlayersToPrint() override { return false; }
    bool CheckScenarioPrerequisites(ReportCode, StandingsKind, std::string_view, ScenarioAsker) override {
        return false;
    }
    std::optional<std::string> GetTournamentText() override { return std::nullopt; }
    bool ReportNeedsScenarios(int) override { return false; }
    bool PreviewShown() override { return false; }
    void SetPreviewMode(int) override {}
    std::optional<Failure> SetPrinterOptions() override { return std::nullopt; }
    void SetPrinterTextAlignment(int) override {}
};

// Does nothing: no mail, no window, nothing taken in. The network dialog
// counts as shown, so no failure message follows.
class InertRemoteCommands : public RemoteCommands {
public:
    void SendMail(MailMode, std::string_view) override {}
    void SendGeneralMail() override {}
    void DeployByEmail() override {}
    bool DeployViaNetwork() override { return true; }
    void DeployPickDisk() override {}
    void LoadRemotePickFiles() override {}
    void LoadWebPickFile() override {}
    void ImportTextFile() override {}
    void ShowWebEmailImport() override {}
    void LoadHostedWebEntries() override {}
};

// Does nothing: no window is shown, nothing is calculated, no status is had.
class InertStandingsCommands : public StandingsCommands {
public:
    void ShowStandingsWindow() override {}
    void ShowChampionsSummary() override {}
    std::optional<double> GetTournamentStatus() override { return std::nullopt; }
    void RunStandingsCalculation(bool) override {}
    void CalculateChampionsSummary() override {}
    void RefreshTournamentStatus() override {}
    void RepaintChampionsSummary() override {}
};

// Does nothing: no dialog is shown.
class InertSetupCommands : public SetupCommands {
public:
    void ShowTournamentSetup() override {}
    void ShowEntryStyle() override {}
    void ShowOptions(OptionsStartPage) override {}
    void ShowTournamentText(TournamentTextKind) override {}
    void ShowHistory() override {}
    void ShowHistoryForChampion(std::string_view, std::string_view) override {}
    void LaunchPoolWizard() override {}
    void RepaintHistory() override {}
};

// Does nothing: no dialog is shown, nothing is chosen, no sound is played.
class InertShellCommands : public ShellCommands {
public:
    void ShowHelp(HelpCommand, int) override {}
    void OpenProductWebPage(ProductPage) override {}
    void OpenInBrowser(std::string_view) override {}
    ExportFileChoice ChooseExportFile(std::string_view, std::string_view, std::string_view) override { return {}; }
    void ShowExportFile(const StoredPath&) override {}
    void ShowPreferences() override {}
    void ShowAbout() override {}
    void CheckForUpdates() override {}
    void RunFileUpgradeWizard() override {}
    void ShowTips() override {}
    bool ShowPoolOrganizer(std::filesystem::path&) override { return false; }
    void ShowStartupTips() override {}
    bool ShowWelcome() override { return false; }
    void ApplyTeamCursor() override {}
    void ShutDown() override {}
    std::filesystem::path SoundFile(std::string_view name) override { return std::string(name) + ".wav"; }
    bool PlayWaveFile(const std::filesystem::path&) override { return false; }
};

// Does nothing: no dialog is shown, nothing is downloaded or loaded.
class InertPairingsCommands : public PairingsCommands {
public:
    void ShowPairings() override {}
    void LoadPairingsResults(PairingsSource) override {}
    void ShowGameInfo(int, int) override {}
    void DownloadResults() override {}
};

}  // namespace zb
