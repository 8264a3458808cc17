// Every menu item, tree-menu item and tool-bar key of the running program,
// clicked as the organiser clicks it: each one does its work (a dialog, a
// message of its own, a change on screen or in the pool) or shows the one
// "not available yet" message, and never asks for anything first. Dialogs
// that open are recorded and closed.
#include <gtest/gtest.h>

#include "CommandHarness.h"

namespace zbtest {
namespace {

TEST(CommandSeams, EveryMenuItemAndKeyWorksOrSaysItIsNotAvailable) {
    ProgramWalk walk;
    walk.WalkEveryCommand();
}

}  // namespace
}  // namespace zbtest
