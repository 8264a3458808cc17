// The base of the command interfaces the main window hands its commands to
// (ShellCommands, SetupCommands, PairingsCommands, StandingsCommands,
// ReportCommands, WebCommands, RemoteCommands, MainWindowTools). Each
// interface is pure, so the program's object cannot miss a command, and has
// an inert form beside it for tests and for a window without the program
// behind it: the inert form does nothing the organiser could see.
#pragma once

namespace zb {

class CommandSeam {
public:
    CommandSeam() = default;
    virtual ~CommandSeam() = default;
    CommandSeam(const CommandSeam&) = delete;
    CommandSeam& operator=(const CommandSeam&) = delete;
};

}  // namespace zb
