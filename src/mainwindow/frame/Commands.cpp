/*
 * Turns menu item names and tool-bar keys into actions. The constructor fills two tables, menu_
 * and toolKeys_, with closures; RunMenuItem and RunToolKey look a name up and run its closure
 * inside RunEntry. A command typically checks the pool first (players present, pairings entered,
 * report allowed in round-by-round pools), shows a message and stops if a check fails, and
 * otherwise hands the work to one of the seams, the frame or the window. Report settings travel
 * through the shared run flags, so StandingsMode and CurrentReportCode have to be set before
 * PrintReport is called.
 */
#include "mainwindow/frame/Commands.h"

#include <exception>

#include "mainwindow/frame/FrameRoutines.h"
#include "mainwindow/frame/MenuTable.h"
#include "mainwindow/players/CustomWebSites.h"
#include "model/PlayerRules.h"
#include "model/EventEntry.h"
#include "model/Bracket.h"
#include "model/PairingsStatus.h"
#include "model/PlayerTable.h"
#include "model/Text.h"
#include "pairings/PairingsRules.h"
#include "scoring/TournamentStatus.h"

namespace zb {

namespace {

// A routing field outside ID and Info1-Info3 means "no routing".
bool NoRouting(const Pool& pool) { return pool.Setup.RouteUsing < 0 || pool.Setup.RouteUsing > 3; }

}  // namespace

// The flag changes a single word, "importing" or "loading"; the rest of the warning is the same
// for both.
std::string PairingsWarningText(bool importing) {
    return std::string("Not all of the pairings have been entered yet.  You should go back and enter these first "
                       "before ") +
           (importing ? "importing" : "loading") +
           " any players.\n\nIf you load players that have picks associated with them you will get unexpected "
           "results.";
}

// The closures stored here capture this, so the object must stay at its address for as long as the
// two tables can be run.
MainCommands::MainCommands(Session& session, MainWindowState& state, Messages& messages, MainFrame& frame,
                           CommandSeams seams, CommandWindow& window)
    : session_(session),
      pool_(session.pool),
      settings_(session.settings),
      flags_(session.flags),
      state_(state),
      msg_(messages),
      frame_(frame),
      seams_(seams),
      window_(window) {
    // Wraps a command that has no tick mark: the table's bool argument is dropped. Items that need
    // the tick are put into menu_ directly.
    auto on = [this](std::string_view name, std::function<void()> f) {
        menu_[std::string(name)] = [f = std::move(f)](bool) { f(); };
    };
    // The BusyPointer is created inside the returned closure, so the hourglass covers each run of
    // the command and not its registration here.
    auto withHourglass = [this](std::function<void()> f) {
        return [this, f = std::move(f)] {
            BusyPointer busy(msg_);
            f();
        };
    };

    // File
    on("MNU_Game_New", [this] { frame_.NewPoolCommand(); });
    on("MNU_Game_Open", [this] { frame_.OpenPoolCommand(MainFrame::OpenFrom::Menu); });
    on("MNU_Game_Close", [this] { frame_.ClosePoolCommand(); });
    on("MNU_Game_Save", [this] { frame_.SavePool(); });
    on("MNU_Game_SaveAs", [this] { frame_.SaveAsCommand(); });
    on("MNU_File_Upgrade_Wizard", withHourglass([this] { seams_.shell.RunFileUpgradeWizard(); }));
    // False selects the "loading" wording of the pairings warning; only StartPlayerImport passes
    // true.
    on("MNU_Game_ImportText", [this] { ImportFrom(false, [this] { seams_.remote.ImportTextFile(); }); });
    on("MNU_Game_Printer_Setup", [] {});
    on("MNU_Game_Page_Setup", [this] {
        // A returned Failure means the page setup went wrong and is reported; an empty optional
        // ends the command without a message.
        if (auto failure = seams_.reports.ShowPrinterPageSetup()) {
            msg_.ShowInfoMessage(FailureText("An error has been encountered with the Page Setup dialog.", *failure));
        }
    });
    on("MNU_Game_Page_Orientation", [this] { seams_.reports.ShowPageOrientation(); });
    on("MN_File_Send", [this] {
        BusyPointer busy(msg_);
        seams_.remote.SendMail(MailMode::PoolFile, "");
        msg_.SetStatusReady();
    });
    // These items are numbered from 0 to 3, unlike the custom web sites further down, which start
    // at 1. The index is captured by value, so each closure keeps its own.
    for (int i = 0; i < 4; ++i) on(ArrayItemName("mnuSelect", i), [this, i] { frame_.RecentFileCommand(i); });
    on("MNU_Exit", [this] { window_.CloseMainWindow(); });

    // View
    menu_["MNU_View_Toolbar"] = [this](bool ticked) {
        // The new tick state is stored as the preference, then applied to the bar; the controls
        // are laid out last because showing or hiding the bar changes the room they have.
        settings_.PrefToolBar = ticked ? "Y" : "N";
        window_.SetToolBarShown(ticked);
        window_.SizeControlsAtSplitter();
    };
    menu_["MNU_View_StatusBar"] = [this](bool ticked) {
        settings_.PrefStatusBar = ticked ? "Y" : "N";
        window_.SetStatusBarShown(ticked);
        window_.SizeControlsAtSplitter();
    };
    on("MNU_View_Preferences", [this] {
        ShowPreferences();
        window_.SizeControlsAtSplitter();
    });

    // Players, and their twins of the tree's menu
    for (std::string_view prefix : {"MNU_Players_", "TreeMenu_Players_"}) {
        // A string_view cannot be joined to a literal with +, hence the copy. The prefix
        // "MNU_Players_" with "New" gives MNU_Players_New, and the second pass gives
        // TreeMenu_Players_New with the same action.
        const std::string p(prefix);
        on(p + "New", [this] { frame_.NewPlayer(); });
        on(p + "Update", [this] { UpdatePlayer(); });
        on(p + "Delete", [this] { DeletePlayer(); });
        on(p + "EMail", [this] { SendPlayerEmail(); });
        on(p + "Print", [this] { PrintPlayerPicks(); });
    }
    on("TreeMenu_Results_Print", [this] { PrintTournamentResults(); });
    on("TreeMenu_Clear", [this] { seams_.tools.CutClearBracket(); });
    on("TreeMenu_Copy", [this] { seams_.tools.CopyBracket(); });
    on("TreeMenu_Paste", [this] { seams_.tools.PasteBracket(); });

    // Tournament
    on("MNU_Tournament_Setup", withHourglass([this] { seams_.setup.ShowTournamentSetup(); }));
    on("MNU_Tournament_Entry", withHourglass([this] { seams_.setup.ShowEntryStyle(); }));
    on("MNU_Tournament_Options", withHourglass([this] { seams_.setup.ShowOptions(OptionsStartPage::First); }));
    on("MNU_Tournament_Rules",
       withHourglass([this] { seams_.setup.ShowTournamentText(TournamentTextKind::Rules); }));
    on("MNU_Tournament_Prizes", [this] { seams_.setup.ShowTournamentText(TournamentTextKind::Prizes); });
    on("MNU_Tournament_News", [this] { seams_.setup.ShowTournamentText(TournamentTextKind::News); });
    on("MNU_Enter_Pairings", withHourglass([this] { seams_.pairings.ShowPairings(); }));
    on("MNU_Game_Results", [this] { window_.ShowResultsView(); });
    on("MNU_Calculate_Standings", [this] { ShowStandingsWindow(StandingsKind::Current); });
    on("MNU_Calculate_Projected_Standings", [this] { ShowStandingsWindow(StandingsKind::Projected); });
    on("MNU_Tournament_Summary", [this] {
        // The || stops at the first refusal, so the user sees one message at most, and the
        // hourglass is not set until both checks have passed.
        if (RoundByRoundRefused(ReportCode::ChampionsSummary) || NoPlayers()) return;
        BusyPointer busy(msg_);
        seams_.standings.ShowChampionsSummary();
    });
    menu_["MNU_Tournament_Lock_Players"] = [this](bool t) { ToggleLock(pool_.Setup.LockPlayers, t); };
    menu_["MNU_Tournament_Lock_Default_Picks"] = [this](bool t) { ToggleLock(pool_.Setup.LockDefaultPicks, t); };
    menu_["MNU_Tournament_Lock_Results"] = [this](bool t) { ToggleLock(pool_.Setup.LockResults, t); };

    // Reports
    on("MNU_Tourney_Pick_Sheet", [this] { Report(ReportCode::PickSheet); });
    on("MNU_Print_Tournament_Rules", [this] { TournamentTextReport(ReportCode::TournamentRules, "Rules", "rules"); });
    on("MNU_Print_Tournament_Prizes", [this] { TournamentTextReport(ReportCode::TournamentPrizes, "Prizes", "prizes"); });
    on("MNU_Print_Tournament_News", [this] { TournamentTextReport(ReportCode::TournamentNews, "News", "news"); });
    on("MNU_Print_Tourney_Results", [this] { PrintTournamentResults(); });
    on("MNU_Print_Tournament_Scenarios", [this] {
        const std::string refusal = TournamentScenariosRefusal();
        if (!refusal.empty()) {
            msg_.ShowInfoMessage(refusal);
            return;
        }
        Report(ReportCode::TournamentScenarios);
    });
    on("MNU_Print_Tourney_Summary", [this] {
        // Missing pairings are reported before missing players, so a new pool with neither gets
        // the pairings message only.
        if (GetPairingsStatus(pool_) != PairingsStatus::All) {
            msg_.ShowInfoMessage(
                "Not all of the pairings have been entered yet.  You cannot print the Tournament Summary until all "
                "the pairings have been entered.");
            return;
        }
        if (NoPlayers()) return;
        Report(ReportCode::TournamentSummary);
    });
    // The history report's writer reads the history file itself.
    on("MNU_Print_Tournament_History", [this] {
        Report(ReportCode::TournamentHistory);
    });
    // The numbers 2, 3 and 4 are passed on to ReportNeedsScenarios; the kind beside each one
    // becomes StandingsMode for the printing.
    on("MNU_Print_Current_Standings", [this] { StandingsReport(2, StandingsKind::Current); });
    on("MNU_Print_Projected_Standings", [this] { StandingsReport(3, StandingsKind::Projected); });
    on("MNU_Print_Configurable_Standings", [this] { StandingsReport(4, StandingsKind::Configurable); });
    on("MNU_Print_Players", [this] {
        if (NoPlayers()) return;
        Report(ReportCode::PlayerListing);
    });
    on("MNU_Print_Player_Picks", [this] {
        if (RoundByRoundRefused(ReportCode::PlayerPicks) || NoPlayers()) return;
        BusyPointer busy(msg_);
        // Nothing is printed unless the selection window was confirmed. Report sets a second
        // BusyPointer inside this one.
        if (seams_.reports.SelectPlayersToPrint()) Report(ReportCode::PlayerPicks);
    });
    on("MNU_Print_Player_Summary", [this] {
        if (NoPlayers()) return;
        if (!HasShortNames(pool_)) {
            msg_.ShowInfoMessage(
                "The Player Summary report requires that you enter team short names in the Pairings.  No short "
                "names were found so the report cannot be printed.");
            return;
        }
        Report(ReportCode::PlayerSummary);
    });
    on("MNU_Print_Player_Scenarios", [this] {
        if (RoundByRoundRefused(ReportCode::PlayerScenarios) || NoPlayers()) return;
        // The prerequisites are checked for the current standings, whatever StandingsMode holds; a
        // false answer ends the command without a further message from here.
        if (!seams_.reports.CheckScenarioPrerequisites(ReportCode::PlayerScenarios, StandingsKind::Current, "", ScenarioAsker::Report)) {
            return;
        }
        Report(ReportCode::PlayerScenarios);
    });
    on("MNU_Print_Champion_Summary", [this] {
        if (RoundByRoundRefused(ReportCode::ChampionsSummary) || NoPlayers()) return;
        BusyPointer busy(msg_);
        // The summary has to be calculated before Report starts the printing, which follows at
        // once.
        seams_.standings.CalculateChampionsSummary();
        Report(ReportCode::ChampionsSummary);
    });
    on("MNU_ReportPackage", [this] { seams_.reports.RunReportPackage(); });
    on("MNU_Report_Options", [this] { OpenReportOptions(); });
    on("MNU_Report_Open_File", [this] { seams_.reports.OpenReportFile(); });

    // Tools
    on("MNU_Tools_Pool_Organizer", [this] { frame_.SelectedPoolOrganizer(); });
    on("MNU_Tools_Import", [this] { StartPlayerImport(); });
    on("MNU_Tools_Pairings_Results", [this] { seams_.pairings.LoadPairingsResults(PairingsSource::Menu); });
    on("MNU_Tools_Setup_Wizard", [this] { LaunchWizard(WizardMode::Setup, false); });
    on("MNU_Tools_Pick_Verify", [this] { SelectedVerify(); });
    on("MNU_Tools_FTP_Manager", withHourglass([this] { seams_.web.ShowFtpManager(); }));
    on("MNU_Tools_WebSite", [this] { seams_.web.BuildWebSite(); });
    on("MNU_Tools_2nd_Chance_Pool", [this] { LaunchWizard(WizardMode::MiniPool, false); });
    on("MNU_Tools_Repick_Pool", [this] {
        if (NoPlayers()) return;
        // True marks the mini pool as a repick. The 2nd chance item starts the same wizard mode
        // with false and without the player check.
        LaunchWizard(WizardMode::MiniPool, true);
    });
    on("MNU_Tools_History", withHourglass([this] { seams_.setup.ShowHistory(); }));

    // Remote
    on("MNU_Mail_General", [this] { seams_.remote.SendGeneralMail(); });
    on("MNU_Export_Email", [this] { ExportEmailIds(); });
    on("MNU_DeployEmail", [this] { seams_.remote.DeployByEmail(); });
    on("MNU_DeployNetworker", withHourglass([this] {
           // A true answer ends the command silently; only false leads to the message naming the
           // network folder.
           if (seams_.remote.DeployViaNetwork()) return;
           msg_.ShowInfoMessage("The connection to the network path could not be made.\n\n" +
                                PathText(pool_.Setup.NetworkFolder.Path()) + " was not found.");
       }));
    on("MNU_DeployPickDisk", [this] { seams_.remote.DeployPickDisk(); });
    on("MNU_DeployWeb", [this] { seams_.web.ShowDeployViaWeb(); });
    on("Deploy_Load_Picks", [this] { ImportFrom(false, [this] { seams_.remote.LoadRemotePickFiles(); }); });
    on("MNU_Load_Web_File", [this] { ImportFrom(false, [this] { seams_.remote.LoadWebPickFile(); }); });
    // This item and the hosted web site below go straight to the remote seam, without the pairings
    // warning that ImportFrom gives the two loads above.
    on("MNU_Load_Web_Email", [this] { seams_.remote.ShowWebEmailImport(); });
    on("MNU_Load_Web_Site", [this] { seams_.remote.LoadHostedWebEntries(); });
    on("MNU_RemoteOverview", [this] { seams_.shell.ShowHelp(HelpCommand::Topic, 185); });

    // Web
    on("MNU_Help_Web", [this] { seams_.shell.OpenProductWebPage(ProductPage::Home); });
    on("MNU_Tournament_Teamplates", [this] { seams_.shell.OpenProductWebPage(ProductPage::Templates); });
    on("MNU_Tech_Support", [this] { seams_.shell.OpenProductWebPage(ProductPage::Support); });
    // The upper bound is included: site numbers run from 1 to kMaxCustomSites, and each closure
    // keeps its own number for the lookup in session_.sites.
    for (int n = 1; n <= kMaxCustomSites; ++n) {
        on(ArrayItemName("MNU_Web_Custom", n),
           [this, n] { OpenCustomWebSite(session_.sites, n, seams_.shell, msg_); });
    }
    for (std::string_view prefix : {"MNU_Web_Site_", "TreeMenu_Site_"}) {
        const std::string p(prefix);
        on(p + "New", [this] { seams_.tools.NewCustomWebSite(); });
        on(p + "Update", [this] { seams_.tools.UpdateCustomWebSite(); });
        on(p + "Delete", [this] { seams_.tools.DeleteCustomWebSite(); });
        on(p + "GoTo", [this] { window_.GoToWebSite(); });
    }

    // Help
    on("MNU_Contents", [this] { seams_.shell.ShowHelp(HelpCommand::Index, 0); });
    on("MBU_Tip_Of_The_Day", withHourglass([this] { seams_.shell.ShowTips(); }));
    on("MNU_Help_Support", [this] { seams_.shell.ShowHelp(HelpCommand::Topic, 197); });
    on("MNU_Help_Updates", [this] { seams_.shell.CheckForUpdates(); });
    on("MNU_Product_Info", [this] {
        flags_.StartupPhase = StartupStage::Running;
        seams_.shell.ShowAbout();
    });

    // Tool-bar keys: most run their menu twin.
    auto same = [this](std::string_view menuItem) {
        // The name is copied into a std::string because the closure outlives the view it was made
        // from. The menu table is searched when the key is pressed, not here, and the tick
        // argument takes its default.
        return [this, name = std::string(menuItem)] { RunMenuItem(name); };
    };
    // Open is the one key with a closure of its own, because OpenPoolCommand is told whether the
    // call came from the menu or the tool bar. A key given to same must name an existing menu_
    // entry; otherwise pressing it does nothing.
    toolKeys_ = {
        {"New", same("MNU_Game_New")},
        {"Open", [this] { frame_.OpenPoolCommand(MainFrame::OpenFrom::ToolBar); }},
        {"Save", same("MNU_Game_Save")},
        {"Preferences", same("MNU_View_Preferences")},
        {"Setup", same("MNU_Tournament_Setup")},
        {"EntryStyle", same("MNU_Tournament_Entry")},
        {"Options", same("MNU_Tournament_Options")},
        {"Pairings", same("MNU_Enter_Pairings")},
        {"Results", same("MNU_Game_Results")},
        {"NewWebSite", same("MNU_Web_Site_New")},
        {"NewPlayer", same("MNU_Players_New")},
        {"DeletePlayer", same("MNU_Players_Delete")},
        {"UpdatePlayer", same("MNU_Players_Update")},
        {"CurrentStandings", same("MNU_Calculate_Standings")},
        {"ProjectedStandings", same("MNU_Calculate_Projected_Standings")},
        {"ChampionsSummary", same("MNU_Tournament_Summary")},
        {"ReportOptions", same("MNU_Report_Options")},
        {"ReportPackage", same("MNU_ReportPackage")},
        {"PoolOrganizer", same("MNU_Tools_Pool_Organizer")},
        {"Import", same("MNU_Tools_Import")},
        {"LoadPairingsResults", same("MNU_Tools_Pairings_Results")},
        {"SetupWizard", same("MNU_Tools_Setup_Wizard")},
        {"PickVerification", same("MNU_Tools_Pick_Verify")},
        {"FTPManager", same("MNU_Tools_FTP_Manager")},
        {"BuildWebSite", same("MNU_Tools_WebSite")},
        {"CreateMiniPool", same("MNU_Tools_2nd_Chance_Pool")},
        {"CreateRepickPool", same("MNU_Tools_Repick_Pool")},
        {"Email", same("MNU_DeployEmail")},
        {"Network", same("MNU_DeployNetworker")},
        {"PickDisk", same("MNU_DeployPickDisk")},
        {"DeployWeb", same("MNU_DeployWeb")},
        {"Help", same("MNU_Contents")},
    };
}

bool MainCommands::HasMenuCommand(std::string_view name) const { return menu_.find(name) != menu_.end(); }

// The answer tells whether the name is known, not whether the command succeeded: the result of
// RunEntry is dropped, and a command that refused with a message still counts as true.
bool MainCommands::RunMenuItem(std::string_view name, bool ticked) {
    const auto it = menu_.find(name);
    if (it == menu_.end()) return false;
    RunEntry(msg_, [&] { it->second(ticked); });
    return true;
}

// An unknown key is ignored silently. A key made with same passes through RunEntry twice, here and
// again in RunMenuItem.
void MainCommands::RunToolKey(std::string_view key) {
    const auto it = toolKeys_.find(key);
    if (it == toolKeys_.end()) return;
    RunEntry(msg_, it->second);
}

// ---- shared steps ----

bool MainCommands::NoPlayers() {
    // True means "stop": the message has already been shown, so callers just return.
    if (pool_.Players.PlayerCount > 0) return false;
    msg_.ShowInfoMessage(kNoPlayersText);
    return true;
}

// Builds the refusal text without showing it, so that TournamentScenariosRefusal can use it as
// well. Nothing comes back when the pool is not round-by-round or when the report table allows
// this report in such pools.
std::optional<std::string> MainCommands::RoundByRoundRefusal(ReportCode code, StandingsKind mode) const {
    const ReportCodeInfo& info = ReportFacts(code, mode);
    if (!pool_.Setup.RoundByRound.Is('Y') || info.RoundByRound) return std::nullopt;
    return "The " + std::string(info.DisplayName) + " report is not available on Round-By-Round tournaments.";
}

// Shows the refusal, if there is one; true tells the caller to stop without a message of its own.
bool MainCommands::RoundByRoundRefused(ReportCode code, StandingsKind mode) {
    const auto refusal = RoundByRoundRefusal(code, mode);
    if (refusal) msg_.ShowInfoMessage(*refusal);
    return refusal.has_value();
}

// The check reads StandingsMode from the flags, so a caller that depends on the mode must set it
// first, as StandingsReport does. A refused report leaves CurrentReportCode as it was.
void MainCommands::Report(ReportCode code) {
    // Every report command ends here: one the table leaves out of
    // round-by-round pools is refused even where no earlier step asked.
    if (RoundByRoundRefused(code, flags_.StandingsMode)) return;
    BusyPointer busy(msg_);
    flags_.CurrentReportCode = code;
    seams_.reports.PrintReport();
}

// Incomplete pairings bring up a warning but do not stop the import. The message comes before the
// hourglass, which then covers only the hand-over.
void MainCommands::ImportFrom(bool importing, const std::function<void()>& handOver) {
    if (GetPairingsStatus(pool_) != PairingsStatus::All) msg_.ShowInfoMessage(PairingsWarningText(importing));
    BusyPointer busy(msg_);
    handOver();
}

void MainCommands::StartPlayerImport() {
    ImportFrom(true, [this] { seams_.tools.ImportFromPool(); });
}

// Prints rules, prizes or news. It calls PrintReport itself instead of going through Report,
// because the text has to be looked at between setting the code and printing.
void MainCommands::TournamentTextReport(ReportCode code, std::string_view name, std::string_view menuWord) {
    if (RoundByRoundRefused(code)) return;
    BusyPointer busy(msg_);
    // GetTournamentText takes no argument and goes by the current report code, so the code must be
    // set before the call.
    flags_.CurrentReportCode = code;
    const std::optional<std::string> text = seams_.reports.GetTournamentText();
    // No text at all means no writer answered, and the command ends silently; a text of blanks
    // only is treated as undefined and explained to the user.
    if (!text) return;
    if (Trim(*text).empty()) {
        const std::string n(name);
        const std::string word(menuWord);
        msg_.ShowInfoMessage("You have not defined any Tournament " + n +
                             " yet so this report cannot be printed.\r\n\r\nYou can set your " + word +
                             " by selecting the " + n + " option under the Tournament menu.");
        return;
    }
    seams_.reports.PrintReport();
}

// The scenario check comes before StandingsMode is changed, so a refusal leaves the mode alone.
// The mode must then be set before Report, which reads it from the flags.
void MainCommands::StandingsReport(int report, StandingsKind mode) {
    if (NoPlayers()) return;
    if (seams_.reports.ReportNeedsScenarios(report) &&
        !seams_.reports.CheckScenarioPrerequisites(ReportCode::Standings, mode, "", ScenarioAsker::Report)) return;
    flags_.StandingsMode = mode;
    Report(ReportCode::Standings);
}

// The flag is stored as "Y" or "N", and the pool is marked as changed because the locks are part
// of its setup.
void MainCommands::ToggleLock(Text<1>& flag, bool ticked) {
    flag = ticked ? "Y" : "N";
    pool_.PoolChanged = true;
}

// LaunchPoolWizard takes no arguments, so the mode and the repick flag must already be in the
// shared state when it is called. The repick flag is written on each launch, so one left from an
// earlier repick cannot carry over.
void MainCommands::LaunchWizard(WizardMode mode, bool repick) {
    state_.Files.MiniPoolRepick = repick;
    state_.WizardMode = mode;
    seams_.setup.LaunchPoolWizard();
}

// Results are downloaded only if the year check passes; otherwise the command ends here.
void MainCommands::UpdateBracket() {
    if (!CheckDownloadYear(pool_, msg_, DownloadFor::Results)) return;
    seams_.pairings.DownloadResults();
}

// Gives the first reason against the scenarios report, or an empty string when it can be printed.
// The order is round-by-round pool, no players, then the state of the Finals.
std::string MainCommands::TournamentScenariosRefusal() const {
    if (auto refusal = RoundByRoundRefusal(ReportCode::TournamentScenarios)) return *refusal;
    if (pool_.Players.PlayerCount <= 0) return std::string(kNoPlayersText);
    switch (GetFinalsState(pool_)) {
        case FinalsState::FinalsUndecided:
            return "The teams in the Finals have not been determined yet.  This must be done before the scenarios "
                   "can be calculated.";
        case FinalsState::ImpossibleFinal:
            return "An impossible Finals situation exists in your pool.  You have a champion selected but do not "
                   "have two teams playing in the final.  Please correct this before proceeding.";
        case FinalsState::ChampionDecided:
            return "A tournament champion has already been selected.  No scenarios exist anymore!";
        // The one state that leaves the switch; the three others return their text.
        case FinalsState::Ok:
            break;
    }
    return {};
}

// ---- commands with steps of their own ----

void MainCommands::PrintTournamentResults() {
    // An empty answer means that no status could be had, and the command ends silently. That
    // differs from a status of 0, which is a real answer and brings up the message about missing
    // results.
    const std::optional<double> rounds = seams_.standings.GetTournamentStatus();
    if (!rounds) return;
    pool_.RoundsCompleted = *rounds;
    if (pool_.RoundsCompleted == 0) {
        msg_.ShowInfoMessage("There have been no game results recorded yet so this report cannot be printed.");
        return;
    }
    Report(ReportCode::TournamentResults);
}

// The mode is set before the player check, so it changes even when the window is not shown. The
// calculation runs before the window opens.
void MainCommands::ShowStandingsWindow(StandingsKind mode) {
    flags_.StandingsMode = mode;
    if (NoPlayers()) return;
    BusyPointer busy(msg_);
    // The progress window needs two or more players and a preference other than 'N'; a blank
    // preference counts as wanted. A pool with one player therefore takes the second branch
    // whatever the preference says.
    if (!settings_.PrefStandingsCalculationStatus.Is('N') && pool_.Players.PlayerCount > 1) {
        seams_.standings.RunStandingsCalculation(true);
    } else {
        // This branch sets the scope itself: all players, with no single player singled out, so a
        // narrower scope left in the flags by an earlier calculation does not apply.
        flags_.StandingsCalcMode = StandingsCalc::AllPlayers;
        flags_.ScoreOnlyPlayer = 0;
        seams_.standings.RunStandingsCalculation(false);
    }
    seams_.standings.ShowStandingsWindow();
}

void MainCommands::ShowPreferences() {
    // Copied before the dialog opens, since the dialog may change the setting; the comparison
    // afterwards needs the old value.
    const Text<1> carryForward = settings_.PrefCarryForwardWrongPicks;
    BusyPointer busy(msg_);
    seams_.shell.ShowPreferences();
    if (!(settings_.PrefCarryForwardWrongPicks == carryForward)) {
        // Redraw the grading under the new setting.
        state_.ForceRedisplay = true;
        // The flag above must be set before this click, which makes the last player's bracket
        // appear again.
        window_.ClickLastPlayerNode();
    }
}

void MainCommands::SelectedVerify() {
    if (NoPlayers()) return;
    // One verification window at a time: while it is open, the command does nothing.
    if (state_.VerifyOpen) return;
    BusyPointer busy(msg_);
    WindowPlacement placement;
    // 99999 in both fields means that no place is stored, and the placement keeps its default,
    // centred. Any other pair, such as 1500 and 900, is read as left and top in twips.
    if (!(settings_.PrefVerifyLeft.Trimmed() == "99999" && settings_.PrefVerifyTop.Trimmed() == "99999")) {
        placement.centred = false;
        placement.left = ValOf(settings_.PrefVerifyLeft.View());
        placement.top = ValOf(settings_.PrefVerifyTop.View());
    }
    seams_.tools.ShowPickVerification(placement);
}

void MainCommands::OpenReportOptions() {
    BusyPointer busy(msg_);
    if (auto failure = seams_.reports.ShowReportOptions()) {
        // Failure 7 gets a text of its own that blames low system resources; other numbers go
        // through the general failure text.
        if (failure->number == 7) {
            msg_.ShowInfoMessage(
                "Your computer is currently too low on system resources to open the Report Options window.\r\n\r\n"
                "Please close any applications, documents, or other files that you have open and try again.");
        } else {
            msg_.ShowInfoMessage(FailureText("An error occurred trying to load the Report Options window.", *failure));
        }
    }
}

// ---- player commands ----

int MainCommands::SelectedPlayer() const {
    // Gives the player's number, counted from 1, or 0 when no player is selected. A node key
    // beyond the table also gives 0: with 12 players, key number 13 is refused, so callers can
    // index the player arrays with any result other than 0.
    const SelectedNode node = window_.Selected();
    if (!node.player) return 0;
    const int index = NodeNumber(node.key);
    return index >= 1 && index <= pool_.Players.PlayerCount ? index : 0;
}

void MainCommands::UpdatePlayer() {
    const int index = SelectedPlayer();
    if (index == 0) return;
    // The index and the mode go into the shared state before the dialog is called, because the
    // call itself carries only the mode.
    state_.SelectedPlayerIndex = index;
    state_.PlayerDialogMode = PlayerDialogMode::Update;
    seams_.tools.ShowPlayerDialog(PlayerDialogMode::Update);
}

void MainCommands::DeletePlayer() {
    const int index = SelectedPlayer();
    if (index == 0) return;
    const std::string name(TrimRight(window_.Selected().text));
    // The question is asked only when the preference is 'Y'; otherwise the player is deleted at
    // once.
    if (settings_.PrefDeletePlayerConfirmation.Is('Y') &&
        msg_.AskYesNo("Are you sure you want to delete " + name + "?", MessageIcon::Question, "Delete Player") !=
            kAnswerYes) {
        return;
    }
    BusyPointer busy(msg_);
    pool_.PoolChanged = true;
    // The tree node goes first, while the index still names this player in the arrays. The count
    // display and the test for an empty pool come after the array deletion, so that they see the
    // new PlayerCount.
    window_.RemovePlayerNode(index);
    DeletePlayerFromArrays(pool_.Players, index);
    window_.ShowPlayerCount();
    // With the last player gone, the player menus are switched off.
    if (pool_.Players.PlayerCount == 0) window_.EnablePlayerMenus(MenuSwitch::Disable);
    window_.SortPlayerNodes();
    window_.ClickPlayersRoot();
    window_.FocusTree();
}

void MainCommands::SendPlayerEmail() {
    // The routing is checked before the selection, so this message appears even when no player is
    // selected; a missing selection by itself ends the command silently.
    if (NoRouting(pool_)) {
        msg_.ShowInfoMessage(
            "You have not selected which player field to use as an E-mail address.\n\nPlease go to the Tournament "
            "Options and select which player field to use as the E-mail address.");
        return;
    }
    const int index = SelectedPlayer();
    if (index == 0) return;
    const std::string address = PlayerEmailAddress(pool_, index);
    if (address.empty()) {
        msg_.ShowInfoMessage(pool_.Players.PlayerIds[static_cast<std::size_t>(index)].RTrimmed() +
                             " does not have an E-mail address entered.");
        return;
    }
    BusyPointer busy(msg_);
    seams_.remote.SendMail(MailMode::Player, address);
    msg_.SetStatusReady();
}

void MainCommands::PrintPlayerPicks() {
    const int index = SelectedPlayer();
    // Without a selected player the command prints the listing of players instead of one player's
    // picks.
    if (index == 0) {
        Report(ReportCode::PlayerListing);
        return;
    }
    PlayerTable& t = pool_.Players;
    // Flags from an earlier selection are wiped by setting the whole table to "N"; then only the
    // selected player is marked. For player 3, element 3 alone holds "Y".
    t.PlayerPrintFlags.assign(t.Length(), Text<1>("N"));
    t.PlayerPrintFlags[static_cast<std::size_t>(index)] = "Y";
    Report(ReportCode::PlayerPicks);
}

void MainCommands::ExportEmailIds() {
    if (NoRouting(pool_)) {
        msg_.ShowInfoMessage(
            "You have not specified which player information field represents E-Mail ID's.\n\nYou can set this up "
            "from the Players tab of the Options window.");
        return;
    }
    const std::string joined = JoinEmailIds(pool_);
    // Checked before the file dialog, so the user is not asked for a file name when there is
    // nothing to write.
    if (joined.empty()) {
        msg_.ShowInfoMessage("There are no players with E-Mail ID's.");
        return;
    }
    ExportFile e;
    // The steps form a chain held together by ReportFileCancelled: the flag is tested again before
    // each step, so a cancelled dialog or a step that sets the flag skips the rest, and the file
    // is shown only after it was closed.
    SelectExportFile(e, seams_.shell, msg_, "txt");
    if (!e.ReportFileCancelled) OpenExportFile(e, msg_);
    if (!e.ReportFileCancelled) WriteExportLine(e, msg_, joined);
    if (!e.ReportFileCancelled) CloseExportFile(e, msg_);
    if (!e.ReportFileCancelled) seams_.shell.ShowExportFile(e.ReportFilePath);
}

}  // namespace zb
