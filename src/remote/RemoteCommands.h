// What the main window hands to the remote tools: mail, deploying by e-mail,
// network and disk, and taking in remote, web and text-file picks.
#pragma once

#include <string_view>

#include "reports/framework/MailMode.h"
#include "shell/CommandSeam.h"

namespace zb {

class RemoteCommands : public CommandSeam {
public:
    virtual void SendMail(MailMode mode, std::string_view recipient) = 0;
    virtual void SendGeneralMail() = 0;
    virtual void DeployByEmail() = 0;
    // The network dialog; false when it could not be shown (the folder
    // cannot be reached).
    virtual bool DeployViaNetwork() = 0;
    virtual void DeployPickDisk() = 0;
    // Each intake below asks for its file itself, so nothing is asked before
    // its window exists.
    virtual void LoadRemotePickFiles() = 0;
    virtual void LoadWebPickFile() = 0;
    virtual void ImportTextFile() = 0;
    virtual void ShowWebEmailImport() = 0;
    virtual void LoadHostedWebEntries() = 0;
};

}  // namespace zb
