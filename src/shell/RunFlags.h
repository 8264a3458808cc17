// The run flags that routines of several subsystems share while the program
// runs. One object per program run, held by the session. None of them is
// stored, so each is a bool or an enum rather than a letter code.
#pragma once

#include <filesystem>
#include <string>

#include "model/ReportCodes.h"

namespace zb {

// How a long task stands.
enum class CancelState {
    Running,   // a long task may run
    Stopped,   // Cancel or a failure stopped it
    Finished,  // a report run ended normally
};

// Who asks whether the scenarios may be calculated: a report about to run,
// or the report options adding a field that needs them.
enum class ScenarioAsker { Report, Field };

// Whom a standings calculation scores.
enum class StandingsCalc {
    AllPlayers,  // every player, then the places
    OnePlayer,   // only ScoreOnlyPlayer, with the points of each game
};

enum class StartupStage {
    NotStarted,
    OpeningPool,  // the main window opens the start-up pool
    Running,      // the program runs
};

struct RunFlags {
    CancelState CancelFlag = CancelState::Running;
    // Set after a failed step; callers test it after every step.
    bool ErrorFlag = false;

    // The working dialog and the task it runs.
    bool WorkingDialogActive = false;
    bool WorkingCancelPressed = false;
    std::string WorkingDialogCaption;
    bool BuildingWebSite = false;
    bool BuildingReportPackage = false;

    // The progress form and the standings run it shows.
    bool ProgressShown = false;
    StandingsKind StandingsMode = StandingsKind::Current;
    StandingsCalc StandingsCalcMode = StandingsCalc::AllPlayers;
    int ScoreOnlyPlayer = 0;

    // Start-up: the command-line pool and how far the start-up has come. The
    // pool-file routines read both from here.
    std::filesystem::path CommandLine;  // native, as the system gave it
    StartupStage StartupPhase = StartupStage::NotStarted;

    ReportCode CurrentReportCode{};  // the report being made

    // The ampersand warning of the pairings dialog is shown once per run.
    bool AmpersandWarned = false;
};

}  // namespace zb
