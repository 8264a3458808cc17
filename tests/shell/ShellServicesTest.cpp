/*
 * Checks how documents, web addresses and help pages are opened, and how files are chosen, sounds
 * played and default programs looked up. The fixture tests drive ShellServices through a fake
 * port, fake message boxes and fake warnings, then read back what those recorded. Settings live in
 * the fixture and are read through a callback, so a test can change one between two calls and see
 * the next call obey it. Records pile up within a test, which makes the order of the calls part of
 * what is checked. The later tests use the Qt port, the file dialogs and child processes, with
 * temporary folders, small shell scripts and changed environment variables in place of the user's
 * own.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QtGlobal>
#include <QtTest/QTest>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/Shell.h"
#include "shell/HtmlText.h"
#include "shell/ShellServices.h"
#include "support/FakeMessages.h"
#include "support/FileDialogs.h"
#include "support/Files.h"
#include "support/TestEnv.h"

namespace fs = std::filesystem;
using zbtest::ReadFile;
using zbtest::WriteFile;

namespace {

// Stands in for the desktop: it opens nothing and keeps the order of the requests. Addresses and
// paths share one list, so a test can check the sequence across both.
class FakeShellPort : public zb::ShellPort {
public:
    bool OpenAddress(std::string_view address) override {
        opened.emplace_back(address);
        // The request is recorded even when the answer is false, so a test can tell a desktop that
        // refused from one that was never asked.
        return desktopWorks;
    }
    bool OpenPath(const fs::path& path) override {
        // The prefix tells a path opened as a file from the same text handed over as an address.
        opened.push_back("path:" + path.string());
        return desktopWorks;
    }
    bool StartProgram(const fs::path& program, const std::vector<std::string>& args) override {
        started.push_back(program.string());
        // Programs accumulate but arguments are replaced, so startedArgs describes the latest
        // start and an earlier one must be checked before the next.
        startedArgs = args;
        return true;
    }
    // Goes into the same list as OpenAddress, so the tests do not depend on which of the two calls
    // the services use.
    bool OpenInWebBrowser(std::string_view address) override { return OpenAddress(address); }
    bool OpenInTextEditor(const std::filesystem::path&) override { return false; }
    int ActiveWindowHelpTopic() override { return activeTopic; }

    std::vector<std::string> opened;
    std::vector<std::string> started;
    std::vector<std::string> startedArgs;
    bool desktopWorks = true;
    int activeTopic = 0;
};

class FakeWarnings : public zb::WarningService {
public:
    void ShowWarning(zb::WarningKind kind) override { shown.push_back(kind); }
    std::vector<zb::WarningKind> shown;
};

// GoogleTest builds a new fixture for each test, so the lists start empty and the settings start
// from the values here. Members are built in the order written: the port, warnings, messages and
// home folder must stand above shell, which is constructed from them and is destroyed first.
struct ShellFixture : ::testing::Test {
    zbtest::FakeMessagePort messagePort;
    zb::Messages messages{messagePort};
    FakeShellPort port;
    FakeWarnings warnings;
    // These starting values send pages to the desktop's own browser and leave the product site
    // unset; tests that need otherwise assign the field by name.
    zb::ShellPrefs prefs{"D", {}, "Y", ""};
    fs::path home = zbtest::MakeTempDir("home");
    // The callback returns the fixture's prefs as they are at the time of the call. Passing a copy
    // taken here would make the later changes to prefs invisible to shell. Help pages are looked
    // for in the help folder under home.
    zb::ShellServices shell{messages, port, warnings, [this] { return prefs; }, home};
};

}  // namespace

// The wording depends on both the code and the kind. Code 31 with Export ends in a note about text
// files, with Html in one about HTML files, and with MailTo in no note at all, while code 7 gives
// the same short text without the path.
TEST(ShellOpenErrorText, TextsByCodeAndKind) {
    const std::string lf = "\n";
    struct Case {
        int code;
        zb::DocumentKind kind;
        std::string text;
    } cases[] = {
        {31, zb::DocumentKind::Export,
         "No application association was found for this file:\n\n/tmp/x.txt\n\nAn application must be associated with "
         "this file type before it can be displayed.\n\nNOTE: You may select a custom application to be used for "
         "text files from the Preferences/Tools tab."},
        {31, zb::DocumentKind::MailTo,
         "No application association was found for this file:\n\n/tmp/x.txt\n\nAn application must be associated with "
         "this file type before it can be displayed."},
        {31, zb::DocumentKind::Html,
         "No application association was found for this HTML file:\n\n/tmp/x.txt\n\nIt appears that you do not have a "
         "web browser installed on your computer which is necessary in order to display the report.\n\nNOTE: You may "
         "select a custom application to be used for HTML files from the Preferences/Tools tab."},
        {7, zb::DocumentKind::Pdf, "Unknown error."},
        {2, zb::DocumentKind::Pdf, "/tmp/x.txt\n\nFile Not Found."},
        {3, zb::DocumentKind::Explore, "Invalid path was encountered as follows:\n\n/tmp/x.txt"},
        {27, zb::DocumentKind::Explore, "Incomplete or invalid file association found for:\n\n/tmp/x.txt"},
        {15, zb::DocumentKind::SysInfo, "Windows prgram does not support protected memory mode."},
        {0, zb::DocumentKind::Html,
         "The file could not be run due to insufficient system memory or a corrupt program file.\n\nNOTE: You may "
         "select a custom application to be used for HTML files from the Preferences/Tools tab."},
    };
    for (const Case& c : cases) {
        // All rows use one path, so the code and kind are printed to show which row failed.
        EXPECT_EQ(zb::ShellOpenErrorText(c.code, "/tmp/x.txt", c.kind).StoredForm(), c.text) << c.code << " " << static_cast<int>(c.kind);
    }
    // The PDF text holds a download address in parentheses. Just the parts before and after it are
    // compared, so that address can change without touching this test.
    const std::string pdf = zb::ShellOpenErrorText(31, "/r.pdf", zb::DocumentKind::Pdf).StoredForm();
    // Searching backwards from position 0 can match at the very start or not at all, so a result
    // of 0 means "starts with".
    EXPECT_EQ(pdf.rfind("No application association was found for this PDF file:\n\n/r.pdf\n\nYou must first download "
                        "and install the Adobe Acrobat Reader (",
                        0),
              0u);
    EXPECT_TRUE(pdf.ends_with(") in order to view this type of file."));
}

TEST(ShellAddresses, OnlyWebMailAndFileAddressesOpen) {
    // The scheme is matched without regard to case, and text with no scheme passes as a file name.
    // "C:" passes too: one letter before a colon is not treated as an unknown scheme.
    // OpenInBrowser is stricter, as it refuses a bare name such as "-x".
    for (const char* ok : {"http://x.example/a", "HTTPS://x.example", "mailto:a@b.example", "file:///tmp/a.html",
                           "/tmp/report.html", "report.html", "C:"}) {
        EXPECT_TRUE(zb::IsOpenableAddress(ok)) << ok;
    }
    for (const char* bad : {"javascript:alert(1)", "ftp://x.example/", "smb://host/share", "data:text/html,x",
                            "vbscript:x", "ssh://h"}) {
        EXPECT_FALSE(zb::IsOpenableAddress(bad)) << bad;
    }
    fs::path p;
    // Percent escapes are decoded on the way to a path: "My%20Pool" becomes "My Pool".
    EXPECT_TRUE(zb::LocalTarget("file:///tmp/My%20Pool/a.html", p));
    EXPECT_EQ(p, fs::path("/tmp/My Pool/a.html"));
    // The host localhost means this machine, just like an empty host. Another host name is
    // refused, since its path would not be a path here.
    EXPECT_TRUE(zb::LocalTarget("file://localhost/tmp/a.html", p));
    EXPECT_EQ(p, fs::path("/tmp/a.html"));
    EXPECT_FALSE(zb::LocalTarget("file://otherhost/tmp/a.html", p));
    EXPECT_FALSE(zb::LocalTarget("https://x.example/", p));
}

TEST(ShellAddresses, ProductPagesNeedARoot) {
    // An empty or blank root gives an empty address, which callers can take as "not set".
    EXPECT_EQ(zb::ProductWebAddress(zb::ProductPage::Home, ""), "");
    EXPECT_EQ(zb::ProductWebAddress(zb::ProductPage::Support, "   "), "");
    // The final slash of the root is dropped, so Home is the bare root and the other pages can add
    // "/support.html" without doubling the slash.
    EXPECT_EQ(zb::ProductWebAddress(zb::ProductPage::Home, "https://zb.example/"), "https://zb.example");
    EXPECT_EQ(zb::ProductWebAddress(zb::ProductPage::Templates, "https://zb.example"), "https://zb.example/templates.html");
    EXPECT_EQ(zb::ProductWebAddress(zb::ProductPage::Support, "https://zb.example"), "https://zb.example/support.html");
    EXPECT_EQ(zb::ProductWebAddress(zb::ProductPage::Updates, "https://zb.example"), "https://zb.example/updates.html");
    // Read as "Maker Web Host" is: a bare host is an http site; anything but a server's root is none.
    EXPECT_EQ(zb::ProductWebAddress(zb::ProductPage::Support, "zb.example:8080"), "http://zb.example:8080/support.html");
    // These fail in turn for a folder after the host, a scheme that is not a web one, a number
    // above 255 in a dotted address, and a tab inside the host.
    for (const char* root : {"https://zb.example/zembrook", "javascript:alert(1)", "999.1.1.1", "zb.example\tx"})
        EXPECT_EQ(zb::ProductWebAddress(zb::ProductPage::Home, root), "") << root;
}

TEST(ShellFilters, AFinalBarMakesNoDifference) {
    const auto a = zb::ParseFileFilter("All Files (*.*)|*.*");
    const auto b = zb::ParseFileFilter("All Files (*.*)|*.*|");
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(a[0].description, b[0].description);
    EXPECT_EQ(a[0].patterns, b[0].patterns);
    // The text alternates description and patterns, so four parts make two filters. The bar at the
    // end must not start an empty third one.
    const auto two = zb::ParseFileFilter("Pools (*.zb)|*.zb|Text|*.txt;*.csv|");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].patterns, (std::vector<std::string>{"*.txt", "*.csv"}));
    // The pattern in the description's own parentheses is replaced rather than repeated, and "*.*"
    // turns into "*", which also takes names without a dot. In the case below, "*.txt;*.csv"
    // becomes a list parted by blanks, as Qt expects.
    EXPECT_EQ(zb::QtNameFilters("All Files (*.*)|*.*"), QStringList{"All Files (*)"});
    EXPECT_EQ(zb::QtNameFilters("Pools (*.zb)|*.zb|Text|*.txt;*.csv"),
              (QStringList{"Pools (*.zb)", "Text (*.txt *.csv)"}));
}

TEST_F(ShellFixture, OpenDocumentReportsWhatLinuxCanTell) {
    // The folder exists and the file does not, which gives the "not found" text. The next call
    // names a folder that is missing as well and gets the "invalid path" text instead.
    shell.ShellOpenDocument(home / "missing.pdf", 1, zb::DocumentKind::Pdf);
    EXPECT_EQ(messagePort.LastText(), home.string() + "/missing.pdf\n\nFile Not Found.");
    EXPECT_EQ(messagePort.boxes.back().title, "Zembrook Error");

    shell.ShellOpenDocument(std::filesystem::path("/no/such/folder/x.txt"), 1, zb::DocumentKind::Export);
    EXPECT_EQ(messagePort.LastText().rfind("Invalid path was encountered as follows:\n\n/no/such/folder/x.txt\n\nNOTE:", 0), 0u);

    WriteFile(home / "x.csv", "a,b");
    // The file is there now, so a refusal by the desktop is the one thing left to report, and it
    // is worded as a missing association.
    port.desktopWorks = false;
    shell.ShellOpenDocument(home / "x.csv", 1, zb::DocumentKind::Export);
    EXPECT_EQ(messagePort.LastText().rfind("No application association was found for this file:", 0), 0u);

    shell.ShellOpenAddress("mailto:someone@x.example", zb::DocumentKind::MailTo);
    // The desktop still refuses here. The mail text must end at this sentence, without the note
    // about choosing a custom application.
    EXPECT_TRUE(messagePort.LastText().ends_with("before it can be displayed."));

    // Boxes from the failures above are still in the list, so success is checked as "no more than
    // before" and not as an empty list.
    const std::size_t shown = messagePort.boxes.size();
    port.desktopWorks = true;
    shell.ShellOpenDocument(home / "x.csv", 1, zb::DocumentKind::Export);
    EXPECT_EQ(messagePort.boxes.size(), shown);
    EXPECT_EQ(port.opened.back(), "path:" + (home / "x.csv").string());
}

TEST_F(ShellFixture, OpenDocumentRefusesOtherSchemes) {
    // The address is turned down before the port is asked, and the message names it so the user
    // can see what was refused.
    shell.ShellOpenAddress("javascript:alert(1)", zb::DocumentKind::Html);
    EXPECT_TRUE(port.opened.empty());
    EXPECT_NE(messagePort.LastText().find("javascript:alert(1)"), std::string::npos);
}

TEST_F(ShellFixture, BrowserChoice) {
    // Default browser: the desktop gets the address.
    shell.OpenInBrowser("  https://pool.example/standings.html ");
    // The blanks around the address are trimmed. The assertion stops the test here if nothing was
    // opened, as the next line reads the first element.
    ASSERT_EQ(port.opened.size(), 1u);
    EXPECT_EQ(port.opened[0], "https://pool.example/standings.html");

    // Custom chosen but none set: the warning while its switch is on, else nothing.
    prefs.BrowserType = "C";
    shell.OpenInBrowser("https://pool.example/");
    // BrowserType asks for a custom browser while CustomBrowser is still empty, which brings up
    // the warning instead of a message box.
    EXPECT_EQ(warnings.shown, std::vector<zb::WarningKind>{zb::WarningKind::NoBrowser});
    prefs.NoBrowserWarning = "N";
    shell.OpenInBrowser("https://pool.example/");
    // Still the one warning from the call before: switching it off silences the second call.
    EXPECT_EQ(warnings.shown.size(), 1u);
    // The one address is the first call's. With no custom browser set, the services do not fall
    // back on the desktop.
    EXPECT_EQ(port.opened.size(), 1u);
    EXPECT_TRUE(messagePort.boxes.empty());

    // A custom browser that was deleted.
    prefs.CustomBrowser = zb::StoredPathFromUtf8((home / "gone-browser").string());
    shell.OpenInBrowser("https://pool.example/");
    EXPECT_EQ(messagePort.LastText(),
              "The following file, specified in the preferences as your browser, could not be found.\n\n" +
                  (home / "gone-browser").string());
    // A browser path that no longer exists is found out before anything is started, so the user
    // gets the message above and no program runs.
    EXPECT_TRUE(port.started.empty());

    // A custom browser that exists gets the address as one argument; a
    // blank that ends its name is the name's, not the look-alike's beside it.
    WriteFile(home / "browser ", "#!/bin/sh\n");
    WriteFile(home / "browser", "#!/bin/sh\n");
    prefs.CustomBrowser = zb::StoredPathFromUtf8((home / "browser ").string());
    // The blank, semicolon and ampersand must arrive unchanged and unsplit, as the check on
    // startedArgs shows.
    shell.OpenInBrowser("https://pool.example/a b;c&d");
    ASSERT_EQ(port.started.size(), 1u);
    EXPECT_EQ(port.started[0], (home / "browser ").string());
    EXPECT_EQ(port.startedArgs, std::vector<std::string>{"https://pool.example/a b;c&d"});
    // Letters the code page lacks reach it as the desktop's own opening gets them.
    shell.OpenInBrowser("https://pool.example/&#1087;\xE9");
    // The character reference 1087 is hexadecimal 43F, and the single byte E9 is the letter at
    // U+00E9; both reach the browser as UTF-8.
    EXPECT_EQ(port.startedArgs, std::vector<std::string>{"https://pool.example/\u043f\u00e9"});
    shell.OpenInBrowser("javascript:alert(1)");
    // Two starts came from the two web addresses above; the refused one adds none.
    EXPECT_EQ(port.started.size(), 2u);
}

TEST_F(ShellFixture, ProductPageWithoutAnAddressSaysSo) {
    // ProductWebSite is empty in the fixture, so the message must say that it is unset and where
    // to set it.
    shell.OpenProductWebPage(zb::ProductPage::Support);
    EXPECT_TRUE(port.opened.empty());
    EXPECT_EQ(messagePort.boxes.size(), 1u);
    EXPECT_EQ(messagePort.boxes[0].title, "Zembrook Message");
    EXPECT_NE(messagePort.LastText().find("No address has been set"), std::string::npos);

    EXPECT_NE(messagePort.LastText().find("Set \"Product Web Site\" on the Connection tab of Preferences"),
              std::string::npos);

    // A setting that is filled in but unusable gets a different message, one that quotes the
    // value, so the user is not told that nothing was set.
    prefs.ProductWebSite = "ftp://zb.example";
    shell.OpenProductWebPage(zb::ProductPage::Updates);
    EXPECT_TRUE(port.opened.empty());
    EXPECT_TRUE(messagePort.LastText().starts_with("The setting \"Product Web Site\" holds \"ftp://zb.example\""))
        << messagePort.LastText();

    prefs.ProductWebSite = "https://zb.example";
    shell.OpenProductWebPage(zb::ProductPage::Updates);
    // Comparing the whole list also proves that the two calls before opened nothing.
    EXPECT_EQ(port.opened, std::vector<std::string>{"https://zb.example/updates.html"});
}

TEST_F(ShellFixture, HelpWithoutItsPages) {
    // Quit needs no page, so the missing help folder is not reported for it.
    shell.ShowHelp(zb::HelpCommand::Quit);
    EXPECT_TRUE(messagePort.boxes.empty());
    shell.HelpContextId = 131;
    shell.ShowHelp(zb::HelpCommand::Topic);
    ASSERT_EQ(messagePort.boxes.size(), 1u);
    EXPECT_EQ(messagePort.LastText(),
              "It appears that you have installed the minimum version of Zembrook because the the file:\n\n" +
                  (home / "help" / "index.html").string() +
                  "\n\nwas not found.  The help functionality requires the full installation of Zembrook.");
    EXPECT_EQ(messagePort.boxes[0].icon, zb::MessageIcon::Information);
    // The pointer must be back to its default after the early end, or the window would go on
    // looking busy.
    EXPECT_EQ(messagePort.pointer, zb::kPointerDefault);
    EXPECT_TRUE(port.opened.empty());
}

TEST_F(ShellFixture, HelpOpensTheTopicPage) {
    // Just these four pages exist. Topic 36 has none here, which is what its call below relies on.
    for (const char* page : {"index.html", "preferences-display.html", "pool-organizer.html", "using-help.html"}) {
        WriteFile(home / "help" / page, "<html></html>");
    }
    // Pages on disk reach the browser as file: addresses.
    const auto path = [&](const char* page) { return zb::FileAddress((home / "help" / page).string()); };
    // Topic 131 leads to preferences-display.html.
    shell.HelpContextId = 131;
    shell.ShowHelp(zb::HelpCommand::Topic);
    shell.HelpContextId = 99999;  // no such topic: the contents
    shell.ShowHelp(zb::HelpCommand::Topic);
    // ActiveWindow takes its topic from the port: 144 leads to pool-organizer.html although
    // HelpContextId still holds 99999.
    port.activeTopic = 144;
    shell.ShowHelp(zb::HelpCommand::ActiveWindow);
    shell.HelpContextId = 36;  // a known topic whose page is missing here: the contents
    shell.ShowHelp(zb::HelpCommand::Topic);
    shell.ShowHelp(zb::HelpCommand::Index);
    shell.ShowHelp(zb::HelpCommand::PartialKey);
    shell.ShowHelp(zb::HelpCommand::HelpOnHelp);
    shell.ShowHelp(zb::HelpCommand::Quit);
    // Eight calls give seven addresses, because Quit opens nothing. Index and PartialKey both land
    // on the contents page.
    EXPECT_EQ(port.opened, (std::vector<std::string>{path("preferences-display.html"), path("index.html"),
                                                     path("pool-organizer.html"), path("index.html"),
                                                     path("index.html"), path("index.html"), path("using-help.html")}));
    EXPECT_TRUE(messagePort.boxes.empty());
}

TEST_F(ShellFixture, HelpGoesToTheCustomBrowserToo) {
    WriteFile(home / "help" / "index.html", "<html></html>");
    WriteFile(home / "browser", "#!/bin/sh\n");
    prefs.BrowserType = "C";
    prefs.CustomBrowser = zb::StoredPathFromUtf8((home / "browser").string());
    shell.ShowHelp(zb::HelpCommand::Index);
    // Help follows the browser setting like other pages do, and the custom browser gets the page
    // as a file: address rather than a plain path.
    EXPECT_EQ(port.startedArgs, std::vector<std::string>{zb::FileAddress((home / "help" / "index.html").string())});
}

// A browser would read an argument that begins with a dash as an option. The test tries such text
// as an address and as a page name, and checks that what reaches the program is a file: address or
// nothing.
TEST_F(ShellFixture, CustomBrowserNeverGetsAnOption) {
    WriteFile(home / "browser", "#!/bin/sh\n");
    prefs.BrowserType = "C";
    prefs.CustomBrowser = zb::StoredPathFromUtf8((home / "browser").string());
    // The working folder belongs to the whole process. It is moved to home so that the relative
    // name "-x" can mean a file there, and must be put back for the tests that follow.
    const fs::path cwd = fs::current_path();
    fs::current_path(home);
    // Text without a scheme is no address, whatever file it might name.
    shell.OpenInBrowser("-x");
    EXPECT_TRUE(port.started.empty());
    EXPECT_EQ(messagePort.LastText(), zb::RefusedAddressText("-x"));
    shell.OpenPageInBrowser(fs::path("-x"));  // no such file here: said so, nothing started
    EXPECT_TRUE(port.started.empty());
    EXPECT_TRUE(messagePort.LastText().ends_with("File Not Found.\n\nNOTE: You may select a custom application to be "
                                                 "used for HTML files from the Preferences/Tools tab."));
    // The same name now exists, so the call that failed above goes through.
    WriteFile(home / "-x", "<html></html>");
    shell.OpenPageInBrowser(fs::path("-x"));  // a page of that name: its file: address
    // Restored ahead of the assertion below, which leaves the test when it fails.
    fs::current_path(cwd);
    ASSERT_EQ(port.startedArgs.size(), 1u);
    EXPECT_EQ(port.startedArgs[0], zb::FileAddress((home / "-x").string()));
    EXPECT_EQ(port.startedArgs[0].rfind("file:///", 0), 0u);
    shell.OpenInBrowser("--new-window=file:///etc/passwd");
    // The one start is that of the page above; a "file:" inside text that begins with a dash does
    // not make it an address.
    EXPECT_EQ(port.started.size(), 1u);
}

// The real desktop port: addresses reach the handler the desktop has for
// them, and a custom browser receives the address as a single argument.
class UrlCatcher : public QObject {
    Q_OBJECT
public slots:
    // Qt calls this slot by its name, which is why the class needs Q_OBJECT and the moc file
    // included at the end.
    void Catch(const QUrl& url) { urls << url; }

public:
    QList<QUrl> urls;
};

TEST(QtShellPort, HandsAddressesToTheDesktop) {
    UrlCatcher catcher;
    // URL handlers are set for the whole process, so until they are unset an https or file address
    // goes to the catcher and no real browser opens.
    QDesktopServices::setUrlHandler("https", &catcher, "Catch");
    QDesktopServices::setUrlHandler("file", &catcher, "Catch");
    zb::QtShellPort port;
    EXPECT_TRUE(port.OpenAddress("https://pool.example/a?b=1"));
    // A blank and a letter outside ASCII show that the path survives being turned into a URL and
    // back.
    const fs::path page = zbtest::MakeTempDir("page") / "Caf\xC3\xA9 report.html";
    WriteFile(page, "<html></html>");
    EXPECT_TRUE(port.OpenPath(page));
    // Qt keeps a plain pointer to the catcher, a local object, so both handlers must be removed
    // before it goes out of scope. Doing it ahead of the assertion covers the early return too.
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls[0].toString().toStdString(), "https://pool.example/a?b=1");
    EXPECT_EQ(catcher.urls[1].toLocalFile().toStdString(), page.string());
}

TEST(QtShellPort, CustomBrowserGetsOneArgumentAndNoShell) {
    const fs::path dir = zbtest::MakeTempDir("browser");
    const fs::path out = dir / "args.txt";
    const fs::path script = dir / "browser.sh";
    // The script writes the number of its arguments on one line and the first argument on the
    // next, which is enough to show whether the address was split.
    WriteFile(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + out.string() + "'\n");
    // A newly written file is not executable, and the script is started directly.
    fs::permissions(script, fs::perms::owner_all);
    const fs::path marker = dir / "pwned";
    // Were a shell to read this text, it would cut it at the semicolon and run touch, leaving the
    // marker file behind. Passed as a plain argument, it is just characters.
    const std::string address = "https://x.example/a;touch " + marker.string() + " $(id) `id` b";
    zb::QtShellPort port;
    ASSERT_TRUE(port.StartProgram(script, {address}));
    QElapsedTimer t;
    t.start();
    // Both lines written: the count and the argument.
    const auto written = [&] {
        // A file that is not there yet reads as empty text, so the count of line ends is 0 and the
        // wait goes on. Checking that the file exists would not do, as the shell creates it before
        // printf has written to it.
        std::ifstream file(out);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return std::count(text.begin(), text.end(), '\n') >= 2;
    };
    while (!written() && t.elapsed() < 120000) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(out);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    // One argument in all, and the line after it is the address, character for character.
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, address);
    EXPECT_FALSE(fs::exists(marker));
}

TEST(FileDialogs, OpenSaveAndFolderReturnTheChoiceOrBlank) {
    const fs::path dir = zbtest::MakeTempDir("dialogs");
    WriteFile(dir / "pool.zb", "x");
    // A Return typed into the name box can go to its completer on a busy
    // machine: the name is set and the dialog accepted as a user's Open does,
    // once the dialog is up and shows its folder, as a user waits for it.
    const auto answer = [&dir](const char* name, const fs::path& chosen) {
        // The answer is arranged before the dialog opens, because the call that shows it does not
        // return until it is closed. The name and path are captured by value, as they are used
        // after this lambda has returned.
        zbtest::WhenFileDialogShows(dir, [name, chosen](QFileDialog* dlg) {
            EXPECT_EQ(dlg->objectName(), name);
            // An empty path stands for the user pressing Cancel.
            if (chosen.empty()) {
                dlg->reject();
            } else {
                zbtest::TypeNameAndAccept(dlg, chosen);
                EXPECT_FALSE(dlg->isVisible()) << "the dialog did not take " << chosen;
            }
        });
    };
    answer("OpenFileDialog", dir / "pool.zb");
    EXPECT_EQ(zb::ShowOpenFileDialog(nullptr, "Pools (*.zb)|*.zb", "File Open", zb::StoredFromPath(dir)),
              zb::StoredFromPath(dir / "pool.zb"));
    answer("OpenFileDialog", {});
    // Cancelling gives an empty path, which is how a caller tells it from a choice.
    EXPECT_TRUE(zb::ShowOpenFileDialog(nullptr, "All Files (*.*)|*.*|", "File Open", zb::StoredFromPath(dir)).empty());
    // The name does not exist yet: saving must accept a new file, where opening above was given
    // one that is there.
    answer("SaveFileDialog", dir / "new.zb");
    EXPECT_EQ(zb::ShowSaveFileDialog(nullptr, "Pools (*.zb)|*.zb", "Save As", zb::StoredFromPath(dir), 1),
              zb::StoredFromPath(dir / "new.zb"));
    answer("BrowseForFolder", {});
    EXPECT_TRUE(zb::BrowseForFolder(nullptr, "Select the destination for the Pick Disk files:").empty());
}

TEST(Sounds, AMissingFileCannotPlay) {
    EXPECT_FALSE(zb::PlaySoundFile("/nonexistent/sounds/TADA.wav"));
}

// Sets PATH for one test and puts it back.
class PathFor {
public:
    // The old value is copied into a string before setenv runs, since the pointer from getenv may
    // stop being valid once the variable changes.
    explicit PathFor(const std::string& path) : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        ::setenv("PATH", path.c_str(), 1);
    }
    // Being a destructor, this also runs when a failed assertion leaves the test early.
    ~PathFor() { ::setenv("PATH", old_.c_str(), 1); }

private:
    std::string old_;
};

// Waits until `file` is there, for as long as a busy machine may take.
bool WaitFor(const fs::path& file) {
    // A steady clock keeps the limit right even if the system time is changed during the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!fs::exists(file) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Looks once more, so a file that appears just as the time runs out still counts.
    return fs::exists(file);
}

// The window goes on while a sound plays: the call returns while the player
// still runs. The stand-in player plays until the test lets it end.
TEST(Sounds, PlayingDoesNotWaitForTheEndOfTheSound) {
    const fs::path dir = zbtest::MakeTempDir("player");
    const fs::path wav = dir / "TADA.wav";
    std::ofstream(wav) << "RIFF";
    const fs::path player = dir / "pw-play";
    // The player notes its argument in "started", waits for "release" and then creates "ended". It
    // gives up after 200 rounds of 0.05 seconds, about ten seconds, so a failed test does not
    // leave it running. The temporary stream closes at the end of the statement, so the script is
    // complete before it is started.
    std::ofstream(player) << "#!/bin/sh\n"
                          // Named once whole: the test reads it as soon as it is there.
                          << "echo \"$1\" > '" << (dir / "starting").string() << "'\n"
                          << "mv '" << (dir / "starting").string() << "' '" << (dir / "started").string() << "'\n"
                          << "i=0\n"
                          << "while [ ! -e '" << (dir / "release").string() << "' ] && [ $i -lt 200 ]; do\n"
                          << "  sleep 0.05; i=$((i+1))\n"
                          << "done\n"
                          << "touch '" << (dir / "ended").string() << "'\n";
    fs::permissions(player, fs::perms::owner_all);
    {
        // The test's folder comes first so that its pw-play is found before an installed one. The
        // system folders stay on the path because the script needs mv, sleep and touch.
        PathFor path(dir.string() + ":/usr/bin:/bin");
        EXPECT_TRUE(zb::PlaySoundFile(wav));
    }
    // The release file has not been written yet, so "ended" could exist here only if the call had
    // sat through the player's whole ten seconds.
    EXPECT_FALSE(fs::exists(dir / "ended")) << "the call waited for the sound to end";
    ASSERT_TRUE(WaitFor(dir / "started"));
    std::ifstream started(dir / "started");
    std::string line;
    std::getline(started, line);
    EXPECT_EQ(line, wav.string());
    // Creating the file is the signal; its content does not matter.
    std::ofstream(dir / "release") << "";
    // Waiting for the end also shows that the player went on running after the call had returned
    // and PATH was restored.
    EXPECT_TRUE(WaitFor(dir / "ended"));
}

// No player on the machine: false, so the caller beeps instead.
TEST(Sounds, NoPlayerMeansNoSound) {
    const fs::path dir = zbtest::MakeTempDir("noplayer");
    const fs::path wav = dir / "TADA.wav";
    std::ofstream(wav) << "RIFF";
    // The path holds nothing but this folder, which has no player in it. The sound file does
    // exist, so the false result comes from the missing player.
    PathFor path(dir.string());
    EXPECT_FALSE(zb::PlaySoundFile(wav));
}

TEST(DesktopDefaults, TextEditorAndBrowserComeFromTheDesktopsChoice) {
    const fs::path root = zbtest::MakeTempDir("xdg");
    // The first choice for plain text has no desktop file in the data folder, so the lookup must
    // pass over it and take the second.
    WriteFile(root / "config" / "mimeapps.list",
              "[Default Applications]\ntext/plain=missing.desktop;zbedit.desktop\n"
              "x-scheme-handler/http=zbweb.desktop\n");
    // The file takes the place of %F, and %i disappears because the entry names no icon, which
    // leaves three words in the command.
    WriteFile(root / "data" / "applications" / "zbedit.desktop",
              "[Desktop Entry]\nType=Application\nExec=/opt/zbedit --new %F %i\n");
    // This command has no place marked for an argument; the address is expected after it all the
    // same.
    WriteFile(root / "data" / "applications" / "zbweb.desktop", "[Desktop Entry]\nExec=zbweb\n");
    // The tests run in Qt's test mode, which keeps the user's own folders
    // aside: the desktop's choice comes from the system folders here.
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_DIRS"), oldData = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_CONFIG_DIRS", QByteArray::fromStdString((root / "config").string()));
    qputenv("XDG_DATA_DIRS", QByteArray::fromStdString((root / "data").string()));
    // All three lookups run while the variables point at the test's folders, and the results are
    // checked after the environment is back.
    const QStringList editor = zb::DefaultApplicationCommand("text/plain", "/tmp/-rules.txt");
    const QStringList browser = zb::DefaultApplicationCommand("x-scheme-handler/http", "file:///tmp/a.html");
    const QStringList none = zb::DefaultApplicationCommand("application/x-nothing", "x");
    for (const auto& [name, old] : {std::pair{"XDG_CONFIG_DIRS", oldConfig}, std::pair{"XDG_DATA_DIRS", oldData}}) {
        // A null value means the variable was not set before. It is removed again rather than set
        // to empty text, so unset and empty stay distinct.
        if (old.isNull())
            qunsetenv(name);
        else
            qputenv(name, old);
    }
    // The file name begins with a dash, but its full path is passed on, so the editor does not see
    // an option.
    EXPECT_EQ(editor, (QStringList{"/opt/zbedit", "--new", "/tmp/-rules.txt"}));
    EXPECT_EQ(browser, (QStringList{"zbweb", "file:///tmp/a.html"}));
    // A type without a default application gives an empty list, not a guess at some other program.
    EXPECT_TRUE(none.isEmpty());
}

#include "ShellServicesTest.moc"
