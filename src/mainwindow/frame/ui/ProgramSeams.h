// The program's command objects, one per interface of CommandSeams. What the
// running program can already serve is connected here: help, the browser and
// the product's pages, the export file dialog and editor, sounds and the
// shell's shut-down, the tournament's status, remote pick files and the
// player dialog. Every other interface is its inert object until the
// subsystem that builds it replaces that one object.
#pragma once

#include <memory>

#include "mainwindow/frame/CommandSeams.h"

namespace zb {

class Program;
class frmMain;
struct MainWindowState;

// What the program's command objects share: the run, and the main window
// that their dialogs are shown over once it exists.
struct ProgramContext {
    Program& program;
    frmMain* window = nullptr;
};

class ProgramSeams {
public:
    // `state`: the main window's, for the flags its windows keep.
    ProgramSeams(Program& program, MainWindowState& state);
    ~ProgramSeams();
    void Attach(frmMain& window) { context_.window = &window; }
    CommandSeams Seams();

private:
    ProgramContext context_;
    std::unique_ptr<ShellCommands> shell_;
    std::unique_ptr<SetupCommands> setup_;
    std::unique_ptr<PairingsCommands> pairings_;
    std::unique_ptr<StandingsCommands> standings_;
    std::unique_ptr<ReportCommands> reports_;
    std::unique_ptr<WebCommands> web_;
    std::unique_ptr<RemoteCommands> remote_;
    std::unique_ptr<MainWindowTools> tools_;
};

}  // namespace zb
