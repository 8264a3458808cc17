// Handing work to the desktop: documents, folders and addresses opened with
// their programs, pages in the user's browser or the custom browser of the
// preferences, the product's web pages and the help pages. The Qt side is a
// ShellPort; the file and folder dialogs are in platform/Shell.h.
#pragma once

#include <concepts>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Messages.h"
#include "model/StoredPath.h"

namespace zb {

// Shell result codes: above 32 is success; the others name the failure.
enum : int {
    kShellFileNotFound = 2,
    kShellPathNotFound = 3,
    kShellAccessDenied = 5,
    kShellNoAssociation = 31,
    kShellSuccess = 33,
};

// What a document open is for; the failure messages differ by it.
enum class DocumentKind { Html, Pdf, Export, MailTo, Explore, SysInfo };

// The message of a failed open, by result code and document kind.
MessageText ShellOpenErrorText(int code, const MessageText& target, DocumentKind kind);

// The message for an address whose kind the program never opens.
std::string RefusedAddressText(std::string_view target);

// Only http, https, mailto and file addresses, and plain local paths, are
// opened: anything else could start a program the user did not choose.
bool IsOpenableAddress(std::string_view target);

// True when the target names a file or folder rather than an address; the
// local path is then left in `path` (file: addresses are decoded, a plain
// path is read in its stored form).
bool LocalTarget(std::string_view target, std::filesystem::path& path);

// The product's pages under its web site's root.
enum class ProductPage { Home, Templates, Support, Updates };

// The page's address under the product site's root, read as strictly as
// "Maker Web Host"; "" when the root is blank or not a web server.
std::string ProductWebAddress(ProductPage page, std::string_view root);

// What help shows: nothing more ("Quit"), the index (also for a partial
// key), the topic in HelpContextId, the topic of the window in front, or
// the page on using help.
enum class HelpCommand { Quit, Index, PartialKey, Topic, ActiveWindow, HelpOnHelp };

// One entry of a "Description|pattern;pattern|..." filter.
struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;
};
std::vector<FileFilter> ParseFileFilter(std::string_view filter);

// What the shell needs of the desktop.
class ShellPort {
public:
    virtual ~ShellPort() = default;
    // Gives an address (stored text) to the desktop's program for it; false
    // when nothing took it.
    virtual bool OpenAddress(std::string_view address) = 0;
    // The same for an existing file or folder.
    virtual bool OpenPath(const std::filesystem::path& path) = 0;
    // Starts a program with its arguments (UTF-8) as a list, never through a shell.
    virtual bool StartProgram(const std::filesystem::path& program, const std::vector<std::string>& args) = 0;
    // Shows an address (a file: address too) in the user's web browser,
    // whatever the file's type; false when nothing took it.
    virtual bool OpenInWebBrowser(std::string_view address) = 0;
    // Starts the desktop's program for plain text with the file as its
    // argument; false when the desktop names none.
    virtual bool OpenInTextEditor(const std::filesystem::path& file) = 0;
    // The help topic of the window in front; 0 when it names none.
    virtual int ActiveWindowHelpTopic() = 0;
};

// The switchable warnings, by what they warn of: no browser, no text editor,
// no mail type, the files to attach (pool, report, wizard), the web pick
// import's statistics, and pairings not taken from the web template.
enum class WarningKind {
    NoBrowser,
    NoTextEditor,
    NoMail,
    NormalAttach,
    ReportAttach,
    WizardAttach,
    ImportStats,
    VerifyTemplate,
};

// The warning dialog, as the shell calls it.
class WarningService {
public:
    virtual ~WarningService() = default;
    virtual void ShowWarning(WarningKind kind) = 0;
};

// The settings the shell reads at each call (the preferences may change them).
struct ShellPrefs {
    std::string BrowserType;       // "C" custom browser, else the desktop's
    StoredPath CustomBrowser;
    std::string NoBrowserWarning;  // "Y" shows the no-browser warning
    std::string ProductWebSite;    // root address of the product's web site; blank = none
};

class ShellServices {
public:
    ShellServices(Messages& messages, ShellPort& port, WarningService& warnings,
                  std::function<ShellPrefs()> prefs, std::filesystem::path programFolder)
        : messages_(messages), port_(port), warnings_(warnings), prefs_(std::move(prefs)),
          programFolder_(std::move(programFolder)) {}

    // A file or folder on this computer, with the desktop's program for it.
    // `show` is the window state callers pass (1, normal); the desktop decides here.
    void ShellOpenDocument(const std::filesystem::path& target, int show, DocumentKind kind);
    // Text is no native path: it is read in its own form first.
    template <class T>
        requires(!std::same_as<T, std::filesystem::path>)
    void ShellOpenDocument(const T&, int, DocumentKind) = delete;
    // An address (web, mail or file:) given to the desktop; a plain path is
    // no address and is refused.
    void ShellOpenAddress(std::string_view address, DocumentKind kind);
    // A web address, with its scheme; text without one is no address and
    // is refused. A page on this computer goes by its path.
    void OpenInBrowser(std::string_view address);
    void OpenPageInBrowser(const std::filesystem::path& page);
    template <class T>
        requires(!std::same_as<T, std::filesystem::path>)
    void OpenPageInBrowser(const T&) = delete;
    void OpenProductWebPage(ProductPage page);
    void ShowHelp(HelpCommand command);

    std::filesystem::path HelpIndexPath() const;

    // The topic that "Sensative" opens; dialogs set it just before they ask.
    int HelpContextId = 0;

private:
    void OpenLocal(const std::filesystem::path& path, const MessageText& shownAs, DocumentKind kind);
    // False (after the shell's message) when the file or its folder is missing.
    bool LocalExists(const std::filesystem::path& path, const MessageText& shownAs, DocumentKind kind);
    // `local` is the file the address names, null for a web or mail address.
    // `shown` names the page or address in messages.
    void Browse(std::string_view address, const std::filesystem::path* local, const MessageText& shown);
    void OpenHelpPage(std::string_view page);

    Messages& messages_;
    ShellPort& port_;
    WarningService& warnings_;
    std::function<ShellPrefs()> prefs_;
    std::filesystem::path programFolder_;
};

}  // namespace zb
