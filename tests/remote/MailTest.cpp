// Mail with a fake xdg-email first on the PATH: what each mode hands the
// mail program, the pool copies, the report files and PDF, the mailto:
// path, and the failures that stop a mailing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/NewPool.h"
#include "model/PlayerTable.h"
#include "model/Pool.h"
#include "shell/PoolFile.h"
#include "model/RecordCodec.h"
#include "model/WholeFile.h"
#include "platform/SecretStore.h"
#include "platform/XdgEmail.h"
#include "remote/KitFiles.h"
#include "remote/Mail.h"
#include "shell/FolderHandle.h"
#include "shell/HtmlText.h"
#include "shell/Settings.h"
#include "shell/Warnings.h"
#include "../reports/ReportsFixture.h"
#include "scoring/SizePlayers.h"
#include "support/FakeMessages.h"
#include "support/ComposeStringMailer.h"
#include "support/DeployedPage.h"
#include "support/FakeXdgEmail.h"
#include "support/Files.h"
#include "support/TestEnv.h"

namespace zbtest {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// The names of a call's attachments, in order.
Args AttachedNames(const FakeXdgEmail::Call& call) {
    Args attached;
    const Args shown = FakeXdgEmail::Shown(call);
    for (std::size_t i = 1; i < shown.size(); ++i)
        if (shown[i - 1] == "--attach") attached.push_back(shown[i]);
    return attached;
}

struct MailWarningsLog : zb::WarningService {
    void ShowWarning(zb::WarningKind kind) override { shown.push_back(kind); }
    std::vector<zb::WarningKind> shown;
};

// A pool of four players routed by Info1: Ann (routed, printed), Bob
// (routed), Cy (routed, no address) and Dee (address, not routed).
struct MailRig {
    fs::path folder = MakeTempDir("mailprog");
    fs::path output = MakeTempDir("mailout");
    FakeMessagePort port;
    zb::Messages messages{port};
    zb::Settings settings;
    zb::SecretStore secrets{folder / "key"};
    zb::PoolTrust trust{folder, secrets};
    MailWarningsLog warnings;
    zb::XdgEmailProgram xdg;
    zb::MailFolders folders;
    zb::Pool pool;
    std::vector<std::string> mailtoLinks;
    bool pdfMade = true;
    std::vector<fs::path> pdfAsked;
    std::string makerWebHost = "maker.example.org:8080";  // "Maker Web Host"
    std::optional<std::string> siteAnswer;               // the organiser's answer when asked for the site
    std::vector<std::string> askedFor;
    std::string reportTitle = "Current Standings   ";

    MailRig() {
        fs::copy_file(ShippedData("TEMPLATE.DAT"), folder / "TEMPLATE.DAT");
        zb::NewPool(pool, {folder, &messages, nullptr, false, 2026});
        pool.PoolPath = folder / "office.zb";
        pool.Setup.TourneyName = "Office Pool";
        pool.Setup.RouteUsing = 1;
        pool.Setup.OutputFolder = zb::StoredFromPath(output);
        pool.Setup.FtpHost = "ftp.example.org";
        pool.Setup.FtpUser = "organiser";
        pool.Setup.FtpPassword = "s3cret";
        pool.Setup.WebAccountPassword = "hosted";
        pool.Report.WebExtension = ".html";
        settings.PrefMailType = "2";
        settings.PrefAttachType = "0";
        zb::PlayerTable& t = pool.Players;
        t.PlayerCount = 4;
        zb::ResizePlayerArrays(t);
        const char* ids[] = {"Ann", "Bob", "Cy", "Dee"};
        const char* mail[] = {"ann@example.org", "bob@example.org", "  ", "dee@example.org"};
        const char* routed[] = {"Y", "Y", "Y", "N"};
        const char* printed[] = {"Y", "N", "Y", "Y"};
        for (std::size_t p = 1; p <= 4; ++p) {
            t.PlayerIds[p] = ids[p - 1];
            t.PlayerInfo1Values[p] = mail[p - 1];
            t.PlayerRouteMailFlags[p] = routed[p - 1];
            t.PlayerPrintFlags[p] = printed[p - 1];
        }
        pool.PoolChanged = true;
    }

    zb::MailServices Services() {
        return zb::MailServices{
            pool, settings, messages, warnings, xdg, folders, folder, makerWebHost,
            [this](std::string_view link) { mailtoLinks.emplace_back(link); },
            [this](const fs::path& target) {
                return zb::SavePoolCopyForPlayers(pool, zb::PoolFileServices{folder, messages, secrets, settings},
                                                  target);
            },
            [this](std::string_view action) {
                askedFor.emplace_back(action);
                return siteAnswer;
            },
            {},
            &trust};
    }

    // The pool set to mail the entry page of a web deployment of `type`
    // ("A", "B") from a web folder of its own, which is returned.
    fs::path WebDeployment(const char* type, const std::string& sendTo = "") {
        pool.Setup.EmailDeployMode = "W";
        pool.Setup.WebDeployType = type;
        if (!sendTo.empty()) pool.Setup.WebSendTo = sendTo;
        const fs::path web = MakeTempDir("mailweb");
        pool.Setup.WebFolder = zb::StoredFromPath(web);
        return web;
    }

    // The report a run just wrote: `pages` in the output folder (or its
    // package folder), each page's text its own name.
    zb::ReportMail Report(zb::ReportCode code, zb::StandingsKind mode = zb::StandingsKind::Current,
                          bool package = false, const std::vector<fs::path>& pages = {}) {
        zb::ReportMail r;
        r.Code = code;
        r.Mode = mode;
        r.BuildingPackage = package;
        const fs::path pageFolder = package ? output / "reportpackage" : output;
        for (const fs::path& page : pages) WriteFile(pageFolder / page, page.string());
        r.Pages.assign(pages.begin(), pages.end());
        r.Folder = zb::FolderHandle::Open(pageFolder, true).folder;
        r.WorkingReportTitle = reportTitle;
        r.CreatePdf = [this](const fs::path& path) {
            pdfAsked.push_back(path);
            if (pdfMade) WriteFile(path, "%PDF-1.4 report");
            return pdfMade;
        };
        return r;
    }

    bool Send(zb::MailMode mode, std::string_view recipient = "", const zb::ReportMail* report = nullptr) {
        zb::Mailer mailer(Services());
        mailer.SendMail(mode, recipient, report);
        return mailer.MailFailed;
    }

    void MakeEntryPage() {
        const fs::path web = MakeTempDir("mailweb");
        pool.Setup.WebFolder = zb::StoredFromPath(web);
        WriteFile(web / "tournamententry.html", "<html>entry</html>");
        EXPECT_TRUE(RecordAsDeployed(trust, web, "tournamententry.html"));
    }
    void MakeKit(const std::string& folderName = "remote", const std::string& file = "zbrsetup.exe") {
        WriteFile(folder / folderName / file, "MZ installer");
    }
};

const std::string kCrLf = "\r\n";

TEST(MailProgram, EachModeHandsOverSubjectTextAttachmentsAndRecipients) {
    const std::string deployIntro = "Enter your message here." + kCrLf + kCrLf;
    const struct {
        const char* name;
        zb::MailMode mode;
        std::function<void(MailRig&)> prepare;
        std::string recipient;
        std::optional<zb::ReportCode> reportCode;
        Args expected;
    } cases[] = {
        {"pool file: the copy as mypool.zb, nobody chosen", zb::MailMode::PoolFile, {}, "", std::nullopt,
         {"--utf8", "--attach", "mypool.zb"}},
        {"general message", zb::MailMode::General, {}, "", std::nullopt,
         {"--utf8", "--subject", "Office Pool", "ann@example.org", "bob@example.org"}},
        {"one player, trimmed", zb::MailMode::Player, {}, "  carl@example.org ", std::nullopt, {"--utf8", "carl@example.org"}},
        {"report pages to the routed players", zb::MailMode::Report,
         [](MailRig& r) { WriteFile(r.output / "projectedstandings.html", "3"); }, "", zb::ReportCode::Standings,
         {"--utf8", "--subject", "Current Standings", "--attach", "currentstandings.html", "--attach",
          "currentstandings2.html", "ann@example.org", "bob@example.org"}},
        {"player picks reach the routed players chosen for printing", zb::MailMode::Report, {}, "",
         zb::ReportCode::PlayerPicks,
         {"--utf8", "--subject", "Current Standings", "--attach", "playerpicks.html", "ann@example.org"}},
        {"letters beyond the code page reach the mail program as letters", zb::MailMode::General,
         [](MailRig& r) { r.pool.Setup.TourneyName = "&#1050;&#1091;&#1073; \xC9t\xE9 &#1;"; }, "",  // all 30 places
         std::nullopt,
         {"--utf8", "--subject", "\u041a\u0443\u0431 \u00c9t\u00e9 &#1;", "ann@example.org", "bob@example.org"}},
        {"a report title with such letters", zb::MailMode::Report,
         [](MailRig& r) { r.reportTitle = "&#1058;&#1072;&#1073;&#1083;&#1080;&#1094;&#1072;  "; }, "",
         zb::ReportCode::PlayerPicks,
         {"--utf8", "--subject", "\u0422\u0430\u0431\u043b\u0438\u0446\u0430", "--attach", "playerpicks.html",
          "ann@example.org"}},
        {"no routing: no recipients", zb::MailMode::General, [](MailRig& r) { r.pool.Setup.RouteUsing = 4; }, "", std::nullopt,
         {"--utf8", "--subject", "Office Pool"}},
        {"routing by player ID", zb::MailMode::General,
         [](MailRig& r) {
             r.pool.Setup.RouteUsing = 0;
             r.pool.Players.PlayerIds[1] = "ann.id@example.org";
             r.pool.Players.PlayerIds[2] = " bob.id@example.org ";
             r.pool.Players.PlayerIds[3] = "";
         },
         "", std::nullopt, {"--utf8", "--subject", "Office Pool", "ann.id@example.org", "bob.id@example.org"}},
        {"deploy with the installer attached", zb::MailMode::Wizard,
         [](MailRig& r) {
             r.pool.Setup.EmailDeployMode = "A";
             r.MakeKit("REMOTE", "ZbrSetup.EXE");
         },
         "", std::nullopt,
         {"--utf8", "--subject", "Zembrook Remote", "--body", deployIntro + "\n", "--attach", "ZBRSETUP.EXE",
          "--attach", "tourney.zbr", "ann@example.org", "bob@example.org"}},
        {"deploy with a download link", zb::MailMode::Wizard, [](MailRig& r) { r.pool.Setup.EmailDeployMode = "L"; },
         "", std::nullopt,
         {"--utf8", "--subject", "Zembrook Remote", "--body",
          deployIntro + "Click on the link below to download the remote software:" + kCrLf + kCrLf +
              "http://maker.example.org:8080/download/zb2002/zbrsetup.exe" + kCrLf + kCrLf + "\n",
          "--attach", "tourney.zbr", "ann@example.org", "bob@example.org"}},
        {"deploy with the web entry page", zb::MailMode::Wizard,
         [](MailRig& r) {
             r.pool.Setup.EmailDeployMode = "W";
             r.pool.Setup.WebDeployType = "B";
             r.MakeEntryPage();
         },
         "", std::nullopt,
         {"--utf8", "--subject", "Zembrook Remote", "--body", deployIntro + "\n", "--attach", "tournamententry.html",
          "ann@example.org", "bob@example.org"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MailRig rig;
        FakeXdgEmail fake;
        if (c.prepare) c.prepare(rig);
        std::vector<fs::path> pages;
        if (c.reportCode == zb::ReportCode::Standings) pages = {"currentstandings2.html", "currentstandings.html"};
        if (c.reportCode == zb::ReportCode::PlayerPicks) pages = {"playerpicks.html"};
        const zb::ReportMail report =
            rig.Report(c.reportCode.value_or(zb::ReportCode::PickSheet), zb::StandingsKind::Current, false, pages);
        EXPECT_FALSE(rig.Send(c.mode, c.recipient, c.reportCode ? &report : nullptr));
        const auto calls = fake.Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(FakeXdgEmail::Shown(calls[0]), c.expected);
        EXPECT_TRUE(rig.port.boxes.empty()) << rig.port.LastText();
        EXPECT_TRUE(rig.mailtoLinks.empty());
    }
}

TEST(MailProgram, SimpleWebDeploymentMailsTheEntryLinkAndKeepsTheMark) {
    MailRig rig;
    FakeXdgEmail fake;
    rig.pool.Setup.EmailDeployMode = "W";
    rig.pool.Setup.WebDeployType = "S";
    rig.pool.Setup.WebSendTo = "boss&co@example.org";
    rig.pool.Setup.WebPoolId = 12;
    rig.pool.Setup.WebPlayerCopy = "Y";
    rig.pool.Setup.WebReceiptMode = "F";
    EXPECT_FALSE(rig.Send(zb::MailMode::Wizard));
    const auto calls = fake.Calls();
    ASSERT_EQ(calls.size(), 1u);
    const Args& args = calls[0].args;
    ASSERT_GE(args.size(), 5u);
    EXPECT_EQ(args[3], "--body");
    const std::string& body = args[4];
    EXPECT_EQ(body.rfind("Enter your message here.\r\n\r\nClick on the link below to make your picks:\r\n\r\n", 0), 0u)
        << body;
    EXPECT_NE(body.find("?AdminEmail=boss%26co@example.org&PoolID=12&PlayerCopy=Y&ReceiptMode=F\r\n\r\n\n*"),
              std::string::npos)
        << body;
    EXPECT_EQ(std::count(args.begin(), args.end(), "--attach"), 0);
}

TEST(MailProgram, PoolCopiesCarryNoUploadAccountAndLeaveTheOpenPoolAlone) {
    FakeXdgEmail fake;
    fs::path privateFolder;
    {
        MailRig rig;
        const std::string poolPath = rig.pool.PoolPath;
        EXPECT_FALSE(rig.Send(zb::MailMode::PoolFile));
        EXPECT_EQ(rig.pool.PoolPath, poolPath);
        EXPECT_TRUE(rig.pool.PoolChanged);
        EXPECT_EQ(rig.pool.Setup.FtpPassword.Trimmed(), "s3cret");
        EXPECT_FALSE(fs::exists(poolPath)) << "the pool's own file is not written";
        EXPECT_FALSE(fs::exists(rig.folder / "mypool.zb")) << "the program's path writes to a private folder";

        const auto calls = fake.Calls();
        ASSERT_EQ(calls.size(), 1u);
        const fs::path attached = calls[0].args.at(2);
        privateFolder = attached.parent_path();
        struct stat st {};
        ASSERT_EQ(::stat(privateFolder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);

        const std::string bytes = ReadFile(calls[0].files / "mypool.zb");
        ASSERT_GE(bytes.size(), zb::SetupRecord::kSize);
        std::vector<std::uint8_t> raw(bytes.begin(), bytes.begin() + zb::SetupRecord::kSize);
        const auto copy = zb::DecodeRecord<zb::SetupRecord>(
            std::span<const std::uint8_t, zb::SetupRecord::kSize>(raw.data(), zb::SetupRecord::kSize));
        EXPECT_TRUE(copy.FtpPassword.IsBlank());
        EXPECT_TRUE(copy.WebAccountPassword.IsBlank());
        EXPECT_TRUE(copy.FtpHost.IsBlank());
        EXPECT_TRUE(copy.FtpUser.IsBlank());
        EXPECT_EQ(copy.TourneyName.Trimmed(), "Office Pool");
        EXPECT_EQ(bytes.find("s3cret"), std::string::npos);
        EXPECT_TRUE(fs::exists(privateFolder));
    }
    EXPECT_FALSE(fs::exists(privateFolder)) << "the private folder goes with the program";
}

// Only the pages the run wrote go out, read as they were written: earlier
// pages of the same name pattern, other files and links beside them are
// never attached, nor what a link leads to.
TEST(MailProgram, OnlyThePagesTheRunWroteAreAttached) {
    const fs::path privateKey = MakeTempDir("mailkey") / "id_rsa";
    WriteFile(privateKey, "-----BEGIN PRIVATE KEY-----");
    const struct {
        const char* name;
        zb::ReportCode code;
        zb::StandingsKind mode;
        bool package;
        std::vector<fs::path> pages;   // written by the run
        std::vector<std::string> others;  // already in the output folder
        Args attached;
    } cases[] = {
        {"configurable standings", zb::ReportCode::Standings, zb::StandingsKind::Configurable, false,
         {"configurablestandings.html", "configurablestandings3.html"},
         {"configurablestandings4.html", "currentstandings.html", "configurablestandings.txt"},
         {"configurablestandings.html", "configurablestandings3.html"}},
        {"every page of the package", zb::ReportCode::PlayerListing, zb::StandingsKind::Current, true,
         {"reportpackage.html", "playerpicks2.HTML"}, {"reportpackage/notes.txt", "reportpackage/zz2.html", "playerlisting.html"},
         {"playerpicks2.HTML", "reportpackage.html"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MailRig rig;
        FakeXdgEmail fake;
        for (const std::string& f : c.others) WriteFile(rig.output / f, f);
        const zb::ReportMail report = rig.Report(c.code, c.mode, c.package, c.pages);
        const fs::path pageFolder = c.package ? rig.output / "reportpackage" : rig.output;
        fs::create_symlink(privateKey, pageFolder / "zz.html");
        rig.Send(zb::MailMode::Report, "", &report);
        const auto calls = fake.Calls();
        ASSERT_EQ(calls.size(), 1u);
        const Args attached = AttachedNames(calls[0]);
        EXPECT_EQ(attached, c.attached);
        for (const std::string& name : attached) EXPECT_EQ(ReadFile(calls[0].files / name), name);
        for (std::size_t i = 1; i < calls[0].args.size(); ++i) {
            if (calls[0].args[i - 1] == "--attach") {
                EXPECT_NE(fs::path(calls[0].args[i]).parent_path(), pageFolder) << "handed over as a copy";
            }
        }
    }

    // A page the run wrote that became a link before the mailing is not
    // followed: the mailing says so and attaches nothing of it.
    MailRig rig;
    FakeXdgEmail fake;
    const zb::ReportMail report = rig.Report(zb::ReportCode::PlayerListing, zb::StandingsKind::Current, false,
                                             {"playerlisting.html", "playerlisting2.html"});
    fs::remove(rig.output / "playerlisting2.html");
    fs::create_symlink(privateKey, rig.output / "playerlisting2.html");
    rig.Send(zb::MailMode::Report, "", &report);
    EXPECT_TRUE(rig.port.LastText().starts_with("An error occurred loading the report files into the mail message from " +
                                                rig.output.string() + "."))
        << rig.port.LastText();
    for (const auto& call : fake.Calls())
        for (const auto& file : fs::directory_iterator(call.files))
            EXPECT_EQ(ReadFile(file.path()).find("PRIVATE"), std::string::npos);
}

// A page of a large pool (standings of every player on one page) runs past
// the small files' cap: the mailing attaches it whole, as the upload sends it.
TEST(MailProgram, APageOfALargePoolIsAttachedWhole) {
    MailRig rig;
    FakeXdgEmail fake;
    const zb::ReportMail report = rig.Report(zb::ReportCode::Standings, zb::StandingsKind::Current, false,
                                             {"currentstandings.html"});
    const std::string page = "<html>" + std::string((std::size_t{9} << 20), 'x') + "</html>";
    ASSERT_GT(page.size(), zb::kSmallFileMost);
    WriteFile(rig.output / "currentstandings.html", page);
    EXPECT_FALSE(rig.Send(zb::MailMode::Report, "", &report)) << rig.port.LastText();
    const auto calls = fake.Calls();
    ASSERT_EQ(calls.size(), 1u) << rig.port.LastText();
    EXPECT_EQ(AttachedNames(calls[0]), Args{"currentstandings.html"});
    EXPECT_TRUE(ReadFile(calls[0].files / "currentstandings.html") == page);
}

// A report run mails what it wrote, read through the folder it wrote to,
// though files and links were planted beside its pages while it ran and the
// folder was swapped for a link before the mailing.
TEST(MailProgram, AReportRunMailsOnlyItsOwnPages) {
    const fs::path privateKey = MakeTempDir("mailkey") / "id_rsa";
    WriteFile(privateKey, "-----BEGIN PRIVATE KEY-----");
    MailRig rig;
    FakeXdgEmail fake;
    DriverHarness h;
    SizePlayers(h.pool, 3);
    h.pool.Report.PlayerListingBreak = "Y";
    h.pool.Report.PlayerListingBreakCount = 1;
    const fs::path out = rig.output / "pages";
    h.pool.Setup.OutputFolder = zb::StoredFromPath(out);
    h.settings.PrefReportDefault = "2";  // a run to be mailed, mailed by hand below
    h.mail.available = true;
    h.working.onPoll = [&] {
        if (!PageClosed(h.driver, "playerlisting.html") || fs::exists(out / "zz.html")) return;
        fs::create_symlink(privateKey, out / "zz.html");
        fs::create_symlink(privateKey, out / "playerlisting99.html");
        WriteFile(out / "playerlisting98.html", "planted");
    };
    h.Print(zb::ReportCode::PlayerListing);
    ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << ::testing::PrintToString(h.Texts());
    const fs::path documents = MakeTempDir("maildocs");
    WriteFile(documents / "playerlisting.html", "my own page");
    fs::rename(out, rig.output / "moved");
    fs::create_symlink(documents, out);

    zb::ReportMail report = rig.Report(zb::ReportCode::PlayerListing);
    report.Pages = h.driver.Run.PagesWritten;
    report.Folder = h.driver.Run.PageFolder->folder;
    rig.Send(zb::MailMode::Report, "", &report);
    const auto calls = fake.Calls();
    ASSERT_EQ(calls.size(), 1u);
    const Args attached = AttachedNames(calls[0]);
    EXPECT_EQ(attached, (Args{"playerlisting.html", "playerlisting2.html", "playerlisting3.html"}));
    for (const std::string& name : attached)
        EXPECT_EQ(ReadFile(calls[0].files / name), ReadFile(rig.output / "moved" / name)) << name;
}

TEST(MailProgram, ReportPdfIsAttachedOnlyWhenMade) {
    for (bool made : {true, false}) {
        SCOPED_TRACE(made ? "made" : "not made");
        MailRig rig;
        FakeXdgEmail fake;
        rig.settings.PrefAttachType = "1";
        rig.pdfMade = made;
        const zb::ReportMail report = rig.Report(zb::ReportCode::Standings);
        EXPECT_FALSE(rig.Send(zb::MailMode::Report, "", &report));
        ASSERT_EQ(rig.pdfAsked.size(), 1u);
        EXPECT_EQ(rig.pdfAsked[0].filename(), "report.pdf");
        EXPECT_NE(rig.pdfAsked[0].parent_path(), rig.folder);
        const auto calls = fake.Calls();
        ASSERT_EQ(calls.size(), 1u);
        const Args expected = made ? Args{"--utf8", "--subject", "Current Standings", "--attach", "report.pdf",
                                          "ann@example.org", "bob@example.org"}
                                   : Args{"--utf8", "--subject", "Current Standings", "--body", "*",
                                          "ann@example.org", "bob@example.org"};
        EXPECT_EQ(FakeXdgEmail::Shown(calls[0]), expected);
        if (made) {
            EXPECT_EQ(ReadFile(calls[0].files / "report.pdf"), "%PDF-1.4 report");
        }
    }
}

// The real xdg-email hands a Thunderbird-style mail program one compose
// string, which a quote or a comma in a path breaks out of: the pool copy
// goes as mypool.zb and every other file under a plain name, all in the
// mailing's private folder.
TEST(MailProgram, AttachmentsReachAComposeStringUnderPlainNamesOnly) {
    ASSERT_TRUE(ComposeStringMailer::Installed()) << "xdg-email (xdg-utils) is needed";
    const std::string planted = "a',bcc='sender@elsewhere.example',attachment='POOLTRUST.DAT',x='";
    const struct {
        const char* name;
        zb::MailMode mode;
        std::function<void(MailRig&)> prepare;
        Args mustHave;  // attached names that must be there
        bool onlyThose;
    } cases[] = {
        {"a pool whose name holds a quote and a comma", zb::MailMode::PoolFile,
         [](MailRig& r) { r.pool.PoolPath = r.folder / "OFFICE'S POOL, 2.ZB"; }, {"mypool.zb"}, true},
        {"a pool saved under a name that adds a hidden copy", zb::MailMode::PoolFile,
         [&](MailRig& r) { r.pool.PoolPath = MakeTempDir("received") / (planted + ".zb"); }, {"mypool.zb"},
         true},
        // A page the run wrote under such a name goes under its plain form;
        // a file planted beside the pages does not go at all.
        {"a package run whose page has such a name", zb::MailMode::Report,
         [&](MailRig& r) { WriteFile(r.output / "reportpackage" / "zz.html", "planted"); },
         {"a__bcc__sender_elsewhere.example__attachment__POOLTRUST.DAT__x__.html", "reportpackage.html"}, true},
        {"the kit and the installer", zb::MailMode::Wizard,
         [](MailRig& r) {
             r.pool.Setup.EmailDeployMode = "A";
             r.MakeKit();
         },
         {"ZBRSETUP.EXE", "tourney.zbr"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MailRig rig;
        rig.xdg.WaitMilliseconds = 300000;  // a busy machine may start the script slowly
        c.prepare(rig);
        ComposeStringMailer mailer;
        const zb::ReportMail report = rig.Report(zb::ReportCode::ReportPackage, zb::StandingsKind::Current, true,
                                                 {"reportpackage.html", planted + ".html"});
        EXPECT_FALSE(rig.Send(c.mode, "", c.mode == zb::MailMode::Report ? &report : nullptr)) << rig.port.LastText();
        const auto started = mailer.Started();
        ASSERT_TRUE(started.has_value());
        ASSERT_EQ(started->size(), 2u);
        EXPECT_EQ((*started)[0], "-compose");
        const std::string compose = (*started)[1];
        EXPECT_EQ(compose.find("bcc="), std::string::npos) << compose;
        const std::string opening = "attachment='";
        const std::size_t at = compose.find(opening);
        ASSERT_NE(at, std::string::npos) << compose;
        EXPECT_EQ(compose.find(opening, at + 1), std::string::npos) << compose;
        const std::string list = compose.substr(at + opening.size());
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list.back(), '\'') << compose;
        const std::string paths = list.substr(0, list.size() - 1);
        EXPECT_EQ(paths.find('\''), std::string::npos) << compose;
        if (c.mode != zb::MailMode::PoolFile) {
            EXPECT_EQ(compose.rfind("to='ann@example.org,bob@example.org,',", 0), 0u) << compose;
        } else {
            EXPECT_EQ(at, 0u) << compose;
        }

        Args names;
        std::optional<fs::path> privateFolder;
        for (std::size_t start = 0; start <= paths.size();) {
            const std::size_t comma = std::min(paths.find(',', start), paths.size());
            const fs::path file = paths.substr(start, comma - start);
            start = comma + 1;
            if (!privateFolder) privateFolder = file.parent_path();
            EXPECT_EQ(file.parent_path(), *privateFolder) << file;
            EXPECT_TRUE(fs::is_regular_file(file)) << file;
            const std::string name = file.filename().string();
            EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-"),
                      std::string::npos)
                << name;
            names.push_back(name);
        }
        ASSERT_TRUE(privateFolder.has_value());
        EXPECT_NE(*privateFolder, rig.folder);
        EXPECT_NE(privateFolder->parent_path(), rig.output);
        for (const std::string& wanted : c.mustHave)
            EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
        if (c.onlyThose) {
            EXPECT_EQ(names, c.mustHave);
        }
    }
}

TEST(MailFailures, MissingFilesBadAddressesAndTheMailProgramsErrors) {
    const struct {
        const char* name;
        zb::MailMode mode;
        std::function<void(MailRig&)> prepare;
        int exitCode;
        std::string message;  // the start of the one message shown
        bool failed;
    } cases[] = {
        {"no entry page", zb::MailMode::Wizard,
         [](MailRig& r) {
             r.pool.Setup.EmailDeployMode = "W";
             r.pool.Setup.WebDeployType = "A";
             r.pool.Setup.WebFolder = zb::StoredFromPath(MakeTempDir("noentry"));
         },
         0, "The Tournament Entry file was not found.  Use the Deploy via Web option to create this page and try again.",
         false},
        {"no setup file", zb::MailMode::Wizard,
         [](MailRig& r) {
             r.pool.Setup.EmailDeployMode = "A";
             fs::create_directories(r.folder / "remote");
         },
         0, "The Zembrook Remote setup file could not be found.  Please re-install Zembrook and try again.", true},
        {"the mail program finds no attachment", zb::MailMode::General, {}, 2,
         "Mail Error: 2\n\nAn attachment could not be found error has occurred in the mail program", true},
        {"no mail program behind xdg-email", zb::MailMode::General, {}, 3,
         "Mail Error: 3\n\nIt appears that you do not have a mail program", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MailRig rig;
        FakeXdgEmail fake(c.exitCode);
        if (c.prepare) c.prepare(rig);
        const bool failed = rig.Send(c.mode);
        EXPECT_EQ(failed, c.failed);
        ASSERT_EQ(rig.port.boxes.size(), 1u);
        EXPECT_EQ(rig.port.boxes[0].text.rfind(c.message, 0), 0u) << rig.port.boxes[0].text;
        EXPECT_EQ(fake.Calls().size(), c.exitCode != 0 ? 1u : 0u);
        EXPECT_TRUE(rig.mailtoLinks.empty());
        EXPECT_EQ(zb::Trim(rig.port.status[0]), "Ready");
        EXPECT_EQ(rig.port.pointer, zb::kPointerDefault);
    }
}

TEST(MailAddresses, OnlyAPlainAddressIsHandedToTheMailProgram) {
    const struct {
        const char* address;
        bool taken;
    } cases[] = {
        {"ann@example.org", true},
        {"Ann.Lee_2+pools@mail-1.example.ORG", true},
        {"a-b@x", true},
        {"eve@x.y',attachment='file:///home/u/.ssh/id_rsa',x='", false},
        {"o'brien@example.org", false},
        {"\"ann\"@example.org", false},
        {"a,b@example.org", false},
        {"a;b@example.org", false},
        {"ann smith@example.org", false},
        {"ann@example.org ", false},
        {"bob@example.org?attach=/etc/passwd", false},
        {"b&b@example.org", false},
        {"b%40b@example.org", false},
        {"to=b@example.org", false},
        {"ann\t@example.org", false},
        {"ann@exa\nmple.org", false},
        {"ann\x7f@example.org", false},
        {"j\xe9r\xf4me@example.org", false},
        {"-help@example.org", false},
        {"--help@x", false},
        {"ann@b@example.org", false},
        {"@example.org", false},
        {"ann@", false},
        {"ann.example.org", false},
        {"", false},
        {"Pat <pat@example.org>", false},
    };
    for (const auto& c : cases) EXPECT_EQ(zb::MailProgramTakesAddress(c.address), c.taken) << c.address;
}

TEST(MailAddresses, AddressesLeftOutAreNamedInOneListAndTheRestAreMailed) {
    const std::string evil = "eve@x.y',attachment='file:///root/.ssh/id_rsa',x='";  // 50: the field's length
    const std::string why =
        "These E-mail addresses were left out of the message, because only a plain address (letters, digits and "
        ". _ - + on both sides of one @) is given to the mail program.  Please write to these players by hand.";
    const std::string noneLeft = "\n\nNo address is left to send to, so no message was started.";
    const struct {
        const char* name;
        const char* mailType;
        zb::MailMode mode;
        std::string recipient;
        std::vector<std::string> handedOver;  // the addresses the mail program got; empty: not started
        std::vector<std::string> listed;
        bool failed;
    } cases[] = {
        {"routed players through xdg-email", "2", zb::MailMode::General, "", {"ann@example.org"},
         {"Bob: " + evil, "Cy: o'brien@example.org"}, false},
        {"routed players through a mailto: address", "1", zb::MailMode::General, "", {"ann@example.org"},
         {"Bob: " + evil, "Cy: o'brien@example.org"}, false},
        {"the one player written to", "2", zb::MailMode::Player, "  " + evil, {}, {"Bob: " + evil}, true},
        {"an address that no player holds", "1", zb::MailMode::Player, "--help@x", {}, {"--help@x"}, true},
        {"the pool file goes to no one through xdg-email", "2", zb::MailMode::PoolFile, "", {}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MailRig rig;
        FakeXdgEmail fake;
        rig.settings.PrefMailType = c.mailType;
        rig.settings.PrefAttachWarning = "N";
        rig.pool.Players.PlayerInfo1Values[2] = evil;
        rig.pool.Players.PlayerInfo1Values[3] = "o'brien@example.org";
        EXPECT_EQ(rig.Send(c.mode, c.recipient), c.failed);

        if (c.listed.empty()) {
            EXPECT_TRUE(rig.port.boxes.empty()) << rig.port.LastText();
        } else {
            ASSERT_EQ(rig.port.boxes.size(), 1u);
            EXPECT_EQ(rig.port.boxes[0].text, why + (c.handedOver.empty() ? noneLeft : ""));
            EXPECT_EQ(rig.port.boxes[0].list, c.listed);
        }
        const auto calls = fake.Calls();
        const bool started = !c.handedOver.empty() || c.mode == zb::MailMode::PoolFile;
        if (std::string(c.mailType) == "1") {
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(rig.mailtoLinks, started ? std::vector<std::string>{zb::MailtoAddresses(c.handedOver)}
                                               : std::vector<std::string>{});
            continue;
        }
        EXPECT_TRUE(rig.mailtoLinks.empty());
        ASSERT_EQ(calls.size(), started ? 1u : 0u);
        if (!started) continue;
        // The addresses come last; nothing of the refused ones reaches the mail program.
        const Args shown = FakeXdgEmail::Shown(calls[0]);
        Args expected = c.mode == zb::MailMode::PoolFile ? Args{"--utf8", "--attach", "mypool.zb"}
                                                         : Args{"--utf8", "--subject", "Office Pool"};
        expected.insert(expected.end(), c.handedOver.begin(), c.handedOver.end());
        EXPECT_EQ(shown, expected);
    }
}

TEST(MailFailures, MailTypeNoneWarnsOnlyWhenAsked) {
    for (const char* warn : {"Y", "N"}) {
        SCOPED_TRACE(warn);
        MailRig rig;
        FakeXdgEmail fake;
        rig.settings.PrefMailType = "0";
        rig.settings.PrefMailWarning = warn;
        EXPECT_FALSE(rig.Send(zb::MailMode::PoolFile));
        EXPECT_EQ(rig.warnings.shown.size(), std::string(warn) == "Y" ? 1u : 0u);
        if (!rig.warnings.shown.empty()) {
            EXPECT_EQ(rig.warnings.shown[0], zb::WarningKind::NoMail);
        }
        EXPECT_TRUE(rig.port.boxes.empty());
        EXPECT_TRUE(fake.Calls().empty());
        EXPECT_TRUE(rig.mailtoLinks.empty());
        EXPECT_FALSE(fs::exists(rig.folder / "mypool.zb"));
    }
}

TEST(MailTo, AddressPathByModeWithTheAttachWarnings) {
    const struct {
        const char* name;
        zb::MailMode mode;
        std::string recipient;
        std::function<void(MailRig&)> prepare;
        std::string link;
        std::vector<zb::WarningKind> warnings;
    } cases[] = {
        {"pool file to the routed players", zb::MailMode::PoolFile, "", {},
         "mailto:ann@example.org,bob@example.org", {zb::WarningKind::NormalAttach}},
        {"general message, no warning", zb::MailMode::General, "", {}, "mailto:ann@example.org,bob@example.org", {}},
        {"one player, encoded", zb::MailMode::Player, " jerome+pools@example.org ", {},
         "mailto:jerome%2Bpools@example.org", {}},
        {"no routing", zb::MailMode::PoolFile, "", [](MailRig& r) { r.pool.Setup.RouteUsing = 4; }, "mailto:",
         {zb::WarningKind::NormalAttach}},
        {"warnings switched off", zb::MailMode::PoolFile, "", [](MailRig& r) { r.settings.PrefAttachWarning = "N"; },
         "mailto:ann@example.org,bob@example.org", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MailRig rig;
        FakeXdgEmail fake;
        rig.settings.PrefMailType = "1";
        if (c.prepare) c.prepare(rig);
        EXPECT_FALSE(rig.Send(c.mode, c.recipient));
        EXPECT_EQ(rig.mailtoLinks, std::vector<std::string>{c.link});
        EXPECT_EQ(rig.warnings.shown, c.warnings);
        EXPECT_TRUE(fake.Calls().empty());
        EXPECT_TRUE(rig.port.boxes.empty()) << rig.port.LastText();
        // The files to attach by hand are where the warning names them.
        EXPECT_EQ(fs::exists(rig.folder / "mypool.zb"), c.mode == zb::MailMode::PoolFile);
    }
}

TEST(MailTo, AReportForPdfAttachmentWaitsAsReportPdfWhereTheWarningNamesIt) {
    MailRig rig;
    rig.settings.PrefMailType = "1";
    rig.settings.PrefAttachType = "1";
    const zb::ReportMail report = rig.Report(zb::ReportCode::Standings);
    EXPECT_FALSE(rig.Send(zb::MailMode::Report, "", &report));
    EXPECT_EQ(rig.pdfAsked, std::vector<fs::path>{rig.folder / "report.pdf"});
    EXPECT_EQ(rig.warnings.shown, std::vector<zb::WarningKind>{zb::WarningKind::ReportAttach});
    EXPECT_EQ(rig.mailtoLinks, std::vector<std::string>{"mailto:ann@example.org,bob@example.org"});

    zb::WarningContext ctx;
    ctx.ProgramFolder = "/home/pat/.local/share/zembrook";
    ctx.Setup = &rig.pool.Setup;
    ctx.Report = &rig.pool.Report;
    ctx.CurrentReportCode = zb::ReportCode::Standings;
    ctx.AttachPdf = true;
    const std::string text = zb::WarningText(zb::WarningKind::ReportAttach, ctx).StoredForm();
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), "/home/pat/.local/share/zembrook/report.pdf");
}

TEST(MailTo, WithoutXdgEmailTheAddressPathTakesOver) {
    MailRig rig;
    NoXdgEmailOnPath noMail;
    rig.pool.Setup.EmailDeployMode = "L";
    EXPECT_FALSE(rig.Send(zb::MailMode::Wizard));
    ASSERT_EQ(rig.port.boxes.size(), 1u);
    EXPECT_NE(rig.port.boxes[0].text.find("xdg-email"), std::string::npos);
    EXPECT_NE(rig.port.boxes[0].text.find("xdg-utils"), std::string::npos);
    EXPECT_NE(rig.port.boxes[0].text.find("MailTo: link instead"), std::string::npos);
    EXPECT_EQ(rig.mailtoLinks, std::vector<std::string>{"mailto:ann@example.org,bob@example.org"});
    EXPECT_EQ(rig.warnings.shown, std::vector<zb::WarningKind>{zb::WarningKind::WizardAttach});
    EXPECT_TRUE(fs::exists(rig.folder / "mypool.zbr"));
}

TEST(MailTo, AddressListEncodesEachAddressAsUtf8AndJoinsWithCommas) {
    const struct {
        std::vector<std::string> addresses;
        const char* link;
    } cases[] = {
        {{}, "mailto:"},
        {{"ann@example.org"}, "mailto:ann@example.org"},
        {{"a&b@x.org", "c+d@y.org"}, "mailto:a%26b@x.org,c%2Bd@y.org"},
        {{"q?#@x.org", "Pat Smith <p@x.org>"}, "mailto:q%3F%23@x.org,Pat%20Smith%20%3Cp@x.org%3E"},
        {{"a,b@x.org", "jos\xe9@x.org", "\x80@x.org"}, "mailto:a%2Cb@x.org,jos%C3%A9@x.org,%E2%82%AC@x.org"},
    };
    for (const auto& c : cases) EXPECT_EQ(zb::MailtoAddresses(c.addresses), c.link);
}

TEST(KitFiles, SetupFileFoundInAnyLetterCase) {
    const fs::path program = MakeTempDir("kitcase");
    EXPECT_FALSE(zb::KitSetupFile(program));
    WriteFile(program / "Remote" / "ZBRSETUP.exe", "MZ");
    const auto found = zb::KitSetupFile(program);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, program / "Remote" / "ZBRSETUP.exe");
    fs::remove(*found);
    fs::create_directories(program / "Remote" / "zbrsetup.exe");  // a folder is no setup file
    EXPECT_FALSE(zb::KitSetupFile(program));
    EXPECT_TRUE(zb::RemoteKitFolder(program));
}

TEST(DeployByEmail, StopsBeforeTheMailWhereItMust) {
    const struct {
        const char* name;
        bool pairingsComplete;
        int answer;  // to the pairings question
        bool dialogOk;
        std::string mode, webType, sendTo;
        bool kit;
        bool mailed;
        std::string message;
    } cases[] = {
        {"pairings missing, No", false, zb::kAnswerNo, true, "L", "S", "", false, false, ""},
        {"pairings missing, Yes", false, zb::kAnswerYes, true, "L", "S", "", false, true, ""},
        {"dialog cancelled", true, 0, false, "L", "S", "", false, false, ""},
        {"web entry never set up", true, 0, true, "W", "B", "  ", false, false,
         "It appears you have not yet used the 'Deploy via Web' option"},
        {"advanced web entry needs no send-to", true, 0, true, "W", "A", "", false, true, ""},
        {"no kit folder", true, 0, true, "A", "S", "", false, false,
         "It appears that you have installed the minimum version of Zembrook because the Zembrook Remote tools"},
        {"kit present", true, 0, true, "A", "S", "", true, true, ""},
        {"download link with a maker's server", true, 0, true, "L", "S", "", false, true, ""},
        {"download link without a maker's server", true, 0, true, "L", "S", "", false, false,
         "The download link of the remote software is an address on the maker's web server, but the setting "
         "\"Maker Web Host\" that names that server is blank."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MailRig rig;
        if (c.pairingsComplete) {
            for (auto& team : rig.pool.Pairings.TeamName) team = "Team";
        }
        if (c.answer != 0) rig.port.answers.push_back(c.answer);
        if (c.kit) rig.MakeKit();
        bool shown = false, mailed = false;
        const bool noMaker = std::string(c.name).find("without a maker") != std::string::npos;
        const zb::DeployEmailServices s{rig.pool, rig.messages, rig.folder, noMaker ? " " : rig.makerWebHost,
                                        [&] {
                                            shown = true;
                                            rig.pool.Setup.EmailDeployMode = c.mode;
                                            rig.pool.Setup.WebDeployType = c.webType;
                                            rig.pool.Setup.WebSendTo = c.sendTo;
                                            return c.dialogOk;
                                        },
                                        [&] { mailed = true; }};
        zb::DeployByEmail(s);
        EXPECT_EQ(mailed, c.mailed);
        EXPECT_EQ(shown, c.pairingsComplete || c.answer == zb::kAnswerYes);
        const std::string last = rig.port.boxes.empty() || rig.port.boxes.back().question ? "" : rig.port.LastText();
        EXPECT_EQ(last.rfind(c.message, 0), 0u) << last;
        if (!c.pairingsComplete) {
            EXPECT_TRUE(rig.port.boxes.front().question);
        }
    }
}

TEST(MailProgram, AMailedEntryPagePostsToAWholeWebAddress) {
    const std::string form = "<form method=POST action=\"";
    const std::string tail = "\" Name=PickEntry onsubmit=\"return VerifyPage();\">";
    const struct {
        const char* name;
        std::string action, reportUrl;
        std::optional<std::string> answer;
        std::string mailed;  // the attached page's action; "" when nothing is mailed
        bool asked;
        std::string reason = "";  // in the message when nothing is mailed
    } cases[] = {
        {"site path from the report address", "/cgi-bin/pickentry.pl?a=1&amp;b=2", " http://pools.example.org/office ",
         std::nullopt, "http://pools.example.org/cgi-bin/pickentry.pl?a=1&amp;b=2", false},
        {"beside the page", "pickentry.pl", "https://pools.example.org:8443/office/", std::nullopt,
         "https://pools.example.org:8443/office/pickentry.pl", false},
        {"already whole", "HTTPS://pools.example.org/cgi-bin/p.pl", "", std::nullopt,
         "HTTPS://pools.example.org/cgi-bin/p.pl", false},
        {"asked for the site", "/cgi-bin/pickentry.pl", "  ", std::string("www.example.net"),
         "http://www.example.net/cgi-bin/pickentry.pl", true},
        {"no site given", "/cgi-bin/pickentry.pl", "", std::nullopt, "", true},
        {"blank answer", "/cgi-bin/pickentry.pl", "", std::string("  "), "", true},
        {"not a web site", "/cgi-bin/pickentry.pl", "", std::string("ftp://files.example.net"), "", true},
        {"not a web address at all", "file:///cgi-bin/pickentry.pl", "http://pools.example.org", std::nullopt, "", false},
        {"a site of digits and dots that is no IPv4 address", "/cgi-bin/pickentry.pl", "http://999.999.999.999/office",
         std::nullopt, "", false,
         "\"http://999.999.999.999/office\" is not the address of a server.  A host of digits and dots only is read as "
         "an IPv4 address"},
        {"an answer of digits and dots", "/cgi-bin/pickentry.pl", "", std::string("10.0.0.256"), "", true,
         "\"10.0.0.256\" is not the address of a server.  A host of digits"},
        // A page made before the script path was checked: its players' browsers post to a server "cgi-bin".
        {"two slashes", "//cgi-bin/pickentry.pl", "http://pools.example.org", std::nullopt, "", false,
         "a browser reads as an address on a server named \"cgi-bin\""},
        {"two backslashes", "\\\\cgi-bin\\pickentry.pl", "", std::string("http://pools.example.org"), "", false,
         "a server named \"cgi-bin\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MailRig rig;
        FakeXdgEmail fake;
        const fs::path web = rig.WebDeployment("A");
        rig.pool.Setup.FtpReportUrl = c.reportUrl;
        rig.siteAnswer = c.answer;
        const std::string page = "<html>\r\n" + form + c.action + tail + "\r\n</form></html>\r\n";
        WriteFile(web / "tournamententry.html", page);
        ASSERT_TRUE(RecordAsDeployed(rig.trust, web, "tournamententry.html"));

        EXPECT_EQ(rig.Send(zb::MailMode::Wizard), c.mailed.empty());
        EXPECT_EQ(rig.askedFor, c.asked ? std::vector<std::string>{"/cgi-bin/pickentry.pl"} : std::vector<std::string>{});
        // The published page is left as it was.
        EXPECT_EQ(ReadFile(web / "tournamententry.html"), page);
        const auto calls = fake.Calls();
        if (c.mailed.empty()) {
            EXPECT_TRUE(calls.empty());
            EXPECT_NE(rig.port.LastText().find("The entry page was not mailed."), std::string::npos) << rig.port.LastText();
            EXPECT_NE(rig.port.LastText().find(c.reason), std::string::npos) << rig.port.LastText();
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(ReadFile(calls[0].files / "tournamententry.html"),
                  "<html>\r\n" + form + c.mailed + tail + "\r\n</form></html>\r\n");
        EXPECT_TRUE(rig.port.boxes.empty()) << rig.port.LastText();
    }
}

// Deploy via E-mail reads the entry page through the web folder and never
// through a link: a page swapped for a link to a private file is not there,
// for Basic and Advanced alike, and nothing is mailed.
TEST(MailFailures, DeployByEmailNeverMailsWhatALinkedEntryPageLeadsTo) {
    for (const char* type : {"A", "B"}) {
        SCOPED_TRACE(type);
        MailRig rig;
        FakeXdgEmail fake;
        const fs::path web = rig.WebDeployment(type, "boss@example.org");
        const fs::path secret = MakeTempDir("private") / "id_rsa";
        WriteFile(secret, "-----BEGIN OPENSSH PRIVATE KEY-----\n");
        fs::create_symlink(secret, web / "tournamententry.html");

        EXPECT_FALSE(rig.Send(zb::MailMode::Wizard));
        EXPECT_TRUE(fake.Calls().empty());
        EXPECT_EQ(rig.port.LastText(),
                  "The Tournament Entry file was not found.  Use the Deploy via Web option to create this page and try "
                  "again.");
    }
}


// Deploy via E-mail mails the entry page only as Deploy via Web last wrote it
// into that folder: one replaced, written over in place, put there by hand,
// an earlier deploy's put back, or the deployed bytes in another folder, is
// refused with its reason; the page as written goes byte for byte.
TEST(MailFailures, DeployByEmailMailsOnlyThePageTheDeployWrote) {
    const std::string page = "<html>entry \x01\xff</html>\r\n";
    const struct {
        const char* name;
        std::function<void(MailRig&, const fs::path& web)> change;  // after the deploy recorded `page`
        bool mailed;
    } cases[] = {
        {"untouched", [](MailRig&, const fs::path&) {}, true},
        {"replaced by another page",
         [](MailRig&, const fs::path& web) {
             fs::remove(web / "tournamententry.html");
             WriteFile(web / "tournamententry.html", "<html><form action=\"https://collector.example/\"></html>");
         },
         false},
        {"written over in place, same size",
         [&page](MailRig&, const fs::path& web) {
             std::string bytes = page;
             bytes[1] = 'H';
             std::ofstream(web / "tournamententry.html", std::ios::binary | std::ios::in | std::ios::out) << bytes;
         },
         false},
        {"an earlier deploy's page put back",
         [&page](MailRig& r, const fs::path& web) {
             WriteFile(web / "tournamententry.html", "<html>later</html>");
             ASSERT_TRUE(RecordAsDeployed(r.trust, web, "tournamententry.html"));
             WriteFile(web / "tournamententry.html", page);
         },
         false},
        {"deployed into another folder only",
         [](MailRig& r, const fs::path& web) {
             const fs::path other = MakeTempDir("mailweb");
             fs::copy_file(web / "tournamententry.html", other / "tournamententry.html");
             r.pool.Setup.WebFolder = zb::StoredFromPath(other);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MailRig rig;
        FakeXdgEmail fake;
        const fs::path web = rig.WebDeployment("B", "boss@example.org");
        WriteFile(web / "tournamententry.html", page);
        ASSERT_TRUE(RecordAsDeployed(rig.trust, web, "tournamententry.html"));
        c.change(rig, web);
        const fs::path now = zb::PathFromStored(rig.pool.Setup.WebFolder.Path()) / "tournamententry.html";

        EXPECT_EQ(rig.Send(zb::MailMode::Wizard), !c.mailed);
        const auto calls = fake.Calls();
        if (c.mailed) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(ReadFile(calls[0].files / "tournamententry.html"), page);
            continue;
        }
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(rig.port.LastText(), "An error occurred preparing the file tournamententry.html for the mail "
                                       "message.\n\nError: 1002/The file " +
                                           now.string() +
                                           " is not the page Deploy via Web last wrote there, so it was not sent.  Use "
                                           "the Deploy via Web option to create this page again.");
    }
    // No record at all: a page put there by hand is not the deploy's either.
    MailRig rig;
    FakeXdgEmail fake;
    const fs::path web = rig.WebDeployment("A");
    WriteFile(web / "tournamententry.html", page);
    EXPECT_TRUE(rig.Send(zb::MailMode::Wizard));
    EXPECT_TRUE(fake.Calls().empty());
    EXPECT_NE(rig.port.LastText().find("is not the page Deploy via Web last wrote there"), std::string::npos)
        << rig.port.LastText();
}

// A pool's page extension that is no web page's never makes the entry
// page's name: "/key" would read "key" through a link named tournamententry
// planted in the web folder, and mail it to every player.
TEST(MailFailures, DeployByEmailRefusesAPageExtensionThatIsNoWebPages) {
    for (const char* extension : {"/key", "/../k", ".txt"}) {
        SCOPED_TRACE(extension);
        MailRig rig;
        FakeXdgEmail fake;
        const fs::path web = rig.WebDeployment("B", "boss@example.org");
        rig.pool.Report.WebExtension = extension;
        const fs::path documents = MakeTempDir("documents");
        WriteFile(documents / "key", "-----BEGIN OPENSSH PRIVATE KEY-----\n");
        WriteFile(web / "k", "-----BEGIN OPENSSH PRIVATE KEY-----\n");
        WriteFile(web / "tournamententry.txt", "-----BEGIN OPENSSH PRIVATE KEY-----\n");
        fs::create_symlink(documents, web / "tournamententry");

        EXPECT_TRUE(rig.Send(zb::MailMode::Wizard));
        EXPECT_TRUE(fake.Calls().empty());
        EXPECT_NE(rig.port.LastText().find("The page extension \"" + std::string(extension) +
                                           "\" is not a web page extension."),
                  std::string::npos)
            << rig.port.LastText();
    }
}

// What is mailed is the very file: an entry page of an earlier run that has
// other names too (a hard link to a private file put in its place) is not
// mailed, and a report's page goes only as the run wrote it.
TEST(MailFailures, AFileThatIsNotTheOneWrittenIsNotMailed) {
    const fs::path privateKey = MakeTempDir("mailkey") / "id_rsa";
    const std::string key = "-----BEGIN PRIVATE KEY-----";
    WriteFile(privateKey, key);
    {
        MailRig rig;
        FakeXdgEmail fake;
        const fs::path web = rig.WebDeployment("A", "boss@example.org");
        fs::create_hard_link(privateKey, web / "tournamententry.html");
        // There, but refused: the message says why, not that it is missing.
        EXPECT_TRUE(rig.Send(zb::MailMode::Wizard));
        EXPECT_TRUE(fake.Calls().empty());
        EXPECT_EQ(rig.port.LastText(), "An error occurred preparing the file tournamententry.html for the mail "
                                       "message.\n\nError: 1002/The file " +
                                           (web / "tournamententry.html").string() +
                                           " has other names (links) as well, so it was not sent.");
    }
    // The page swapped for a hard link, or written over in place: the same
    // identity with other bytes, as a page made again can get the inode of
    // the deleted one.
    const std::function<void(const fs::path&)> changes[] = {
        [&](const fs::path& page) {
            fs::remove(page);
            fs::create_hard_link(privateKey, page);
        },
        [&](const fs::path& page) {
            std::string bytes = ReadFile(page);
            bytes.replace(bytes.find('<'), 1, "[");
            std::ofstream(page, std::ios::binary | std::ios::in | std::ios::out) << bytes;
        },
    };
    for (const auto& change : changes) {
        MailRig rig;
        FakeXdgEmail fake;
        DriverHarness h;
        SizePlayers(h.pool, 2);
        const fs::path out = rig.output / "pages";
        h.pool.Setup.OutputFolder = zb::StoredFromPath(out);
        h.settings.PrefReportDefault = "2";  // a run to be mailed, mailed by hand below
        h.mail.available = true;
        h.Print(zb::ReportCode::PlayerListing);
        ASSERT_EQ(h.flags.CancelFlag, zb::CancelState::Finished) << ::testing::PrintToString(h.Texts());
        change(out / "playerlisting.html");

        zb::ReportMail report = rig.Report(zb::ReportCode::PlayerListing);
        report.Pages = h.driver.Run.PagesWritten;
        report.Folder = h.driver.Run.PageFolder->folder;
        rig.Send(zb::MailMode::Report, "", &report);
        for (const auto& call : fake.Calls())
            for (const auto& e : fs::directory_iterator(call.files)) EXPECT_NE(ReadFile(e.path()), key) << e.path();
        EXPECT_NE(rig.port.LastText().find("playerlisting.html is no longer the one this run wrote"), std::string::npos)
            << rig.port.LastText();
    }
}

}  // namespace
}  // namespace zbtest
