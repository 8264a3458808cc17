/*
 * Adds, changes and deletes custom web sites on the user's command. Each command changes the site
 * table in the session first and then has the player tree bring its node and menu entry into line,
 * since the tree's update describes a change already made. Update and Delete work on the site
 * whose node is selected, while New works on the number that AddCustomSite returns.
 */
#include "mainwindow/players/ui/WebSiteCommands.h"

#include <QTreeWidget>

#include "mainwindow/players/CustomWebSites.h"
#include "mainwindow/players/ui/PlayerTree.h"
#include "model/Errors.h"
#include "remote/ui/frmSite.h"
#include "shell/Session.h"

namespace zb {

namespace {

// Gives a missing selection the same form as a caught exception, so FailureText can word both.
Failure NoSiteSelected() {
    return {static_cast<int>(ErrorNumber::BadRecordNumber), "No custom web site is selected."};
}

}  // namespace

WebSiteCommands::WebSiteCommands(Session& session, PlayerTree& tree, Messages& messages,
                                 std::function<void(HelpCommand)> help)
    : session_(session), tree_(tree), msg_(messages), help_(std::move(help)) {}

void WebSiteCommands::NewCustomWebSite() {
    CustomSites& sites = session_.sites;
    // Checked before the dialog opens, so the user does not fill in a site that cannot be added.
    if (sites.CustomSiteCount >= kMaxCustomSites) {
        msg_.ShowInfoMessage(kSiteLimitText);
        return;
    }
    frmSite dialog(frmSite::Mode::Add, {}, {}, msg_, tree_.Widget()->window(), help_);
    if (dialog.exec() != QDialog::Accepted) return;
    const int n = AddCustomSite(sites, dialog.SiteName(), dialog.SiteAddress());
    // Site numbers start at 1; 0 means that no site was added, so the tree is left alone.
    if (n == 0) return;
    tree_.UpdateWebSiteNode(PlayerTree::SiteNodeAction::Add, n);
    // After the Add the last web site node is the new one.
    tree_.ClickFromCode(tree_.LastWebSiteNode());
}

void WebSiteCommands::UpdateCustomWebSite() {
    CustomSites& sites = session_.sites;
    const int n = tree_.GetSelectedWebSiteIndex();
    if (n == 0) {
        msg_.ShowErrorMessage(FailureText("An error occurred trying to update the custom web site.", NoSiteSelected()));
        return;
    }
    // The site number is used as the index as it stands, with no 1 taken off.
    const auto at = static_cast<std::size_t>(n);
    frmSite dialog(frmSite::Mode::Update, sites.CustomSiteNames[at].RTrimmed(), sites.CustomSiteUrls[at].RTrimmed(),
                   msg_, tree_.Widget()->window(), help_);
    if (dialog.exec() != QDialog::Accepted) return;
    UpdateCustomSite(sites, n, dialog.SiteName(), dialog.SiteAddress());
    tree_.UpdateWebSiteNode(PlayerTree::SiteNodeAction::Update, n);
}

void WebSiteCommands::DeleteCustomWebSite() {
    const std::string sentence = "An error occurred trying to delete the custom web site.";
    try {
        CustomSites& sites = session_.sites;
        const int n = tree_.GetSelectedWebSiteIndex();
        if (n == 0) {
            msg_.ShowErrorMessage(FailureText(sentence, NoSiteSelected()));
            return;
        }
        if (session_.settings.PrefDeleteSiteConfirmation.Is('Y')) {
            const std::string name = sites.CustomSiteNames[static_cast<std::size_t>(n)].RTrimmed();
            // An answer other than Yes keeps the site.
            if (msg_.AskYesNo("Are you sure you want to delete \"" + name + "\"?", MessageIcon::Question,
                              "Delete Web Site") != kAnswerYes) {
                return;
            }
        }
        // The number n is good for this delete and the node update only. With four sites, deleting
        // number 2 makes 3 into 2 and 4 into 3, so n then names another site.
        DeleteCustomSite(sites, n);
        tree_.UpdateWebSiteNode(PlayerTree::SiteNodeAction::Delete, n);
        // The selected node has just gone, so the selection moves to a node that does not depend
        // on the sites.
        tree_.ClickFromCode(tree_.TournamentRootNode());
        tree_.Widget()->setFocus();
    } catch (const std::exception& e) {
        msg_.ShowErrorMessage(FailureText(sentence, FailureOf(e)));
    }
}

}  // namespace zb
