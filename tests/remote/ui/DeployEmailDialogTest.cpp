// The "Deploy via Email" dialog on the offscreen platform: the stored choice
// ticked at load, Ok storing the new one, Cancel storing nothing, and help.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPoint>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include "mainwindow/DialogProbe.h"
#include "model/Pool.h"
#include "remote/ui/frmDeployEmail.h"

namespace zbtest {
namespace {

// A click on the option's round indicator, as the organiser ticks it.
void TickDeployOption(QWidget& dialog, const char* name) {
    // Get looks the button up by its name, and the click then goes through real mouse handling
    // rather than setChecked.
    auto* option = Get<QRadioButton>(dialog, name);
    // The point lies 6 pixels from the left edge at half height, where the indicator is drawn. A
    // radio button reacts only inside its style's click area, so the default click at the widget's
    // centre can miss when the button is wider than its text.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

TEST(DeployEmailDialog, LoadTicksTheStoredChoiceAndOkStoresTheNewOne) {
    // Each row gives the stored code, the option expected ticked at load, the option then clicked
    // and the code expected after Ok. The blank row covers a pool with no choice made: it loads as
    // RB_AttachRemote, and Ok then stores "A" although the click changes no tick.
    const struct {
        const char* stored;
        const char* ticked;
        const char* clicked;
        const char* result;
    } cases[] = {
        {"A", "RB_AttachRemote", "RB_AttachLink", "L"},
        {"L", "RB_AttachLink", "RB_UseWebDeploy", "W"},
        {"W", "RB_UseWebDeploy", "RB_AttachRemote", "A"},
        {" ", "RB_AttachRemote", "RB_AttachRemote", "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        zb::Pool pool;
        pool.Setup.EmailDeployMode = c.stored;
        zb::frmDeployEmail dialog(pool);
        dialog.show();
        // All three options are checked, so a second tick would fail as well as a missing one. The
        // std::string makes this a comparison of text; two const char pointers would compare
        // addresses.
        for (const char* name : {"RB_AttachRemote", "RB_AttachLink", "RB_UseWebDeploy"}) {
            EXPECT_EQ(Get<QRadioButton>(dialog, name)->isChecked(), std::string(name) == c.ticked) << name;
        }
        TickDeployOption(dialog, c.clicked);
        Click(dialog, "BUT_Ok");
        // The dialog was opened with show(), not exec(), so the clicks run straight from the test
        // and the outcome is read from result().
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(pool.Setup.EmailDeployMode.Str(), c.result);
        EXPECT_TRUE(pool.PoolChanged);
    }
}

TEST(DeployEmailDialog, CancelStoresNothingAndTheButtonsAskForHelp) {
    zb::Pool pool;
    pool.Setup.EmailDeployMode = "L";
    std::vector<std::pair<zb::HelpCommand, int>> asked;
    zb::frmDeployEmail dialog(pool, nullptr, [&](zb::HelpCommand command, int topic) { asked.emplace_back(command, topic); });
    dialog.show();
    Click(dialog, "BUT_Details");
    Click(dialog, "BUT_Help");
    const std::vector<std::pair<zb::HelpCommand, int>> expected = {{zb::HelpCommand::Topic, 186},
                                                                   {zb::HelpCommand::ActiveWindow, 0}};
    EXPECT_EQ(asked, expected);
    // Without ticking something other than the stored "L", Cancel would have nothing to discard
    // and the checks below would prove little.
    TickDeployOption(dialog, "RB_UseWebDeploy");
    Click(dialog, "BUT_Cancel");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(pool.Setup.EmailDeployMode.Str(), "L");
    EXPECT_FALSE(pool.PoolChanged);
}

}  // namespace
}  // namespace zbtest
