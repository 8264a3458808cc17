// The run flags that routines of several subsystems share while the program
// runs. One object per program run, held by the session.
#pragma once

#include <string>

namespace zb {

struct RunFlags {
    // "N" while a long task may run, "Y" to stop it (Cancel or a failure),
    // "W" when a report run ended normally.
    char CancelFlag = 'N';
    // "Y" after a failed step; callers test it after every step.
    char ErrorFlag = 'N';

    // The working dialog and the task it runs.
    bool WorkingDialogActive = false;
    bool WorkingCancelPressed = false;
    std::string WorkingDialogCaption;
    bool BuildingWebSite = false;
    char BuildingReportPackage = 'N';

    // The progress form and the standings run it shows.
    char ProgressShown = 'N';
    char StandingsMode = 'C';      // "C" current, "P" projected, "A" configurable
    char StandingsCalcMode = 'G';
    int ScoreOnlyPlayer = 0;

    // Start-up: the command-line pool, and "S" while the start-up pool opens,
    // "A" once the program runs.
    std::string CommandLine;
    char StartupPhase = ' ';

    std::string CurrentReportCode;  // two letters of the report being made

    // The ampersand warning of the pairings dialog is shown once per run.
    bool AmpersandWarned = false;
};

}  // namespace zb
