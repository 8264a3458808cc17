// New Web Site, Update and Delete of the custom web sites: the site dialog,
// the table in memory and the player tree's site nodes and Web menu entries.
#pragma once

#include <functional>

#include "shell/ShellServices.h"

namespace zb {

class Messages;
class PlayerTree;
struct Session;

class WebSiteCommands {
public:
    // `help` answers the site dialog's Help button.
    WebSiteCommands(Session& session, PlayerTree& tree, Messages& messages,
                    std::function<void(HelpCommand)> help = {});

    void NewCustomWebSite();
    void UpdateCustomWebSite();
    void DeleteCustomWebSite();

private:
    Session& session_;
    PlayerTree& tree_;
    Messages& msg_;
    std::function<void(HelpCommand)> help_;
};

}  // namespace zb
