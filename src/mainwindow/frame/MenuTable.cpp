/*
 * Builds the menu and tool-bar tables at compile time and hands them out as read-only spans. Small
 * constexpr builders each make one shape of row, so an entry in the arrays states only what
 * differs. The arrays give the display order, and kMenus ties each menu's rows to its name and
 * caption. A sub-menu is not nested: its rows lie in the same flat array between an opening and a
 * closing row, and a reader has to keep track of that. Nothing here changes at run time, so a tick
 * or a shown row is the business of whoever reads the tables.
 */
#include "mainwindow/frame/MenuTable.h"

#include <array>

namespace zb {

namespace {

using K = MenuRowKind;

// The other builders all end here. The last two numbers default to 0 because they matter only to
// item arrays.
constexpr MenuItemRow Row(K kind, std::string_view name, std::string_view caption, std::string_view shortcut,
                          bool checkable, bool hidden, int first = 0, int count = 0) {
    // The braces fill MenuItemRow by position, so this order must follow the order of its fields.
    // Swapping the two flags, or first with count, would still compile and give wrong rows.
    return {kind, name, caption, shortcut, checkable, hidden, first, count};
}
// A visible command without a tick. Leaving out the shortcut gives an empty text, which means
// none.
constexpr MenuItemRow Item(std::string_view name, std::string_view caption, std::string_view shortcut = {}) {
    return Row(K::Item, name, caption, shortcut, false, false);
}
// Takes no shortcut. The row says only that the item can be ticked, not whether it is.
constexpr MenuItemRow Tick(std::string_view name, std::string_view caption) {
    return Row(K::Item, name, caption, {}, true, false);
}
// Same as Item but hidden from the start; the row still holds its place in the order.
constexpr MenuItemRow Hidden(std::string_view name, std::string_view caption, std::string_view shortcut = {}) {
    return Row(K::Item, name, caption, shortcut, false, true);
}
// The name comes before the flag, so a hidden separator has to be given a name as well, which is
// also what lets it be found and shown again.
constexpr MenuItemRow Dash(std::string_view name = {}, bool hidden = false) {
    return Row(K::Separator, name, {}, {}, false, hidden);
}
// The rows that follow belong to the sub-menu until EndSub. Without that closing row the rest of
// the menu would count as part of it.
constexpr MenuItemRow Sub(std::string_view name, std::string_view caption) {
    return Row(K::SubMenu, name, caption, {}, false, false);
}
constexpr MenuItemRow EndSub() { return Row(K::EndSubMenu, {}, {}, {}, false, false); }
// One row stands for a run of items that starts hidden and has no caption yet. The second number
// is a count, not a last index.
constexpr MenuItemRow Array(std::string_view name, int first, int count) {
    return Row(K::ItemArray, name, {}, {}, false, true, first, count);
}

// The array's length is deduced from its rows, so one can be added without touching a number. The
// separator before mnuSelect is hidden along with it; otherwise two separators would stand
// together between Send and Exit while the list is empty. Array("mnuSelect", 0, 4) covers items 0
// to 3, the range RecentFileCommand takes. The access letters in this menu all differ, so a new
// caption needs a free one.
constexpr std::array kFile{
    Item("MNU_Game_New", "&New"),
    Item("MNU_Game_Open", "&Open...", "Ctrl+O"),
    Item("MNU_Game_Close", "&Close"),
    Dash(),
    Item("MNU_Game_Save", "&Save", "Ctrl+S"),
    Item("MNU_Game_SaveAs", "Save &As..."),
    Dash(),
    Item("MNU_File_Upgrade_Wizard", "File Upgrade Wizard"),
    Dash(),
    Item("MNU_Game_ImportText", "&Import Text File..."),
    Dash(),
    Item("MNU_Game_Printer_Setup", "&Printer Setup... (No longer used)"),
    Item("MNU_Game_Page_Setup", "Pa&ge Setup..."),
    Item("MNU_Game_Page_Orientation", "Page Orien&tation..."),
    Dash(),
    Item("MN_File_Send", "Sen&d..."),
    Dash("mnuSelect_Dash", true),
    Array("mnuSelect", 0, 4),
    Dash(),
    Item("MNU_Exit", "E&xit", "Ctrl+X"),
};

constexpr std::array kView{
    Tick("MNU_View_Toolbar", "&Tool Bar"),
    Tick("MNU_View_StatusBar", "&Status Bar"),
    Dash(),
    Item("MNU_View_Preferences", "&Preferences..."),
};

// The tree's context menu offers these commands too, under names of its own, so a change here does
// not reach kTree.
constexpr std::array kPlayers{
    Item("MNU_Players_New", "New Player ...", "Ctrl+A"),
    Item("MNU_Players_Update", "Update..."),
    Item("MNU_Players_Delete", "Delete"),
    Dash(),
    Item("MNU_Players_EMail", "Send E-Mail..."),
    Dash(),
    Item("MNU_Players_Print", "Print..."),
};

// Projected Standings has P as its access letter, which is why Pairings uses A.
constexpr std::array kTournament{
    Item("MNU_Tournament_Setup", "&Setup..."),
    Item("MNU_Tournament_Entry", "&Entry Style..."),
    Item("MNU_Tournament_Options", "&Options...", "F2"),
    Dash(),
    Item("MNU_Tournament_Rules", "Rules..."),
    Item("MNU_Tournament_Prizes", "Prizes..."),
    Item("MNU_Tournament_News", "News..."),
    Dash(),
    Item("MNU_Enter_Pairings", "P&airings..."),
    Item("MNU_Game_Results", "&Results..."),
    Dash(),
    Item("MNU_Calculate_Standings", "&Current Standings...", "F5"),
    Item("MNU_Calculate_Projected_Standings", "&Projected Standings...", "F6"),
    Item("MNU_Tournament_Summary", "Champions Su&mmary...", "F8"),
    Dash(),
    Tick("MNU_Tournament_Lock_Players", "Lock Players"),
    Tick("MNU_Tournament_Lock_Default_Picks", "Lock Default Picks"),
    Tick("MNU_Tournament_Lock_Results", "Lock Results"),
};

constexpr std::array kReports{
    Item("MNU_Tourney_Pick_Sheet", "&Tournament Pick Sheet"),
    Item("MNU_Print_Tournament_Rules", "Tournament R&ules"),
    Item("MNU_Print_Tournament_Prizes", "Tournament Pri&zes"),
    Item("MNU_Print_Tournament_News", "Tournament Ne&ws"),
    Item("MNU_Print_Tourney_Results", "Tournament &Results"),
    Item("MNU_Print_Tournament_Scenarios", "Tournament Sce&narios"),
    Item("MNU_Print_Tourney_Summary", "Tournament Su&mmary"),
    Hidden("MNU_Print_Tournament_History", "Tournament H&istory"),
    Dash(),
    Item("MNU_Print_Current_Standings", "&Current Standings"),
    Item("MNU_Print_Projected_Standings", "Projected &Standings"),
    Item("MNU_Print_Configurable_Standings", "Confi&gurable Standings"),
    Dash(),
    Item("MNU_Print_Players", "Player &Listing"),
    Item("MNU_Print_Player_Picks", "&Player Picks"),
    Item("MNU_Print_Player_Summary", "Pla&yer Summary"),
    Item("MNU_Print_Player_Scenarios", "Player Sc&enarios"),
    Item("MNU_Print_Champion_Summary", "Ch&ampions Summary"),
    Dash(),
    Item("MNU_ReportPackage", "Report Pac&kage"),
    Dash(),
    Item("MNU_Report_Options", "Report &Options..."),
    Dash(),
    Item("MNU_Report_Open_File", "Open Report &File..."),
};

// Ctrl+Z, Ctrl+V and Ctrl+C start pool commands here, not the usual editing ones. The last
// separator is hidden together with the history row, as the menu would otherwise end in a bare
// line.
constexpr std::array kTools{
    Item("MNU_Tools_Pool_Organizer", "Pool Or&ganizer...", "Ctrl+G"),
    Item("MNU_Tools_Import", "&Import...", "Ctrl+I"),
    Item("MNU_Tools_Pairings_Results", "&Load Pairings/Results...", "Ctrl+L"),
    Item("MNU_Tools_Setup_Wizard", "Setup Wi&zard...", "Ctrl+Z"),
    Item("MNU_Tools_Pick_Verify", "Pick &Verification...", "Ctrl+V"),
    Item("MNU_Tools_FTP_Manager", "&FTP Manager...", "Ctrl+F"),
    Item("MNU_Tools_WebSite", "Build Web Site...", "Ctrl+B"),
    Dash(),
    Item("MNU_Tools_2nd_Chance_Pool", "Create &2nd Chance Pool...", "Ctrl+C"),
    Item("MNU_Tools_Repick_Pool", "Create &Repick Pool...", "Ctrl+R"),
    Dash("MNU_Tools_Dash2", true),
    Hidden("MNU_Tools_History", "Hi&story...", "F4"),
};

// The three rows between Sub and EndSub form the sub-menu; the separator after EndSub is back at
// the level of this menu.
constexpr std::array kRemote{
    Item("MNU_Mail_General", "&General E-Mail Message..."),
    Item("MNU_Export_Email", "E&xport E-Mail ID's"),
    Dash(),
    Item("MNU_DeployEmail", "Deploy via &E-Mail", "Ctrl+E"),
    Item("MNU_DeployNetworker", "Deploy via &Network", "Ctrl+N"),
    Item("MNU_DeployPickDisk", "Deploy via &Disk", "Ctrl+D"),
    Item("MNU_DeployWeb", "Deploy via &Web", "Ctrl+W"),
    Dash(),
    Item("Deploy_Load_Picks", "Load Remote Picks..."),
    Sub("Deploy_Web_Picks", "Load Web Picks"),
    Item("MNU_Load_Web_File", "From a File..."),
    Item("MNU_Load_Web_Email", "From an E-mail..."),
    Item("MNU_Load_Web_Site", "From the Zembrook Web Site..."),
    EndSub(),
    Dash(),
    Item("MNU_RemoteOverview", "&Remote Tools Overview"),
};

// This item array starts at 1, unlike mnuSelect, so it runs from MNU_Web_Custom(1) to
// MNU_Web_Custom(20). Code that turns a name into a list position has to allow for the base.
constexpr std::array kWeb{
    Item("MNU_Help_Web", "Zembrook on the &Web"),
    Dash(),
    Item("MNU_Tournament_Teamplates", "Tournament &Templates Page"),
    Item("MNU_Tech_Support", "Technical &Support"),
    Dash("MNU_Web_Custom_Dash", true),
    Array("MNU_Web_Custom", 1, 20),
    Dash(),
    Item("MNU_Web_Site_New", "New Web Site..."),
    Item("MNU_Web_Site_Update", "Update..."),
    Item("MNU_Web_Site_Delete", "Delete"),
    Dash(),
    Item("MNU_Web_Site_GoTo", "Go To..."),
};

// Technical Support is listed here and in kWeb under two names, so a dispatch by name sees two
// commands.
constexpr std::array kHelp{
    Item("MNU_Contents", "&Contents", "F1"),
    Dash(),
    Item("MBU_Tip_Of_The_Day", "&Tip of the Day..."),
    Item("MNU_Help_Support", "Technical Su&pport"),
    Dash(),
    Item("MNU_Help_Updates", "Check for Product &Updates"),
    Dash(),
    Item("MNU_Product_Info", "&About Zembrook..."),
};

// The size is written out: a tenth menu fails to compile until it is raised, while a removed one
// would leave an empty row at the end. The access letters of the bar all differ.
constexpr std::array<MenuRow, 9> kMenus{{
    {"MNU_Game", "&File", kFile},
    {"MNU_View", "&View", kView},
    {"MNU_Players", "&Players", kPlayers},
    {"MNU_Tournament", "&Tournament", kTournament},
    {"MNU_Print", "&Reports", kReports},
    {"MNU_Tools", "T&ools", kTools},
    {"MNU_Remote", "R&emote", kRemote},
    {"MNU_Web", "We&b", kWeb},
    {"MNU_Help", "&Help", kHelp},
}};

// Rows for players, results and web sites stand in one list, all marked visible. Each separator
// has a name, so it can be addressed alone, and the two Print rows are told apart only by theirs.
constexpr std::array kTree{
    Item("TreeMenu_Players_New", "New Player..."),
    Item("TreeMenu_Players_Update", "Update..."),
    Item("TreeMenu_Players_Delete", "Delete"),
    Dash("TreeMenu_Divider1"),
    Item("TreeMenu_Players_EMail", "Send E-Mail..."),
    Dash("TreeMenu_Divider2"),
    Item("TreeMenu_Clear", "Cut/Clear"),
    Item("TreeMenu_Copy", "Copy"),
    Item("TreeMenu_Paste", "Paste"),
    Dash("TreeMenu_Divider3"),
    Item("TreeMenu_Players_Print", "Print..."),
    Item("TreeMenu_Results_Print", "Print..."),
    Dash("TreeMenu_Site_Divider1"),
    Item("TreeMenu_Site_New", "New Web Site..."),
    Item("TreeMenu_Site_Update", "Update..."),
    Item("TreeMenu_Site_Delete", "Delete"),
    Dash("TreeMenu_Site_Divider2"),
    Item("TreeMenu_Site_GoTo", "Go To..."),
};

// A row without a fourth value gets no separator after it. The keys are the same ones ToolDrawings
// in Icons.cpp uses, so a renamed key must change in both places or its picture becomes a plain
// square.
constexpr std::array<ToolKeyRow, 32> kToolBar{{
    {"New", "Opens a new pool", "New Pool"},
    {"Open", "Opens an existing pool file", "Open"},
    {"Save", "Saves current pool", "Save", true},
    {"Preferences", "Personal preferences", "Preferences", true},
    {"Setup", "Setup", "Setup"},
    {"EntryStyle", "Entry Style", "Entry Style"},
    {"Options", "Tournament Options", "Options"},
    {"Pairings", "Tournament Pairings", "Pairings"},
    {"Results", "Tournament Results", "Results"},
    {"NewWebSite", "New Web Site", "New Web Site", true},
    {"NewPlayer", "New Player", "New Player"},
    {"DeletePlayer", "Delete Player", "Delete Player"},
    {"UpdatePlayer", "Update Player", "Update Player", true},
    {"CurrentStandings", "Current Standings", "Current Standings"},
    {"ProjectedStandings", "Projected Standings", "Projected Standings"},
    {"ChampionsSummary", "Champions Summary", "Champions Summary", true},
    {"ReportOptions", "Report Options", "Report Options"},
    {"ReportPackage", "Report Package", "Report Package", true},
    {"PoolOrganizer", "Pool Organizer", "Pool Organizer"},
    {"Import", "Import", "Import"},
    {"LoadPairingsResults", "Load Pairings/Results", "Load Pairings/Results"},
    {"SetupWizard", "Setup Wizard", "Setup Wizard"},
    {"PickVerification", "Pick Verification", "Pick Verification"},
    {"FTPManager", "FTP Manager", "FTP Manager"},
    {"BuildWebSite", "Build Web Site", "Build Web Site", true},
    {"CreateMiniPool", "Create 2nd Chance Pool", "Create 2nd Chance Pool"},
    {"CreateRepickPool", "Create Repick Pool", "Create Repick Pool", true},
    {"Email", "Email", "Deploy via E-Mail"},
    {"Network", "Network", "Deploy via Network"},
    {"PickDisk", "PickDisk", "Deploy via Disk"},
    {"DeployWeb", "DeployWeb", "Deploy via Web", true},
    {"Help", "Help", "On-Line Manual"},
}};

}  // namespace

// The spans point at constants that last as long as the program, so callers may keep them.
std::span<const MenuRow> MenuBarTable() { return kMenus; }
std::span<const MenuItemRow> TreeMenuItems() { return kTree; }
std::span<const ToolKeyRow> ToolBarKeys() { return kToolBar; }

// The index is the item's own number counted from the row's first, not its position: the first
// custom site is "MNU_Web_Custom(1)". It is not checked against the row's count.
std::string ArrayItemName(std::string_view name, int index) {
    // The name becomes a string first because a string_view cannot be joined to a literal with +.
    return std::string(name) + "(" + std::to_string(index) + ")";
}

}  // namespace zb
