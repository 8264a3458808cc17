// The player tree: its nodes and keys, the node click that switches the
// bracket's view, the menus it enables, in-place rename, the "+" and "-"
// keys, the context menu, Go To on a double click, and player deletion.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QString>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>

#include "CommandHarness.h"
#include "mainwindow/bracket/ui/BracketCanvas.h"
#include "mainwindow/frame/MenuTable.h"
#include "mainwindow/players/ui/ProgramImport.h"
#include "model/IncomingPlayers.h"
#include "model/IntakeFixtures.h"
#include "support/TypedIds.h"

namespace zbtest {
namespace {

using zb::PlayerTree;

zb::Pool TreePool(const std::vector<std::string>& ids) {
    zb::Pool p = MakePool(64);
    p.Setup.PlayerIdLabel = "Name Last,First";
    for (const auto& id : ids) AddFullPlayer(p, id);
    return p;
}

std::vector<std::string> Children(QTreeWidgetItem* node) {
    std::vector<std::string> out;
    for (int i = 0; i < node->childCount(); ++i) {
        out.push_back(PlayerTree::KeyOf(node->child(i)).toStdString() + "=" + node->child(i)->text(0).toStdString());
    }
    return out;
}

// The editor commits through the event loop, and the check follows it there.
void Drain() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The in-place editor now open, if any (closed ones linger until deleted).
QLineEdit* OpenEditor(QTreeWidget* tree) {
    for (QLineEdit* e : tree->findChildren<QLineEdit*>())
        if (e->isVisible()) return e;
    return nullptr;
}

bool Enabled(CommandHarness& h, const char* name) { return h.Action(name)->isEnabled(); }

// Team index shown in the first slot of round 2: the winner of game 1.
int Game1Shown(CommandHarness& h) { return h.window->Screen().Slot(2, 0).team; }

TEST(PlayerTree, NodesKeysAndOrder) {
    CommandHarness h;
    h.session.sites.CustomSiteCount = 2;
    h.session.sites.CustomSiteNames[1] = "League Page";
    h.session.sites.CustomSiteUrls[1] = "http://league.example.org/";
    h.session.sites.CustomSiteNames[2] = "Scores & More";
    h.session.sites.CustomSiteUrls[2] = "http://scores.example.org/";
    h.Open(TreePool({"zed", "Amy", "bob", "Carl "}));

    QTreeWidget* tree = h.Widget();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem* tournament = tree->topLevelItem(0);
    QTreeWidgetItem* players = tree->topLevelItem(1);
    EXPECT_EQ(tournament->text(0).toStdString(), "Tournament");
    EXPECT_EQ(players->text(0).toStdString(), "Players");
    EXPECT_EQ(Children(tournament), (std::vector<std::string>{"Results=Results", "Default=Default Picks", "=Zembrook",
                                                              "W1=League Page", "W2=Scores & More"}));
    // Sorted by text without regard to case; the keys keep the players' numbers.
    EXPECT_EQ(Children(players), (std::vector<std::string>{"P2=Amy", "P3=bob", "P4=Carl", "P1=zed"}));
    EXPECT_TRUE(tournament->isExpanded());
    EXPECT_TRUE(players->isExpanded());
    EXPECT_EQ(tree->currentItem(), tournament);
    EXPECT_EQ(h.state.CurrentView, zb::BracketView::Clear);
    EXPECT_EQ(h.port.status[0], " Ready");

    // The Web menu lists the sites; an "&" in a name shows as written.
    EXPECT_TRUE(h.Action("MNU_Web_Custom_Dash")->isVisible());
    EXPECT_EQ(h.Action("MNU_Web_Custom(2)")->text().toStdString(), "Scores && More");
    EXPECT_TRUE(h.Action("MNU_Web_Custom(2)")->isVisible());
    EXPECT_FALSE(h.Action("MNU_Web_Custom(3)")->isVisible());
    h.Menu("MNU_Web_Custom(1)");
    EXPECT_EQ(h.commands.log.back(), "Browser http://league.example.org/");

    // A root selected: player commands off except Print while players exist.
    for (const char* name : {"MNU_Players_Update", "MNU_Players_Delete", "MNU_Players_EMail", "TreeMenu_Players_Update",
                             "UpdatePlayer", "DeletePlayer", "MNU_Web_Site_Update", "MNU_Web_Site_GoTo"}) {
        EXPECT_FALSE(Enabled(h, name)) << name;
    }
    EXPECT_TRUE(Enabled(h, "MNU_Players_Print"));
    EXPECT_TRUE(Enabled(h, "MNU_Players_New"));
}

// Accents, letter case and names equal but for case: the order the tree is
// built in is the one its own sort keeps, and a node added later is sorted in.
TEST(PlayerTree, BuiltOrderIsTheSortedOrder) {
    CommandHarness h;
    h.Open(TreePool({"\xE9mile", "Emile", "Zo\xEB", "zoe", "\xC9MILE", "Stra\xDF" "e", "STRASSE", "\xF1u", "Nu",
                     "o'neil", "O'Neil", "\xC6r\xF8", "aero", "bob", "Bob", "\xE6ro"}));
    const std::vector<std::string> built = h.PlayerNodes();
    ASSERT_EQ(built.size(), 16u);
    h.Tree().PlayersRootNode()->sortChildren(0, Qt::AscendingOrder);
    EXPECT_EQ(h.PlayerNodes(), built);
    EXPECT_EQ(built.front(), "P13=aero");

    h.Tree().AddPlayerNode("Abe", 17);
    h.Tree().SortPlayerNodes();
    EXPECT_EQ(h.PlayerNodes().front(), "P17=Abe");
}

// Letters the code page lacks sort as letters, upper-cased by the rule the
// pages sort by: the tree lists names in the Player Listing's order, built
// or sorted again after a node is added.
TEST(PlayerTree, OrderIsThePagesLetterOrder) {
    CommandHarness h;
    h.Open(TreePool({"&#1050;&#1080;&#1084;, &#1071;&#1085;", "\xD6" "berg", "\xC9&#1040;bb", "\xE9lan", "Zed",
                     "_x", "&#1103;"}));
    const std::vector<std::string> order = {"P5=Zed", "P6=_x", "P4=\u00e9lan", "P3=\u00c9\u0410bb", "P2=\u00d6berg",
                                            "P1=\u041a\u0438\u043c, \u042f\u043d", "P7=\u044f"};
    EXPECT_EQ(h.PlayerNodes(), order);
    h.Tree().AddPlayerNode("&#1071;&#1085;", 8);
    h.Tree().SortPlayerNodes();
    std::vector<std::string> added = order;
    added.push_back("P8=\u042f\u043d");  // after я: the start of a name first
    EXPECT_EQ(h.PlayerNodes(), added);
}

TEST(PlayerTree, EmptyPoolOffersOnlyNewPlayer) {
    CommandHarness h;
    EXPECT_EQ(h.Tree().PlayersRootNode()->childCount(), 0);
    for (const char* name : {"MNU_Players_Update", "MNU_Players_Delete", "MNU_Players_EMail", "MNU_Players_Print",
                             "TreeMenu_Players_Print", "UpdatePlayer", "DeletePlayer"}) {
        EXPECT_FALSE(Enabled(h, name)) << name;
    }
    EXPECT_TRUE(Enabled(h, "MNU_Players_New"));
    EXPECT_TRUE(Enabled(h, "TreeMenu_Players_New"));
    EXPECT_TRUE(Enabled(h, "NewPlayer"));
}

TEST(PlayerTree, NodeClicksSwitchTheViewAndRedraw) {
    CommandHarness h;
    zb::Pool p = TreePool({"Ann", "Bob"});
    SetWinner(p, kResults, 0, 1, 0);
    SetWinner(p, kDefaults, 0, 1, 1);
    SetWinner(p, kPlayer, 2, 1, 1);
    SetWinner(p, kPlayer, 1, 1, 0);
    h.Open(p);

    h.Click(h.Node("Results"));
    EXPECT_EQ(h.state.CurrentView, zb::BracketView::Results);
    EXPECT_EQ(Game1Shown(h), 0);
    EXPECT_TRUE(h.window->Canvas()->isEnabled());
    EXPECT_TRUE(Enabled(h, "TreeMenu_Copy"));
    EXPECT_FALSE(Enabled(h, "MNU_Players_Update"));

    h.Click(h.Node("P2"));
    EXPECT_EQ(h.state.CurrentView, zb::BracketView::Picks);
    EXPECT_EQ(h.state.CurrentPlayer, 2);
    EXPECT_EQ(Game1Shown(h), 1);
    EXPECT_TRUE(Enabled(h, "MNU_Players_Update"));
    EXPECT_TRUE(Enabled(h, "DeletePlayer"));
    EXPECT_EQ(h.Widget()->currentItem(), h.Node("P2"));

    h.Click(h.Node("Default"));
    EXPECT_EQ(h.state.CurrentView, zb::BracketView::Default);
    EXPECT_EQ(Game1Shown(h), 1);
    h.Click(h.Node("P1"));
    EXPECT_EQ(Game1Shown(h), 0);

    // A second click on the player shown does not redraw; a forced one does.
    SetWinner(h.pool, kPlayer, 1, 1, 1);
    h.Click(h.Node("P1"));
    EXPECT_EQ(Game1Shown(h), 0);
    h.state.ForceRedisplay = true;
    h.Click(h.Node("P1"));
    EXPECT_EQ(Game1Shown(h), 1);
    EXPECT_FALSE(h.state.ForceRedisplay);

    // Results clicked twice redraws once.
    h.Click(h.Node("Results"));
    SetWinner(h.pool, kResults, 0, 1, 1);
    h.Click(h.Node("Results"));
    EXPECT_EQ(Game1Shown(h), 0);

    // A root clears the bracket and locks the picture; so does a web site.
    h.Click(h.Tree().PlayersRootNode());
    EXPECT_EQ(h.state.CurrentView, zb::BracketView::Clear);
    EXPECT_EQ(Game1Shown(h), 64);
    EXPECT_FALSE(h.window->Canvas()->isEnabled());
    EXPECT_FALSE(Enabled(h, "TreeMenu_Copy"));
    h.Click(h.Tree().TournamentRootNode()->child(2));
    EXPECT_EQ(h.state.CurrentView, zb::BracketView::WebSites);
    EXPECT_TRUE(Enabled(h, "MNU_Web_Site_GoTo"));
    EXPECT_FALSE(Enabled(h, "MNU_Web_Site_Update"));

    // Moving with the keys clicks too.
    h.Widget()->setCurrentItem(h.Node("P2"));
    EXPECT_EQ(h.state.CurrentView, zb::BracketView::Picks);
    EXPECT_EQ(h.state.CurrentPlayer, 2);
}

TEST(PlayerTree, MouseClicksAndTheContextMenu) {
    CommandHarness h;
    zb::Pool p = TreePool({"Ann"});
    h.session.sites.CustomSiteCount = 1;
    h.session.sites.CustomSiteNames[1] = "League";
    h.session.sites.CustomSiteUrls[1] = "http://league.example.org/x   ";
    h.Open(p);
    QTreeWidget* tree = h.Widget();
    QWidget* viewport = tree->viewport();
    auto at = [&](QTreeWidgetItem* node) { return tree->visualItemRect(node).center(); };
    auto* menu = h.window->findChild<QMenu*>(QStringLiteral("MNU_Treeview"));

    // A right click switches the view, then shows the menu for it.
    QTest::mouseClick(viewport, Qt::RightButton, {}, at(h.Node("Results")));
    EXPECT_EQ(h.state.CurrentView, zb::BracketView::Results);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(h.Action("TreeMenu_Results_Print")->isVisible());
    EXPECT_FALSE(h.Action("TreeMenu_Players_Print")->isVisible());
    EXPECT_FALSE(h.Action("TreeMenu_Site_GoTo")->isVisible());
    EXPECT_FALSE(h.Action("TreeMenu_Paste")->isEnabled());
    EXPECT_EQ(h.Action("TreeMenu_Paste")->text().toStdString(), "Paste");
    menu->hide();

    h.state.BracketCopied = true;
    h.state.CopySourceName = "Default Picks";
    QTest::mouseClick(viewport, Qt::RightButton, {}, at(h.Node("P1")));
    EXPECT_EQ(h.state.CurrentView, zb::BracketView::Picks);
    EXPECT_TRUE(h.Action("TreeMenu_Players_Print")->isVisible());
    EXPECT_EQ(h.Action("TreeMenu_Paste")->text().toStdString(), "Paste (Default Picks)");
    EXPECT_TRUE(h.Action("TreeMenu_Players_Delete")->isEnabled());
    menu->hide();

    // A bracket laid out anew forgets the copied one.
    h.window->SetupGrid(64);
    QTest::mouseClick(viewport, Qt::RightButton, {}, at(h.Node("Results")));
    EXPECT_FALSE(h.Action("TreeMenu_Paste")->isEnabled());
    EXPECT_EQ(h.Action("TreeMenu_Paste")->text().toStdString(), "Paste");
    menu->hide();

    // The maker's site: Go To only; a custom site: all four.
    QTest::mouseClick(viewport, Qt::RightButton, {}, at(h.Tree().TournamentRootNode()->child(2)));
    EXPECT_TRUE(h.Action("TreeMenu_Site_GoTo")->isVisible());
    EXPECT_FALSE(h.Action("TreeMenu_Site_Update")->isEnabled());
    EXPECT_FALSE(h.Action("TreeMenu_Site_Delete")->isEnabled());
    menu->hide();
    QTest::mouseClick(viewport, Qt::RightButton, {}, at(h.Node("W1")));
    EXPECT_TRUE(h.Action("TreeMenu_Site_Update")->isEnabled());
    EXPECT_TRUE(h.Action("MNU_Web_Site_Delete")->isEnabled());
    menu->hide();

    // A left click shows no menu; a double click on a web site opens it.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at(h.Node("W1")));
    EXPECT_FALSE(menu->isVisible());
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at(h.Node("W1")));
    EXPECT_EQ(h.commands.log.back(), "Browser http://league.example.org/x");
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at(h.Tree().TournamentRootNode()->child(2)));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at(h.Tree().TournamentRootNode()->child(2)));
    EXPECT_EQ(h.commands.log.back(), "ProductPage Home");
    // Not on Results.
    const auto before = h.commands.log.size();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at(h.Node("Results")));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at(h.Node("Results")));
    EXPECT_EQ(h.commands.log.size(), before);
}

TEST(PlayerTree, RenameInPlace) {
    CommandHarness h;
    h.Open(TreePool({"Ann", "Bob", "Cy", "&#1050;&#1080;&#1084;, &#1071;&#1085;"}));
    QTreeWidgetItem* ann = h.Node("P1");
    h.Click(ann);
    h.pool.PoolChanged = false;
    struct Case {
        std::string typed;
        std::string message;  // "" when accepted
    };
    const std::string tail = "\nPlease change the Name Last,First and try again.";
    const std::string fifty(50, 'x');
    const std::string places = "a letter outside the Western European alphabet takes 6 to 10.";
    const std::vector<Case> refused = {
        {"bob", "bob is already on file." + tail},
        {" CY  ", " CY is already on file." + tail},
        // The player dialog's reason, with the places the text takes.
        {fifty + "y", "Name Last,First is too long: 51 places, at most 50; " + places},
        {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2, \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD",
         "Name Last,First is too long: 72 places, at most 50; " + places},
        {"\u041a\u0418\u041c, \u042f\u041d", "&#1050;&#1048;&#1052;, &#1071;&#1053; is already on file." + tail},
        {"   ", "A Name Last,First must be entered."},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.typed);
        h.Tree().FinishRename(ann, QString::fromUtf8(c.typed.c_str()));
        EXPECT_EQ(h.LastText(), c.message);
        EXPECT_EQ(ann->text(0).toStdString(), "Ann");
        EXPECT_EQ(h.pool.Players.PlayerIds[1].Trimmed(), "Ann");
        EXPECT_FALSE(h.pool.PoolChanged);
    }
    // His own ID in another case is his to keep.
    const auto boxes = h.port.boxes.size();
    h.Tree().FinishRename(ann, "ANN");
    EXPECT_EQ(h.port.boxes.size(), boxes);
    EXPECT_EQ(h.pool.Players.PlayerIds[1].Trimmed(), "ANN");
    // Fifty characters go in; the node moves to its sorted place and keeps its key.
    h.Tree().FinishRename(ann, QString::fromStdString(fifty + "  "));
    EXPECT_EQ(h.pool.Players.PlayerIds[1].Str(), fifty);
    EXPECT_EQ(h.PlayerNodes(),
              (std::vector<std::string>{"P2=Bob", "P3=Cy", "P1=" + fifty, "P4=\u041a\u0438\u043c, \u042f\u043d"}));
    EXPECT_TRUE(h.pool.PoolChanged);
}

// A rename in the tree takes an ID as the player dialog does: the typed
// form of an ID on file (a line break or tab pasted with it, another space,
// a control, the other form of a case pair) is refused as his, an ID that
// shows no letter as a blank one; the renamed player keeps his ID.
TEST(PlayerTree, ARenameToAnIdOnFileOrABlankOneIsRefused) {
    std::vector<std::string> onFile = {"Zed"};
    for (const std::u32string& id : zbtest::TypedIdsOnFile()) onFile.push_back(zbtest::LettersAsStored(id));
    CommandHarness h;
    h.Open(TreePool(onFile));
    QTreeWidgetItem* zed = h.Node("P1");
    h.Click(zed);
    h.pool.PoolChanged = false;
    const std::string tail = " is already on file.\nPlease change the Name Last,First and try again.";
    for (const zbtest::TypedId& id : zbtest::TypedIds()) {
        SCOPED_TRACE(id.label);
        h.Tree().FinishRename(zed, QString::fromUcs4(id.typed.data(), static_cast<qsizetype>(id.typed.size())));
        const std::string said = h.LastText();
        zbtest::ExpectRefusedAsOnFileOrBlank(said, id, tail);
        EXPECT_EQ(h.pool.Players.PlayerIds[1].Trimmed(), "Zed");
        EXPECT_EQ(zed->text(0).toStdString(), "Zed");
    }
    EXPECT_FALSE(h.pool.PoolChanged);
    // A name pasted with its line break is renamed to the one line.
    h.Tree().FinishRename(zed, QStringLiteral("\tZed\nLee\r\n"));
    EXPECT_EQ(h.pool.Players.PlayerIds[1].Trimmed(), "Zed Lee");
    EXPECT_EQ(zed->text(0).toStdString(), "Zed Lee");
}

// An incoming player who updates one on file under his name in other
// letter case stores that name, and his node shows it at once: through the
// tree for the pick files, web and network entries, through the import's
// part of the tree for an import.
TEST(PlayerTree, AnIntakeUpdateInOtherLetterCaseShowsTheNameAsStored) {
    for (const bool import : {false, true}) {
        SCOPED_TRACE(import ? "import" : "intake");
        CommandHarness h;
        h.Open(TreePool({"ann lee", "Bob"}));
        zb::PlayerTreeImport importTree(h.Tree());
        zb::PlayerIntakeWindow& window = import ? static_cast<zb::PlayerIntakeWindow&>(importTree) : h.Tree();
        h.pool.Setup.DuplicateFoundAction = 2;  // update without asking
        zb::IncomingPlayerState state;
        zb::RefillSortedPlayers(h.pool.Players, state.SortedPlayers);
        zb::test::ScriptedDuplicateDialog dialog;
        h.pool.Players.RecordBuffer = zb::PlayerRecord{};
        h.pool.Players.RecordBuffer.PlayerId = "Ann Lee";
        zb::ResolveIncomingPlayer("Import", h.pool, state, dialog, h.messages);
        ASSERT_TRUE(state.DuplicateIsUpdate);
        ASSERT_TRUE(zb::StoreIncomingPlayer(h.pool, state, window, h.messages));
        EXPECT_EQ(h.pool.Players.PlayerIds[1].Trimmed(), "Ann Lee");
        EXPECT_EQ(h.Node("P1")->text(0).toStdString(), "Ann Lee");
        if (import) importTree.EndImport();
        EXPECT_EQ(h.PlayerNodes(), (std::vector<std::string>{"P1=Ann Lee", "P2=Bob"}));
    }
}

TEST(PlayerTree, RenameOnlyTheShownPlayerThroughTheEditor) {
    CommandHarness h;
    h.Open(TreePool({"Ann", "Bob"}));
    QTreeWidget* tree = h.Widget();
    // Results selected: no editor opens.
    h.Click(h.Node("Results"));
    tree->editItem(h.Node("Results"));
    EXPECT_EQ(OpenEditor(tree), nullptr);
    h.Click(h.Node("P2"));
    tree->editItem(h.Node("P1"));
    EXPECT_EQ(OpenEditor(tree), nullptr);

    tree->editItem(h.Node("P2"));
    auto* editor = OpenEditor(tree);
    ASSERT_TRUE(editor);
    editor->setText(QStringLiteral("Aaron"));
    QTest::keyClick(editor, Qt::Key_Return);
    Drain();
    EXPECT_EQ(h.pool.Players.PlayerIds[2].Trimmed(), "Aaron");
    EXPECT_EQ(h.PlayerNodes(), (std::vector<std::string>{"P2=Aaron", "P1=Ann"}));

    // A refused edit keeps the old text.
    tree->editItem(h.Node("P2"));
    editor = OpenEditor(tree);
    ASSERT_TRUE(editor);
    editor->setText(QStringLiteral("ANN"));
    QTest::keyClick(editor, Qt::Key_Return);
    Drain();
    EXPECT_EQ(h.LastText(), "ANN is already on file.\nPlease change the Name Last,First and try again.");
    EXPECT_EQ(h.Node("P2")->text(0).toStdString(), "Aaron");
}

TEST(PlayerTree, DeletingPlayerThreeOfFiveRekeysTheNodes) {
    CommandHarness h;
    h.Open(TreePool({"Ann", "Bob", "Cy", "Dee", "Eve"}));
    h.Click(h.Node("P5"));
    h.Click(h.Node("P3"));
    h.pool.PoolChanged = false;

    // No keeps everything.
    h.port.answers = {zb::kAnswerNo};
    h.Key("DeletePlayer");
    EXPECT_EQ(h.port.boxes.back().text, "Are you sure you want to delete Cy?");
    EXPECT_EQ(h.port.boxes.back().title, "Delete Player");
    EXPECT_EQ(h.pool.Players.PlayerCount, 5);
    EXPECT_FALSE(h.pool.PoolChanged);

    h.port.answers = {zb::kAnswerYes};
    h.Menu("MNU_Players_Delete");
    EXPECT_EQ(h.pool.Players.PlayerCount, 4);
    EXPECT_EQ(h.PlayerNodes(), (std::vector<std::string>{"P1=Ann", "P2=Bob", "P3=Dee", "P4=Eve"}));
    EXPECT_EQ(h.pool.Players.PlayerIds[3].Trimmed(), "Dee");
    EXPECT_EQ(h.pool.Players.PlayerIds[4].Trimmed(), "Eve");
    EXPECT_TRUE(h.pool.PoolChanged);
    EXPECT_EQ(h.port.status[1], " Number of Players: 4");
    EXPECT_EQ(h.Widget()->currentItem(), h.Tree().PlayersRootNode());
    EXPECT_EQ(h.state.CurrentView, zb::BracketView::Clear);
    EXPECT_TRUE(Enabled(h, "MNU_Players_Print"));
    EXPECT_FALSE(Enabled(h, "MNU_Players_Delete"));

    // Without the confirmation setting the "-" key deletes at once; the last one leaves nothing to print.
    h.settings.PrefDeletePlayerConfirmation = "N";
    for (const char* key : {"P4", "P3", "P2", "P1"}) {
        h.Click(h.Node(key));
        QTest::keyClick(h.Widget(), Qt::Key_Minus);
    }
    EXPECT_EQ(h.pool.Players.PlayerCount, 0);
    EXPECT_TRUE(h.PlayerNodes().empty());
    EXPECT_FALSE(Enabled(h, "MNU_Players_Print"));
    EXPECT_FALSE(Enabled(h, "MNU_Players_Update"));
    // "-" with Delete disabled does nothing.
    QTest::keyClick(h.Widget(), Qt::Key_Minus);
    EXPECT_EQ(h.pool.Players.PlayerCount, 0);
}

TEST(PlayerTree, NoCommandReachesAPlayerWhoIsGone) {
    CommandHarness h;
    h.settings.PrefDeletePlayerConfirmation = "N";
    h.Open(TreePool({"Ann", "Bob"}));
    h.Click(h.Node("P2"));
    EXPECT_EQ(h.Tree().LastPlayerNode(), h.Node("P2"));
    h.Menu("MNU_Players_Delete");
    EXPECT_EQ(h.Tree().LastPlayerNode(), nullptr);

    // The preferences' redraw has no player to go back to.
    h.commands.preferences = [&] { h.settings.PrefCarryForwardWrongPicks = "N"; };
    h.Menu("MNU_View_Preferences");
    EXPECT_EQ(h.state.CurrentView, zb::BracketView::Clear);

    // A player number past the table selects nothing; the commands find no player on a root.
    h.Tree().SelectPlayerNode(2);
    EXPECT_EQ(h.state.CurrentView, zb::BracketView::Clear);
    h.window->Commands().UpdatePlayer();
    h.window->Commands().DeletePlayer();
    EXPECT_EQ(h.pool.Players.PlayerCount, 1);
    EXPECT_TRUE(h.services.playerDialogs.empty());

    // An edit still open when its player goes is dropped, not given to the player who takes his key.
    h.Open(TreePool({"Ann", "Bob", "Cy"}));
    h.Click(h.Node("P2"));
    h.Widget()->editItem(h.Node("P2"));
    auto* editor = OpenEditor(h.Widget());
    ASSERT_TRUE(editor);
    editor->setText(QStringLiteral("Renamed"));
    h.Key("DeletePlayer");
    Drain();
    EXPECT_EQ(h.PlayerNodes(), (std::vector<std::string>{"P1=Ann", "P2=Cy"}));
    EXPECT_EQ(h.pool.Players.PlayerIds[2].Trimmed(), "Cy");
}

TEST(PlayerTree, PlusKeyAndMenusOpenThePlayerDialog) {
    CommandHarness h;
    h.Open(TreePool({"Ann"}));
    h.Click(h.Node("P1"));
    OnNextDialog([](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
    QTest::keyClick(h.Widget(), Qt::Key_Plus);
    OnNextDialog([](QWidget* d) { static_cast<QDialog*>(d)->reject(); });
    h.Menu("TreeMenu_Players_Update");
    EXPECT_EQ(h.services.playerDialogs, (std::vector<std::string>{"Add", "Update"}));
    EXPECT_EQ(h.state.SelectedPlayerIndex, 1);
    EXPECT_EQ(h.pool.Players.PlayerCount, 1);
}

}  // namespace
}  // namespace zbtest
