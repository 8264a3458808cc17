// New Web Site, Update and Delete of the custom web sites: the site dialog,
// the table in memory and the player tree's site nodes and Web menu entries.
#pragma once

namespace zb {

class Messages;
class PlayerTree;
struct Session;

class WebSiteCommands {
public:
    WebSiteCommands(Session& session, PlayerTree& tree, Messages& messages);

    void NewCustomWebSite();
    void UpdateCustomWebSite();
    void DeleteCustomWebSite();

private:
    Session& session_;
    PlayerTree& tree_;
    Messages& msg_;
};

}  // namespace zb
