// Every start-up step, menu item, tree-menu item and tool-bar key of the
// running program, clicked as the organiser clicks it: each one does its
// work (a dialog, a message of its own, a change on screen or in the pool),
// none does nothing and none says it is not available. Dialogs that open
// are recorded and closed.
#include <gtest/gtest.h>

#include "CommandHarness.h"

namespace zbtest {
namespace {

TEST(CommandSeams, EveryStartupStepMenuItemAndKeyDoesItsWork) {
    ProgramWalk walk;
    // A first run greets the organiser (the tip of the day of later runs:
    // ShellProgramTest).
    EXPECT_EQ(walk.startup, std::vector<std::string>{"zb::Welcome"});
    walk.WalkEveryCommand();
}

}  // namespace
}  // namespace zbtest
