// The menus, the tree's context menu and the tool bar as the window builds
// them, against the command tables written out item by item: captions,
// shortcut keys, order, separators, the tool-bar keys with their texts, and
// a command behind every item.
#include <gtest/gtest.h>

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QToolBar>

#include "CommandHarness.h"
#include "mainwindow/frame/Commands.h"

namespace zbtest {
namespace {

// One line per action: "-" a separator (named ones as "-name"), a sub-menu
// as "> caption", an item as its caption with "|" + key when it has one,
// and an item filled at run time as its name in brackets.
std::vector<std::string> Lines(QMenu* menu) {
    std::vector<std::string> out;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            out.push_back("-" + a->objectName().toStdString());
        } else if (a->menu()) {
            out.push_back("> " + a->text().toStdString());
            for (const std::string& line : Lines(a->menu())) out.push_back("  " + line);
        } else if (a->text().isEmpty()) {
            out.push_back("[" + a->objectName().toStdString() + "]");
        } else {
            std::string line = a->text().toStdString();
            if (!a->shortcut().isEmpty()) line += "|" + a->shortcut().toString().toStdString();
            out.push_back(line);
        }
    }
    return out;
}

struct MenuCase {
    const char* name;
    const char* caption;
    std::vector<std::string> lines;
};

const std::vector<MenuCase> kMenus = {
    {"MNU_Game", "&File",
     {"&New", "&Open...|Ctrl+O", "&Close", "-", "&Save|Ctrl+S", "Save &As...", "-", "File Upgrade Wizard", "-",
      "&Import Text File...", "-", "&Printer Setup... (No longer used)", "Pa&ge Setup...", "Page Orien&tation...", "-",
      "Sen&d...", "-mnuSelect_Dash", "[mnuSelect(0)]", "[mnuSelect(1)]", "[mnuSelect(2)]", "[mnuSelect(3)]", "-",
      "E&xit|Ctrl+X"}},
    {"MNU_View", "&View", {"&Tool Bar", "&Status Bar", "-", "&Preferences..."}},
    {"MNU_Players", "&Players",
     {"New Player ...|Ctrl+A", "Update...", "Delete", "-", "Send E-Mail...", "-", "Print..."}},
    {"MNU_Tournament", "&Tournament",
     {"&Setup...", "&Entry Style...", "&Options...|F2", "-", "Rules...", "Prizes...", "News...", "-", "P&airings...",
      "&Results...", "-", "&Current Standings...|F5", "&Projected Standings...|F6", "Champions Su&mmary...|F8", "-",
      "Lock Players", "Lock Default Picks", "Lock Results"}},
    {"MNU_Print", "&Reports",
     {"&Tournament Pick Sheet", "Tournament R&ules", "Tournament Pri&zes", "Tournament Ne&ws", "Tournament &Results",
      "Tournament Sce&narios", "Tournament Su&mmary", "Tournament H&istory", "-", "&Current Standings",
      "Projected &Standings", "Confi&gurable Standings", "-", "Player &Listing", "&Player Picks", "Pla&yer Summary",
      "Player Sc&enarios", "Ch&ampions Summary", "-", "Report Pac&kage", "-", "Report &Options...", "-",
      "Open Report &File..."}},
    {"MNU_Tools", "T&ools",
     {"Pool Or&ganizer...|Ctrl+G", "&Import...|Ctrl+I", "&Load Pairings/Results...|Ctrl+L",
      "Setup Wi&zard...|Ctrl+Z", "Pick &Verification...|Ctrl+V", "&FTP Manager...|Ctrl+F", "Build Web Site...|Ctrl+B",
      "-", "Create &2nd Chance Pool...|Ctrl+C", "Create &Repick Pool...|Ctrl+R", "-MNU_Tools_Dash2",
      "Hi&story...|F4"}},
    {"MNU_Remote", "R&emote",
     {"&General E-Mail Message...", "E&xport E-Mail ID's", "-", "Deploy via &E-Mail|Ctrl+E",
      "Deploy via &Network|Ctrl+N", "Deploy via &Disk|Ctrl+D", "Deploy via &Web|Ctrl+W", "-", "Load Remote Picks...",
      "> Load Web Picks", "  From a File...", "  From an E-mail...", "  From the Zembrook Web Site...", "-",
      "&Remote Tools Overview"}},
    {"MNU_Web", "We&b",
     {"Zembrook on the &Web", "-", "Tournament &Templates Page", "Technical &Support", "-MNU_Web_Custom_Dash",
      "[MNU_Web_Custom(1)]", "[MNU_Web_Custom(2)]", "[MNU_Web_Custom(3)]", "[MNU_Web_Custom(4)]",
      "[MNU_Web_Custom(5)]", "[MNU_Web_Custom(6)]", "[MNU_Web_Custom(7)]", "[MNU_Web_Custom(8)]",
      "[MNU_Web_Custom(9)]", "[MNU_Web_Custom(10)]", "[MNU_Web_Custom(11)]", "[MNU_Web_Custom(12)]",
      "[MNU_Web_Custom(13)]", "[MNU_Web_Custom(14)]", "[MNU_Web_Custom(15)]", "[MNU_Web_Custom(16)]",
      "[MNU_Web_Custom(17)]", "[MNU_Web_Custom(18)]", "[MNU_Web_Custom(19)]", "[MNU_Web_Custom(20)]", "-",
      "New Web Site...", "Update...", "Delete", "-", "Go To..."}},
    {"MNU_Help", "&Help",
     {"&Contents|F1", "-", "&Tip of the Day...", "Technical Su&pport", "-", "Check for Product &Updates", "-",
      "&About Zembrook..."}},
};

TEST(CommandTables, MenuBarHoldsTheNineMenusItemForItem) {
    CommandHarness h;
    const QList<QAction*> bar = h.window->menuBar()->actions();
    ASSERT_EQ(bar.size(), static_cast<qsizetype>(kMenus.size()));
    for (std::size_t i = 0; i < kMenus.size(); ++i) {
        const MenuCase& c = kMenus[i];
        SCOPED_TRACE(c.name);
        QMenu* menu = bar[static_cast<qsizetype>(i)]->menu();
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->objectName().toStdString(), c.name);
        EXPECT_EQ(menu->title().toStdString(), c.caption);
        EXPECT_EQ(Lines(menu), c.lines);
    }
}

TEST(CommandTables, TreeMenuAndToolBar) {
    CommandHarness h;
    auto* tree = h.window->findChild<QMenu*>(QStringLiteral("MNU_Treeview"));
    ASSERT_TRUE(tree);
    const std::vector<std::string> treeLines = {
        "New Player...", "Update...", "Delete", "-TreeMenu_Divider1", "Send E-Mail...", "-TreeMenu_Divider2",
        "Cut/Clear", "Copy", "Paste", "-TreeMenu_Divider3", "Print...", "Print...", "-TreeMenu_Site_Divider1",
        "New Web Site...", "Update...", "Delete", "-TreeMenu_Site_Divider2", "Go To..."};
    EXPECT_EQ(Lines(tree), treeLines);
    EXPECT_EQ(h.window->menuBar()->actions().contains(tree->menuAction()), false);

    // key, description, tool tip; "-" after a button that a separator follows
    const std::vector<std::string> keys = {
        "New|Opens a new pool|New Pool", "Open|Opens an existing pool file|Open", "Save|Saves current pool|Save", "-",
        "Preferences|Personal preferences|Preferences", "-", "Setup|Setup|Setup", "EntryStyle|Entry Style|Entry Style",
        "Options|Tournament Options|Options", "Pairings|Tournament Pairings|Pairings",
        "Results|Tournament Results|Results", "NewWebSite|New Web Site|New Web Site", "-",
        "NewPlayer|New Player|New Player", "DeletePlayer|Delete Player|Delete Player",
        "UpdatePlayer|Update Player|Update Player", "-", "CurrentStandings|Current Standings|Current Standings",
        "ProjectedStandings|Projected Standings|Projected Standings",
        "ChampionsSummary|Champions Summary|Champions Summary", "-", "ReportOptions|Report Options|Report Options",
        "ReportPackage|Report Package|Report Package", "-", "PoolOrganizer|Pool Organizer|Pool Organizer",
        "Import|Import|Import", "LoadPairingsResults|Load Pairings/Results|Load Pairings/Results",
        "SetupWizard|Setup Wizard|Setup Wizard", "PickVerification|Pick Verification|Pick Verification",
        "FTPManager|FTP Manager|FTP Manager", "BuildWebSite|Build Web Site|Build Web Site", "-",
        "CreateMiniPool|Create 2nd Chance Pool|Create 2nd Chance Pool",
        "CreateRepickPool|Create Repick Pool|Create Repick Pool", "-", "Email|Email|Deploy via E-Mail",
        "Network|Network|Deploy via Network", "PickDisk|PickDisk|Deploy via Disk", "DeployWeb|DeployWeb|Deploy via Web",
        "-", "Help|Help|On-Line Manual"};
    std::vector<std::string> built;
    for (QAction* a : h.window->ToolBar()->actions()) {
        if (a->isSeparator()) {
            built.push_back("-");
            continue;
        }
        EXPECT_FALSE(a->icon().isNull()) << a->data().toString().toStdString();
        built.push_back(a->data().toString().toStdString() + "|" + a->statusTip().toStdString() + "|" +
                        a->toolTip().toStdString());
    }
    EXPECT_EQ(built, keys);
}

TEST(CommandTables, EveryItemAndKeyHasItsCommand) {
    CommandHarness h;
    std::vector<QAction*> items;
    for (QAction* a : h.window->menuBar()->actions()) {
        for (QAction* item : a->menu()->actions()) {
            if (item->menu()) {
                for (QAction* sub : item->menu()->actions()) items.push_back(sub);
            } else {
                items.push_back(item);
            }
        }
    }
    for (QAction* a : h.window->findChild<QMenu*>(QStringLiteral("MNU_Treeview"))->actions()) items.push_back(a);
    int commands = 0;
    for (QAction* a : items) {
        if (a->isSeparator()) continue;
        EXPECT_TRUE(h.window->Commands().HasMenuCommand(a->objectName().toStdString())) << a->objectName().toStdString();
        ++commands;
    }
    EXPECT_GT(commands, 100);

    // A tool-bar key runs the same routine as its menu twin; an unknown key does nothing.
    h.Key("CurrentStandings");
    h.window->Commands().RunToolKey("NoSuchKey");
    EXPECT_EQ(h.LastText(), "There are no players.");
}

}  // namespace
}  // namespace zbtest
