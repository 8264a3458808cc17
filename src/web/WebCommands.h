// What the main window hands to the web site subsystem: building the web
// site, Deploy via Web and the FTP manager.
#pragma once

#include "shell/CommandSeam.h"

namespace zb {

class WebCommands : public CommandSeam {
public:
    using CommandSeam::CommandSeam;

    virtual void BuildWebSite() { NotAvailable(); }
    virtual void ShowDeployViaWeb() { NotAvailable(); }
    virtual void ShowFtpManager() { NotAvailable(); }
};

}  // namespace zb
