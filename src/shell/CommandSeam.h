// The base of the command interfaces that later subsystems implement
// (ShellCommands, SetupCommands, PairingsCommands, StandingsCommands,
// ReportCommands, WebCommands, RemoteCommands, MainWindowTools). Until a
// subsystem connects its own object, each of its commands tells the user in
// one shared message that it is not available yet and changes nothing.
// Steps the program takes by itself (a repaint, a state query, a start-up
// dialog) stay silent instead: nobody asked for them.
#pragma once

#include <string_view>

#include "shell/Messages.h"

namespace zb {

inline constexpr std::string_view kNotAvailableText = "This command is not available yet.";

// The one message of every command whose work is not built yet.
void ShowNotAvailable(Messages& messages);

class CommandSeam {
public:
    explicit CommandSeam(Messages& messages) : messages_(messages) {}
    virtual ~CommandSeam() = default;
    CommandSeam(const CommandSeam&) = delete;
    CommandSeam& operator=(const CommandSeam&) = delete;

protected:
    void NotAvailable() const { ShowNotAvailable(messages_); }
    Messages& messages_;
};

}  // namespace zb
