// A report run whose destination is mail: the driver writes the pages, then
// the fake xdg-email receives them with the report's title and the routed
// players.
#include <gtest/gtest.h>

#include "model/PlayerTable.h"
#include "platform/XdgEmail.h"
#include "remote/Mail.h"
#include "reports/ReportsFixture.h"
#include "support/FakeXdgEmail.h"

namespace zbtest {
namespace {

// Drives one player listing through a real report driver and mailer, with a fake message port, a
// fake mail program and inert destinations around them. The rig joins both halves: the driver
// writes pages and keeps their title, list and folder in its Run, and the mailer reads that state
// through callbacks when it needs it. The test then compares the arguments and the attachment that
// reached the fake.
struct ReportMailWarnings : zb::WarningService {
    void ShowWarning(zb::WarningKind kind) override { shown.push_back(kind); }
    std::vector<zb::WarningKind> shown;
};

// Members are built in declaration order, so what the mailer and the driver are given must stand
// above them. The callbacks and the constructor keep pointers into this object, so a copied rig
// would still work on the original.
struct ReportMailRig {
    zb::Pool pool = ReportPool();
    zb::RunFlags flags;
    zb::Settings settings;
    FakeMessagePort port;
    zb::Messages messages{port};
    zb::ReportWriters writers;
    zb::ReportWriterTable table;
    zb::InertPaperDestination paper;
    zb::InertExportDestination exports;
    zb::InertUploadDestination upload;
    zb::InertReportSelection selection;
    RecordingDesktop desktop;
    DirectWorking working;
    ReportMailWarnings warnings;
    zb::XdgEmailProgram xdg;
    zb::MailFolders folders;
    // The callback names the driver, which is declared further down. That is sound because it runs
    // on a call, not while the mailer is built.
    zb::ReportMailer mail{[this] {
                              return zb::MailServices{pool,    settings, messages, warnings, xdg, folders,
                                                      ProgramFolder(), "", {}, {}, {}};
                          },
                          [this] {
                              zb::ReportMail r;
                              r.Code = flags.CurrentReportCode;
                              r.Mode = flags.StandingsMode;
                              r.BuildingPackage = flags.BuildingReportPackage;
                              r.WorkingReportTitle = driver.Run.WorkingReportTitle;
                              r.Pages = driver.Run.PagesWritten;
                              // PageFolder may be unset, and then Folder keeps its default.
                              if (driver.Run.PageFolder) r.Folder = driver.Run.PageFolder->folder;
                              return r;
                          }};
    zb::ReportDriver driver{pool, flags, settings, messages, table,
                            zb::ReportDestinations{paper, exports, mail, upload, selection, desktop, working}};

    ReportMailRig() {
        writers.Register(table);
        working.driver = &driver;
        working.flags = &flags;
        // A fixed date keeps the run independent of the day it is made.
        driver.Today = [] { return std::string("12/14/2026"); };
        settings.PrefDisplayReportSelection = "N";
        settings.PrefReportDefault = "2";
        settings.PrefMailType = "2";
        settings.PrefAttachType = "0";
        pool.Setup.RouteUsing = 0;
        zb::PlayerTable& t = pool.Players;
        // The count must be set before the resize, which gets nothing but the table to size from.
        // Players start at index 1.
        t.PlayerCount = 2;
        zb::ResizePlayerArrays(t);
        t.PlayerIds[1] = "ann@example.org";
        t.PlayerIds[2] = "bob@example.org";
        t.PlayerRouteMailFlags[1] = "Y";
        t.PlayerRouteMailFlags[2] = "N";
    }
};

TEST(ReportMail, TheDriverMailsThePagesItWrote) {
    ReportMailRig rig;
    FakeXdgEmail fake;
    rig.flags.CurrentReportCode = zb::ReportCode::PlayerListing;
    rig.driver.PrintReport();
    EXPECT_TRUE(rig.port.boxes.empty()) << rig.port.LastText();
    const auto calls = fake.Calls();
    // ASSERT stops the test here, since calls[0] below needs an element.
    ASSERT_EQ(calls.size(), 1u);
    const std::string title(zb::Trim(rig.driver.Run.WorkingReportTitle));
    ASSERT_FALSE(title.empty());
    // The fake's view of the call is matched whole and in order. Ann's route flag is "Y" and Bob's
    // "N", so her address alone ends the list.
    const std::vector<std::string> expected = {"--utf8",           "--subject",      title, "--attach",
                                               "playerlisting.html", "ann@example.org"};
    std::vector<std::string> shown = FakeXdgEmail::Shown(calls[0]);
    EXPECT_EQ(shown, expected);
    // The page the players get is the one the driver wrote.
    const std::string page = ReadFile(calls[0].files / "playerlisting.html");
    EXPECT_NE(page.find("ann@example.org"), std::string::npos);
}

}  // namespace
}  // namespace zbtest
