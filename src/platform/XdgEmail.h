// The desktop's mail program through xdg-email, started with an argument
// list (never a shell).
#pragma once

#include "remote/Mail.h"

namespace zb {

class XdgEmailProgram : public MailProgramPort {
public:
    bool Available() override;
    // Waits a few seconds for xdg-email to hand the message on; when it is
    // still busy (some mail programs keep it until their window closes) it
    // is left running and the message counts as handed over.
    MailProgramRun Run(const std::vector<std::string>& arguments) override;

    int WaitMilliseconds = 10000;
};

}  // namespace zb
