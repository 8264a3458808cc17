// What the main window hands to the remote tools: mail, deploying by e-mail,
// network and disk, and taking in remote, web and text-file picks.
#pragma once

#include <string_view>

#include "remote/MailMode.h"
#include "shell/CommandSeam.h"

namespace zb {


class RemoteCommands : public CommandSeam {
public:
    using CommandSeam::CommandSeam;

    virtual void SendMail(MailMode /*mode*/, std::string_view /*recipient*/) { NotAvailable(); }
    virtual void SendGeneralMail() { NotAvailable(); }
    virtual void DeployByEmail() { NotAvailable(); }
    // The network dialog; false when it could not be shown (the folder
    // cannot be reached). Until it exists it says so, which is all there is
    // to say.
    virtual bool DeployViaNetwork() {
        NotAvailable();
        return true;
    }
    virtual void DeployPickDisk() { NotAvailable(); }
    // Each intake below asks for its file itself, so nothing is asked before
    // its window exists.
    virtual void LoadRemotePickFiles() { NotAvailable(); }
    virtual void LoadWebPickFile() { NotAvailable(); }
    virtual void ImportTextFile() { NotAvailable(); }
    virtual void ShowWebEmailImport() { NotAvailable(); }
    virtual void LoadHostedWebEntries() { NotAvailable(); }
};

}  // namespace zb
