// Custom web-site nodes in the running window: New Web Site through the site
// dialog, Update, Delete with its re-keying and question, the 20-site limit,
// and Go To, which opens only web addresses.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTreeWidget>
#include <QWidget>

#include "CommandHarness.h"
#include "mainwindow/players/ui/WebSiteCommands.h"
#include "remote/ui/frmSite.h"

namespace zbtest {
namespace {

// Runs the custom web-site commands against a real window and compares three places that must
// agree: the site arrays in the session, the nodes of the player tree and the items of the web
// menu. SiteHarness fills the arrays before the pool opens, so that tree and menu start out with
// those sites. Sites count from 1, and site n has the node key "W" plus n and the menu item of the
// same number. Commands that open the site dialog need FillSiteDialog called beforehand, since the
// dialog is answered from inside the command.
struct SiteHarness : CommandHarness {
    explicit SiteHarness(int count = 3) {
        for (int n = 1; n <= count; ++n) {
            session.sites.CustomSiteNames[static_cast<std::size_t>(n)] = "Site " + std::to_string(n);
            session.sites.CustomSiteUrls[static_cast<std::size_t>(n)] = "http://s" + std::to_string(n) + ".example/";
        }
        session.sites.CustomSiteCount = count;
        OpenWithPlayers({"Ann"});
    }
    // Returns a new command object for each call, so whatever has to last from one command to the
    // next lives in the session, the tree or the messages.
    zb::WebSiteCommands Commands() { return zb::WebSiteCommands(session, Tree(), messages); }
    // Tournament root children from the maker's node on: key=text.
    std::vector<std::string> Sites() {
        std::vector<std::string> out;
        QTreeWidgetItem* root = Tree().TournamentRootNode();
        // The first two children of the root are skipped. Child 2 is the maker's node, whose key
        // is empty, so its entry begins with "="; the custom sites follow in order.
        for (int i = 2; i < root->childCount(); ++i) {
            out.push_back(zb::PlayerTree::KeyOf(root->child(i)).toStdString() + "=" + root->child(i)->text(0).toStdString());
        }
        return out;
    }
    std::string MenuItem(int n) {
        QAction* a = Action(("MNU_Web_Custom(" + std::to_string(n) + ")").c_str());
        // A menu item without a site is still there as an action, just not visible, so its old
        // text must not be taken for a site.
        return a->isVisible() ? a->text().toStdString() : "(hidden)";
    }
};

// Fills the next site dialog and presses Ok (again after a refusal, when given).
void FillSiteDialog(const char* name, const char* address, std::string* caption = nullptr) {
    // The lambda runs later, when the dialog is up. It copies the pointers and not the text, so
    // name and address have to be literals or otherwise outlive the command, and so does the
    // caption string.
    OnNextDialog([=](QWidget* d) {
        if (caption) *caption = d->windowTitle().toStdString();
        d->findChild<QLineEdit*>(QStringLiteral("TXT_CustomWebSite"))->setText(QString::fromUtf8(name));
        d->findChild<QLineEdit*>(QStringLiteral("TXT_CustomWebURL"))->setText(QString::fromUtf8(address));
        d->findChild<QPushButton*>(QStringLiteral("BUT_Ok"))->click();
        // After a refusal the dialog stays open; without this Cancel the command would go on
        // waiting for it and the test would hang.
        if (d->isVisible()) d->findChild<QPushButton*>(QStringLiteral("BUT_Cancel"))->click();
    });
}

TEST(WebSiteNodes, DeletingSiteTwoOfThreeReKeysSiteThree) {
    SiteHarness h;
    // With "N" the delete asks nothing, which the empty list of boxes below confirms.
    h.settings.PrefDeleteSiteConfirmation = "N";
    h.Click(h.Node("W2"));
    EXPECT_EQ(h.Tree().GetSelectedWebSiteIndex(), 2);
    h.Commands().DeleteCustomWebSite();

    // Site 3 moves down into the gap: its name is now under key W2 and menu item 2, and item 3 is
    // hidden. Numbers therefore stay without gaps from 1 to the count.
    EXPECT_EQ(h.Sites(), (std::vector<std::string>{"=Zembrook", "W1=Site 1", "W2=Site 3"}));
    EXPECT_EQ(h.session.sites.CustomSiteCount, 2);
    EXPECT_EQ(h.MenuItem(2), "Site 3");
    EXPECT_EQ(h.MenuItem(3), "(hidden)");
    // The deleted node was the selected one, so the view is cleared and the site commands are
    // disabled until another site is clicked.
    EXPECT_EQ(h.state.CurrentView, zb::BracketView::Clear);
    EXPECT_FALSE(h.Action("MNU_Web_Site_Delete")->isEnabled());
    EXPECT_TRUE(h.port.boxes.empty());

    // The moved node acts as site 2: Go To opens the former site 3.
    h.Click(h.Node("W2"));
    h.Menu("MNU_Web_Site_GoTo");
    EXPECT_TRUE(h.commands.Called("Browser http://s3.example/"));
    h.Action("MNU_Web_Custom(2)")->trigger();
    // Both routes write the same entry, once from the tree's Go To and once from the numbered menu
    // item, hence 2.
    EXPECT_EQ(std::count(h.commands.log.begin(), h.commands.log.end(), "Browser http://s3.example/"), 2);
}

TEST(WebSiteNodes, DeleteAsksFirstAndTheLastSiteTakesTheSeparator) {
    SiteHarness h(1);
    h.settings.PrefDeleteSiteConfirmation = "Y";
    h.Click(h.Node("W1"));
    h.port.answers = {zb::kAnswerNo};
    h.Commands().DeleteCustomWebSite();
    ASSERT_EQ(h.port.boxes.size(), 1u);
    EXPECT_EQ(h.port.boxes[0].title, "Delete Web Site");
    EXPECT_EQ(h.port.boxes[0].text, "Are you sure you want to delete \"Site 1\"?");
    // After the answer No the site, its node and the selection are as before, so the second delete
    // below needs no new click.
    EXPECT_EQ(h.session.sites.CustomSiteCount, 1);
    EXPECT_EQ(h.Sites(), (std::vector<std::string>{"=Zembrook", "W1=Site 1"}));

    h.port.answers = {zb::kAnswerYes};
    h.Commands().DeleteCustomWebSite();
    EXPECT_EQ(h.session.sites.CustomSiteCount, 0);
    EXPECT_EQ(h.Sites(), (std::vector<std::string>{"=Zembrook"}));
    // The separator belongs to the custom sites and goes with the last of them.
    EXPECT_FALSE(h.Action("MNU_Web_Custom_Dash")->isVisible());
    EXPECT_FALSE(h.Action("MNU_Web_Site_Update")->isEnabled());

    // With no custom site selected, Delete says it failed.
    h.Click(h.Tree().TournamentRootNode()->child(2));  // the maker's node
    h.Commands().DeleteCustomWebSite();
    EXPECT_EQ(h.LastText(),
              "An error occurred trying to delete the custom web site.\n\nError: 63/No custom web site is selected.");
}

TEST(WebSiteNodes, NewAndUpdateGoThroughTheSiteDialog) {
    SiteHarness h(2);
    h.Click(h.Node("W1"));
    std::string caption;
    FillSiteDialog("", "http://x.example/", &caption);  // refused, then cancelled
    h.Commands().NewCustomWebSite();
    EXPECT_EQ(caption, "New Web Site");
    EXPECT_EQ(h.LastText(), "A web site name must be entered.");
    EXPECT_EQ(h.session.sites.CustomSiteCount, 2);

    // An address of blanks counts as empty, so this is refused like the missing name above, but
    // with its own message.
    FillSiteDialog("Brackets", "  ");
    h.Commands().NewCustomWebSite();
    EXPECT_EQ(h.LastText(), "A web site URL must be entered.");

    FillSiteDialog("Brackets & Co", "https://brackets.example/ ");
    h.Commands().NewCustomWebSite();
    EXPECT_EQ(h.session.sites.CustomSiteCount, 3);
    // The address was typed with a blank at its end; RTrimmed takes trailing blanks off before the
    // comparison.
    EXPECT_EQ(h.session.sites.CustomSiteUrls[3].RTrimmed(), "https://brackets.example/");
    EXPECT_EQ(h.Sites().back(), "W3=Brackets & Co");
    // In a Qt menu a single & marks the shortcut letter, so the menu text doubles it, while the
    // tree shows the name as typed.
    EXPECT_EQ(h.MenuItem(3), "Brackets && Co");
    EXPECT_EQ(h.Widget()->currentItem(), h.Node("W3"));  // the new node is clicked
    EXPECT_EQ(h.state.CurrentView, zb::BracketView::WebSites);

    FillSiteDialog("Renamed", "http://renamed.example/", &caption);
    // Update works on the selected node, which is W3 because the New command before it left the
    // new site selected.
    h.Commands().UpdateCustomWebSite();
    EXPECT_EQ(caption, "Update Web Site");
    EXPECT_EQ(h.Sites().back(), "W3=Renamed");
    EXPECT_EQ(h.MenuItem(3), "Renamed");
    h.Menu("MNU_Web_Site_GoTo");
    EXPECT_TRUE(h.commands.Called("Browser http://renamed.example/"));
}

TEST(WebSiteNodes, ATwentyFirstSiteIsRefused) {
    // Nineteen sites leave room for one more: the first New brings the count to 20, the limit
    // itself, and the next one is refused.
    SiteHarness h(19);
    FillSiteDialog("Twentieth", "http://twenty.example/");
    h.Commands().NewCustomWebSite();
    EXPECT_EQ(h.session.sites.CustomSiteCount, 20);
    EXPECT_EQ(h.Sites().back(), "W20=Twentieth");
    // No dialog answer is prepared here, as the refusal is expected before a dialog opens.
    h.Commands().NewCustomWebSite();
    EXPECT_EQ(h.LastText(),
              "You have reached the maximum number of custom web sites (20).  You must delete a site before you can "
              "add more.");
    EXPECT_EQ(h.session.sites.CustomSiteCount, 20);
}

TEST(WebSiteNodes, GoToRefusesAddressesThatAreNotWebAddresses) {
    SiteHarness h(1);
    // Put straight into the array, past the site dialog, so that the check made on opening is the
    // one under test.
    h.session.sites.CustomSiteUrls[1] = "file:///etc/passwd";
    h.Click(h.Node("W1"));
    h.Menu("MNU_Web_Site_GoTo");
    h.Action("MNU_Web_Custom(1)")->trigger();
    // One box for each route: the tree's Go To and the menu item are both refused.
    EXPECT_EQ(h.port.boxes.size(), 2u);
    EXPECT_EQ(h.LastText(),
              "The address of the web site Site 1 (file:///etc/passwd) cannot be opened.  Only web addresses that begin "
              "with http:// or https:// are opened.");
    // rfind with position 0 looks at the start of the entry alone, so a result of 0 would mean
    // that a browser call was logged.
    for (const std::string& entry : h.commands.log) EXPECT_NE(entry.rfind("Browser", 0), 0u) << entry;
}

}  // namespace
}  // namespace zbtest
