// The commands' preconditions and refusals, exactly as the organiser reads
// them, and what each command hands over once its checks pass.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QString>

#include <fstream>
#include <stdexcept>
#include <sstream>

#include "CommandHarness.h"
#include "mainwindow/frame/Commands.h"
#include "support/Files.h"
#include "support/StoredPathBytes.h"

namespace zbtest {
namespace {

using Setup = std::function<void(zb::Pool&)>;

void Players(zb::Pool& p) {
    AddFullPlayer(p, "Smith,Ann");
    AddFullPlayer(p, "Jones,Bob");
}
void RoundByRound(zb::Pool& p) {
    Players(p);
    p.Setup.RoundByRound = "Y";
}
// Every regional final played; the finals as given (2 = not played).
void Finals(zb::Pool& p, int semi1, int semi2, int final) {
    Players(p);
    PlayUpperTeams(p, kResults, 0, 4);
    p.Pairings.Result[60] = static_cast<std::int16_t>(semi1);
    p.Pairings.Result[61] = static_cast<std::int16_t>(semi2);
    p.Pairings.Result[62] = static_cast<std::int16_t>(final);
}
void NoShortNames(zb::Pool& p) {
    Players(p);
    for (auto& s : p.Pairings.TeamShortName) s = "";
}

struct RefusalCase {
    const char* item;
    Setup setup;
    std::string text;
};

const std::string kNoPlayers = "There are no players.";
const std::string kNotFinals =
    "The teams in the Finals have not been determined yet.  This must be done before the scenarios can be "
    "calculated.";

std::vector<RefusalCase> Refusals() {
    return {
        // no players
        {"MNU_Calculate_Standings", {}, kNoPlayers},
        {"MNU_Calculate_Projected_Standings", {}, kNoPlayers},
        {"MNU_Print_Current_Standings", {}, kNoPlayers},
        {"MNU_Print_Projected_Standings", {}, kNoPlayers},
        {"MNU_Print_Configurable_Standings", {}, kNoPlayers},
        {"MNU_Print_Players", {}, kNoPlayers},
        {"MNU_Print_Player_Picks", {}, kNoPlayers},
        {"MNU_Print_Player_Summary", {}, kNoPlayers},
        {"MNU_Print_Player_Scenarios", {}, kNoPlayers},
        {"MNU_Print_Champion_Summary", {}, kNoPlayers},
        {"MNU_Tournament_Summary", {}, kNoPlayers},
        {"MNU_Tools_Repick_Pool", {}, kNoPlayers},
        {"MNU_Tools_Pick_Verify", {}, kNoPlayers},
        {"MNU_Print_Tournament_Scenarios", {}, kNoPlayers},
        // pairings not complete (the test pool has every name but no short name; blank a line)
        {"MNU_Print_Tourney_Summary",
         [](zb::Pool& p) {
             Players(p);
             p.Pairings.TeamName[5] = "";
         },
         "Not all of the pairings have been entered yet.  You cannot print the Tournament Summary until all the "
         "pairings have been entered."},
        {"MNU_Print_Tourney_Summary", {}, kNoPlayers},
        // Tournament Scenarios, its checks in order
        {"MNU_Print_Tournament_Scenarios", RoundByRound,
         "The Tournament Scenarios report is not available on Round-By-Round tournaments."},
        {"MNU_Print_Tournament_Scenarios", Players, kNotFinals},
        {"MNU_Print_Tournament_Scenarios",
         [](zb::Pool& p) {
             Finals(p, 2, 2, 2);
             p.Pairings.Result[58] = 16;  // game 59 not played
         },
         kNotFinals},
        {"MNU_Print_Tournament_Scenarios", [](zb::Pool& p) { Finals(p, 2, 2, 0); },
         "An impossible Finals situation exists in your pool.  You have a champion selected but do not have two "
         "teams playing in the final.  Please correct this before proceeding."},
        {"MNU_Print_Tournament_Scenarios", [](zb::Pool& p) { Finals(p, 0, 2, 1); },
         "An impossible Finals situation exists in your pool.  You have a champion selected but do not have two "
         "teams playing in the final.  Please correct this before proceeding."},
        {"MNU_Print_Tournament_Scenarios", [](zb::Pool& p) { Finals(p, 0, 1, 1); },
         "A tournament champion has already been selected.  No scenarios exist anymore!"},
        // Player Summary without short names
        {"MNU_Print_Player_Summary", NoShortNames,
         "The Player Summary report requires that you enter team short names in the Pairings.  No short names were "
         "found so the report cannot be printed."},
        // round-by-round refusals
        {"MNU_Print_Player_Scenarios", RoundByRound,
         "The Player Scenarios report is not available on Round-By-Round tournaments."},
        {"MNU_Print_Champion_Summary", RoundByRound,
         "The Champions Summary report is not available on Round-By-Round tournaments."},
        {"MNU_Tournament_Summary", RoundByRound,
         "The Champions Summary report is not available on Round-By-Round tournaments."},
        // e-mail fields
        {"MNU_Export_Email",
         [](zb::Pool& p) {
             Players(p);
             p.Setup.RouteUsing = 4;
         },
         "You have not specified which player information field represents E-Mail ID's.\n\nYou can set this up from "
         "the Players tab of the Options window."},
        {"MNU_Export_Email", Players, "There are no players with E-Mail ID's."},
    };
}

TEST(CommandRefusals, EachTextAppearsWhenItsConditionHolds) {
    for (const RefusalCase& c : Refusals()) {
        SCOPED_TRACE(std::string(c.item) + ": " + c.text.substr(0, 40));
        CommandHarness h;
        zb::Pool p = MakePool(64);
        for (auto& s : p.Pairings.TeamShortName) s = "ABC";
        if (c.setup) c.setup(p);
        h.Open(p);
        const auto boxes = h.port.boxes.size();
        const bool changedBefore = h.pool.PoolChanged;
        h.Menu(c.item);
        ASSERT_EQ(h.port.boxes.size(), boxes + 1);
        EXPECT_EQ(h.LastText(), c.text);
        EXPECT_EQ(h.port.boxes.back().icon, zb::MessageIcon::Information);
        EXPECT_EQ(h.port.boxes.back().title, "Zembrook Message");
        EXPECT_EQ(h.pool.PoolChanged, changedBefore);
        for (const std::string& e : h.commands.log) {
            EXPECT_EQ(e.rfind("Report", 0), std::string::npos) << e;
            EXPECT_EQ(e.rfind("StandingsWindow", 0), std::string::npos) << e;
            EXPECT_EQ(e.rfind("ChampionsSummary", 0), std::string::npos) << e;
        }
        EXPECT_EQ(h.services.wizards, 0);
    }
}

TEST(CommandRefusals, ReportsRunOnceTheChecksPass) {
    CommandHarness h;
    zb::Pool p = MakePool(64);
    for (auto& s : p.Pairings.TeamShortName) s = "ABC";
    Finals(p, 0, 1, 2);
    h.Open(p);
    for (const char* item : {"MNU_Print_Tournament_Scenarios", "MNU_Print_Player_Summary", "MNU_Print_Tourney_Summary",
                             "MNU_Print_Players", "MNU_Print_Champion_Summary", "MNU_Tourney_Pick_Sheet",
                             "MNU_Print_Player_Scenarios", "MNU_Print_Configurable_Standings"}) {
        h.Menu(item);
    }
    const std::vector<std::string> reports = {"Report F4", "Report PX", "Report TS", "Report PL", "Report SU",
                                              "Report PS", "Prerequisites BF  REPORT", "Report BF", "Report ST A"};
    std::vector<std::string> got;
    for (const auto& e : h.commands.log)
        if (e.rfind("Report ", 0) == 0 || e.rfind("Prerequisites", 0) == 0) got.push_back(e);
    EXPECT_EQ(got, reports);
    EXPECT_EQ(h.port.pointer, zb::kPointerDefault);

    // A standings report that needs the scenarios runs only when they may be calculated.
    h.commands.log.clear();
    h.commands.needsScenarios = true;
    h.commands.prerequisites = false;
    h.Menu("MNU_Print_Current_Standings");
    EXPECT_EQ(h.commands.log, (std::vector<std::string>{"Prerequisites ST C REPORT"}));
    h.commands.prerequisites = true;
    h.Menu("MNU_Print_Projected_Standings");
    EXPECT_TRUE(h.commands.Called("Report ST P"));

    // Player Picks prints only after its selection window confirmed.
    h.commands.log.clear();
    h.Menu("MNU_Print_Player_Picks");
    EXPECT_FALSE(h.commands.Called("Report PP"));
    h.commands.playersSelected = true;
    h.Menu("MNU_Print_Player_Picks");
    EXPECT_TRUE(h.commands.Called("Report PP"));
}

TEST(CommandRefusals, TextReportsAndResults) {
    CommandHarness h;
    h.OpenWithPlayers({"A"});
    // A text that cannot be had prints nothing.
    h.Menu("MNU_Print_Tournament_Rules");
    EXPECT_TRUE(h.port.boxes.empty());
    h.commands.tournamentText = "   ";
    h.Menu("MNU_Print_Tournament_Prizes");
    EXPECT_EQ(h.LastText(),
              "You have not defined any Tournament Prizes yet so this report cannot be printed.\r\n\r\nYou can set your "
              "prizes by selecting the Prizes option under the Tournament menu.");
    EXPECT_EQ(h.session.flags.CurrentReportCode, zb::ReportCode::TournamentPrizes);
    h.commands.tournamentText = "Be kind.";
    h.Menu("MNU_Print_Tournament_News");
    EXPECT_TRUE(h.commands.Called("Report NW"));

    h.commands.roundsCompleted = 0.0;
    h.Menu("MNU_Print_Tourney_Results");
    EXPECT_EQ(h.LastText(), "There have been no game results recorded yet so this report cannot be printed.");
    h.commands.roundsCompleted = 0.5;
    h.Menu("MNU_Print_Tourney_Results");
    EXPECT_TRUE(h.commands.Called("Report TR"));
    EXPECT_EQ(h.pool.RoundsCompleted, 0.5);
}

TEST(Commands, StandingsWindowFromTheKeyReportFromTheMenu) {
    CommandHarness h;
    h.OpenWithPlayers({"A", "B"});
    h.Key("CurrentStandings");
    EXPECT_EQ(h.commands.log, (std::vector<std::string>{"Calculate progress", "StandingsWindow C"}));
    h.commands.log.clear();
    h.Menu("MNU_Print_Current_Standings");
    EXPECT_EQ(h.commands.log, (std::vector<std::string>{"Report ST C"}));

    // Without the progress window the calculation runs for all players.
    h.commands.log.clear();
    h.settings.PrefStandingsCalculationStatus = "N";
    h.session.flags.StandingsCalcMode = zb::StandingsCalc::OnePlayer;
    h.Key("ProjectedStandings");
    EXPECT_EQ(h.commands.log, (std::vector<std::string>{"Calculate", "StandingsWindow P"}));
    EXPECT_EQ(h.session.flags.StandingsCalcMode, zb::StandingsCalc::AllPlayers);

    // The champions summary window once its checks pass.
    h.commands.log.clear();
    h.Key("ChampionsSummary");
    EXPECT_EQ(h.commands.log, (std::vector<std::string>{"ChampionsSummary"}));
    EXPECT_EQ(h.port.pointer, zb::kPointerDefault);
}

TEST(Commands, WizardsLocksAndVerification) {
    CommandHarness h;
    // 2nd Chance needs no players; Repick does.
    h.Menu("MNU_Tools_2nd_Chance_Pool");
    EXPECT_EQ(h.services.wizards, 1);
    EXPECT_EQ(h.state.WizardMode, zb::WizardMode::MiniPool);
    EXPECT_FALSE(h.state.Files.MiniPoolRepick);
    h.Key("CreateRepickPool");
    EXPECT_EQ(h.services.wizards, 1);
    EXPECT_EQ(h.LastText(), "There are no players.");
    h.OpenWithPlayers({"A"});
    h.Key("CreateRepickPool");
    EXPECT_EQ(h.services.wizards, 2);
    EXPECT_TRUE(h.state.Files.MiniPoolRepick);
    h.Menu("MNU_Tools_Setup_Wizard");
    EXPECT_EQ(h.state.WizardMode, zb::WizardMode::Setup);
    EXPECT_FALSE(h.state.Files.MiniPoolRepick);

    // Lock Results twice: the flag as it was, the pool changed.
    h.pool.PoolChanged = false;
    EXPECT_FALSE(h.Action("MNU_Tournament_Lock_Results")->isChecked());
    h.Menu("MNU_Tournament_Lock_Results");
    EXPECT_TRUE(h.pool.Setup.LockResults.Is('Y'));
    EXPECT_TRUE(h.Action("MNU_Tournament_Lock_Results")->isChecked());
    h.Menu("MNU_Tournament_Lock_Results");
    EXPECT_TRUE(h.pool.Setup.LockResults.Is('N'));
    EXPECT_TRUE(h.pool.PoolChanged);
    h.Menu("MNU_Tournament_Lock_Players");
    EXPECT_TRUE(h.pool.Setup.LockPlayers.Is('Y'));

    // Pick verification: centred by default, at the stored place, and not again while open.
    h.Menu("MNU_Tools_Pick_Verify");
    h.settings.PrefVerifyLeft = "1200";
    h.settings.PrefVerifyTop = "99999";
    h.Key("PickVerification");
    h.state.VerifyOpen = true;
    h.Menu("MNU_Tools_Pick_Verify");
    EXPECT_EQ(h.commands.log, (std::vector<std::string>{"Verify centred", "Verify 1200,99999"}));
}

TEST(Commands, HandOversWithTheirValues) {
    CommandHarness h;
    h.OpenWithPlayers({"A"});
    h.pool.Pairings.TeamName[0] = "";  // pairings not all entered: warned, then on
    h.Menu("MNU_Tools_Import");
    EXPECT_EQ(h.LastText(),
              "Not all of the pairings have been entered yet.  You should go back and enter these first before "
              "importing any players.\n\nIf you load players that have picks associated with them you will get "
              "unexpected results.");
    h.Menu("Deploy_Load_Picks");
    EXPECT_EQ(h.LastText(),
              "Not all of the pairings have been entered yet.  You should go back and enter these first before "
              "loading any players.\n\nIf you load players that have picks associated with them you will get "
              "unexpected results.");
    h.Menu("MNU_Load_Web_File");
    h.Menu("MNU_Game_ImportText");
    h.Menu("MNU_Tools_Pairings_Results");
    h.Menu("MNU_Tournament_Options");
    h.Menu("MNU_RemoteOverview");
    h.Menu("MNU_Help_Support");
    h.Key("Help");
    h.Menu("MNU_Tournament_Teamplates");
    h.Menu("MN_File_Send");
    EXPECT_EQ(h.commands.log,
              (std::vector<std::string>{"Import Pool", "Import Remote", "Import Web", "Import Text",
                                        "LoadPairings Menu", "Options First", "Help Topic 185", "Help Topic 197",
                                        "Help Index 0", "ProductPage Templates", "Mail PoolFile "}));
    EXPECT_EQ(h.port.status[0], " Ready");

    // Failures of the dialogs come back in their boxes.
    h.commands.pageSetupFailure = zb::Failure{482, "Printer error"};
    h.Menu("MNU_Game_Page_Setup");
    EXPECT_EQ(h.LastText(), "An error has been encountered with the Page Setup dialog.\n\nError: 482/Printer error");
    h.commands.reportOptionsFailure = zb::Failure{7, "Out of memory"};
    h.Key("ReportOptions");
    EXPECT_EQ(h.LastText(),
              "Your computer is currently too low on system resources to open the Report Options window.\r\n\r\nPlease "
              "close any applications, documents, or other files that you have open and try again.");
    h.commands.reportOptionsFailure = zb::Failure{5, "Bad call"};
    h.Menu("MNU_Report_Options");
    EXPECT_EQ(h.LastText(), "An error occurred trying to load the Report Options window.\n\nError: 5/Bad call");
    EXPECT_EQ(h.port.pointer, zb::kPointerDefault);
}

// The bracket's Update... button checks the year before anything is
// fetched; Deploy via Network names the folder it could not reach.
TEST(Commands, UpdateChecksTheYearAndTheNetworkDialogNamesItsFolder) {
    CommandHarness h;
    h.pool.Template.FirstYear = "2002";
    QPushButton* update = h.window->findChild<QPushButton*>(QStringLiteral("BUT_UpdateBracket"));
    ASSERT_TRUE(update);
    for (const char* offered : {"Y", "N"}) {
        h.pool.Template.ResultsDownload = offered;
        h.Click(h.Node("Default"));
        h.Click(h.Node("Results"));
        EXPECT_EQ(update->isVisibleTo(h.window.get()), offered[0] == 'Y');
    }
    const std::string invalid =
        "You must enter a valid tournament year before you can download the template information.\n\n"
        "You can do this from the Tournament Options window.";
    struct Case {
        const char* year;
        std::string text;  // the box, or "" when the download runs
    };
    for (const Case& c : std::vector<Case>{
             {"26", invalid},
             {"20x6", invalid},
             {"2026", ""},
             {"2001", "The year of your tournament is 2001, which is earlier than when the first template was made "
                      "available for this version of Zembrook.\n\nTemplates for this version are available "
                      "starting with the year 2002."},
             {"2002", ""},
         }) {
        SCOPED_TRACE(c.year);
        h.port.boxes.clear();
        h.commands.log.clear();
        h.pool.Setup.Year = c.year;
        update->click();
        EXPECT_EQ(h.LastText(), c.text);
        EXPECT_EQ(h.commands.log, c.text.empty() ? std::vector<std::string>{"DownloadResults"}
                                                 : std::vector<std::string>{});
    }

    h.pool.Setup.NetworkFolder = zbtest::StoredPathOfBytes("/srv/pool");
    h.port.boxes.clear();
    h.Menu("MNU_DeployNetworker");
    EXPECT_TRUE(h.port.boxes.empty());
    h.commands.networkShown = false;
    h.Menu("MNU_DeployNetworker");
    EXPECT_EQ(h.LastText(), "The connection to the network path could not be made.\n\n/srv/pool was not found.");
    EXPECT_EQ(h.port.pointer, zb::kPointerDefault);
}

TEST(Commands, PreferencesRedrawThePlayerWhenCarryForwardChanges) {
    CommandHarness h;
    h.OpenWithPlayers({"A", "B"});
    h.Click(h.Node("P2"));
    h.Click(h.Node("Results"));
    // Unchanged: no redraw, the view stays.
    h.Menu("MNU_View_Preferences");
    EXPECT_EQ(h.state.CurrentView, zb::BracketView::Results);
    h.commands.preferences = [&] { h.settings.PrefCarryForwardWrongPicks = "N"; };
    h.Key("Preferences");
    EXPECT_EQ(h.state.CurrentView, zb::BracketView::Picks);
    EXPECT_EQ(h.state.CurrentPlayer, 2);
}

TEST(Commands, AFailingCommandIsShownAndTheWindowGoesOn) {
    CommandHarness h;
    h.OpenWithPlayers({"A"});
    // Preferences sets the hourglass before it hands over.
    h.commands.preferences = [] { throw std::runtime_error("no such setting"); };
    h.Menu("MNU_View_Preferences");
    EXPECT_EQ(h.port.pointer, zb::kPointerDefault);
    EXPECT_EQ(h.port.boxes.back().icon, zb::MessageIcon::Critical);
    EXPECT_EQ(h.LastText(), "An unexpected error has occurred.\n\nError: 51/no such setting");
    EXPECT_TRUE(h.window->isVisible());

    h.commands.preferences = [] { throw zb::ZbError(zb::ErrorNumber::DiskFull, "Disk full"); };
    h.Key("Preferences");
    EXPECT_EQ(h.port.pointer, zb::kPointerDefault);
    EXPECT_EQ(h.LastText(), "An unexpected error has occurred.\n\nError: 61/Disk full");

    // The window goes on: the next command runs.
    h.commands.preferences = nullptr;
    h.commands.log.clear();
    h.Menu("MNU_View_Preferences");
    EXPECT_EQ(h.commands.log, std::vector<std::string>{"Preferences"});
    h.Click(h.Node("P1"));
    EXPECT_EQ(h.state.CurrentPlayer, 1);
}

TEST(PlayerCommands, PrintSendMailAndPrintFlags) {
    CommandHarness h;
    h.OpenWithPlayers({"A", "B", "C"});
    h.pool.Setup.RouteUsing = 3;  // Info3 holds the address
    h.pool.Players.PlayerInfo3Values[2] = "  b@example.org ";
    h.Click(h.Node("Results"));
    h.Menu("MNU_Players_Print");  // a Results node prints the listing
    h.Click(h.Node("P2"));
    h.Menu("TreeMenu_Players_Print");
    EXPECT_EQ(h.commands.log, (std::vector<std::string>{"Report PL", "Report PP"}));
    ASSERT_EQ(h.pool.Players.PlayerPrintFlags.size(), 4u);
    EXPECT_EQ(h.pool.Players.PlayerPrintFlags[1].Str() + h.pool.Players.PlayerPrintFlags[2].Str() +
                  h.pool.Players.PlayerPrintFlags[3].Str(),
              "NYN");

    h.Menu("MNU_Players_EMail");
    EXPECT_TRUE(h.commands.Called("Mail Player b@example.org"));
    h.Click(h.Node("P3"));
    h.Menu("TreeMenu_Players_EMail");
    EXPECT_EQ(h.LastText(), "C does not have an E-mail address entered.");
    h.pool.Setup.RouteUsing = 4;
    h.Menu("MNU_Players_EMail");
    EXPECT_EQ(h.LastText(),
              "You have not selected which player field to use as an E-mail address.\n\nPlease go to the Tournament "
              "Options and select which player field to use as the E-mail address.");
}

TEST(PlayerCommands, ExportEmailIdsWritesOneLine) {
    CommandHarness h;
    h.OpenWithPlayers({"A", "B", "C", "D"});
    auto& t = h.pool.Players;
    h.pool.Setup.RouteUsing = 3;
    t.PlayerRouteMailFlags[1] = "Y";
    t.PlayerRouteMailFlags[2] = "Y";
    t.PlayerRouteMailFlags[3] = "Y";
    t.PlayerRouteMailFlags[4] = "N";  // never exported, whatever it holds
    t.PlayerInfo3Values[1] = " a@example.org";
    t.PlayerInfo3Values[2] = "";
    t.PlayerInfo3Values[3] = "c@example.org ";
    t.PlayerInfo3Values[4] = "d@example.org";
    const auto file = MakeTempDir("export") / "ids.txt";
    std::ofstream(file) << "old content that must go";

    // Cancel writes nothing.
    h.Menu("MNU_Export_Email");
    EXPECT_EQ(ReadFile(file), "old content that must go");
    EXPECT_EQ(h.commands.log.back(), "ExportDialog Save Export File As Text Files (*.txt)|*.txt|All Files (*.*)|*.* .txt");

    h.commands.exportChoice = {zb::ExportFileChoice::Chosen, zb::StoredFromPath(file), {}};
    h.Menu("MNU_Export_Email");
    EXPECT_EQ(ReadFile(file), "a@example.org; c@example.org\r\n");
    EXPECT_EQ(h.commands.log.back(), "ShowExport " + file.string());

    // A file that cannot be written stops with its message and opens nothing.
    h.commands.log.clear();
    h.commands.exportChoice = {zb::ExportFileChoice::Chosen, zb::StoredFromPath(MakeTempDir("x") / "no" / "such" / "f.txt"), {}};
    h.Menu("MNU_Export_Email");
    EXPECT_EQ(h.port.boxes.back().icon, zb::MessageIcon::Critical);
    EXPECT_EQ(h.LastText().rfind("Error trying to open ", 0), 0u);
    EXPECT_FALSE(h.commands.log.back().rfind("ShowExport", 0) == 0);

    h.commands.exportChoice = {zb::ExportFileChoice::Failed, {}, {32755, "Dialog failed"}};
    h.Menu("MNU_Export_Email");
    EXPECT_EQ(h.LastText(), "An error occurred trying to select file.\n\nError: 32755/Dialog failed");
}

}  // namespace
}  // namespace zbtest
