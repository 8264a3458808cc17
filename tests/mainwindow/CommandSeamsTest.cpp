// Every start-up step, menu item, tree-menu item and tool-bar key of the
// running program, clicked as the organiser clicks it: each one does its
// work (a dialog, a message of its own, a change on screen or in the pool, a
// help page in the browser), none does nothing and none says it is not
// available. Dialogs that open are recorded and closed; every message box
// must be one the command is known to show (the table below), and none may
// carry the failure form.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <QTest>

#include "CommandHarness.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;

// A box a command may show: its title and the opening words of its text.
struct WalkBox {
    const char* command;
    const char* title;
    const char* opening;
};

// What the walk's pool and program folder make each command say.
const WalkBox kWalkBoxes[] = {
    {"MNU_Enter_Pairings", "Zembrook Message",
     "You are about to edit the pairings information although you already have recorded game results"},
    // A separate program that this installation does not hold.
    {"MNU_File_Upgrade_Wizard", "Zembrook Error", "The File Upgrade Wizard is not installed."},
    // The walk's pool has no rules, prizes or news of its own.
    {"MNU_Print_Tournament_Rules", "Zembrook Message", "You have not defined any Tournament Rules yet"},
    {"MNU_Print_Tournament_Rules", "Zembrook Message", "Your Tournament Rules file could not be found."},
    {"MNU_Print_Tournament_Prizes", "Zembrook Message", "You have not defined any Tournament Prizes yet"},
    {"MNU_Print_Tournament_Prizes", "Zembrook Message", "Your Tournament Prizes file could not be found."},
    {"MNU_Print_Tournament_News", "Zembrook Message", "You have not defined any Tournament News yet"},
    {"MNU_Print_Tournament_News", "Zembrook Message", "Your Tournament News file could not be found."},
    {"key Pairings", "Zembrook Message",
     "You are about to edit the pairings information although you already have recorded game results"},
    // The dialog says so once it has loaded; the walk may close it before that.
    {"MNU_Tournament_Setup", "Zembrook Message",
     "You have already recorded game results and/or have player/default picks"},
    {"key Setup", "Zembrook Message", "You have already recorded game results and/or have player/default picks"},
    // The walk's pool was never saved to a file nor deployed by web.
    {"MNU_DeployPickDisk", "Zembrook Message", "You must first save your pool to a file before you can deploy"},
    {"key PickDisk", "Zembrook Message", "You must first save your pool to a file before you can deploy"},
    {"MNU_Load_Web_Site", "Zembrook Message", "It appears you have not yet used the 'Deploy via Web' option"},
    // No address of the maker is built in.
    {"MNU_Help_Updates", "Zembrook Error", "Error: The address of the maker's web server has not been set."},
    {"MNU_Help_Web", "Zembrook Message", "No address has been set for the Zembrook web site"},
    {"MNU_Tech_Support", "Zembrook Message", "No address has been set for the Zembrook web site"},
    {"MNU_Tournament_Teamplates", "Zembrook Message", "No address has been set for the Zembrook web site"},
    // The program folder's one site has an ftp: address, which is never opened.
    {"MNU_Web_Custom(1)", "Zembrook Message", "The address of the web site League Office (ftp://league.example/)"},
    {"MNU_Web_Site_GoTo", "Zembrook Message", "The address of the web site League Office (ftp://league.example/)"},
    {"TreeMenu_Site_GoTo", "Zembrook Message", "The address of the web site League Office (ftp://league.example/)"},
    {"MNU_Web_Site_Delete", "Delete Web Site", "Are you sure you want to delete \"League Office\"?"},
    {"TreeMenu_Site_Delete", "Delete Web Site", "Are you sure you want to delete \"League Office\"?"},
};

bool AllowedWalkBox(const std::string& command, const std::string& title, const std::string& text) {
    // The failure form: a sentence, two line feeds, then the error's number.
    if (text.find("\n\nError: ") != std::string::npos || text.find("\n\nError number: ") != std::string::npos) {
        return false;
    }
    return std::any_of(std::begin(kWalkBoxes), std::end(kWalkBoxes), [&](const WalkBox& b) {
        return *b.opening != '\0' && command == b.command && title == b.title && text.rfind(b.opening, 0) == 0;
    });
}

// The lines the recording browser has written.
std::size_t WalkPagesOpened(const fs::path& log) {
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(CommandSeams, EveryStartupStepMenuItemAndKeyDoesItsWork) {
    ProgramWalk walk;
    // A first run greets the organiser (the tip of the day of later runs:
    // ShellProgramTest).
    EXPECT_EQ(walk.startup, std::vector<std::string>{"zb::Welcome"});

    // The shipped help pages, a shipped history file under the name the pool
    // gives, and a browser that writes down what it is given.
    fs::copy(ShippedData("help"), walk.Folder() / "help", fs::copy_options::recursive);
    fs::create_directory(walk.Folder() / "history");
    fs::copy_file(ShippedData("history/MEN.HIS"), walk.Folder() / "history" / "history.dat");
    const fs::path log = walk.Folder() / "pages.txt";
    const fs::path browser = walk.Folder() / "browser.sh";
    std::ofstream(browser) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log.string() << "'\n";
    fs::permissions(browser, fs::perms::owner_all);
    zb::Settings& settings = walk.Program().session.settings;
    settings.PrefBrowserType = "C";
    settings.PrefCustomBrowser = zb::StoredPathFromUtf8(browser.string());
    std::size_t pages = 0;
    walk.openedElsewhere = [&] {
        const bool opened = QTest::qWaitFor([&] { return WalkPagesOpened(log) > pages; }, 5000);
        pages = WalkPagesOpened(log);
        return opened;
    };

    walk.afterCommand = [&](const std::string& name) {
        const RecordingQtPort& port = walk.Port();
        for (std::size_t i = 0; i < port.boxes.size(); ++i) {
            EXPECT_TRUE(AllowedWalkBox(name, port.titles[i], port.boxes[i]))
                << name << " showed the box \"" << port.titles[i] << "\": \"" << port.boxes[i] << "\"";
        }
        pages = WalkPagesOpened(log);
    };
    walk.WalkEveryCommand();
    // Help ran: its pages reached the browser.
    EXPECT_GT(WalkPagesOpened(log), 0u);
}

}  // namespace
}  // namespace zbtest
