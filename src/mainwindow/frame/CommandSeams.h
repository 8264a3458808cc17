// The interfaces the main window hands its commands to, one per subsystem
// that implements them. The program holds one object per interface; a
// subsystem connects its work by replacing its one object.
#pragma once

#include "mainwindow/frame/MainWindowTools.h"
#include "pairings/PairingsCommands.h"
#include "remote/RemoteCommands.h"
#include "shell/ReportCommands.h"
#include "scoring/StandingsCommands.h"
#include "setup/SetupCommands.h"
#include "shell/ShellCommands.h"
#include "web/WebCommands.h"

namespace zb {

struct CommandSeams {
    ShellCommands& shell;
    SetupCommands& setup;
    PairingsCommands& pairings;
    StandingsCommands& standings;
    ReportCommands& reports;
    WebCommands& web;
    RemoteCommands& remote;
    MainWindowTools& tools;
};

}  // namespace zb
