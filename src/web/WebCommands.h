// What the main window hands to the web site subsystem: building the web
// site, Deploy via Web and the FTP manager.
#pragma once

#include "shell/CommandSeam.h"

namespace zb {

class WebCommands : public CommandSeam {
public:
    virtual void BuildWebSite() = 0;
    virtual void ShowDeployViaWeb() = 0;
    virtual void ShowFtpManager() = 0;
};

}  // namespace zb
