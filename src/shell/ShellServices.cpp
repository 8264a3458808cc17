/*
 * Opens documents, addresses, product pages and help pages, and tells the user why when one does
 * not open. Text goes through SchemeOf, IsOpenableAddress and LocalTarget, which settle whether it
 * is refused, is a file on this machine or is left to the system as an address. Two routes follow:
 * ShellOpenDocument and ShellOpenAddress end at the system's own choice of program, while
 * OpenInBrowser, OpenPageInBrowser, the product pages and the help pages meet in Browse, which
 * follows the browser preference. Local files on both routes must pass LocalExists before port_ is
 * asked to start anything. Failures become text in ShellOpenErrorText or RefusedAddressText and
 * are shown through messages_, not returned to the caller.
 */
#include "shell/ShellServices.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "model/Cp1252.h"
#include "model/PathBlanks.h"
#include "model/Text.h"
#include "shell/HtmlText.h"
#include "model/EventEntry.h"
#include "shell/HelpTopics.h"
#include "model/ProgramFolder.h"
#include "model/ServerAddress.h"

namespace zb {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPdfReaderSite = "https://get.adobe.com/reader/";

// The scheme of an address ("http" of "http://..."), or "" for a plain path.
std::string SchemeOf(std::string_view target) {
    const auto colon = target.find(':');
    // A colon at index 0 or 1 names no scheme, so a drive path such as "C:\pool.txt" (colon at 1)
    // counts as a plain path, while "http:" has its colon at 4.
    if (colon == std::string_view::npos || colon < 2) return {};
    if (!std::isalpha(static_cast<unsigned char>(target[0]))) return {};
    for (std::size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(target[i]);
        // One character outside this set makes the whole text a plain path: "my file: a" has a
        // blank before its colon and gives "". "localhost:8080" passes and gives the scheme
        // "localhost".
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    }
    return AsciiLower(target.substr(0, colon));
}

// The value of one hexadecimal digit in either case; -1 tells PercentDecode that the character
// belongs to no escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns each complete %XX into its byte: in "a%20b" the digits 2 and 0 give 2 * 16 + 0 = 32, a
// blank. A "%" without two hexadecimal digits after it is copied as it stands, so malformed input
// never fails. The text is decoded once only: "%2541" becomes "%41", not "A".
std::string PercentDecode(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            const int hi = HexValue(s[i + 1]);
            const int lo = HexValue(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                // Skips the two digits; the loop's own ++i steps over the "%".
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

}  // namespace

// The message for a shell error code, with t as the name shown to the user. The text is built in
// two steps: the code picks the sentence, then Html and Export add a note on the preferences,
// whatever the code was, even for an unknown one. Within this file the code is kShellFileNotFound,
// kShellPathNotFound or kShellNoAssociation.
MessageText ShellOpenErrorText(int code, const MessageText& t, DocumentKind kind) {
    const std::string lf = "\n";
    MessageText text;
    switch (code) {
        case 0: text = "The file could not be run due to insufficient system memory or a corrupt program file."; break;
        case 2: text = t + lf + lf + "File Not Found."; break;
        case 3: text = "Invalid path was encountered as follows:" + lf + lf + t; break;
        case 5: text = "Sharing or protection error."; break;
        case 6: text = "Separate data segments are required for each task."; break;
        case 8: text = "Insufficient memory to run the program."; break;
        case 10: text = "Incorrect Windows version."; break;
        case 11: text = "Invalid Program File."; break;
        case 12: text = "Program file requires a different operating System."; break;
        case 13: text = "Program requires MS-DOS 4.0."; break;
        case 14: text = "Unknown program file type."; break;
        case 15: text = "Windows prgram does not support protected memory mode."; break;
        case 16: text = "Invalid use of data segments when loading a second instance of a program."; break;
        case 19: text = "Attempt to run a compressed program file."; break;
        case 20: text = "Invalid dynamic link library."; break;
        case 21: text = "Program requires Windows 32-bit extensions."; break;
        case 26: text = "A sharing violation occurred."; break;
        case 27: text = "Incomplete or invalid file association found for:" + lf + lf + t; break;
        case 28: text = "DDE Time out."; break;
        case 29: text = "DDE transaction failed."; break;
        case 30: text = "DDE busy."; break;
        case 31:
            if (kind == DocumentKind::Pdf) {
                text = "No application association was found for this PDF file:" + lf + lf + t + lf + lf +
                       "You must first download and install the Adobe Acrobat Reader (" +
                       std::string(kPdfReaderSite) + ") in order to view this type of file.";
            } else if (kind == DocumentKind::Html) {
                text = "No application association was found for this HTML file:" + lf + lf + t + lf + lf +
                       "It appears that you do not have a web browser installed on your computer which is "
                       "necessary in order to display the report.";
            } else {
                // Export files land here too and get the text file note below as well.
                text = "No application association was found for this file:" + lf + lf + t + lf + lf +
                       "An application must be associated with this file type before it can be displayed.";
            }
            break;
        case 32: text = "DLL not found."; break;
        default: text = "Unknown error."; break;
    }
    if (kind == DocumentKind::Html) {
        text += lf + lf +
                "NOTE: You may select a custom application to be used for HTML files from the Preferences/Tools tab.";
    } else if (kind == DocumentKind::Export) {
        text += lf + lf +
                "NOTE: You may select a custom application to be used for text files from the Preferences/Tools tab.";
    }
    return text;
}

std::string RefusedAddressText(std::string_view target) {
    return "The following address was not opened because only web, e-mail and file addresses can be opened:\n\n" +
           std::string(Trim(target));
}

// Text without a scheme passes as well, since a plain path has none. Callers that need a real
// address must therefore also test SchemeOf for "", as ShellOpenAddress and OpenInBrowser do.
bool IsOpenableAddress(std::string_view target) {
    const std::string scheme = SchemeOf(Trim(target));
    return scheme.empty() || scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "file";
}

bool LocalTarget(std::string_view target, fs::path& path) {
    const std::string_view t = Trim(target);
    if (SchemeOf(t) != "file") return false;
    std::string_view rest = t.substr(5);  // after "file:"
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const auto slash = rest.find('/');
        // With no slash, substr takes all that is left as the host, and the path below comes out
        // empty.
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && AsciiLower(host) != "localhost") return false;  // another machine's file
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    }
    // File addresses are UTF-8 once decoded, not stored text.
    path = fs::path(PercentDecode(rest));
    return true;
}

// The address of a product page below the root from the settings, or "" when that root yields no
// server. The reason for a rejected root is not passed on, so OpenProductWebPage reads the setting
// again for it.
std::string ProductWebAddress(ProductPage page, std::string_view root) {
    const ServerAddress server = ReadWebServerSetting(kProductWebSiteName, root).server;
    if (server.Empty()) return {};
    switch (page) {
        case ProductPage::Home: return ServerUrl(server, "");
        case ProductPage::Templates: return ServerUrl(server, "/templates.html");
        case ProductPage::Support: return ServerUrl(server, "/support.html");
        case ProductPage::Updates: return ServerUrl(server, "/updates.html");
    }
    return {};
}

// Splits a dialog filter of the form "name|patterns|name|patterns|" into pairs. "Text|*.txt;
// ;*.csv|Other||" gives one filter, Text with "*.txt" and "*.csv": the blank pattern is skipped,
// and Other is dropped because it has none.
std::vector<FileFilter> ParseFileFilter(std::string_view filter) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : filter) {
        if (c == '|') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);  // a missing final "|" is the same filter

    std::vector<FileFilter> out;
    // The bound i + 1 leaves out a last name that has no pattern part after it.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        FileFilter f{std::string(Trim(parts[i])), {}};
        std::string_view pats = parts[i + 1];
        while (!pats.empty()) {
            const auto semi = pats.find(';');
            const std::string_view p = Trim(pats.substr(0, semi));
            if (!p.empty()) f.patterns.emplace_back(p);
            // Needed to end the loop after the last pattern: npos + 1 wraps to 0, so remove_prefix
            // would take nothing away and the loop would not finish.
            if (semi == std::string_view::npos) break;
            pats.remove_prefix(semi + 1);
        }
        if (!f.patterns.empty()) out.push_back(std::move(f));
    }
    return out;
}

// The target is already a path, so no scheme is tested; the show argument has no effect.
void ShellServices::ShellOpenDocument(const fs::path& target, int /*show*/, DocumentKind kind) {
    OpenLocal(target, PathText(target), kind);
}

void ShellServices::ShellOpenAddress(std::string_view address, DocumentKind kind) {
    const std::string_view t = Trim(address);
    // An empty scheme is refused here although IsOpenableAddress lets it pass: a plain path
    // belongs to ShellOpenDocument.
    if (!IsOpenableAddress(t) || SchemeOf(t).empty()) {
        messages_.ShowErrorMessage(RefusedAddressText(t));
        return;
    }
    fs::path local;
    if (LocalTarget(t, local)) {
        // Messages show the address as it was given, not the decoded path.
        OpenLocal(local, MessageText(t), kind);
    } else if (!port_.OpenAddress(t)) {
        // Also reached by a file: address that names another machine, because LocalTarget declines
        // it and it goes to the system as an address.
        messages_.ShowErrorMessage(ShellOpenErrorText(kShellNoAssociation, t, kind));
    }
}

// Shows the reason itself when the path is missing, so callers just return on false. The
// error_code overloads keep file system errors from throwing; such an error counts as missing.
bool ShellServices::LocalExists(const fs::path& path, const MessageText& shownAs, DocumentKind kind) {
    std::error_code ec;
    if (fs::exists(path, ec)) return true;
    // A bare name such as "a.html" has no parent, so the current folder stands in. An existing
    // parent gives "file not found", a missing one "invalid path".
    const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const int code = fs::is_directory(parent, ec) ? kShellFileNotFound : kShellPathNotFound;
    messages_.ShowErrorMessage(ShellOpenErrorText(code, shownAs, kind));
    return false;
}

void ShellServices::OpenLocal(const fs::path& path, const MessageText& shownAs, DocumentKind kind) {
    if (!LocalExists(path, shownAs, kind)) return;
    // The file was found just above, which is why a refusal here is reported as a missing
    // association.
    if (!port_.OpenPath(path)) messages_.ShowErrorMessage(ShellOpenErrorText(kShellNoAssociation, shownAs, kind));
}

void ShellServices::OpenInBrowser(std::string_view address) {
    const std::string_view a = Trim(address);
    if (SchemeOf(a).empty()) {
        messages_.ShowErrorMessage(RefusedAddressText(a));
        return;
    }
    fs::path local;
    // An address with another scheme is not refused yet; Browse does that on the route it takes.
    const bool isLocal = IsOpenableAddress(a) && LocalTarget(a, local);
    Browse(a, isLocal ? &local : nullptr, MessageText(a));
}

void ShellServices::OpenPageInBrowser(const fs::path& page) { Browse({}, &page, PathText(page)); }

// Shows either address or, when local is not null, that file; local then decides and address is
// not opened. The callers must have ruled out an address without a scheme. A missing local file is
// reported before the preferences are looked at.
void ShellServices::Browse(std::string_view address, const fs::path* local, const MessageText& shown) {
    const ShellPrefs prefs = prefs_();
    // A page on disk goes to the browser as a file: address, never to
    // whatever program its file type would start.
    std::string fileAddress;
    if (local != nullptr) {
        if (!LocalExists(*local, shown, DocumentKind::Html)) return;
        std::error_code ec;
        const fs::path absolute = fs::absolute(*local, ec);
        // A file: address needs a full path, so a relative one is completed first; if that fails,
        // the path is used as given. Normalising then removes "." and ".." by text alone:
        // "/a/./b/../c.html" becomes "/a/c.html".
        fileAddress = FileAddress((ec ? *local : absolute).lexically_normal());
    }
    // Any value but "C" means the system's browser. ShellOpenAddress tests the scheme itself, so
    // it is not tested here.
    if (prefs.BrowserType != "C") {
        if (local == nullptr) {
            ShellOpenAddress(address, DocumentKind::Html);
        } else if (!port_.OpenInWebBrowser(fileAddress)) {
            messages_.ShowErrorMessage(ShellOpenErrorText(kShellNoAssociation, shown, DocumentKind::Html));
        }
        return;
    }
    const StoredPath browser = NoneIfBlank(prefs.CustomBrowser);
    if (!browser.empty()) {
        // This route bypasses ShellOpenAddress, so the scheme has to be tested here.
        if (local == nullptr && !IsOpenableAddress(address)) {
            messages_.ShowErrorMessage(RefusedAddressText(address));
            return;
        }
        const fs::path program = PathFromStored(browser);
        std::error_code ec;
        if (!fs::is_regular_file(program, ec)) {
            messages_.ShowErrorMessage(
                "The following file, specified in the preferences as your browser, could not be found.\n\n" +
                PathText(program));
            return;
        }
        // The address is one argument of its own: nothing in it can reach a
        // shell, and nothing may pass for one of the browser's options.
        const std::string arg = local != nullptr ? fileAddress : StoredToUtf8(address);
        if (arg.empty() || arg[0] == '-') {
            messages_.ShowErrorMessage(RefusedAddressText(address));
            return;
        }
        if (!port_.StartProgram(program, {arg})) {
            messages_.ShowErrorMessage(
                "The following file, specified in the preferences as your browser, could not be started.\n\n" +
                PathText(program));
        }
        return;
    }
    // Reached when a custom browser is chosen but its path is blank. Nothing is opened, and with
    // the warning switched off nothing is said either.
    if (prefs.NoBrowserWarning == "Y") warnings_.ShowWarning(WarningKind::NoBrowser);
}

void ShellServices::OpenProductWebPage(ProductPage page) {
    const std::string root = prefs_().ProductWebSite;
    const std::string address = ProductWebAddress(page, root);
    // The problem comes before the test for an empty address, so that a faulty setting gets its
    // own explanation instead of the "No address" text.
    if (const std::string problem = ReadWebServerSetting(kProductWebSiteName, root).problem; !problem.empty()) {
        messages_.ShowInfoMessage(problem);
        return;
    }
    if (address.empty()) {
        messages_.ShowInfoMessage("No address has been set for the Zembrook web site, so the page cannot be shown.  Set \"Product "
                                  "Web Site\" on the Connection tab of Preferences (View menu).");
        return;
    }
    OpenInBrowser(address);
}

fs::path ShellServices::HelpIndexPath() const { return programFolder_ / "help" / std::string(kHelpIndexPage); }

void ShellServices::OpenHelpPage(std::string_view page) {
    fs::path path = programFolder_ / "help" / std::string(page);
    std::error_code ec;
    // A missing page falls back to the index; should that be missing too, Browse reports it.
    if (!fs::is_regular_file(path, ec)) path = HelpIndexPath();
    OpenPageInBrowser(path);
}

void ShellServices::ShowHelp(HelpCommand command) {
    BusyPointer busy(messages_);
    std::error_code ec;
    const fs::path index = HelpIndexPath();
    // The index page stands for the whole help: without it no command looks for its own page, and
    // all but Quit show the message below.
    if (fs::is_regular_file(index, ec)) {
        // "Quit" has nothing to close: the pages live in the user's browser.
        const auto topicPage = [](int id) {
            const HelpTopic* t = FindHelpTopic(id);
            // An id with no topic leads to the index page.
            return t != nullptr ? t->page : kHelpIndexPage;
        };
        switch (command) {
            case HelpCommand::Quit: break;
            case HelpCommand::Index:
            case HelpCommand::PartialKey: OpenHelpPage(kHelpIndexPage); break;
            // The topic is read from HelpContextId, not from an argument, so it must be set before
            // this call.
            case HelpCommand::Topic: OpenHelpPage(topicPage(HelpContextId)); break;
            case HelpCommand::ActiveWindow: OpenHelpPage(topicPage(port_.ActiveWindowHelpTopic())); break;
            case HelpCommand::HelpOnHelp: OpenHelpPage(kHelpOnHelpPage); break;
        }
    } else if (command != HelpCommand::Quit) {
        messages_.ShowInfoMessage(
            "It appears that you have installed the minimum version of Zembrook because the the file:\n\n" +
            PathText(index) +
            "\n\nwas not found.  The help functionality requires the full installation of Zembrook.");
    }
}

}  // namespace zb
